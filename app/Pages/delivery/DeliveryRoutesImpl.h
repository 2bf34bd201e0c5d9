#pragma once

#include "Pages/delivery/DeliveryRoutes.h"

namespace wing {

class DeliveryRoutesImpl : public DeliveryRoutes {
 public:
  Page* packageServicePage() override;
  QCoro::Task<> openNewPackageOrderDetail(QWidget* from, int remainingSeconds, VendorOrderDetail detail) override;
  QCoro::Task<> openPackageDetail(QWidget* from, VendorOrderDetail detail) override;
  QCoro::Task<> startPackageOrder(QWidget* from, Tables area, PackageStartHooks hooks) override;
  QCoro::Task<> cancelVendorOrder(QWidget* from, ChecksVendor row, Tables area) override;
  QCoro::Task<> vendorOrderStepBack(QWidget* from, ChecksVendor row, Tables area) override;
  QCoro::Task<> assignVendorOrderToBranch(QWidget* from, ChecksVendor row, Tables area) override;
  QCoro::Task<> changeCourier(QWidget* from, ChecksVendor row, Tables area) override;
  QCoro::Task<> courierPayment(QWidget* from, ChecksVendor row, Tables area) override;
  QCoro::Task<std::optional<Users>> chooseCarrier(QWidget* from, Users selected) override;
  QCoro::Task<std::optional<DeliveryNoteParameter>> deliveryNote(QWidget* from, DeliveryNoteParameter parameter,
                                                                 double orderTotal) override;
};

}  // namespace wing
