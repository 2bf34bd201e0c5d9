// ui::spawn: a page's own work runs to its end, its errors reach the error
// log, and its continuation is dropped once the page is gone.
#include "ui/Spawn.h"

#include <QCoroTask>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include "FakeBackOffice.h"
#include "Session/Session.h"
#include "Session/Startup.h"
#include "UiTestUtil.h"
#include "platform/TaskRunner.h"
#include "platform/settings/SettingsStore.h"
#include "ui/Coalesce.h"

namespace {

QCoro::Task<int> answerLater(int value, bool* finished) {
  co_await TaskRunner::instance().delay(std::chrono::milliseconds(20));
  *finished = true;
  co_return value;
}

QCoro::Task<> failLater() {
  co_await TaskRunner::instance().delay(std::chrono::milliseconds(20));
  throw std::runtime_error("floor answer unreadable");
}

// A run that ends when the test lets it.
struct Gate {
  int started = 0;
  int ended = 0;
  bool open = false;
  QCoro::Task<> run() {
    ++started;
    while (!open) co_await TaskRunner::instance().delay(std::chrono::milliseconds(2));
    open = false;
    ++ended;
  }
};

}  // namespace

class SpawnTest : public uitest::RunnerTest {
  Q_OBJECT
 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }

  void continuationRunsWhileTheOwnerLives() {
    QObject owner;
    bool finished = false;
    std::optional<int> got;
    ui::spawn(&owner, answerLater(7, &finished), "SpawnTest.alive", [&got](int v) { got = v; });
    QTRY_VERIFY(finished);
    QTRY_COMPARE(got, std::optional<int>(7));
  }

  void continuationIsDroppedOnceTheOwnerIsGone() {
    auto* owner = new QObject;
    bool finished = false;
    bool continued = false;
    ui::spawn(owner, answerLater(7, &finished), "SpawnTest.gone", [&continued](int) { continued = true; });
    delete owner;
    QTRY_VERIFY(finished);
    QVERIFY(uitest::settleRunner());
    QVERIFY(!continued);
  }

  // However many requests arrive while a run is in flight, they fold into
  // one more run; a request after that starts a new one.
  void aCoalescerRunsOneAndQueuesOne() {
    QObject owner;
    Gate gate;
    ui::Coalescer reload(
        &owner, [&gate] { return gate.run(); }, "SpawnTest.coalesce");
    for (int i = 0; i < 1000; ++i) reload.request();
    QCOMPARE(gate.started, 1);
    QVERIFY(reload.running());
    QVERIFY(reload.queued());
    QCOMPARE(reload.requests(), std::uint64_t(1000));

    gate.open = true;
    QTRY_COMPARE(gate.started, 2);
    QVERIFY(reload.running());
    QVERIFY(!reload.queued());
    for (int i = 0; i < 10; ++i) reload.request();
    QVERIFY(reload.queued());
    gate.open = true;
    QTRY_COMPARE(gate.started, 3);
    gate.open = true;
    QTRY_VERIFY(!reload.running());
    QCOMPARE(gate.ended, 3);
    QCOMPARE(reload.runs(), std::uint64_t(3));

    reload.request();
    QCOMPARE(gate.started, 4);
    gate.open = true;
    QTRY_VERIFY(!reload.running());
  }

  // Once the owner is gone the queued run does not start; a run that throws
  // frees the lane for the next request.
  void aCoalescerStopsWithItsOwnerAndAfterAnError() {
    auto* owner = new QObject;
    Gate gate;
    ui::Coalescer reload(
        owner, [&gate] { return gate.run(); }, "SpawnTest.coalesceGone");
    reload.request();
    reload.request();
    delete owner;
    gate.open = true;
    QTRY_VERIFY(!reload.running());
    QCOMPARE(gate.started, 1);

    QObject alive;
    int runs = 0;
    ui::Coalescer failing(
        &alive,
        [&runs] {
          ++runs;
          return failLater();
        },
        "SpawnTest.coalesceFails");
    failing.request();
    QTRY_VERIFY(!failing.running());
    failing.request();
    QCOMPARE(runs, 2);
    QTRY_VERIFY(!failing.running());
  }

  void anEscapingErrorReachesTheErrorLog() {
    QTemporaryDir settings;
    SettingsStore::setFolder(settings.path());
    FakeBackOffice office;
    QVERIFY(office.start());
    const std::string savedUrl = session().apiBaseUrl();
    session().setApiBaseUrl(office.url().toStdString());
    const QString sid = office.openSession("admin", "1234", 1);
    QVERIFY(SettingsStore::instance().setString("user_credentials", sid.toStdString()));
    std::vector<std::string> lines;
    startup::setConsole([&lines](const std::string& l) { lines.push_back(l); });
    QObject owner;
    ui::spawn(&owner, failLater(), "SpawnTest.fail");
    QVERIFY(office.waitForRequest("/api/errorlog/add"));
    startup::setConsole({});
    session().setApiBaseUrl(savedUrl);
    SettingsStore::setFolder({});
    const rec::Json body = office.requestsTo("/api/errorlog/add").at(0).json();
    QVERIFY2(body["parameter"].get<std::string>().find("floor answer unreadable") != std::string::npos,
             body.dump().c_str());
    bool placed = false;
    for (const std::string& l : lines) placed |= l.find("(SpawnTest.fail)") != std::string::npos;
    QVERIFY(placed);
  }
};

QTEST_MAIN(SpawnTest)
#include "spawn_test.moc"
