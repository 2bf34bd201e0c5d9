// The base of the Home page's state: the page that stays under every other
// page for the whole session. It turns the desktop window into a resident
// terminal and routes the hub's events.
//
// How the Home page uses it
// -------------------------
//   class HomeState : public BaseScreen {
//    public:
//     HomeState() { /* own widgets */ initState(); }       // start step: tray, title, menu
//    protected:
//     void afterFirstFrame() override {
//       /* own after-first-frame work (announcements, boards, PIN pad) */
//       BaseScreen::afterFirstFrame();                        // then the base screen's
//     }
//     void dispose() override { /* own */ BaseScreen::dispose(); }   // end step
//   };
//
// Start step (initState): listens to the tray icon and to the window, sets the
// tray icon, the window title "Kestrun POS <company>-<branch>-<version>", the
// tray menu (one entry "Çıkış" that ends the program) and the tooltip.
//
// After the first frame (while still mounted): close requests become events
// (the window hides instead of closing and the toast program tells the user
// the app keeps running), the splash page covers the Home page on the
// register holder's terminal, a pending push notification opens its page, and
// the hub handlers "ReceiveMessage" (the dispatcher) and "LogOutConnection"
// (the forced logout) are registered on the hub connection of that moment.
//
// End step (dispose): stops listening to the tray icon and the window.
//
// The pages it opens (cashier, caller list, messages, ...) are reached
// through their wings' routes (Pages/<wing>/<Wing>Routes.h).
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <QPointer>
#include <chrono>
#include <optional>
#include <string>

#include "Models/Customers.h"
#include "Models/MessagingData.h"
#include "Models/TableInfo.h"
#include "Models/VendorOrderDetail.h"
#include "platform/channels/Channels.h"
#ifndef Q_MOC_RUN
#include "ui/Coalesce.h"
#endif
#include "platform/hub/HubProtocol.h"
#include "ui/Navigator.h"

class BaseScreen : public Page {
  Q_OBJECT
 public:
  explicit BaseScreen(QWidget* parent = nullptr);
  ~BaseScreen() override;

  // The start step; run once by the deriving page when its state starts.
  void initState();

  // ---- the hub handlers (registered by listenerMessage) -----------------
  // "ReceiveMessage": decodes the message and dispatches it in its own run.
  void onReceiveMessage(const hub::HubArgs& args);
  // The dispatcher for one decoded message.
  QCoro::Task<> dispatch(MessagingData message);
  // The catalogue reloads the hub asks for: one in flight, at most one queued.
  const ui::Coalescer& productReloads() const { return productReload_; }
  // "LogOutConnection": the same user logged in on another device.
  void onLogOutConnection(const hub::HubArgs& args);
  QCoro::Task<> forcedLogout();
  // The forced logout itself: stops the hub, clears its address after 1 s,
  // shows the notice (when a page context is left) and ends the process 5 s
  // later, whatever the hub and the dialogs do. Runs once per process.
  static QCoro::Task<> forcedLogoutFlow(QPointer<QWidget> context);
  static constexpr std::chrono::seconds kStopWait{1};
  static constexpr std::chrono::seconds kExitDelay{5};

  // ---- steps the dispatcher runs -----------------------------------------
  // Pulses the cash drawer through the session's bill printer.
  QCoro::Task<> openDrawer();
  // Asks the back office for the newest Windows version and offers the update.
  QCoro::Task<> checkVersion();
  // Shows an incoming call: the caller list, or a short notice when the list
  // or the cashier page is already open.
  QCoro::Task<> callermessage(QWidget* context);

  // ---- window and tray events ---------------------------------------------
  // The window's close request (close prevention is on once _init has run):
  // hides the window to the tray when the tray shows the app's icon,
  // minimises it otherwise.
  QCoro::Task<> onWindowClose();
  // A press on the tray icon.
  void onTrayIconMouseDown();
  // A choice in the tray menu.
  void onTrayMenuItemClick(const std::string& key);

  // The texts the base screen sets (the version is the app's own).
  static constexpr const char* kVersion = "1.2.38";
  static std::string windowTitle();
  static std::string trayToolTip();

  // The session user holds the station's cash register.
  static bool isRegisterHolder();
  // Whether the version the back office answers (a JSON text such as
  // "\"1.2.39\"") is newer than ours, comparing the dotted components as
  // numbers; a build suffix ("+5") is ignored. False for an answer that is
  // not a version.
  static bool isNewerVersion(const std::string& serverResult);
  // Whether the text is a version: dotted whole numbers, maybe with a build
  // suffix ("1.2.38+5").
  static bool isVersion(const std::string& text);
  // The snack-bar line of an incoming call.
  static QString callerLine(const Customers& caller);

 protected:
  // The base screen's after-first-frame work; a deriving page runs its own
  // first and then calls this.
  void afterFirstFrame() override;
  // The end step.
  void dispose() override;

  QCoro::Task<> _initTray();
  QCoro::Task<> _init();
  QCoro::Task<> routePushNotification();
  void listenerMessage();

  // Opens the splash page above the current pages when it is not shown.
  void openSplash();

 private:
  QCoro::Task<> openCashier(TableInfo info);
  // `requester`: the GUID of the user who asked for it ("" when unknown).
  QCoro::Task<> zReport(std::string requester);
  QCoro::Task<> handleMessageRecord(MessagingData message);
  void showCallerSnack(QWidget* context);

  bool started_ = false;
  bool afterFirstFrameDone_ = false;
  Channels::SubscriptionId windowSub_ = 0;
  Channels::SubscriptionId traySub_ = 0;
  // A catalogue download the hub asks for; requests meanwhile fold into one more.
  ui::Coalescer productReload_;
};
