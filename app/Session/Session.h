// The state of one running session: the logged-in user, the catalogue, the
// floor, the lists of the user form, the hub connection, the print service and
// the flags of this terminal. One object for the process (`session()`), used
// on the UI thread only. Readers use the const accessors; writers go through
// the setters or an edit handle, and every change emits the member's
// `...Changed` signal.
//
// A logout (endSession) empties only the user, the catalogue (products and
// categories), `printedTask` and the hub connection; every other member keeps
// its value into the next session (the callers, `packageReminder`, the flags
// loaded from the settings store, the text sizes until the next login, ...).
//
// The back office's addresses are deployment settings: built-in defaults,
// overridable by the environment variables KESTRUN_API_URL, KESTRUN_HUB_URL
// and KESTRUN_STORAGE_URL.
#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Models/Announcement.h"
#include "Models/AuthenticatedUser.h"
#include "Models/Branch.h"
#include "Models/Categories.h"
#include "Models/Customers.h"
#include "Models/DualScreenSlider.h"
#include "Models/Print/Printer.h"
#include "Models/Products.h"
#include "Models/Tables.h"
#include "Session/StationPrinting.h"
#include "platform/escpos/PrinterManager.h"  // declares the global `printerManager`
#include "platform/hub/HubConnection.h"

class SignalR;
class Session;

// An entry of the language list of the user form: {1, "Türkçe"}, {2, "English"}.
struct SystemType {
  std::int64_t id = 0;
  std::string name;

  bool operator==(const SystemType&) const = default;
};

// The hub host (scheme and host) and the storage host of pictures and files.
std::string hubBaseUrl();
std::string storageBaseUrl();
// The back office's web pages (the courier map).
std::string webBaseUrl();
// The API address the environment or the built-in default gives.
std::string defaultApiBaseUrl();

// A change in place of one member of the session: gives the member for
// writing and emits its change signal when the full expression ends.
//   session().editUser()->user.isOpenPinPad = true;
//   session().editPrintedTask()->push_back(id);
template <class T>
class SessionEdit {
 public:
  SessionEdit(Session& owner, T& value, void (Session::*changed)())
      : owner_(owner), value_(value), changed_(changed) {}
  SessionEdit(const SessionEdit&) = delete;
  SessionEdit& operator=(const SessionEdit&) = delete;
  ~SessionEdit() { (owner_.*changed_)(); }

  T* operator->() { return &value_; }
  T& operator*() { return value_; }
  template <class I>
  decltype(auto) operator[](I&& i) {
    return value_[std::forward<I>(i)];
  }

 private:
  Session& owner_;
  T& value_;
  void (Session::*changed_)();
};

class Session final : public QObject {
  Q_OBJECT

 public:
  // The one session of the process.
  static Session& instance();

  // the logged-in user; an empty record before login
  const AuthenticatedUser& user() const { return user_; }
  void setUser(AuthenticatedUser value);
  SessionEdit<AuthenticatedUser> editUser() {
    return SessionEdit<AuthenticatedUser>(*this, user_, &Session::userChanged);
  }

  // the catalogue
  const std::vector<Products>& products() const { return products_; }
  void setProducts(std::vector<Products> value);
  SessionEdit<std::vector<Products>> editProducts() {
    return SessionEdit<std::vector<Products>>(*this, products_, &Session::productsChanged);
  }

  // the catalogue's categories
  const std::vector<Categories>& categories() const { return categories_; }
  void setCategories(std::vector<Categories> value);
  SessionEdit<std::vector<Categories>> editCategories() {
    return SessionEdit<std::vector<Categories>>(*this, categories_, &Session::categoriesChanged);
  }

  // the floor's areas with their tables
  const std::vector<Tables>& tables() const { return tables_; }
  void setTables(std::vector<Tables> value);
  SessionEdit<std::vector<Tables>> editTables() {
    return SessionEdit<std::vector<Tables>>(*this, tables_, &Session::tablesChanged);
  }

  // printer choices of the user form
  const std::vector<Printer>& printers() const { return printers_; }
  void setPrinters(std::vector<Printer> value);
  SessionEdit<std::vector<Printer>> editPrinters() {
    return SessionEdit<std::vector<Printer>>(*this, printers_, &Session::printersChanged);
  }

  // role choices of the user form
  const std::vector<Role>& roles() const { return roles_; }
  void setRoles(std::vector<Role> value);
  SessionEdit<std::vector<Role>> editRoles() {
    return SessionEdit<std::vector<Role>>(*this, roles_, &Session::rolesChanged);
  }

  // language choices of the user form
  const std::vector<SystemType>& languages() const { return languages_; }
  void setLanguages(std::vector<SystemType> value);
  SessionEdit<std::vector<SystemType>> editLanguages() {
    return SessionEdit<std::vector<SystemType>>(*this, languages_, &Session::languagesChanged);
  }

  // ids of print jobs this terminal printed
  const std::vector<std::int64_t>& printedTask() const { return printedTask_; }
  void setPrintedTask(std::vector<std::int64_t> value);
  SessionEdit<std::vector<std::int64_t>> editPrintedTask() {
    return SessionEdit<std::vector<std::int64_t>>(*this, printedTask_, &Session::printedTaskChanged);
  }

  // users the PIN pad may switch to
  const std::vector<AuthenticatedUser>& servantUsers() const { return servantUsers_; }
  void setServantUsers(std::vector<AuthenticatedUser> value);
  SessionEdit<std::vector<AuthenticatedUser>> editServantUsers() {
    return SessionEdit<std::vector<AuthenticatedUser>>(*this, servantUsers_, &Session::servantUsersChanged);
  }

  // incoming calls, newest first
  const std::vector<Customers>& callers() const { return callers_; }
  void setCallers(std::vector<Customers> value);
  SessionEdit<std::vector<Customers>> editCallers() {
    return SessionEdit<std::vector<Customers>>(*this, callers_, &Session::callersChanged);
  }

  // the caller picked from an incoming call
  const Customers& selectedCallCustomer() const { return selectedCallCustomer_; }
  void setSelectedCallCustomer(Customers value);
  SessionEdit<Customers> editSelectedCallCustomer() {
    return SessionEdit<Customers>(*this, selectedCallCustomer_, &Session::selectedCallCustomerChanged);
  }

  // platform orders whose pop-up is open
  const std::vector<std::string>& packageReminder() const { return packageReminder_; }
  void setPackageReminder(std::vector<std::string> value);
  SessionEdit<std::vector<std::string>> editPackageReminder() {
    return SessionEdit<std::vector<std::string>>(*this, packageReminder_, &Session::packageReminderChanged);
  }

  // unread announcements
  const std::vector<Announcement>& announcements() const { return announcements_; }
  void setAnnouncements(std::vector<Announcement> value);
  SessionEdit<std::vector<Announcement>> editAnnouncements() {
    return SessionEdit<std::vector<Announcement>>(*this, announcements_, &Session::announcementsChanged);
  }

  // slides of the customer display
  const std::vector<DualScreenSlider>& dualScreenSlides() const { return dualScreenSlides_; }
  void setDualScreenSlides(std::vector<DualScreenSlider> value);
  SessionEdit<std::vector<DualScreenSlider>> editDualScreenSlides() {
    return SessionEdit<std::vector<DualScreenSlider>>(*this, dualScreenSlides_,
                                                      &Session::dualScreenSlidesChanged);
  }

  // the back office's API address (scheme and host)
  const std::string& apiBaseUrl() const { return apiBaseUrl_; }
  void setApiBaseUrl(std::string value);
  SessionEdit<std::string> editApiBaseUrl() {
    return SessionEdit<std::string>(*this, apiBaseUrl_, &Session::apiBaseUrlChanged);
  }

  // sent after "basic " in every REST call
  const std::string& userCredentials() const { return userCredentials_; }
  void setUserCredentials(std::string value);
  SessionEdit<std::string> editUserCredentials() {
    return SessionEdit<std::string>(*this, userCredentials_, &Session::userCredentialsChanged);
  }

  // log in with the stored account at start
  bool autoLogin() const { return autoLogin_; }
  void setAutoLogin(bool value);
  SessionEdit<bool> editAutoLogin() {
    return SessionEdit<bool>(*this, autoLogin_, &Session::autoLoginChanged);
  }

  // the customer display is on
  bool isActiveDualScreen() const { return isActiveDualScreen_; }
  void setIsActiveDualScreen(bool value);
  SessionEdit<bool> editIsActiveDualScreen() {
    return SessionEdit<bool>(*this, isActiveDualScreen_, &Session::isActiveDualScreenChanged);
  }

  // the wide order screen is on
  bool isActiveExpandedOrderScreen() const { return isActiveExpandedOrderScreen_; }
  void setIsActiveExpandedOrderScreen(bool value);
  SessionEdit<bool> editIsActiveExpandedOrderScreen() {
    return SessionEdit<bool>(*this, isActiveExpandedOrderScreen_,
                             &Session::isActiveExpandedOrderScreenChanged);
  }

  // the screen the customer display uses
  const std::string& dualScreenDisplay() const { return dualScreenDisplay_; }
  void setDualScreenDisplay(std::string value);
  SessionEdit<std::string> editDualScreenDisplay() {
    return SessionEdit<std::string>(*this, dualScreenDisplay_, &Session::dualScreenDisplayChanged);
  }

  // the screen is wider than high
  bool isLandscapeScreen() const { return isLandscapeScreen_; }
  void setIsLandscapeScreen(bool value);
  SessionEdit<bool> editIsLandscapeScreen() {
    return SessionEdit<bool>(*this, isLandscapeScreen_, &Session::isLandscapeScreenChanged);
  }

  double fontSizeSmall() const { return fontSizeSmall_; }
  void setFontSizeSmall(double value);
  SessionEdit<double> editFontSizeSmall() {
    return SessionEdit<double>(*this, fontSizeSmall_, &Session::fontSizeSmallChanged);
  }

  double fontSizeMedium() const { return fontSizeMedium_; }
  void setFontSizeMedium(double value);
  SessionEdit<double> editFontSizeMedium() {
    return SessionEdit<double>(*this, fontSizeMedium_, &Session::fontSizeMediumChanged);
  }

  double fontSizeLarge() const { return fontSizeLarge_; }
  void setFontSizeLarge(double value);
  SessionEdit<double> editFontSizeLarge() {
    return SessionEdit<double>(*this, fontSizeLarge_, &Session::fontSizeLargeChanged);
  }

  double fontSizeDialog() const { return fontSizeDialog_; }
  void setFontSizeDialog(double value);
  SessionEdit<double> editFontSizeDialog() {
    return SessionEdit<double>(*this, fontSizeDialog_, &Session::fontSizeDialogChanged);
  }

  // subtracted from every scale reading
  double tareWeight() const { return tareWeight_; }
  void setTareWeight(double value);
  SessionEdit<double> editTareWeight() {
    return SessionEdit<double>(*this, tareWeight_, &Session::tareWeightChanged);
  }

  bool isSplashShown() const { return isSplashShown_; }
  void setIsSplashShown(bool value);
  SessionEdit<bool> editIsSplashShown() {
    return SessionEdit<bool>(*this, isSplashShown_, &Session::isSplashShownChanged);
  }

  // "cashier" while the cashier page is open
  const std::string& currentPage() const { return currentPage_; }
  void setCurrentPage(std::string value);
  SessionEdit<std::string> editCurrentPage() {
    return SessionEdit<std::string>(*this, currentPage_, &Session::currentPageChanged);
  }

  bool isCallerListOpen() const { return isCallerListOpen_; }
  void setIsCallerListOpen(bool value);
  SessionEdit<bool> editIsCallerListOpen() {
    return SessionEdit<bool>(*this, isCallerListOpen_, &Session::isCallerListOpenChanged);
  }

  // Reported to the payment terminal as "RefererAppVersion".
  const std::string& appVersion() const { return appVersion_; }

  // The hub connection. Until login replaces it, it is a connection to the
  // hub host's "/myhub?key=" with an empty key that is never started; it is
  // built the first time it is used (after the app's Qt objects exist).
  const std::shared_ptr<hub::HubConnection>& hubConnection();
  hub::HubConnection& hub() { return *hubConnection(); }
  // Whether a connection was built or set yet.
  bool hubBuilt() const { return hubConnection_ != nullptr; }
  void setHubConnection(std::shared_ptr<hub::HubConnection> connection);
  // Forgets the connection (tests); the next use builds the initial one.
  void resetHubConnection();

  // The print service: a new instance until the login of a print-server user
  // replaces it with another new one. Held by pointer so that a print still
  // running keeps the instance it started on.
  // The station's print service (made on first use by the installed maker).
  const std::shared_ptr<StationPrinting>& printerService() const;
  void setPrinterService(std::shared_ptr<StationPrinting> service);

  // The hub client (Session/SignalR.h): none until start-up sets it.
  SignalR* hubClient() const { return hubClient_; }
  void setHubClient(SignalR* client);

  // The text sizes every login sets: 16, 18, 24, 24 on a landscape screen,
  // otherwise 12, 12, 12, 18.
  void applyLoginFontSizes();

  // The session part of a logout: empties `printedTask`, the user, the
  // products and the categories, removes every "ReceiveMessage" handler from
  // the hub connection, stops it and clears its address (which ends its
  // reconnect routine). Other handlers ("LogOutConnection") stay on the
  // stopped connection.
  QCoro::Task<void> endSession();

 Q_SIGNALS:
  void userChanged();
  void productsChanged();
  void categoriesChanged();
  void tablesChanged();
  void printersChanged();
  void rolesChanged();
  void languagesChanged();
  void printedTaskChanged();
  void servantUsersChanged();
  void callersChanged();
  void selectedCallCustomerChanged();
  void packageReminderChanged();
  void announcementsChanged();
  void dualScreenSlidesChanged();
  void apiBaseUrlChanged();
  void userCredentialsChanged();
  void autoLoginChanged();
  void isActiveDualScreenChanged();
  void isActiveExpandedOrderScreenChanged();
  void dualScreenDisplayChanged();
  void isLandscapeScreenChanged();
  void fontSizeSmallChanged();
  void fontSizeMediumChanged();
  void fontSizeLargeChanged();
  void fontSizeDialogChanged();
  void tareWeightChanged();
  void isSplashShownChanged();
  void currentPageChanged();
  void isCallerListOpenChanged();
  void hubConnectionChanged();
  void printerServiceChanged();
  void hubClientChanged();

 private:
  Session() = default;

  AuthenticatedUser user_;
  std::vector<Products> products_;
  std::vector<Categories> categories_;
  std::vector<Tables> tables_;
  std::vector<Printer> printers_;
  std::vector<Role> roles_;
  std::vector<SystemType> languages_;
  std::vector<std::int64_t> printedTask_;
  std::vector<AuthenticatedUser> servantUsers_;
  std::vector<Customers> callers_;
  Customers selectedCallCustomer_;
  std::vector<std::string> packageReminder_;
  std::vector<Announcement> announcements_;
  std::vector<DualScreenSlider> dualScreenSlides_;
  std::string apiBaseUrl_ = defaultApiBaseUrl();
  std::string userCredentials_;
  bool autoLogin_ = true;
  bool isActiveDualScreen_ = false;
  bool isActiveExpandedOrderScreen_ = false;
  std::string dualScreenDisplay_;
  bool isLandscapeScreen_ = true;
  double fontSizeSmall_ = 16;
  double fontSizeMedium_ = 18;
  double fontSizeLarge_ = 24;
  double fontSizeDialog_ = 24;
  double tareWeight_ = 0;
  bool isSplashShown_ = false;
  std::string currentPage_;
  bool isCallerListOpen_ = false;
  std::string appVersion_ = KESTRUN_VERSION;
  std::shared_ptr<hub::HubConnection> hubConnection_;
  mutable std::shared_ptr<StationPrinting> printerService_;
  SignalR* hubClient_ = nullptr;
};

// The one session of the process.
inline Session& session() {
  return Session::instance();
}
