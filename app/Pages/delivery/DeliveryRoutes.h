// The hops into the delivery wing: the package list and detail, a new
// platform order, the package and take-away start, the row actions of a
// vendor order, the courier picker and the delivery note (MyApp installs
// DeliveryRoutesImpl).
#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "Models/Checks.h"
#include "Models/DeliveryNoteParameter.h"
#include "Models/PackageFilter.h"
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

// What the row actions of a vendor order ask of the list they run from.
struct PackageHooks {
  Tables area;                            // the selected area of the floor
  std::function<void()> getVendorOrders;  // reloads the package list
  std::function<void()> quickSaleReload;  // reloads the quick-sale list
  std::function<void()> fillTables;       // reloads the floor
};

// The row actions of a vendor order (the package and quick-sale lists).
enum class PackageAction {
  ChangeCourier,            // "kurye_degistir": the courier picker
  CourierPayment,           // "kurye_odeme": the payment as a take-away sale
  Cancel,                   // "iptal": the platform's reasons, then the cancel
  StepBack,                 // "1_adima_don"
  AssignToBranch,           // "subeye_ata"
  Payment,                  // the payment as the order's own kind
  SetReady,                 // the order is ready
  CancelCourierAssignment,  // the courier provider's assignment stopped
  CancelCourierCall,        // the courier company's call cancelled
};

// The action of a row's swipe key ("kurye_degistir", "kurye_odeme", "iptal",
// "1_adima_don", "subeye_ata"); nullopt for any other key.
std::optional<PackageAction> packageSwipeAction(const std::string& key);

class DeliveryRoutes : public ui::RouteSlot<DeliveryRoutes> {
 public:
  virtual ~DeliveryRoutes() = default;

  virtual Page* packageServicePage() = 0;  // "paket_servis"
  // The pop-up that accepts or rejects a new platform order.
  virtual QCoro::Task<> openNewPackageOrderDetail(QWidget* from, int remainingSeconds,
                                                  VendorOrderDetail detail) = 0;
  // The package detail of a vendor order, full-screen ("paket_detaylari").
  virtual QCoro::Task<> openPackageDetail(QWidget* from, VendorOrderDetail detail) = 0;
  // The package or take-away start of a delivery area (asks the package
  // type); completes when the started order's pages are closed.
  virtual QCoro::Task<> startPackageOrder(QWidget* from, Tables area, PackageStartHooks hooks) = 0;
  // The same start for a kind already chosen (4 package, 2 take-away): the
  // customer step first.
  virtual QCoro::Task<> startPackageOrderOfKind(QWidget* from, Tables area, PackageStartHooks hooks,
                                                int vendorTypeNumber) = 0;
  // A row action of a vendor order; completes when its flow ends.
  virtual QCoro::Task<> runPackageAction(QWidget* from, PackageAction action, ChecksVendor order,
                                         PackageHooks hooks) = 0;
  // The redirect history of a package order, full-screen.
  virtual QCoro::Task<> openRedirectHistory(QWidget* from, std::int64_t orderId) = 0;
  // The package list's filter: the edited filter, nullopt when it was closed.
  virtual QCoro::Task<std::optional<FilterPosPackageParameter>> choosePackageFilter(
      QWidget* from, FilterPosPackageParameter filter) = 0;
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
