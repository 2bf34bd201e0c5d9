// A page's waits end with the page: a back-office request whose context
// is a page that closes while it is in flight is aborted (the peer sees its
// connection close), the page's coroutine never comes back after the await,
// its locals are destroyed along the whole chain of awaiting coroutines, a
// spawned task's continuation is dropped and nothing reaches the error log.
// The same holds for the page's other waits: a pop-up or dialog it opened
// (which closes with it), a bridge or scale call (which the device finishes
// on its own), a delay. A request made to outlive its context runs to its end,
// and so does a payment road: its question over a page that closes is
// answered as given up.
#include <QCheckBox>
#include <QCoroTask>
#include <QLineEdit>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "CashRegister/PaymentJournal.h"
#include "Data/LoadingOverlayHook.h"
#include "Data/RestApi.h"
#include "Pages/admin/PrinterScanner.h"
#include "Pages/cashier/Cashier.h"
#include "Pages/cashier/CashierRoads.h"
#include "Pages/delivery/PackageService.h"
#include "Pages/kitchen/FireUp.h"
#include "Pages/kitchen/KitchenDisplay.h"
#include "Pages/kitchen/SequenceMatic.h"
#include "Pages/messages/TicketPage.h"
#include "Pages/shell/UserProfile.h"
#include "Session/DualScreen.h"
#include "Session/Session.h"
#include "Session/Startup.h"
#include "UiTestUtil.h"
#include "main.h"
#include "platform/Lifetime.h"
#include "platform/channels/ChannelRegistry.h"
#include "platform/channels/Channels.h"
#include "platform/escpos/Completion.h"
#include "platform/hub/HubConnection.h"
#include "platform/process/ProgramLauncher.h"
#include "platform/settings/SettingsStore.h"
#include "ui/Dialogs.h"
#include "ui/Navigator.h"
#include "ui/Page.h"
#include "ui/Spawn.h"

namespace {

// A back office on 127.0.0.1 that keeps every request waiting until the test
// answers it, and notes when the client closes a request's connection.
class HoldingPeer : public QObject {
 public:
  struct Request {
    QByteArray head;
    QPointer<QTcpSocket> socket;
    bool closedByClient = false;
  };
  std::vector<std::shared_ptr<Request>> requests;

  HoldingPeer() {
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        s->setParent(this);
        auto buf = std::make_shared<QByteArray>();
        auto current = std::make_shared<std::shared_ptr<Request>>();
        QObject::connect(s, &QTcpSocket::readyRead, this, [this, s, buf, current] {
          *buf += s->readAll();
          const int end = buf->indexOf("\r\n\r\n");
          if (end < 0) return;
          auto r = std::make_shared<Request>();
          r->head = buf->left(end);
          r->socket = s;
          buf->clear();
          *current = r;
          requests.push_back(r);
        });
        QObject::connect(s, &QTcpSocket::disconnected, this, [current] {
          if (*current) (*current)->closedByClient = true;
        });
      }
    });
  }
  bool listen() { return server_.listen(QHostAddress::LocalHost, 0); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }

  int count(const QByteArray& path) const {
    int n = 0;
    for (const auto& r : requests) n += r->head.contains(" " + path + " ") ? 1 : 0;
    return n;
  }
  std::shared_ptr<Request> last() const { return requests.empty() ? nullptr : requests.back(); }

  static void answer(Request& r) {
    const QByteArray body = R"({"result":[],"valid":[],"id":5,"recordCount":0,"status":200})";
    r.socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: " +
                    QByteArray::number(body.size()) + "\r\n\r\n" + body);
  }

 private:
  QTcpServer server_;
};

// Counts the live locals of the page's coroutines.
struct Local {
  static inline int alive = 0;
  Local() { ++alive; }
  ~Local() { --alive; }
  Local(const Local&) = delete;
  Local& operator=(const Local&) = delete;
};

// Counts the live locals of a device's own coroutine (not the page's).
struct DeviceLocal {
  static inline int alive = 0;
  DeviceLocal() { ++alive; }
  ~DeviceLocal() { --alive; }
  DeviceLocal(const DeviceLocal&) = delete;
  DeviceLocal& operator=(const DeviceLocal&) = delete;
};

// What the page's coroutines did, kept outside the page.
struct Trace {
  int afterAwait = 0;      // statements after the request's await that ran
  int helperReturned = 0;  // the helper task came back to its caller
  int thenRan = 0;         // spawn's continuation ran
  std::optional<int> answerId;
};

class LoadingPage : public Page {
 public:
  explicit LoadingPage(Trace& trace) : trace_(trace) {}

  // Awaits the request itself.
  QCoro::Task<> load() {
    Local local;
    ApiResult r = co_await RestApi().get("/api/table/getall", this);
    ++trace_.afterAwait;
    title_ = QString::number(r.id);  // touches the page
  }

  // Awaits a helper of its own that awaits the request.
  QCoro::Task<> loadThroughHelper() {
    Local local;
    ApiResult r = co_await fetch();
    ++trace_.afterAwait;
    title_ = QString::number(r.id);
  }

  // A record made to reach the back office whatever the page does.
  QCoro::Task<> record() {
    Local local;
    Trace* trace = &trace_;  // outlives the page, which is not touched after the await
    ApiResult r = co_await RestApi().outlivingContext().post(std::nullopt, "/api/Cashier/pay", this);
    trace->answerId = r.id;
  }

  // A back-office request owned by the page that shows no overlay.
  QCoro::Task<> loadQuietly() {
    Local local;
    ApiResult r = co_await RestApi().ownedBy(this).get("/api/message/count");
    ++trace_.afterAwait;
    title_ = QString::number(r.id);
  }

  // A pop-up of the page: its answer, nullopt for its back arrow.
  QCoro::Task<> pick() {
    Local local;
    popup_ = new Page;
    popup_->setKind(Page::Kind::Dialog);
    std::optional<QVariant> v = co_await Navigator::of(this)->push(this, popup_);
    ++trace_.afterAwait;
    trace_.answerId = v ? v->toInt() : -1;
    title_ = QStringLiteral("picked");
  }

  // A dialog of the page.
  QCoro::Task<> ask() {
    Local local;
    const bool yes = co_await Dialogs::YesNoDialog(QStringLiteral("Emin misiniz?"), this);
    ++trace_.afterAwait;
    trace_.answerId = yes ? 1 : 0;
    title_ = QStringLiteral("asked");
  }

  // A call to the fiscal bridge on this machine.
  QCoro::Task<> callBridge(std::string url) {
    Local local;
    ApiResult r = co_await RestApi().externalPost(rec::Json::object(), url, this);
    ++trace_.afterAwait;
    trace_.answerId = r.id;
    title_ = QStringLiteral("bridged");
  }

  // A device call (the scale link) that ends when `reading` is finished.
  QCoro::Task<> weigh(escpos::Completion reading) {
    Local local;
    auto device = [](escpos::Completion c) -> QCoro::Task<bool> {
      DeviceLocal inDevice;
      co_return co_await c;
    };
    QCoro::Task<bool> call = device(reading);
    const bool ok = co_await ui::owned(this, std::move(call));
    ++trace_.afterAwait;
    trace_.answerId = ok ? 1 : 0;
    title_ = QStringLiteral("weighed");
  }

  // A delay of the page.
  QCoro::Task<> wait(std::chrono::milliseconds d) {
    Local local;
    co_await TaskRunner::instance().delay(d, this);
    ++trace_.afterAwait;
    trace_.answerId = 1;
    title_ = QStringLiteral("waited");
  }

  // A call to the host's plug-ins (the tray, the window).
  QCoro::Task<> askHost() {
    Local local;
    QCoro::Task<ChannelResult> call = Channels::call(channel::kTrayManager, "isAvailable");
    const ChannelResult r = co_await ui::owned(this, std::move(call));
    ++trace_.afterAwait;
    trace_.answerId = r.ok() ? 1 : 0;
    title_ = QStringLiteral("asked the host");
  }

  QString title_;
  QPointer<Page> popup_;

 private:
  QCoro::Task<ApiResult> fetch() {
    Local local;
    ApiResult r = co_await RestApi().post(std::nullopt, "/api/order/GetVendorOrderAll", this);
    ++trace_.helperReturned;
    co_return r;
  }

  Trace& trace_;
};

enum class Start { Direct, Nested, SpawnWithThen, Quiet };

// The page's waits other than back-office requests.
enum class Wait { PopUp, Dialog, Bridge, Device, Delay };

// Counts the loading overlay's shows and hides.
struct CountingOverlay : LoadingOverlayHook {
  int shown = 0;
  int hidden = 0;
  void show(QObject*) override { ++shown; }
  void hide() override { ++hidden; }
};

// A side program whose run lasts until the test ends it.
class HeldLauncher : public RecordingLauncher {
 public:
  QCoro::Task<std::optional<RunResult>> runLater(LaunchRequest request, int) override {
    started.push_back(std::move(request));
    escpos::Completion wait = done;
    co_await wait;
    ++ended;
    co_return runResult;
  }
  escpos::Completion done;
  int ended = 0;
};

// The host's tray plug-in, answering its calls only when the test says so.
struct HeldTray {
  static inline std::vector<KestrunReply*> replies;
  static void handle(void*, const char*, const char*, KestrunReply* reply) { replies.push_back(reply); }
};

}  // namespace

class PageLifetimeTest : public uitest::RunnerTest {
  Q_OBJECT

  QTemporaryDir settings_;
  std::unique_ptr<HoldingPeer> peer_;
  std::vector<std::string> console_;
  std::string savedUrl_;
  std::unique_ptr<Navigator> nav_;

  void startWork(Start how, LoadingPage* page, Trace& trace) {
    switch (how) {
      case Start::Direct:
        ui::spawn(page, page->load(), "PageLifetimeTest.direct");
        break;
      case Start::Nested:
        ui::spawn(page, page->loadThroughHelper(), "PageLifetimeTest.nested");
        break;
      case Start::Quiet:
        ui::spawn(page, page->loadQuietly(), "PageLifetimeTest.quiet");
        break;
      case Start::SpawnWithThen: {
        QCoro::Task<ApiResult> task = RestApi().get("/api/message/count", page);
        ui::spawn(page, std::move(task), "PageLifetimeTest.then", [&trace](ApiResult r) {
          ++trace.thenRan;
          trace.answerId = r.id;
        });
        break;
      }
    }
  }

  // `closing`: the test closes the page during the wait (a delay long enough
  // never to end by itself).
  void startWait(Wait how, LoadingPage* page, const escpos::Completion& reading, bool closing) {
    switch (how) {
      case Wait::PopUp:
        ui::spawn(page, page->pick(), "PageLifetimeTest.pick");
        break;
      case Wait::Dialog:
        ui::spawn(page, page->ask(), "PageLifetimeTest.ask");
        break;
      case Wait::Bridge: {
        QCoro::Task<> call = page->callBridge(peer_->url() + "/bridge");
        ui::spawn(page, std::move(call), "PageLifetimeTest.bridge");
        break;
      }
      case Wait::Device:
        ui::spawn(page, page->weigh(reading), "PageLifetimeTest.weigh");
        break;
      case Wait::Delay:
        ui::spawn(page, page->wait(closing ? std::chrono::hours(1) : std::chrono::milliseconds(1)),
                  "PageLifetimeTest.wait");
        break;
    }
  }

  // True once the page's wait is under way.
  bool waiting(Wait how, LoadingPage* page) const {
    switch (how) {
      case Wait::PopUp:
      case Wait::Dialog:
        return nav_->pages().size() == 2 && nav_->top() != page;
      case Wait::Bridge:
        return peer_->last() != nullptr;
      case Wait::Device:
        return Local::alive == 1 && DeviceLocal::alive == 1;
      case Wait::Delay:
        return Local::alive == 1;
    }
    return false;
  }

  // A page that listens to the hub with `method` and keeps a timer: both
  // end the moment it closes, its request in flight is aborted, and once it
  // is gone nothing of it is left on the task runner.
  void endsWithItsPage(const std::function<Page*()>& make, const std::string& method,
                       const std::function<void(Page*)>& whileOpen = {}) {
    const std::size_t before = session().hub().handlerCount(method);
    QPointer<Page> page = make();
    nav_->push(page.data());
    QTRY_VERIFY2(session().hub().handlerCount(method) == before + 1, "the page listens to the hub");
    QTRY_VERIFY2(!peer_->requests.empty(), "the page's request is in flight");
    if (whileOpen) whileOpen(page);
    QVERIFY2(runner_.size() > 0, "the page's timers are armed");
    page->back();
    QCOMPARE(session().hub().handlerCount(method), before);  // at once, not when the page is deleted
    QTRY_VERIFY2(!page, "the closed page is destroyed");
    QTRY_VERIFY2(peer_->last()->closedByClient, "the page's request was aborted");
    QVERIFY(uitest::settleRunner());
    QTRY_COMPARE(runner_.size(), std::size_t(0));
    QVERIFY2(!errorLogged(), console_.empty() ? "an error report was sent" : console_.back().c_str());
  }

  bool errorLogged() const {
    for (const std::string& l : console_)
      if (l.rfind("Error:", 0) == 0) return true;
    return peer_->count("/api/errorlog/add") > 0;
  }

 private Q_SLOTS:
  void initTestCase() {
    startRunner();
    QVERIFY(settings_.isValid());
    SettingsStore::setFolder(settings_.path());
    // A stored credential: an error report would be sent, so its absence counts.
    QVERIFY(SettingsStore::instance().setString("user_credentials", "sid-1"));
    savedUrl_ = session().apiBaseUrl();
    session().setUserCredentials("sid-1");
    startup::setConsole([this](const std::string& l) { console_.push_back(l); });
  }
  void cleanupTestCase() {
    startup::setConsole({});
    session().setApiBaseUrl(savedUrl_);
    SettingsStore::setFolder({});
    stopRunner();
  }
  void init() {
    peer_ = std::make_unique<HoldingPeer>();
    QVERIFY(peer_->listen());
    session().setApiBaseUrl(peer_->url());
    console_.clear();
    Local::alive = 0;
    DeviceLocal::alive = 0;
    nav_ = std::make_unique<Navigator>();
    nav_->resize(800, 600);
    nav_->show();
  }
  void cleanup() {
    nav_.reset();
    QVERIFY(uitest::settleRunner());
    peer_.reset();
  }

  void aClosedPagesRequestEndsWithIt_data() {
    QTest::addColumn<int>("how");
    QTest::addColumn<int>("locals");  // live locals while the request waits
    QTest::newRow("the page awaits the request") << int(Start::Direct) << 1;
    QTest::newRow("the page awaits a helper that awaits it") << int(Start::Nested) << 2;
    QTest::newRow("spawn with a continuation") << int(Start::SpawnWithThen) << 0;
    QTest::newRow("a request owned without the overlay") << int(Start::Quiet) << 1;
  }
  void aClosedPagesRequestEndsWithIt() {
    QFETCH(int, how);
    QFETCH(int, locals);
    Trace trace;
    QPointer<LoadingPage> page = new LoadingPage(trace);
    nav_->push(page);
    startWork(Start(how), page, trace);
    QTRY_VERIFY2(peer_->last(), "the request reached the back office");
    QCOMPARE(Local::alive, locals);

    page->back();
    QTRY_VERIFY2(!page, "the closed page is destroyed");
    QTRY_VERIFY2(peer_->last()->closedByClient, "the client closed the request's connection");
    QTRY_COMPARE(Local::alive, 0);
    QVERIFY(uitest::settleRunner());
    QCOMPARE(trace.afterAwait, 0);
    QCOMPARE(trace.helperReturned, 0);
    QCOMPARE(trace.thenRan, 0);
    QVERIFY2(!errorLogged(), console_.empty() ? "an error report was sent" : console_.back().c_str());
  }

  // The same work on a page that stays: it comes back with the answer.
  void anOpenPagesRequestComesBack_data() { aClosedPagesRequestEndsWithIt_data(); }
  void anOpenPagesRequestComesBack() {
    QFETCH(int, how);
    Trace trace;
    auto* page = new LoadingPage(trace);
    nav_->push(page);
    startWork(Start(how), page, trace);
    QTRY_VERIFY2(peer_->last(), "the request reached the back office");
    HoldingPeer::answer(*peer_->last());
    if (Start(how) == Start::SpawnWithThen) {
      QTRY_COMPARE(trace.thenRan, 1);
      QCOMPARE(trace.answerId, std::optional<int>(5));
    } else {
      QTRY_COMPARE(trace.afterAwait, 1);
      QCOMPARE(page->title_, QStringLiteral("5"));
      QCOMPARE(trace.helperReturned, Start(how) == Start::Nested ? 1 : 0);
    }
    QCOMPARE(page->mounted(), true);
    QTRY_COMPARE(Local::alive, 0);
    QVERIFY(!peer_->last()->closedByClient);
    QVERIFY(!errorLogged());
  }

  // A request made to outlive its context is neither aborted nor dropped.
  void aRequestThatOutlivesItsPageRunsToItsEnd() {
    Trace trace;
    QPointer<LoadingPage> page = new LoadingPage(trace);
    nav_->push(page);
    ui::spawn(page, page->record(), "PageLifetimeTest.record");
    QTRY_VERIFY2(peer_->last(), "the request reached the back office");
    page->back();
    QTRY_VERIFY2(!page, "the closed page is destroyed");
    QVERIFY(uitest::settleRunner());
    QVERIFY2(!peer_->last()->closedByClient, "the request was not aborted");
    QCOMPARE(Local::alive, 1);
    HoldingPeer::answer(*peer_->last());
    QTRY_COMPARE(trace.answerId, std::optional<int>(5));
    QCOMPARE(Local::alive, 0);
    QVERIFY(!errorLogged());
  }

  // Owner and overlay are apart: a request owned by the page without the
  // overlay dims nothing and still ends with the page; one with the overlay
  // shows it.
  void ownerAndOverlayAreApart() {
    CountingOverlay overlay;
    LoadingOverlayHook::install(&overlay);
    Trace trace;
    QPointer<LoadingPage> page = new LoadingPage(trace);
    nav_->push(page);
    ui::spawn(page, page->loadQuietly(), "PageLifetimeTest.quiet");
    QTRY_VERIFY2(peer_->last(), "the quiet request reached the back office");
    QCOMPARE(overlay.shown, 0);
    QCoro::Task<ApiResult> dimmed = RestApi().ownedBy(page).withOverlay().get("/api/table/getall");
    ui::spawn(page, std::move(dimmed), "PageLifetimeTest.dimmed");
    QCOMPARE(overlay.shown, 1);
    QTRY_COMPARE(int(peer_->requests.size()), 2);
    page->back();
    QTRY_VERIFY2(peer_->requests[0]->closedByClient && peer_->requests[1]->closedByClient,
                 "both requests of the closed page were aborted");
    QTRY_COMPARE(overlay.hidden, 1);
    QCOMPARE(trace.afterAwait, 0);
    QTRY_COMPARE(Local::alive, 0);
    LoadingOverlayHook::install(nullptr);
  }

  // The page's other waits end with it: no statement after the wait runs,
  // its locals are destroyed, a pop-up or dialog it opened is gone, nothing
  // reaches the error log.
  void aClosedPagesOtherWaitsEndWithIt_data() {
    QTest::addColumn<int>("wait");
    QTest::newRow("a pop-up it opened") << int(Wait::PopUp);
    QTest::newRow("a dialog it opened") << int(Wait::Dialog);
    QTest::newRow("a fiscal bridge call") << int(Wait::Bridge);
    QTest::newRow("a scale call") << int(Wait::Device);
    QTest::newRow("a delay") << int(Wait::Delay);
  }
  void aClosedPagesOtherWaitsEndWithIt() {
    QFETCH(int, wait);
    Trace trace;
    QPointer<LoadingPage> page = new LoadingPage(trace);
    nav_->push(page);
    escpos::Completion reading;
    startWait(Wait(wait), page, reading, true);
    QTRY_VERIFY2(waiting(Wait(wait), page), "the page waits");
    QPointer<Page> shown = nav_->top();

    page->back();
    QTRY_VERIFY2(!page, "the closed page is destroyed");
    QTRY_COMPARE(Local::alive, 0);
    QVERIFY(uitest::settleRunner());
    QVERIFY2(nav_->pages().isEmpty(), "no pop-up or dialog of the closed page is left");
    QTRY_VERIFY2(!shown, "the pop-up is destroyed");
    QCOMPARE(trace.afterAwait, 0);
    QCOMPARE(trace.answerId, std::optional<int>());
    if (Wait(wait) == Wait::Delay) QCOMPARE(runner_.size(), std::size_t(0));  // the delay was cancelled

    // What the device was asked runs to its end; its answer goes nowhere.
    if (Wait(wait) == Wait::Bridge) {
      QVERIFY2(!peer_->last()->closedByClient, "the bridge call was not cut");
      HoldingPeer::answer(*peer_->last());
      // The exchange drops its time-out when the answer is taken.
      QTRY_VERIFY2(runner_.size() == 0, "the bridge's answer was taken");
    }
    if (Wait(wait) == Wait::Device) {
      QCOMPARE(DeviceLocal::alive, 1);  // the device call runs on
      reading.finish(true);
      QCOMPARE(DeviceLocal::alive, 0);
    }
    QVERIFY(uitest::settleRunner());
    QCOMPARE(trace.afterAwait, 0);
    QCOMPARE(Local::alive, 0);
    QVERIFY2(!errorLogged(), console_.empty() ? "an error report was sent" : console_.back().c_str());
  }

  // The same waits of a page that stays come back with their answers.
  void anOpenPagesOtherWaitsComeBack_data() { aClosedPagesOtherWaitsEndWithIt_data(); }
  void anOpenPagesOtherWaitsComeBack() {
    QFETCH(int, wait);
    Trace trace;
    auto* page = new LoadingPage(trace);
    nav_->push(page);
    escpos::Completion reading;
    startWait(Wait(wait), page, reading, false);
    QTRY_VERIFY2(waiting(Wait(wait), page), "the page waits");
    int expected = 1;
    switch (Wait(wait)) {
      case Wait::PopUp:
        page->popup_->finish(7);
        expected = 7;
        break;
      case Wait::Dialog:
        QTest::mouseClick(nav_->top()->findChild<QPushButton*>(QStringLiteral("dialogYes")), Qt::LeftButton);
        break;
      case Wait::Bridge:
        HoldingPeer::answer(*peer_->last());
        expected = 5;
        break;
      case Wait::Device:
        reading.finish(true);
        break;
      case Wait::Delay:
        break;
    }
    QTRY_COMPARE(trace.afterAwait, 1);
    QCOMPARE(trace.answerId, std::optional<int>(expected));
    QCOMPARE(Local::alive, 0);
    QTRY_COMPARE(nav_->pages().size(), qsizetype(1));
    QVERIFY(page->mounted());
  }

  // A pop-up pushed for a page that closed already is never shown, and the
  // wait for it ends at once.
  void aPopUpOfAClosedPageIsNotShown() {
    Trace trace;
    QPointer<LoadingPage> page = new LoadingPage(trace);
    nav_->push(page);
    page->back();
    QPointer<Page> late = new Page;
    PageFuture f = nav_->push(page.data(), late);
    QVERIFY(f.done());
    QVERIFY(nav_->pages().isEmpty());
    QTRY_VERIFY2(!late, "the pop-up that was not shown is destroyed");
    bool threw = false;
    try {
      (void)f.await_resume();
    } catch (const ui::PageClosed&) {
      threw = true;
    }
    QVERIFY(threw);
  }

  // A pop-up closes with its opener also when the opener is a pop-up itself.
  void popUpsCloseWithTheirOpenerInChains() {
    auto* screen = new Page;
    nav_->push(screen);
    QPointer<Page> first = new Page;
    first->setKind(Page::Kind::Dialog);
    nav_->push(screen, first);
    QPointer<Page> second = new Page;
    second->setKind(Page::Kind::Dialog);
    nav_->push(first.data(), second);
    QPointer<Page> other = new Page;  // opened by nobody: stays
    nav_->push(other);
    QCOMPARE(nav_->pages().size(), qsizetype(4));
    screen->back();
    QCOMPARE(nav_->pages().size(), qsizetype(1));
    QCOMPARE(nav_->top(), other.data());
    QVERIFY(first->isClosed() && second->isClosed());
    QTRY_VERIFY(!first && !second);
  }

  // A failure that is not the page's end still reaches the error log.
  void otherErrorsAreStillReported() {
    QObject owner;
    auto failing = []() -> QCoro::Task<> {
      co_await TaskRunner::instance().delay(std::chrono::milliseconds(1));
      throw std::runtime_error("answer unreadable");
    };
    // Without a stored credential the report goes to the console alone, and
    // no request is left waiting when the test ends.
    QVERIFY(SettingsStore::instance().setString("user_credentials", ""));
    ui::spawn(&owner, failing(), "PageLifetimeTest.fails");
    QTRY_VERIFY(errorLogged());
    QVERIFY(SettingsStore::instance().setString("user_credentials", "sid-1"));
  }

  // ---- the wings' own waits -----------------------------------------------------------

  // The printer finder closes while its scan probes the network: the probe
  // in flight runs to its end on its own, the scan goes no further and
  // nothing of the page runs after the close (no row, no dialog, no report).
  void adminPrinterScanEndsWithPage() {
    QTcpServer printers;  // every 127.0.0.x at this port reaches it
    QVERIFY(printers.listen(QHostAddress::AnyIPv4, 0));
    int reached = 0;
    connect(&printers, &QTcpServer::newConnection, &printers, [&] {
      while (QTcpSocket* s = printers.nextPendingConnection()) {
        ++reached;
        s->setParent(&printers);
      }
    });
    PrinterScanner::setFirstPort(printers.serverPort());
    struct Restore {
      ~Restore() { PrinterScanner::setFirstPort(PrinterScanner::kFirstPort); }
    } restore;
    QPointer<PrinterScanner> page = new PrinterScanner();
    nav_->push(page.data());
    page->findChild<QLineEdit*>(QStringLiteral("printerScannerAddress"))
        ->setText(QStringLiteral("127.0.0.1"));
    QTest::mouseClick(page->findChild<QToolButton*>(QStringLiteral("printerScannerSearch")), Qt::LeftButton);
    QTRY_VERIFY2(reached >= 3 && page->scanning(), "the scan finds printers and goes on");
    const int atClose = reached;

    page->back();
    QTRY_VERIFY2(!page, "the closed page is destroyed");
    QVERIFY(uitest::settleRunner());
    QVERIFY(uitest::settleRunner());
    // At most what was in flight at the close: one probe and one test slip.
    QVERIFY2(
        reached <= atClose + 2,
        qPrintable(
            QStringLiteral("%1 connections after the close, %2 before").arg(reached - atClose).arg(atClose)));
    QVERIFY2(nav_->pages().isEmpty(), "no dialog of the closed page is shown");
    QVERIFY2(!errorLogged(), console_.empty() ? "an error report was sent" : console_.back().c_str());
  }

  void kitchenBoardsEndWithPage_data() {
    QTest::addColumn<int>("board");
    QTest::addColumn<QString>("method");
    QTest::newRow("the kitchen display") << 0 << QStringLiteral("KitchenDisplay");
    QTest::newRow("the order-ready board") << 1 << QStringLiteral("SequenceMatic");
    QTest::newRow("fire-up") << 2 << QStringLiteral("ReceiveMessage");
  }
  void kitchenBoardsEndWithPage() {
    QFETCH(int, board);
    QFETCH(QString, method);
    if (board == 1) {
      // The board asks the back office nothing: its tick is its only wait.
      const std::size_t before = session().hub().handlerCount(method.toStdString());
      QPointer<Page> page = new SequenceMatic();
      nav_->push(page.data());
      QTRY_VERIFY2(session().hub().handlerCount(method.toStdString()) == before + 1, "the board listens");
      QVERIFY2(runner_.size() > 0, "the board's tick is armed");
      page->back();
      QCOMPARE(session().hub().handlerCount(method.toStdString()), before);
      QTRY_VERIFY2(!page, "the closed board is destroyed");
      QVERIFY(uitest::settleRunner());
      QTRY_COMPARE(runner_.size(), std::size_t(0));
      return;
    }
    endsWithItsPage(
        [board]() -> Page* {
          if (board == 0) return new KitchenDisplay();
          return new FireUpPage();
        },
        method.toStdString());
  }

  // The courier page: its hub handler, its reload and the scan area's flash
  // end with it.
  void deliveryCourierPageEndsWithPage() {
    endsWithItsPage([]() -> Page* { return new PackageService(); }, "ReceiveMessage",
                    [](Page* page) {
                      page->findChild<QToolButton*>(QStringLiteral("packageServiceFlash"))->click();
                      QVERIFY(!static_cast<PackageService*>(page)
                                   ->isScanAreaShown);  // shown again when the flash's time is up
                    });
  }

  // The support conversation stops listening to the hub when it closes, not
  // only once it is deleted.
  void messagesSupportPageEndsWithPage() {
    auto* page = new TicketPage({});
    const std::size_t before = session().hub().handlerCount("ReceiveMessage");
    nav_->push(page);
    QTRY_VERIFY2(session().hub().handlerCount("ReceiveMessage") == before + 1, "the page listens to the hub");
    QTRY_VERIFY2(peer_->count("/api/ticket/gets") == 1, "the conversation is being read");
    QPointer<Page> shown = page;
    page->back();
    QCOMPARE(session().hub().handlerCount("ReceiveMessage"), before);
    QTRY_VERIFY2(!shown, "the closed page is destroyed");
    QTRY_VERIFY2(peer_->last()->closedByClient, "the read was aborted");
    QVERIFY(uitest::settleRunner());
    QVERIFY2(!errorLogged(), console_.empty() ? "an error report was sent" : console_.back().c_str());
  }

  // The user profile's dual-screen set-up program runs to its end when the
  // page closes under it; the page opens neither the display picker nor a
  // dialog after the close.
  void shellDualScreenSetUpEndsWithItsPage() {
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    ProgramLauncher::setProgramFolder(folder.path());
    auto launcher = std::make_shared<HeldLauncher>();
    launcher->existing << ProgramLauncher::resolve(QString::fromLatin1(Utulity::kDualScreenProgram));
    ProgramLauncher::setInstance(launcher);
    const bool wasActive = session().isActiveDualScreen();
    session().setIsActiveDualScreen(false);

    QPointer<UserProfile> page = new UserProfile();
    nav_->push(page);
    page->dualScreenSwitch()->click();
    QTRY_VERIFY2(launcher->started.size() == 1, "the set-up program was started");
    page->back();
    QTRY_VERIFY2(!page, "the closed page is destroyed");
    QCOMPARE(launcher->ended, 0);  // the program still runs

    launcher->done.finish(true);
    QCOMPARE(launcher->ended, 1);
    QVERIFY(uitest::settleRunner());
    QVERIFY2(nav_->pages().isEmpty(), "no picker or dialog was opened for the closed page");
    QVERIFY(!session().isActiveDualScreen());
    QVERIFY2(!errorLogged(), console_.empty() ? "an error report was sent" : console_.back().c_str());

    session().setIsActiveDualScreen(wasActive);
    ProgramLauncher::setInstance(nullptr);
    ProgramLauncher::setProgramFolder({});
  }

  // A call to the host's plug-ins ends with its page: the plug-in answers
  // later and the answer goes nowhere.
  void shellHostCallEndsWithItsPage() {
    HeldTray::replies.clear();
    auto registry = std::make_shared<ChannelRegistry>();
    registry->setMethodHandler(channel::kTrayManager, &HeldTray::handle, nullptr);
    ChannelRegistry::setCurrent(registry);
    Trace trace;
    QPointer<LoadingPage> page = new LoadingPage(trace);
    nav_->push(page);
    ui::spawn(page, page->askHost(), "PageLifetimeTest.askHost");
    QTRY_VERIFY2(HeldTray::replies.size() == 1, "the plug-in got the call");
    QCOMPARE(Local::alive, 1);

    page->back();
    QTRY_VERIFY2(!page, "the closed page is destroyed");
    QTRY_COMPARE(Local::alive, 0);
    completeReply(HeldTray::replies.front(), ChannelResult::success(true));
    QVERIFY(uitest::settleRunner());
    QCOMPARE(trace.afterAwait, 0);
    QCOMPARE(trace.answerId, std::optional<int>());
    QVERIFY2(!errorLogged(), console_.empty() ? "an error report was sent" : console_.back().c_str());
    ChannelRegistry::setCurrent(nullptr);
  }

  // Hub handlers a page registers with itself (or with a widget of it) end
  // when the page closes, before it is destroyed; others stay.
  void shellHubHandlersEndWhenThePageCloses() {
    auto hub = hub::HubConnection::create(QStringLiteral("http://127.0.0.1:9/myhub"));
    Trace trace;
    QPointer<LoadingPage> page = new LoadingPage(trace);
    nav_->push(page);
    auto* widget = new QWidget(page);
    hub->on("ReceiveMessage", page.data(), [](const hub::HubArgs&) {});
    hub->on("ReceiveMessage", widget, [](const hub::HubArgs&) {});
    hub->on("ReceiveMessage", [](const hub::HubArgs&) {});
    QCOMPARE(hub->handlerCount("ReceiveMessage"), std::size_t(3));

    page->back();
    QVERIFY2(page, "the page is not destroyed yet");
    QCOMPARE(hub->handlerCount("ReceiveMessage"), std::size_t(1));
    // A handler registered for the page after it closed is not kept.
    hub->on("ReceiveMessage", page.data(), [](const hub::HubArgs&) {});
    QCOMPARE(hub->handlerCount("ReceiveMessage"), std::size_t(1));
    QTRY_VERIFY2(!page, "the closed page is destroyed");
    QCOMPARE(hub->handlerCount("ReceiveMessage"), std::size_t(1));
  }

  // A payment road outlives the cashier page that asked it. The page closes
  // while the road's question or message is open: the dialog closes with the
  // page, the road is answered as given up ("no", no text, the message
  // closed), learns that the page went and finishes its own step; the page's
  // reload is not called and nothing reaches the error log.
  void cashierRoadQuestionsAreGivenUpWithThePage_data() {
    QTest::addColumn<int>("ask");
    QTest::newRow("yes or no") << 0;
    QTest::newRow("text") << 1;
    QTest::newRow("message") << 2;
  }
  void cashierRoadQuestionsAreGivenUpWithThePage() {
    QFETCH(int, ask);
    struct RoadTrace {
      bool answered = false;
      bool gone = false;
      int stepsAfter = 0;
      int reloads = 0;
    };
    auto trace = std::make_shared<RoadTrace>();
    QPointer<Page> page = new Page;
    nav_->push(page);
    auto prompts = std::make_shared<PagePrompts>(page.data(), [trace] { ++trace->reloads; });
    auto road = [](std::shared_ptr<PagePrompts> asker, int kind,
                   std::shared_ptr<RoadTrace> t) -> QCoro::Task<> {
      DeviceLocal inRoad;
      if (kind == 0) {
        QCoro::Task<bool> question = asker->yesNo("Yazarkasada işlem tamamlandı mı?");
        t->answered = co_await std::move(question);
      } else if (kind == 1) {
        QCoro::Task<std::optional<std::string>> question = asker->text("Fatura numarası giriniz", "F-1");
        t->answered = (co_await std::move(question)).has_value();
      } else {
        QCoro::Task<> message = asker->messageDialog("Ödeme kaydedilmedi.", PavoIcon::Info);
        co_await std::move(message);
      }
      t->gone = asker->gone();
      asker->reload();
      ++t->stepsAfter;  // what the road still does for a device
    };
    app::runReported(road(prompts, ask, trace), "PageLifetimeTest.road");
    QTRY_VERIFY2(nav_->pages().size() == 2, "the road's dialog is open over the page");
    QCOMPARE(DeviceLocal::alive, 1);
    page->back();
    QTRY_COMPARE(trace->stepsAfter, 1);
    QVERIFY2(!trace->answered, "the question was given up");
    QVERIFY(trace->gone);
    QCOMPARE(trace->reloads, 0);
    QCOMPARE(DeviceLocal::alive, 0);
    QVERIFY(uitest::settleRunner());
    QVERIFY2(nav_->pages().isEmpty(), "the road's dialog closed with the page");
    QTRY_VERIFY2(!page, "the page is destroyed");
    QVERIFY2(!errorLogged(), console_.empty() ? "an error report was sent" : console_.back().c_str());
  }

  // The cashier page watches a payment of its check that is still being
  // posted and listens to the hub; both end when the page closes, so the
  // watch does not read the check for a closed page.
  void cashierInFlightWatchEndsWithThePage() {
    const std::int64_t check = 77;
    const std::size_t handlers = session().hub().handlerCount("ReceiveMessage");
    PaymentJournal::instance().setInFlight(check, true);
    TableInfo info;
    info.checksId = check;
    info.tableId = 5;
    QPointer<CashierState> page = new CashierState(info);
    nav_->push(page);
    QTRY_VERIFY2(peer_->count("/api/Cashier/getbalance") == 1, "the page reads its check");
    QPointer<QTimer> watch = page->findChild<QTimer*>(QStringLiteral("cashierInFlightWatch"));
    QVERIFY(watch && watch->isActive());
    QCOMPARE(session().hub().handlerCount("ReceiveMessage"), handlers + 1);
    page->back();
    QVERIFY2(watch && !watch->isActive(), "the watch ended with the page");
    QCOMPARE(session().hub().handlerCount("ReceiveMessage"), handlers);
    PaymentJournal::instance().setInFlight(check, false);
    QVERIFY(uitest::settleRunner());
    QTRY_VERIFY2(!page, "the page is destroyed");
    QCOMPARE(peer_->count("/api/Cashier/getbalance"), 1);
    QVERIFY2(!errorLogged(), console_.empty() ? "an error report was sent" : console_.back().c_str());
  }
};

QTEST_MAIN(PageLifetimeTest)
#include "page_lifetime_test.moc"
