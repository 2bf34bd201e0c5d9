// Routes of the floor's take-away and package list and its actions, on the
// vendor orders of the floor routes (FloorRoutes::vendorOrders):
//   POST /api/Carrier/SetCarrierUser      {"langID","userID","checksID"} the
//        courier (0: the platform's) takes the order: on the way (2); refused
//        for a delivered or cancelled order
//   POST /api/Carrier/SetPackageReady     prepared (9)
//   POST /api/Carrier/PaidByVendor        delivered (3), paid by the platform
//   POST /api/Carrier/setorderstatus      {"vendorDeliveryStatus","note",
//        "cancelReasonId","checksID"} cancelled (6) with the note as reason;
//        `cancelRefusal` (when set) refuses it
//   POST /api/Carrier/SetChecksStep       back to new (1)
//   POST /api/order/SetRedirectOrderToBranch  redirected; a history entry
//   POST /api/Carrier/change_courrier_provider_assignment  no automatic call
//   PUT  /api/courierprovider/<id>/cancel the courier company is released
//   POST /api/Carrier/VendorOrderCancelReasons  `cancelCategories`
//   POST /api/history/GetAll              {"tableName","tag","rowID"} `history`
// Every body is kept in `bodies` by path. An unknown order gets a
// validation message. Every change pushes "ReceiveMessage" process type 6
// (VendorStatus) when `pushOnChange` is set, as the back office does.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "FakeBackOffice.h"

struct FloorRoutes;

struct PackageRoutes {
  FakeBackOffice* office = nullptr;
  FloorRoutes* floor = nullptr;
  rec::Json cancelCategories = rec::Json::array();  // `VendorOrderCancelCategory` list
  rec::Json history = rec::Json::array();           // `History` entries (with "rowID")
  std::optional<std::string> cancelRefusal;         // refuses setorderstatus with this text
  std::map<std::string, std::vector<rec::Json>> bodies;
  bool pushOnChange = true;
  // Told of every order an action changed, with its row; the demo run closes
  // the sale of a delivered or cancelled order.
  std::function<void(const rec::Json& row)> changed;

  rec::Json* order(std::int64_t id);
  // Package and take-away orders in every state, platforms, couriers of the
  // demo user and cancel reasons.
  void seedDemo();
  static rec::Json demoCancelCategories();
};

PackageRoutes& addPackageRoutes(FakeBackOffice& office, FloorRoutes& floor);
