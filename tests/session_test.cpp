// The session object: its values before anything writes them, the change
// signals, the text sizes of a login, the deployment addresses and what a
// logout empties.
#include "Session/Session.h"

#include <gtest/gtest.h>

#include <QObject>
#include <cstdlib>

#include "PrinterServices/PrinterService.h"
#include "hub_test_util.h"

namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
 public:
  // The old value is copied into a string before anything is set, because the pointer from getenv
  // may stop being valid at the next setenv or unsetenv. A null value unsets the variable. The
  // name is kept as a bare pointer, so it must outlive the object; the string literals passed in
  // this test program do.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  // Guards on different variables can be destroyed in either order, since each one touches only
  // its own name.
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  // Empty means the variable was not set at all, which differs from set to an empty text: the
  // first is undone with unsetenv, the second with setenv.
  std::optional<std::string> old_;
};

// Runs first in this executable (tests run in declaration order): nothing
// has written the session yet.
TEST(SessionState, ValuesBeforeAnyWrite) {
  // The session is one object for the whole process, so these checks hold only while no other test
  // has run. Shuffling the tests, or adding one above this that writes the session, breaks them.
  EXPECT_FALSE(session().user().sessionid.has_value());
  EXPECT_EQ(session().user().user.id, 0);
  EXPECT_TRUE(session().user().servantUsers.empty());
  EXPECT_EQ(&session(), &Session::instance());
  EXPECT_NE(session().printerService(), nullptr);
  EXPECT_EQ(session().hubClient(), nullptr);  // start-up sets it

  EXPECT_TRUE(session().products().empty());
  EXPECT_TRUE(session().categories().empty());
  EXPECT_TRUE(session().tables().empty());
  EXPECT_TRUE(session().printers().empty());
  EXPECT_TRUE(session().roles().empty());
  EXPECT_TRUE(session().languages().empty());
  EXPECT_TRUE(session().printedTask().empty());
  EXPECT_TRUE(session().servantUsers().empty());
  EXPECT_TRUE(session().callers().empty());
  EXPECT_TRUE(session().packageReminder().empty());
  EXPECT_TRUE(session().announcements().empty());
  EXPECT_TRUE(session().dualScreenSlides().empty());

  EXPECT_EQ(session().appVersion(), KESTRUN_VERSION);
  EXPECT_EQ(session().userCredentials(), "");
  EXPECT_TRUE(session().autoLogin());
  EXPECT_FALSE(session().isActiveDualScreen());
  EXPECT_FALSE(session().isActiveExpandedOrderScreen());
  EXPECT_EQ(session().dualScreenDisplay(), "");
  EXPECT_TRUE(session().isLandscapeScreen());
  EXPECT_EQ(session().tareWeight(), 0.0);
  EXPECT_FALSE(session().isSplashShown());
  EXPECT_EQ(session().currentPage(), "");
  EXPECT_FALSE(session().isCallerListOpen());
  // The sizes a login on the initial (landscape) screen sets.
  EXPECT_EQ((std::vector<double>{session().fontSizeSmall(), session().fontSizeMedium(),
                                 session().fontSizeLarge(), session().fontSizeDialog()}),
            (std::vector<double>{16, 18, 24, 24}));
  // hubBuilt() is asked instead of hub(), because hub() would itself build the connection.
  EXPECT_FALSE(session().hubBuilt());
}

// Every writer tells: a setter and an edit handle emit the member's signal
// once, after the change; reading emits nothing.
TEST(SessionState, WritersEmitTheMembersSignal) {
  int users = 0, printed = 0, flags = 0;
  std::vector<std::int64_t> seenAtSignal;
  // The connections are tied to this local object. When the test ends it is destroyed and Qt drops
  // them, so the lambdas cannot run later on counters that no longer exist.
  QObject watcher;
  QObject::connect(&session(), &Session::userChanged, &watcher, [&] { ++users; });
  QObject::connect(&session(), &Session::printedTaskChanged, &watcher, [&] {
    ++printed;
    // The value is read inside the handler, so the check below sees what a listener sees at the
    // moment of the signal.
    seenAtSignal = session().printedTask();
  });
  QObject::connect(&session(), &Session::isActiveDualScreenChanged, &watcher, [&] { ++flags; });
  const std::vector<std::int64_t> saved = session().printedTask();

  (void)session().user();
  (void)session().printedTask();
  EXPECT_EQ(users + printed + flags, 0);
  // The edit handle is a temporary that ends with this statement, so its signal has been sent by
  // the time the next line counts it.
  session().editUser()->user.isOpenPinPad = true;
  EXPECT_EQ(users, 1);
  EXPECT_TRUE(session().user().user.isOpenPinPad);
  session().setPrintedTask({7});
  session().editPrintedTask()->push_back(8);
  // One signal from the setter and one from the edit handle.
  EXPECT_EQ(printed, 2);
  EXPECT_EQ(seenAtSignal, (std::vector<std::int64_t>{7, 8}));  // the signal comes after the change
  // The flag is flipped and flipped back, so both calls are real changes and the session ends with
  // the value it had.
  const bool dual = session().isActiveDualScreen();
  session().setIsActiveDualScreen(!dual);
  session().setIsActiveDualScreen(dual);
  EXPECT_EQ(flags, 2);

  // What was changed goes back, because later tests share the same session. The counters are no
  // longer checked, so these extra signals do no harm.
  session().editUser()->user.isOpenPinPad = false;
  session().setPrintedTask(saved);
}

TEST(SessionState, DeploymentAddresses) {
  {
    // All three variables are unset for this block, so values from the shell that started the
    // tests cannot change the result.
    EnvVar api("KESTRUN_API_URL", nullptr), hubUrl("KESTRUN_HUB_URL", nullptr),
        storage("KESTRUN_STORAGE_URL", nullptr);
    EXPECT_EQ(defaultApiBaseUrl(), "https://api.kestrunpos.com");
    EXPECT_EQ(hubBaseUrl(), "https://hub.kestrunpos.com");
    EXPECT_EQ(storageBaseUrl(), "https://storage.kestrunpos.com");
  }
  {
    // Each address shows another case: a trailing slash that is cut, a value taken as it is, and
    // an empty one that gives way to the default.
    EnvVar api("KESTRUN_API_URL", "http://127.0.0.1:8123/"),
        hubUrl("KESTRUN_HUB_URL", "http://127.0.0.1:8124"), storage("KESTRUN_STORAGE_URL", "");
    EXPECT_EQ(defaultApiBaseUrl(), "http://127.0.0.1:8123");  // no trailing "/" before a path
    EXPECT_EQ(hubBaseUrl(), "http://127.0.0.1:8124");
    EXPECT_EQ(storageBaseUrl(), "https://storage.kestrunpos.com");  // empty counts as unset
  }
}

TEST(SessionState, LoginTextSizesFollowTheScreen) {
  struct Case {
    bool landscape;
    double small, medium, large, dialog;
  };
  // Orientation is saved because the loop overwrites it.
  const bool saved = session().isLandscapeScreen();
  for (const Case& c :
       {Case{true, 16, 18, 24, 24}, Case{false, 12, 12, 12, 18}, Case{true, 16, 18, 24, 24}}) {
    // The order matters: the sizes are taken from the orientation at the moment
    // applyLoginFontSizes() runs. In the second row portrait gives 12, 12, 12 and 18, and the
    // third row shows that a later landscape login brings back 16, 18, 24 and 24.
    session().setIsLandscapeScreen(c.landscape);
    session().applyLoginFontSizes();
    // The sizes stay until the next login, whatever the screen does meanwhile.
    session().setIsLandscapeScreen(!c.landscape);
    // The screen has just been flipped, so sizes that followed it live would show the numbers of
    // the other orientation here.
    EXPECT_EQ(session().fontSizeSmall(), c.small) << c.landscape;
    EXPECT_EQ(session().fontSizeMedium(), c.medium) << c.landscape;
    EXPECT_EQ(session().fontSizeLarge(), c.large) << c.landscape;
    EXPECT_EQ(session().fontSizeDialog(), c.dialog) << c.landscape;
  }
  session().setIsLandscapeScreen(saved);
  // Restoring the flag alone would leave the sizes of the last row, so they are applied again.
  session().applyLoginFontSizes();
}

// Tests that need a hub share this fixture. Its destructor runs before that of HubFixture, so the
// session gives up its connection while everything the base holds is still alive.
class GlobalsHub : public hubtest::HubFixture {
 protected:
  ~GlobalsHub() override { session().resetHubConnection(); }

  // Puts a value in every global a session touches.
  static void fillSession() {
    session().editUser()->sessionid = "sid-1";
    session().editUser()->user.id = 8;
    session().editProducts()->assign(2, Products());
    session().editCategories()->assign(3, Categories());
    session().setPrintedTask({11, 12});
    session().editTables()->assign(1, Tables());
    session().editPrinters()->assign(1, Printer());
    session().editRoles()->assign(1, Role());
    session().setLanguages({{1, "Türkçe"}, {2, "English"}});
    session().editServantUsers()->assign(1, AuthenticatedUser());
    Customers caller;
    caller.gsm = "05321234567";
    session().setCallers({caller});
    session().setPackageReminder({"TY-1234"});
    session().editAnnouncements()->assign(1, Announcement());
    session().setDualScreenSlides({DualScreenSlider{"a.png"}});
    session().setUserCredentials("sid-1");
    session().setIsActiveDualScreen(true);
    session().setCurrentPage("cashier");
    session().setIsCallerListOpen(true);
  }
};

TEST_F(GlobalsHub, InitialConnectionIsKeyedWithAnEmptyKeyAndNeverStarted) {
  EnvVar hubUrl("KESTRUN_HUB_URL", "http://127.0.0.1:1");
  // Drops a connection left from before. The next hub() call then builds a new one, and the
  // address variable has to be set by that time.
  session().resetHubConnection();
  EXPECT_EQ(session().hub().baseUrl(), QString("http://127.0.0.1:1/myhub?key="));
  EXPECT_EQ(session().hub().state(), hub::HubConnectionState::Disconnected);
  EXPECT_TRUE(session().hubBuilt());
  auto same = session().hubConnection();
  EXPECT_EQ(same.get(), &session().hub());  // built once
}

TEST_F(GlobalsHub, LogoutEmptiesOnlyTheSessionAndStopsTheHub) {
  fillSession();
  // The pointer is kept here to show after the logout that the session still holds the same
  // service.
  const std::shared_ptr<PrinterService> service = std::make_shared<PrinterService>();
  session().setPrinterService(service);
  auto connection = hub::HubConnection::create(fake.hubUrl("user-guid"));
  int received = 0, loggedOut = 0;
  // Two handlers under one name and one under another tell the cases apart: after the logout the
  // first count must fall from 2 to 0 and the second stay at 1.
  connection->on("ReceiveMessage", [&](const hub::HubArgs&) { ++received; });
  connection->on("ReceiveMessage", [&](const hub::HubArgs&) { ++received; });
  connection->on("LogOutConnection", [&](const hub::HubArgs&) { ++loggedOut; });
  ASSERT_EQ(run(connection->start()), std::nullopt);
  // The connection is handed over already started, so the logout has a live one to stop.
  session().setHubConnection(connection);

  ASSERT_EQ(run(session().endSession()), std::nullopt);

  // Emptied.
  EXPECT_FALSE(session().user().sessionid.has_value());
  EXPECT_EQ(session().user().user.id, 0);
  EXPECT_TRUE(session().products().empty());
  EXPECT_TRUE(session().categories().empty());
  EXPECT_TRUE(session().printedTask().empty());
  EXPECT_EQ(connection->state(), hub::HubConnectionState::Disconnected);
  EXPECT_EQ(connection->baseUrl(), QString());
  EXPECT_EQ(connection->handlerCount("ReceiveMessage"), 0u);
  EXPECT_EQ(connection->handlerCount("LogOutConnection"), 1u);
  EXPECT_EQ(session().hubConnection(), connection);  // the same, stopped connection

  // Kept into the next session.
  ASSERT_EQ(session().callers().size(), 1u);
  EXPECT_EQ(session().callers()[0].gsm, "05321234567");
  EXPECT_EQ(session().packageReminder(), std::vector<std::string>{"TY-1234"});
  EXPECT_EQ(session().tables().size(), 1u);
  EXPECT_EQ(session().printers().size(), 1u);
  EXPECT_EQ(session().roles().size(), 1u);
  EXPECT_EQ(session().languages().size(), 2u);
  EXPECT_EQ(session().servantUsers().size(), 1u);
  EXPECT_EQ(session().announcements().size(), 1u);
  EXPECT_EQ(session().dualScreenSlides().size(), 1u);
  EXPECT_TRUE(session().isActiveDualScreen());
  EXPECT_EQ(session().currentPage(), "cashier");
  EXPECT_TRUE(session().isCallerListOpen());
  EXPECT_EQ(session().printerService(), service);
  // Neither handler ran, so stopping the connection does not itself deliver a message or a logout.
  EXPECT_EQ(received, 0);
  EXPECT_EQ(loggedOut, 0);
}

TEST_F(GlobalsHub, LogoutBeforeAnyConnectionBuildsNone) {
  session().resetHubConnection();
  fillSession();
  ASSERT_EQ(run(session().endSession()), std::nullopt);
  // A logout that reached for hub() to stop it would have built a connection just for that, and
  // this would be true.
  EXPECT_FALSE(session().hubBuilt());
  EXPECT_TRUE(session().products().empty());
  EXPECT_EQ(session().callers().size(), 1u);
}

}  // namespace
