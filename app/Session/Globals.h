// The state of one running session: process-wide globals that every page reads
// and replaces directly, without notification. All of them are touched on the
// UI thread only.
//
// A logout (endSession) empties only `userrole`, `products`, `category`,
// `printedTask` and the hub connection; every other global keeps its value
// into the next session (`phone_caller_list`, `packageReminder`, the flags
// loaded from the settings store, the text sizes until the next login, ...).
//
// The back office's addresses are deployment settings: built-in defaults,
// overridable by the environment variables KESTRUN_API_URL, KESTRUN_HUB_URL
// and KESTRUN_STORAGE_URL.
//
// `fontB` and `fontW` (black and white text styles of size 12) belong to the
// screen layer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <QString>
#include <qcoro/qcorotask.h>

#include "Models/Announcement.h"
#include "Models/AuthenticatedUser.h"
#include "Models/Branch.h"
#include "Models/Categories.h"
#include "Models/Customers.h"
#include "Models/DualScreenSlider.h"
#include "Models/Print/Printer.h"
#include "Models/Products.h"
#include "Models/Tables.h"
#include "PrinterServices/PrinterService.h"
#include "platform/escpos/PrinterManager.h"  // declares the global `printerManager`
#include "platform/hub/HubConnection.h"

// An entry of the language list of the user form: {1, "Türkçe"}, {2, "English"}.
struct SystemType {
  std::int64_t id = 0;
  std::string name;

  bool operator==(const SystemType&) const = default;
};

// The global hub connection. Until login replaces it, it is a connection to
// the hub host's "/myhub?key=" with an empty key that is never started; it is
// built the first time it is used (after the app's Qt objects exist).
class HubConnectionSlot {
 public:
  hub::HubConnection* operator->() { return &*get(); }
  hub::HubConnection& operator*() { return *get(); }
  // The current connection, building the initial one on first use.
  const std::shared_ptr<hub::HubConnection>& get();
  // Whether a connection was built or assigned yet.
  bool built() const { return connection_ != nullptr; }
  HubConnectionSlot& operator=(std::shared_ptr<hub::HubConnection> connection);
  // Forgets the connection (tests); the next use builds the initial one.
  void reset() { connection_.reset(); }

 private:
  std::shared_ptr<hub::HubConnection> connection_;
};

// ---- named globals -------------------------------------------------------

extern AuthenticatedUser userrole;                // the session; an empty record before login
extern std::vector<Products> products;            // the catalogue
extern std::vector<Categories> category;          // the catalogue's categories
extern std::vector<Tables> tables;                // the floor's areas with their tables
extern std::vector<Printer> printers;             // printer choices of the user form
extern std::vector<Role> roles;                   // role choices of the user form
extern std::vector<SystemType> languages;         // language choices of the user form
extern std::vector<int> printedTask;              // ids of print jobs this terminal printed
extern std::vector<AuthenticatedUser> servantUsers;  // sessions the PIN pad may switch to
extern std::vector<Customers> phone_caller_list;  // incoming calls, newest first
inline Customers selectedCallCustomer;  // the caller picked from an incoming call; emptied after a clean "/api/order/new"
extern std::vector<std::string> packageReminder;  // platform orders whose pop-up is open
extern std::vector<Announcement> announcements;   // unread announcements
extern std::vector<DualScreenSlider> dualScreenSlider;  // dual-screen slides
extern HubConnectionSlot hubConnection;
// `printerManager` is declared with its class (platform/escpos/PrinterManager.h).
// The print service: a new instance until the login of a print-server user
// replaces it with another new one. Held by pointer so that a print still
// running keeps the instance it started on.
extern std::shared_ptr<PrinterService> printerService;
// The hub client (platform/hub/SignalR.h): no value until start-up sets it
// to SignalR::instance(), before any reader runs.
class SignalR;
extern SignalR* signalR;

AuthenticatedUser& getUserrole();
escpos::PrinterManager& getPrinterManager();
std::vector<int>& getPrintedTask();

// ---- globals without a name of their own in the start-up unit ------------

extern std::string apiBaseUrl;      // the back office's API address (scheme and host)
extern std::string appVersion;      // reported to the payment terminal as "RefererAppVersion"
extern std::string userCredentials; // sent after "basic " in every REST call
extern bool autoLogin;
extern bool isActiveDualScreen;
extern bool isActiveExpandedOrderScreen;
extern std::string dualScreenDisplay;
extern bool isLandscapeScreen;  // the screen is wider than high
extern double fontSizeSmall;
extern double fontSizeMedium;
extern double fontSizeLarge;
extern double fontSizeDialog;
extern double tareWeight;       // subtracted from every scale reading
extern bool isSplashShown;
extern std::string currentPage; // "cashier" while the cashier page is open
extern bool isCallerListOpen;

// The hub host (scheme and host) and the storage host of pictures and files.
std::string hubBaseUrl();
std::string storageBaseUrl();
// The back office's web pages (the courier map).
std::string webBaseUrl();
// The API address the environment or the built-in default gives.
std::string defaultApiBaseUrl();

// The text sizes every login sets: 16, 18, 24, 24 on a landscape screen,
// otherwise 12, 12, 12, 18.
void applyLoginFontSizes();

// The session part of a logout: empties `printedTask`, `userrole`,
// `products` and `category`, removes every "ReceiveMessage" handler from the
// hub connection, stops it and clears its address (which ends its reconnect
// routine). Other handlers ("LogOutConnection") stay on the stopped
// connection.
QCoro::Task<void> endSession();
