// The POS page's part of the take-away and package list: loading it (only
// the answer to the latest request is drawn; a refusal keeps the list shown
// and says why), searching and filtering it on the client, and what its rows,
// links and buttons start.
#include <QDebug>
#include <QPointer>

#include "Auth/PermissionControl.h"
#include "Data/PackageList.h"
#include "Data/RestApi.h"
#include "Models/Parameters.h"
#include "Pages/floor/FloorView.h"
#include "Pages/floor/Pos.h"
#include "Pages/order/OrderRoutes.h"
#include "Pages/widgets/EDocumentPopups.h"
#include "Pages/widgets/PackageOrderList.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "ui/Dialogs.h"
#include "ui/LinkLauncher.h"
#include "ui/Spawn.h"

namespace {
// The actions call the hooks after their waits, which the page owns: only
// while the page is open.
wing::PackageHooks hooksOf(PosState* page) {
  wing::PackageHooks h;
  if (const Tables* area = page->selectedArea()) h.area = *area;
  h.getVendorOrders = [page] { page->getVendorOrders(); };
  h.fillTables = [page] { page->reloadFloor(); };
  return h;
}
}  // namespace

void PosState::connectPackages() {
  for (PackageOrderView* view : floor_->packageViews()) {
    if (view->property("posConnected").toBool()) continue;
    view->setProperty("posConnected", true);
    connect(view, &PackageOrderView::newOrderClicked, this, [this](int type) {
      ui::spawn(this, startDeliveryOrder(type), "PackageList.startDeliveryOrder");
    });
    connect(view, &PackageOrderView::filterClicked, this,
            [this] { ui::spawn(this, filterPosPackage(), "PackageList.filterPosPackage"); });
    connect(view, &PackageOrderView::statusClicked, this, [this](int status) {
      // The list and the buttons keep showing the last answer until the new one arrives.
      deliveryStatus_ = status;
      getVendorOrders();
    });
    connect(view, &PackageOrderView::rowTapped, this, [this](const ChecksVendor& o) {
      ui::spawn(this, openPackageOrder(o), "PackageList.openPackageOrder");
    });
    connect(view, &PackageOrderView::statusAction, this, [this](const ChecksVendor& o) {
      ui::spawn(this, packageStatusAction(o), "PackageList.statusAction");
    });
    connect(view, &PackageOrderView::courierClicked, this, [this](const ChecksVendor& o) {
      ui::spawn(this, packageAction(wing::PackageAction::ChangeCourier, o), "PackageList.courier");
    });
    connect(view, &PackageOrderView::swiped, this, [this](const std::string& key, const ChecksVendor& o) {
      ui::spawn(this, packageSwipe(key, o), "PackageList.swipe");
    });
    connect(view, &PackageOrderView::markClicked, this, [this](PackageRules::Mark m, const ChecksVendor& o) {
      ui::spawn(this, packageMark(static_cast<int>(m), o), "PackageList.mark");
    });
    connect(view, &PackageOrderView::invoiceClicked, this, [this](const ChecksVendor& o) {
      if (Navigator* nav = Navigator::of(this)) nav->push(this, new eInvoiceRecentState(o));
    });
    connect(view, &PackageOrderView::minutesClicked, this, [this](const ChecksVendor& o) {
      ui::spawn(
          this,
          Dialogs::messageDialog(QString::fromStdString(PackageRules::timeDialogText(o, packageDrawnAt_)),
                                 DialogIcon::Info, this),
          "PackageList.minutes");
    });
    // A body made after the list was loaded shows it at once.
    if (packageLoaded_) drawPackages();
  }
}

void PosState::drawPackages() {
  if (!packageLoaded_) return;
  const std::string search = searchText_.toStdString();
  // The answer's orders are decoded once for this drawing: the branch names
  // and every view read the same list.
  auto orders = std::make_shared<const std::vector<ChecksVendor>>(PackageRules::rows(packageAnswer_));
  // The filter page offers every branch the list has seen. Without a search
  // it reads the decoded list itself (a conditional expression would copy it).
  if (search.empty())
    packageFilter_.addBranchNames(*orders);
  else
    packageFilter_.addBranchNames(PackageRules::searched(*orders, search));
  PackageOrderList::Model model;
  model.answer = packageAnswer_;
  model.orders = std::move(orders);
  model.deliveryStatus = shownStatus_;
  model.filter = packageFilter_;
  model.search = search;
  model.courierCompany = PackageRules::hasCourierCompany(session().user().user);
  model.mayAssignToBranch =
      PermissionControl().isPermission(session().user().userRole, Permission::AssignToBranch);
  if (const Tables* area = selectedArea()) model.area = *area;
  model.now = localNow();
  packageDrawnAt_ = model.now;
  for (PackageOrderView* view : floor_->packageViews()) view->show(model, packageError_);
}

void PosState::getVendorOrders() {
  qDebug().noquote() << "paket siparişleri yenileme istegi geldi";
  ui::spawn(this, loadVendorOrders(deliveryStatus_, ++packageRequest_), "PackageList.getVendorOrders");
}

QCoro::Task<> PosState::reloadVendorOrders() {
  const int status = deliveryStatus_;
  const std::uint64_t request = ++packageRequest_;
  co_await loadVendorOrders(status, request);
}

QCoro::Task<> PosState::loadVendorOrders(int status, std::uint64_t request) {
  // No loading overlay: the list refreshes behind the user's work.
  ApiResult answer = co_await RestApi().ownedBy(this).post(
      VendorChecksParameter::packageList(status).toJson(), "/api/order/GetVendorOrderAll");
  GetVendorOrderSuccess(std::move(answer), status, request);
}

void PosState::GetVendorOrderSuccess(ApiResult answer, int status, std::uint64_t request) {
  ++packageAnswers_;
  // Only the answer to the latest request is shown.
  if (request != packageRequest_) return;
  if (!answer.ok()) {
    // A refusal keeps the list shown and says why; it never looks like "no orders".
    packageError_ = QString::fromStdString(answer.firstMessage());
  } else {
    packageError_.clear();
    packageAnswer_ = std::move(answer);
    shownStatus_ = status;
    packageLoaded_ = true;
  }
  if (FloorRules::areaType(session().tables(), selectedIndex_) == VendorType::Restaurant) return;
  if (!packageLoaded_) {
    // A first load that failed: an empty list under the message.
    packageLoaded_ = true;
    shownStatus_ = status;
  }
  drawPackages();
}

QCoro::Task<> PosState::filterPosPackage() {
  QCoro::Task<std::optional<FilterPosPackageParameter>> ask =
      wing::DeliveryRoutes::current().choosePackageFilter(this, packageFilter_);
  const std::optional<FilterPosPackageParameter> chosen = co_await std::move(ask);
  if (!chosen) co_return;
  packageFilter_ = *chosen;
  drawPackages();  // no request: the filter works on the orders already loaded
}

QCoro::Task<> PosState::openPackageOrder(ChecksVendor order) {
  const Tables* selected = selectedArea();
  if (!selected) co_return;
  co_await wing::OrderRoutes::current().openOrderPage(this, PackageRules::orderPageInfo(order, *selected));
  if (order.vendorType == VendorType::HizliSatis)
    ui::spawn(this, getVendorHizliSatisOrders(), "PackageList.getVendorHizliSatisOrders");
  else if (order.vendorType == VendorType::Paket || order.vendorType == VendorType::GelAL)
    getVendorOrders();
  co_await openPinPad();
}

QCoro::Task<> PosState::packageStatusAction(ChecksVendor order) {
  // By the status whose list is shown, not the order's own.
  switch (shownStatus_) {
    case 1:
      co_await packageAction(order.vendorDeliveryTypeID == 2 ? wing::PackageAction::SetReady
                                                             : wing::PackageAction::ChangeCourier,
                             order);
      break;
    case 2:
      co_await packageAction(wing::PackageAction::Payment, order);
      break;
    default:
      break;
  }
}

QCoro::Task<> PosState::packageSwipe(std::string key, ChecksVendor order) {
  if (const std::optional<wing::PackageAction> action = wing::packageSwipeAction(key))
    co_await packageAction(*action, std::move(order));
}

QCoro::Task<> PosState::packageAction(wing::PackageAction action, ChecksVendor order) {
  // Arguments as named values (see ui/Spawn.h).
  wing::PackageHooks hooks = hooksOf(this);
  QCoro::Task<> run =
      wing::DeliveryRoutes::current().runPackageAction(this, action, std::move(order), std::move(hooks));
  co_await std::move(run);
}

QCoro::Task<> PosState::packageMark(int mark, ChecksVendor o) {
  using PackageRules::Mark;
  const auto say = [this](QString text, DialogIcon icon) {
    return Dialogs::messageDialog(std::move(text), icon, this);
  };
  switch (static_cast<Mark>(mark)) {
    case Mark::Ready:
      co_await packageAction(wing::PackageAction::SetReady, o);
      break;
    case Mark::CourierCallStop:
      co_await packageAction(wing::PackageAction::CancelCourierAssignment, o);
      break;
    case Mark::CourierCalled:
      co_await packageAction(wing::PackageAction::CancelCourierCall, o);
      break;
    case Mark::RedirectHistory: {
      QCoro::Task<> history = wing::DeliveryRoutes::current().openRedirectHistory(this, o.id);
      co_await std::move(history);
      break;
    }
    case Mark::Address:
      co_await say(QString::fromStdString(o.customerAddress), DialogIcon::Info);
      break;
    case Mark::Maps: {
      const std::string url = PackageRules::mapsUrl(o);
      if (!url.empty()) Utulity::openBrowser(url);
      break;
    }
    case Mark::VendorNotes:
      co_await say(QString::fromStdString(o.vendorNotes), DialogIcon::Info);
      break;
    case Mark::WebSale:
      co_await say(QStringLiteral("Bu sipariş web sayfanız üzerinden gelmiştir."), DialogIcon::Info);
      break;
    case Mark::ClosedUser:
      co_await say(QStringLiteral("Hesabı Kapatan: ") + QString::fromStdString(o.closedUser),
                   DialogIcon::Info);
      break;
    case Mark::PaymentNote:
      co_await say(QString::fromStdString(o.paymentNote), DialogIcon::Info);
      break;
    case Mark::CancelReason:
      co_await say(QStringLiteral("Sipariş İptal Nedeni : ") + QString::fromStdString(o.cancelReason),
                   DialogIcon::Info);
      break;
    default:
      break;
  }
}

QCoro::Task<> PosState::startDeliveryOrder(int vendorType) {
  const Tables* selected = selectedArea();
  if (!selected) co_return;
  QCoro::Task<> start = wing::DeliveryRoutes::current().startPackageOrderOfKind(
      this, *selected, packageStartHooks(), vendorType);
  co_await std::move(start);
}

wing::PackageStartHooks PosState::packageStartHooks() {
  // Called by the order start after its waits, which the page owns.
  wing::PackageStartHooks hooks;
  hooks.openPinPad = [this]() -> QCoro::Task<> { return openPinPad(); };
  hooks.getVendorOrders = [this] { getVendorOrders(); };
  return hooks;
}
