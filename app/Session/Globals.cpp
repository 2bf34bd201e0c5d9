#include "Session/Globals.h"

#include <cstdlib>

namespace {

std::string fromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  std::string url = (value && *value) ? value : fallback;
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

}  // namespace

AuthenticatedUser userrole;
std::vector<Products> products;
std::vector<Categories> category;
std::vector<Tables> tables;
std::vector<Printer> printers;
std::vector<Role> roles;
std::vector<SystemType> languages;
std::vector<int> printedTask;
std::vector<AuthenticatedUser> servantUsers;
std::vector<Customers> phone_caller_list;
std::vector<std::string> packageReminder;
std::vector<Announcement> announcements;
std::vector<DualScreenSlider> dualScreenSlider;
HubConnectionSlot hubConnection;
std::shared_ptr<PrinterService> printerService = std::make_shared<PrinterService>();
SignalR* signalR = nullptr;

AuthenticatedUser& getUserrole() { return userrole; }
escpos::PrinterManager& getPrinterManager() { return printerManager; }
std::vector<int>& getPrintedTask() { return printedTask; }

std::string apiBaseUrl = defaultApiBaseUrl();
std::string appVersion = KESTRUN_VERSION;
std::string userCredentials;
bool autoLogin = true;
bool isActiveDualScreen = false;
bool isActiveExpandedOrderScreen = false;
std::string dualScreenDisplay;
bool isLandscapeScreen = true;
double fontSizeSmall = 16;
double fontSizeMedium = 18;
double fontSizeLarge = 24;
double fontSizeDialog = 24;
double tareWeight = 0;
bool isSplashShown = false;
std::string currentPage;
bool isCallerListOpen = false;

std::string defaultApiBaseUrl() { return fromEnvironment("KESTRUN_API_URL", "https://api.kestrunpos.com"); }
std::string hubBaseUrl() { return fromEnvironment("KESTRUN_HUB_URL", "https://hub.kestrunpos.com"); }
std::string storageBaseUrl() { return fromEnvironment("KESTRUN_STORAGE_URL", "https://storage.kestrunpos.com"); }
std::string webBaseUrl() { return fromEnvironment("KESTRUN_WEB_URL", "https://panel.kestrunpos.com"); }

const std::shared_ptr<hub::HubConnection>& HubConnectionSlot::get() {
  if (!connection_) connection_ = hub::HubConnection::create(QString::fromStdString(hubBaseUrl() + "/myhub?key="));
  return connection_;
}

HubConnectionSlot& HubConnectionSlot::operator=(std::shared_ptr<hub::HubConnection> connection) {
  connection_ = std::move(connection);
  return *this;
}

void applyLoginFontSizes() {
  fontSizeSmall = isLandscapeScreen ? 16 : 12;
  fontSizeMedium = isLandscapeScreen ? 18 : 12;
  fontSizeLarge = isLandscapeScreen ? 24 : 12;
  fontSizeDialog = isLandscapeScreen ? 24 : 18;
}

QCoro::Task<void> endSession() {
  printedTask = {};
  userrole = AuthenticatedUser();
  products = {};
  category = {};
  if (!hubConnection.built()) co_return;
  // Keep the connection alive across the wait even if the global is replaced.
  std::shared_ptr<hub::HubConnection> connection = hubConnection.get();
  connection->off("ReceiveMessage");
  co_await connection->stop();
  connection->setBaseUrl(QString());
}
