// The hops into the delivery wing: the package list and detail, a new
// platform order, the package and take-away start, the row actions of a
// vendor order, the courier picker and the delivery note (MyApp installs
// DeliveryRoutesImpl).
#pragma once

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "Models/Checks.h"
#include "Models/DeliveryNoteParameter.h"
#include "Models/Tables.h"
#include "Models/Users.h"
#include "Models/VendorOrderDetail.h"
#include "ui/RouteSlot.h"

class Page;
class QWidget;

namespace wing {

// What the package and take-away start asks of the screen it started on.
struct PackageStartHooks {
  std::function<QCoro::Task<>()> openPinPad;  // after the started order's pages close
  std::function<void()> getVendorOrders;      // reloads the package list
};

class DeliveryRoutes : public ui::RouteSlot<DeliveryRoutes> {
 public:
  virtual ~DeliveryRoutes() = default;

  virtual Page* packageServicePage() = 0;  // "paket_servis"
  // The pop-up that accepts or rejects a new platform order.
  virtual QCoro::Task<> openNewPackageOrderDetail(QWidget* from, int remainingSeconds, VendorOrderDetail detail) = 0;
  // The package detail of a vendor order, full-screen ("paket_detaylari").
  virtual QCoro::Task<> openPackageDetail(QWidget* from, VendorOrderDetail detail) = 0;
  // The package or take-away start of a delivery area (asks the package
  // type); completes when the started order's pages are closed.
  virtual QCoro::Task<> startPackageOrder(QWidget* from, Tables area, PackageStartHooks hooks) = 0;
  // Row actions of a vendor order of `area` (the floor's selected area); each
  // completes when its flow ends.
  virtual QCoro::Task<> cancelVendorOrder(QWidget* from, ChecksVendor row, Tables area) = 0;
  virtual QCoro::Task<> vendorOrderStepBack(QWidget* from, ChecksVendor row, Tables area) = 0;
  virtual QCoro::Task<> assignVendorOrderToBranch(QWidget* from, ChecksVendor row, Tables area) = 0;
  virtual QCoro::Task<> changeCourier(QWidget* from, ChecksVendor row, Tables area) = 0;
  virtual QCoro::Task<> courierPayment(QWidget* from, ChecksVendor row, Tables area) = 0;
  // The courier picker over the session's couriers: the chosen courier,
  // nullopt for its back arrow.
  virtual QCoro::Task<std::optional<Users>> chooseCarrier(QWidget* from, Users selected) = 0;
  // The delivery-note pop-up of take-away and package orders: the edited
  // parameter, nullopt when it was closed.
  virtual QCoro::Task<std::optional<DeliveryNoteParameter>> deliveryNote(QWidget* from,
                                                                         DeliveryNoteParameter parameter,
                                                                         double orderTotal) = 0;
};

}  // namespace wing

template <>
wing::DeliveryRoutes& ui::RouteSlot<wing::DeliveryRoutes>::processDefault();
