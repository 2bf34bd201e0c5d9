// Request bodies of the calls that act on a table, a sale or one of its
// lines, and of the platform order lists. They are written only.
//
// A "langID" key always carries the logged-in user's language id and the
// "companyID" of ChangeTableParameter the logged-in user's company: the
// writers take the user they write for, so these records have no such
// fields. Every key is written on every call.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Models/Users.h"
#include "platform/json/Record.h"

// "/api/order/get": the sale of a table.
struct OrderChecksParameter {
  std::int64_t tableID = 0;
  std::int64_t checksID = 0;
  rec::Json toJson() const;
};

// "/api/table/UpdateTableActiveUser", "/api/table/RemoveTableActiveUser".
struct UpdateTableActiveUserParameter {
  std::int64_t tableID = 0;
  rec::Json toJson() const;
};

// "/api/order/UpdateOrderPaxQuantity".
struct UpdateOrderPaxQuantityParameter {
  std::int64_t checksID = 0;
  std::int64_t adultQuantity = 0;
  std::int64_t childQuantity = 0;
  rec::Json toJson(const Users& user) const;  // + "langID"
};

// "/api/table/changetable".
struct ChangeTableParameter {
  std::int64_t fromTableID = 0;
  std::int64_t toTableID = 0;
  std::int64_t checksID = 0;
  rec::Json toJson(const Users& user) const;  // + "langID", "companyID"
};

// "/api/order/productTransferToTable": moves one line to another table.
struct OrderItemTransferParamater {
  std::int64_t orderItemID = 0;
  std::int64_t checksID = 0;
  std::int64_t toTableID = 0;
  rec::Json toJson() const;  // "toTableID" before "checksID"
};

// "/api/table/ChangeTableName", "/api/table/RemoveTableName".
struct ChangeTempTableParameter {
  std::string name;
  std::int64_t tableID = 0;
  std::int64_t checksID = 0;
  rec::Json toJson() const;
};

// "/api/table/addtemptable": a temporary table in an area.
struct AddTempTableParameter {
  std::string name;
  std::int64_t parentTableID = 0;
  rec::Json toJson() const;
};

// "/api/table/MergeTableByChecksID".
struct MergeTableByChecksIDParameter {
  std::int64_t fromChecksID = 0;
  std::int64_t toChecksID = 0;
  rec::Json toJson() const;
};

// "/api/table/changeordertype": `vendorType` is the channel's number.
struct changeordertypeParameter {
  std::int64_t vendorType = 0;
  std::int64_t checksID = 0;
  rec::Json toJson() const;
};

// Actions on one line of a sale: price update, refund, refund of all lines,
// treat and wantage. The builders fill the keys each action sends; the other
// numbers stay 0. `reasonNote` is the text typed in the action's note field.
struct OrderItemActions {
  std::int64_t orderID = 0;  // the line's id
  std::string reasonNote;
  double amount = 0;
  std::int64_t tableID = 0;
  double quantity = 0;
  std::int64_t checksID = 0;

  // "/api/order/UpdatePrice"
  static OrderItemActions priceUpdate(std::int64_t lineId, double price, std::int64_t tableId,
                                      std::int64_t checksId, std::string reasonNote);
  // "/api/order/SaveRefound"
  static OrderItemActions refund(std::int64_t lineId, double quantity, std::int64_t tableId,
                                 std::int64_t checksId, std::string reasonNote);
  // "/api/order/refound_all"
  static OrderItemActions refundAll(std::int64_t tableId, std::int64_t checksId, std::string reasonNote);
  // "/api/order/SaveTreat"
  static OrderItemActions treat(std::int64_t lineId, double quantity, std::int64_t tableId,
                                std::string reasonNote);
  // "/api/order/SaveWantage"
  static OrderItemActions wantage(std::int64_t lineId, double quantity, std::int64_t tableId,
                                  std::string reasonNote);

  rec::Json toJson() const;
};

// The price typed for a price update: every "," in the field is replaced by
// "." in the field itself, then the text is read as a number. No value when
// it is not a (finite) number; nothing may be sent then.
std::optional<double> readTypedPrice(std::string& field);

// Shown when a refund quantity is negative; nothing is sent then.
inline constexpr const char* kNegativeRefundMessage = "Negatif miktarda iade yapılamaz";

// "/api/Carrier/PaidByVendor", "/api/Carrier/setorderstatus".
struct SetOrderStatusParameter {
  std::int64_t vendorDeliveryStatus = 0;
  std::string note;
  std::int64_t checksID = 0;
  std::string cancelReasonId;  // a text; empty when no reason was chosen

  // Paid to the platform: status 3, empty note and reason.
  static SetOrderStatusParameter paidByVendor(std::int64_t checksId);
  // Cancelled: status 6, the category's name followed directly by the
  // reason's name, and the reason's platform id.
  static SetOrderStatusParameter cancelled(std::int64_t checksId, const std::string& categoryName,
                                           const std::string& reasonName, std::string reasonId);

  rec::Json toJson(const Users& user) const;  // "langID" first, "checksID" last
};

// "/api/order/GetVendorOrderAll", "/api/carrier/GetPackageAll": a page of the
// platform order lists. "companyID" is always written as 0.
struct VendorChecksParameter {
  std::int64_t pageIndex = 0;
  std::int64_t pageSize = 0;
  std::int64_t companyID = 0;
  std::int64_t vendorTypeID = 0;
  std::int64_t vendorDeliveryStatusID = 0;
  std::int64_t vendorDeliveryUserID = 0;

  // The floor page's package list: status 1 (new), 2 (on the way), 3 (delivered).
  static VendorChecksParameter packageList(int deliveryStatus);
  // The floor page's quick-sale list: status 2 (waiting) or 3 (delivered).
  static VendorChecksParameter quickSaleList(int deliveryStatus);
  // The courier's package page: by tab 9, 2 or 3; the courier's own orders.
  static VendorChecksParameter courierPackages(int deliveryStatus, std::int64_t userId);

  rec::Json toJson() const;
};
