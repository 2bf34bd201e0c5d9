// Routes of the courier package page and the online-order pop-up, and the hub
// pushes that drive them.
//
//   CourierRoutes& c = addCourierRoutes(office);             // with the detail route
//   c.orders = rec::Json::parse(R"([{"id":1,"checkNo":10,"vendorDeliveryStatusID":9,...}])");
//   c.details[1] = rec::Json::parse(R"({"customer":{...},"customerAddress":{...},...})");
//   c.pushOnlineOrder(c.details[1]);   // "ReceiveMessage" Message type 2
//
// POST /api/carrier/GetPackageAll   {"vendorDeliveryStatusID","vendorDeliveryUserID",...}
//        the orders of that status; on the way (2) and delivered (3) only the
//        courier's own
// POST /api/Carrier/SetCarrierUser  {"langID","userID","checksID"} a ready (9)
//        order goes on its way (2) with that courier; validation otherwise
// POST /api/Carrier/PaidByVendor    {"checksID",...} the order is delivered (3)
// POST /api/order/OrderConfirmation {"checksID","isConfirm","reason"} recorded
//        in `confirmations`; validation for an unknown order; a rejected
//        order keeps the reason's text (of `cancelCategories`) as its
//        "cancelReason"
// POST /api/Carrier/VendorOrderCancelReasons   `cancelCategories`
// POST /api/order/GetVendorOrderDetail {"checksID"} `details` (only when asked
//        for: the demo's Order page serves it from its sales)
//
// Every change pushes "ReceiveMessage" process type 6 (VendorStatus) when
// `pushOnChange` is set, as the back office does.
//
// FakeTileServer serves one picture for every z/x/y tile on 127.0.0.1 and
// records the paths asked for.
#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTcpServer>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "FakeBackOffice.h"

struct FloorRoutes;

struct CourierRoutes {
  FakeBackOffice* office = nullptr;
  // With the floor's vendor orders (the demo run), the page lists the
  // package orders (vendor type 4) of that one list, and the package routes
  // answer the shared actions (SetCarrierUser, PaidByVendor,
  // VendorOrderCancelReasons) on it.
  FloorRoutes* floor = nullptr;
  rec::Json orders = rec::Json::array();            // `ChecksVendor` rows (without a floor)
  std::map<std::int64_t, rec::Json> details;        // checks id -> `VendorOrderDetail`
  rec::Json cancelCategories = rec::Json::array();  // `VendorOrderCancelCategory` list
  std::vector<rec::Json> confirmations;             // bodies of "/api/order/OrderConfirmation"
  bool pushOnChange = true;
  // Called with a vendor order of the floor after its confirmation or
  // rejection changed it (the demo updates the order's sale).
  std::function<void(const rec::Json& row)> answered;

  // The rows the page works on: the floor's vendor orders, else `orders`.
  rec::Json& list();
  rec::Json* orderById(std::int64_t id);
  // The text of a cancel reason by its platform code (what the order keeps
  // as its "cancelReason"); the code itself when no reason has it.
  std::string reasonText(const std::string& vendorCancelID) const;
  // A "ReceiveMessage" Message of type 2 announcing the order.
  void pushOnlineOrder(const rec::Json& detail, bool isOpenPopUp = false);
  // A "ReceiveMessage" of process type 6.
  void pushVendorStatus();
  // The demo's orders and reasons.
  void seedDemo();
};

CourierRoutes& addCourierRoutes(FakeBackOffice& office, bool serveDetails = true,
                                FloorRoutes* floor = nullptr);

class FakeTileServer : public QObject {
 public:
  explicit FakeTileServer(QByteArray tile, QObject* parent = nullptr);
  bool listen();
  // "http://127.0.0.1:P/{z}/{x}/{y}.png"
  QString urlTemplate() const;
  QStringList paths;  // the tiles asked for, "/z/x/y.png"

 private:
  QTcpServer server_;
  QByteArray tile_;
};
