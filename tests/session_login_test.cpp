// Login, the load after it and logout on the session object, without any
// screen, against the fake back office (REST and hub) on 127.0.0.1.
#include <gtest/gtest.h>

#include <QObject>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "Data/RestApi.h"
#include "Data/User.h"
#include "FakeServerFixture.h"
#include "PrinterServices/PrinterService.h"
#include "Session/Login.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "platform/settings/SettingsStore.h"

using kestrun::test::FakeServerTest;
using kestrun::test::pumpUntil;
using kestrun::test::run;

namespace {

// Gives a task without a result a bool one, so that run() has a value to return for steps such as
// logOut(). The value is always true and says only that the end was reached; an exception from the
// task comes out of the co_await instead. The task is taken by value so that it lives in this
// coroutine's frame until it is done.
QCoro::Task<bool> finished(QCoro::Task<void> task) {
  co_await std::move(task);
  co_return true;
}

// Keeps what the load starts without waiting for it.
struct RecordingRunner {
  // The two vectors run in parallel: names[i] belongs to tasks[i]. Entries are added to both
  // together and not erased, so the indexes stay matched.
  std::vector<std::string> names;
  std::vector<QCoro::Task<void>> tasks;
  login::Runner runner() {
    // The function holds a pointer to this recorder, so the recorder must outlive the load it is
    // handed to and must not be moved meanwhile. QCoro tasks start running when they are created,
    // so a recorded task may already be under way; what is put off is only the waiting for it.
    return [this](QCoro::Task<void> task, const char* where) {
      names.emplace_back(where);
      tasks.push_back(std::move(task));
    };
  }
  // Hands out the first task recorded under the name, to be awaited by the caller. The task is
  // moved out while its name stays, so each name can be taken only once.
  QCoro::Task<void> take(const std::string& name) {
    for (std::size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return std::move(tasks[i]);
    ADD_FAILURE() << "not started: " << name;
    // A task that finishes at once lets the caller's run() return after the failure has been
    // noted, instead of waiting on nothing.
    return []() -> QCoro::Task<void> { co_return; }();
  }
};

class SessionLogin : public FakeServerTest {
 protected:
  void SetUp() override {
    FakeServerTest::SetUp();
    const char* hub = std::getenv("KESTRUN_HUB_URL");
    // Copied before setenv() below, which may invalidate the pointer from getenv(). An empty
    // optional records that the variable was not set, and TearDown() then removes it rather than
    // leaving it empty.
    if (hub) savedHub_ = hub;
    ::setenv("KESTRUN_HUB_URL", office->hubUrl().toStdString().c_str(), 1);
    // The session is reached through a global accessor and not built per test, so the user and the
    // hub connection of an earlier test are cleared here.
    session().setUser(AuthenticatedUser());
    session().resetHubConnection();
    // Collects each batch of jobs in place of printing it. The function points to this fixture, so
    // TearDown() has to uninstall it before the fixture is destroyed.
    PrinterService::installJobPrinter([this](std::vector<PrinterTask> jobs) -> QCoro::Task<void> {
      printed.push_back(std::move(jobs));
      co_return;
    });
  }
  void TearDown() override {
    // Logging out comes first, while the fake office and the hub address are still in place. It
    // also runs after tests that were refused or have already logged out, so logOut() must cope
    // with having no login.
    run(finished(login::logOut()));
    session().resetHubConnection();
    PrinterService::installJobPrinter(nullptr);
    if (savedHub_)
      ::setenv("KESTRUN_HUB_URL", savedHub_->c_str(), 1);
    else
      ::unsetenv("KESTRUN_HUB_URL");
    FakeServerTest::TearDown();
  }
  std::optional<std::string> logIn(const std::string& user, const std::string& password) {
    login::Form form{user, password, "1", 1};
    login::beginLogin();
    return run(login::logIn(form, nullptr));
  }

  std::vector<std::vector<PrinterTask>> printed;
  std::optional<std::string> savedHub_;
};

}  // namespace

TEST_F(SessionLogin, ACleanLoginFillsTheSessionAndTheStoreAndSignalsOnce) {
  // Fills in leftovers of an earlier login; without them the two empty checks after beginLogin()
  // would prove nothing.
  session().setProducts(std::vector<Products>(2));
  session().setCategories(std::vector<Categories>(3));
  int userChanges = 0;
  QObject watcher;
  // Connected before beginLogin(), so the single expected signal covers both beginLogin() and
  // logIn(). The watcher is declared after the counter and is destroyed first, which ends the
  // connection before the counter goes.
  QObject::connect(&session(), &Session::userChanged, &watcher, [&] { ++userChanges; });

  login::Form form{"admin", "1234", " 1", 1};
  login::beginLogin();
  EXPECT_TRUE(session().products().empty());
  EXPECT_TRUE(session().categories().empty());
  const std::optional<std::string> refused = run(login::logIn(form, nullptr));

  ASSERT_FALSE(refused.has_value()) << *refused;
  EXPECT_EQ(userChanges, 1);
  EXPECT_EQ(session().user().user.userName, "admin");
  ASSERT_TRUE(session().user().sessionid.has_value());
  EXPECT_EQ(session().userCredentials(), *session().user().sessionid);
  EXPECT_NE(office->session(QString::fromStdString(session().userCredentials())), nullptr);
  SettingsStore* store = SettingsStore::tryInstance();
  ASSERT_NE(store, nullptr);
  EXPECT_EQ(store->getString("user_credentials"), session().userCredentials());
  EXPECT_EQ(store->getString("password"), "1234");
  EXPECT_EQ(store->getString("companyid"), " 1");  // as typed
  EXPECT_EQ(store->getString("username"), "admin");
  EXPECT_EQ(store->getBool("auto_login"), session().autoLogin());
  EXPECT_EQ(store->getBool("is_courier"), session().user().user.isCarrier);
}

TEST_F(SessionLogin, ARefusedLoginAnswersTheMessageAndKeepsNothing) {
  const std::optional<std::string> refused = logIn("admin", "wrong");
  ASSERT_TRUE(refused.has_value());
  EXPECT_FALSE(refused->empty());
  EXPECT_FALSE(session().user().sessionid.has_value());
  EXPECT_TRUE(session().userCredentials().empty());
  EXPECT_FALSE(SettingsStore::tryInstance()->getString("password").has_value());
}

TEST_F(SessionLogin, AnAnswerWithoutASessionIdIsAFailedLogin) {
  // The scripted answer is a success with a user but no session id, so only the missing id can
  // make this login fail.
  office->script(QString::fromUtf8(User::kPath),
                 FakeBackOffice::ok(rec::Json{{"user", {{"userName", "admin"}}}}));
  const std::optional<std::string> refused = logIn("admin", "1234");
  ASSERT_TRUE(refused.has_value());
  EXPECT_EQ(*refused, RestApi::kErrorText);
  EXPECT_TRUE(session().userCredentials().empty());
  EXPECT_FALSE(session().user().sessionid.has_value());
}

TEST_F(SessionLogin, TheLoadFillsTheCatalogueStartsTheHubAndLogoutEmptiesTheSession) {
  ASSERT_FALSE(logIn("admin", "1234").has_value());
  run(finished(login::loadCatalogue(nullptr)));
  EXPECT_FALSE(session().products().empty());
  EXPECT_FALSE(session().categories().empty());
  EXPECT_EQ(session().servantUsers().size(), session().user().servantUsers.size());  // admin has the PIN pad

  RecordingRunner started;
  const auto service = session().printerService();
  run(finished(login::startServices(nullptr, started.runner())));
  // Compares the whole list, so an additional task, a missing one or another order fails the test.
  // No print job task may appear for this user.
  EXPECT_EQ(started.names,
            (std::vector<std::string>{"DataLoad.dualscreen", "DataLoad.callerid", "DataLoad.hub"}));
  EXPECT_EQ(session().printerService(), service);  // not a print server
  EXPECT_TRUE(office->requestsTo("/api/printer/jobs").empty());
  run(finished(started.take("DataLoad.hub")));
  EXPECT_TRUE(
      session().hub().baseUrl().endsWith(QString::fromStdString("key=" + session().user().user.guid)));
  // The end of the hub task is not taken as proof of a connection; the event loop is pumped until
  // the state says so.
  ASSERT_TRUE(pumpUntil([&] { return session().hub().state() == hub::HubConnectionState::Connected; }));

  run(finished(login::logOut()));
  EXPECT_FALSE(session().user().sessionid.has_value());
  EXPECT_TRUE(session().products().empty());
  EXPECT_TRUE(session().categories().empty());
  EXPECT_TRUE(session().printedTask().empty());
  EXPECT_EQ(session().hub().state(), hub::HubConnectionState::Disconnected);
  EXPECT_TRUE(session().hub().baseUrl().isEmpty());
  EXPECT_EQ(session().hub().handlerCount("ReceiveMessage"), 0u);
}

TEST_F(SessionLogin, APrintServerGetsANewPrintServiceAndPrintsTheQueuedJobs) {
  ASSERT_FALSE(logIn("kasa", "1234").has_value());
  ASSERT_TRUE(session().user().user.isPrintServer);
  RecordingRunner started;
  const auto before = session().printerService();
  run(finished(login::startServices(nullptr, started.runner())));
  EXPECT_NE(session().printerService(), before);
  // The hub started meanwhile fetches the queue too after its handshake.
  EXPECT_GE(office->requestsTo("/api/printer/jobs").size(), 1u);
  ASSERT_EQ(started.names.back(), "LoginPage.printjobs");
  run(finished(started.take("LoginPage.printjobs")));
  // The fetched queue reached the job printer; no job twice, whichever fetch
  // handed it on.
  EXPECT_FALSE(printed.empty());
  // The set drops repeated ids while the counter does not. Batches with ids {5, 6} and {6} would
  // give 3 jobs but 2 ids, and the comparison below would fail.
  std::set<std::int64_t> ids;
  std::size_t jobs = 0;
  for (const auto& batch : printed)
    for (const auto& task : batch) {
      ids.insert(task.id);
      ++jobs;
    }
  EXPECT_EQ(jobs, ids.size());
}

TEST_F(SessionLogin, PrintJobsFetchedForAPageThatIsGoneAreNotPrinted) {
  ASSERT_FALSE(logIn("kasa", "1234").has_value());
  RecordingRunner started;
  // The last argument answers that the page is gone. The queue is still fetched, but no
  // "LoginPage.printjobs" task follows, so the hub stays the last name recorded.
  run(finished(login::startServices(nullptr, started.runner(), [] { return false; })));
  EXPECT_GE(office->requestsTo("/api/printer/jobs").size(), 1u);
  EXPECT_EQ(started.names.back(), "DataLoad.hub");
}
