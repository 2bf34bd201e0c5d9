// The POS page's title-bar shortcuts: the search, the drawer, the courier map,
// the caller list, the PIN-pad lock and the shortcuts that start an order
// from the floor: the order without a table, the temporary table and the
// quick-sale loop.
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Pages/cashier/CashierRoutes.h"
#include "Pages/customers/CustomersRoutes.h"
#include "Pages/delivery/DeliveryRoutes.h"
#include "Pages/floor/Pos.h"
#include "Pages/floor/PosTitleBar.h"
#include "Pages/order/OrderRoutes.h"
#include "Pages/orderentry/OrderEntryRoutes.h"
#include "Session/DualScreen.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/Theme.h"
#include "ui/Dialogs.h"
#include "ui/LinkLauncher.h"
#include "ui/Spawn.h"

namespace {

// The table search: one text field bound to the page's search text; a tap
// outside closes it and the text stays.
class PosSearchDialog final : public Page {
  Q_OBJECT
 public:
  explicit PosSearchDialog(PosState* pos) : pos_(pos) {
    setKind(Kind::Dialog);
    setBarrierDismissible(true);
    setObjectName(QStringLiteral("posSearchDialog"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::dialogSurface(objectName()));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    auto* label = new QLabel(AppLocalizations::of("ara"), this);
    column->addWidget(label);
    field_ = new QLineEdit(this);
    field_->setObjectName(QStringLiteral("posSearchField"));
    field_->setPlaceholderText(AppLocalizations::of("ara"));
    field_->setMinimumWidth(320);
    field_->setText(pos->searchText());
    connect(field_, &QLineEdit::textChanged, this, [this](const QString& text) {
      if (pos_) pos_->setSearchText(text);
    });
    column->addWidget(field_);
    field_->setFocus();
  }
  QLineEdit* field() const { return field_; }

 protected:
  void afterFirstFrame() override { field_->setFocus(); }

 private:
  QPointer<PosState> pos_;
  QLineEdit* field_ = nullptr;
};

}  // namespace

void PosState::titleButtonClicked(FloorRules::TitleButton button) {
  switch (button) {
    case FloorRules::TitleButton::CourierMap:
      openCourierMap();
      break;
    case FloorRules::TitleButton::Lock:
      ui::spawn(this, lockNow(), "PosTitleBar.lockNow");
      break;
    case FloorRules::TitleButton::Search:
      openSearch();
      break;
    case FloorRules::TitleButton::Drawer:
      ui::spawn(this, openDrawer(), "PosTitleBar.openDrawer");
      break;
    case FloorRules::TitleButton::Phone:
      openCallerList();
      break;
    case FloorRules::TitleButton::NoTableOrder:
      ui::spawn(this, orderWithoutTable(), "PosTitleBar.orderWithoutTable");
      break;
    case FloorRules::TitleButton::Plus:
      ui::spawn(this, plusPressed(), "PosTitleBar.plusPressed");
      break;
  }
}

void PosState::openCourierMap() {
  Utulity::openBrowser(FloorRules::courierMapUrl(webBaseUrl(), session().user().user.guid));
}

QCoro::Task<> PosState::lockNow() {
  co_await pushPinPad();
}

void PosState::openSearch() {
  if (Navigator* nav = Navigator::of(this)) nav->push(this, new PosSearchDialog(this));
}

QCoro::Task<> PosState::openDrawer() {
  // One request at a time: a double tap does not open the drawer twice.
  if (busyDrawer_) co_return;
  busyDrawer_ = true;
  titleBar_->setDrawerBusy(true);
  co_await RestApi().get("/api/drawer/open", this);  // the answer is not looked at
  busyDrawer_ = false;
  titleBar_->setDrawerBusy(false);
}

void PosState::openCallerList() {
  ui::spawn(this, wing::CustomersRoutes::current().openCallerList(this), "Pos.openCallerList");
}

QCoro::Task<> PosState::orderWithoutTable() {
  const Tables* area = selectedArea();
  if (!area || area->vendorType != VendorType::Restaurant) co_return;
  TableInfo info = FloorRules::noTableOrderInfo(*area);
  std::optional<std::string> error;
  {
    // Arguments as named values (see ui/Spawn.h).
    OrdersItem blank;
    std::vector<OrdersItem> noLines;
    try {
      QCoro::Task<wing::OrderEntryResult> entry =
          wing::OrderEntryRoutes::current().openOrderEntry(this, info, std::move(blank), std::move(noLines));
      co_await std::move(entry);
    } catch (const std::exception& e) {
      error = e.what();
    }
  }
  if (error) co_await Dialogs::messageDialog(QString::fromStdString(*error), DialogIcon::Warning, this);
  co_await FillTables();
}

QCoro::Task<> PosState::plusPressed() {
  const Tables* selected = selectedArea();
  if (!selected) co_return;
  const Tables area = *selected;
  switch (area.vendorType) {
    case VendorType::GelAL:
    case VendorType::Paket: {
      // Arguments as named values (see ui/Spawn.h).
      QCoro::Task<> start =
          wing::DeliveryRoutes::current().startPackageOrder(this, area, packageStartHooks());
      co_await std::move(start);
      co_return;
    }
    case VendorType::HizliSatis:
      co_await openHizliSatis();
      co_return;
    case VendorType::Restaurant:
    case VendorType::Undefined:
      break;
  }
  std::optional<Tables> table = co_await wing::OrderRoutes::current().openNewTempTable(this, area.id, 0);
  // Only a table the back office made is opened, never table 0.
  if (!table || table->id == 0) co_return;
  co_await openTempTable(*table);
}

QCoro::Task<> PosState::openTempTable(Tables table) {
  const TableInfo info = FloorRules::tempTableInfo(table);
  co_await wing::OrderRoutes::current().openOrderPage(this, info);
  co_await FillTables();
  co_await openPinPad();
}

QCoro::Task<> PosState::openHizliSatis() {
  // A cashier taking quick sales goes from order entry to payment and back to
  // a fresh order entry until leaving order entry without sending.
  for (;;) {
    const Tables* area = selectedArea();
    if (!area) co_return;
    TableInfo info = FloorRules::quickSaleInfo(*area);
    OrdersItem blank;
    std::vector<OrdersItem> noLines;
    QCoro::Task<wing::OrderEntryResult> entry =
        wing::OrderEntryRoutes::current().openOrderEntry(this, info, std::move(blank), std::move(noLines));
    wing::OrderEntryResult sent = co_await std::move(entry);
    if (sent.closedWith > 0) {
      info = std::move(sent.info);
      info.checksId = sent.closedWith;
      co_await wing::CashierRoutes::current().openCashier(this, info);
      Utulity::dualscreen_slider();
      continue;
    }
    Utulity::dualscreen_slider();
    ui::spawn(this, getVendorHizliSatisOrders(), "PosTitleBar.getVendorHizliSatisOrders");
    co_await openPinPad();
    co_return;
  }
}

#include "PosShortcuts.moc"
