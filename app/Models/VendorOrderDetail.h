// The detail of one package or platform order: customer, address, notes and
// the sale itself. Read from "/api/order/GetVendorOrderDetail" and from the
// hub message that announces a new platform order.
#pragma once

#include <optional>
#include <string>

#include "Models/Checks.h"
#include "Models/Customers.h"
#include "platform/json/Record.h"

struct VendorOrderDetail {
  Customers customer;
  CustomerAddress customerAddress;
  std::optional<std::string> paymentNote;
  std::optional<std::string> vendorNote;
  std::optional<std::string> vendorOrderID;
  std::optional<std::string> paymentRequestTypeName;
  Checks checksVendor;         // the sale; a blank one when the detail has none
  int autoConfirmTimeOut = 0;  // seconds the confirmation pop-up counts down

  // Fails when "customer" or "customerAddress" is missing, null or not an
  // object, when "autoConfirmTimeOut" is missing or null, or when a nested
  // record fails.
  static VendorOrderDetail fromJson(rec::Element e);
  // "autoConfirmTimeOut" and "checksVendor" are not written.
  rec::Json toJson() const;

  // The order's key among the announced platform orders: the sale's platform
  // order id, else the detail's own, else the checks id ("#" and the number);
  // empty when the order names none of them (such an order is never taken
  // for one announced already).
  std::string announcedKey() const;
};
