// A page's requests end with the page: a back-office request whose context
// is a page that closes while it is in flight is aborted (the peer sees its
// connection close), the page's coroutine never comes back after the await,
// its locals are destroyed along the whole chain of awaiting coroutines, a
// spawned task's continuation is dropped and nothing reaches the error log.
// A request made to outlive its context runs to its end.
#include <QCoroTask>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include "Data/RestApi.h"
#include "Session/Session.h"
#include "Session/Startup.h"
#include "UiTestUtil.h"
#include "main.h"
#include "platform/settings/SettingsStore.h"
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

  QString title_;

 private:
  QCoro::Task<ApiResult> fetch() {
    Local local;
    ApiResult r = co_await RestApi().post(std::nullopt, "/api/order/GetVendorOrderAll", this);
    ++trace_.helperReturned;
    co_return r;
  }

  Trace& trace_;
};

enum class Start { Direct, Nested, SpawnWithThen };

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
};

QTEST_MAIN(PageLifetimeTest)
#include "page_lifetime_test.moc"
