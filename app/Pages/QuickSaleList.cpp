#include "Pages/QuickSaleList.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "Auth/PermissionControl.h"
#include "Data/RestApi.h"
#include "Models/Parameters.h"
#include "Pages/Pos.h"
#include "Pages/PosIcons.h"
#include "Pages/Router.h"
#include "Session/Session.h"
#include "Utulity/ui/Dialogs.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "ui/Spawn.h"

namespace {

std::chrono::milliseconds g_longPress{500};

constexpr Argb kPurple = 0xFF7B1FA2u;
constexpr Argb kGreen = 0xFF2E7D32u;
constexpr Argb kGrey = 0xFF9E9E9Eu;
constexpr Argb kRed = 0xFFD32F2Fu;
constexpr Argb kOrange = 0xFFEF6C00u;

QLabel* cell(const QString& text, const char* name, double size, bool bold, Qt::Alignment align, bool cancelled) {
  auto* l = new QLabel(text);
  l->setObjectName(QString::fromLatin1(name));
  QFont f = TextStyle{QColor(Qt::black), size, bold}.font();
  f.setStrikeOut(cancelled);
  l->setFont(f);
  l->setAlignment(align | Qt::AlignVCenter);
  l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cancelled ? "red" : "black"));
  return l;
}

QPushButton* redButton(const QString& text, const char* name) {
  auto* b = new QPushButton(text);
  b->setObjectName(QString::fromLatin1(name));
  b->setStyleSheet(buttonStyle::button(kRed, kRed, 10, 10, 6, 6, 6));
  return b;
}

}  // namespace

// ---------------------------------------------------------------- row

std::chrono::milliseconds QuickSaleRow::longPressInterval() { return g_longPress; }
void QuickSaleRow::setLongPressInterval(std::chrono::milliseconds interval) { g_longPress = interval; }

QuickSaleRow::QuickSaleRow(const ChecksVendor& row, Actions actions, std::vector<std::string> startKeys,
                           std::vector<std::string> endKeys, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("qsRow_%1").arg(row.id));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  startPanel_ = actionPanel(startKeys);
  outer->addWidget(startPanel_);
  auto* content = new QWidget(this);
  cells_ = new QHBoxLayout(content);
  cells_->setContentsMargins(8, 6, 8, 6);
  outer->addWidget(content, 1);
  endPanel_ = actionPanel(endKeys);
  outer->addWidget(endPanel_);
  showSide(-1);

  pressTimer_.setSingleShot(true);
  connect(&pressTimer_, &QTimer::timeout, this, [this] {
    if (!pressed_ || swiped_) return;
    longFired_ = true;
    if (actions_.longPress) actions_.longPress();
  });
}

QWidget* QuickSaleRow::actionPanel(const std::vector<std::string>& keys) {
  auto* panel = new QWidget(this);
  panel->setProperty("keys", static_cast<int>(keys.size()));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (const std::string& key : keys) {
    auto* b = new QPushButton(AppLocalizations::of(QString::fromStdString(key)), panel);
    b->setObjectName(QStringLiteral("swipe_") + QString::fromStdString(key));
    const Argb colour = key == "iptal" ? kRed : kOrange;
    b->setStyleSheet(buttonStyle::button(colour, colour, 12, 12, 6, 6, 0));
    connect(b, &QPushButton::clicked, this, [this, key] {
      showSide(-1);
      if (actions_.swipe) actions_.swipe(key);
    });
    row->addWidget(b);
  }
  return panel;
}

void QuickSaleRow::showSide(int side) {
  const bool start = side == 0 && startPanel_->property("keys").toInt() > 0;
  const bool end = side == 1 && endPanel_->property("keys").toInt() > 0;
  startPanel_->setVisible(start);
  endPanel_->setVisible(end);
  shownSide_ = start ? 0 : end ? 1 : -1;
}

void QuickSaleRow::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  pressed_ = true;
  longFired_ = false;
  swiped_ = false;
  pressPos_ = e->position().toPoint();
  pressTimer_.start(g_longPress);
}

void QuickSaleRow::mouseMoveEvent(QMouseEvent* e) {
  if (!pressed_ || longFired_) return;
  const int dx = e->position().toPoint().x() - pressPos_.x();
  if (std::abs(dx) < kSwipeDistance) return;
  swiped_ = true;
  pressTimer_.stop();
  // Dragging towards the end reveals the start side's actions and back.
  showSide(dx > 0 ? 0 : 1);
}

void QuickSaleRow::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
  pressTimer_.stop();
  const bool tap = pressed_ && !longFired_ && !swiped_;
  pressed_ = false;
  if (!tap) return;
  if (shownSide_ != -1) {
    showSide(-1);  // a tap on an opened row closes its actions
    return;
  }
  if (actions_.tap) actions_.tap();
}

// ---------------------------------------------------------------- list

QuickSaleList::QuickSaleList(const ApiResult& answer, int filter, FloorRules::QuickSaleSelection selection,
                             bool mayAssignToBranch, Actions actions, QWidget* parent)
    : QWidget(parent), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("quickSaleList"));
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(QStringLiteral("#quickSaleList { background: white; }"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addWidget(bar(filter));

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("qsScroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* list = new QWidget;
  list->setObjectName(QStringLiteral("qsRows"));
  list->setAttribute(Qt::WA_StyledBackground, true);
  list->setStyleSheet(QStringLiteral("#qsRows { background: white; }"));
  auto* rowsLayout = new QVBoxLayout(list);
  rowsLayout->setContentsMargins(0, 0, 0, 0);
  rowsLayout->setSpacing(0);

  // A failed request and an empty list look the same: no movement.
  rows_ = FloorRules::quickSaleRows(answer);
  if (rows_.empty()) {
    auto* empty = new QLabel(QStringLiteral("\n") + AppLocalizations::of("hareket_yok"));
    empty->setObjectName(QStringLiteral("qsEmpty"));
    empty->setAlignment(Qt::AlignCenter);
    QFont f = empty->font();
    f.setPointSize(20);
    empty->setFont(f);
    rowsLayout->addWidget(empty);
  } else {
    rowsLayout->addWidget(header(filter));
    for (std::size_t i = 0; i < rows_.size(); ++i)
      rowsLayout->addWidget(row(rows_[i], static_cast<int>(i), FloorRules::showsRowButtons(selection, rows_[i].id),
                                mayAssignToBranch));
  }
  rowsLayout->addStretch(1);
  scroll->setWidget(list);
  column->addWidget(scroll, 1);
}

QWidget* QuickSaleList::bar(int filter) {
  auto* w = new QWidget(this);
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(4, 4, 4, 4);
  const struct {
    const char* key;
    const char* name;
    PosIcons::Kind icon;
    Argb colour;
    int status;
  } buttons[] = {{"yeni", "qsNew", PosIcons::Kind::Plus, kPurple, 0},
                 {"bekleyen", "qsWaiting", PosIcons::Kind::Waiting, filter == 2 ? kGreen : kGrey, 2},
                 {"teslim", "qsDelivered", PosIcons::Kind::Delivered, filter == 3 ? kGreen : kGrey, 3}};
  for (const auto& b : buttons) {
    auto* button = new QPushButton(AppLocalizations::of(QString::fromLatin1(b.key)));
    button->setIcon(PosIcons::icon(b.icon, 18));
    button->setIconSize(QSize(18, 18));
    button->setObjectName(QString::fromLatin1(b.name));
    button->setProperty("colour", QVariant::fromValue(static_cast<uint>(b.colour)));
    button->setStyleSheet(buttonStyle::button(b.colour, b.colour, 8, 8, 10, 10, 6));
    const int status = b.status;
    connect(button, &QPushButton::clicked, this, [this, status] {
      if (status == 0) {
        if (actions_.newSale) actions_.newSale();
      } else if (actions_.filter) {
        actions_.filter(status);
      }
    });
    row->addWidget(button, 1);
  }
  return w;
}

QWidget* QuickSaleList::header(int filter) {
  auto* w = new QWidget;
  w->setObjectName(QStringLiteral("qsHeader"));
  w->setAttribute(Qt::WA_StyledBackground, true);
  w->setStyleSheet(QStringLiteral("#qsHeader { background: #1976D2; } QLabel { color: white; }"));
  auto* row = new QHBoxLayout(w);
  row->setContentsMargins(8, 6, 8, 6);
  const auto title = [&](const char* key, int stretch, Qt::Alignment align) {
    auto* l = new QLabel(AppLocalizations::of(QString::fromLatin1(key)));
    l->setObjectName(QStringLiteral("qsTitle_") + QString::fromLatin1(key));
    l->setAlignment(align | Qt::AlignVCenter);
    row->addWidget(l, stretch);
  };
  title("adisyon_no", 1, Qt::AlignLeft);
  title("tarih_saat", 3, Qt::AlignLeft);
  // The delivered list leaves the payment column's title out.
  if (filter != 3) title("odeme_tipi", 2, Qt::AlignLeft);
  title("name_surname", 1, Qt::AlignRight);
  title("tutar", 1, Qt::AlignRight);
  return w;
}

QuickSaleRow* QuickSaleList::row(const ChecksVendor& sale, int index, bool selected, bool mayAssignToBranch) {
  QuickSaleRow::Actions rowActions;
  rowActions.tap = [this, sale] {
    if (actions_.tap) actions_.tap(sale);
  };
  rowActions.longPress = [this, sale] {
    if (actions_.longPress) actions_.longPress(sale);
  };
  rowActions.swipe = [this, sale](const std::string& key) {
    if (actions_.swipe) actions_.swipe(key, sale);
  };
  auto* r = new QuickSaleRow(sale, std::move(rowActions), FloorRules::startSwipeActions(sale),
                             FloorRules::endSwipeActions(sale, mayAssignToBranch));
  r->setAttribute(Qt::WA_StyledBackground, true);
  const bool lightBlue = index % 2 == 0;  // the 1st, 3rd, 5th ... row
  r->setProperty("rowColour", lightBlue ? QColor(0xE3, 0xF2, 0xFD) : QColor(Qt::white));
  r->setStyleSheet(QStringLiteral("#%1 { background: %2; }")
                       .arg(r->objectName(), lightBlue ? QStringLiteral("#E3F2FD") : QStringLiteral("white")));

  const FloorRules::QuickSaleCells texts = FloorRules::quickSaleCells(sale);
  const bool cancelled = FloorRules::isCancelledSale(sale);
  QHBoxLayout* cells = r->cells();
  if (selected) {
    auto* pay = redButton(AppLocalizations::of("odeme"), "qsPay");
    connect(pay, &QPushButton::clicked, this, [this, sale] {
      if (actions_.pay) actions_.pay(sale);
    });
    cells->addWidget(pay);
  }
  cells->addWidget(cell(QString::fromStdString(texts.checkNo), "qsCheckNo", fontB.size + 3, true, Qt::AlignLeft,
                        cancelled), 1);
  cells->addWidget(cell(QString::fromStdString(texts.dateTime), "qsDate", fontB.size, false, Qt::AlignLeft,
                        cancelled), 3);
  cells->addWidget(cell(QString::fromStdString(texts.paymentType), "qsPayment", fontB.size, false, Qt::AlignLeft,
                        cancelled), 2);
  cells->addWidget(cell(QString::fromStdString(texts.customer), "qsCustomer", fontB.size, false, Qt::AlignRight,
                        cancelled), 1);
  cells->addWidget(cell(QString::fromStdString(texts.amount), "qsAmount", fontB.size, false, Qt::AlignRight,
                        cancelled), 1);
  if (selected) {
    auto* cancel = redButton(AppLocalizations::of("iptal"), "qsCancel");
    connect(cancel, &QPushButton::clicked, this, [this, sale] {
      if (actions_.cancel) actions_.cancel(sale);
    });
    cells->addWidget(cancel);
  }
  return r;
}

// ---------------------------------------------------------------- the POS page's part

QWidget* PosState::buildQuickSaleBody() {
  QuickSaleList::Actions a;
  a.newSale = [this] { ui::spawn(this, openHizliSatis(), "QuickSaleList.openHizliSatis"); };
  a.filter = [this](int status) { VendorHizliSatisFilterRadioButtonPress(status); };
  a.tap = [this](const ChecksVendor& row) {
    ui::spawn(this, openQuickSale(row), "QuickSaleList.openQuickSale");
  };
  a.longPress = [this](const ChecksVendor& row) { quickSaleLongPress(row); };
  a.pay = [this](const ChecksVendor& row) {
    isHizliSatisSelected = false;
    selectedHizliSatisID = 0;
    createBody();
    ui::spawn(this, Odeme(row), "QuickSaleList.Odeme");
  };
  a.cancel = [this](const ChecksVendor& row) {
    isHizliSatisSelected = false;
    selectedHizliSatisID = 0;
    createBody();
    ui::spawn(this, quickSaleCancel(row), "QuickSaleList.quickSaleCancel");
  };
  a.swipe = [this](const std::string& key, const ChecksVendor& row) {
    ui::spawn(this, quickSaleSwipe(key, row), "QuickSaleList.quickSaleSwipe");
  };
  const bool mayAssign = PermissionControl().isPermission(session().user().userRole, Permission::AssignToBranch);
  auto* list = new QuickSaleList(hizliSatisOrders, hizliSatisFilter,
                                 FloorRules::QuickSaleSelection{isHizliSatisSelected, selectedHizliSatisID},
                                 mayAssign, std::move(a));
  // The list keeps its scroll position across rebuilds.
  if (auto* scroll = list->findChild<QScrollArea*>(QStringLiteral("qsScroll"))) {
    QScrollBar* bar = scroll->verticalScrollBar();
    // Back to the last position once the rows are laid out far enough.
    auto pending = std::make_shared<int>(listScroll);
    connect(bar, &QScrollBar::rangeChanged, bar, [bar, pending](int, int max) {
      if (*pending <= 0 || max < *pending) return;
      bar->setValue(*pending);
      *pending = 0;
    });
    // Only the shown list records its position (a replaced one is hidden first).
    connect(bar, &QScrollBar::valueChanged, this, [this, bar, pending](int v) {
      if (bar->isVisible() && *pending <= 0) listScroll = v;
    });
  }
  return list;
}

QCoro::Task<> PosState::getVendorHizliSatisOrders() {
  if (!mounted()) co_return;
  QPointer<PosState> self(this);
  ApiResult answer = co_await RestApi().post(VendorChecksParameter::quickSaleList(hizliSatisFilter).toJson(),
                                             "/api/order/GetVendorOrderAll");
  if (!self) co_return;
  GetVendorHizliSatisOrderSuccess(std::move(answer));
}

void PosState::GetVendorHizliSatisOrderSuccess(ApiResult answer) {
  if (answer.result && *answer.result == "[]") answer.result.reset();
  hizliSatisOrders = std::move(answer);
  // An answer that arrives after the user moved to another area is kept but not drawn.
  if (FloorRules::areaType(session().tables(), selectedIndex) != VendorType::HizliSatis) return;
  hizliSatisBuilt_ = true;
  createBody();
}

void PosState::VendorHizliSatisFilterRadioButtonPress(int status) {
  hizliSatisFilter = status;
  ui::spawn(this, getVendorHizliSatisOrders(), "QuickSaleList.getVendorHizliSatisOrders");
}

void PosState::quickSaleLongPress(ChecksVendor row) {
  const FloorRules::QuickSaleSelection next =
      FloorRules::toggleSelection({isHizliSatisSelected, selectedHizliSatisID}, row.id);
  isHizliSatisSelected = next.on;
  selectedHizliSatisID = next.id;
  ui::spawn(this, getVendorHizliSatisOrders(), "QuickSaleList.getVendorHizliSatisOrders");
}

QCoro::Task<> PosState::openQuickSale(ChecksVendor row) {
  const Tables* selected = selectedArea();
  if (!selected) co_return;
  QPointer<PosState> self(this);
  const TableInfo info = FloorRules::quickSaleRowInfo(*selected, row);
  co_await Router::current().openOrderPage(this, info);
  if (!self) co_return;
  ui::spawn(this, getVendorHizliSatisOrders(), "QuickSaleList.getVendorHizliSatisOrders");
  co_await openPinPad();
}

QCoro::Task<> PosState::Odeme(ChecksVendor row) {
  QPointer<PosState> self(this);
  const Tables* selected = selectedArea();
  const Tables area = selected ? *selected : Tables{};
  const TableInfo info =
      FloorRules::quickSalePaymentInfo(area, row, AppLocalizations::of("hizli_satis").toStdString());
  if (info.checksId == 0 || info.tableId == 0) {
    co_await Dialogs::messageDialog(QStringLiteral("Lütfen yüklenmesini bekleyin ve tekrar deneyiniz"),
                                    DialogIcon::Info, this);
    co_return;
  }
  co_await Router::current().openCashier(this, info);
  if (!self) co_return;
  ui::spawn(this, getVendorHizliSatisOrders(), "QuickSaleList.getVendorHizliSatisOrders");
}

QCoro::Task<> PosState::quickSaleCancel(ChecksVendor row) {
  QPointer<PosState> self(this);
  co_await Router::current().cancelVendorOrder(this, row);
  if (!self) co_return;
  ui::spawn(this, getVendorHizliSatisOrders(), "QuickSaleList.getVendorHizliSatisOrders");
}

QCoro::Task<> PosState::quickSaleSwipe(std::string key, ChecksVendor row) {
  QPointer<PosState> self(this);
  using Flow = QCoro::Task<> (Router::*)(QWidget*, ChecksVendor);
  const Flow flow = key == "iptal"            ? &Router::cancelVendorOrder
                    : key == "1_adima_don"    ? &Router::vendorOrderStepBack
                    : key == "subeye_ata"     ? &Router::assignVendorOrderToBranch
                    : key == "kurye_degistir" ? &Router::changeCourier
                    : key == "kurye_odeme"    ? &Router::courierPayment
                                              : nullptr;
  if (!flow) co_return;
  co_await (Router::current().*flow)(this, row);
  if (!self) co_return;
  ui::spawn(this, getVendorHizliSatisOrders(), "QuickSaleList.getVendorHizliSatisOrders");
}
