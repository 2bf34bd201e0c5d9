// The administration pages against the fake back office: the users page
// (roles, printers, status), the user form (new and existing users, caller-ID
// devices, write-only password and PIN, drop-downs), the products page (edit,
// save, publish) and the account settings page (remembered users, the
// customer display's set-up and picker).
#include <qcoro/qcorosignal.h>

#include <QCheckBox>
#include <QComboBox>
#include <QCoroTask>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "Data/RememberedUsers.h"
#include "FakeBackOffice.h"
#include "FakeDevice.h"
#include "Pages/admin/ProductsPage.h"
#include "Pages/admin/User.h"
#include "Pages/admin/UserUpdate.h"
#include "Pages/shell/ChooseDualScreen.h"
#include "Pages/shell/Settings.h"
#include "Pages/shell/UserProfile.h"
#include "Session/DualScreen.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/process/ProgramLauncher.h"
#include "platform/settings/SettingsStore.h"
#include "routes_admin.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"

namespace {

using Json = rec::Json;
using uitest::closeMessage;
using uitest::topDialog;

// The keys of a user as the form posts it, in the writer's order.
const std::vector<std::string> kUserKeys = {"isEnterAddressLastStep",
                                            "restaurantBillCopyQuantity",
                                            "deliveryBillCopyQuantity",
                                            "quickSaleBillCopyQuantity",
                                            "restaurantOrderCopyQuantity",
                                            "deliveryOrderCopyQuantity",
                                            "quickSaleOrderCopyQuantity",
                                            "id",
                                            "scaleID",
                                            "name",
                                            "branchName",
                                            "companyID",
                                            "status",
                                            "billPrinterID",
                                            "labelPrinterID",
                                            "discountRate",
                                            "ipAddress",
                                            "callerID",
                                            "branchID",
                                            "guid",
                                            "carrierUsers",
                                            "email",
                                            "gsm",
                                            "isActivePinPad",
                                            "isActivePinPadAutoLogout",
                                            "isCarrier",
                                            "isDirectOrderPrint",
                                            "isOpenPinPad",
                                            "isPrintEReceipt",
                                            "isPrintServer",
                                            "isResponsibleContact",
                                            "isWakelock",
                                            "langCode",
                                            "languageID",
                                            "mainCompanyID",
                                            "password",
                                            "paymentTypes",
                                            "pin",
                                            "providerCourrierID",
                                            "pushClientID",
                                            "roleID",
                                            "surname",
                                            "timeZone",
                                            "userName",
                                            "deviceTypeID",
                                            "userType",
                                            "companyName",
                                            "roleName",
                                            "billPrinterDeviceName",
                                            "billPrinterDeviceIPAddress",
                                            "printerGUID",
                                            "reconciliationsUserCode",
                                            "userPrintMode",
                                            "isLocationRequired",
                                            "isAbolishBillPrinterMapings",
                                            "isNotCloseTableRestaurantWhenPaymentIscomplete"};

// A new user must be saved under a GUID of its own; newUserPostsEveryKeyWithFreshGuids fails if
// the form posts this one.
const char* kPlaceholderGuid = "94646280-D96F-430A-A7D9-94BF6075DA14";

// Records the time-out of every run besides what RecordingLauncher records.
class TimedLauncher : public RecordingLauncher {
 public:
  // The time-out is noted before the base class answers, so a run that fails still leaves an
  // entry.
  std::optional<RunResult> run(const LaunchRequest& request, int timeoutMs) override {
    timeouts.push_back(timeoutMs);
    return RecordingLauncher::run(request, timeoutMs);
  }
  // One entry per run() call, in call order; dualScreenChoiceAndExit compares the whole vector, so
  // an extra run would fail it too.
  std::vector<int> timeouts;
};

// What a held run waits for. Its signal has no private argument, so awaiting
// it binds no reference to a missing one (as awaiting QTimer::timeout would).
class Gate : public QObject {
  Q_OBJECT
 public:
  // Opens the gate at the next turn of the event loop.
  void openLater() {
    // The zero timer emits from the event loop and not inside the caller, so the waiting coroutine
    // resumes after the test has moved on to its own wait. With this as context the call is
    // dropped if the gate is destroyed first.
    QTimer::singleShot(0, this, [this] { Q_EMIT opened(); });
  }
 Q_SIGNALS:
  void opened();
};

// A set-up run that lasts until the test opens the gate.
class HeldLauncher : public RecordingLauncher {
 public:
  // The request is taken by value because the coroutine outlives the call that passed it. It is
  // recorded before the first suspension, so a test that sees an entry in started knows the run is
  // under way and held. The time-out is ignored: the gate alone ends the run.
  QCoro::Task<std::optional<RunResult>> runLater(LaunchRequest request, int) override {
    started.push_back(request);
    // A signal is not remembered: opening the gate before a run waits here would leave that run
    // held. Tests therefore wait for started to grow before they call openLater().
    co_await qCoro(&gate, &Gate::opened);
    co_return runResult;
  }
  // A member of the launcher, so it lives as long as the launcher the test shares with
  // ProgramLauncher.
  Gate gate;
};

// Lets a plain slot follow a coroutine: QCoro tasks start at once and go on when the returned Task
// is dropped, so the caller can ignore it and poll done. The flag must outlive the task, which is
// why the caller waits for it before leaving its scope.
QCoro::Task<> finishInto(QCoro::Task<> task, bool* done) {
  co_await std::move(task);
  *done = true;
}

using uitest::keysOf;

}  // namespace

// Fixture for the administration pages. init() builds a new fake office, session contents and
// navigator for each test and cleanup() takes them down, while the settings folder, the language
// and the runner last for the whole run. Tests change the office's records through admin_, push a
// page, act on its widgets by object name, and then check both what the page shows and what the
// office received.
class AdminPagesTest : public uitest::ScreenTest {
  Q_OBJECT
  AdminRoutes* admin_ = nullptr;
  // One folder for the whole run; init() empties the store in it, so no test sees settings written
  // by another.
  QTemporaryDir settings_;

  // Gives null while a page of another type is on top, so polling it with QTRY_VERIFY waits for a
  // page change and fetches the new page in one step.
  template <class T>
  T* top() const {
    return dynamic_cast<T*>(nav_->top());
  }
  // Searches the whole tree below root by object name and type. A null root or no match gives
  // null, so a lookup can be polled while rows are still being built; passing a product row as
  // root limits the search to that row.
  template <class W>
  W* child(QWidget* root, const QString& name) const {
    return root ? root->findChild<W*>(name) : nullptr;
  }
  // Without a request the result is a null Json, so a comparison fails with a message instead of
  // reading the last element of an empty list.
  Json lastBody(const QString& path) const {
    const auto all = office_->requestsTo(path);
    return all.empty() ? Json() : all.back().json();
  }
  // Opens the users page and waits for its list.
  screens::UserState* openUsers() {
    // Returns null on a time-out, so callers check the pointer before using it. Two waits are
    // needed: the list is filled first and the row widgets follow, and a test that clicks after
    // the first wait could find no button.
    auto* page = new screens::User();
    nav_->push(page);
    // The page starts with an empty list, so equal sizes mean the answer has arrived as long as
    // the office has at least one user.
    if (!QTest::qWaitFor([&] { return page->users().size() == admin_->users.size(); }, uitest::kWaitMs))
      return nullptr;
    if (!QTest::qWaitFor([&] { return child<QPushButton>(page, QStringLiteral("userStatus_0")) != nullptr; },
                         uitest::kWaitMs))
      return nullptr;
    return page;
  }
  // Clicks a button of the page on top that a redraw may still be making.
  bool clickWhenThere(const QString& name) {
    // The button is looked up again at each poll and clicked straight after the one that found it.
    // A pointer kept from before a redraw could belong to a deleted row.
    QAbstractButton* b = nullptr;
    if (!QTest::qWaitFor([&] { return (b = child<QAbstractButton>(nav_->top(), name)) != nullptr; },
                         uitest::kWaitMs))
      return false;
    b->click();
    return true;
  }
  // Waits for a dialog, closes it and returns its text. On a time-out it returns a marker text, so
  // the caller's QCOMPARE prints that no dialog came instead of touching a null one.
  QString message() {
    if (!QTest::qWaitFor([&] { return topDialog(nav_.get()) != nullptr; }, uitest::kWaitMs))
      return QStringLiteral("<no dialog>");
    return closeMessage(nav_.get());
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(settings_.isValid());
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    // The expected texts in the tests are Turkish and the language is shared by all of them, so a
    // test that loads another has to load this one again.
    QVERIFY(AppLocalizations::instance().load("tr"));
    startRunner();
  }
  void cleanupTestCase() { stopRunner(); }

  void init() {
    // The folder is set before the store is cleared, so it is the temporary store that is emptied.
    SettingsStore::setFolder(settings_.path());
    SettingsStore::instance().clear();
    office_ = std::make_unique<FakeBackOffice>();
    // The admin routes keep their records with this office, so the pointer is taken again for
    // every new one and must not be used after the office is replaced.
    admin_ = &addAdminRoutes(*office_);
    QVERIFY(connectOffice());
    // Users: 0 active, 1 passive (status 2), the rest as seeded.
    admin_->users[1]["status"] = 2;
    // A new user object first, so that nothing an earlier test changed in the session stays
    // behind; the fields the pages read are filled in afterwards.
    session().setUser(AuthenticatedUser());
    session().editUser()->user.userName = "admin";
    session().editUser()->user.name = "Ayşe";
    session().editUser()->user.companyID = 1;
    session().editUser()->user.password = "MTIzNA==";
    session().editUser()->company.name = "Demo Lokanta";
    session().editUser()->branch.name = "Merkez";
    Branch first;
    first.id = 1;
    first.name = "Merkez";
    Branch second;
    second.id = 2;
    second.name = "Kadıköy";
    // Two branches let the form tests tell a default from a loaded value: a new user gets branch
    // 1, "Merkez", and the existing user is given branch 2, "Kadıköy".
    session().editUser()->branches = {first, second};
    // Roles and printers start with just the placeholder. Loading treats them differently: the
    // role placeholder stays, at the end of the list, while the printer placeholder is replaced.
    session().setRoles({Role::placeholder()});
    session().setPrinters({Printer::placeholder()});
    // Ids 1 and 2 stand in the order of the drop-down; the existing user's languageID of 2 must
    // therefore show "English".
    session().setLanguages({SystemType{1, "Türkçe"}, SystemType{2, "English"}});
    session().setIsActiveDualScreen(false);
    session().setIsActiveExpandedOrderScreen(false);
    showNavigator(1000, 800);
  }
  void cleanup() {
    // The navigator goes first, so the pages on it are gone before the office connection and the
    // launcher they use are taken away.
    nav_.reset();
    disconnectOffice();
    // The launcher, program folder, display port and settings folder are process-wide. They are
    // reset here so that a later test does not reach this one's fake program or fake device.
    ProgramLauncher::setInstance(nullptr);
    ProgramLauncher::setProgramFolder({});
    DualScreenTemplate_DataUpload::setPort(0);
    SettingsStore::setFolder({});
    session().setIsActiveDualScreen(false);
    session().editRoles()->clear();
    session().editPrinters()->clear();
  }

  // ---- users page --------------------------------------------------------

  void usersPageFillsRolesAndPrinters() {
    auto* page = openUsers();
    QVERIFY(page);
    // openUsers() waits for the users alone; roles come by their own request, hence the polling.
    // The expected size is the office's roles plus the placeholder, which the next check finds at
    // the end.
    QTRY_COMPARE(session().roles().size(), admin_->roles.size() + 1);
    QCOMPARE(session().roles().back(), Role::placeholder());
    QCOMPARE(session().roles().front().roleName, admin_->roles[0]["roleName"].get<std::string>());
    QTRY_COMPARE(session().printers().size(), office_->seed().printers.size());
    for (const Printer& p : session().printers()) QVERIFY(p.name != "Seçiniz");
    // The list is asked for with a completely empty body, not with an empty JSON object.
    QCOMPARE(office_->requestsTo("/api/users/getall").front().body, QByteArray());

    // A second opening asks for printers and users again, not for the roles.
    nav_->pop();
    QVERIFY(openUsers());
    // Waiting for the second printers request also gives a needless roles request time to arrive
    // before the next line counts them.
    QTRY_COMPARE(office_->requestsTo("/api/printer/printers").size(), 2u);
    QCOMPARE(office_->requestsTo("/api/users/roles").size(), 1u);
  }

  void statusButtonsAndTheirBodies() {
    auto* page = openUsers();
    QVERIFY(page);
    QCOMPARE(child<QPushButton>(page, "userStatus_0")->text(), QStringLiteral("Pasif Yap"));
    QCOMPARE(child<QPushButton>(page, "userStatus_1")->text(), QStringLiteral("Aktif Et"));
    const std::int64_t passiveId = admin_->users[1]["id"].get<std::int64_t>();
    child<QPushButton>(page, "userStatus_1")->click();
    QVERIFY(office_->waitForRequest("/api/users/updatestatus"));
    // The button posts the status that is wanted: 1 here for the passive user, 0 further down for
    // an active one. The record itself may hold 2 for passive, as init() sets it, so the two
    // directions do not mirror the stored values.
    QCOMPARE(lastBody("/api/users/updatestatus"), (Json{{"userid", passiveId}, {"status", 1}}));
    // The row changes through the reload only.
    QTRY_COMPARE(office_->requestsTo("/api/users/getall").size(), 2u);
    // The reload replaces the row widgets, so for a moment the button may be missing. The empty
    // string stands in for it and keeps the macro polling instead of reading through a null
    // pointer.
    QTRY_COMPARE(child<QPushButton>(page, "userStatus_1") ? child<QPushButton>(page, "userStatus_1")->text()
                                                          : QString(),
                 QStringLiteral("Pasif Yap"));
    QVERIFY(clickWhenThere("userStatus_0"));
    QTRY_COMPARE(office_->requestsTo("/api/users/updatestatus").size(), 2u);
    QCOMPARE(lastBody("/api/users/updatestatus")["status"], Json(0));

    // A refusal is shown and the list is not reloaded.
    office_->script("/api/users/updatestatus", FakeBackOffice::invalid("Yetkiniz yok", 200));
    // The reload caused by the second update has to arrive before the loads are counted; coming
    // later it would look like a reload after the refusal.
    QTRY_COMPARE(office_->requestsTo("/api/users/getall").size(), 3u);
    const auto loads = office_->requestsTo("/api/users/getall").size();
    QVERIFY(clickWhenThere("userStatus_0"));
    QCOMPARE(message(), QStringLiteral("Yetkiniz yok"));
    // By now message() has seen and closed the dialog, so the refusal has been handled and an
    // equal count means no reload followed it.
    QCOMPARE(office_->requestsTo("/api/users/getall").size(), loads);
  }

  // The records are changed before the page opens, because the row texts come from the list it
  // loads then.
  void rowShowsUpperCaseTitleAndMaskedPin() {
    admin_->users[0]["name"] = "ali";
    admin_->users[0]["surname"] = "yiğit";
    admin_->users[0]["branchName"] = "merkez";
    admin_->users[0]["pin"] = "12345";
    admin_->users[1]["pin"] = "";
    auto* page = openUsers();
    QVERIFY(page);
    // Upper case as the user's language writes it: Turkish keeps the dot.
    QCOMPARE(child<QLabel>(page, "userTitle_0")->text(), QStringLiteral("ALİ YİĞİT / MERKEZ"));
    // title() is static and follows the language loaded at the moment of the call, so the English
    // form is checked without building another page: "ali" gives "ALI" here and "ALİ" in Turkish.
    QVERIFY(AppLocalizations::instance().load("en"));
    QCOMPARE(screens::UserState::title(rec::read<Users>(admin_->users[0].dump())),
             QStringLiteral("ALI YIĞIT / MERKEZ"));
    // Back to Turkish before the remaining checks, and for the tests that run after this one.
    QVERIFY(AppLocalizations::instance().load("tr"));
    // The name is row 0, property 3; the same index picks the PIN out of getProperties() below.
    const QString withPin = uitest::plainOf(child<QLabel>(page, "userChip_0_3")->text());
    QVERIFY(withPin.startsWith(QStringLiteral("Pin : ")));
    QVERIFY(!withPin.contains(QStringLiteral("12345")));
    // A one-digit PIN gives exactly kPinMask, so the mask is a fixed text. The record goes through
    // JSON again because the open page still holds the values it loaded.
    admin_->users[0]["pin"] = "1";
    QCOMPARE(screens::UserState::getProperties(rec::read<Users>(admin_->users[0].dump()))[3].second,
             QString::fromUtf8(screens::UserState::kPinMask));  // the mask does not tell the length
    // The other user has an empty PIN: the label stands with no mask after it, so a row still
    // tells whether a PIN is set.
    QCOMPARE(uitest::plainOf(child<QLabel>(page, "userChip_1_3")->text()), QStringLiteral("Pin : "));
  }

  // A failed roles answer is asked again at the next opening; the form never
  // depends on a role being there.
  void failedRolesAreRetried() {
    // Two scripted failures: the page's own request takes the first and the direct getroles() call
    // the second. The third request, from the second opening, reaches the seeded roles.
    office_->script("/api/users/roles", FakeReply{500, "down"}, 2);
    auto* page = openUsers();
    QVERIFY(page);
    // The page's own request and one more, both refused.
    bool done = false;
    // getroles() is called directly to show that the page asks again after a failure. Once done is
    // set, the refused answer has been dealt with and the list can be checked.
    finishInto(page->getroles(), &done);
    QTRY_VERIFY(done);
    QCOMPARE(office_->requestsTo("/api/users/roles").size(), 2u);
    // A failed answer leaves the session's list as it was, with just the placeholder; this is how
    // the next opening can tell that roles are still to be loaded.
    QCOMPARE(session().roles().size(), 1u);
    QCOMPARE(session().roles().front(), Role::placeholder());
    nav_->pop();
    QVERIFY(openUsers());
    QTRY_COMPARE(session().roles().size(), admin_->roles.size() + 1);
    QCOMPARE(office_->requestsTo("/api/users/roles").size(), 3u);

    // Even an empty list of roles opens the form.
    session().editRoles()->clear();
    // With no role to choose from the drop-down is empty and roleID stays 0, the value that is
    // posted when no role is chosen.
    auto* form = new UserUpdate(Users{});
    nav_->push(form);
    QCOMPARE(child<QComboBox>(form, "roleCombo")->count(), 0);
    QCOMPARE(form->user().roleID, 0);
  }

  // ---- user form -----------------------------------------------------------

  void newUserPostsEveryKeyWithFreshGuids() {
    auto* page = openUsers();
    QVERIFY(page);
    // The printers must have been loaded before the form opens. Otherwise the drop-down would be
    // filled from the placeholder and its index of -1 further down would not be tested against
    // real printers.
    QTRY_COMPARE(session().printers().size(), office_->seed().printers.size());
    QVERIFY(clickWhenThere("usersNew"));
    UserUpdateState* form = nullptr;
    QTRY_VERIFY((form = top<UserUpdateState>()) != nullptr);
    // The user name can be typed for a new user; for an existing one the same field is read-only,
    // as the next test checks.
    QVERIFY(!child<QLineEdit>(form, "userNameField")->isReadOnly());
    QVERIFY(child<QCheckBox>(form, "activeSwitch")->isChecked());
    QCOMPARE(child<QLineEdit>(form, "discountField")->text(), QStringLiteral("0.0"));
    QCOMPARE(child<QLineEdit>(form, "copy_0")->text(), QStringLiteral("0"));
    // The role placeholder is preselected and goes out as roleID 0. The printer drop-down has no
    // such entry after loading, so no printer is index -1 and goes out as billPrinterID 0.
    QCOMPARE(child<QComboBox>(form, "roleCombo")->currentText(), QStringLiteral("Seçiniz"));
    // No printer is chosen: the drop-down shows none rather than the first.
    QCOMPARE(child<QComboBox>(form, "printerCombo")->currentIndex(), -1);
    QCOMPARE(child<QComboBox>(form, "branchCombo")->currentText(), QStringLiteral("Merkez"));
    QCOMPARE(child<QLineEdit>(form, "passwordField")->text(), QString());
    // Key events and not setText(): typing makes QLineEdit emit textEdited, which setText() does
    // not, so the field behaves as it does for a user.
    QTest::keyClicks(child<QLineEdit>(form, "userNameField"), "kasa3");
    QTest::keyClicks(child<QLineEdit>(form, "nameField"), "Can");
    form->saveButton()->click();
    QVERIFY(office_->waitForRequest("/api/users/update"));
    const Json body = lastBody("/api/users/update");
    // Names and order are compared together: a missing, extra or moved key fails.
    QCOMPARE(keysOf(body), kUserKeys);
    QCOMPARE(body["id"], Json(0));
    QCOMPARE(body["status"], Json(1));
    // A new user starts with userType 2, although the test never touches that drop-down.
    QCOMPARE(body["userType"], Json(2));
    QCOMPARE(body["branchID"], Json(1));
    QCOMPARE(body["roleID"], Json(0));
    QCOMPARE(body["billPrinterID"], Json(0));
    QCOMPARE(body["userName"], Json("kasa3"));
    // Fields left blank are still sent, as empty strings; for a new user there is no stored value
    // to send in their place.
    QCOMPARE(body["password"], Json(""));
    QCOMPARE(body["pin"], Json(""));
    // Anchored and upper case only, so braces, lower-case digits or surrounding text fail. Being
    // static, it is compiled once.
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
    const QString guid = QString::fromStdString(body["guid"].get<std::string>());
    const QString printerGuid = QString::fromStdString(body["printerGUID"].get<std::string>());
    QVERIFY2(uuid.match(guid).hasMatch(), qPrintable(guid));
    QVERIFY(uuid.match(printerGuid).hasMatch());
    QVERIFY(guid != QLatin1String(kPlaceholderGuid));
    // The user and its printer each need their own GUID; one value generated once and used for
    // both would pass the checks above.
    QVERIFY(guid != printerGuid);

    // The form closes after the clean save and the list is loaded again.
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    QTRY_COMPARE(office_->requestsTo("/api/users/getall").size(), 2u);
    // Compared with the office's present count, so the check holds whatever the save did to the
    // number of users.
    QTRY_COMPARE(page->users().size(), admin_->users.size());

    // A second new user gets other GUIDs and the password typed for it.
    QVERIFY(clickWhenThere("usersNew"));
    // The first form has already left the top, as checked above, so the cast can match the second
    // form alone.
    QTRY_VERIFY((form = top<UserUpdateState>()) != nullptr);
    QTest::keyClicks(child<QLineEdit>(form, "userNameField"), "kasa4");
    QTest::keyClicks(child<QLineEdit>(form, "passwordField"), "gizli");
    child<QCheckBox>(form, "activeSwitch")->click();
    QVERIFY(!child<QCheckBox>(form, "activeSwitch")->isChecked());
    form->saveButton()->click();
    QTRY_COMPARE(office_->requestsTo("/api/users/update").size(), 2u);
    const Json second = lastBody("/api/users/update");
    // The GUID belongs to one opening of the form, not to the run: two users created one after the
    // other must differ.
    QVERIFY(second["guid"] != body["guid"]);
    QCOMPARE(second["password"], Json("gizli"));
    QCOMPARE(second["status"], Json(0));
  }

  void existingUserKeepsStoredSecretsAndShowsItsOwnValues() {
    // The values differ from what a new user would get, so a form that fell back to defaults shows
    // up. The user type 5 has no entry in its drop-down, and the empty callerID lets the device
    // steps below start from nothing.
    admin_->users[0]["password"] = "c3RvcmVk";
    admin_->users[0]["pin"] = "4321";
    admin_->users[0]["languageID"] = 2;
    admin_->users[0]["billPrinterID"] = 0;
    admin_->users[0]["branchID"] = 2;
    admin_->users[0]["userType"] = 5;
    admin_->users[0]["callerID"] = "";
    auto* page = openUsers();
    QVERIFY(page);
    QTRY_COMPARE(session().printers().size(), office_->seed().printers.size());
    // The back office's record changed since the list was loaded: the form
    // shows the record it loads.
    admin_->users[0]["email"] = "yeni@ornek.com";
    QVERIFY(clickWhenThere("userEdit_0"));
    UserUpdateState* form = nullptr;
    QTRY_VERIFY((form = top<UserUpdateState>()) != nullptr);
    // The form first has the list's record and then loads its own. Waiting for the request is not
    // enough, so the next line polls until the loaded e-mail has replaced the old one.
    QVERIFY(office_->waitForRequest("/api/Users/get"));
    QTRY_COMPARE(form->user().email, std::string("yeni@ornek.com"));
    QCOMPARE(child<QLineEdit>(form, "emailField")->text(), QStringLiteral("yeni@ornek.com"));
    // The user is named in the query string, as user_id, and not in the body.
    QCOMPARE(office_->requestsTo("/api/Users/get").back().query.queryItemValue("user_id"),
             QString::number(admin_->users[0]["id"].get<int>()));
    // The caller switches appear once the devices are known, which may be after the user's record
    // has arrived.
    QTRY_VERIFY(child<QCheckBox>(form, "callerSwitch_11") != nullptr);
    QVERIFY(child<QLineEdit>(form, "userNameField")->isReadOnly());
    // Stored secrets are never put in the fields. The blank fields mean unchanged: the save below
    // still posts both values as the office sent them.
    QCOMPARE(child<QLineEdit>(form, "passwordField")->text(), QString());
    QCOMPARE(child<QLineEdit>(form, "pinField")->text(), QString());
    QCOMPARE(child<QComboBox>(form, "languageCombo")->currentText(), QStringLiteral("English"));
    QCOMPARE(child<QComboBox>(form, "branchCombo")->currentText(), QStringLiteral("Kadıköy"));
    QCOMPARE(child<QComboBox>(form, "printerCombo")->currentIndex(), -1);
    // A value with no entry selects nothing, and saving posts 5 again. Falling back to the first
    // entry would change the user's type without anyone choosing it.
    QCOMPARE(child<QComboBox>(form, "userTypeCombo")->currentIndex(), -1);  // 5 is not "Mobil Kullanıcı"

    // Devices 11 and 1 on, then 1 off: only 11 stays.
    child<QCheckBox>(form, "callerSwitch_11")->click();
    // Each click may rebuild the switches, so they are looked up again before the next one instead
    // of being kept in a variable.
    QTRY_VERIFY(child<QCheckBox>(form, "callerSwitch_1"));
    child<QCheckBox>(form, "callerSwitch_1")->click();
    QCOMPARE(form->user().callerID, std::string("11,1,"));
    QTRY_VERIFY(child<QCheckBox>(form, "callerSwitch_1"));
    child<QCheckBox>(form, "callerSwitch_1")->click();
    QCOMPARE(form->user().callerID, std::string("11,"));
    // The rebuilt switch has to show the state held in callerID: 11 is still on after 1 was taken
    // out.
    QTRY_VERIFY(child<QCheckBox>(form, "callerSwitch_11") &&
                child<QCheckBox>(form, "callerSwitch_11")->isChecked());

    // A copy count cleared keeps its number; a digit typed after it is stored.
    QLineEdit* copies = child<QLineEdit>(form, "copy_2");
    copies->selectAll();
    QTest::keyClick(copies, Qt::Key_Backspace);
    QTest::keyClicks(copies, "3");
    QCOMPARE(form->user().restaurantOrderCopyQuantity, 3);

    // A refused save leaves the form open with the edits.
    office_->script("/api/users/update", FakeBackOffice::invalid("Kullanıcı kaydedilemedi", 200));
    form->saveButton()->click();
    QCOMPARE(message(), QStringLiteral("Kullanıcı kaydedilemedi"));
    QCOMPARE(nav_->top(), static_cast<Page*>(form));
    // Closing the message must not load the record again, which would throw away the device
    // choice.
    QCOMPARE(form->user().callerID, std::string("11,"));

    // The scripted answer served one request, so this save reaches the normal route. The count of
    // 2 below includes the refused one.
    form->saveButton()->click();
    QTRY_COMPARE(office_->requestsTo("/api/users/update").size(), 2u);
    const Json body = lastBody("/api/users/update");
    QCOMPARE(body["callerID"], Json("11,"));
    QCOMPARE(body["password"], Json("c3RvcmVk"));  // as the back office sent it
    QCOMPARE(body["pin"], Json("4321"));
    QCOMPARE(body["languageID"], Json(2));
    QCOMPARE(body["branchID"], Json(2));
    QCOMPARE(body["billPrinterID"], Json(0));
    QCOMPARE(body["userType"], Json(5));
    QCOMPARE(body["restaurantOrderCopyQuantity"], Json(3));
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    // The list comes back saying the save went through.
    QLabel* saved = nav_->findChild<QLabel*>(QStringLiteral("userSavedNoticeText"));
    // There is no polling here: the notice must already exist when the users page is back on top.
    QVERIFY(saved);
    QCOMPARE(saved->text(), l10n::text("kullanici_kaydedildi"));
  }

  void cancelAndBackReloadTheList() {
    auto* page = openUsers();
    QVERIFY(page);
    QVERIFY(clickWhenThere("userEdit_0"));
    UserUpdateState* form = nullptr;
    QTRY_VERIFY((form = top<UserUpdateState>()) != nullptr);
    // The edit is typed so that there is something to lose; leaving it out would make the check
    // for no save prove little.
    QTest::keyClicks(child<QLineEdit>(form, "nameField"), "X");
    QCOMPARE(form->cancelButton()->text(), QStringLiteral("İPTAL"));
    QCOMPARE(form->saveButton()->text(), QStringLiteral("KAYDET"));
    form->cancelButton()->click();
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    // Cancelling reloads the list as saving does, but sends nothing to the update route, as the
    // next line checks.
    QTRY_COMPARE(office_->requestsTo("/api/users/getall").size(), 2u);
    QCOMPARE(office_->requestsTo("/api/users/update").size(), 0u);
    // The list's record is untouched by the unsaved edit.
    QCOMPARE(page->users()[0].name, admin_->users[0]["name"].get<std::string>());
  }

  // ---- products page -------------------------------------------------------

  void productEditSaveAndPublish() {
    auto* page = new ProductsPage();
    nav_->push(page);
    QTRY_COMPARE(page->allProducts().size(), 29u);
    QVERIFY(office_->waitForRequest("/api/product/isproduct_pending_cache"));
    // isVisibleTo() tells whether the button would show if its page did, so the answer does not
    // depend on the window's own state.
    QVERIFY(!page->publishButton()->isVisibleTo(page));

    page->searchField()->setText(QStringLiteral("kola"));
    // The result holds positions in allProducts(), not products, and is ready as soon as the text
    // changes. "kola" finds "Kola", so letter case does not matter.
    QCOMPARE(page->searchResult().size(), 1u);
    QCOMPARE(page->allProducts()[page->searchResult()[0]].name, std::string("Kola"));
    page->searchField()->setText(QStringLiteral("izgara"));  // category "Izgaralar"
    QCOMPARE(page->searchResult().size(), 5u);

    // Adana Kebap: two price maps.
    std::size_t adana = 0;
    while (page->allProducts()[adana].id != 201) ++adana;
    QTRY_VERIFY(child<QWidget>(page, QStringLiteral("productRow_%1").arg(adana)));
    QWidget* row = child<QWidget>(page, QStringLiteral("productRow_%1").arg(adana));
    child<QCheckBox>(row, "stopSale")->click();
    child<QCheckBox>(row, "webSales")->click();
    // The two numbers in the name are the price map and the price inside it: price_1_0 edits
    // productPriceMap[1].productPrice[0].
    QLineEdit* price = child<QLineEdit>(row, "price_1_0");
    price->selectAll();
    // The typed text replaces the selection. The comma is read as a decimal separator and the
    // amount, 12.5, is in the model at once, before any save.
    QTest::keyClicks(price, "12,5");
    QCOMPARE(page->allProducts()[adana].productPriceMap[1].productPrice[0].amount, 12.5);
    QLineEdit* other = child<QLineEdit>(row, "price_0_1");
    const double before = page->allProducts()[adana].productPriceMap[0].productPrice[1].amount;
    other->selectAll();
    QTest::keyClicks(other, "abc");
    // Text that is no amount leaves the model's last good price in place, so a half-typed field
    // cannot send 0 or nonsense to the office.
    QCOMPARE(page->allProducts()[adana].productPriceMap[0].productPrice[1].amount, before);

    // The search keeps the edits; the next rebuild shows two decimals.
    page->searchField()->clear();
    page->searchField()->setText(QStringLiteral("adana"));
    QTRY_VERIFY(child<QWidget>(page, QStringLiteral("productRow_%1").arg(adana)));
    // The search rebuilds the rows, so the old pointer may be dangling and the row is fetched
    // again. Its fields are filled from the model, which is how 12.5 comes back as "12.50".
    row = child<QWidget>(page, QStringLiteral("productRow_%1").arg(adana));
    QTRY_COMPARE(child<QLineEdit>(row, "price_1_0")->text(), QStringLiteral("12.50"));
    QVERIFY(child<QCheckBox>(row, "stopSale")->isChecked());

    QCOMPARE(page->searchField()->placeholderText(), QStringLiteral("Ara"));
    page->saveButton()->click();
    // The dialog is awaited before its icon is read, since topDialog() may still be null;
    // message() then closes it.
    QTRY_VERIFY(topDialog(nav_.get()));
    QCOMPARE(
        topDialog(nav_.get())->findChild<QLabel*>(QStringLiteral("dialogIcon"))->property("icon").toInt(),
        static_cast<int>(DialogIcon::Success));
    QCOMPARE(message(), QStringLiteral("Kaydedildi"));
    const auto saves = office_->requestsTo("/api/product/product_update");
    QCOMPARE(saves.size(), 1u);
    const Json body = saves[0].json();
    // One product was edited, so one is sent, but as a whole record: its name and prices go along
    // with the changed flags.
    QCOMPARE(body.size(), 1u);
    QCOMPARE(body[0]["id"], Json(201));
    QCOMPARE(body[0]["isStopSale"], Json(true));
    QCOMPARE(body[0]["isWebSales"], Json(false));  // seeded as sold on the web
    QCOMPARE(body[0]["isStopSaleQRMenu"], Json(false));
    QCOMPARE(body[0]["productPriceMap"][1]["productPrice"][0]["amount"].get<double>(), 12.5);
    QCOMPARE(body[0]["name"], Json("Adana Kebap"));
    // The save leaves the office with a pending cache, which is what makes the publish button
    // appear; publishing clears it and hides the button again, without a message.
    QVERIFY(page->publishButton()->isVisibleTo(page));
    QVERIFY(admin_->pendingCache);

    page->publishButton()->click();
    QVERIFY(office_->waitForRequest("/api/product/update_cache"));
    QTRY_VERIFY(!page->publishButton()->isVisibleTo(page));
    QCOMPARE(admin_->cacheUpdates, 1);
    QVERIFY(!topDialog(nav_.get()));

    // Another administrator changes Adana Kebap after this save; the next
    // save here sends only the product edited since, and the other change
    // stays in the back office.
    for (auto& p : admin_->products)
      if (p["id"] == Json(201)) p["isStopSale"] = false;
    std::size_t second = 0;
    // Takes the first other product that has prices; like the search for 201 it relies on the seed
    // to end.
    while (page->allProducts()[second].id == 201 || page->allProducts()[second].productPriceMap.empty())
      ++second;
    const std::int64_t secondId = page->allProducts()[second].id;
    page->searchField()->clear();
    QTRY_VERIFY(child<QWidget>(page, QStringLiteral("productRow_%1").arg(second)));
    child<QCheckBox>(child<QWidget>(page, QStringLiteral("productRow_%1").arg(second)), "stopSaleQr")
        ->click();
    page->saveButton()->click();
    QCOMPARE(message(), QStringLiteral("Kaydedildi"));
    QCOMPARE(office_->requestsTo("/api/product/product_update").size(), 2u);
    const Json again = office_->requestsTo("/api/product/product_update").back().json();
    QCOMPARE(again.size(), 1u);
    QCOMPARE(again[0]["id"], Json(secondId));
    // Still false, so the second save did not carry this page's older copy of Adana Kebap.
    for (const auto& p : admin_->products)
      if (p["id"] == Json(201)) QCOMPARE(p["isStopSale"], Json(false));

    // Nothing edited since: an empty list.
    page->saveButton()->click();
    QCOMPARE(message(), QStringLiteral("Kaydedildi"));
    QCOMPARE(office_->requestsTo("/api/product/product_update").size(), 3u);
    // An accepted save clears the marks on edited products. With none left the request still goes
    // out, holding an empty array, and is confirmed as usual.
    QCOMPARE(office_->requestsTo("/api/product/product_update").back().json(), Json::array());
  }

  // A refused save keeps the edits for the next one.
  void aRefusedSaveKeepsTheEdits() {
    auto* page = new ProductsPage();
    nav_->push(page);
    QTRY_COMPARE(page->allProducts().size(), 29u);
    QTRY_VERIFY(child<QWidget>(page, QStringLiteral("productRow_0")));
    child<QCheckBox>(child<QWidget>(page, QStringLiteral("productRow_0")), "webSales")->click();
    office_->script("/api/product/product_update", FakeBackOffice::invalid("Kaydedilemedi", 200));
    page->saveButton()->click();
    QCOMPARE(message(), QStringLiteral("Kaydedilemedi"));
    // The same product goes out again without another edit: the mark is removed by an accepted
    // save, not by sending.
    page->saveButton()->click();
    QCOMPARE(message(), QStringLiteral("Kaydedildi"));
    const Json body = office_->requestsTo("/api/product/product_update").back().json();
    QCOMPARE(body.size(), 1u);
    QCOMPARE(body[0]["id"], Json(page->allProducts()[0].id));
  }

  void priceTexts_data() {
    // -1 can serve as the marker for refused because negative prices are themselves refused, so it
    // can never be a valid expected amount.
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("amount");  // -1: refused
    QTest::newRow("comma") << "12,5" << 12.5;
    QTest::newRow("point") << "7.25" << 7.25;
    QTest::newRow("empty") << "" << -1.0;
    QTest::newRow("letters") << "abc" << -1.0;
    // Qt's own number parsing accepts "nan" and "inf", so readAmount() has to reject them beyond
    // checking that the text parses.
    QTest::newRow("nan") << "nan" << -1.0;
    QTest::newRow("inf") << "inf" << -1.0;
    QTest::newRow("negative") << "-3" << -1.0;
    // A comma counts as the decimal point, so more than one leaves no single meaning; the text is
    // refused, not cut down to 1.2.
    QTest::newRow("two separators") << "1,2,3" << -1.0;
  }
  void priceTexts() {
    QFETCH(QString, text);
    QFETCH(double, amount);
    // readAmount() is static and returns an optional, so each row checks the parsing alone,
    // without a page; an empty result means refused.
    const auto read = ProductsPageState::readAmount(text);
    if (amount < 0)
      QVERIFY(!read.has_value());
    else
      QCOMPARE(*read, amount);
  }

  void saveWithoutEditsSendsAnEmptyList() {
    // Set before the page opens: the button must show from the flag the office reports at loading,
    // not just after a save made here.
    admin_->pendingCache = true;
    auto* page = new ProductsPage();
    nav_->push(page);
    QTRY_VERIFY(page->publishButton()->isVisibleTo(page));
    page->saveButton()->click();
    QCOMPARE(message(), QStringLiteral("Kaydedildi"));
    QCOMPARE(office_->requestsTo("/api/product/product_update").back().json(), Json::array());
  }

  void aRefusedLoadAsksNoCacheFlag() {
    office_->script("/api/product/search", FakeBackOffice::invalid("Yetkiniz yok", 200));
    auto* page = new ProductsPage();
    nav_->push(page);
    // The message shows that the refusal has been handled, so the count of 0 below is not merely a
    // request still on its way.
    QCOMPARE(message(), QStringLiteral("Yetkiniz yok"));
    QCOMPARE(office_->requestsTo("/api/product/isproduct_pending_cache").size(), 0u);
    QVERIFY(page->allProducts().empty());
    QVERIFY(!page->publishButton()->isVisibleTo(page));
  }

  // ---- account settings ----------------------------------------------------

  // The entry keeps the password typed at this session's login (the sealed
  // "password" setting), not the back office's copy, which is empty here.
  void rememberedUserOfThisCompanyOnly() {
    session().editUser()->user.password = "";
    // The switch compares entries with this setting, and an entry it adds takes its password from
    // here too.
    QVERIFY(SettingsStore::instance().setString("password", "gizli 1"));
    // Same user name, other company: an entry must match on the company as well, or switching off
    // would remove this one too.
    LoginRegisteredUser other;
    other.user_name = "admin";
    other.company_name = "Başka Lokanta";
    other.companyid = "2";
    other.password = "b3RoZXI=";
    LoginRegisteredUser mine =
        remembered::entryFor(session().user().user, "Demo Lokanta", "Merkez", "gizli 1");
    QVERIFY(remembered::store(SettingsStore::instance(), {other, mine}));
    // Changed after the entry was made: the switch must still read on, so the surname plays no
    // part in the match.
    session().editUser()->user.surname = "Yılmaz";

    auto* page = new UserProfile();
    nav_->push(page);
    QTRY_COMPARE(page->registeredUsers().size(), 2u);
    QVERIFY(page->rememberSwitch()->isChecked());
    // "Ad Soyad" reads the name and the surname.
    QCOMPARE(uitest::labelText(page, "profileValue_0"), QStringLiteral("Ayşe Yılmaz"));
    session().editUser()->user.surname.clear();
    QCOMPARE(uitest::labelText(page, "profileLabel_4"), QStringLiteral("Yazıcı Sunucusu"));
    QCOMPARE(uitest::labelText(page, "profileValue_4"), AppLocalizations::of(QStringLiteral("hayir")));

    page->rememberSwitch()->click();
    auto stored = remembered::load(SettingsStore::instance());
    QVERIFY(stored.has_value());
    // Switching off removes the entry of this user and company and leaves the other company's
    // alone.
    QCOMPARE(stored->size(), 1u);
    QCOMPARE((*stored)[0].company_name, std::string("Başka Lokanta"));
    QCOMPARE((*stored)[0].id, 0);
    QVERIFY(!page->rememberSwitch()->isChecked());

    page->rememberSwitch()->click();
    stored = remembered::load(SettingsStore::instance());
    QCOMPARE(stored->size(), 2u);
    // Switching on again appends at the end. The ids follow the position in the list: the
    // remaining entry has 0 and the new one 1.
    QCOMPARE((*stored)[1].company_name, std::string("Demo Lokanta"));
    QCOMPARE((*stored)[1].id, 1);
    // The session's password is empty here, so this text can only have come from the setting.
    QCOMPARE((*stored)[1].plainPassword(), std::string("gizli 1"));
    QVERIFY(page->rememberSwitch()->isChecked());

    // Another password at the next login: the entry no longer logs in, and
    // the switch says so.
    QVERIFY(SettingsStore::instance().setString("password", "yeni"));
    nav_->pop();
    auto* again = new UserProfile();
    nav_->push(again);
    QTRY_COMPARE(again->registeredUsers().size(), 2u);
    QVERIFY(!again->rememberSwitch()->isChecked());
  }

  // Without a stored login password nothing is remembered.
  void nothingRememberedWithoutTheLoginPassword() {
    SettingsStore::instance().remove("password");
    auto* page = new UserProfile();
    nav_->push(page);
    page->rememberSwitch()->click();
    const auto stored = remembered::load(SettingsStore::instance());
    QVERIFY(stored.has_value());
    // An empty list is a successful load; a missing value would mean that the settings could not
    // be read as a list.
    QVERIFY(stored->empty());
    // The click turned the switch on, but with nothing stored it has to fall back to off.
    QVERIFY(!page->rememberSwitch()->isChecked());
  }

  void expandedOrderScreenSwitch() {
    auto* page = new UserProfile();
    nav_->push(page);
    page->expandedSwitch()->click();
    QVERIFY(session().isActiveExpandedOrderScreen());
    QCOMPARE(SettingsStore::instance().getBool("isActiveExpandedOrderScreen"), std::optional<bool>(true));
    page->expandedSwitch()->click();
    QVERIFY(!session().isActiveExpandedOrderScreen());
    // Off is stored as false, not by removing the key, which would read as an empty optional.
    QCOMPARE(SettingsStore::instance().getBool("isActiveExpandedOrderScreen"), std::optional<bool>(false));
  }

  void dualScreenChoiceAndExit() {
    // The display list is laid out in a temporary folder that serves as both the working folder
    // and the program folder. The working folder belongs to the process, so the old path is kept
    // and set again at the end.
    QTemporaryDir cwd;
    QVERIFY(cwd.isValid());
    const QString saved = QDir::currentPath();
    QVERIFY(QDir::setCurrent(cwd.path()));
    QVERIFY(QDir(cwd.path()).mkpath("dualscreen"));
    QFile list(cwd.path() + "/dualscreen/display.txt");
    QVERIFY(list.open(QIODevice::WriteOnly));
    // The space and the last comma are deliberate: this must give "1" and " 2", with the space
    // kept and no empty third display.
    list.write("1, 2,");
    list.close();
    FakeDevice device;
    QVERIFY(device.start());
    // The fake device listens in place of the customer display program, so what the page sends to
    // that program can be read back.
    DualScreenTemplate_DataUpload::setPort(device.port());
    ProgramLauncher::setProgramFolder(cwd.path());
    auto launcher = std::make_shared<TimedLauncher>();
    // Resolved after the program folder is set, so the test and the page arrive at the same path.
    launcher->existing << ProgramLauncher::resolve(QString::fromLatin1(Utulity::kDualScreenProgram));
    ProgramLauncher::setInstance(launcher);

    auto* page = new UserProfile();
    nav_->push(page);
    page->dualScreenSwitch()->click();
    ChooseDualScreenState* picker = nullptr;
    QTRY_VERIFY((picker = top<ChooseDualScreenState>()) != nullptr);
    // The set-up is a single run with a time limit and no arguments; the display chosen later is
    // passed to a second start of the same program.
    QCOMPARE(launcher->timeouts, std::vector<int>{UserProfileState::kDualScreenSetupMs});
    QVERIFY(UserProfileState::kDualScreenSetupMs <= 30000);
    QCOMPARE(launcher->started.at(0).arguments, QStringList());
    QTRY_COMPARE(picker->displays(), (QStringList{"1", " 2"}));
    // Finishing the set-up does not turn the switch on; picking a display does.
    QVERIFY(!page->dualScreenSwitch()->isChecked());
    // Buttons are numbered from 0, so this is the second display, " 2". It is stored and passed to
    // the program exactly as listed, space included.
    QVERIFY(clickWhenThere("display_1"));
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    QTRY_VERIFY(session().isActiveDualScreen());
    QCOMPARE(SettingsStore::instance().getBool("isActiveDualScreen"), std::optional<bool>(true));
    QCOMPARE(SettingsStore::instance().getString("DualScreenDisplay"), std::optional<std::string>(" 2"));
    QVERIFY(page->dualScreenSwitch()->isChecked());
    QTRY_COMPARE(launcher->started.size(), 2u);
    QCOMPARE(launcher->started[1].arguments, QStringList{" 2"});
    QCOMPARE(office_->requestsTo("/api/branch/DualScreenSlider").size(), 1u);

    // Off: stored false and the program is told to exit.
    page->dualScreenSwitch()->click();
    QVERIFY(!session().isActiveDualScreen());
    QCOMPARE(SettingsStore::instance().getBool("isActiveDualScreen"), std::optional<bool>(false));
    QTRY_COMPARE(device.requests().size(), 1u);
    // The value of data is the string "[]", not an array.
    QCOMPARE(rec::Json::parse(device.requests()[0].body.toStdString()),
             (Json{{"template", "Exit"}, {"data", "[]"}}));

    // On again, then the picker's back arrow: off and told to exit.
    page->dualScreenSwitch()->click();
    QTRY_VERIFY((picker = top<ChooseDualScreenState>()) != nullptr);
    // Leaving the picker without a choice counts as switching off: false is stored and a second
    // exit message goes to the program.
    picker->back();
    QTRY_COMPARE(device.requests().size(), 2u);
    QVERIFY(!session().isActiveDualScreen());
    QCOMPARE(SettingsStore::instance().getBool("isActiveDualScreen"), std::optional<bool>(false));

    // A set-up run that fails (or runs past its time) opens no picker; the
    // switch stays off and says why.
    launcher->failing << ProgramLauncher::resolve(QString::fromLatin1(Utulity::kDualScreenProgram));
    page->dualScreenSwitch()->click();
    QTRY_VERIFY(nav_->findChild<QLabel*>(QStringLiteral("dialogText")));
    QCOMPARE(uitest::closeMessage(nav_.get()), l10n::text("ikinci_ekran_programi_yanit_vermedi"));
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    QVERIFY(!page->dualScreenSwitch()->isChecked());

    // No set-up program beside the app: said too.
    launcher->existing.clear();
    page->dualScreenSwitch()->click();
    QTRY_VERIFY(nav_->findChild<QLabel*>(QStringLiteral("dialogText")));
    QCOMPARE(uitest::closeMessage(nav_.get()), l10n::text("ikinci_ekran_programi_yok"));
    QVERIFY(!page->dualScreenSwitch()->isChecked());
    QVERIFY(QDir::setCurrent(saved));
  }

  // While the set-up run lasts the screen keeps working: the switch waits,
  // disabled (a second tap starts nothing), the other switches answer; the
  // picker opens once the run has ended.
  void dualScreenSetUpKeepsTheScreenWorking() {
    FakeDevice device;
    QVERIFY(device.start());
    DualScreenTemplate_DataUpload::setPort(device.port());
    QTemporaryDir folder;
    ProgramLauncher::setProgramFolder(folder.path());
    auto launcher = std::make_shared<HeldLauncher>();
    launcher->existing << ProgramLauncher::resolve(QString::fromLatin1(Utulity::kDualScreenProgram));
    ProgramLauncher::setInstance(launcher);
    session().setIsActiveExpandedOrderScreen(false);

    auto* page = new UserProfile();
    nav_->push(page);
    page->dualScreenSwitch()->click();
    // HeldLauncher records the request just before it waits on the gate, so one entry means the
    // run is in progress and the gate can be opened from now on.
    QTRY_COMPARE(launcher->started.size(), 1u);
    QVERIFY(!page->dualScreenSwitch()->isEnabled());
    page->expandedSwitch()->click();
    QVERIFY(session().isActiveExpandedOrderScreen());
    // click() on a disabled button does nothing in Qt; the count of one run after the picker opens
    // confirms it.
    page->dualScreenSwitch()->click();
    QCOMPARE(nav_->top(), static_cast<Page*>(page));

    launcher->gate.openLater();
    ChooseDualScreenState* picker = nullptr;
    QTRY_VERIFY((picker = top<ChooseDualScreenState>()) != nullptr);
    QCOMPARE(launcher->started.size(), 1u);
    picker->back();
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    // The switch becomes usable again once the whole choice is over, whatever its outcome; here
    // nothing was picked and the display stays off.
    QTRY_VERIFY(page->dualScreenSwitch()->isEnabled());
    QVERIFY(!session().isActiveDualScreen());
    session().setIsActiveExpandedOrderScreen(false);
  }

  void displayListPieces() {
    QCOMPARE(ChooseDualScreenState::parseDisplays(QStringLiteral("1,2,")), (QStringList{"1", "2"}));
    // Empty pieces are dropped but the text between commas is not trimmed: the piece " A " keeps
    // both spaces.
    QCOMPARE(ChooseDualScreenState::parseDisplays(QStringLiteral(",, A ,")), (QStringList{" A "}));
    // No text gives no displays, not a list with one empty name.
    QCOMPARE(ChooseDualScreenState::parseDisplays(QString()), QStringList());
  }

  // ---- settings menu -----------------------------------------------------

  void settingsTilesOpenThePages() {
    auto* menu = new Settings();
    nav_->push(menu);
    MenuModel account, users, productsTile;
    account.menuID = 113;
    users.menuID = 32;
    productsTile.menuID = 119;
    // The rights are set after the menu was pushed and the taps still work, so tap() goes by the
    // session's rights at that moment.
    session().editUser()->userRole = {account, users, productsTile};
    QVERIFY(menu->tap(0));
    QTRY_VERIFY(top<UserProfileState>() != nullptr);
    nav_->pop();
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(menu));
    // The number is the tile's fixed place in the menu, not an index into the user's three rights.
    // Before each tap the test waits until the menu is on top again.
    QVERIFY(menu->tap(5));
    QTRY_VERIFY(top<screens::UserState>() != nullptr);
    nav_->pop();
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(menu));
    QVERIFY(menu->tap(6));
    QTRY_VERIFY(top<ProductsPageState>() != nullptr);
  }
};

// The tests use widgets, so this main() creates a QApplication. The moc include after it is needed
// because Q_OBJECT classes are declared in this source file.
QTEST_MAIN(AdminPagesTest)
#include "admin_pages_test.moc"
