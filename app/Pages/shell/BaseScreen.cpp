#include "Pages/shell/BaseScreen.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <chrono>
#include <memory>

#include "Data/Cashier.h"
#include "Data/RestApi.h"
#include "Data/StationDuties.h"
#include "Models/CaseTransaction/CaseTransaction.h"
#include "Models/Customers.h"
#include "Models/Message.h"
#include "Models/TableInfo.h"
#include "Models/VendorOrderDetail.h"
#include "Pages/cashier/CashierRoutes.h"
#include "Pages/customers/CustomersRoutes.h"
#include "Pages/delivery/DeliveryRoutes.h"
#include "Pages/messages/MessagesRoutes.h"
#include "Pages/shell/SplashPage.h"
#include "Pages/till/TillRoutes.h"
#include "Pages/widgets/SnackBar.h"
#include "PrinterServices/CashDrawer.h"
#include "Services/MobileServices.h"
#include "Session/AppHelpers.h"
#include "Session/CatalogueCache.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "platform/text/Guid.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

using namespace std::chrono_literals;

namespace {

void console(const std::string& line) {
  qInfo().noquote() << QString::fromStdString(line);
}

// The print service's drawer opener sits next to the base screen's: both send
// through the same drawer code.
const bool kPrintServiceDrawerInstalled = [] {
  cashdrawer::installPrintServiceDrawer();
  return true;
}();

std::string eventName(const rec::Json& e) {
  if (!e.is_object()) return {};
  auto it = e.find("event");
  return it != e.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The dotted components of a version as numbers; nullopt when a component is
// not a plain number. A build suffix ("1.2.38+5") is not part of the version.
std::optional<std::vector<long long>> versionParts(std::string text) {
  text.erase(std::remove(text.begin(), text.end(), '"'), text.end());
  QString version = QString::fromStdString(text).trimmed();
  const qsizetype plus = version.indexOf(QLatin1Char('+'));
  if (plus >= 0) version.truncate(plus);
  const QStringList pieces = version.split(QLatin1Char('.'));
  std::vector<long long> out;
  for (const QString& p : pieces) {
    if (p.isEmpty() || p.size() > 9) return std::nullopt;
    for (QChar c : p)
      if (!c.isDigit() || c.unicode() > '9') return std::nullopt;
    out.push_back(p.toLongLong());
  }
  return out;
}

// Whether `server` is newer than `own`, component by component (a missing
// component counts as 0).
bool isNewer(const std::vector<long long>& server, const std::vector<long long>& own) {
  const std::size_t n = std::max(server.size(), own.size());
  for (std::size_t i = 0; i < n; ++i) {
    const long long a = i < server.size() ? server[i] : 0;
    const long long b = i < own.size() ? own[i] : 0;
    if (a != b) return a > b;
  }
  return false;
}

bool forcedLogoutUnderWay = false;

}  // namespace

BaseScreen::BaseScreen(QWidget* parent)
    : Page(parent),
      productReload_(
          this, [this] { return Utulity::loadProducts(this); }, "BaseScreen.getProducts") {}

BaseScreen::~BaseScreen() {
  Channels::unsubscribe(windowSub_);
  Channels::unsubscribe(traySub_);
}

// ---- start and end -------------------------------------------------------------

void BaseScreen::initState() {
  if (started_) return;
  started_ = true;
  // The after-first-frame work runs from afterFirstFrame(), queued when the
  // page is first shown. The subscriptions end with the page (dispose and
  // the destructor).
  windowSub_ = Channels::subscribe(channel::kWindowManager, [this](const rec::Json& e) {
    if (eventName(e) == "close") ui::spawn(this, onWindowClose(), "BaseScreen.onWindowClose");
  });
  traySub_ = Channels::subscribe(channel::kTrayManager, [this](const rec::Json& e) {
    const std::string name = eventName(e);
    if (name == "trayIconMouseDown") {
      onTrayIconMouseDown();
    } else if (name == "menuItemClick") {
      auto it = e.find("key");
      onTrayMenuItemClick(it != e.end() && it->is_string() ? it->get<std::string>() : std::string());
    }
  });
  ui::spawn(this, _initTray(), "BaseScreen._initTray");
}

void BaseScreen::afterFirstFrame() {
  if (!started_ || afterFirstFrameDone_) return;
  afterFirstFrameDone_ = true;
  ui::spawn(this, _init(), "BaseScreen._init");
  ui::spawn(this, routePushNotification(), "BaseScreen.routePushNotification");
  listenerMessage();
}

void BaseScreen::dispose() {
  Channels::unsubscribe(windowSub_);
  Channels::unsubscribe(traySub_);
  windowSub_ = traySub_ = 0;
}

// ---- tray and window ---------------------------------------------------------------

std::string BaseScreen::windowTitle() {
  return "Kestrun POS " + std::to_string(session().user().user.companyID) + "-" +
         std::to_string(session().user().user.branchID) + "-" + kVersion;
}

std::string BaseScreen::trayToolTip() {
  return "Kestrun POS Windows İstemcisi (" + session().user().user.userName + ")";
}

namespace {
// A call of the host's plug-ins for `owner`: the plug-in finishes it, the
// wait ends with the owner's page.
QCoro::Task<> callLogged(const QObject* owner, std::string channelName, std::string method, rec::Json args) {
  QCoro::Task<ChannelResult> call = Channels::call(channelName, method, std::move(args));
  ChannelResult r = co_await ui::owned(owner, std::move(call));
  if (!r.ok())
    console("base screen: " + channelName + "." + method + " failed: " + r.error.code + " " +
            r.error.message);
}
}  // namespace

QCoro::Task<> BaseScreen::_initTray() {
  rec::Json icon;
  icon["iconPath"] = "icon/app.ico";
  co_await callLogged(this, channel::kTrayManager, "setIcon", std::move(icon));
  rec::Json title;
  title["title"] = windowTitle();
  co_await callLogged(this, channel::kWindowManager, "setTitle", std::move(title));
  rec::Json item;
  item["key"] = "exit";
  item["label"] = "Çıkış";
  item["type"] = "normal";
  item["disabled"] = false;
  rec::Json menu;
  menu["items"] = rec::Json::array({item});
  co_await callLogged(this, channel::kTrayManager, "setContextMenu", std::move(menu));
  rec::Json tip;
  tip["toolTip"] = trayToolTip();
  co_await callLogged(this, channel::kTrayManager, "setToolTip", std::move(tip));
}

QCoro::Task<> BaseScreen::_init() {
  rec::Json prevent;
  prevent["isPreventClose"] = true;
  co_await callLogged(this, channel::kWindowManager, "setPreventClose", std::move(prevent));
  if (isRegisterHolder() && !session().isSplashShown()) openSplash();
}

bool BaseScreen::isRegisterHolder() {
  return guid::sameNonEmpty(session().user().user.guid, session().user().cashRegister.userGuid);
}

void BaseScreen::openSplash() {
  Navigator* nav = Navigator::of(this);
  if (!nav) return;
  session().setIsSplashShown(true);
  nav->push(this, new SplashPage());
}

QCoro::Task<> BaseScreen::onWindowClose() {
  // Hidden, the program is brought back only through its tray icon: where
  // the desktop shows none, the window is minimised instead, so that the
  // program never runs on out of sight.
  QCoro::Task<ChannelResult> asked = Channels::call(channel::kTrayManager, "isAvailable");
  ChannelResult tray = co_await ui::owned(this, std::move(asked));
  if (!(tray.ok() && tray.value.is_boolean() && tray.value.get<bool>())) {
    console("window close request: no system tray, the window is minimised");
    Channels::invoke(channel::kWindowManager, "minimize");
    co_return;
  }
  console("window close request: the app keeps running in the tray");
  Channels::invoke(channel::kWindowManager, "hide");
  try {
    Utulity::showTrayBalloon();
  } catch (const std::exception& e) {
    console(std::string("tray notice: ") + e.what());
  }
}

void BaseScreen::onTrayIconMouseDown() {
  Channels::invoke(channel::kWindowManager, "show");
  Channels::invoke(channel::kWindowManager, "focus");
  Channels::invoke(channel::kTrayManager, "popUpContextMenu");
}

void BaseScreen::onTrayMenuItemClick(const std::string& key) {
  if (key == "exit") Utulity::close();
}

// ---- push notifications -------------------------------------------------------------

QCoro::Task<> BaseScreen::routePushNotification() {
  const std::string screen = pushData.screen;
  const std::string value = pushData.value;
  pushData.screen.clear();
  if (screen != "MessageView" && screen != "CaseTransactionRequestConfirmation") co_return;
  bool isNumber = false;
  const std::int64_t id = QString::fromStdString(value).toInt(&isNumber);
  if (!isNumber) {
    console("push notification: not an id: " + value);
    co_return;
  }
  if (screen == "MessageView") {
    DeleteMessageParameter p;
    p.id = id;
    ApiResult r = co_await RestApi().ownedBy(this).post(p.toJson(), "/api/message/get");
    if (!r.result) co_return;
    try {
      Message m = rec::read<Message>(*r.result);
      co_await wing::MessagesRoutes::current().openMessageView(this, std::move(m));
    } catch (const std::exception& e) {
      console(std::string("push notification: message not readable: ") + e.what());
    }
  } else {
    CaseTransactionConfirmationParameter p;
    p.id = id;
    p.isConfirm = false;
    ApiResult r = co_await RestApi().ownedBy(this).post(p.toJson(), "/api/CaseTransaction/get");
    if (!r.result) co_return;
    try {
      CaseTransaction t = rec::read<CaseTransaction>(*r.result);
      co_await wing::TillRoutes::current().openCaseTransactionConfirmation(this, std::move(t));
    } catch (const std::exception& e) {
      console(std::string("push notification: till transaction not readable: ") + e.what());
    }
  }
}

// ---- hub -------------------------------------------------------------------------------

void BaseScreen::listenerMessage() {
  const std::shared_ptr<hub::HubConnection>& connection = session().hubConnection();
  // Registered with the page: it ends when the page closes.
  connection->on("ReceiveMessage", this, [this](const hub::HubArgs& args) { onReceiveMessage(args); });
  // Stays with this connection, also when the page goes.
  // Guard kept: the forced logout's handler stays with the hub connection after the base screen is gone
  QPointer<BaseScreen> self(this);
  connection->on("LogOutConnection", [self](const hub::HubArgs& args) {
    // Guard kept: the forced logout's handler stays with the hub connection after the base screen is gone
    if (self) {
      self->onLogOutConnection(args);
    } else {
      ui::spawn(nullptr, BaseScreen::forcedLogoutFlow(nullptr), "BaseScreen.forcedLogoutFlow");
    }
  });
}

void BaseScreen::onReceiveMessage(const hub::HubArgs& args) {
  MessagingData message;
  try {
    message = MessagingData::fromArguments(args);
  } catch (const std::exception& e) {
    console(std::string("ReceiveMessage: not decodable, dropped: ") + e.what());
    return;
  }
  ui::spawn(this, dispatch(std::move(message)), "BaseScreen.dispatch");
}

QCoro::Task<> BaseScreen::dispatch(MessagingData m) {
  try {
    switch (m.ProcessType) {
      case ProcessTypes::P2PPaymentRequest:
      case ProcessTypes::P2PInvoiceCancel:
      case ProcessTypes::P2PPaymentReloadTransaction: {
        // Only a request addressed to this terminal's register holder opens
        // the cashier page.
        std::optional<TableInfo> info = Cashier::relayedRequest(m, session().user());
        if (!info) {
          console(std::string("ReceiveMessage ") + processTypeName(m.ProcessType) +
                  ": not for this terminal, dropped");
          co_return;
        }
        co_await openCashier(std::move(*info));
        co_return;
      }
      case ProcessTypes::OpenDrawer:
        co_await openDrawer();
        co_return;
      case ProcessTypes::P2PZReport:
        if (!Cashier::acceptsRelayedZReport(session().user())) co_return;
        co_await zReport(Cashier::zReportRequester(m));
        co_return;
      case ProcessTypes::TicketAnswer:
        ui::spawn(
            this,
            Dialogs::messageDialog(QString::fromStdString(m.Values.value_or("")), DialogIcon::Info, this),
            "BaseScreen.messageDialog");
        co_return;
      default:
        break;
    }
    if (m.sound_id == 0) m.sound_id = 3;
    switch (m.ProcessType) {
      case ProcessTypes::Message:
        co_await handleMessageRecord(std::move(m));
        break;
      case ProcessTypes::Call: {
        // Only a station whose user takes calls shows them (the kitchen
        // display and the order-ready board are never covered by a caller).
        if (!duties::takesCalls(session().user().user)) {
          console("ReceiveMessage Call: this station's user takes no calls, dropped");
          break;
        }
        Customers caller = rec::read<Customers>(m.Values.value_or(""));
        caller.arrivedAt = localNow();
        session().editCallers()->push_back(std::move(caller));
        ui::spawn(this, callermessage(this), "BaseScreen.callermessage");
        NotificationAlerts().show(3);
        break;
      }
      case ProcessTypes::ProductUpdate:
        productReload_.request();
        break;
      case ProcessTypes::AppUpdate:
        ui::spawn(this, checkVersion(), "BaseScreen.checkVersion");
        break;
      default:
        break;  // left to the handlers of other pages
    }
  } catch (const std::exception& e) {
    console(std::string("ReceiveMessage ") + processTypeName(m.ProcessType) + ": dropped: " + e.what());
  }
}

QCoro::Task<> BaseScreen::openCashier(TableInfo info) {
  co_await wing::CashierRoutes::current().openCashier(this, std::move(info));
  if (!session().isSplashShown()) openSplash();
}

QCoro::Task<> BaseScreen::zReport(std::string requester) {
  // The terminal's end of day runs to its end; the wait for it ends with the
  // base screen (ui::PageClosed passes the catch below).
  bool done = false;
  try {
    QCoro::Task<bool> run = wing::BatchEndOfDay::current().run(this, true, requester);
    done = co_await std::move(run);
  } catch (const std::exception& e) {
    console(std::string("end of day failed: ") + e.what());
    co_return;
  }
  if (!done) co_return;
  if (isRegisterHolder() && !session().isSplashShown()) openSplash();
}

QCoro::Task<> BaseScreen::handleMessageRecord(MessagingData m) {
  Message msg = rec::read<Message>(m.Values.value_or(""));
  if (msg.messageType == 0 || msg.messageType == 1) {
    ui::spawn(this, Dialogs::message(m.sound_id, std::move(msg), this), "BaseScreen.message");
    co_return;
  }
  if (msg.messageType != 2) co_return;
  // A new platform order is for the stations whose user takes package orders.
  if (!duties::takesPlatformOrders(session().user().userRole)) {
    console("ReceiveMessage Message: a platform order, this station's user takes none, dropped");
    co_return;
  }
  VendorOrderDetail detail = rec::read<VendorOrderDetail>(msg.data);
  // An order is known by its platform id (or its sale's id when the platform
  // names none); an order that names neither is announced every time, never
  // taken for another.
  const std::string orderId = detail.announcedKey();
  if (!orderId.empty()) {
    if (std::find(session().packageReminder().begin(), session().packageReminder().end(), orderId) !=
        session().packageReminder().end())
      co_return;
    session().editPackageReminder()->push_back(orderId);
  }
  msg.body.clear();
  const bool openPopUp = !detail.checksVendor.isVendorConfirm.has_value() || msg.isOpenPopUp;
  ui::spawn(this, Dialogs::message(m.sound_id, std::move(msg), this), "BaseScreen.message");
  if (openPopUp)
    co_await wing::DeliveryRoutes::current().openNewPackageOrderDetail(this, 120, std::move(detail));
}

// ---- incoming calls ---------------------------------------------------------------------

QCoro::Task<> BaseScreen::callermessage(QWidget* context) {
  // Newest first. A new call is the newest, so the list is sorted already
  // and each call of a flood costs one pass, not a sort.
  auto newestFirst = [](const Customers& a, const Customers& b) { return a.arrivedAt > b.arrivedAt; };
  if (!std::is_sorted(session().callers().begin(), session().callers().end(), newestFirst))
    std::stable_sort(session().editCallers()->begin(), session().editCallers()->end(), newestFirst);
  if (!session().isCallerListOpen() && session().currentPage() != "cashier") {
    session().setIsCallerListOpen(true);
    co_await wing::CustomersRoutes::current().openCallerList(context);
    co_return;
  }
  showCallerSnack(context);
}

QString BaseScreen::callerLine(const Customers& caller) {
  if (caller.id < 1)
    return QString::fromStdString(caller.gsm + " " + " / " + caller.tableName) +
           AppLocalizations::of("ariyor");
  return QString::fromStdString(caller.name + " " + caller.surname);
}

void BaseScreen::showCallerSnack(QWidget* context) {
  if (session().callers().empty()) return;
  Navigator* nav = Navigator::of(context ? context : this);
  if (!nav) return;
  // One notice at a time: the newest call replaces the one shown, so a flood
  // of calls never piles notices up.
  for (QWidget* shown : nav->overlayLayer()->findChildren<QWidget*>(QStringLiteral("callerSnackBar"),
                                                                    Qt::FindDirectChildrenOnly)) {
    shown->setObjectName(QString());
    shown->hide();
    shown->deleteLater();
  }
  const snack::Bar snackBar = snack::make(nav, QStringLiteral("callerSnackBar"));
  QWidget* bar = snackBar.widget;
  QHBoxLayout* row = snackBar.row;
  QFont big = bar->font();
  big.setPointSize(30);
  big.setBold(true);
  auto* icon = new QLabel(bar);
  icons::set(icon, Icon::Phone, 40, QColor(0x4C, 0xAF, 0x50));
  icon->setObjectName(QStringLiteral("callerSnackIcon"));
  auto* text = new QLabel(callerLine(session().callers().front()), bar);
  text->setObjectName(QStringLiteral("callerSnackText"));
  text->setTextFormat(Qt::PlainText);
  text->setFont(big);
  text->setStyleSheet(sheet::text(Qt::white));
  row->addWidget(icon);
  row->addWidget(text, 1);
  snack::show(nav, bar);
}

// ---- version -----------------------------------------------------------------------------

QCoro::Task<> BaseScreen::checkVersion() {
  ApiResult r = co_await RestApi().ownedBy(this).get("/api/version/get?devicetypeid=3");
  if (!r.result) co_return;
  if (!isNewerVersion(*r.result)) co_return;
  const bool yes = co_await Dialogs::YesNoDialog(
      AppLocalizations::of("yeni_versiyon_hazir_guncellemek_ister_misiniz"), this);
  if (!yes) co_return;
  rec::Json args;
  args["url"] = "KestrunPOSUpdater:";
  Channels::invoke(channel::kUrlLauncher, "launch", args);
}

bool BaseScreen::isVersion(const std::string& text) {
  return versionParts(text).has_value();
}

bool BaseScreen::isNewerVersion(const std::string& serverResult) {
  auto server = versionParts(serverResult);
  auto own = versionParts(kVersion);
  return server && own && isNewer(*server, *own);
}

// ---- the cash drawer -----------------------------------------------------------------------

QCoro::Task<> BaseScreen::openDrawer() {
  // The printer gets the pulse whatever the page does; the page's wait ends with it.
  QCoro::Task<cashdrawer::Result> pulse =
      cashdrawer::pulse(session().user().billPrinter, cashdrawer::baseScreenBytes());
  cashdrawer::Result r = co_await ui::owned(this, std::move(pulse));
  if (r.sent() || r.outcome == cashdrawer::Outcome::BadAddress) co_return;
  console("drawer: " + r.error);
  ui::spawn(this, Dialogs::messageDialog(QStringLiteral("çekmece açılamıyor"), DialogIcon::Info, this),
            "BaseScreen.messageDialog");
}

// ---- forced logout -----------------------------------------------------------------------

void BaseScreen::onLogOutConnection(const hub::HubArgs&) {
  ui::spawn(this, forcedLogoutFlow(this), "BaseScreen.forcedLogoutFlow");
}

QCoro::Task<> BaseScreen::forcedLogout() {
  co_await forcedLogoutFlow(this);
}

QCoro::Task<> BaseScreen::forcedLogoutFlow(QPointer<QWidget> context) {
  if (forcedLogoutUnderWay) co_return;  // one notice and one exit, however many messages come
  forcedLogoutUnderWay = true;
  std::shared_ptr<hub::HubConnection> connection = session().hubConnection();
  // Asked to stop without waiting; the connection keeps itself alive meanwhile.
  ui::spawn(nullptr, connection->stop(), "BaseScreen.stop");
  co_await TaskRunner::instance().delay(kStopWait);
  try {
    connection->setBaseUrl(QString());
  } catch (const std::exception& e) {
    // Still going down: the address stays, but the session ends all the same.
    console(std::string("LogOutConnection: the hub address cannot be cleared: ") + e.what());
  }
  // The exit is armed before any dialog, so nothing the dialogs do can hold it.
  TaskRunner::instance().post(kExitDelay, [] {
    forcedLogoutUnderWay = false;
    Utulity::close();
  });
  Message msg;
  msg.subject = "Oturum sonlandırma";
  msg.body = "Başka bir aygıtta oturumunuz açtığınız için oturumunuz sonlandırıldı.";
  msg.notificationType = NotificationType::Error;
  msg.isOpenPopUp = true;
  msg.sendUserName = session().user().user.name;
  msg.receiverUserName = session().user().user.name;
  // Guard kept: the forced logout's exit runs on after the page that heard it closed (or without one)
  if (!context) co_return;
  ui::spawn(context.data(),
            Dialogs::messageDialog(QString::fromStdString(msg.body), DialogIcon::Info, context),
            "BaseScreen.messageDialog");
  ui::spawn(context.data(), Dialogs::message(2, std::move(msg), context), "BaseScreen.message");
}
