#include "Pages/delivery/DeliveryRoutesImpl.h"

#include <QVariant>

#include "Pages/delivery/ChooseCarrier.h"
#include "Pages/delivery/DeliveryNote.h"
#include "Pages/delivery/NewPackageOrderDetail.h"
#include "Pages/delivery/PackageActions.h"
#include "Pages/delivery/PackageOrderStart.h"
#include "Pages/delivery/PackageService.h"
#include "Pages/delivery/PackageServiceDetail.h"
#include "ui/Navigator.h"

template <>
wing::DeliveryRoutes& ui::RouteSlot<wing::DeliveryRoutes>::processDefault() {
  static wing::DeliveryRoutesImpl routes;
  return routes;
}

namespace wing {

Page* DeliveryRoutesImpl::packageServicePage() { return new PackageService(); }

QCoro::Task<> DeliveryRoutesImpl::openNewPackageOrderDetail(QWidget* from, int remainingSeconds,
                                                            VendorOrderDetail detail) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  co_await nav->push(new NewPackageOrderDetail(remainingSeconds, std::move(detail)));  // its answer is not used
}

QCoro::Task<> DeliveryRoutesImpl::openPackageDetail(QWidget* from, VendorOrderDetail detail) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  co_await nav->push(new PackageServiceDetail(std::move(detail)));
}

QCoro::Task<> DeliveryRoutesImpl::startPackageOrder(QWidget* from, Tables area, PackageStartHooks hooks) {
  PackageOrderStart start(from, std::move(area), std::move(hooks));
  co_await start.isPackageTakeWay();
}

// The row actions of a vendor order on the quick-sale list (the caller
// reloads its list after each).
namespace {
using RowAction = QCoro::Task<> (*)(QWidget*, packageactions::Hooks, ChecksVendor);

QCoro::Task<> runRowAction(RowAction action, QWidget* from, ChecksVendor row, Tables area) {
  // Arguments as named values (see ui/Spawn.h).
  packageactions::Hooks hooks;
  hooks.area = std::move(area);
  QCoro::Task<> flow = action(from, std::move(hooks), std::move(row));
  co_await std::move(flow);
}

QCoro::Task<> courierPaymentAction(QWidget* from, packageactions::Hooks hooks, ChecksVendor row) {
  return packageactions::payment(from, std::move(hooks), std::move(row), true);
}
}  // namespace

QCoro::Task<> DeliveryRoutesImpl::cancelVendorOrder(QWidget* from, ChecksVendor row, Tables area) {
  return runRowAction(&packageactions::cancelCarrierOrder, from, std::move(row), std::move(area));
}
QCoro::Task<> DeliveryRoutesImpl::vendorOrderStepBack(QWidget* from, ChecksVendor row, Tables area) {
  return runRowAction(&packageactions::returnStep1, from, std::move(row), std::move(area));
}
QCoro::Task<> DeliveryRoutesImpl::assignVendorOrderToBranch(QWidget* from, ChecksVendor row, Tables area) {
  return runRowAction(&packageactions::DirectToBranch, from, std::move(row), std::move(area));
}
QCoro::Task<> DeliveryRoutesImpl::changeCourier(QWidget* from, ChecksVendor row, Tables area) {
  return runRowAction(&packageactions::SelectCarrierUser, from, std::move(row), std::move(area));
}
QCoro::Task<> DeliveryRoutesImpl::courierPayment(QWidget* from, ChecksVendor row, Tables area) {
  return runRowAction(&courierPaymentAction, from, std::move(row), std::move(area));
}

QCoro::Task<std::optional<Users>> DeliveryRoutesImpl::chooseCarrier(QWidget* from, Users selected) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  PageFuture picked = nav->push(new ChooseCarrier(std::move(selected)));
  const std::optional<QVariant> v = co_await picked;
  if (!v || !v->canConvert<Users>()) co_return std::nullopt;
  co_return v->value<Users>();
}

QCoro::Task<std::optional<DeliveryNoteParameter>> DeliveryRoutesImpl::deliveryNote(QWidget* from,
                                                                                   DeliveryNoteParameter parameter,
                                                                                   double orderTotal) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  std::optional<QVariant> v = co_await nav->push(new PopUp::DeliveryNote(std::move(parameter), orderTotal));
  if (!v || !v->canConvert<DeliveryNoteParameter>()) co_return std::nullopt;
  co_return v->value<DeliveryNoteParameter>();
}

}  // namespace wing
