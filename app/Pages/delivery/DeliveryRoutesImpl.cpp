/*
 * Serves the delivery hops by opening a page on the navigator of the calling widget or by handing
 * the call to a start or row-action flow. Page hops look the navigator up first and complete
 * without a page when there is none; the filter and the delivery note leave this to ui::pushFor.
 * Arguments are taken by value and moved onward, so a flow that outlives the call does not depend
 * on the caller's copies. Hops with an answer turn the page's QVariant into a typed optional.
 */
#include "Pages/delivery/DeliveryRoutesImpl.h"

#include <QVariant>

#include "Pages/delivery/ChooseCarrier.h"
#include "Pages/delivery/DeliveryNote.h"
#include "Pages/delivery/FilterPosPackage.h"
#include "Pages/delivery/History.h"
#include "Pages/delivery/NewPackageOrderDetail.h"
#include "Pages/delivery/PackageActions.h"
#include "Pages/delivery/PackageOrderStart.h"
#include "Pages/delivery/PackageService.h"
#include "Pages/delivery/PackageServiceDetail.h"
#include "ui/Navigator.h"
#include "ui/PageAnswer.h"

// This explicit specialization has to match the one declared in DeliveryRoutes.h, which makes it
// visible before the slot is first used.
template <>
wing::DeliveryRoutes& ui::RouteSlot<wing::DeliveryRoutes>::processDefault() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // and every call gets the same object.
  static wing::DeliveryRoutesImpl routes;
  return routes;
}

namespace wing {

// Each call makes a new page without a parent; whoever receives the pointer has to show it or
// delete it.
Page* DeliveryRoutesImpl::packageServicePage() {
  return new PackageService();
}

QCoro::Task<> DeliveryRoutesImpl::openNewPackageOrderDetail(QWidget* from, int remainingSeconds,
                                                            VendorOrderDetail detail) {
  // A null `from` is caught here, before Navigator::of sees it. The page is created only once a
  // navigator is known, so an early return leaves no page without an owner.
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  co_await nav->push(
      from, new NewPackageOrderDetail(remainingSeconds, std::move(detail)));  // its answer is not used
}

QCoro::Task<> DeliveryRoutesImpl::openPackageDetail(QWidget* from, VendorOrderDetail detail) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  co_await nav->push(from, new PackageServiceDetail(std::move(detail)));
}

QCoro::Task<> DeliveryRoutesImpl::startPackageOrder(QWidget* from, Tables area, PackageStartHooks hooks) {
  // `start` lives in this coroutine's frame. The task has to be awaited here, not returned,
  // because returning it would destroy `start` while its flow may still be running.
  PackageOrderStart start(from, std::move(area), std::move(hooks));
  co_await start.isPackageTakeWay();
}

// Enters the flow one step later than startPackageOrder, at the customer selection. The number is
// passed on unchecked, so the caller has to supply one of the kinds named in the interface.
QCoro::Task<> DeliveryRoutesImpl::startPackageOrderOfKind(QWidget* from, Tables area, PackageStartHooks hooks,
                                                          int vendorTypeNumber) {
  PackageOrderStart start(from, std::move(area), std::move(hooks));
  co_await start._openCustomerSelect(vendorTypeNumber);
}

// The match is exact and case-sensitive: "iptal" gives Cancel, "Iptal" gives nullopt. Payment,
// SetReady and the two courier cancellations have no key, so callers have to name these actions
// directly.
std::optional<PackageAction> packageSwipeAction(const std::string& key) {
  if (key == "kurye_degistir") return PackageAction::ChangeCourier;
  if (key == "kurye_odeme") return PackageAction::CourierPayment;
  if (key == "iptal") return PackageAction::Cancel;
  if (key == "1_adima_don") return PackageAction::StepBack;
  if (key == "subeye_ata") return PackageAction::AssignToBranch;
  return std::nullopt;
}

namespace {
// A task that has nothing to wait for. runPackageAction needs it because, as a plain function, it
// cannot co_return and still has to hand back a task.
QCoro::Task<> nothing() {
  co_return;
}
}  // namespace

// Not a coroutine: each flow starts with its arguments while this call runs.
QCoro::Task<> DeliveryRoutesImpl::runPackageAction(QWidget* from, PackageAction action, ChecksVendor order,
                                                   PackageHooks hooks) {
  using namespace packageactions;
  // Each case returns, so `hooks` and `order` are moved from once at most. A case that fell
  // through would pass on emptied values.
  switch (action) {
    case PackageAction::ChangeCourier:
      return SelectCarrierUser(from, std::move(hooks), std::move(order));
    case PackageAction::CourierPayment:
      // Shares its flow with Payment below; only the last argument differs, true for the take-away
      // sale and false for the order's own kind.
      return payment(from, std::move(hooks), std::move(order), true);
    case PackageAction::Cancel:
      return cancelCarrierOrder(from, std::move(hooks), std::move(order));
    case PackageAction::StepBack:
      return returnStep1(from, std::move(hooks), std::move(order));
    case PackageAction::AssignToBranch:
      return DirectToBranch(from, std::move(hooks), std::move(order));
    case PackageAction::Payment:
      return payment(from, std::move(hooks), std::move(order), false);
    case PackageAction::SetReady:
      return SetOrderReady(from, std::move(hooks), std::move(order));
    case PackageAction::CancelCourierAssignment:
      return courrier_provider_assignment_cancel(from, std::move(hooks), std::move(order));
    case PackageAction::CancelCourierCall:
      return courierCompanyCancel(from, std::move(hooks), std::move(order));
  }
  // Reached only by a value outside the enumerators. With no default case, compilers can still
  // warn when a new action is not handled above.
  return nothing();
}

QCoro::Task<> DeliveryRoutesImpl::openRedirectHistory(QWidget* from, std::int64_t orderId) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  // The page opens with an empty list and fetches its entries itself; the order id travels only in
  // the request parameter.
  co_await nav->push(from, new HistoryState({}, HistoryParamater::packageRedirect(orderId)));
}

QCoro::Task<std::optional<FilterPosPackageParameter>> DeliveryRoutesImpl::choosePackageFilter(
    QWidget* from, FilterPosPackageParameter filter) {
  // The lambda holds its own copy of the filter, so it does not depend on this call's arguments.
  // It is mutable so that the copy can be moved into the page, which means only its first run
  // passes the full filter.
  return ui::pushFor<FilterPosPackageParameter>(
      from, [=]() mutable { return new FilterPosPackage(std::move(filter)); });
}

QCoro::Task<std::optional<Users>> DeliveryRoutesImpl::chooseCarrier(QWidget* from, Users selected) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  PageFuture picked = nav->push(from, new ChooseCarrier(std::move(selected)));
  const std::optional<QVariant> v = co_await picked;
  // Closing without an answer and an answer of another type both count as no choice. Without the
  // type check, value<Users>() would return a default Users that looks like a picked courier.
  if (!v || !v->canConvert<Users>()) co_return std::nullopt;
  co_return v->value<Users>();
}

QCoro::Task<std::optional<DeliveryNoteParameter>> DeliveryRoutesImpl::deliveryNote(
    QWidget* from, DeliveryNoteParameter parameter, double orderTotal) {
  // Built like the filter hop: parameter and total are captured by copy, and the parameter is
  // moved out when the page is made.
  return ui::pushFor<DeliveryNoteParameter>(
      from, [=]() mutable { return new PopUp::DeliveryNote(std::move(parameter), orderTotal); });
}

}  // namespace wing
