/*
 * Declares the delivery hops that the default route slot hands out, each overriding one entry of
 * the DeliveryRoutes interface.
 */
#pragma once

#include "Pages/delivery/DeliveryRoutes.h"

namespace wing {

// Has no fields, so the one shared instance carries nothing from one call to the next, and several
// flows can run through it at once.
class DeliveryRoutesImpl : public DeliveryRoutes {
 public:
  Page* packageServicePage() override;
  QCoro::Task<> openNewPackageOrderDetail(QWidget* from, int remainingSeconds,
                                          VendorOrderDetail detail) override;
  QCoro::Task<> openPackageDetail(QWidget* from, VendorOrderDetail detail) override;
  QCoro::Task<> startPackageOrder(QWidget* from, Tables area, PackageStartHooks hooks) override;
  QCoro::Task<> startPackageOrderOfKind(QWidget* from, Tables area, PackageStartHooks hooks,
                                        int vendorTypeNumber) override;
  // Returns the task of the chosen flow itself, with no coroutine of its own around it.
  QCoro::Task<> runPackageAction(QWidget* from, PackageAction action, ChecksVendor order,
                                 PackageHooks hooks) override;
  QCoro::Task<> openRedirectHistory(QWidget* from, std::int64_t orderId) override;
  QCoro::Task<std::optional<FilterPosPackageParameter>> choosePackageFilter(
      QWidget* from, FilterPosPackageParameter filter) override;
  // nullopt also stands for a missing navigator, so callers cannot tell that apart from a closed
  // picker.
  QCoro::Task<std::optional<Users>> chooseCarrier(QWidget* from, Users selected) override;
  QCoro::Task<std::optional<DeliveryNoteParameter>> deliveryNote(QWidget* from,
                                                                 DeliveryNoteParameter parameter,
                                                                 double orderTotal) override;
};

}  // namespace wing
