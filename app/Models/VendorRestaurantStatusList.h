// The restaurant's status on the online ordering platforms: one entry per
// platform integration of the branch, with the statuses the platform offers,
// and the bodies of the requests that change them.
//
//   VendorRestaurantStatusList   one integration ("/api/periods/RestaurantState")
//   └ VendorRestaurantStatusMap  one status it offers; `selected` marks the
//                                status the restaurant has now; 1 is open
//   VendorRestaurantStatus                 one integration's status
//   batchVendorRestaurantStatusParameter   1 (open) or 2 (close) for several
//   RestaurantCourierStatus                the restaurant's own couriers (Getir)
//   OrderAutoConfirmParameter              automatic confirmation of orders
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Record.h"

struct VendorRestaurantStatusMap {
  std::int64_t id = 0;
  std::int64_t vendorID = 0;
  std::optional<std::string> vendorStatus;
  std::optional<std::string> vendorRestaurantStatusName;
  std::int64_t vendorRestaurantStatus = 0;  // sent back as the status; 1 is open
  bool selected = false;

  static VendorRestaurantStatusMap fromJson(rec::Element e);
  // "id", "vendorID", "vendorStatus", "vendorRestaurantStatus", "selected".
  rec::Json toJson() const;
};

struct VendorRestaurantStatusList {
  std::int64_t preparationTime = 0;  // minutes; 0 when the platform gives none
  std::int64_t vendorIntegrationID = 0;
  std::int64_t vendorID = 0;  // the platform: 2 YemekSepeti, 3 Getir, 4 Trendyol, ...
  std::int64_t status = 0;
  std::optional<std::string> guid;
  std::optional<std::string> vendorName;
  std::int64_t vendorTypeID = 0;
  std::optional<std::string> name;  // the integration's name on its card
  bool isAutoConfirm = false;
  bool changeable = false;
  bool isRestaurantCourierAvailable = false;
  std::vector<VendorRestaurantStatusMap> vendorRestaurantStatusMap;
  // No key: set by the page's search; false after every read.
  bool hidden = false;

  // "vendorIntegrationID", "vendorID", "status", "vendorTypeID",
  // "isAutoConfirm" and "isRestaurantCourierAvailable" are required;
  // "preparationTime", "changeable" and the status list are optional (the
  // text "[]" reads as an empty list).
  static VendorRestaurantStatusList fromJson(rec::Element e);
  // Neither the courier flag nor the hidden mark is written.
  rec::Json toJson() const;

  // The first status marked selected; a blank status when there is none.
  VendorRestaurantStatusMap selectedStatus() const;
  bool hasSelectedStatus() const;
};

struct VendorRestaurantStatus {
  std::int64_t langID = 0;
  std::int64_t restaurantStatus = 0;
  std::int64_t vendorIntegrationID = 0;

  // {"langID", "restaurantStatus", "vendorIntegrationID", "vendorID": 0}
  rec::Json toJson() const;
};

struct batchVendorRestaurantStatusParameter {
  std::int64_t langID = 0;
  std::int64_t restaurantStatus = 0;  // 1 open, 2 close
  std::vector<std::int64_t> vendorIntegrationID;

  // {"langID", "restaurantStatus", "vendorIntegrationID": [ids], "vendorID": 0}
  rec::Json toJson() const;
};

struct RestaurantCourierStatus {
  std::int64_t langID = 0;
  bool isRestaurantCourierAvailable = false;
  std::int64_t vendorIntegrationID = 0;

  // {"langID", "isRestaurantCourierAvailable", "vendorIntegrationID"}
  rec::Json toJson() const;
};

struct OrderAutoConfirmParameter {
  std::int64_t vendorIntegrationID = 0;
  bool isAutoConfirm = false;

  // {"vendorIntegrationID", "isAutoConfirm"}
  rec::Json toJson() const;
};
