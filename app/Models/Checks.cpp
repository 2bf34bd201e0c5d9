#include "Models/Checks.h"

#include "platform/json/Fields.h"

using Kind = rec::Reader::Kind;

namespace {

// How a list key treats a value that is not a list, and elements that are not
// objects.
enum class NotList { Fail, LeaveEmpty };
enum class NotObject { Fail, Skip };

bool isObject(rec::Element e) { return e.type() == simdjson::dom::element_type::OBJECT; }

template <class T>
void readRecords(const rec::Reader& r, std::string_view key, std::vector<T>& out, NotList notList,
                 NotObject notObject) {
  auto v = r.get(key);
  if (!v) return;
  if (v->type() != simdjson::dom::element_type::ARRAY) {
    if (notList == NotList::Fail) r.fail(key, std::string("expected list, got ") + rec::typeName(*v));
    return;
  }
  std::vector<T> tmp;
  std::size_t i = 0;
  simdjson::dom::array arr = v->get_array().value_unsafe();
  for (rec::Element item : arr) {
    const std::string step = r.record() + "." + std::string(key) + "[" + std::to_string(i++) + "].";
    if (!isObject(item) && notObject == NotObject::Skip) continue;
    try {
      tmp.push_back(T::fromJson(item));
    } catch (const rec::ReadError& e) {
      throw e.nested(step);
    }
  }
  out = std::move(tmp);
}

// A date as ISO text, or null when there is none.
rec::Json dateOrNull(const OptDateTime& d) {
  if (!d) return nullptr;
  return rec::date(d);
}

}  // namespace

// ---------------------------------------------------------------- ChecksTable

namespace {
constexpr auto kChecksTableFields = rec::fields<ChecksTable>(
    rec::req("id", &ChecksTable::id),
    rec::req("tableID", &ChecksTable::tableID),
    rec::nul("guid", &ChecksTable::guid),
    rec::req("recentTableID", &ChecksTable::recentTableID),
    rec::req("companyID", &ChecksTable::companyID),
    rec::req("checksID", &ChecksTable::checksID),
    rec::req("tableStatusID", &ChecksTable::tableStatusID),
    rec::req("status", &ChecksTable::status));
}  // namespace

ChecksTable ChecksTable::fromJson(rec::Element e) {
  return rec::readFields(e, "ChecksTable", kChecksTableFields);
}

rec::Json ChecksTable::toJson() const {
  return rec::writeFields(*this, kChecksTableFields);
}

// ----------------------------------------------------------------- OrdersItem

OrdersItem OrdersItem::fromJson(rec::Element e) {
  rec::Reader r(e, "OrdersItem");
  OrdersItem o;
  r.optNul("cookTypeName", o.cookTypeName);
  r.opt("orderItemKey", o.orderItemKey);
  r.opt("taxRate", o.taxRate);
  r.opt("fullCategoryName", o.fullCategoryName);
  r.opt("isPrintCategory", o.isPrintCategory);
  r.req("categoryID", o.categoryID);
  r.opt("fireUpUserID", o.fireUpUserID);
  r.req("orderItemStatusID", o.orderItemStatusID);
  r.optNul("orderItemStatusName", o.orderItemStatusName);
  r.optNul("printerDeviceName", o.printerDeviceName);
  r.optNul("printerIPAddress", o.printerIPAddress);
  r.optNul("staticOrderNote", o.staticOrderNote);
  r.req("langID", o.langID);
  r.req("id", o.id);
  r.req("ordersID", o.ordersID);
  r.req("checkID", o.checkID);
  r.opt("name", o.name);
  r.opt("serviceTypeName", o.serviceTypeName);
  r.req("companyID", o.companyID);
  r.req("productID", o.productID);
  r.req("productPriceID", o.productPriceID);
  r.req("parentID", o.parentID);
  r.req("quantity", o.quantity);
  r.req("status", o.status);
  r.opt("note", o.note);
  r.opt("labelProduct", o.labelProduct);
  r.opt("extraProduct", o.extraProduct);
  r.opt("setMenuProduct", o.setMenuProduct);
  r.req("cookTypeID", o.cookTypeID);
  r.req("productTypeID", o.productTypeID);
  r.nul("tableGUID", o.tableGUID);
  r.date("createDate", o.createDate);
  r.req("amount", o.amount);
  r.req("serviceTypeID", o.serviceTypeID);
  r.req("costAmount", o.costAmount);
  r.req("taxAmount", o.taxAmount);
  r.req("productPriceTagID", o.productPriceTagID);
  r.opt("isReleaseOrder", o.isReleaseOrder);
  r.opt("releaseOrderMinute", o.releaseOrderMinute);
  readRecords(r, "ordersItems", o.ordersItems, NotList::LeaveEmpty, NotObject::Skip);
  return o;
}

rec::Json OrdersItem::toJson() const {
  rec::Json j = rec::Json::object();
  j["categoryID"] = categoryID;
  j["orderItemStatusID"] = orderItemStatusID;
  j["orderItemStatusName"] = orderItemStatusName;
  j["printerDeviceName"] = printerDeviceName;
  j["printerIPAddress"] = printerIPAddress;
  j["staticOrderNote"] = staticOrderNote;
  j["langID"] = langID;
  j["id"] = id;
  j["ordersID"] = ordersID;
  j["checkID"] = checkID;
  j["name"] = name;
  j["serviceTypeName"] = serviceTypeName;
  j["companyID"] = companyID;
  j["productID"] = productID;
  j["productPriceID"] = productPriceID;
  j["parentID"] = parentID;
  j["quantity"] = quantity;
  j["status"] = status;
  j["note"] = note;
  j["labelProduct"] = labelProduct;
  j["fullCategoryName"] = fullCategoryName;
  j["extraProduct"] = extraProduct;
  j["setMenuProduct"] = setMenuProduct;
  j["cookTypeID"] = cookTypeID;
  j["cookTypeName"] = cookTypeName;
  j["productTypeID"] = productTypeID;
  j["tableGUID"] = tableGUID;
  j["createDate"] = rec::date(createDate);
  j["amount"] = amount;
  j["serviceTypeID"] = serviceTypeID;
  j["costAmount"] = costAmount;
  j["taxAmount"] = taxAmount;
  j["productPriceTagID"] = productPriceTagID;
  j["isReleaseOrder"] = isReleaseOrder;
  j["releaseOrderMinute"] = releaseOrderMinute;
  j["orderItemKey"] = orderItemKey;
  j["ordersItems"] = ordersItems;
  j["taxRate"] = taxRate;
  return j;
}

OrdersItem OrdersItem::copy() const {
  rec::Json j = toJson();
  j["ordersItems"] = rec::Json::array();
  return rec::read<OrdersItem>(j.dump());
}

std::string selectedOrderItemKeys(const std::vector<OrdersItem>& lines) {
  std::string out;
  for (const OrdersItem& line : lines) {
    if (line.selectedQuantity > 0)
      out += line.orderItemKey + "[" + rec::Json(line.selectedQuantity).dump() + "],";
  }
  return out;
}

// --------------------------------------------------------------------- Orders

Orders Orders::fromJson(rec::Element e) {
  const LocalDateTime started = localNow();
  rec::Reader r(e, "Orders");
  Orders o;
  r.req("orderNo", o.orderNo);
  r.req("id", o.id);
  r.req("checkID", o.checkID);
  r.req("userID", o.userID);
  r.req("companyID", o.companyID);
  r.nul("guid", o.guid);
  if (r.has("createDate")) {
    o.createDate = started;
    r.date("createDate", o.createDate);
  }
  r.opt("userName", o.userName);
  readRecords(r, "ordersItem", o.ordersItem, NotList::Fail, NotObject::Fail);
  return o;
}

rec::Json Orders::toJson() const {
  rec::Json j = rec::Json::object();
  j["orderNo"] = orderNo;
  j["id"] = id;
  j["checkID"] = checkID;
  j["userID"] = userID;
  j["companyID"] = companyID;
  j["guid"] = guid;
  j["createDate"] = dateOrNull(createDate);
  j["userName"] = userName;
  j["ordersItem"] = ordersItem;
  return j;
}

// ---------------------------------------------------------------------- Check

Check Check::fromJson(rec::Element e) {
  rec::Reader r(e, "Check");
  Check c;
  r.req("checkNo", c.checkNo);
  r.req("printBillUserID", c.printBillUserID);
  r.optNul("printBillUserName", c.printBillUserName);
  r.optNul("userName", c.userName);
  r.req("id", c.id);
  r.req("checksID", c.checksID);
  r.req("companyID", c.companyID);
  r.req("userID", c.userID);
  r.date("createDate", c.createDate);
  readRecords(r, "orders", c.orders, NotList::LeaveEmpty, NotObject::Skip);
  return c;
}

rec::Json Check::toJson() const {
  rec::Json j = rec::Json::object();
  j["checkNo"] = checkNo;
  j["printBillUserID"] = printBillUserID;
  j["printBillUserName"] = printBillUserName;
  j["userName"] = userName;
  j["id"] = id;
  j["checksID"] = checksID;
  j["companyID"] = companyID;
  j["userID"] = userID;
  j["createDate"] = dateOrNull(createDate);
  j["closeDate"] = nullptr;
  j["orders"] = orders;
  return j;
}

// --------------------------------------------------------------------- Checks

Checks Checks::fromJson(rec::Element e) {
  rec::Reader r(e, "Checks");
  Checks c;
  r.opt("invoiceNote", c.invoiceNote);
  r.opt("invoiceNo", c.invoiceNo);
  r.opt("cashRegisterSerialNo", c.cashRegisterSerialNo);
  r.opt("isVendorCollect", c.isVendorCollect);
  r.opt("cashRegisterReceiptNo", c.cashRegisterReceiptNo);
  r.opt("cashRegisterReceiptZNo", c.cashRegisterReceiptZNo);
  r.opt("paymentNote", c.paymentNote);
  r.skip("orderRedirectByBranchID", Kind::Integer);
  r.opt("vendorCheckNo", c.vendorCheckNo);
  r.skip("vendorLogo", Kind::String);
  r.opt("checkNo", c.checkNo);
  r.opt("vendorOrderID", c.vendorOrderID);
  r.skip("vendorTypeName", Kind::String);
  r.opt("vendorName", c.vendorName);
  r.opt("amount", c.amount);
  r.opt("childPax", c.childPax);
  r.optNul("isVendorConfirm", c.isVendorConfirm);
  r.opt("adultPax", c.adultPax);
  r.req("vendorDeliveryTypeID", c.vendorDeliveryTypeID);
  r.req("id", c.id);
  r.opt("serviceFee", c.serviceFee);
  r.req("periodsID", c.periodsID);
  r.date("createDate", c.createDate);
  r.date("closeDate", c.closeDate);
  r.date("scheduledDeliveryTime", c.scheduledDeliveryTime);
  r.req("companyID", c.companyID);
  r.req("userID", c.userID);
  r.req("customerID", c.customerID);
  r.req("vendorID", c.vendorID);
  r.req("vendorTypeID", c.vendorTypeID);
  r.opt("paymentRequestTypeID", c.paymentRequestTypeID);
  r.opt("vendorDeliveryStatusID", c.vendorDeliveryStatusID);
  r.opt("vendorNotes", c.vendorNotes);
  r.optNul("vendorOrderSourcaData", c.vendorOrderSourcaData);
  r.opt("vendorDeliveryUserID", c.vendorDeliveryUserID);
  readRecords(r, "checksTable", c.checksTable, NotList::Fail, NotObject::Fail);
  readRecords(r, "check", c.check, NotList::Fail, NotObject::Skip);
  return c;
}

rec::Json Checks::toJson() const {
  rec::Json j = rec::Json::object();
  j["invoiceNote"] = invoiceNote;
  j["amount"] = amount;
  j["adultPax"] = adultPax;
  j["childPax"] = childPax;
  j["id"] = id;
  j["periodsID"] = periodsID;
  j["isVendorConfirm"] = isVendorConfirm;
  j["createDate"] = dateOrNull(createDate);
  j["closeDate"] = dateOrNull(closeDate);
  j["serviceFee"] = serviceFee;
  j["companyID"] = companyID;
  j["userID"] = userID;
  j["customerID"] = customerID;
  j["vendorID"] = vendorID;
  j["vendorTypeID"] = vendorTypeID;
  j["paymentRequestTypeID"] = paymentRequestTypeID;
  j["vendorDeliveryStatusID"] = vendorDeliveryStatusID;
  j["vendorNotes"] = vendorNotes;
  j["paymentNote"] = paymentNote;
  j["vendorOrderSourcaData"] = vendorOrderSourcaData;
  j["vendorDeliveryUserID"] = vendorDeliveryUserID;
  j["vendorDeliveryTypeID"] = vendorDeliveryTypeID;
  j["checksTable"] = checksTable;
  j["check"] = check;
  return j;
}

// --------------------------------------------------------------- ChecksVendor

ChecksVendor ChecksVendor::fromJson(rec::Element e) {
  rec::Reader r(e, "ChecksVendor");
  ChecksVendor v;
  r.opt("closedUser", v.closedUser);
  r.opt("cancelReason", v.cancelReason);
  r.opt("restaurantWebSiteID", v.restaurantWebSiteID);
  r.opt("orderCount", v.orderCount);
  r.opt("email", v.email);
  r.opt("eInvoiceNo", v.eInvoiceNo);
  r.opt("courrierProviderOrderID", v.courrierProviderOrderID);
  r.opt("navigationAddress", v.navigationAddress);
  r.opt("isCourrierProviderAutoAssignment", v.isCourrierProviderAutoAssignment);
  r.skip("courrierProviderID", Kind::Integer);
  r.opt("tableName", v.tableName);
  r.opt("customerAddress", v.customerAddress);
  r.opt("customerID", v.customerID);
  r.opt("customerAddressID", v.customerAddressID);
  r.opt("orderRedirectByBranchID", v.orderRedirectByBranchID);
  r.opt("vendorCheckNo", v.vendorCheckNo);
  r.skip("vendorOrderID", Kind::String);
  r.opt("isVendorConfirm", v.isVendorConfirm);
  r.opt("paymentNote", v.paymentNote);
  r.opt("isVendorCollect", v.isVendorCollect);
  r.req("checkNo", v.checkNo);
  r.opt("vendorDeliveryUserName", v.vendorDeliveryUserName);
  r.opt("vendorShortName", v.vendorShortName);
  r.opt("amount", v.amount);
  r.opt("netAmount", v.netAmount);
  r.opt("tableID", v.tableID);
  r.optNul("userName", v.userName);
  r.opt("vendorDeliveryTypeID", v.vendorDeliveryTypeID);
  r.opt("vendorName", v.vendorName);
  r.opt("customerName", v.customerName);
  r.opt("id", v.id);
  r.opt("periodsID", v.periodsID);
  r.date("createDate", v.createDate);
  r.date("courierEstimatedArrivalDate", v.courierEstimatedArrivalDate);
  r.date("preparedDate", v.preparedDate);
  r.date("dispatchedDate", v.dispatchedDate);
  r.date("deliveredDate", v.deliveredDate);
  r.date("scheduledDeliveryTime", v.scheduledDeliveryTime);
  r.date("closeDate", v.closeDate);
  r.opt("companyID", v.companyID);
  r.opt("userID", v.userID);
  r.opt("vendorID", v.vendorID);
  r.opt("paymentRequestTypeName", v.paymentRequestTypeName);
  std::int64_t vendorTypeID = 0;
  if (r.has("vendorTypeID")) {
    r.opt("vendorTypeID", vendorTypeID);
    v.vendorType = vendorTypeFromInt(vendorTypeID);
  }
  r.opt("vendorTypeName", v.vendorTypeName);
  r.optNul("vendorLogo", v.vendorLogo);
  r.opt("vendorDeliveryStatusID", v.vendorDeliveryStatusID);
  r.opt("vendorNotes", v.vendorNotes);
  r.optNul("vendorOrderSourcaData", v.vendorOrderSourcaData);
  r.opt("vendorDeliveryUserID", v.vendorDeliveryUserID);
  return v;
}

rec::Json ChecksVendor::toJson() const {
  rec::Json j = rec::Json::object();
  j["scheduledDeliveryTime"] = dateOrNull(scheduledDeliveryTime);
  j["amount"] = amount;
  j["tableID"] = tableID;
  j["userName"] = userName;
  j["isVendorConfirm"] = isVendorConfirm;
  j["vendorName"] = vendorName;
  j["customerName"] = customerName;
  j["id"] = id;
  j["periodsID"] = periodsID;
  j["createDate"] = dateOrNull(createDate);
  j["closeDate"] = dateOrNull(closeDate);
  j["companyID"] = companyID;
  j["userID"] = userID;
  j["customerID"] = customerID;
  j["vendorID"] = vendorID;
  j["paymentRequestTypeName"] = paymentRequestTypeName;
  j["vendorTypeID"] = parseintVendorType(vendorType);
  j["vendorTypeName"] = vendorTypeName;
  j["vendorLogo"] = vendorLogo;
  j["vendorDeliveryStatusID"] = vendorDeliveryStatusID;
  j["vendorNotes"] = vendorNotes;
  j["vendorOrderSourcaData"] = vendorOrderSourcaData;
  j["vendorDeliveryUserID"] = vendorDeliveryUserID;
  return j;
}
