// The session's globals: their values before anything writes them, the text
// sizes of a login, the deployment addresses and what a logout empties.
#include <gtest/gtest.h>

#include <cstdlib>

#include "Session/Globals.h"
#include "hub_test_util.h"

namespace {

// Sets an environment variable for the life of the object.
class EnvVar {
 public:
  // The old value is copied into old_ before the change, because the pointer getenv returns need
  // not stay valid once the environment is modified.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value removes the variable for this scope, so a test can ask for the built-in
    // defaults even on a machine that sets the variable itself.
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  // Empty means the variable did not exist before. A variable that existed with empty text is held
  // as an empty string, and the destructor sets it again instead of removing it.
  std::optional<std::string> old_;
};

// Runs first in this executable (tests run in declaration order): nothing
// has written a global yet.
TEST(Globals, ValuesBeforeAnyWrite) {
  EXPECT_FALSE(userrole.sessionid.has_value());
  EXPECT_EQ(userrole.user.id, 0);
  EXPECT_TRUE(userrole.servantUsers.empty());
  // Addresses are compared, not contents: each getter must return the global itself, as a copy
  // would make writes through it disappear.
  EXPECT_EQ(&getUserrole(), &userrole);
  EXPECT_EQ(&getPrintedTask(), &printedTask);
  EXPECT_EQ(&getPrinterManager(), &printerManager);
  EXPECT_NE(printerService, nullptr);
  EXPECT_EQ(signalR, nullptr);  // start-up sets it

  EXPECT_TRUE(products.empty());
  EXPECT_TRUE(category.empty());
  EXPECT_TRUE(tables.empty());
  EXPECT_TRUE(printers.empty());
  EXPECT_TRUE(roles.empty());
  EXPECT_TRUE(languages.empty());
  EXPECT_TRUE(printedTask.empty());
  EXPECT_TRUE(servantUsers.empty());
  EXPECT_TRUE(phone_caller_list.empty());
  EXPECT_TRUE(packageReminder.empty());
  EXPECT_TRUE(announcements.empty());
  EXPECT_TRUE(dualScreenSlider.empty());

  EXPECT_EQ(appVersion, KESTRUN_VERSION);
  EXPECT_EQ(userCredentials, "");
  EXPECT_TRUE(autoLogin);
  EXPECT_FALSE(isActiveDualScreen);
  EXPECT_FALSE(isActiveExpandedOrderScreen);
  EXPECT_EQ(dualScreenDisplay, "");
  EXPECT_TRUE(isLandscapeScreen);
  EXPECT_EQ(tareWeight, 0.0);
  EXPECT_FALSE(isSplashShown);
  EXPECT_EQ(currentPage, "");
  EXPECT_FALSE(isCallerListOpen);
  // The sizes a login on the initial (landscape) screen sets.
  EXPECT_EQ((std::vector<double>{fontSizeSmall, fontSizeMedium, fontSizeLarge, fontSizeDialog}),
            (std::vector<double>{16, 18, 24, 24}));
  // built() asks without creating anything. The first use through -> or get() would build the
  // connection, so nothing above may touch it.
  EXPECT_FALSE(hubConnection.built());
}

TEST(Globals, DeploymentAddresses) {
  {
    // Each block's variables are restored at its closing brace, so the second block starts from
    // the original environment.
    EnvVar api("KESTRUN_API_URL", nullptr), hubUrl("KESTRUN_HUB_URL", nullptr), storage("KESTRUN_STORAGE_URL", nullptr);
    EXPECT_EQ(defaultApiBaseUrl(), "https://api.kestrunpos.com");
    EXPECT_EQ(hubBaseUrl(), "https://hub.kestrunpos.com");
    EXPECT_EQ(storageBaseUrl(), "https://storage.kestrunpos.com");
  }
  {
    EnvVar api("KESTRUN_API_URL", "http://127.0.0.1:8123/"), hubUrl("KESTRUN_HUB_URL", "http://127.0.0.1:8124"),
        storage("KESTRUN_STORAGE_URL", "");
    EXPECT_EQ(defaultApiBaseUrl(), "http://127.0.0.1:8123");  // no trailing "/" before a path
    EXPECT_EQ(hubBaseUrl(), "http://127.0.0.1:8124");
    EXPECT_EQ(storageBaseUrl(), "https://storage.kestrunpos.com");  // empty counts as unset
  }
}

TEST(Globals, LoginTextSizesFollowTheScreen) {
  struct Case {
    bool landscape;
    double small, medium, large, dialog;
  };
  const bool saved = isLandscapeScreen;
  // Landscape comes round again at the end so that growing back is checked too: the small size
  // goes 16, 12, 16.
  for (const Case& c : {Case{true, 16, 18, 24, 24}, Case{false, 12, 12, 12, 18}, Case{true, 16, 18, 24, 24}}) {
    isLandscapeScreen = c.landscape;
    applyLoginFontSizes();
    // The sizes stay until the next login, whatever the screen does meanwhile.
    isLandscapeScreen = !c.landscape;
    EXPECT_EQ(fontSizeSmall, c.small) << c.landscape;
    EXPECT_EQ(fontSizeMedium, c.medium) << c.landscape;
    EXPECT_EQ(fontSizeLarge, c.large) << c.landscape;
    EXPECT_EQ(fontSizeDialog, c.dialog) << c.landscape;
  }
  // The flag goes back first because applyLoginFontSizes() reads it. The checks above are EXPECTs,
  // so a failed one does not skip this restore and leave other tests with the wrong sizes.
  isLandscapeScreen = saved;
  applyLoginFontSizes();
}

// Fixture for tests that work on the global hub connection. The globals outlive each test, so a
// test that depends on their contents calls fillSession() or resets the connection itself.
class GlobalsHub : public hubtest::HubFixture {
 protected:
  // A derived destructor runs before the base members are destroyed, so the global lets go of its
  // connection while the fixture's fake hub still exists.
  ~GlobalsHub() override { hubConnection.reset(); }

  // Puts a value in every global a session touches.
  static void fillSession() {
    // Each container is replaced, not appended to, so a repeated call leaves the same sizes for
    // the checks after a logout.
    userrole.sessionid = "sid-1";
    userrole.user.id = 8;
    products.assign(2, Products());
    category.assign(3, Categories());
    printedTask = {11, 12};
    tables.assign(1, Tables());
    printers.assign(1, Printer());
    roles.assign(1, Role());
    languages = {{1, "Türkçe"}, {2, "English"}};
    servantUsers.assign(1, AuthenticatedUser());
    Customers caller;
    caller.gsm = "05321234567";
    phone_caller_list = {caller};
    packageReminder = {"TY-1234"};
    announcements.assign(1, Announcement());
    dualScreenSlider = {DualScreenSlider{"a.png"}};
    userCredentials = "sid-1";
    isActiveDualScreen = true;
    currentPage = "cashier";
    isCallerListOpen = true;
  }
};

TEST_F(GlobalsHub, InitialConnectionIsKeyedWithAnEmptyKeyAndNeverStarted) {
  EnvVar hubUrl("KESTRUN_HUB_URL", "http://127.0.0.1:1");
  hubConnection.reset();
  // The address is read when the connection is built, which happens in this first use after the
  // reset; the variable therefore has to be set by now.
  EXPECT_EQ(hubConnection->baseUrl(), QString("http://127.0.0.1:1/myhub?key="));
  EXPECT_EQ(hubConnection->state(), hub::HubConnectionState::Disconnected);
  EXPECT_TRUE(hubConnection.built());
  auto same = hubConnection.get();
  EXPECT_EQ(same.get(), &*hubConnection);  // built once
}

TEST_F(GlobalsHub, LogoutEmptiesOnlyTheSessionAndStopsTheHub) {
  fillSession();
  // A fresh service is installed and remembered, so that comparing pointers after the logout shows
  // whether the global was replaced.
  const std::shared_ptr<PrinterService> service = printerService = std::make_shared<PrinterService>();
  auto connection = hub::HubConnection::create(fake.hubUrl("user-guid"));
  int received = 0, loggedOut = 0;
  connection->on("ReceiveMessage", [&](const hub::HubArgs&) { ++received; });
  // Two handlers share this name on purpose: the logout has to remove both, taking handlerCount
  // from 2 to 0, while the single LogOutConnection handler stays registered.
  connection->on("ReceiveMessage", [&](const hub::HubArgs&) { ++received; });
  connection->on("LogOutConnection", [&](const hub::HubArgs&) { ++loggedOut; });
  ASSERT_EQ(run(connection->start()), std::nullopt);
  // The global takes over a connection that has already started, so endSession() has a live one to
  // stop.
  hubConnection = connection;

  ASSERT_EQ(run(endSession()), std::nullopt);

  // Emptied.
  EXPECT_FALSE(userrole.sessionid.has_value());
  EXPECT_EQ(userrole.user.id, 0);
  EXPECT_TRUE(products.empty());
  EXPECT_TRUE(category.empty());
  EXPECT_TRUE(printedTask.empty());
  EXPECT_EQ(connection->state(), hub::HubConnectionState::Disconnected);
  EXPECT_EQ(connection->baseUrl(), QString());
  EXPECT_EQ(connection->handlerCount("ReceiveMessage"), 0u);
  EXPECT_EQ(connection->handlerCount("LogOutConnection"), 1u);
  EXPECT_EQ(hubConnection.get(), connection);  // the same, stopped connection

  // Kept into the next session.
  ASSERT_EQ(phone_caller_list.size(), 1u);
  EXPECT_EQ(phone_caller_list[0].gsm, "05321234567");
  EXPECT_EQ(packageReminder, std::vector<std::string>{"TY-1234"});
  EXPECT_EQ(tables.size(), 1u);
  EXPECT_EQ(printers.size(), 1u);
  EXPECT_EQ(roles.size(), 1u);
  EXPECT_EQ(languages.size(), 2u);
  EXPECT_EQ(servantUsers.size(), 1u);
  EXPECT_EQ(announcements.size(), 1u);
  EXPECT_EQ(dualScreenSlider.size(), 1u);
  EXPECT_TRUE(isActiveDualScreen);
  EXPECT_EQ(currentPage, "cashier");
  EXPECT_TRUE(isCallerListOpen);
  EXPECT_EQ(printerService, service);
  // Neither connecting nor logging out may itself call a handler.
  EXPECT_EQ(received, 0);
  EXPECT_EQ(loggedOut, 0);
}

TEST_F(GlobalsHub, LogoutBeforeAnyConnectionBuildsNone) {
  hubConnection.reset();
  fillSession();
  ASSERT_EQ(run(endSession()), std::nullopt);
  // Emptying the session must not go through -> or get() when no connection exists, since that
  // would build one just to stop it.
  EXPECT_FALSE(hubConnection.built());
  EXPECT_TRUE(products.empty());
  EXPECT_EQ(phone_caller_list.size(), 1u);
}

}  // namespace
