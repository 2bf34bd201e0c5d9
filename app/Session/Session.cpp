/*
 * Keeps the state of the running session, announces its changes by signal, and lends parts of it
 * to the REST client and the order send through two stateless adapters. Each setter stores first
 * and emits afterwards, so a directly connected slot reads the new value. The hub connection and
 * the print service are built on first use, which emits nothing. endSession() empties the login's
 * data before it waits for the hub to stop.
 */
#include "Session/Session.h"

#include <cstdlib>
#include <utility>

#include "Data/BackOfficeAccess.h"
#include "Data/OrderSendContext.h"
#include "Session/DualScreen.h"

namespace {

std::string fromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  std::string url = (value && *value) ? value : fallback;
  while (!url.empty() && url.back() == '/') url.pop_back();
  return url;
}

// The back office's address and the signed-in user's credential, as the REST
// client reads them (Data/BackOfficeAccess.h).
class SessionBackOffice final : public BackOfficeAccess {
 public:
  std::string apiBaseUrl() const override { return session().apiBaseUrl(); }
  std::string userCredentials() const override { return session().userCredentials(); }
  void setUserCredentials(std::string credential) override {
    session().setUserCredentials(std::move(credential));
  }
  // The edit handle lives until the end of the statement, so userCredentialsChanged is emitted
  // when the string is already empty.
  void clearUserCredentials() override { session().editUserCredentials()->clear(); }
};

// Must stay above the install constants: objects of one file are initialised in the order they are
// written, and install receives this object's address.
SessionBackOffice sessionBackOffice;

// Who sends an order, the call it ends and the customer display, as the order
// send reads them (Data/OrderSendContext.h).
class SessionOrderSend final : public OrderSendContext {
 public:
  Users signedInUser() const override { return session().user().user; }
  void endIncomingCall() override {
    // With no caller picked nothing is set, so an order that did not come from a call emits no
    // selectedCallCustomerChanged.
    if (session().selectedCallCustomer().id > 0) session().setSelectedCallCustomer(Customers());
  }
  void showOnDualScreen(const DualScreenTemplate& order) override {
    if (session().isActiveDualScreen()) DualScreenTemplate_DataUpload::upload(order);
  }
  bool runsDualScreen() const override { return session().isActiveDualScreen(); }
};

SessionOrderSend sessionOrderSend;
// Installed when this file is loaded: every program that has a session
// gives the REST client its address and credential from it.
[[maybe_unused]] const bool sessionBackOfficeInstalled =
    (BackOfficeAccess::install(&sessionBackOffice), true);
[[maybe_unused]] const bool sessionOrderSendInstalled = (OrderSendContext::install(&sessionOrderSend), true);

}  // namespace

// Session reads this once, as the initial value of apiBaseUrl_, so a later change of the variable
// does not reach an existing session. The other three addresses are read again at each call.
std::string defaultApiBaseUrl() {
  return fromEnvironment("KESTRUN_API_URL", "https://api.kestrunpos.com");
}
std::string hubBaseUrl() {
  return fromEnvironment("KESTRUN_HUB_URL", "https://hub.kestrunpos.com");
}
std::string storageBaseUrl() {
  return fromEnvironment("KESTRUN_STORAGE_URL", "https://storage.kestrunpos.com");
}
std::string webBaseUrl() {
  return fromEnvironment("KESTRUN_WEB_URL", "https://panel.kestrunpos.com");
}

Session& Session::instance() {
  // Never deleted, so this QObject's destructor does not run during static destruction, when the
  // application object may be gone.
  static Session* one = new Session();  // lives as long as the process
  return *one;
}

// The value is not compared with the old one: setting an equal user emits userChanged again. The
// other setters behave alike, so a slot that calls the setter of its own signal would recurse.
void Session::setUser(AuthenticatedUser value) {
  user_ = std::move(value);
  Q_EMIT userChanged();
}

void Session::setProducts(std::vector<Products> value) {
  products_ = std::move(value);
  Q_EMIT productsChanged();
}

void Session::setCategories(std::vector<Categories> value) {
  categories_ = std::move(value);
  Q_EMIT categoriesChanged();
}

void Session::setTables(std::vector<Tables> value) {
  tables_ = std::move(value);
  Q_EMIT tablesChanged();
}

void Session::setPrinters(std::vector<Printer> value) {
  printers_ = std::move(value);
  Q_EMIT printersChanged();
}

void Session::setRoles(std::vector<Role> value) {
  roles_ = std::move(value);
  Q_EMIT rolesChanged();
}

void Session::setLanguages(std::vector<SystemType> value) {
  languages_ = std::move(value);
  Q_EMIT languagesChanged();
}

void Session::setPrintedTask(std::vector<std::int64_t> value) {
  printedTask_ = std::move(value);
  Q_EMIT printedTaskChanged();
}

void Session::setServantUsers(std::vector<AuthenticatedUser> value) {
  servantUsers_ = std::move(value);
  Q_EMIT servantUsersChanged();
}

void Session::setCallers(std::vector<Customers> value) {
  callers_ = std::move(value);
  Q_EMIT callersChanged();
}

void Session::setSelectedCallCustomer(Customers value) {
  selectedCallCustomer_ = std::move(value);
  Q_EMIT selectedCallCustomerChanged();
}

void Session::setPackageReminder(std::vector<std::string> value) {
  packageReminder_ = std::move(value);
  Q_EMIT packageReminderChanged();
}

void Session::setAnnouncements(std::vector<Announcement> value) {
  announcements_ = std::move(value);
  Q_EMIT announcementsChanged();
}

void Session::setDualScreenSlides(std::vector<DualScreenSlider> value) {
  dualScreenSlides_ = std::move(value);
  Q_EMIT dualScreenSlidesChanged();
}

void Session::setApiBaseUrl(std::string value) {
  apiBaseUrl_ = std::move(value);
  Q_EMIT apiBaseUrlChanged();
}

void Session::setUserCredentials(std::string value) {
  userCredentials_ = std::move(value);
  Q_EMIT userCredentialsChanged();
}

void Session::setAutoLogin(bool value) {
  autoLogin_ = value;
  Q_EMIT autoLoginChanged();
}

void Session::setIsActiveDualScreen(bool value) {
  isActiveDualScreen_ = value;
  Q_EMIT isActiveDualScreenChanged();
}

void Session::setIsActiveExpandedOrderScreen(bool value) {
  isActiveExpandedOrderScreen_ = value;
  Q_EMIT isActiveExpandedOrderScreenChanged();
}

void Session::setDualScreenDisplay(std::string value) {
  dualScreenDisplay_ = std::move(value);
  Q_EMIT dualScreenDisplayChanged();
}

void Session::setIsLandscapeScreen(bool value) {
  isLandscapeScreen_ = value;
  Q_EMIT isLandscapeScreenChanged();
}

void Session::setFontSizeSmall(double value) {
  fontSizeSmall_ = value;
  Q_EMIT fontSizeSmallChanged();
}

void Session::setFontSizeMedium(double value) {
  fontSizeMedium_ = value;
  Q_EMIT fontSizeMediumChanged();
}

void Session::setFontSizeLarge(double value) {
  fontSizeLarge_ = value;
  Q_EMIT fontSizeLargeChanged();
}

void Session::setFontSizeDialog(double value) {
  fontSizeDialog_ = value;
  Q_EMIT fontSizeDialogChanged();
}

void Session::setTareWeight(double value) {
  tareWeight_ = value;
  Q_EMIT tareWeightChanged();
}

void Session::setIsSplashShown(bool value) {
  isSplashShown_ = value;
  Q_EMIT isSplashShownChanged();
}

void Session::setCurrentPage(std::string value) {
  currentPage_ = std::move(value);
  Q_EMIT currentPageChanged();
}

void Session::setIsCallerListOpen(bool value) {
  isCallerListOpen_ = value;
  Q_EMIT isCallerListOpenChanged();
}

// Builds the initial connection whenever the pointer is null, also after resetHubConnection(). The
// result refers to the member itself, so copy the pointer to keep one connection across a
// co_await.
const std::shared_ptr<hub::HubConnection>& Session::hubConnection() {
  if (!hubConnection_)
    hubConnection_ = hub::HubConnection::create(QString::fromStdString(hubBaseUrl() + "/myhub?key="));
  return hubConnection_;
}

// The previous connection is only released here, not stopped; whoever still shares it keeps it
// alive.
void Session::setHubConnection(std::shared_ptr<hub::HubConnection> connection) {
  hubConnection_ = std::move(connection);
  Q_EMIT hubConnectionChanged();
}

void Session::resetHubConnection() {
  hubConnection_.reset();
  Q_EMIT hubConnectionChanged();
}

// Can create the service although it is const, because printerService_ is mutable.
const std::shared_ptr<StationPrinting>& Session::printerService() const {
  if (!printerService_) printerService_ = StationPrinting::make();
  return printerService_;
}

void Session::setPrinterService(std::shared_ptr<StationPrinting> service) {
  printerService_ = std::move(service);
  Q_EMIT printerServiceChanged();
}

void Session::setHubClient(SignalR* client) {
  hubClient_ = client;
  Q_EMIT hubClientChanged();
}

// Each size emits its own signal, so a slot on the first one still sees the other three old sizes.
// A later change of isLandscapeScreen_ does not recompute them.
void Session::applyLoginFontSizes() {
  setFontSizeSmall(isLandscapeScreen_ ? 16 : 12);
  setFontSizeMedium(isLandscapeScreen_ ? 18 : 12);
  setFontSizeLarge(isLandscapeScreen_ ? 24 : 12);
  setFontSizeDialog(isLandscapeScreen_ ? 24 : 18);
}

QCoro::Task<void> Session::endSession() {
  setPrintedTask({});
  setUser(AuthenticatedUser());
  setProducts({});
  setCategories({});
  // hubConnection() would build a connection merely to stop it, so a session that never used the
  // hub ends here.
  if (!hubBuilt()) co_return;
  // Keep the connection alive across the wait even if it is replaced.
  std::shared_ptr<hub::HubConnection> connection = hubConnection();
  // Removed before the wait, so that a message arriving while the connection stops no longer
  // reaches handlers that expect a logged-in user.
  connection->off("ReceiveMessage");
  co_await connection->stop();
  connection->setBaseUrl(QString());
}
