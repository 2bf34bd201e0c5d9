// Request bodies and answer records of the courier pages and the online-order
// pop-up. They live in their own namespace: the package list of the floor page
// has bodies of the same shape.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Record.h"

namespace couriers {

// "/api/order/OrderConfirmation": accept (isConfirm true, reason "") or reject
// an order of an ordering platform with the platform's reason id.
struct OrderConfirmationParameter {
  std::int64_t checksID = 0;
  bool isConfirm = true;
  std::string reason;

  rec::Json toJson() const;
};

// "/api/Carrier/SetCarrierUser": the courier takes the order over.
struct SetCashierParameter {
  std::int64_t langID = 0;
  std::int64_t userID = 0;
  std::int64_t checksID = 0;

  rec::Json toJson() const;
};

// "/api/Carrier/VendorOrderCancelReasons".
struct VendorOrderCancelReasonsParameter {
  std::int64_t langID = 0;
  std::int64_t vendorID = 0;
  std::int64_t orderStep = 0;
  std::int64_t checksID = 0;

  rec::Json toJson() const;
};

// One reason a platform accepts for a rejection or cancellation.
struct VendorOrderCancelReasons {
  std::int64_t id = 0;
  std::int64_t categoryID = 0;
  std::int64_t vendorID = 0;
  std::string name;
  std::string vendorCancelID;

  static VendorOrderCancelReasons fromJson(rec::Element e);
  rec::Json toJson() const;
};

// A group of reasons, shown as one panel of the reasons dialog.
struct VendorOrderCancelCategory {
  std::int64_t id = 0;
  std::string name;
  std::vector<VendorOrderCancelReasons> vendorOrderCancelReasons;

  static VendorOrderCancelCategory fromJson(rec::Element e);
  rec::Json toJson() const;
};

}  // namespace couriers
