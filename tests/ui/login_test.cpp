// The login page against the fake back office, driven through its widgets:
// a clean login (session, stored settings, catalogue, the page after it), a
// refused one, a failing back office, the automatic login rules, the
// remembered users, the print-server fetch and the layout.
#include <QCheckBox>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

#include "AppBench.h"
#include "FakeBackOffice.h"
#include "LoadingScreen.h"
#include "MyApp.h"
#include "Pages/shell/Home.h"
#include "Pages/shell/LoginPage.h"
#include "Pages/shell/show_record_member.h"
#include "RecordingRoutes.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "Session/Startup.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "platform/TaskRunner.h"
#include "platform/settings/SettingsStore.h"
#include "ui/LocalizedText.h"

namespace {

using uitest::plainOf;

// The page the tests put in the Home page's place.
class TestHome : public Page {
 public:
  TestHome() { setObjectName(QStringLiteral("testHome")); }
};

}  // namespace

// init() opens a fresh bench for each test, but the root window is left to the test itself. A test
// can so store settings or script an answer before the login page reads them. The session and the
// loaded language are shared by all tests, so a test that changes them has to count on the next
// one seeing it.
class LoginTest : public uitest::RunnerTest {
  Q_OBJECT
 private:
  uitest::AppBench bench_;
  // Null until a test builds a root. nav(), login(), top() and the helpers that use them
  // dereference it, so they may be called only after that.
  std::unique_ptr<MyApp> root_;
  std::unique_ptr<RecordingShellRoutes> shell_;

  Navigator* nav() const { return root_->navigator(); }
  // Searches the whole page stack, so the login page is also found under a dialog or the user
  // picker. Null means it has left the stack, which is how the tests see that Home replaced it.
  LoginPage* login() const {
    for (Page* p : nav()->pages())
      if (auto* l = qobject_cast<LoginPage*>(p)) return l;
    return nullptr;
  }
  Page* top() const { return nav()->top(); }
  // Gives an empty string while no dialog is open or it has no text label, so a QTRY_ macro can
  // poll it before the dialog comes up.
  QString dialogText() const {
    Page* p = uitest::topDialog(nav());
    auto* l = p ? p->findChild<QLabel*>(QStringLiteral("dialogText")) : nullptr;
    return l ? plainOf(l->text()) : QString();
  }
  // Only for a dialog that lies directly over the login page, since it waits for that page to be
  // on top again. A dialog followed by another page has to be closed by hand.
  void closeDialog() {
    auto* ok = top()->findChild<QPushButton*>(QStringLiteral("dialogOk"));
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_VERIFY(top() == login());
  }
  // A fresh root with its login page shown, its first-frame step done.
  void showRoot() {
    root_ = std::make_unique<MyApp>();
    root_->resize(1280, 720);
    root_->build();
    root_->show();
    // The page is mounted from the event loop, so this has to poll. A check that fails in this
    // helper ends only the helper, and the calling test runs on with the failure recorded.
    QTRY_VERIFY(login() && login()->mounted());
    QVERIFY(uitest::settleRunner());  // the page's after-first-frame step
  }
  void type(QLineEdit* f, const QString& text) {
    // keyClicks() adds to what the field holds: a stored "1" with "1" typed after it would give
    // "11".
    f->clear();
    QTest::keyClicks(f, text);
  }
  // Types the three fields as a user does and presses the login button.
  void submitLogin(const char* company, const char* user, const char* password) {
    type(login()->companyField(), QString::fromUtf8(company));
    type(login()->userNameField(), QString::fromUtf8(user));
    type(login()->passwordField(), QString::fromUtf8(password));
    QTest::mouseClick(login()->loginButton(), Qt::LeftButton);
  }
  // Writes the settings that an earlier login would have left. With std::nullopt the auto_login
  // key stays missing, which the page treats differently from a stored false. Call it before the
  // login page is made.
  void storeLogin(const char* company, const char* user, const char* password,
                  std::optional<bool> autoLoginKey) {
    SettingsStore& s = SettingsStore::instance();
    QVERIFY(s.setString("companyid", company));
    QVERIFY(s.setString("username", user));
    QVERIFY(s.setString("password", password));
    if (autoLoginKey) QVERIFY(s.setBool("auto_login", *autoLoginKey));
  }

 private Q_SLOTS:
  void initTestCase() {
    startRunner();
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    QVERIFY(AppLocalizations::instance().load("tr"));
    // The session keeps this client from test to test. The start-up test sets it to null and waits
    // until the start has put one back.
    session().setHubClient(&SignalR::instance());
    shell_ = std::make_unique<RecordingShellRoutes>();
  }
  void cleanupTestCase() {
    shell_.reset();
    stopRunner();
  }
  void init() {
    QVERIFY(bench_.open());
    // The session outlives each test, and the switch test turns this off, so it is set again here.
    session().setAutoLogin(true);
    // Set anew each time because theShellOpensTheHomePage() clears it to get the real Home page.
    shell_->homePageFn = [] { return new TestHome; };
  }
  void cleanup() {
    // The pages go before the bench closes, so none of them is left working with a back office
    // that is gone.
    root_.reset();
    QVERIFY(bench_.close());
  }

  void typedLoginFillsSessionSettingsAndCatalogue() {
    showRoot();
    LoginPage* page = login();
    QCOMPARE(page->companyField()->text(), QString());
    type(page->companyField(), "1");
    type(page->userNameField(), "admin");
    type(page->passwordField(), "1234");
    QCOMPARE(page->passwordField()->echoMode(), QLineEdit::Password);
    QTest::mouseClick(page->loginButton(), Qt::LeftButton);

    QTRY_COMPARE_WITH_TIMEOUT(top()->objectName(), QStringLiteral("testHome"), uitest::kWaitMs);
    QVERIFY(!login());  // replaced: a back action cannot return to it
    QCOMPARE(nav()->pages().size(), 1);

    // The session.
    QCOMPARE(session().user().user.userName, std::string("admin"));
    QVERIFY(session().user().sessionid.has_value());
    // The credential sent with later requests is the session id from the answer, and the office
    // must know a session under it.
    QCOMPARE(session().userCredentials(), *session().user().sessionid);
    QVERIFY(bench_.office->session(QString::fromStdString(session().userCredentials())));
    QCOMPARE(session().servantUsers().size(), session().user().servantUsers.size());  // admin has the PIN pad

    // The settings, written in this order, the secrets sealed.
    SettingsStore::reset();
    SettingsStore& s = SettingsStore::instance();
    // (The catalogue cache adds "product_version" after them.)
    std::vector<std::string> keys = s.getKeys();
    // Checked before the cut, because resize() on a shorter list would pad it with empty strings.
    // Cutting to six drops the key that the catalogue cache adds, so the comparison covers just
    // the login's own keys and their order.
    QVERIFY(keys.size() >= 6);
    keys.resize(6);
    QCOMPARE(keys, (std::vector<std::string>{"user_credentials", "password", "companyid", "username",
                                             "auto_login", "is_courier"}));
    QCOMPARE(s.getString("password"), std::optional<std::string>("1234"));
    QCOMPARE(s.getString("user_credentials"), std::optional<std::string>(session().userCredentials()));
    QCOMPARE(s.getString("companyid"), std::optional<std::string>("1"));
    QCOMPARE(s.getBool("auto_login"), std::optional<bool>(true));
    QCOMPARE(s.getBool("is_courier"), std::optional<bool>(false));
    QFile file(SettingsStore::filePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray raw = file.readAll();
    // Looks at the bytes on disk, since getString() gives the value back opened and would not show
    // how it was written. The password entry has to be an object, not a plain string, and both
    // spacings of the JSON are accepted.
    QVERIFY(!raw.contains(QByteArray::fromStdString(session().userCredentials())));
    QVERIFY(raw.contains("\"kestrun.password\": {") || raw.contains("\"kestrun.password\":{"));

    // The catalogue was loaded before the Home page came.
    QVERIFY(!session().products().empty());
    QVERIFY(!session().categories().empty());
    QCOMPARE(bench_.office->requestsTo("/api/Auth/Authenticate").size(), std::size_t(1));
    QVERIFY(bench_.office->requestsTo("/api/printer/jobs").empty());  // not the print server
  }

  // The shell's routes answer the login with the real Home page.
  void theShellOpensTheHomePage() {
    shell_->homePageFn = nullptr;
    showRoot();
    submitLogin("1", "garson1", "1111");
    // The list is tested for emptiness first, because first() must not be called on an empty list
    // and this condition is evaluated again and again while the pages change.
    QTRY_VERIFY_WITH_TIMEOUT(!nav()->pages().isEmpty() && qobject_cast<HomeState*>(nav()->pages().first()),
                             uitest::kWaitMs);
    QVERIFY(!login());
    QCOMPARE(session().user().user.userName, std::string("garson1"));
  }

  void refusedLoginShowsFirstMessageAndKeepsNothing() {
    showRoot();
    submitLogin("1", "admin", "yanlis");
    QTRY_COMPARE(dialogText(), QStringLiteral("Kullanıcı adı veya şifre hatalı"));
    QCOMPARE(session().userCredentials(), std::string());
    QVERIFY(!session().user().sessionid.has_value());
    // The password is stored only after an accepted login, so a refused one must leave no key
    // behind, not even an empty one.
    QVERIFY(!SettingsStore::instance().containsKey("password"));
    QVERIFY(!LoadingScreen::instance().isShown());
    QCOMPARE(login()->passwordField()->text(), QStringLiteral("yanlis"));  // the fields keep their contents
    closeDialog();
    QVERIFY(login()->enabled());
    QVERIFY(login()->loginButton()->isEnabled());
  }

  void failingBackOfficeKeepsThePageUsable() {
    // This scripted answer serves one request: the second press below reaches the normal answer
    // without the script being changed.
    bench_.office->script("/api/Auth/Authenticate",
                          FakeReply{500, "<html>Internal Server Error</html>", "text/html"});
    showRoot();
    submitLogin("1", "admin", "1234");
    QTRY_COMPARE(dialogText(), QStringLiteral("Bir Hata oluştu lütfen tekrar deneyiniz"));
    QCOMPARE(session().userCredentials(), std::string());
    QVERIFY(!LoadingScreen::instance().isShown());
    closeDialog();
    // The same login once the office answers again.
    QTest::mouseClick(login()->loginButton(), Qt::LeftButton);
    // Pressing the button is enough for the second try, as the fields still hold what was typed
    // before the failure.
    QTRY_COMPARE_WITH_TIMEOUT(top()->objectName(), QStringLiteral("testHome"), uitest::kWaitMs);
  }

  void cleanAnswerWithoutSessionIsAFailure() {
    // The request itself succeeds here, but the answer carries no user and so no session id. The
    // page has to look into the answer and end in the same message as for a failing office, with
    // nothing stored.
    bench_.office->script("/api/Auth/Authenticate", FakeBackOffice::ok(rec::Json{{"user", nullptr}}));
    showRoot();
    submitLogin("1", "admin", "1234");
    QTRY_COMPARE(dialogText(), QStringLiteral("Bir Hata oluştu lütfen tekrar deneyiniz"));
    QCOMPARE(session().userCredentials(), std::string());
    QVERIFY(!SettingsStore::instance().containsKey("password"));
    QVERIFY(!LoadingScreen::instance().isShown());
    closeDialog();
    QVERIFY(login()->loginButton()->isEnabled());
  }

  void catalogueFailureIsShownBeforeTheHomePage() {
    // The login is accepted and only the product list is of the wrong type, a string where a list
    // is expected. The user is thus logged in when the message appears, and Home still follows
    // once it is closed.
    bench_.office->script("/api/product/getall", FakeBackOffice::ok(rec::Json("not a list")), 0);
    showRoot();
    submitLogin("1", "admin", "1234");
    QTRY_VERIFY_WITH_TIMEOUT(!dialogText().isEmpty(), uitest::kWaitMs);
    QTest::qWait(50);
    // The wait above gives Home time to come too early. Without it the check could pass simply
    // because the page had not been pushed yet.
    QVERIFY(top()->objectName() == QStringLiteral("dialogPage"));  // the Home page waits for it
    // closeDialog() does not fit here: it waits for the login page, while this dialog gives way to
    // Home.
    auto* ok = top()->findChild<QPushButton*>(QStringLiteral("dialogOk"));
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    QTRY_COMPARE(top()->objectName(), QStringLiteral("testHome"));
    QCOMPARE(nav()->pages().size(), 1);
  }

  void loginAfterLogoutLeavesOnlyTheNewHomePage() {
    root_ = std::make_unique<MyApp>();
    root_->resize(1280, 720);
    root_->show();
    auto* oldHome = new TestHome;
    root_->navigator()->pushAndRemoveAll(oldHome);
    // The old page may be deleted at any time once it has been replaced, so it is watched through
    // a QPointer, which turns null when that happens.
    QPointer<Page> old(oldHome);
    root_->navigator()->push(new LoginPage(true, /*afterLogout=*/true));  // as the Home menu's logout does
    QTRY_VERIFY(login() && login()->mounted());
    submitLogin("1", "admin", "1234");
    // Both Home pages have the same object name, so the new one is told from the old by its
    // address as well.
    QTRY_VERIFY_WITH_TIMEOUT(top() && top() != oldHome && top()->objectName() == QStringLiteral("testHome"),
                             uitest::kWaitMs);
    QCOMPARE(nav()->pages().size(), 1);
    // Either end is accepted, deleted or closed and still awaiting deletion. The null test comes
    // first so that a deleted page is not touched.
    QVERIFY(!old || old->isClosed());
  }

  void companyCodeRules() {
    // An empty code counts as 0 and blanks around the digits are ignored. An empty optional means
    // the code is refused: "12a" has a letter in it, and 99999999999 is above 2147483647, the
    // largest 32-bit int.
    QCOMPARE(LoginPage::companyIdOf(""), std::optional<int>(0));
    QCOMPARE(LoginPage::companyIdOf("42"), std::optional<int>(42));
    QCOMPARE(LoginPage::companyIdOf(" 7 "), std::optional<int>(7));
    QCOMPARE(LoginPage::companyIdOf("12a"), std::optional<int>());
    QCOMPARE(LoginPage::companyIdOf("99999999999"), std::optional<int>());

    showRoot();
    submitLogin("abc", "admin", "1234");
    QTRY_COMPARE(dialogText(), AppLocalizations::of("firma_kodu_gecersiz"));
    // A bad code is caught on the page, before anything is sent. The count of one further down
    // relies on this, as it covers both presses.
    QVERIFY(bench_.office->requestsTo("/api/Auth/Authenticate").empty());
    closeDialog();
    QVERIFY(login()->loginButton()->isEnabled());

    // An empty company field logs in with company id 0 (which the office refuses here).
    login()->companyField()->clear();
    QTest::mouseClick(login()->loginButton(), Qt::LeftButton);
    QTRY_VERIFY(!dialogText().isEmpty());
    auto reqs = bench_.office->requestsTo("/api/Auth/Authenticate");
    QCOMPARE(reqs.size(), std::size_t(1));
    // Indexing is allowed because the size check above leaves the test when it fails.
    QCOMPARE(reqs[0].form().queryItemValue("CompanyID"), QStringLiteral("0"));
  }

  void secondPressWhileLoggingInDoesNothing() {
    // The delay of 300 ms keeps the first request running while the second press is made. With an
    // instant answer the page could be enabled again by then.
    bench_.office->script("/api/Auth/Authenticate",
                          FakeReply{400, FakeBackOffice::invalid("yavaş", 400).body, "application/json",
                                    std::chrono::milliseconds(300)});
    showRoot();
    submitLogin("1", "admin", "1234");
    QVERIFY(!login()->enabled());
    // Emitting the signal goes past the widget's disabled state, which would swallow a mouse
    // click. The page's own handler therefore has to ignore the press while a login is running.
    emit login()->loginButton()->clicked();  // even a click that reaches the button
    QTRY_COMPARE(dialogText(), QStringLiteral("yavaş"));
    QCOMPARE(bench_.office->requestsTo("/api/Auth/Authenticate").size(), std::size_t(1));
  }

  // Each row is a separate run of automaticLoginRules() with its own init() and cleanup(), so no
  // row sees the settings of another.
  void automaticLoginRules_data() {
    QTest::addColumn<bool>("storePassword");
    QTest::addColumn<int>("autoLoginKey");  // -1 missing, 0 false, 1 true
    QTest::addColumn<bool>("afterLogout");
    QTest::addColumn<bool>("logsIn");
    QTest::newRow("stored, no auto_login key") << true << -1 << false << true;
    QTest::newRow("stored, auto_login true") << true << 1 << false << true;
    QTest::newRow("stored, auto_login false") << true << 0 << false << false;
    QTest::newRow("after a logout") << true << -1 << true << false;
    QTest::newRow("no password stored") << false << 1 << false << false;
  }
  void automaticLoginRules() {
    QFETCH(bool, storePassword);
    QFETCH(int, autoLoginKey);
    QFETCH(bool, afterLogout);
    QFETCH(bool, logsIn);
    SettingsStore& s = SettingsStore::instance();
    if (storePassword) {
      // Turns the row's number into the stored state: -1 leaves the key out, 0 stores false and 1
      // stores true.
      storeLogin("1", "admin", "1234",
                 autoLoginKey < 0 ? std::nullopt : std::optional<bool>(autoLoginKey == 1));
    } else {
      QVERIFY(s.setString("companyid", "1"));
      QVERIFY(s.setString("username", "admin"));
      if (autoLoginKey >= 0) QVERIFY(s.setBool("auto_login", autoLoginKey == 1));
    }
    // The stored value and the session's value are made to differ, so the checks at the end can
    // tell whether the page took over the setting.
    QVERIFY(s.setBool("isActiveExpandedOrderScreen", true));
    session().setIsActiveExpandedOrderScreen(false);

    // Built by hand instead of with showRoot(), because the row decides whether the page opens as
    // after a logout.
    root_ = std::make_unique<MyApp>();
    root_->resize(1280, 720);
    root_->show();
    root_->navigator()->pushAndRemoveAll(new LoginPage(true, afterLogout));
    QTRY_VERIFY(login() && login()->mounted());
    // That no login starts cannot be polled for, so the rows that expect none need a fixed time in
    // which a wrong one would show.
    QTest::qWait(300);

    if (logsIn) {
      QTRY_COMPARE_WITH_TIMEOUT(top()->objectName(), QStringLiteral("testHome"), uitest::kWaitMs);
      QCOMPARE(bench_.office->requestsTo("/api/Auth/Authenticate").size(), std::size_t(1));
      return;
    }
    QVERIFY(bench_.office->requestsTo("/api/Auth/Authenticate").empty());
    QVERIFY(login());
    if (storePassword) {
      // The fields are filled all the same.
      QCOMPARE(login()->companyField()->text(), QStringLiteral("1"));
      QCOMPARE(login()->userNameField()->text(), QStringLiteral("admin"));
      QCOMPARE(login()->passwordField()->text(), QStringLiteral("1234"));
      QVERIFY(session().isActiveExpandedOrderScreen());
      // A missing key counts as on. The row after a logout has -1 and shows the switch on, though
      // no login was started; the row with 0 shows it off.
      QCOMPARE(login()->autoLoginSwitch()->isChecked(), autoLoginKey != 0);
    } else {
      // The company and user name are in the settings here, yet without a password the page fills
      // in none of them.
      QCOMPARE(login()->userNameField()->text(), QString());
      QCOMPARE(login()->companyField()->text(), QString());
      QVERIFY(!session().isActiveExpandedOrderScreen());  // keeps its value without a stored password
    }
  }

  void switchIsStoredOnlyWithTheNextLogin() {
    storeLogin("1", "admin", "1234", true);
    root_ = std::make_unique<MyApp>();
    root_->resize(1280, 720);
    root_->show();
    // Opened as after a logout, because the stored login would otherwise run by itself before the
    // switch could be pressed.
    root_->navigator()->pushAndRemoveAll(new LoginPage(true, /*afterLogout=*/true));
    QTRY_COMPARE(login()->passwordField()->text(), QStringLiteral("1234"));
    QTest::mouseClick(login()->autoLoginSwitch(), Qt::LeftButton);
    // The switch changes the session at once but leaves the settings alone. Only the login further
    // down writes the new value, so a switch flipped without logging in is not remembered.
    QVERIFY(!session().autoLogin());
    QCOMPARE(SettingsStore::instance().getBool("auto_login"), std::optional<bool>(true));
    QTest::mouseClick(login()->loginButton(), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(top()->objectName(), QStringLiteral("testHome"), uitest::kWaitMs);
    QCOMPARE(SettingsStore::instance().getBool("auto_login"), std::optional<bool>(false));
  }

  // Picking a remembered user logs in with its entry; the back arrow leaves
  // the fields as they were; an entry without a password only fills the form.
  void pickingARememberedUserLogsIn() {
    std::vector<LoginRegisteredUser> list(3);
    list[0].user_name = "ayşe";
    list[0].company_name = "Çınar";
    list[0].branch_name = "Şişli";
    list[0].companyid = "3";
    // Remembered passwords are kept as Base64 of their UTF-8 bytes, so the entries have to be
    // written in that form.
    list[0].password = QByteArray("gizli ş").toBase64().toStdString();
    list[1].user_name = "admin";
    list[1].company_name = "Demo Restoran";
    list[1].branch_name = "Merkez";
    list[1].companyid = "1";
    list[1].password = QByteArray("1234").toBase64().toStdString();
    list[2].user_name = "eski";
    list[2].company_name = "Demo Restoran";
    list[2].branch_name = "Merkez";
    list[2].companyid = "1";
    list[2].password = "";  // written before the typed password was kept
    rec::Json stored = rec::Json::array();
    for (std::size_t i = 0; i < list.size(); ++i) {
      list[i].id = static_cast<int>(i);
      stored.push_back(list[i].toJson());
    }
    // The whole list is one JSON string under a single key. It has to be there before showRoot(),
    // as the page has read it by the time that returns.
    QVERIFY(SettingsStore::instance().setString("registered_user", stored.dump()));

    showRoot();
    QCOMPARE(login()->registeredUsers().size(), std::size_t(3));
    // Waits for the picker and then for its three cards, which may come later than the page. It
    // returns null on a timeout instead of using QVERIFY, whose plain return does not compile in a
    // function that returns a value.
    auto openPicker = [&]() -> show_record_member* {
      QTest::mouseClick(login()->registeredUsersButton(), Qt::LeftButton);
      if (!QTest::qWaitFor([&] { return qobject_cast<show_record_member*>(top()) != nullptr; },
                           uitest::kWaitMs))
        return nullptr;
      auto* m = qobject_cast<show_record_member*>(top());
      if (!QTest::qWaitFor(
              [&] { return m->findChildren<QFrame*>(QStringLiteral("registeredUserCard")).size() == 3; },
              uitest::kWaitMs))
        return nullptr;
      return m;
    };
    // Finds a card by a label that equals the user name exactly. It gives null when there is none,
    // so callers check the result before they click on it.
    auto cardOf = [](show_record_member* m, const QString& userName) -> QFrame* {
      for (QFrame* card : m->findChildren<QFrame*>(QStringLiteral("registeredUserCard")))
        for (QLabel* l : card->findChildren<QLabel*>())
          if (l->text() == userName) return card;
      return nullptr;
    };
    show_record_member* members = openPicker();
    QVERIFY(members);

    // A search without Turkish letters finds the entry written with them.
    QTest::keyClicks(members->searchField(), "sisli");
    // "sisli" matches the branch "Şişli" of the first entry and nothing in the other two.
    QTRY_COMPARE(members->shown().size(), std::size_t(1));
    // The keys are added to the text already there, so the search is now for "sislixyz", which no
    // entry contains.
    QTest::keyClicks(members->searchField(), "xyz");
    QTRY_VERIFY(members->findChild<QLabel*>(QStringLiteral("noRecords")));
    QCOMPARE(members->findChild<QLabel*>(QStringLiteral("noRecords"))->text(),
             AppLocalizations::of("kayit_bulunamadi"));
    QTest::mouseClick(members->cancelButton(), Qt::LeftButton);
    QTRY_COMPARE(members->shown().size(), std::size_t(3));
    // shown() is the filtered list and the cards are its widgets, so both are awaited.
    QTRY_COMPARE(members->findChildren<QFrame*>(QStringLiteral("registeredUserCard")).size(), 3);

    // The back arrow leaves the fields as they are.
    login()->userNameField()->setText("other");
    auto* back = top()->findChild<QToolButton*>(QStringLiteral("pickerBack"));
    QVERIFY(back);
    QTest::mouseClick(back, Qt::LeftButton);
    QTRY_VERIFY(top() == login());
    QCOMPARE(login()->userNameField()->text(), QStringLiteral("other"));

    // An entry without a password fills the form and sends nothing.
    members = openPicker();
    QVERIFY(members);
    QVERIFY(cardOf(members, QStringLiteral("eski")));
    QTest::mouseClick(cardOf(members, QStringLiteral("eski")), Qt::LeftButton);
    QTRY_VERIFY(top() == login());
    // Polled because the fields may be filled only after the picker has closed.
    QTRY_COMPARE(login()->userNameField()->text(), QStringLiteral("eski"));
    QCOMPARE(login()->passwordField()->text(), QString());
    // Lets work already handed to the runner finish, so that a login wrongly sent would be counted
    // by the next check.
    QVERIFY(uitest::settleRunner());
    QVERIFY(bench_.office->requestsTo("/api/Auth/Authenticate").empty());

    // An entry with its password logs in with it.
    members = openPicker();
    QVERIFY(members);
    QVERIFY(cardOf(members, QStringLiteral("admin")));
    QTest::mouseClick(cardOf(members, QStringLiteral("admin")), Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(top()->objectName(), QStringLiteral("testHome"), uitest::kWaitMs);
    const auto reqs = bench_.office->requestsTo("/api/Auth/Authenticate");
    QCOMPARE(reqs.size(), std::size_t(1));
    QCOMPARE(reqs[0].form().queryItemValue("UserName"), QStringLiteral("admin"));
    // The stored Base64 "MTIzNA==" has to be decoded before it is sent.
    QCOMPARE(reqs[0].form().queryItemValue("Password"), QStringLiteral("1234"));
    QCOMPARE(reqs[0].form().queryItemValue("CompanyID"), QStringLiteral("1"));
  }

  void noRememberedUsersShowsANotice() {
    // A stored text that cannot be parsed counts as an empty list, so the button gives a notice
    // and no picker opens.
    QVERIFY(SettingsStore::instance().setString("registered_user", "not json"));
    showRoot();
    QTest::mouseClick(login()->registeredUsersButton(), Qt::LeftButton);
    QTRY_COMPARE(dialogText(), AppLocalizations::of("tanimli_kullanici_yok"));
    closeDialog();
  }

  void printServerFetchesQueuedJobs() {
    // The session may still hold a service from an earlier test, so having one proves nothing. It
    // must be another than this.
    auto before = session().printerService();
    showRoot();
    submitLogin("1", "kasa", "1234");
    QTRY_COMPARE_WITH_TIMEOUT(top()->objectName(), QStringLiteral("testHome"), uitest::kWaitMs);
    QVERIFY(session().user().user.isPrintServer);
    QVERIFY(!bench_.office->requestsTo("/api/printer/jobs").empty());
    QVERIFY(session().printerService() && session().printerService() != before);
  }

  // The user's language, once loaded, shows on the pages already open: the
  // login page and a dialog over it redraw; the overlay follows too.
  void changeLanguageRedrawsTheOpenPages() {
    showRoot();
    auto* registered = login()->findChild<QLabel*>(QStringLiteral("registeredUsersLabel"));
    QVERIFY(registered);
    QCOMPARE(registered->text(), QStringLiteral("Tanımlı Kullanıcılar"));
    QCOMPARE(login()->loginButton()->text(), QStringLiteral("GİRİŞ"));
    auto* home = new TestHome;
    home->setObjectName(QString());
    auto* label = new QLabel(home);
    // Binding sets the text at once and again whenever a language is loaded. The role asks for
    // upper case, which the checks on this label show in both languages.
    l10n::bind(label, QStringLiteral("tanimli_kullanici"), l10n::Role::UpperText);
    QCOMPARE(label->text(), QStringLiteral("TANIMLI KULLANICILAR"));
    // The login page now lies under another page, so the checks below cover a covered page as well
    // as the top one.
    nav()->push(home);

    // changeLanguage() takes the language from the session's user, so the code has to be set
    // first. The texts are compared without waiting, as the redraw is done when the call returns.
    session().editUser()->user.langCode = "en";
    login()->changeLanguage();
    QCOMPARE(registered->text(), QStringLiteral("Saved Users"));
    QCOMPARE(login()->loginButton()->text(), QStringLiteral("LOGIN"));
    QCOMPARE(login()->userNameField()->placeholderText(), AppLocalizations::of("kullanici_adi"));
    // A key with no text reads as the key followed by " not found". The comparison above would
    // hold even then, since both sides would be the same, so this check rules it out.
    QVERIFY(!login()->userNameField()->placeholderText().endsWith(QStringLiteral(" not found")));
    QCOMPARE(label->text(), QStringLiteral("SAVED USERS"));

    // Going back to Turkish tests the other direction and also leaves the shared texts as the
    // later tests expect them.
    session().editUser()->user.langCode = "tr";
    login()->changeLanguage();
    QCOMPARE(login()->loginButton()->text(), QStringLiteral("GİRİŞ"));
    QCOMPARE(label->text(), QStringLiteral("TANIMLI KULLANICILAR"));
  }

  // On the print server a label message whose labels the back office refuses
  // shows the refusal, over the page that is on top by then.
  void printServerShowsARefusedLabelPrint() {
    showRoot();
    submitLogin("1", "kasa", "1234");
    QTRY_COMPARE_WITH_TIMEOUT(top()->objectName(), QStringLiteral("testHome"), uitest::kWaitMs);
    QVERIFY(session().user().user.isPrintServer);
    // A message pushed before the hub connection is open would reach nobody, so this has to come
    // before pushText().
    QTRY_VERIFY_WITH_TIMEOUT(bench_.office->hub().openCount() > 0, uitest::kWaitMs);
    // The refusal comes with HTTP status 200, so it can be recognised only from the body of the
    // answer.
    bench_.office->script("/api/order/print_label_order_items",
                          FakeBackOffice::invalid("Etiket yazıcısı tanımlı değil", 200));
    bench_.office->hub().pushText("ReceiveMessage", R"({"ProcessType":20,"Values":"77"})");
    QTRY_COMPARE_WITH_TIMEOUT(dialogText(), QStringLiteral("Etiket yazıcısı tanımlı değil"), uitest::kWaitMs);
    QVERIFY(!bench_.office->requestsTo("/api/order/print_label_order_items").empty());
  }

  // The whole start: the root with the login page at once, then the post-frame
  // steps, then the repair of an unreadable settings file.
  void startUpShowsLoginThenRepairsSettings() {
    // The damaged file has to be in place, and the store reset, before the start so that the start
    // meets it.
    QFile f(SettingsStore::filePath());
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("{ not json");
    f.close();
    SettingsStore::reset();
    std::vector<std::string> lines;
    // The callback holds a reference to the local list, so it is taken off again before the list
    // goes out of scope.
    startup::setConsole([&](const std::string& l) { lines.push_back(l); });
    session().setHubClient(nullptr);
    // Made-up entries that the start has to replace and not add to: two languages are expected
    // below, not five.
    session().setLanguages({SystemType{7, "x"}, SystemType{8, "y"}, SystemType{9, "z"}});
    session().editRoles()->clear();
    session().editPrinters()->clear();

    // app::main() hands over a plain pointer, and root_ owns it from here on, so cleanup()
    // destroys it like any other root.
    root_.reset(app::main(nullptr, 1280, 720));
    QVERIFY(root_);
    QVERIFY(qobject_cast<LoginPage*>(root_->navigator()->top()));  // shown with the first frame
    QCOMPARE(root_->windowTitle(), QStringLiteral("Kestrun POS"));
    QCOMPARE(root_->appLocale(), (startup::LocaleId{"tr", "TR"}));
    QCOMPARE(session().languages(), (std::vector<SystemType>{{1, "Türkçe"}, {2, "English"}}));
    QCOMPARE(session().roles().size(), std::size_t(1));
    QCOMPARE(session().roles().back().roleName, std::string("Seçiniz"));
    QCOMPARE(session().printers().size(), std::size_t(1));
    QCOMPARE(session().printers().back().name, std::string("Seçiniz"));

    // From here on the checks poll, because these steps run from the event loop after app::main()
    // has returned.
    QTRY_VERIFY(session().hubClient() != nullptr);
    QVERIFY(app::errorHookInstalled());
    // rfind() with position 0 tests only the start of the line, so the file path that follows the
    // prefix does not matter.
    QTRY_VERIFY(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.rfind("Bozuk dosya saklanıyor: ", 0) == 0;
    }));
    QVERIFY(QFile::exists(SettingsStore::filePath() + ".bad"));  // the damaged file is kept aside
    SettingsStore::reset();
    QCOMPARE(SettingsStore::instance().getBool("reset_marker"), std::optional<bool>(true));
    // The new file holds the marker alone: nothing of the damaged file is carried over.
    QCOMPARE(SettingsStore::instance().getKeys(), std::vector<std::string>{"reset_marker"});
    QVERIFY(bench_.office->requestsTo("/api/Auth/Authenticate").empty());
    startup::setConsole({});
    // The hook works for the whole process, so errors logged by later tests would be posted too if
    // it stayed.
    app::uninstallErrorHook();
  }

  // A UI error is posted once to the back office, with the stored credential.
  void errorHookReportsOnce() {
    // The session is opened directly at the office. No root or login page is needed, since the
    // hook finds its credential in the settings.
    const QString sid = bench_.office->openSession("admin", "1234", 1);
    QVERIFY(SettingsStore::instance().setString("user_credentials", sid.toStdString()));
    std::vector<std::string> lines;
    startup::setConsole([&](const std::string& l) { lines.push_back(l); });
    app::installErrorHook();
    qCritical("boom during build");
    app::uninstallErrorHook();
    startup::setConsole({});
    QVERIFY(bench_.office->waitForRequest("/api/errorlog/add"));
    // The first report has arrived by now. The short wait gives a second one time to show up
    // before the count.
    QTest::qWait(50);
    QCOMPARE(bench_.office->requestsTo("/api/errorlog/add").size(), std::size_t(1));
    const rec::Json body = bench_.office->requestsTo("/api/errorlog/add")[0].json();
    QCOMPARE(body["parameter"].get<std::string>(), std::string("boom during build"));
    QVERIFY(body.contains("description"));
    QCOMPARE(bench_.office->requestsTo("/api/errorlog/add")[0].header("Authorization"),
             "basic " + sid.toUtf8());
    QVERIFY(!lines.empty());
    QCOMPARE(lines[0], std::string("Caught error: boom during build"));
  }

  void layoutFollowsTheWindowWidth() {
    showRoot();
    QVERIFY(login()->sideBySide());
    root_->resize(600, 900);
    QTRY_VERIFY(!login()->sideBySide());
    auto* icon = login()->findChild<QWidget*>(QStringLiteral("appIcon"));
    QVERIFY(icon);
    // The cast cuts off the fraction: a page 600 wide gives 600 / 3.5 = 171.4, so an icon of 171.
    QCOMPARE(icon->width(), static_cast<int>(login()->width() / 3.5));
    // Upper-cased by the Turkish rule: the dotted i keeps its dot.
    QCOMPARE(login()->loginButton()->text(), QStringLiteral("GİRİŞ"));
    // Pictures are taken only when this variable names a folder. The window is widened again
    // first, so the picture shows the side-by-side layout.
    const QByteArray shots = qgetenv("KESTRUN_SCREENSHOT_DIR");
    if (!shots.isEmpty()) {
      root_->resize(1280, 720);
      QTest::qWait(50);
      root_->grab().save(QString::fromUtf8(shots) + "/login.png");
    }
  }
};

QTEST_MAIN(LoginTest)
#include "login_test.moc"
