#include "Pages/delivery/PackageService.h"

#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "Auth/PermissionControl.h"
#include "Data/Couriers.h"
#include "Data/Money.h"
#include "Data/RestApi.h"
#include "Enums/ProcessTypes.h"
#include "Models/CourierParameters.h"
#include "Models/MessagingData.h"
#include "Models/OrderMenuParameters.h"
#include "Models/Parameters.h"
#include "Models/TableInfo.h"
#include "Pages/cashier/CashierRoutes.h"
#include "Pages/delivery/DeliveryRoutes.h"
#include "Pages/delivery/Maps.h"
#include "Pages/shell/ShellRoutes.h"
#include "Pages/widgets/EDocumentPopups.h"
#include "Pages/widgets/TitleBar.h"
#include "Session/AppHelpers.h"
#include "Session/Session.h"
#include "Session/Startup.h"
#include "localization/AppLocalizations.h"
#include "platform/channels/Channels.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/LocalizedText.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace {

constexpr auto kFlashDelay = std::chrono::milliseconds(500);
constexpr const char* kSearchUrl = "https://www.openstreetmap.org/search?query=";

QLabel* label(const QString& text, QWidget* parent, const QString& style = QString(),
              const QString& name = QString()) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  if (!style.isEmpty()) l->setStyleSheet(style);
  if (!name.isEmpty()) l->setObjectName(name);
  return l;
}

// A row that reports a tap outside its buttons.
class RowFrame final : public QFrame {
 public:
  std::function<void()> onTap;
  using QFrame::QFrame;

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap) onTap();
  }
};

// The order-number dialog: a field and "kapat" / "tamam".
class OrderNoDialog final : public Page {
 public:
  OrderNoDialog() {
    setObjectName(QStringLiteral("orderNoDialog"));
    setKind(Kind::Dialog);
    setBarrierDismissible(true);
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#orderNoDialog { background: white; }"));
    setMinimumWidth(360);
    auto* column = new QVBoxLayout(this);
    field = new QLineEdit(this);
    field->setObjectName(QStringLiteral("orderNoField"));
    field->setPlaceholderText(l10n::text("siparis_no"));
    field->setInputMethodHints(Qt::ImhDigitsOnly);
    column->addWidget(label(l10n::text("siparis_no"), this));
    column->addWidget(field);
    auto* buttons = new QHBoxLayout();
    close = new QPushButton(l10n::text("kapat"), this);
    close->setObjectName(QStringLiteral("orderNoClose"));
    ok = new QPushButton(l10n::text("tamam"), this);
    ok->setObjectName(QStringLiteral("orderNoOk"));
    ok->setStyleSheet(QStringLiteral("color: white; background: #4CAF50;"));
    buttons->addWidget(close);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    column->addLayout(buttons);
    connect(close, &QPushButton::clicked, this, [this] { back(); });
    connect(field, &QLineEdit::returnPressed, ok, &QPushButton::click);
  }
  QLineEdit* field = nullptr;
  QPushButton* close = nullptr;
  QPushButton* ok = nullptr;

 protected:
  void afterFirstFrame() override { field->setFocus(); }
};

// Opens the maps application for an order: at its position, else with a
// search for its address.
void openMapFor(const ChecksVendor& order) {
  rec::Json args = rec::Json::object();
  if (std::optional<MapMarker> at = couriers::readNavigationAddress(order.navigationAddress)) {
    args["latitude"] = at->latitude;
    args["longitude"] = at->longitude;
  } else {
    const QByteArray query = QUrl::toPercentEncoding(qs(order.customerAddress));
    args["url"] = std::string(kSearchUrl) + query.toStdString();
  }
  Channels::invoke(channel::kMapsLauncher, "openMap", args);
}

QPushButton* chipButton(const QString& text, QWidget* parent, const QString& name) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(name);
  b->setFlat(true);
  b->setStyleSheet(QStringLiteral("color: black; text-align: left;"));
  return b;
}

QLabel* chipBox(Icon icon, const QString& text, QWidget* parent, const QString& name) {
  auto* l =
      label(icons::available() ? icons::glyph(icon) + QLatin1Char(' ') + text : text, parent,
            QStringLiteral(
                "background: #F44336; color: white; font-weight: bold; border-radius: 4px; padding: 2px;"),
            name);
  if (icons::available()) l->setText(text);
  l->setFixedWidth(140);
  return l;
}

}  // namespace

PackageServiceState::PackageServiceState() {
  setObjectName(QStringLiteral("packageServicePage"));
  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  TitleBar bar = makeTitleBar(this, QStringLiteral("packageServiceBar"), QStringLiteral("packageServiceBack"),
                              QStringLiteral("packageServiceTitle"), l10n::text("paket_servis"));
  bar.title->setAlignment(Qt::AlignCenter);
  connect(bar.back, &QToolButton::clicked, this, [this] { finish(true); });
  auto barButton = [&](const QString& name, Icon icon, const QString& text) {
    auto* b = new QToolButton(bar.bar);
    b->setObjectName(name);
    b->setAutoRaise(true);
    b->setStyleSheet(QStringLiteral("color: white;"));
    icons::set(b, icon, 24, Qt::white);
    if (!text.isEmpty()) {
      b->setText(text);
      b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    bar.row->addWidget(b);
    return b;
  };
  if (session().user().user.isActivePinPad) {
    QToolButton* exit = barButton(QStringLiteral("packageServiceExit"), Icon::Close, QStringLiteral("Çıkış"));
    connect(exit, &QToolButton::clicked, this,
            [this] { ui::spawn(this, openPinPad(), "PackageService.openPinPad"); });
  }
  QToolButton* map =
      barButton(QStringLiteral("packageServiceMap"), Icon::Place, QStringLiteral("Haritada Göster"));
  connect(map, &QToolButton::clicked, this,
          [this] { ui::spawn(this, openMaps(), "PackageService.openMaps"); });
  QToolButton* add = barButton(QStringLiteral("packageServiceAdd"), Icon::Add, QString());
  connect(add, &QToolButton::clicked, this,
          [this] { ui::spawn(this, carrierrInputCheckcsID(), "PackageService.orderNumber"); });
  flash_ = barButton(QStringLiteral("packageServiceFlash"), Icon::Sun, QString());
  flash_->setIconSize(QSize(32, 32));
  icons::set(flash_, Icon::Sun, 32, palette::textOn(palette::primary()));
  connect(flash_, &QToolButton::clicked, this, [this] { toggleFlash(); });
  barButton(QStringLiteral("packageServiceQr"), Icon::Numbers, QString());  // no scanner behind it
  page->addWidget(bar.bar);

  scanArea_ = new QWidget(this);
  scanArea_->setObjectName(QStringLiteral("packageServiceScanArea"));
  scanArea_->setVisible(false);
  page->addWidget(scanArea_, 1);

  tabs_ = new QTabBar(this);
  tabs_->setObjectName(QStringLiteral("packageServiceTabs"));
  tabs_->setExpanding(true);
  tabs_->setDrawBase(false);
  tabs_->setStyleSheet(
      QStringLiteral("QTabBar { background: #673AB7; } QTabBar::tab { color: white; padding: 8px; "
                     "background: #673AB7; } QTabBar::tab:selected { border-bottom: 3px solid white; }"));
  for (int i = 0; i < 3; ++i) tabs_->addTab(qs(couriers::tabLabel(i, i == 1, 0)));
  tabs_->setCurrentIndex(1);
  page->addWidget(tabs_);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("packageServiceList"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  listHost_ = new QWidget(scroll);
  list_ = new QVBoxLayout(listHost_);
  list_->setContentsMargins(0, 0, 0, 0);
  list_->setSpacing(0);
  scroll->setWidget(listHost_);
  page->addWidget(scroll, 1);

  // The hub: a change of a delivery status reloads the tab while the page is
  // open; the page is the handler's context, so the handler ends when it closes.
  session().hub().on("ReceiveMessage", this, [this](const hub::HubArgs& args) { onHubMessage(args); });
  redraw();
}

PackageServiceState::~PackageServiceState() {
  if (runner_ && flashTask_) runner_->cancel(flashTask_);
}

LocalDateTime PackageServiceState::now() const {
  return now_ ? now_() : localNow();
}

// ---- life ------------------------------------------------------------------------------

void PackageServiceState::afterFirstFrame() {
  runner_ = &TaskRunner::instance();
  tabsReady_ = true;
  connect(tabs_, &QTabBar::currentChanged, this, [this](int index) { updatePage(index); });
  ui::spawn(this, getVendorOrdersApi(), "PackageService.init");
}

void PackageServiceState::dispose() {
  if (runner_ && flashTask_) runner_->cancel(flashTask_);
  flashTask_ = 0;
  vendorOrdersResult = ApiResult{};
  isScanAreaShown = false;
}

void PackageServiceState::onHubMessage(const hub::HubArgs& args) {
  MessagingData m;
  try {
    m = MessagingData::fromArguments(args);
  } catch (const std::exception&) {
    return;
  }
  if (m.ProcessType == ProcessTypes::VendorStatus) hubReload_.request();
}

void PackageServiceState::updatePage(int index) {
  if (index == tabIndex || index < 0 || index > 2) return;
  tabIndex = index;
  step = index + 1;
  ui::spawn(this, getVendorOrdersApi(), "PackageService.tab");
}

// ---- the list ------------------------------------------------------------------------

QCoro::Task<> PackageServiceState::getVendorOrdersApi() {
  const int askedTab = tabsReady_ ? tabIndex : 1;
  const VendorChecksParameter body = VendorChecksParameter::courierPackages(
      couriers::deliveryStatusOfTab(askedTab), session().user().user.id);
  const std::uint64_t seq = ++loadSeq_;
  ApiResult answer = co_await RestApi().post(body.toJson(), "/api/carrier/GetPackageAll", this);
  ++answersArrived_;
  // Only the latest load is shown: an older answer that arrives last is dropped.
  if (seq != loadSeq_) co_return;
  if (!answer.ok()) {
    co_await showRefusal(qs(answer.firstMessage()));
    co_return;
  }
  std::vector<ChecksVendor> orders;
  bool readable = true;
  if (answer.result && *answer.result != "[]") {
    try {
      orders = answer.result.readList<ChecksVendor>();
    } catch (const std::exception& e) {
      startup::reportError(std::string("courier packages not readable: ") + e.what(), "PackageService.load");
      readable = false;
    }
  }
  if (!readable) {
    co_await showRefusal(QString::fromUtf8(RestApi::kErrorText));
    co_return;
  }
  vendorOrdersResult = std::move(answer);
  vendorOrders = std::move(orders);
  countTab_ = askedTab;
  const int count = int(vendorOrders.size());
  (askedTab == 0 ? readyCount : askedTab == 2 ? deliveredCount : myPackagesCount) = count;
  redraw();
}

QCoro::Task<> PackageServiceState::showRefusal(QString text) {
  if (refusalShown_) co_return;  // one dialog at a time, however often the hub reloads
  refusalShown_ = true;
  co_await Dialogs::messageDialog(std::move(text), DialogIcon::Warning, this);
  refusalShown_ = false;
}

QStringList PackageServiceState::tabLabels() const {
  QStringList out;
  for (int i = 0; i < tabs_->count(); ++i) out << tabs_->tabText(i);
  return out;
}

QList<QWidget*> PackageServiceState::rows() const {
  QList<QWidget*> out;
  for (int i = 0; i < list_->count(); ++i)
    if (QWidget* w = list_->itemAt(i)->widget()) out << w;
  return out;
}

void PackageServiceState::redraw() {
  const int counts[3] = {readyCount, myPackagesCount, deliveredCount};
  for (int i = 0; i < 3; ++i) tabs_->setTabText(i, qs(couriers::tabLabel(i, i == tabIndex, counts[i])));
  ui::clearLayout(list_, ui::Old::Deleted);
  for (std::size_t i = 0; i < vendorOrders.size(); ++i) list_->addWidget(row(i));
  list_->addStretch(1);
}

QWidget* PackageServiceState::row(std::size_t index) {
  const ChecksVendor& order = vendorOrders[index];
  auto* frame = new RowFrame(listHost_);
  frame->setObjectName(QStringLiteral("packageRow"));
  frame->setProperty("checksId", QVariant::fromValue<qlonglong>(order.id));
  frame->setAttribute(Qt::WA_StyledBackground);
  const QString background = index % 2 == 0 ? QStringLiteral("#ECEFF1") : QStringLiteral("white");
  frame->setProperty("background", background);
  frame->setStyleSheet(
      QStringLiteral("#packageRow { background: %1; border-bottom: 1px solid rgba(0,0,0,66); }")
          .arg(background));
  const std::int64_t id = order.id;
  frame->onTap = [this, id] { ui::spawn(this, openDetail(id), "PackageService.detail"); };

  // The spans of a 12-column grid: stacked on narrow screens, then 2/8/2,
  // 1/9/2 and 1/10/1.
  const int w = width();
  QBoxLayout* layout = w < 576 ? static_cast<QBoxLayout*>(new QVBoxLayout(frame)) : new QHBoxLayout(frame);
  const int left = w < 768 ? 2 : 1;
  const int middle = w < 768 ? 8 : w < 992 ? 9 : 10;
  const int right = w < 992 ? 2 : 1;
  layout->addWidget(leftColumn(order, frame), left);
  layout->addWidget(middleColumn(order, frame), middle);
  layout->addWidget(rightColumn(order, frame), right);
  return frame;
}

QWidget* PackageServiceState::leftColumn(const ChecksVendor& order, QWidget* parent) {
  auto* column = new QWidget(parent);
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(5, 5, 5, 5);
  auto* logo = new QToolButton(column);
  logo->setObjectName(QStringLiteral("packageLogo"));
  logo->setFixedSize(60, 60);
  logo->setAutoRaise(true);
  const QString asset = AppLocalizations::assetRoot() + QStringLiteral("/images/vendor/") +
                        QString::number(order.vendorID) + QStringLiteral(".svg");
  if (QFile::exists(asset)) {
    logo->setIcon(QIcon(asset));
    logo->setIconSize(QSize(50, 50));
  } else {
    logo->setText(qs(order.vendorShortName.empty() ? order.vendorName : order.vendorShortName));
  }
  connect(logo, &QToolButton::clicked, this,
          [this, order] { ui::spawn(this, logoTapped(order), "PackageService.logo"); });
  v->addWidget(logo);
  v->addWidget(label(QString::number(order.id), column, QStringLiteral("font-size: 9pt;"),
                     QStringLiteral("packageId")));
  if (!order.eInvoiceNo.empty()) {
    auto* invoice = new QPushButton(qs(order.eInvoiceNo), column);
    invoice->setObjectName(QStringLiteral("packageInvoice"));
    invoice->setFlat(true);
    icons::set(invoice, Icon::Receipt, 13, Qt::black);
    invoice->setStyleSheet(QStringLiteral("color: black; font-size: 9pt; text-align: left;"));
    connect(invoice, &QPushButton::clicked, this, [this, order] {
      if (Navigator* nav = Navigator::of(this)) nav->push(this, new eInvoiceRecent(order));
    });
    v->addWidget(invoice);
  }
  v->addStretch(1);
  return column;
}

QWidget* PackageServiceState::middleColumn(const ChecksVendor& order, QWidget* parent) {
  auto* column = new QWidget(parent);
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(4, 4, 4, 4);
  auto* line1 = new QHBoxLayout();
  QLabel* numbers = label(
      QStringLiteral("#") + QString::number(order.checkNo) + QStringLiteral(" / ") + qs(order.vendorCheckNo),
      column, QStringLiteral("font-weight: bold;"), QStringLiteral("packageNumbers"));
  numbers->setFixedWidth(140);
  line1->addWidget(numbers);
  line1->addWidget(label(qs(order.customerName), column, QStringLiteral("font-weight: bold;"),
                         QStringLiteral("packageCustomer")),
                   1);
  v->addLayout(line1);
  auto* line2 = new QHBoxLayout();
  QLabel* time = label(qs(couriers::stepTime(step, order, now(), l10n::text("dk").toStdString())), column,
                       QStringLiteral("color: black;"), QStringLiteral("packageStepTime"));
  time->setFixedWidth(140);
  line2->addWidget(time);
  line2->addWidget(label(qs(order.vendorShortName), column, QStringLiteral("font-weight: bold;"),
                         QStringLiteral("packageBranch")),
                   1);
  v->addLayout(line2);

  auto* chips = new QHBoxLayout();
  const std::int64_t status = order.vendorDeliveryStatusID;
  if (status == 6 || status == 7)
    chips->addWidget(chipBox(Icon::Cancel, l10n::text("iptal"), column, QStringLiteral("packageCancelled")));
  if (status == 9 || status == 1) {
    QString text = l10n::text(status == 9 ? "siparis_hazirlandi" : "sipairs_hazirlaniyor") +
                   QLatin1Char(' ') +
                   qs(couriers::preparedTime(order.preparedDate, now(), l10n::text("dk").toStdString()));
    auto* prepared = new QPushButton(text.trimmed(), column);
    prepared->setObjectName(QStringLiteral("packagePrepared"));
    icons::set(prepared, Icon::Check, 16, Qt::white);
    prepared->setStyleSheet(
        QStringLiteral("color: white; border-radius: 4px; padding: 2px 6px; background: %1;")
            .arg(status == 9 ? QStringLiteral("#4CAF50") : QStringLiteral("#FF5722")));
    chips->addWidget(prepared);  // nothing to do on this page
  }
  if (order.scheduledDeliveryTime)
    chips->addWidget(chipBox(Icon::Timer, qs(HourString(order.scheduledDeliveryTime)), column,
                             QStringLiteral("packageScheduled")));
  auto textChip = [&](Icon icon, const QColor& colour, const std::string& text, const QString& name,
                      DialogIcon dialogIcon) {
    auto* i = new QLabel(column);
    icons::set(i, icon, 16, colour);
    chips->addWidget(i);
    QPushButton* b = chipButton(qs(text), column, name);
    b->setMaximumWidth(240);
    const QString shown = qs(text);
    connect(b, &QPushButton::clicked, this, [this, shown, dialogIcon] {
      ui::spawn(this, Dialogs::messageDialog(shown, dialogIcon, this), "PackageService.chip");
    });
    chips->addWidget(b);
  };
  if (!order.customerAddress.empty())
    textChip(Icon::Place, palette::kRed, order.customerAddress, QStringLiteral("packageAddress"),
             DialogIcon::Info);
  if (!order.vendorNotes.empty())
    textChip(Icon::Info, palette::kRed, order.vendorNotes, QStringLiteral("packageVendorNotes"),
             DialogIcon::Info);
  if (!order.paymentNote.empty())
    textChip(Icon::Info, palette::kRed, order.paymentNote, QStringLiteral("packagePaymentNote"),
             DialogIcon::Info);
  auto* pin = new QLabel(column);
  icons::set(pin, Icon::Place, 16, palette::kGreen);
  chips->addWidget(pin);
  QPushButton* map = chipButton(l10n::text("harita"), column, QStringLiteral("packageMap"));
  connect(map, &QPushButton::clicked, this, [order] { openMapFor(order); });
  chips->addWidget(map);
  chips->addStretch(1);
  v->addLayout(chips);
  return column;
}

QWidget* PackageServiceState::rightColumn(const ChecksVendor& order, QWidget* parent) {
  auto* column = new QWidget(parent);
  auto* v = new QVBoxLayout(column);
  v->setContentsMargins(4, 4, 4, 4);
  QLabel* amount = label(QString::fromStdString(money::text(order.amount)), column,
                         QStringLiteral("font-weight: bold; font-size: 16pt; text-decoration: line-through;"),
                         QStringLiteral("packageAmount"));
  amount->setAlignment(Qt::AlignRight);
  QLabel* net =
      label(QString::fromStdString(money::text(order.netAmount)), column,
            QStringLiteral("font-weight: bold; font-size: 16pt;"), QStringLiteral("packageNetAmount"));
  net->setAlignment(Qt::AlignRight);
  v->addWidget(amount);
  v->addWidget(net);
  if (step == 2) {
    QLabel* request =
        label(qs(order.paymentRequestTypeName), column, QString(), QStringLiteral("packagePaymentRequest"));
    request->setAlignment(Qt::AlignRight);
    v->addWidget(request);
  }
  if (step == 2 || step == 3) {
    auto* line = new QFrame(column);
    line->setFrameShape(QFrame::HLine);
    v->addWidget(line);
    QLabel* courier = label(qs(order.vendorDeliveryUserName), column, QStringLiteral("font-weight: bold;"),
                            QStringLiteral("packageCourier"));
    courier->setAlignment(Qt::AlignRight);
    v->addWidget(courier);
  }
  v->addStretch(1);
  return column;
}

// ---- the roads of a row ----------------------------------------------------------------

QCoro::Task<> PackageServiceState::logoTapped(ChecksVendor order) {
  switch (tabs_->currentIndex()) {
    case 0:
      co_await setCarrierOrder(std::move(order));
      break;
    case 1:
      if (order.isVendorCollect)
        co_await vendorPayment(std::move(order));
      else
        co_await cashierPayment(std::move(order));
      break;
    default:
      break;  // Teslim: nothing
  }
}

QCoro::Task<> PackageServiceState::setCarrierOrder(ChecksVendor order) {
  const QString question =
      QStringLiteral("#") + QString::number(order.checkNo) +
      QStringLiteral(" numaralı sipariş taşınmak üzere teslim alıyorsunuz emin misiniz?");
  if (!co_await Dialogs::YesNoDialog(question, this)) co_return;
  NotificationAlerts().show(2);
  couriers::SetCashierParameter body;
  body.langID = session().user().user.languageID;
  body.userID = session().user().user.id;
  body.checksID = order.id;
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/Carrier/SetCarrierUser", this);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
    co_return;
  }
  co_await getVendorOrdersApi();
}

QCoro::Task<> PackageServiceState::vendorPayment(ChecksVendor order) {
  const QString question =
      QStringLiteral("Sipariş ") + qs(order.vendorName) + QStringLiteral(" ödemeli olarak kaydedilecektir. ");
  if (!co_await Dialogs::YesNoDialog(question, this)) co_return;
  const SetOrderStatusParameter body = SetOrderStatusParameter::paidByVendor(order.id);
  ApiResult r =
      co_await RestApi().post(body.toJson(session().user().user), "/api/Carrier/PaidByVendor", this);
  if (!r.ok()) {
    co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
    co_return;
  }
  co_await getVendorOrdersApi();
}

QCoro::Task<> PackageServiceState::cashierPayment(ChecksVendor order) {
  // Taking a payment needs the same right as on the floor's package list.
  if (!PermissionControl().isPermission(session().user().userRole, Permission::TakePayment)) {
    co_await Dialogs::messageDialog(l10n::text("odeme_alma_yetkiniz_yok"), DialogIcon::Warning, this);
    co_return;
  }
  TableInfo info;
  info.customerID = order.customerID;
  info.tableName = order.customerName;
  info.checksId = order.id;
  info.checkId = order.id;
  info.adultQuantity = 1;
  info.vendorType = VendorType::GelAL;
  QCoro::Task<std::optional<bool>> cashier =
      wing::CashierRoutes::current().openCashier(this, std::move(info));
  co_await std::move(cashier);
  co_await getVendorOrdersApi();
}

QCoro::Task<> PackageServiceState::openDetail(std::int64_t checksId) {
  VendorOrderDetailParameter body;
  body.checksID = checksId;
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/order/GetVendorOrderDetail", this);
  if (!r.result) {
    if (!r.ok()) co_await Dialogs::messageDialog(qs(r.firstMessage()), DialogIcon::Warning, this);
    co_return;
  }
  std::optional<VendorOrderDetail> detail;
  try {
    detail = rec::read<VendorOrderDetail>(*r.result);
  } catch (const std::exception& e) {
    startup::reportError(std::string("package detail not readable: ") + e.what(), "PackageService.detail");
    co_return;
  }
  QCoro::Task<> open = wing::DeliveryRoutes::current().openPackageDetail(this, std::move(*detail));
  co_await std::move(open);
}

// ---- the app bar ---------------------------------------------------------------------

QCoro::Task<> PackageServiceState::carrierrInputCheckcsID() {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  auto* dialog = new OrderNoDialog();
  QPointer<OrderNoDialog> d(dialog);
  connect(dialog->ok, &QPushButton::clicked, this, [this, d] {
    d->ok->setEnabled(false);
    auto run = [](PackageServiceState* page, QPointer<OrderNoDialog> dlg) -> QCoro::Task<> {
      const QString entry = dlg->field->text();
      const bool taken = co_await page->takeOverByNumber(entry, dlg.data());
      if (!dlg) co_return;
      dlg->ok->setEnabled(true);
      if (taken) dlg->back();
    };
    ui::spawn(this, run(this, d), "PackageService.takeOver");
  });
  co_await nav->push(this, dialog);
}

QCoro::Task<bool> PackageServiceState::takeOverByNumber(QString entry, QPointer<QWidget> context) {
  QWidget* where = context ? context.data() : static_cast<QWidget*>(this);
  const couriers::OrderNumberEntry number = couriers::readOrderNumber(entry.toStdString());
  if (!number.error.empty()) {
    // Nothing is sent for an entry that is not a bill's number.
    co_await Dialogs::messageDialog(AppLocalizations::of(qs(number.error)), DialogIcon::Warning, where);
    co_return false;
  }
  orderNo = number.orderNo;
  couriers::SetCashierParameter body;
  body.langID = session().user().user.languageID;
  body.userID = session().user().user.id;
  body.checksID = number.checksId;
  ApiResult r = co_await RestApi().post(body.toJson(), "/api/Carrier/SetCarrierUser", where);
  if (!r.ok()) {
    QWidget* shownOver = context ? context.data() : static_cast<QWidget*>(this);
    co_await Dialogs::messageDialog(qs(r.firstMessage()) + QLatin1Char(' ') + qs(number.orderNo),
                                    DialogIcon::Warning, shownOver);
    co_return false;
  }
  ui::spawn(this, getVendorOrdersApi(), "PackageService.afterTakeOver");
  co_return true;
}

QCoro::Task<> PackageServiceState::openMaps() {
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  co_await nav->push(this, new Maps(couriers::mapMarkers(vendorOrders)));
}

QCoro::Task<> PackageServiceState::openPinPad() {
  if (!session().user().user.isActivePinPad || session().user().user.isOpenPinPad) co_return;
  Navigator* nav = Navigator::of(this);
  if (!nav) co_return;
  co_await wing::whilePinPadOpen([this] { return wing::ShellRoutes::current().openPinPad(this); });
  co_await getVendorOrdersApi();
}

void PackageServiceState::toggleFlash() {
  isFlashOn = !isFlashOn;
  icons::set(flash_, Icon::Sun, 32,
             isFlashOn ? QColor(0xFF, 0xEB, 0x3B) : palette::textOn(palette::primary()));
  isScanAreaShown = false;
  scanArea_->setVisible(false);
  if (!runner_) runner_ = &TaskRunner::instance();
  if (flashTask_) runner_->cancel(flashTask_);
  // The flash ends with the page: dispose() and the destructor cancel it.
  flashTask_ = runner_->post(kFlashDelay, [this] {
    flashTask_ = 0;
    isScanAreaShown = true;
    scanArea_->setVisible(true);
  });
}
