// An open sale as the back office returns it, and the rows of the package and
// quick-sale order lists.
//
//   Checks        one sale (table, take-away, package or quick sale)
//   ├ ChecksTable the table(s) the sale sits on
//   └ Check       one bill of the sale
//     └ Orders    one order sent on the bill
//       └ OrdersItem  one ordered line; `ordersItems` holds sub-lines, which
//                     may nest again. A line that belongs to another line also
//                     names it by `parentID`; the server may list such lines
//                     flat beside their parents.
//
// Reading rules beyond the common ones (see platform/json/Record.h):
//  - date keys never fail a read: a non-text value or the empty text writes a
//    debug line and the field keeps its earlier value;
//  - list tolerance differs per list: a non-object element of "check",
//    "orders" or "ordersItems" is skipped, of "checksTable" or "ordersItem"
//    it fails the read; an "orders" or "ordersItems" value that is not a list
//    leaves the list empty, while a "check", "checksTable" or "ordersItem"
//    value that is not a list fails the read.
//
// Ids of sales, bills, orders and lines grow with the traffic of every
// restaurant and are kept 64-bit.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Enums/VendorType.h"
#include "platform/json/Record.h"

// The table that a sale sits on.
struct ChecksTable {
  std::int64_t id = 0;
  std::int64_t tableID = 0;
  std::optional<std::string> guid;
  std::int64_t recentTableID = 0;
  std::int64_t companyID = 0;
  std::int64_t checksID = 0;
  std::int64_t tableStatusID = 0;
  std::int64_t status = 0;

  static ChecksTable fromJson(rec::Element e);
  rec::Json toJson() const;
};

// One ordered line.
struct OrdersItem {
  std::int64_t categoryID = 0;
  std::int64_t orderItemStatusID = 0;
  std::optional<std::string> orderItemStatusName;
  std::optional<std::string> printerDeviceName;
  std::optional<std::string> printerIPAddress;
  std::int64_t langID = 0;
  std::int64_t id = 0;
  std::int64_t ordersID = 0;
  std::int64_t checkID = 0;
  std::string name;
  std::string fullCategoryName;
  std::string serviceTypeName;
  std::int64_t companyID = 0;
  std::int64_t productID = 0;
  std::int64_t productPriceID = 0;
  std::int64_t parentID = 0;  // the parent line's id; 0 for a top line
  double quantity = 0;
  // No key: the cashier page keeps here the quantity chosen for a payment by
  // items. 0 after every read.
  double selectedQuantity = 0;
  std::int64_t status = 0;
  std::string note;
  std::optional<std::string> staticOrderNote;
  std::string labelProduct;
  std::string extraProduct;
  std::optional<std::string> cookTypeName;
  std::string setMenuProduct;
  std::int64_t cookTypeID = 0;
  std::int64_t productTypeID = 0;
  std::optional<std::string> tableGUID;
  OptDateTime createDate;
  double amount = 0;  // the line's total; unit price = amount / quantity
  double taxRate = 0;
  std::int64_t serviceTypeID = 0;
  double costAmount = 0;
  double taxAmount = 0;
  std::int64_t productPriceTagID = 0;
  bool isReleaseOrder = false;
  bool isPrintCategory = false;  // read, not written
  std::int64_t releaseOrderMinute = 0;
  std::int64_t fireUpUserID = 0;  // read, not written
  std::string orderItemKey;
  std::vector<OrdersItem> ordersItems;

  static OrdersItem fromJson(rec::Element e);
  // 38 keys; "createDate" is "" when there is no date; sub-lines are written
  // by their own writer.
  rec::Json toJson() const;

  // The Order page's copy of a line: every written key read back through the
  // writer's map, without the sub-lines (the page appends those itself), so
  // `isPrintCategory` is false, `fireUpUserID` and `selectedQuantity` are 0
  // and a line without a date stays without one.
  OrdersItem copy() const;
};

// One order sent on a bill.
struct Orders {
  std::int64_t orderNo = 0;
  std::int64_t id = 0;
  std::int64_t checkID = 0;
  std::int64_t userID = 0;
  std::int64_t companyID = 0;
  std::optional<std::string> guid;
  // A missing or null "createDate" gives no date; a value that is not text,
  // or the empty text, keeps the time at which the read started.
  OptDateTime createDate;
  std::string userName;
  std::vector<OrdersItem> ordersItem;

  static Orders fromJson(rec::Element e);
  rec::Json toJson() const;
};

// One bill of a sale.
struct Check {
  std::int64_t checkNo = 0;
  std::int64_t id = 0;
  std::int64_t checksID = 0;
  std::int64_t companyID = 0;
  std::int64_t userID = 0;
  std::optional<std::string> userName;
  std::int64_t printBillUserID = 0;
  std::optional<std::string> printBillUserName;
  OptDateTime createDate;
  OptDateTime closeDate;  // never read; always written as null
  std::vector<Orders> orders;

  static Check fromJson(rec::Element e);
  rec::Json toJson() const;
};

// One sale.
struct Checks {
  double amount = 0;
  std::int64_t id = 0;         // the checks id every later call about the sale sends
  std::int64_t periodsID = 0;  // business day
  OptDateTime createDate;
  OptDateTime closeDate;
  std::int64_t companyID = 0;
  std::int64_t userID = 0;
  std::int64_t customerID = 0;
  std::int64_t vendorID = 0;      // ordering platform
  std::int64_t vendorTypeID = 0;  // channel number (VendorType 1 to 4)
  std::string paymentNote;
  std::string vendorOrderID;
  std::string vendorName;
  std::int64_t checkNo = 0;  // the bill number shown
  std::int64_t adultPax = 0;
  std::int64_t childPax = 0;
  std::int64_t paymentRequestTypeID = 0;
  std::int64_t vendorDeliveryStatusID = 0;
  std::string vendorNotes;
  std::optional<std::string> vendorOrderSourcaData;
  double serviceFee = 0;
  std::int64_t vendorDeliveryUserID = 0;
  std::int64_t vendorDeliveryTypeID = 0;
  std::int64_t cashRegisterReceiptNo = 0;
  std::int64_t cashRegisterReceiptZNo = 0;
  std::vector<ChecksTable> checksTable;
  std::vector<Check> check;
  std::optional<bool> isVendorConfirm;
  bool isVendorCollect = false;       // read, not written
  OptDateTime scheduledDeliveryTime;  // read, not written
  std::string vendorCheckNo;
  std::string cashRegisterSerialNo;
  std::string invoiceNote;
  std::string invoiceNo;

  static Checks fromJson(rec::Element e);
  // 24 keys; dates as ISO text, or null when there is none.
  rec::Json toJson() const;
};

// One row of the package, quick-sale and courier order lists
// ("/api/order/GetVendorOrderAll", "/api/carrier/GetPackageAll"). Every key
// but "checkNo" is optional.
struct ChecksVendor {
  std::string closedUser;  // who closed the sale
  std::int64_t orderCount = 1;
  std::string eInvoiceNo;
  bool isVendorCollect = false;
  double amount = 0;
  double netAmount = 0;
  bool isCourrierProviderAutoAssignment = false;
  std::string courrierProviderOrderID;
  std::string email;
  std::optional<std::string> userName;
  std::string vendorName;
  std::string tableName;
  std::int64_t checkNo = 0;
  std::string vendorShortName;
  std::string customerName;
  std::string customerAddress;  // the address as one text
  OptDateTime scheduledDeliveryTime;
  OptDateTime courierEstimatedArrivalDate;
  OptDateTime deliveredDate;
  OptDateTime dispatchedDate;
  std::int64_t id = 0;  // the sale's checks id
  std::int64_t orderRedirectByBranchID = 0;
  std::int64_t periodsID = 0;
  OptDateTime createDate;
  OptDateTime closeDate;
  std::string navigationAddress;  // "latitude,longitude"
  std::int64_t companyID = 0;
  std::int64_t userID = 0;
  std::int64_t customerID = 0;
  std::int64_t customerAddressID = 0;
  std::int64_t vendorID = 0;
  std::string paymentRequestTypeName;
  VendorType vendorType = VendorType::Undefined;
  std::string vendorTypeName;
  OptDateTime preparedDate;
  std::optional<std::string> vendorLogo;
  std::int64_t vendorDeliveryStatusID = 0;  // 6 and 7 are the cancelled states
  std::string vendorDeliveryUserName;
  std::string vendorNotes;
  std::string paymentNote;
  std::string cancelReason;
  std::int64_t vendorDeliveryTypeID = 0;
  std::optional<std::string> vendorOrderSourcaData;
  std::int64_t vendorDeliveryUserID = 0;
  std::int64_t tableID = 0;
  bool isVendorConfirm = false;
  std::string vendorCheckNo;
  std::int64_t restaurantWebSiteID = 0;  // above 0: a sale of the restaurant's own web shop

  static ChecksVendor fromJson(rec::Element e);
  // 23 keys; the other fields are read only.
  rec::Json toJson() const;
};

// The item-key text that a payment by items sends: for every line whose
// `selectedQuantity` is above 0, its `orderItemKey`, "[", the quantity as a
// real (1 is written 1.0) and "],".
std::string selectedOrderItemKeys(const std::vector<OrdersItem>& lines);
