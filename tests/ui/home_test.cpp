// The Home page against the fake back office and its hub: tiles gated by the
// role, the first-frame work, announcements, the user switch and remote help.
#include "Pages/shell/Home.h"

#include <QCoroTask>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "Data/HomeRemoteHelp.h"
#include "Data/User.h"
#include "FakeBackOffice.h"
#include "HubFlood.h"
#include "LoadingScreen.h"
#include "Pages/messages/Announcements.h"
#include "Pages/shell/LoginPage.h"
#include "Pages/shell/PinPad.h"
#include "RecordingRoutes.h"
#include "Session/AppHelpers.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "platform/channels/ChannelRegistry.h"
#include "platform/channels/Channels.h"
#include "platform/process/ProgramLauncher.h"
#include "platform/settings/SettingsStore.h"
#include "routes_home.h"
#include "ui/Navigator.h"
#include "ui/Spawn.h"

namespace {

MenuModel menu(int id) {
  MenuModel m;
  m.menuID = id;
  return m;
}

// A role whose menu tree holds these ids (nested, as the back office sends
// sub-menus).
std::vector<MenuModel> role(std::initializer_list<int> ids) {
  std::vector<MenuModel> top;
  for (int id : ids) {
    MenuModel parent = menu(1000 + id);
    parent.subMenu.push_back(menu(id));
    top.push_back(parent);
  }
  return top;
}

AuthenticatedUser session(std::initializer_list<int> ids, bool pinPad = false) {
  AuthenticatedUser s;
  s.user.id = 4;
  s.user.name = "Ayşe";
  s.user.surname = "Demir";
  s.user.branchName = "Merkez";
  s.user.userName = "ayse";
  s.user.companyID = 12;
  s.user.branchID = 34;
  s.user.isActivePinPad = pinPad;
  s.userRole = role(ids);
  return s;
}

// A plain page that records that it was opened.
struct Opened {
  int count = 0;
  std::function<Page*()> factory(const char* name) {
    return [this, name] {
      ++count;
      auto* p = new Page;
      p->setObjectName(QString::fromLatin1(name));
      return p;
    };
  }
};

template <class T>
int countPages(Navigator* nav) {
  int n = 0;
  for (Page* p : nav->pages())
    if (dynamic_cast<T*>(p)) ++n;
  return n;
}

}  // namespace

class HomeTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  HomeRoutes* home_ = nullptr;
  std::unique_ptr<QTemporaryDir> dir_;
  std::shared_ptr<RecordingLauncher> launcher_;
  // The wings the home page opens, faked (fresh for every test).
  struct Fakes {
    RecordingShellRoutes shell;
    RecordingFloorRoutes floor;
    RecordingTillRoutes till;
    RecordingDayRoutes day;
    RecordingKitchenRoutes kitchen;
    RecordingReportsRoutes reports;
    RecordingMessagesRoutes messages;
  };
  std::unique_ptr<Fakes> fakes_;
  std::vector<std::string> console_;

  // The session's hub connection, started against the fake hub.
  std::shared_ptr<hub::HubConnection> connectHub() {
    auto c = hub::HubConnection::create(office_->hub().hubUrl(QStringLiteral("user-guid")));
    const QByteArray auth = QByteArray("basic ") + QByteArray::fromStdString(session().userCredentials());
    c->setAuthorization([auth] { return auth; });
    bool done = false;
    [](std::shared_ptr<hub::HubConnection> c, bool* done) -> QCoro::Task<> {
      co_await c->start();
      *done = true;
    }(c, &done);
    [&] { QTRY_VERIFY(done); }();
    session().setHubConnection(c);
    return c;
  }

  HomeState* pushHome() {
    auto* h = new HomeState();
    nav_->push(h);
    return h;
  }

  // Fresh fakes: the app's pages, no page of a test.
  void clearSlots() {
    fakes_.reset();
    fakes_ = std::make_unique<Fakes>();
  }

 private Q_SLOTS:
  void initTestCase() {
    startRunner();
    SignalR::setConsole([this](const std::string& line) { console_.push_back(line); });
  }
  void cleanupTestCase() {
    SignalR::setConsole(nullptr);
    stopRunner();
  }
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    SettingsStore::setFolder(dir_->path());
    launcher_ = std::make_shared<RecordingLauncher>();
    ProgramLauncher::setInstance(launcher_);
    ProgramLauncher::setProgramFolder(dir_->path());
    office_ = std::make_unique<FakeBackOffice>();
    QVERIFY(office_->start());
    home_ = &addHomeRoutes(*office_);
    pointAtOffice();
    session().setUser(session({}));
    session().editAnnouncements()->clear();
    console_.clear();
    clearSlots();
    nav_ = std::make_unique<Navigator>();
    nav_->resize(1000, 700);
    nav_->show();
  }
  void cleanup() {
    nav_.reset();
    ChannelRegistry::setCurrent(nullptr);
    LoadingScreen::instance().hide();
    dropAppHub();
    session().setUser(AuthenticatedUser());
    session().editAnnouncements()->clear();
    disconnectOffice();
    ProgramLauncher::setInstance(nullptr);
    ProgramLauncher::setProgramFolder(QString());
    SettingsStore::setFolder(QString());
    clearSlots();
  }

  // A tile with a menu id the role lacks is grey and a tap opens nothing; a
  // granted one has its own colour and opens its page; tiles without a menu
  // id are always available.
  void tilesGatedByMenuId_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("granted");
    QTest::newRow("pos, menu 15 granted") << "pos" << true;
    QTest::newRow("raporlar, menu 44 granted") << "raporlar" << true;
    QTest::newRow("kasa, menu 43 missing") << "kasa" << false;
    QTest::newRow("mutfak_ekrani, menu 143 missing") << "mutfak_ekrani" << false;
    QTest::newRow("gunislemleri, menu 36 missing") << "gunislemleri" << false;
    QTest::newRow("ayarlar, no menu id") << "ayarlar" << true;
  }
  void tilesGatedByMenuId() {
    QFETCH(QString, key);
    QFETCH(bool, granted);
    session().setUser(session({15, 44}));
    Opened opened;
    int posOpened = 0;
    fakes_->floor.openPosFn = [&posOpened](QWidget*) { ++posOpened; };
    fakes_->reports.reportsPageFn = opened.factory("reports");
    fakes_->till.caseMenuPageFn = opened.factory("case");
    fakes_->kitchen.kitchenDisplayPageFn = opened.factory("kitchen");
    fakes_->day.periodsPageFn = opened.factory("periods");
    fakes_->shell.settingsPageFn = opened.factory("settings");
    HomeState* homePage = pushHome();
    QTRY_VERIFY(office_->requestsTo("/api/announcement/all").size() == 1);

    QToolButton* tile = homePage->tileButton(key);
    QVERIFY(tile);
    QCOMPARE(tile->property("granted").toBool(), granted);
    QCOMPARE(tile->property("tileColour").toString() == QStringLiteral("#bdbdbd"), !granted);
    const int before = nav_->pages().size();
    tile->click();
    QTest::qWait(30);
    const int openedNow = opened.count + posOpened;
    QCOMPARE(openedNow, granted ? 1 : 0);
    if (key != "pos") QCOMPARE(nav_->pages().size(), before + 1);
    // A grey tile says why instead of swallowing the tap.
    if (!granted) {
      QCOMPARE(uitest::closeMessage(nav_.get()), AppLocalizations::of("menu_yetkiniz_yok"));
      QTRY_COMPARE(nav_->top(), static_cast<Page*>(homePage));
    }
  }

  // A tile whose page its wing does not offer answers "not available" in a
  // dialog over the Home page; its OK returns to the tiles.
  void unbuiltTileShowsNotAvailable_data() {
    QTest::addColumn<QString>("key");
    QTest::newRow("iletisim") << "iletisim";
  }
  void unbuiltTileShowsNotAvailable() {
    QFETCH(QString, key);
    session().setUser(session({43, 44}));
    fakes_->shell.contactPageFn = [] { return static_cast<Page*>(nullptr); };  // a build without the page
    HomeState* homePage = pushHome();
    QTRY_COMPARE(nav_->top(), homePage);
    QVERIFY(homePage->tileButton(key)->property("granted").toBool());
    homePage->tileButton(key)->click();
    QTRY_VERIFY_WITH_TIMEOUT(uitest::topDialog(nav_.get()), uitest::kWaitMs);
    QCOMPARE(nav_->pages().size(), 2);
    QCOMPARE(uitest::closeMessage(nav_.get()), AppLocalizations::of("ekran_mevcut_degil"));
    QTRY_COMPARE(nav_->top(), homePage);
  }

  // The role is tested again at the tap: a tile drawn as granted opens
  // nothing once the session lost the menu.
  void tapRechecksTheRole() {
    session().setUser(session({44}));
    Opened opened;
    fakes_->reports.reportsPageFn = opened.factory("reports");
    HomeState* homePage = pushHome();
    QVERIFY(homePage->tileButton("raporlar")->property("granted").toBool());
    session().editUser()->userRole.clear();
    homePage->tileButton("raporlar")->click();
    QCOMPARE(uitest::closeMessage(nav_.get()), AppLocalizations::of("menu_yetkiniz_yok"));
    QCOMPARE(opened.count, 0);
    QTRY_COMPARE(nav_->top(), homePage);
  }

  // The floor is opened through its hop, which hands back no answer: the
  // tiles are redrawn once the Home page is on top again.
  void redrawAfterTheFloorCloses() {
    session().setUser(session({15}));
    Page* floor = nullptr;
    fakes_->floor.openPosFn = [&floor](QWidget* from) {
      floor = new Page;
      Navigator::of(from)->push(floor);
    };
    HomeState* homePage = pushHome();
    QTRY_COMPARE(nav_->top(), homePage);
    homePage->tileButton("pos")->click();
    QTRY_VERIFY(floor && nav_->top() == floor);
    QVERIFY(!homePage->tileButton("kasa")->property("granted").toBool());
    session().editUser()->userRole = role({15, 43});
    floor->back();
    QTRY_VERIFY(homePage->tileButton("kasa") && homePage->tileButton("kasa")->property("granted").toBool());
  }

  // Tiles flow 2, 2, 3, 4 and 6 to a row as the window widens; the title and
  // the version line show the user.
  void gridAndTexts() {
    HomeState* homePage = pushHome();
    QCOMPARE(homePage->titleLabel()->text(), QStringLiteral("Ayşe Demir | Merkez"));
    QCOMPARE(homePage->versionLabel()->text(), QStringLiteral("Windows 1.2.38 - ayse"));
    const std::vector<std::pair<int, int>> cases = {{500, 6}, {700, 6}, {900, 4}, {1100, 3}, {1400, 2}};
    for (auto [width, span] : cases) QCOMPARE(HomeState::columnSpan(width), span);
    nav_->resize(900, 700);
    QTRY_COMPARE(homePage->currentSpan(), 4);
    QCOMPARE(homePage->menu().size(), 15u);
    QTRY_VERIFY(homePage->tileButton("iletisim") != nullptr);
    nav_->resize(1400, 700);
    QTRY_COMPARE(homePage->currentSpan(), 2);

    // The root of the session: the system back action does not close it.
    QTest::keyClick(homePage, Qt::Key_Escape);
    QTest::qWait(20);
    QVERIFY(homePage->mounted());
    QCOMPARE(nav_->top(), homePage);
  }

  // After the first frame: the unread announcements are asked for, the board
  // the role allows opens, then the PIN pad over it; the unread announcements
  // come up one after another until none is left.
  void firstFrameOrder() {
    session().setUser(session({15, 145, 143}, /*pinPad=*/true));
    Opened board, kitchen;
    fakes_->kitchen.sequenceMaticPageFn = board.factory("board");
    fakes_->kitchen.kitchenDisplayPageFn = kitchen.factory("kitchen");
    const int first = home_->addAnnouncement("Bir", "birinci");
    const int second = home_->addAnnouncement("İki", "ikinci");

    HomeState* homePage = pushHome();
    QTRY_COMPARE(board.count, 1);
    QCOMPARE(kitchen.count, 0);  // the order-ready board wins over the kitchen display
    QTRY_COMPARE(countPages<PinPad>(nav_.get()), 1);
    QVERIFY(session().user().user.isOpenPinPad);
    QCOMPARE(nav_->pages().indexOf(homePage), 0);
    QCOMPARE(nav_->pages()[1]->objectName(), QStringLiteral("board"));
    QVERIFY(dynamic_cast<PinPad*>(nav_->pages()[2]));

    QTRY_VERIFY(dynamic_cast<AnnouncementPage*>(nav_->top()));
    auto* reader = static_cast<AnnouncementPage*>(nav_->top());
    QCOMPARE(reader->id(), first);
    QTRY_COMPARE(homePage->announcementsButton()->property("unread").toBool(), true);
    reader->okButton()->click();
    // The next unread one follows (the reader may reuse the freed address: compare ids).
    QTRY_VERIFY(dynamic_cast<AnnouncementPage*>(nav_->top()) &&
                static_cast<AnnouncementPage*>(nav_->top())->id() == second);
    reader = static_cast<AnnouncementPage*>(nav_->top());
    reader->okButton()->click();
    QTRY_VERIFY(dynamic_cast<PinPad*>(nav_->top()));
    QTRY_COMPARE(homePage->announcementsButton()->property("unread").toBool(), false);
    QTest::qWait(50);
    QCOMPARE(countPages<AnnouncementPage>(nav_.get()), 0);
    QCOMPARE(office_->requestsTo("/api/announcement/all").size(), 3u);
    QCOMPARE(office_->requestsTo("/api/announcement/all")[0].query.queryItemValue("isNotRead"),
             QStringLiteral("1"));

    // Closing the PIN pad clears the lock flag and redraws for the user now logged in.
    session().editUser()->userRole = role({15, 44});
    static_cast<Page*>(nav_->top())->finish(true);
    QTRY_VERIFY(!session().user().user.isOpenPinPad);
    QTRY_VERIFY(homePage->tileButton("raporlar")->property("granted").toBool());
  }

  void boardChoice_data() {
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QString>("opened");
    QTest::newRow("145 only") << QList<int>{145} << "board";
    QTest::newRow("143 only") << QList<int>{143} << "kitchen";
    QTest::newRow("neither") << QList<int>{15} << "";
  }
  void boardChoice() {
    QFETCH(QList<int>, ids);
    QFETCH(QString, opened);
    session().setUser(session({}));
    for (int id : ids) session().editUser()->userRole.push_back(menu(id));
    Opened board, kitchen;
    fakes_->kitchen.sequenceMaticPageFn = board.factory("board");
    fakes_->kitchen.kitchenDisplayPageFn = kitchen.factory("kitchen");
    pushHome();
    QTRY_COMPARE(office_->requestsTo("/api/announcement/all").size(), 1u);
    QTest::qWait(30);
    QCOMPARE(board.count, opened == "board" ? 1 : 0);
    QCOMPARE(kitchen.count, opened == "kitchen" ? 1 : 0);
    QCOMPARE(countPages<PinPad>(nav_.get()), 0);  // no PIN pad for this user
  }

  // A reader left by its back arrow does not come back at once: the next
  // unread one follows, and once that one is read nothing reopens; the
  // envelope still shows an unread announcement.
  void readerBackArrowPutsTheAnnouncementAside() {
    session().setUser(session({15}));
    const int first = home_->addAnnouncement("Bir", "birinci");
    const int second = home_->addAnnouncement("İki", "ikinci");
    HomeState* homePage = pushHome();
    QTRY_VERIFY(dynamic_cast<AnnouncementPage*>(nav_->top()));
    auto* reader = static_cast<AnnouncementPage*>(nav_->top());
    QCOMPARE(reader->id(), first);
    reader->findChild<QToolButton*>(QStringLiteral("announcementBack"))->click();
    QTRY_VERIFY(dynamic_cast<AnnouncementPage*>(nav_->top()) &&
                static_cast<AnnouncementPage*>(nav_->top())->id() == second);
    static_cast<AnnouncementPage*>(nav_->top())->okButton()->click();
    QTRY_COMPARE(office_->requestsTo("/api/announcement/all").size(), 3u);
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(homePage));
    QVERIFY(uitest::settleRunner());
    QCOMPARE(countPages<AnnouncementPage>(nav_.get()), 0);
    QCOMPARE(office_->requestsTo("/api/announcement/set_read").size(), 1u);
    QTRY_COMPARE(homePage->announcementsButton()->property("unread").toBool(), true);

    // A new announcement still opens by itself; the one put aside does not.
    const int third = home_->addAnnouncement("Üç", "üçüncü");
    ui::spawn(homePage, homePage->getannouncement(), "test");
    QTRY_VERIFY(dynamic_cast<AnnouncementPage*>(nav_->top()));
    QCOMPARE(static_cast<AnnouncementPage*>(nav_->top())->id(), third);
  }

  // While the unread request fails, the Home page keeps the stale list and
  // opens no reader: no endless loop while the back office is out of reach.
  void failedUnreadRequestOpensNothing() {
    Announcement stale;
    stale.id = 5;
    stale.title = "eski";
    session().setAnnouncements({stale});
    office_->script("/api/announcement/all", FakeBackOffice::invalid("yok", 500), 0);
    HomeState* homePage = pushHome();
    QVERIFY(office_->waitForRequest("/api/announcement/all"));
    QTest::qWait(300);
    QCOMPARE(countPages<AnnouncementPage>(nav_.get()), 0);
    QCOMPARE(office_->requestsTo("/api/announcement/all").size(), 1u);
    QCOMPARE(session().announcements().size(), 1u);
    QCOMPARE(session().announcements()[0].id, 5);
    QCOMPARE(nav_->top(), homePage);
  }

  // A new login takes the earlier Home page's place while its reader is open:
  // the closed Home page opens no reader over the new session.
  void closedHomeOpensNoReader() {
    home_->addAnnouncement("Bir", "birinci");
    pushHome();
    QTRY_VERIFY(dynamic_cast<AnnouncementPage*>(nav_->top()));
    auto* next = new Page;
    nav_->pushAndRemoveAll(next);
    QTest::qWait(200);
    QCOMPARE(nav_->top(), next);
    QCOMPARE(nav_->pages().size(), 1);
  }

  // The hub's NewAnnouncement message asks again and shows the new one; an
  // undecodable message is written to the console and dropped; a reader that
  // is open is not opened a second time.
  void hubNewAnnouncement() {
    connectHub();
    HomeState* homePage = pushHome();
    QTRY_VERIFY(session().hub().handlerCount("ReceiveMessage") >= 1);
    QTRY_COMPARE(office_->requestsTo("/api/announcement/all").size(), 1u);
    QCOMPARE(nav_->top(), homePage);

    QVERIFY(office_->hub().pushText("ReceiveMessage", "no json here") > 0);
    QTRY_VERIFY(std::any_of(console_.begin(), console_.end(), [](const std::string& l) {
      return l.find("Home: undecodable") != std::string::npos;
    }));

    const int id = home_->addAnnouncement("Yeni", "yeni duyuru");
    QVERIFY(home_->pushNewAnnouncement() > 0);
    QTRY_VERIFY(dynamic_cast<AnnouncementPage*>(nav_->top()));
    QCOMPARE(static_cast<AnnouncementPage*>(nav_->top())->id(), id);
    QVERIFY(home_->pushNewAnnouncement() > 0);
    QTRY_COMPARE(office_->requestsTo("/api/announcement/all").size(), 3u);
    QTest::qWait(50);
    QCOMPARE(countPages<AnnouncementPage>(nav_.get()), 1);
  }

  // A flood of new-announcement messages: one load in flight and one
  // waiting, whatever the rate.
  void aFloodOfNewAnnouncementsRunsOneLoadAndQueuesOne() {
    connectHub();
    HomeState* homePage = pushHome();
    QTRY_VERIFY(session().hub().handlerCount("ReceiveMessage") >= 1);
    QTRY_COMPARE(office_->requestsTo("/api/announcement/all").size(), 1u);
    const QString why = hubflood::foldsIntoOneRun(
        *office_, QStringLiteral("/api/announcement/all"), FakeBackOffice::ok(rec::Json::array()),
        homePage->announcementReloads(), [&] { home_->pushNewAnnouncement(); });
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QCOMPARE(nav_->top(), homePage);
  }

  // The message button: deep orange while an announcement is unread; opens
  // the list and asks for the unread ones again when it closes.
  void announcementsButtonOpensList() {
    HomeState* homePage = pushHome();
    QTRY_COMPARE(office_->requestsTo("/api/announcement/all").size(), 1u);
    QCOMPARE(homePage->announcementsButton()->property("unread").toBool(), false);
    homePage->announcementsButton()->click();
    QTRY_VERIFY(dynamic_cast<AnnouncementsPage*>(nav_->top()));
    QTRY_COMPARE(office_->requestsTo("/api/announcement/all").size(), 2u);  // the list's own load
    nav_->top()->findChild<QToolButton*>(QStringLiteral("announcementsBack"))->click();
    QTRY_COMPARE(office_->requestsTo("/api/announcement/all").size(), 3u);  // home, list, home again
  }

  // The messages page: when it closes, the unread count is asked for without
  // a body and stored in the user.
  void messageCountAfterNotifications() {
    session().setUser(session({97}));
    Opened opened;
    fakes_->messages.notificationsPageFn = opened.factory("messages");
    home_->unreadMessageCount = 7;
    HomeState* homePage = pushHome();
    homePage->tileButton("bildirimler")->click();
    QTRY_COMPARE(opened.count, 1);
    nav_->top()->back();
    QTRY_COMPARE(session().user().user.unReadMessageCount, 7);
    QCOMPARE(office_->requestsTo("/api/message/count").size(), 1u);
    QVERIFY(office_->requestsTo("/api/message/count")[0].body.isEmpty());

    // A failed count leaves the number as it was.
    office_->script("/api/message/count", FakeBackOffice::invalid("yok", 500), 1);
    homePage->tileButton("bildirimler")->click();
    QTRY_COMPARE(opened.count, 2);
    nav_->top()->back();
    QTRY_COMPARE(office_->requestsTo("/api/message/count").size(), 2u);
    QTest::qWait(30);
    QCOMPARE(session().user().user.unReadMessageCount, 7);
  }

  // The user switch: overlay, the session's globals emptied, every
  // "ReceiveMessage" handler removed (also other pages'), the hub stopped and
  // its address cleared, and after 1 s the login page in place of the Home
  // page, without logging in by itself.
  void userSwitchEndsTheSession() {
    session().setUser(session({15}));
    session().setProducts({Products()});
    session().setCategories({Categories()});
    session().setPrintedTask({1, 2});
    auto connection = connectHub();
    connection->on("ReceiveMessage", [](const hub::HubArgs&) {});  // a POS page's handler
    connection->on("LogOutConnection", [](const hub::HubArgs&) {});
    // A host whose window and tray plug-ins record what the app asks of them.
    auto channels = std::make_shared<ChannelRegistry>();
    static QStringList windowCalls;  // outlives the test: the registry may still be asked during clean-up
    windowCalls.clear();
    const auto record = [](void* calls, const char* method, const char*, KestrunReply* reply) {
      static_cast<QStringList*>(calls)->append(QString::fromLatin1(method));
      completeReply(reply, ChannelResult::success(nullptr));
    };
    channels->setMethodHandler(channel::kWindowManager, record, &windowCalls);
    channels->setMethodHandler(channel::kTrayManager, record, &windowCalls);
    ChannelRegistry::setCurrent(channels);
    HomeState* homePage = pushHome();
    QPointer<HomeState> home(homePage);
    QTRY_VERIFY(connection->handlerCount("ReceiveMessage") >= 2);
    QCOMPARE(channels->subscriptionCount(channel::kWindowManager), std::size_t(1));
    QCOMPARE(channels->subscriptionCount(channel::kTrayManager), std::size_t(1));
    const std::size_t logoutHandlers = connection->handlerCount("LogOutConnection");

    homePage->tileButton("kullanici_degistir")->click();
    QVERIFY(LoadingScreen::instance().isShown());
    QTRY_COMPARE(connection->state(), hub::HubConnectionState::Disconnected);
    QTRY_VERIFY(connection->baseUrl().isEmpty());
    QCOMPARE(connection->handlerCount("ReceiveMessage"), 0u);
    QCOMPARE(connection->handlerCount("LogOutConnection"), logoutHandlers);  // it stays
    QVERIFY(!session().user().sessionid.has_value());
    QCOMPARE(session().user().user.id, 0);
    QVERIFY(session().user().userRole.empty());
    QVERIFY(session().products().empty());
    QVERIFY(session().categories().empty());
    QVERIFY(session().printedTask().empty());
    QCOMPARE(countPages<LoginPage>(nav_.get()), 0);  // not before the second has passed
    QVERIFY(LoadingScreen::instance().isShown());

    QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<LoginPage*>(nav_->top()), uitest::kWaitMs);
    auto* login = static_cast<LoginPage*>(nav_->top());
    QVERIFY(login->afterLogout());
    windowCalls.clear();
    QVERIFY(!LoadingScreen::instance().isShown());
    // In place of every page: the Home page closed and its end step stopped
    // the tray and window listeners, so a close request no longer hides the
    // window and a tray press no longer shows it.
    QCOMPARE(nav_->pages().size(), 1);
    QVERIFY(!home || home->isClosed());
    QCOMPARE(channels->subscriptionCount(channel::kWindowManager), std::size_t(0));
    QCOMPARE(channels->subscriptionCount(channel::kTrayManager), std::size_t(0));
    channels->sendEvent(channel::kWindowManager, R"({"event":"close"})");
    channels->sendEvent(channel::kTrayManager, R"({"event":"trayIconMouseDown"})");
    QVERIFY(uitest::settleRunner());
    QVERIFY(uitest::settleRunner());
    QCOMPARE(windowCalls, QStringList{});
    ChannelRegistry::setCurrent(nullptr);
    QTest::qWait(100);
    QVERIFY(office_->requestsTo("/api/Auth/Authenticate").empty());  // no automatic login
  }

  // Remote help starts the program beside KestrunPOS directly with its
  // argument list: a user name with "&" or "|" stays one argument; the
  // password comes from the setting, by default "<company>-<branch>".
  void remoteHelpArguments_data() {
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("password");
    QTest::newRow("default password") << "ayse"
                                      << ""
                                      << "12-34";
    QTest::newRow("ampersand") << "ali & veli"
                               << ""
                               << "12-34";
    QTest::newRow("pipe and quotes") << "a|b \"c\""
                                     << ""
                                     << "12-34";
    QTest::newRow("password from the setting") << "ayse"
                                               << "gizli-9"
                                               << "gizli-9";
  }
  void remoteHelpArguments() {
    QFETCH(QString, userName);
    QFETCH(QString, setting);
    QFETCH(QString, password);
    session().setUser(session({}));
    session().editUser()->user.userName = userName.toStdString();
    if (!setting.isEmpty())
      QVERIFY(SettingsStore::instance().setString(HomeRemoteHelp::kPasswordKey, setting.toStdString()));
    HomeState* homePage = pushHome();
    homePage->tileButton("uzaktan_yardim")->click();
    QTRY_COMPARE(launcher_->started.size(), 1u);
    const LaunchRequest& r = launcher_->started[0];
    QCOMPARE(r.program, dir_->path() + QStringLiteral("/RustDeskBridge/RustDeskBridge.exe"));
    QCOMPARE(r.mode, LaunchMode::Detached);
    QCOMPARE(r.arguments,
             (QStringList{"--company", "12", "--branch", "34", "--user", userName, "--password", password,
                          "--api-key", QString::fromStdString(session().userCredentials())}));
    if (!setting.isEmpty()) {
      // The password is kept sealed: the settings file never holds it in the clear.
      QFile f(SettingsStore::filePath());
      QVERIFY(f.open(QIODevice::ReadOnly));
      QVERIFY(!f.readAll().contains(setting.toUtf8()));
    }
    QCOMPARE(HomeRemoteHelp::defaultPassword(7, 0), std::string("7-0"));
  }

  // A failed start is not shown: the Home page stays as it was.
  void remoteHelpFailureIsQuiet() {
    launcher_->failing << dir_->path() + QStringLiteral("/RustDeskBridge/RustDeskBridge.exe");
    HomeState* homePage = pushHome();
    homePage->tileButton("uzaktan_yardim")->click();
    QTest::qWait(30);
    QCOMPARE(nav_->top(), homePage);
  }

  // Exit forgets the session before the program ends.
  void exitForgetsTheUser() {
    session().setUser(session({15}));
    std::optional<int> code;
    Utulity::setExitFunction([&code](int c) {
      code = c;
      QCOMPARE(session().user().user.id, 0);  // forgotten before the end
    });
    HomeState* homePage = pushHome();
    homePage->tileButton("cikis")->click();
    QTRY_VERIFY(code.has_value());
    QCOMPARE(*code, 0);
    Utulity::setExitFunction(nullptr);
  }

  // The demo: after the admin's login the Home page greys only what the admin
  // role lacks, opens the PIN pad, and "pos" opens the floor when it is built.
  void demoLoginShowsTheAdminTiles() {
    std::optional<ApiResult> answer;
    [](std::optional<ApiResult>* out) -> QCoro::Task<> {
      *out = co_await User::Login("admin", "1234", 1);
    }(&answer);
    QTRY_VERIFY(answer.has_value());
    QVERIFY2(answer->ok(), answer->firstMessage().c_str());
    session().setUser(rec::read<AuthenticatedUser>(*answer->result));
    session().setUserCredentials(*session().user().sessionid);
    HomeState* homePage = pushHome();
    QTRY_COMPARE(countPages<PinPad>(nav_.get()), 1);  // the admin works with the PIN pad
    const QStringList grantedTiles = {"pos",      "mars",           "bildirimler",   "paket_servis",
                                      "raporlar", "kasa",           "gunislemleri",  "kullanici_degistir",
                                      "ayarlar",  "uzaktan_yardim", "destek_talebi", "iletisim",
                                      "cikis"};
    for (const HomeTile& t : homePage->menu())
      QVERIFY2(t.granted == grantedTiles.contains(t.key), qPrintable(t.key));
    nav_->top()->finish(true);  // leave the PIN pad
    QTRY_COMPARE(nav_->top(), homePage);
    homePage->tileButton("pos")->click();
    QTRY_VERIFY(nav_->top() != homePage);
  }
};

QTEST_MAIN(HomeTest)
#include "home_test.moc"
