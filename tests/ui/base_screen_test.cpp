// The base screen under the Home page: tray and window, the splash page, the
// hub dispatcher (one row per process type), the cash drawer against a fake
// TCP printer, the version check and the forced logout.
#include <QCoroTask>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>
#include <algorithm>

#include "Auth/PermissionControl.h"
#include "ChannelHost.h"
#include "FakeBackOffice.h"
#include "FakePrinter.h"
#include "HubFlood.h"
#include "Pages/shell/BaseScreen.h"
#include "Pages/shell/SplashPage.h"
#include "PrinterServices/PrinterService.h"
#include "RecordingRoutes.h"
#include "Services/MobileServices.h"
#include "Session/AppHelpers.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "platform/channels/ChannelRegistry.h"
#include "platform/escpos/PrinterManager.h"
#include "platform/hub/HubConnection.h"
#include "platform/process/ProgramLauncher.h"
#include "routes_base.h"

using namespace std::chrono_literals;

namespace {

// What the pages reached through the wings' routes were asked to open.
struct Opened {
  std::vector<TableInfo> cashier;
  std::vector<bool> endOfDay;
  int callerLists = 0;
  std::vector<std::pair<int, std::string>> packageOrders;  // seconds, order id
  std::vector<Message> messageViews;
  std::vector<int> caseTransactions;
  // What the faked end of day hands back to the screen. It starts as true, and the fresh Opened
  // that init() assigns brings that default back for each test.
  bool endOfDayAnswer = true;
};
// The fakes below are free functions and can't reach the test object, so they record through this
// pointer. initTestCase() points it at the member opened_ once; init() then assigns a new value to
// that same member, so the address stays good for the whole run.
Opened* opened = nullptr;

// Puts a bare page on the navigator that `from` belongs to and awaits the push. The object name is
// the page's only identity: the tests find it again through top()->objectName() or countPages().
QCoro::Task<> pushAndWait(QWidget* from, const char* name) {
  auto* page = new Page;
  page->setObjectName(QString::fromLatin1(name));
  co_await Navigator::of(from)->push(page);
}
// The table is recorded before the page is pushed, so a test may read opened_.cashier while the
// page is still open. The answer is always empty, as if the cashier page closed without a result.
QCoro::Task<std::optional<bool>> openCashier(QWidget* from, TableInfo info) {
  opened->cashier.push_back(info);
  co_await pushAndWait(from, "cashierPage");
  co_return std::nullopt;
}
QCoro::Task<bool> endOfDay(QWidget*, bool print) {
  opened->endOfDay.push_back(print);
  co_return opened->endOfDayAnswer;
}
// Only counts the call and ends at once: no page is pushed, so a test sees that the caller list
// was asked for but has nothing to close.
QCoro::Task<> callerList(QWidget*) {
  ++opened->callerLists;
  co_return;
}
// Keeps the two values the tests compare. The order id is taken from the nested checksVendor
// record, not from the detail's own id, so it is empty for orders that name no id there.
QCoro::Task<> packageOrder(QWidget*, int seconds, VendorOrderDetail d) {
  opened->packageOrders.push_back({seconds, d.checksVendor.vendorOrderID});
  co_return;
}
QCoro::Task<> messageView(QWidget*, Message m) {
  opened->messageViews.push_back(m);
  co_return;
}
QCoro::Task<> caseTransaction(QWidget*, CaseTransaction t) {
  opened->caseTransactions.push_back(t.id);
  co_return;
}

// A USB printer port that records the jobs it is given.
struct RecordingUsbPort : escpos::UsbPrinterPort {
  std::vector<std::pair<std::string, QByteArray>> jobs;
  // Finding a printer succeeds for whatever name is asked, so the drawer code goes on to print()
  // and the test can look at the job.
  QCoro::Task<Result> find(std::string) override { co_return Result{true, {}}; }
  QCoro::Task<Result> print(std::string name, escpos::Bytes bytes) override {
    // The bytes are copied into a QByteArray of their own, because the parameter dies with the
    // coroutine while the jobs are read later.
    jobs.push_back({name, QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()))});
    co_return Result{true, {}};
  }
};

// Builds the envelope of a hub message as text. Values is a string field, so an inner record has
// to be dumped to JSON first and then sits in the envelope as encoded text. Unless a row says
// otherwise the sound is 2, which lets a test tell a sound taken from the envelope from one the
// screen picks itself.
std::string messaging(ProcessTypes type, const std::string& values, int sound = 2) {
  MessagingData m;
  m.ProcessType = type;
  m.Values = values;
  m.sound_id = sound;
  return m.toJson().dump();
}

// Wraps the text as one JSON string in a list of one argument. It is not parsed here, so text that
// is no JSON at all, such as "hello", still reaches the screen's own decoding.
hub::HubArgs argsOf(const std::string& text) {
  return {rec::Json(text)};
}

// The inner record for ProcessTypes::Message. With type 2 the data argument carries a vendor
// order, itself dumped to text, so an order travels three levels deep: the detail in data, this
// record in Values, and the envelope around both. The sender name is fixed and may turn up in a
// dialog next to the body.
std::string messageRecord(int type, int sound, bool popUp, const std::string& body,
                          const std::string& data = "") {
  Message m;
  m.messageType = type;
  m.isOpenPopUp = popUp;
  m.body = body;
  m.sendUserName = "Merkez";
  m.data = data;
  (void)sound;
  return m.toJson().dump();
}

// Starts from the JSON of an empty detail, so that every field the record writes is there with its
// default, and then sets what the tests depend on. `confirmed` has three states: no value, true
// and false; the dispatcher rows use all three.
std::string vendorDetail(const std::string& orderId, std::optional<bool> confirmed) {
  VendorOrderDetail d;
  rec::Json j = d.toJson();
  j["autoConfirmTimeOut"] = 60;
  Checks c;
  c.vendorOrderID = orderId;
  c.isVendorConfirm = confirmed;
  j["checksVendor"] = c.toJson();
  j["checksVendor"]["vendorOrderID"] = orderId;  // read, not written by the record
  return j.dump();
}

// The texts of the open dialogs as the user reads them.
QStringList dialogTexts(QWidget* root) {
  // Searches the whole widget tree by object name, so dialogs lying under other pages are found
  // too. plainOf() reduces each label's text to what is displayed, so the tests compare words and
  // not the label's formatting.
  QStringList out;
  for (QLabel* l : root->findChildren<QLabel*>(QStringLiteral("dialogText")))
    out << uitest::plainOf(l->text());
  return out;
}

// The role entry that makes the user take platform orders: with it in userRole an order opens and
// sounds, without it the order is passed over.
MenuModel packageServiceMenu() {
  MenuModel m;
  m.menuID = MenuId::PackageService;
  return m;
}

// Counts through the whole page stack and not just its top, so a splash covered by the cashier
// page is still counted, and a second splash can't hide under the first.
int countPages(Navigator* nav, const QString& name) {
  int n = 0;
  for (Page* p : nav->pages())
    if (p->objectName() == name) ++n;
  return n;
}

}  // namespace

// Drives a BaseScreen in a real navigator with its surroundings faked. init() builds a new back
// office, session user, channel host and launcher for each test; a test then starts the Home page,
// waits until it listens to the hub, and feeds it hub messages, either by calling
// onReceiveMessage() or by pushing through the fake hub. What came of it is read from host_
// (window, tray, sounds), opened_ (pages asked for), office_ (requests), launcher_ (programs) and
// exits_ (exit codes).
class BaseScreenTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  // The current directory during the run. QTemporaryDir removes it when the test object goes,
  // which is after cleanupTestCase() has moved back to savedCwd_.
  QTemporaryDir workDir_;
  QString savedCwd_;
  BaseRoutes* routes_ = nullptr;
  // The screens a hub message opens, faked.
  struct Fakes {
    RecordingCashierRoutes cashier;
    RecordingBatchEndOfDay endOfDay;
    RecordingCustomersRoutes customers;
    RecordingDeliveryRoutes delivery;
    RecordingMessagesRoutes messages;
    RecordingTillRoutes till;
  };
  // Made anew in init() and dropped in cleanup() only after the navigator is gone, so no page is
  // left that could still call a fake.
  std::unique_ptr<Fakes> fakes_;
  std::unique_ptr<ChannelHost> host_;
  // Shared with ProgramLauncher, which gets the same object as its instance; the test keeps its
  // own handle to read what was started.
  std::shared_ptr<RecordingLauncher> launcher_;
  QPointer<BaseScreen> home_;
  Opened opened_;
  // Exit codes in the order they were asked for. The exit function set in initTestCase() adds to
  // this list in place of ending the process, so a test can go on after an exit and check it.
  std::vector<int> exits_;

  // The Home page as the Home state starts it: start step, then shown.
  BaseScreen* startHome() {
    auto* home = new BaseScreen;
    home->setObjectName(QStringLiteral("home"));
    // The start step is called by hand and runs before the page is on the navigator. Part of its
    // work is asynchronous, so when startHome() returns the page is not ready yet; tests wait with
    // listening() before they send anything.
    home->initState();
    nav_->push(home);
    return home;
  }
  // Turns the event loop until the screen has registered its ReceiveMessage handler. Without this
  // wait a message pushed through the hub could arrive before anyone handles it, and the test
  // would wait for an effect that never comes. Gives false on a timeout, so callers wrap it in
  // QVERIFY.
  bool listening(const std::shared_ptr<hub::HubConnection>& c) {
    return QTest::qWaitFor([&] { return c->handlerCount("ReceiveMessage") > 0; }, uitest::kWaitMs);
  }
  // Opens a real connection to the fake hub for the tests that go over the wire. The address is
  // built from the session user's guid, so init() must have set the user. Gives null when the
  // connection isn't up in time; callers have to check that before using it.
  std::shared_ptr<hub::HubConnection> liveConnection(hub::HubSettings settings = {}) {
    auto c = hub::HubConnection::create(
        office_->hub().hubUrl(QString::fromStdString(session().user().user.guid)), settings);
    // The header is built once and captured by value, so the connection goes on sending these
    // credentials even after the session's own are cleared.
    const QByteArray auth = "basic " + QByteArray::fromStdString(session().userCredentials());
    c->setAuthorization([auth] { return auth; });
    // A QCoro task runs as soon as it is called, up to its first suspension. It is only held here,
    // not awaited: this is a plain function, so it watches the state while the event loop turns.
    auto starting = c->start();
    if (!QTest::qWaitFor([&] { return c->state() == hub::HubConnectionState::Connected; }, uitest::kWaitMs))
      return nullptr;
    return c;
  }

 private Q_SLOTS:
  void initTestCase() {
    // A catalogue update writes the cache files into the current directory: keep them out
    // of the build tree, where other tests run at the same time.
    savedCwd_ = QDir::currentPath();
    QVERIFY(workDir_.isValid());
    QDir::setCurrent(workDir_.path());
    startRunner();
    // The asset root has to be set before load(), which reads from it. The language is fixed to
    // Turkish because many tests compare the texts letter by letter, for example the tray entry
    // "Çıkış".
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    QVERIFY(AppLocalizations::instance().load(QStringLiteral("tr_TR")));
    // From here on an exit is only noted. The lambda holds `this`, which is why cleanupTestCase()
    // takes it out again.
    Utulity::setExitFunction([this](int code) { exits_.push_back(code); });
    opened = &opened_;
  }
  void cleanupTestCase() {
    QDir::setCurrent(savedCwd_);
    Utulity::setExitFunction({});
    stopRunner();
  }
  // This user holds the session's register, a payment terminal: relayed
  // payment requests addressed to this user are for this terminal.
  static void holdTerminal() {
    // Copies the guid of the current user, so it must run after init() has set that user and
    // before the Home page starts. Holding the register has a second effect: the splash page then
    // covers the Home page, so tests that call this have one more page on the stack.
    session().editUser()->cashRegister.id = 1;
    session().editUser()->cashRegister.connectionType = "p2p";
    session().editUser()->cashRegister.userGuid = session().user().user.guid;
  }

  void init() {
    // Assigned in place, never replaced by another object, because the global `opened` points at
    // this member.
    opened_ = Opened{};
    exits_.clear();
    // The office must exist before its routes are added and before connectOffice() is called. The
    // session is filled after that.
    office_ = std::make_unique<FakeBackOffice>();
    routes_ = &addBaseRoutes(*office_);
    QVERIFY(connectOffice());
    session().setUser(AuthenticatedUser{});
    session().editUser()->user.guid = "u-kasa";
    session().editUser()->user.name = "Kasa Bir";
    session().editUser()->user.userName = "kasa";
    session().editUser()->user.companyID = 1;
    session().editUser()->user.branchID = 2;
    // A cashier's station: it takes the calls of caller-ID line 1 and, with
    // the package service, the platform orders.
    session().editUser()->user.callerID = "1,";
    session().editUser()->userRole = {packageServiceMenu()};
    // The session outlives a single test, so every flag and list an earlier test may have left is
    // reset here: an order still in the package reminder, for example, would count as announced
    // already and never open.
    session().setIsSplashShown(false);
    session().setIsCallerListOpen(false);
    session().editCurrentPage()->clear();
    session().editCallers()->clear();
    session().editPackageReminder()->clear();
    // Drops the connection of the test before. The Home page then starts with its own, unless the
    // test puts a live one into the session first.
    session().resetHubConnection();
    host_ = std::make_unique<ChannelHost>();
    ChannelRegistry::setCurrent(host_->registry);
    launcher_ = std::make_shared<RecordingLauncher>();
    ProgramLauncher::setInstance(launcher_);
    // A folder that needs no real program in it, since the recording launcher starts nothing. The
    // path matters only because the close test expects the notice program to be looked up under
    // it.
    ProgramLauncher::setProgramFolder(QStringLiteral("/opt/kestrun"));
    fakes_ = std::make_unique<Fakes>();
    fakes_->cashier.openCashierFn = openCashier;
    fakes_->endOfDay.runFn = endOfDay;
    fakes_->customers.openCallerListFn = callerList;
    fakes_->delivery.openNewPackageOrderDetailFn = packageOrder;
    fakes_->messages.openMessageViewFn = messageView;
    fakes_->till.openCaseTransactionConfirmationFn = caseTransaction;
    nav_ = std::make_unique<Navigator>();
    // A fixed size and a shown window give the pages a real layout, which the simulated mouse
    // clicks of the splash and dialog tests need.
    nav_->resize(1000, 700);
    nav_->show();
  }
  void cleanup() {
    // The pages go first, while the fakes, the channel host and the office they use still exist.
    // The short turn of the event loop lets deferred deletions and work already queued finish
    // before those are taken away too.
    nav_.reset();
    QTest::qWait(10);
    session().resetHubConnection();
    fakes_.reset();
    ProgramLauncher::setInstance(nullptr);
    ProgramLauncher::setProgramFolder({});
    ChannelRegistry::setCurrent(nullptr);
    host_.reset();
    session().setApiBaseUrl(savedUrl_);
    session().editUserCredentials()->clear();
    session().setUser(AuthenticatedUser{});
    // pushData is a global that the start step reads. Cleared here, so a pushed screen that one
    // test left behind isn't opened by the Home page of the next.
    pushData = PushData{};
    office_.reset();
  }

  // ---- tray and window ---------------------------------------------------------

  void startSetsTitleTrayMenuAndTooltipThenPreventsClosing() {
    startHome();
    QVERIFY(listening(session().hubConnection()));
    // Waits for the last call of the start sequence. Once it is there the earlier ones are
    // expected as well, and the at(0) lookups below can read them without waiting for each.
    QVERIFY(QTest::qWaitFor([&] { return !host_->of(channel::kWindowManager, "setPreventClose").empty(); },
                            uitest::kWaitMs));
    QCOMPARE(host_->of(channel::kTrayManager, "setIcon").at(0).args.value("iconPath", ""),
             std::string("icon/app.ico"));
    // The title is put together from the product name, the company id, the branch id and the app
    // version: init() sets company 1 and branch 2, which gives "1-2-" followed by 1.2.38.
    QCOMPARE(host_->of(channel::kWindowManager, "setTitle").at(0).args.value("title", ""),
             std::string("Kestrun POS 1-2-1.2.38"));
    const rec::Json items = host_->of(channel::kTrayManager, "setContextMenu").at(0).args["items"];
    QCOMPARE(items.size(), std::size_t(1));
    QCOMPARE(items[0].value("key", ""), std::string("exit"));
    QCOMPARE(items[0].value("label", ""), std::string("Çıkış"));
    // The fallback given to value() is the opposite of what is expected, so a missing key fails
    // the comparison instead of passing by default. The isPreventClose check below does the same
    // with false.
    QCOMPARE(items[0].value("disabled", true), false);
    QCOMPARE(host_->of(channel::kTrayManager, "setToolTip").at(0).args.value("toolTip", ""),
             std::string("Kestrun POS Windows İstemcisi (kasa)"));
    QCOMPARE(host_->of(channel::kWindowManager, "setPreventClose").at(0).args.value("isPreventClose", false),
             true);
    // Exactly one handler: a second registration would run the forced logout twice for one
    // message.
    QCOMPARE(session().hub().handlerCount("LogOutConnection"), std::size_t(1));
  }

  void closeHidesTheWindowAndTheTrayBringsItBack() {
    startHome();
    QVERIFY(listening(session().hubConnection()));
    // Forgets the calls made by the start, so everything counted from here on comes from the
    // events sent below.
    host_->calls.clear();
    host_->registry->sendEvent(channel::kWindowManager, R"({"event":"close"})");
    QVERIFY(QTest::qWaitFor([&] { return !host_->of(channel::kWindowManager, "hide").empty(); },
                            uitest::kWaitMs));
    // The notice is checked right after the hide call was seen, without a further wait, so it has
    // to be started by the time the window hides. Closing hides the window and must not end the
    // program, hence the check below that no exit was asked for.
    QCOMPARE(launcher_->started.size(), std::size_t(1));
    QCOMPARE(launcher_->started[0].program,
             QDir(QStringLiteral("/opt/kestrun")).filePath("WindowsToastNotify.exe"));
    QCOMPARE(launcher_->started[0].arguments,
             (QStringList{"Kestrun POS", "Uygulamanız sistem bildirimlerinde çalışmaya devam ediyor"}));
    QVERIFY(exits_.empty());

    // A press on the tray icon does three things: show, focus and open the menu. The wait is for
    // the menu; show and focus must have come by then, once each.
    host_->registry->sendEvent(channel::kTrayManager, R"({"event":"trayIconMouseDown"})");
    QVERIFY(QTest::qWaitFor([&] { return !host_->of(channel::kTrayManager, "popUpContextMenu").empty(); },
                            uitest::kWaitMs));
    QCOMPARE(host_->of(channel::kWindowManager, "show").size(), std::size_t(1));
    QCOMPARE(host_->of(channel::kWindowManager, "focus").size(), std::size_t(1));

    // The key is that of the single menu item set at the start. Choosing it is the real way out:
    // exit code 0, with the user already removed from the session.
    host_->registry->sendEvent(channel::kTrayManager, R"({"event":"menuItemClick","key":"exit"})");
    QVERIFY(QTest::qWaitFor([&] { return !exits_.empty(); }, uitest::kWaitMs));
    QCOMPARE(exits_, std::vector<int>{0});
    QVERIFY(session().user().user.guid.empty());
  }

  // Where the desktop has no system tray (or the tray shows no icon), closing
  // minimises the window: hidden, the program would run on out of reach.
  void withoutATrayCloseMinimisesInsteadOfHiding() {
    // Set before the start, so the screen never meets a host that claims to have a tray.
    host_->trayAvailable = false;
    startHome();
    QVERIFY(listening(session().hubConnection()));
    host_->calls.clear();
    host_->registry->sendEvent(channel::kWindowManager, R"({"event":"close"})");
    QVERIFY(QTest::qWaitFor([&] { return !host_->of(channel::kWindowManager, "minimize").empty(); },
                            uitest::kWaitMs));
    // The calls were cleared after the start, so this one question was asked because of the close
    // event: the screen asks about the tray at the moment of closing and doesn't rely on an
    // earlier answer.
    QCOMPARE(host_->of(channel::kTrayManager, "isAvailable").size(), std::size_t(1));
    QVERIFY(host_->of(channel::kWindowManager, "hide").empty());
    QVERIFY(launcher_->started.empty());  // no "keeps running in the tray" notice
    QVERIFY(exits_.empty());
  }

  void afterTheEndStepWindowEventsAreIgnored() {
    BaseScreen* home = startHome();
    QVERIFY(listening(session().hubConnection()));
    home->back();  // the Home page goes: its end step runs
    host_->calls.clear();
    host_->registry->sendEvent(channel::kWindowManager, R"({"event":"close"})");
    // That something does not happen can only be shown by giving it time to happen. The fixed
    // waits in this class serve that purpose wherever a check for emptiness follows.
    QTest::qWait(50);
    QVERIFY(host_->of(channel::kWindowManager, "hide").empty());
    QVERIFY(launcher_->started.empty());
  }

  // ---- splash -----------------------------------------------------------------------

  void splashCoversTheHomePageOfTheRegisterHolderOnly() {
    QFETCH(QString, registerHolder);
    QFETCH(bool, splash);
    session().editUser()->cashRegister.userGuid = registerHolder.toStdString();
    startHome();
    QVERIFY(listening(session().hubConnection()));
    // The splash comes once the window has answered the prevent-close call.
    if (splash) {
      QTRY_COMPARE(countPages(nav_.get(), "splashPage"), 1);
    } else {
      // With no splash to wait for, the test waits for the call after which it would have come and
      // then a little longer. A check made earlier would pass even if the splash were still on its
      // way.
      QTRY_VERIFY(!host_->of(channel::kWindowManager, "setPreventClose").empty());
      QTest::qWait(30);
    }
    QCOMPARE(countPages(nav_.get(), "splashPage"), splash ? 1 : 0);
    // The session flag and the page have to agree, since the flag tells the rest of the program
    // whether the splash is up.
    QCOMPARE(session().isSplashShown(), splash);
  }
  void splashCoversTheHomePageOfTheRegisterHolderOnly_data() {
    QTest::addColumn<QString>("registerHolder");
    // The rows differ only in who holds the register. The session user is "u-kasa" from init(), so
    // just the first row matches.
    QTest::addColumn<bool>("splash");
    QTest::newRow("holder") << "u-kasa" << true;
    QTest::newRow("another user holds it") << "u-other" << false;
    QTest::newRow("no register") << "" << false;
  }

  void relayedPaymentOpensTheCashierAboveTheSplashAndKeepsOneSplash() {
    holdTerminal();
    BaseScreen* home = startHome();
    QVERIFY(listening(session().hubConnection()));
    QVERIFY(QTest::qWaitFor([&] { return countPages(nav_.get(), "splashPage") == 1; }, uitest::kWaitMs));
    TableInfo info;
    info.tableId = 7;
    info.cashRegisterUserGuid = "u-kasa";
    // Called directly and not pushed through the hub: the dispatcher is what is tested here, and
    // the call spares the test a live connection.
    home->onReceiveMessage(argsOf(messaging(ProcessTypes::P2PPaymentRequest, info.toJson().dump())));
    QVERIFY(QTest::qWaitFor([&] { return nav_->top() && nav_->top()->objectName() == "cashierPage"; },
                            uitest::kWaitMs));
    QCOMPARE(opened_.cashier.size(), std::size_t(1));
    QCOMPARE(opened_.cashier[0].tableId, 7);
    // The test never sets this flag on the table it sends, so the cashier must be opened with it
    // switched on.
    QVERIFY(opened_.cashier[0].isShowDiscountsInCheck);
    nav_->pop();  // the cashier page closes
    QTest::qWait(50);
    // The splash was on the stack before the cashier page came. When that page closes the screen
    // must notice the splash is still there: pushing another would leave two, and the user would
    // have to tap twice.
    QCOMPARE(countPages(nav_.get(), "splashPage"), 1);
    QCOMPARE(nav_->top()->objectName(), QStringLiteral("splashPage"));

    // A tap takes the cover away (user type not 3); the next relayed payment brings it back.
    QTest::mouseClick(nav_->top(), Qt::LeftButton);
    QTRY_COMPARE(countPages(nav_.get(), "splashPage"), 0);
    QVERIFY(!session().isSplashShown());
    // A different message type on purpose: cancelling an invoice has to bring the cashier and then
    // the splash back just as a payment request does.
    home->onReceiveMessage(argsOf(messaging(ProcessTypes::P2PInvoiceCancel, info.toJson().dump())));
    QVERIFY(QTest::qWaitFor([&] { return nav_->top() && nav_->top()->objectName() == "cashierPage"; },
                            uitest::kWaitMs));
    nav_->pop();
    QTRY_COMPARE(countPages(nav_.get(), "splashPage"), 1);
  }

  void userTypeThreeCannotTapTheSplashAway() {
    session().editUser()->user.userType = 3;
    auto* splash = new SplashPage;
    // A plain page lies beneath, so the splash is not the last page on the navigator and a tap
    // would have something to uncover. That makes user type 3 the reason it stays.
    nav_->push(new Page);
    nav_->push(splash);
    QVERIFY(session().isSplashShown());
    QTest::mouseClick(splash, Qt::LeftButton);
    QTest::qWait(30);
    // QCOMPARE needs both sides to have the same type, hence the cast to the base class.
    QCOMPARE(nav_->top(), static_cast<Page*>(splash));
    QVERIFY(session().isSplashShown());
    QCOMPARE(SplashPage::nameFontSize(), 32);
    QLabel* name = splash->findChild<QLabel*>(QStringLiteral("splashName"));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("Kestrun POS"));
    QVERIFY(name->font().bold());
  }

  // ---- the dispatcher ----------------------------------------------------------------

  void dispatcherActsOnEachProcessType_data() {
    QTest::addColumn<QString>("message");
    // What the message should bring about, as tokens joined by ";": "sound:", "dialog:",
    // "package:" and "request:" carry a value, while "cashier", "endOfDay" and "callerList" stand
    // alone. An empty text means that nothing at all may happen.
    QTest::addColumn<QString>("expect");
    TableInfo info;
    info.tableId = 3;
    info.cashRegisterUserGuid = "u-kasa";  // this terminal's register holder
    const std::string table = info.toJson().dump();
    TableInfo another = info;
    another.cashRegisterUserGuid = "u-other";
    // The same request with another holder's guid must be ignored: every terminal of the branch
    // may get the message, and only the one whose register it names may act.
    QTest::newRow("P2PPaymentRequest for another holder")
        << QString::fromStdString(messaging(ProcessTypes::P2PPaymentRequest, another.toJson().dump())) << "";
    QTest::newRow("P2PPaymentRequest")
        << QString::fromStdString(messaging(ProcessTypes::P2PPaymentRequest, table)) << "cashier";
    QTest::newRow("P2PInvoiceCancel")
        << QString::fromStdString(messaging(ProcessTypes::P2PInvoiceCancel, table)) << "cashier";
    QTest::newRow("P2PPaymentReloadTransaction")
        << QString::fromStdString(messaging(ProcessTypes::P2PPaymentReloadTransaction, table)) << "cashier";
    QTest::newRow("P2PZReport") << QString::fromStdString(messaging(ProcessTypes::P2PZReport, ""))
                                << "endOfDay";
    // The tags are expected as visible characters. Text from a message must be shown as it was
    // sent and not be taken as formatting.
    QTest::newRow("TicketAnswer") << QString::fromStdString(
                                         messaging(ProcessTypes::TicketAnswer, "Talebiniz <b>çözüldü</b>"))
                                  << "dialog:Talebiniz <b>çözüldü</b>";
    // Sound 0 stands for no sound chosen, and the screen falls back to 3. The row below sends 4
    // and gets 4.
    QTest::newRow("Message type 0, sound 0 plays 3")
        << QString::fromStdString(
               messaging(ProcessTypes::Message, messageRecord(0, 0, true, "Toplantı 10:00"), 0))
        << "sound:sound/3.mp3;dialog:Toplantı 10:00";
    QTest::newRow("Message type 1 with its sound, no pop-up")
        << QString::fromStdString(messaging(ProcessTypes::Message, messageRecord(1, 4, false, "Sessiz"), 4))
        << "sound:sound/4.mp3";
    // An order without a confirmation opens although the pop-up flag is false. The next row sends
    // the same flag with a confirmed order, and then only the sound is left.
    QTest::newRow("Message type 2, not confirmed")
        << QString::fromStdString(
               messaging(ProcessTypes::Message,
                         messageRecord(2, 0, false, "Yeni sipariş", vendorDetail("V-1", std::nullopt)), 64))
        << "sound:sound/64.mp3;package:V-1";
    QTest::newRow("Message type 2, confirmed, no pop-up asked")
        << QString::fromStdString(
               messaging(ProcessTypes::Message,
                         messageRecord(2, 0, false, "Yeni sipariş", vendorDetail("V-2", true)), 64))
        << "sound:sound/64.mp3";
    QTest::newRow("Message type 2, confirmed, pop-up asked")
        << QString::fromStdString(
               messaging(ProcessTypes::Message,
                         messageRecord(2, 0, true, "Yeni sipariş", vendorDetail("V-3", false)), 64))
        << "sound:sound/64.mp3;package:V-3";
    // Nothing happens although the pop-up flag is set and the envelope carries sound 2, so a
    // message type the screen doesn't know is dropped before its sound is played.
    QTest::newRow("Message type 5") << QString::fromStdString(
                                           messaging(ProcessTypes::Message, messageRecord(5, 0, true, "x")))
                                    << "";
    Customers caller;
    caller.gsm = "05321112233";
    // The envelope carries the default sound 2, yet 3 is expected: a call has its own fixed sound
    // and ignores the one in the message.
    QTest::newRow("Call") << QString::fromStdString(messaging(ProcessTypes::Call, caller.toJson().dump()))
                          << "sound:sound/3.mp3;callerList";
    QTest::newRow("ProductUpdate") << QString::fromStdString(messaging(ProcessTypes::ProductUpdate, ""))
                                   << "request:/api/product/version";
    QTest::newRow("AppUpdate") << QString::fromStdString(messaging(ProcessTypes::AppUpdate, ""))
                               << "request:/api/version/get";
    // Types handled by other pages must pass through without a sound, a page or a request,
    // otherwise one message would be acted on twice.
    QTest::newRow("PrintJob is another page's")
        << QString::fromStdString(messaging(ProcessTypes::PrintJob, "")) << "";
    QTest::newRow("TableStatus is another page's")
        << QString::fromStdString(messaging(ProcessTypes::TableStatus, "[1]")) << "";
    // The last three rows break the decoding at each level: the envelope itself, a record of the
    // wrong shape in Values, and a Message whose Values is no JSON. In each case the screen has to
    // drop the message quietly and go on.
    QTest::newRow("not decodable: no JSON") << "hello"
                                            << "";
    QTest::newRow("not decodable: Values of the wrong record")
        << QString::fromStdString(messaging(ProcessTypes::P2PPaymentRequest, "[1,2]")) << "";
    QTest::newRow("not decodable: Message without its body")
        << QString::fromStdString(messaging(ProcessTypes::Message, "not json")) << "";
  }

  void dispatcherActsOnEachProcessType() {
    QFETCH(QString, message);
    QFETCH(QString, expect);
    holdTerminal();
    BaseScreen* home = startHome();
    QVERIFY(listening(session().hubConnection()));
    // The user holds the register in this test, so a splash page is on its way as well and may
    // land after the hub handler is there. The wait lets it settle before the pages are counted.
    QTest::qWait(20);
    host_->calls.clear();
    // The start makes requests of its own. With these forgotten, the first request on record below
    // is the one the message caused.
    office_->clearRequests();
    const int pagesBefore = int(nav_->pages().size());

    home->onReceiveMessage(argsOf(message.toStdString()));
    if (expect.isEmpty()) {
      QTest::qWait(120);  // nothing is to come
    } else {
      // Sounds, dialogs, opened pages and requests come on later turns: wait
      // until as many as expected have come.
      const auto outcomes = [&] {
        // Adds up what has arrived so far. Caller lists and requests count as one at most, because
        // each stands for a single token however many there are; a catalogue update makes several
        // requests but is expected as one. For "sound:sound/3.mp3;dialog:Toplantı 10:00" two
        // tokens are wanted, so the wait ends when both the sound and the dialog are there.
        return host_->sounds().size() + std::size_t(dialogTexts(nav_.get()).size()) + opened_.cashier.size() +
               opened_.endOfDay.size() + opened_.packageOrders.size() + (opened_.callerLists ? 1u : 0u) +
               (office_->requests().empty() ? 0u : 1u);
      };
      const std::size_t wanted = std::size_t(expect.split(';').size());
      QTRY_VERIFY(outcomes() >= wanted);
    }

    QStringList got;
    for (const std::string& s : host_->sounds()) got << "sound:" + QString::fromStdString(s);
    for (const QString& t : dialogTexts(nav_.get())) got << "dialog:" + t;
    for (const TableInfo& t : opened_.cashier) {
      // The rows all send table 3, so this shows that the table in the message is the one opened.
      QCOMPARE(t.tableId, 3);
      QVERIFY(t.isShowDiscountsInCheck);
      got << "cashier";
    }
    for (bool print : opened_.endOfDay) {
      QVERIFY(print);
      got << "endOfDay";
    }
    for (const auto& [seconds, id] : opened_.packageOrders) {
      // The orders are sent with an autoConfirmTimeOut of 60, and the order page is expected to be
      // opened with 120 seconds.
      QCOMPARE(seconds, 120);
      got << "package:" + QString::fromStdString(id);
    }
    if (opened_.callerLists) got << "callerList";
    // The first request is the one the message asks for (a catalogue update goes on with the lists).
    if (!office_->requests().empty()) got << "request:" + office_->requests().front().path;
    if (expect.isEmpty()) {
      QCOMPARE(got, QStringList());
      // Also catches a page that no fake reports, one the screen pushed by itself.
      QCOMPARE(int(nav_->pages().size()), pagesBefore);
    } else {
      // A dialog text that contains the expected one is replaced by it before the lists are
      // compared; "dialog:" has seven characters, so mid(7) is the bare text. A dialog that
      // doesn't match stays as it is and fails the comparison with its real text in the output.
      QStringList want = expect.split(';');
      // A dialog counts when it shows the expected text (the sender's name may head it).
      for (QString& g : got)
        for (const QString& w : want)
          if (g.startsWith("dialog:") && w.startsWith("dialog:") && g.contains(w.mid(7))) g = w;
      // Both lists are sorted, because `got` is collected kind by kind and says nothing about
      // which effect came first.
      got.sort();
      want.sort();
      QCOMPARE(got, want);
    }
    // A catalogue update goes on with the product and category lists: let it
    // end here, or its last requests reach the next row's back office.
    if (got.contains(QStringLiteral("request:/api/product/version")))
      QTRY_VERIFY(!office_->requestsTo("/api/category/getall").empty());
  }

  // A flood of catalogue updates: one catalogue reload in flight and one
  // waiting, whatever the rate.
  void aFloodOfProductUpdatesRunsOneReloadAndQueuesOne() {
    BaseScreen* home = startHome();
    QVERIFY(listening(session().hubConnection()));
    const std::string update = messaging(ProcessTypes::ProductUpdate, "");
    // The helper sends the update again and again through the given function and watches the
    // version requests and the screen's reload queue. It gives back an empty text when the flood
    // was folded as expected and otherwise the reason, which QVERIFY2 prints.
    const QString why =
        hubflood::foldsIntoOneRun(*office_, QStringLiteral("/api/product/version"),
                                  FakeBackOffice::ok(office_->seed().productVersion().toStdString()),
                                  home->productReloads(), [&] { home->onReceiveMessage(argsOf(update)); });
    QVERIFY2(why.isEmpty(), qPrintable(why));
  }

  void anAnnouncedPlatformOrderIsAnnouncedOnce() {
    BaseScreen* home = startHome();
    QVERIFY(listening(session().hubConnection()));
    host_->calls.clear();
    const std::string msg = messaging(
        ProcessTypes::Message, messageRecord(2, 0, false, "Yeni", vendorDetail("V-9", std::nullopt)), 0);
    home->onReceiveMessage(argsOf(msg));
    QTRY_COMPARE(opened_.packageOrders.size(), std::size_t(1));
    // The order's id is remembered once it has been announced. This list is what the repeated
    // message below is checked against.
    QCOMPARE(session().packageReminder(), std::vector<std::string>{"V-9"});
    QCOMPARE(host_->sounds(), std::vector<std::string>{"sound/3.mp3"});
    // The very same message again: neither a page nor a sound may follow, so the check against the
    // reminder has to come before the sound is played.
    home->onReceiveMessage(argsOf(msg));
    QTest::qWait(100);
    QCOMPARE(opened_.packageOrders.size(), std::size_t(1));
    QCOMPARE(host_->sounds().size(), std::size_t(1));
  }

  // Orders whose sale names no platform id (as a back office may send them)
  // are told apart by the detail's own platform id, else by their sale: a
  // second order is never taken for the first, and an order that names none
  // of them is announced every time.
  void platformOrdersWithoutThePlatformIdAreToldApart() {
    BaseScreen* home = startHome();
    QVERIFY(listening(session().hubConnection()));
    // Sends an order whose sale names no platform id. A checksId above 0 leaves the sale's own id
    // as a key, a detailId offers the detail's id, and with neither there is nothing to tell the
    // order by.
    const auto announce = [&](std::int64_t checksId, const std::string& detailId) {
      VendorOrderDetail d;
      rec::Json j = d.toJson();
      j["autoConfirmTimeOut"] = 60;
      if (!detailId.empty()) j["vendorOrderID"] = detailId;
      Checks c;
      c.id = checksId;
      j["checksVendor"] = c.toJson();
      // Written as an explicit empty text, so the field is present and the screen has to treat an
      // empty id like a missing one.
      j["checksVendor"]["vendorOrderID"] = "";
      home->onReceiveMessage(
          argsOf(messaging(ProcessTypes::Message, messageRecord(2, 0, false, "Yeni", j.dump()), 0)));
    };
    announce(501, "");
    QTRY_COMPARE(opened_.packageOrders.size(), std::size_t(1));
    announce(502, "");  // arrives while the first is still open
    QTRY_COMPARE(opened_.packageOrders.size(), std::size_t(2));
    // Keys made from the sale's id carry a "#", so sale 501 becomes "#501" and can't be mixed up
    // with a platform id that happens to be 501.
    QCOMPARE(session().packageReminder(), (std::vector<std::string>{"#501", "#502"}));
    announce(501, "");  // the first again: announced already
    // Sent right after the repeated order without a wait between them. The count then has to stop
    // at three: if 501 had been announced again it would be four.
    announce(0, "YS-9");
    QTRY_COMPARE(opened_.packageOrders.size(), std::size_t(3));
    QCOMPARE(session().packageReminder(), (std::vector<std::string>{"#501", "#502", "YS-9"}));
    // Two orders without any key. Both must be announced, which takes the count from 3 to 5; if an
    // empty key were remembered, the second would be lost as a repeat.
    announce(0, "");
    announce(0, "");
    QTRY_COMPARE(opened_.packageOrders.size(), std::size_t(5));
    QCOMPARE(session().packageReminder().size(), std::size_t(3));  // no empty key kept
  }

  // Calls and platform orders pop up only where the user takes them: the
  // kitchen display, the order-ready board and a waiter without a caller-ID
  // line are never covered by them, and no sound plays there.
  void callsAndPlatformOrdersReachOnlyTheStationsThatTakeThem_data() {
    QTest::addColumn<QString>("callerID");
    QTest::addColumn<bool>("packageRole");
    QTest::addColumn<bool>("takesCalls");
    QTest::addColumn<bool>("takesOrders");
    QTest::newRow("cashier with line 1 and the package service") << "1," << true << true << true;
    QTest::newRow("dispatcher with two lines") << "11,1," << true << true << true;
    QTest::newRow("waiter: no line, no package service") << "" << false << false << false;
    // The text isn't empty but names no line: the entries between the commas have to be trimmed
    // and the blank ones dropped before the screen decides that this user takes calls.
    QTest::newRow("kitchen display: a list of blanks") << " , ," << false << false << false;
    QTest::newRow("phone desk: a line, no package service") << "2," << false << true << false;
    QTest::newRow("package desk without a line") << "" << true << false << true;
  }
  void callsAndPlatformOrdersReachOnlyTheStationsThatTakeThem() {
    QFETCH(QString, callerID);
    QFETCH(bool, packageRole);
    QFETCH(bool, takesCalls);
    QFETCH(bool, takesOrders);
    session().editUser()->user.callerID = callerID.toStdString();
    // init() gives every user the package service, so the role is emptied first and put back only
    // for the rows that have it.
    session().editUser()->userRole.clear();
    if (packageRole) session().editUser()->userRole.push_back(packageServiceMenu());
    BaseScreen* home = startHome();
    QVERIFY(listening(session().hubConnection()));
    host_->calls.clear();

    Customers caller;
    caller.gsm = "05321112233";
    caller.tableName = "Salon Hattı";
    // Both messages go to every station, and the row decides which of them has an effect. Sent
    // together, they also show that turning one down doesn't stop the other.
    home->onReceiveMessage(argsOf(messaging(ProcessTypes::Call, caller.toJson().dump())));
    home->onReceiveMessage(argsOf(messaging(
        ProcessTypes::Message, messageRecord(2, 0, false, "Yeni", vendorDetail("V-77", std::nullopt)), 5)));
    if (takesCalls) QTRY_VERIFY(opened_.callerLists);
    if (takesOrders) QTRY_COMPARE(opened_.packageOrders.size(), std::size_t(1));
    if (!takesCalls || !takesOrders) QTest::qWait(150);  // what is not to come
    QCOMPARE(opened_.callerLists > 0, takesCalls);
    // A call that isn't taken must not even be stored, or it would show up in the caller list
    // later. The same goes for the package reminder below.
    QCOMPARE(session().callers().size(), std::size_t(takesCalls ? 1 : 0));
    QCOMPARE(opened_.packageOrders.size(), std::size_t(takesOrders ? 1 : 0));
    QCOMPARE(session().packageReminder().size(), std::size_t(takesOrders ? 1 : 0));
    std::vector<std::string> sounds;
    if (takesCalls) sounds.push_back("sound/3.mp3");
    if (takesOrders) sounds.push_back("sound/5.mp3");
    std::vector<std::string> heard = host_->sounds();
    // The two sounds come from separate asynchronous flows, so their order isn't fixed and both
    // lists are sorted. The call plays its own 3, the order the 5 from its envelope.
    std::sort(heard.begin(), heard.end());
    std::sort(sounds.begin(), sounds.end());
    QCOMPARE(heard, sounds);
  }

  void messagesReachTheHomePageThroughTheHub() {
    auto c = liveConnection();
    QVERIFY(c);
    // The live connection has to be in the session before the Home page starts, because the page
    // registers its handlers on the connection it finds there.
    session().setHubConnection(c);
    startHome();
    QVERIFY(listening(c));
    office_->hub().pushText("ReceiveMessage", messaging(ProcessTypes::TicketAnswer, "Cevap geldi"));
    QTRY_VERIFY(dialogTexts(nav_.get()).contains("Cevap geldi"));
    // Stopped and waited for within the test, so the connection isn't still closing when cleanup()
    // takes the back office away.
    auto stopping = c->stop();
    QTRY_VERIFY(c->state() == hub::HubConnectionState::Disconnected);
  }

  // ---- incoming calls --------------------------------------------------------------------

  void aCallWhileTheListOrTheCashierIsOpenShowsTheSnackBar_data() {
    QTest::addColumn<bool>("listOpen");
    QTest::addColumn<QString>("page");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<QString>("line");
    // An unknown caller, with id 0, is shown by number and table; a known one by name and surname.
    // The text is compared letter by letter, including the two spaces before the slash and the
    // missing one after the table name.
    QTest::newRow("list open, unknown caller") << true << "" << qint64(0) << "05321112233  / Masa 5arıyor";
    QTest::newRow("cashier open, known caller") << false << "cashier" << qint64(12) << "Ayşe Demir";
  }
  void aCallWhileTheListOrTheCashierIsOpenShowsTheSnackBar() {
    QFETCH(bool, listOpen);
    QFETCH(QString, page);
    QFETCH(qint64, id);
    QFETCH(QString, line);
    // Set before the start. Either condition alone, the list being open or the cashier being the
    // current page, must turn the pop-up into the bar.
    session().setIsCallerListOpen(listOpen);
    session().setCurrentPage(page.toStdString());
    BaseScreen* home = startHome();
    QVERIFY(listening(session().hubConnection()));
    Customers older;
    older.gsm = "0000";
    // An hour old, so the new call is clearly the later one and has to end up in front of it.
    older.arrivedAt = localNow() - std::chrono::hours(1);
    session().editCallers()->push_back(older);
    Customers caller;
    caller.id = id;
    caller.gsm = "05321112233";
    caller.tableName = "Masa 5";
    caller.name = "Ayşe";
    caller.surname = "Demir";
    rec::Json callerJson = caller.toJson();
    callerJson["tableName"] = caller.tableName;  // read, not written by the record
    home->onReceiveMessage(argsOf(messaging(ProcessTypes::Call, callerJson.dump())));
    QTRY_VERIFY(nav_->findChild<QLabel*>(QStringLiteral("callerSnackText")));
    QCOMPARE(nav_->findChild<QLabel*>(QStringLiteral("callerSnackText"))->text(), line);
    // The list isn't opened a second time, but the call is still stored and its sound still plays:
    // only the way it is shown changes.
    QCOMPARE(opened_.callerLists, 0);
    QCOMPARE(session().callers().size(), std::size_t(2));
    QCOMPARE(session().callers().front().gsm, std::string("05321112233"));  // newest first
    QCOMPARE(host_->sounds(), std::vector<std::string>{"sound/3.mp3"});
    // The bar goes after 2 s (waited for in one row only, to keep the run short).
    if (listOpen)
      QTRY_VERIFY_WITH_TIMEOUT(!nav_->findChild<QLabel*>(QStringLiteral("callerSnackText")), uitest::kWaitMs);
  }

  // ---- version ------------------------------------------------------------------------------

  void versionsCompareByComponent_data() {
    // The server's answer as it arrives, a JSON body, hence the quotes inside the text. The app's
    // own version is 1.2.38, and each row is measured against it.
    QTest::addColumn<QString>("server");
    QTest::addColumn<bool>("newer");
    QTest::newRow("1.2.39") << "\"1.2.39\"" << true;
    QTest::newRow("1.2.38") << "\"1.2.38\"" << false;
    // Components are compared as numbers: 4 is less than 38. A comparison of the texts would find
    // "1.2.4" the greater one and offer a downgrade.
    QTest::newRow("1.2.4 is older") << "\"1.2.4\"" << false;
    QTest::newRow("1.3.0 is newer") << "\"1.3.0\"" << true;
    QTest::newRow("2") << "\"2\"" << true;
    // The first three components are equal, so the extra fourth one decides.
    QTest::newRow("1.2.38.1") << "\"1.2.38.1\"" << true;
    QTest::newRow("not a version") << "\"abc\"" << false;
    QTest::newRow("empty") << "\"\"" << false;
    // A bare JSON number instead of a text. It counts as a single component, and 1239 is above 1.
    QTest::newRow("a number") << "1239" << true;
    QTest::newRow("negative") << "\"1.-2.40\"" << false;
    // What follows the "+" is left out of the comparison: 1.2.39+5 counts as 1.2.39 and is newer,
    // 1.2.38+5 counts as 1.2.38 and is not.
    QTest::newRow("build suffix, newer") << "\"1.2.39+5\"" << true;
    QTest::newRow("build suffix, same") << "\"1.2.38+5\"" << false;
    QTest::newRow("only a suffix") << "\"+5\"" << false;
  }
  void versionsCompareByComponent() {
    QFETCH(QString, server);
    QFETCH(bool, newer);
    QCOMPARE(BaseScreen::isNewerVersion(server.toStdString()), newer);
  }

  void aNewerVersionOffersTheUpdaterAndYesOpensIt() {
    BaseScreen* home = startHome();
    QVERIFY(listening(session().hubConnection()));
    // Scripted before checkVersion() asks. 1.3.0 is above 1.2.38, so the offer has to appear.
    office_->script("/api/version/get", FakeBackOffice::ok("1.3.0"));
    host_->calls.clear();
    home->checkVersion();
    QTRY_VERIFY(nav_->findChild<QPushButton*>(QStringLiteral("dialogYes")));
    const auto reqs = office_->requestsTo("/api/version/get");
    // The requests were not cleared after the start, so a count of one also shows that starting
    // the page alone doesn't ask for the version.
    QCOMPARE(reqs.size(), std::size_t(1));
    QCOMPARE(reqs[0].query.queryItemValue("devicetypeid"), QStringLiteral("3"));
    QVERIFY(dialogTexts(nav_.get())
                .join("")
                .contains(AppLocalizations::of("yeni_versiyon_hazir_guncellemek_ister_misiniz")));
    QPushButton* yes = nav_->findChild<QPushButton*>(QStringLiteral("dialogYes"));
    QTest::mouseClick(yes, Qt::LeftButton);
    // The updater is reached through a URL scheme handed to the system. One launch is expected,
    // and only after the click on yes.
    QTRY_COMPARE(host_->of(channel::kUrlLauncher, "launch").size(), std::size_t(1));
    QCOMPARE(host_->of(channel::kUrlLauncher, "launch")[0].args.value("url", ""),
             std::string("KestrunPOSUpdater:"));
  }

  // ---- the cash drawer -------------------------------------------------------------------

  void openDrawerFromTheHubPulsesTheFakePrinter() {
    fakeprinter::FakePrinter printer;
    QVERIFY(printer.listen());
    session().editUser()->billPrinter.printerConnectionTypeID = 2;
    // The fake printer listens on a port chosen at run time, so the address is put together here
    // in the "host:port" form the drawer code expects for connection type 2.
    session().editUser()->billPrinter.ipAddress = "127.0.0.1:" + std::to_string(printer.port());
    auto c = liveConnection();
    QVERIFY(c);
    session().setHubConnection(c);
    startHome();
    QVERIFY(listening(c));
    QCOMPARE(office_->hub().pushText("ReceiveMessage", messaging(ProcessTypes::OpenDrawer, "")), 1);
    const QByteArray want = QByteArray::fromHex(
        "1b420103"
        "1b70303330"
        "1b70313330"
        "0a");
    // TCP may deliver the bytes in pieces, so the test waits for the full length of 15 before
    // comparing. Waiting with >= also lets surplus bytes through to the comparison, where they
    // fail.
    QVERIFY(fakeprinter::spinUntil([&] { return printer.received().size() >= want.size(); }));
    QCOMPARE(printer.received().toHex(' '), want.toHex(' '));
    QTest::qWait(50);
    QVERIFY(dialogTexts(nav_.get()).isEmpty());
    auto stopping = c->stop();
    QTRY_VERIFY(c->state() == hub::HubConnectionState::Disconnected);
  }

  void drawerFailures_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("address");
    QTest::addColumn<bool>("dialog");
    QTest::newRow("printer not listening")
        << 2 << QString("127.0.0.1:%1").arg(fakeprinter::closedPort()) << true;
    QTest::newRow("address without a port") << 2 << "127.0.0.1" << false;
    QTest::newRow("port not a number") << 2 << "127.0.0.1:abc" << false;
  }
  void drawerFailures() {
    QFETCH(int, type);
    QFETCH(QString, address);
    QFETCH(bool, dialog);
    session().editUser()->billPrinter.printerConnectionTypeID = type;
    session().editUser()->billPrinter.ipAddress = address.toStdString();
    BaseScreen* home = startHome();
    QVERIFY(listening(session().hubConnection()));
    home->onReceiveMessage(argsOf(messaging(ProcessTypes::OpenDrawer, "")));
    if (dialog) {
      QTRY_VERIFY_WITH_TIMEOUT(dialogTexts(nav_.get()).contains(QStringLiteral("çekmece açılamıyor")),
                               uitest::kWaitMs);
    } else {
      // Long enough for a dialog to have appeared, since a failed connection reports back only on
      // a later turn of the event loop.
      QTest::qWait(300);
      QVERIFY(dialogTexts(nav_.get()).isEmpty());
    }
  }

  void aUsbBillPrinterWithoutAddressStillGetsThePulse() {
    auto port = std::make_shared<RecordingUsbPort>();
    // Replaces the port of the global printer manager, which init() doesn't rebuild. That is why
    // the test disconnects and puts a channel port back at its end.
    printerManager.usb().setPort(port);
    session().editUser()->billPrinter.printerConnectionTypeID = 1;
    // The address matters only for network printers. A USB printer is found by its device name, so
    // an empty address must not end the drawer code early.
    session().editUser()->billPrinter.ipAddress = "";
    session().editUser()->billPrinter.deviceName = "Kasa USB";
    BaseScreen* home = startHome();
    QVERIFY(listening(session().hubConnection()));
    home->onReceiveMessage(argsOf(messaging(ProcessTypes::OpenDrawer, "")));
    // One job: the whole sequence goes to the port in a single print call, with the same bytes the
    // network printer gets.
    QTRY_COMPARE(port->jobs.size(), std::size_t(1));
    QCOMPARE(port->jobs[0].first, std::string("Kasa USB"));
    QCOMPARE(port->jobs[0].second.toHex(), QByteArray("1b4201031b703033301b703133300a"));
    printerManager.usb().disconnect();
    printerManager.usb().setPort(std::make_shared<escpos::ChannelUsbPrinterPort>());
  }

  // The print service's drawer message goes through the same drawer code.
  void aPrintMessageOpensTheDrawerThroughThePrintService_data() {
    QTest::addColumn<bool>("printerUp");
    QTest::newRow("printer up") << true;
    QTest::newRow("printer down: sound 2") << false;
  }
  void aPrintMessageOpensTheDrawerThroughThePrintService() {
    QFETCH(bool, printerUp);
    // No Home page is started in this test, so the print service must have its drawer opener
    // without one.
    QVERIFY(PrinterService::hasDrawerOpener());
    fakeprinter::FakePrinter printer;
    QVERIFY(printer.listen());
    session().editUser()->billPrinter.printerConnectionTypeID = 2;
    session().editUser()->billPrinter.ipAddress =
        "127.0.0.1:" + std::to_string(printerUp ? printer.port() : fakeprinter::closedPort());
    MessagingData m;
    m.ProcessType = ProcessTypes::PrintJob;
    // The envelope is an ordinary print job; it is this value that turns it into a request for the
    // drawer.
    m.ProcessValue = "OpenDrawer";
    bool done = false;
    // The lambda captures nothing and takes its data as parameters. Parameters are kept in the
    // coroutine's frame, whereas captures would live in the temporary lambda object and be gone
    // after the first suspension. `done` is a local of the test, which the wait below keeps alive
    // until the coroutine has set it.
    [](MessagingData m, bool* done) -> QCoro::Task<> {
      co_await PrinterService().Print(std::move(m));
      *done = true;
    }(m, &done);
    QTRY_VERIFY_WITH_TIMEOUT(done, uitest::kWaitMs);
    if (printerUp) {
      // Not quite the sequence of the hub's drawer message: the fourth byte is 01 instead of 03,
      // and there is no closing 0a.
      QCOMPARE(printer.received().toHex(), QByteArray("1b4201011b703033301b70313330"));
      QVERIFY(host_->sounds().empty());
    } else {
      // On this path a failure is reported by sound 2, where the hub's drawer message shows a
      // dialog.
      QCOMPARE(host_->sounds(), std::vector<std::string>{"sound/2.mp3"});
    }
  }

  // ---- push notifications ------------------------------------------------------------------

  void aPushedMessageOpensTheMessageView() {
    // Filled in before the start, since the start step looks at it to open the screen a
    // notification asked for. The value is text and is sent to the server as the number 1.
    pushData.screen = "MessageView";
    pushData.value = "1";
    startHome();
    QVERIFY(listening(session().hubConnection()));
    QTRY_COMPARE(opened_.messageViews.size(), std::size_t(1));
    QCOMPARE(opened_.messageViews[0].subject, std::string("Toplantı"));
    QCOMPARE(office_->requestsTo("/api/message/get").at(0).json()["id"].get<int>(), 1);
    // Cleared once used, or the next start of the Home page would open the same message again.
    QVERIFY(pushData.screen.empty());
  }

  void anUnknownPushedIdOpensNothing() {
    pushData.screen = "CaseTransactionRequestConfirmation";
    pushData.value = "44";
    startHome();
    QVERIFY(listening(session().hubConnection()));
    // Waits for the request itself, so the check that nothing opened is made after the screen had
    // its chance to look the id up.
    QVERIFY(office_->waitForRequest("/api/CaseTransaction/get"));
    QTest::qWait(50);
    const rec::Json body = office_->requestsTo("/api/CaseTransaction/get").at(0).json();
    QCOMPARE(body["id"].get<int>(), 44);
    // The fallback is true, so the test fails if the field is left out of the request.
    QCOMPARE(body.value("isConfirm", true), false);
    QVERIFY(opened_.caseTransactions.empty());
    QVERIFY(pushData.screen.empty());
  }

  // ---- forced logout -------------------------------------------------------------------------

  void forcedLogoutEndsTheProcessFiveSecondsLaterEvenWhenTheHubHangs() {
    // Time of the app's runner is ours from here on.
    auto clock = std::make_shared<ManualClock>();
    TaskRunner manual(clock);
    // The app's runner is replaced before the Home page starts, so every delay the page schedules
    // waits for advance() and none runs on real time.
    TaskRunner::setInstance(&manual);
    auto driver = std::make_unique<QtTaskDriver>(manual);
    hub::HubSettings settings;
    // Longer than the five seconds the logout allows. If the exit waited for the hub to close, it
    // would come too late and the test would see it.
    settings.closeTimeout = 10s;
    auto c = liveConnection(settings);
    QVERIFY(c);
    session().setHubConnection(c);
    startHome();
    QVERIFY(listening(c));

    QCOMPARE(office_->hub().pushText("LogOutConnection", "{}"), 1);
    QVERIFY(QTest::qWaitFor([&] { return c->state() == hub::HubConnectionState::Disconnected; },
                            uitest::kWaitMs));
    // Within the second the connection is started again (a reconnect racing
    // the stop): its address cannot be cleared any more.
    auto restart = c->start();
    QVERIFY(
        QTest::qWaitFor([&] { return c->state() == hub::HubConnectionState::Connected; }, uitest::kWaitMs));
    // The logout's first delay. By now the connection is up again, so its address has to be left
    // alone, and the flow must carry on to the dialogs all the same.
    manual.advance(1s);
    QVERIFY(!c->baseUrl().isEmpty());
    QTRY_VERIFY(dialogTexts(nav_.get())
                    .join("\n")
                    .count(QStringLiteral(
                        "Başka bir aygıtta oturumunuz açtığınız için oturumunuz sonlandırıldı.")) == 2);
    QVERIFY(dialogTexts(nav_.get()).join("\n").contains(QStringLiteral("Kasa Bir")));
    QCOMPARE(host_->sounds(), std::vector<std::string>{"sound/2.mp3"});
    // One millisecond short of five seconds nothing may have happened; the next step reaches
    // exactly five. The exit is checked without turning the event loop, so it has to run inside
    // advance().
    manual.advance(4999ms);
    QVERIFY(exits_.empty());
    manual.advance(1ms);
    QCOMPARE(exits_, std::vector<int>{0});
    QVERIFY(session().user().user.guid.empty());

    // The session lets go first, so that nothing else works on the connection while it is being
    // stopped.
    session().resetHubConnection();
    auto stopping = c->stop();
    QVERIFY(QTest::qWaitFor([&] { return c->state() == hub::HubConnectionState::Disconnected; },
                            uitest::kWaitMs));
    // `manual` is a local of this test. The pages, the connection and the driver go before it, and
    // the shared runner is put back in its place, so nothing is left holding the local one when
    // the function ends.
    nav_.reset();
    c.reset();
    driver.reset();
    TaskRunner::setInstance(&runner_);
  }

  void forcedLogoutClearsTheAddressOfAStoppedHub() {
    auto clock = std::make_shared<ManualClock>();
    TaskRunner manual(clock);
    TaskRunner::setInstance(&manual);
    auto driver = std::make_unique<QtTaskDriver>(manual);
    // Created but never started, so it is in the stopped state the flow needs in order to clear
    // the address. Nothing is sent to it.
    auto c = hub::HubConnection::create(QStringLiteral("http://127.0.0.1:1/myhub?key=x"));
    session().setHubConnection(c);
    BaseScreen::forcedLogoutFlow(nullptr);  // no page left: no dialogs, the exit still follows
    // The same first second as in the test above, but with a stopped connection the address is
    // cleared. Another five seconds then bring the exit.
    manual.advance(1s);
    QVERIFY(c->baseUrl().isEmpty());
    manual.advance(5s);
    QCOMPARE(exits_, std::vector<int>{0});
    session().resetHubConnection();
    nav_.reset();
    driver.reset();
    TaskRunner::setInstance(&runner_);
  }
};

// Builds the application object and runs the private slots as tests. The moc file is included
// below because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(BaseScreenTest)
#include "base_screen_test.moc"
