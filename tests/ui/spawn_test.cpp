// ui::spawn: a page's own work runs to its end, its errors reach the error
// log, and its continuation is dropped once the page is gone.
#include <QtTest>

#include <QCoroTask>
#include <QPointer>
#include <QTemporaryDir>

#include "FakeBackOffice.h"
#include "Session/Session.h"
#include "Session/Startup.h"
#include "UiTestUtil.h"
#include "platform/TaskRunner.h"
#include "platform/settings/SettingsStore.h"
#include "ui/Spawn.h"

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
