// The POS page's part of the quick-sale list: loading the list, and what its
// rows and buttons start.
#include <QPointer>

#include "Auth/PermissionControl.h"
#include "Data/RestApi.h"
#include "Models/Parameters.h"
#include "Pages/cashier/CashierRoutes.h"
#include "Pages/delivery/DeliveryRoutes.h"
#include "Pages/floor/FloorView.h"
#include "Pages/floor/Pos.h"
#include "Pages/floor/QuickSaleList.h"
#include "Pages/order/OrderRoutes.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "ui/Dialogs.h"
#include "ui/Spawn.h"

// Wires each view to the page's actions and can be called again: "posConnected" marks views
// already wired, as Qt would connect the lambdas a second time and run an action twice per click.
void PosState::connectQuickSales() {
  for (QuickSaleView* view : floor_->quickSaleViews()) {
    if (view->property("posConnected").toBool()) continue;
    view->setProperty("posConnected", true);
    connect(view, &QuickSaleView::newSaleClicked, this,
            [this] { ui::spawn(this, openHizliSatis(), "QuickSaleList.openHizliSatis"); });
    connect(view, &QuickSaleView::filterClicked, this, &PosState::VendorHizliSatisFilterRadioButtonPress);
    connect(view, &QuickSaleView::tapped, this, [this](const ChecksVendor& row) {
      ui::spawn(this, openQuickSale(row), "QuickSaleList.openQuickSale");
    });
    connect(view, &QuickSaleView::longPressed, this,
            [this](const ChecksVendor& row) { quickSaleLongPress(row); });
    connect(view, &QuickSaleView::payClicked, this, [this](const ChecksVendor& row) {
      // The emptied selection is drawn at once instead of with the next reload. Odeme takes its
      // row by value, so the coroutine keeps its own copy while it waits.
      quickSaleSelection_ = {};
      drawQuickSales();
      ui::spawn(this, Odeme(row), "QuickSaleList.Odeme");
    });
    connect(view, &QuickSaleView::cancelClicked, this, [this](const ChecksVendor& row) {
      quickSaleSelection_ = {};
      drawQuickSales();
      ui::spawn(this, quickSaleCancel(row), "QuickSaleList.quickSaleCancel");
    });
    connect(view, &QuickSaleView::swiped, this, [this](const std::string& key, const ChecksVendor& row) {
      ui::spawn(this, quickSaleSwipe(key, row), "QuickSaleList.quickSaleSwipe");
    });
  }
}

void PosState::drawQuickSales() {
  const bool mayAssign =
      PermissionControl().isPermission(session().user().userRole, Permission::AssignToBranch);
  // Before a first list has come, a failure shows no list at all (no "hareket_yok").
  const ApiResult notLoaded = ApiResult::failure(quickSaleError_.toStdString());
  // After a first good list, that list is drawn even when the latest reload failed, with
  // quickSaleError_ passed along as its message.
  const ApiResult& shown = quickSaleLoaded_ ? quickSaleAnswer_ : notLoaded;
  for (QuickSaleView* view : floor_->quickSaleViews())
    view->show(shown, quickSaleFilter_, quickSaleSelection_, mayAssign, quickSaleError_);
}

// Reads the position from the first visible view; with all views hidden the first one answers, and
// with no views the result is 0.
int PosState::quickSaleScroll() const {
  const std::vector<QuickSaleView*> views = floor_->quickSaleViews();
  for (QuickSaleView* view : views)
    if (view->isVisible()) return view->scrollPosition();
  return views.empty() ? 0 : views.front()->scrollPosition();
}

QCoro::Task<> PosState::getVendorHizliSatisOrders() {
  // The number and the filter are fixed before the wait, because another press may change both
  // members meanwhile. Press filter 2 as request 7 and filter 3 as request 8: if answer 7 comes
  // last, 7 != 8 and it is dropped, so the list stays on 3.
  const std::uint64_t request = ++quickSaleRequest_;
  const int filter = quickSaleFilter_;
  ApiResult answer = co_await RestApi().ownedBy(this).post(
      VendorChecksParameter::quickSaleList(filter).toJson(), "/api/order/GetVendorOrderAll");
  GetVendorHizliSatisOrderSuccess(std::move(answer), filter, request);
}

void PosState::GetVendorHizliSatisOrderSuccess(ApiResult answer, int filter, std::uint64_t request) {
  ++quickSaleAnswers_;
  // Only the answer to the latest request is drawn.
  if (request != quickSaleRequest_) return;
  // The text "[]" becomes an answer without a result before it is tested and stored, so later
  // draws read the same form.
  if (answer.result && *answer.result == "[]") answer.result.reset();
  // An answer can be ok and still yield no readable rows; that counts as a failure too and shows
  // RestApi::kErrorText.
  if (!FloorRules::quickSaleRows(answer)) {
    // A failure keeps the list shown (and the status it shows) and says why;
    // it never looks like "no movement".
    quickSaleError_ =
        QString::fromStdString(answer.ok() ? std::string(RestApi::kErrorText) : answer.firstMessage());
    // The press has already set quickSaleFilter_, so it goes back to the status of the rows still
    // shown: with 2 on screen, a failed press on 3 returns to 2. Before a first list has loaded,
    // the pressed status stays and the next reload asks for it.
    if (quickSaleLoaded_) quickSaleFilter_ = shownQuickSaleFilter_;
  } else {
    quickSaleError_.clear();
    quickSaleAnswer_ = std::move(answer);
    quickSaleLoaded_ = true;
    shownQuickSaleFilter_ = filter;
  }
  // An answer that arrives after the user moved to another area is kept but not drawn.
  if (FloorRules::areaType(session().tables(), selectedIndex_) != VendorType::HizliSatis) return;
  drawQuickSales();
}

void PosState::VendorHizliSatisFilterRadioButtonPress(int status) {
  quickSaleFilter_ = status;
  ui::spawn(this, getVendorHizliSatisOrders(), "QuickSaleList.getVendorHizliSatisOrders");
}

void PosState::quickSaleLongPress(ChecksVendor row) {
  // The new selection is not drawn here; it shows when the reload's answer is drawn, which happens
  // after a failure too, as long as the quick-sale area is still selected.
  quickSaleSelection_ = FloorRules::toggleSelection(quickSaleSelection_, row.id);
  ui::spawn(this, getVendorHizliSatisOrders(), "QuickSaleList.getVendorHizliSatisOrders");
}

QCoro::Task<> PosState::openQuickSale(ChecksVendor row) {
  const Tables* selected = selectedArea();
  if (!selected) co_return;
  const TableInfo info = FloorRules::quickSaleRowInfo(*selected, row);
  co_await wing::OrderRoutes::current().openOrderPage(this, info);
  // The reload is spawned, not awaited, so the PIN pad opens without waiting for the list.
  ui::spawn(this, getVendorHizliSatisOrders(), "QuickSaleList.getVendorHizliSatisOrders");
  co_await openPinPad();
}

QCoro::Task<> PosState::Odeme(ChecksVendor row) {
  const Tables* selected = selectedArea();
  const Tables area = selected ? *selected : Tables{};
  const TableInfo info =
      FloorRules::quickSalePaymentInfo(area, row, AppLocalizations::of("hizli_satis").toStdString());
  if (info.checksId == 0 || info.tableId == 0) {
    co_await Dialogs::messageDialog(QStringLiteral("Lütfen yüklenmesini bekleyin ve tekrar deneyiniz"),
                                    DialogIcon::Info, this);
    co_return;
  }
  co_await wing::CashierRoutes::current().openCashier(this, info);
  ui::spawn(this, getVendorHizliSatisOrders(), "QuickSaleList.getVendorHizliSatisOrders");
}

QCoro::Task<> PosState::quickSaleCancel(ChecksVendor row) {
  co_await vendorAction(wing::PackageAction::Cancel, row);
  ui::spawn(this, getVendorHizliSatisOrders(), "QuickSaleList.getVendorHizliSatisOrders");
}

QCoro::Task<> PosState::quickSaleSwipe(std::string key, ChecksVendor row) {
  const std::optional<wing::PackageAction> action = wing::packageSwipeAction(key);
  // A key that maps to no package action ends here, without a reload.
  if (!action) co_return;
  co_await vendorAction(*action, row);
  ui::spawn(this, getVendorHizliSatisOrders(), "QuickSaleList.getVendorHizliSatisOrders");
}

// The quick-sale list's row actions know only the selected area (the caller
// reloads its list after each).
QCoro::Task<> PosState::vendorAction(wing::PackageAction action, ChecksVendor row) {
  // Arguments as named values (see ui/Spawn.h).
  wing::PackageHooks hooks;
  // With no area selected the hooks keep their default area and the action still runs.
  if (const Tables* area = selectedArea()) hooks.area = *area;
  QCoro::Task<> run =
      wing::DeliveryRoutes::current().runPackageAction(this, action, std::move(row), std::move(hooks));
  co_await std::move(run);
}
