#include "Models/Checks.h"

#include "platform/json/Fields.h"

using Kind = rec::Reader::Kind;

namespace {

// How a list key treats a value that is not a list, and elements that are not
// objects.
enum class NotList { Fail, LeaveEmpty };
enum class NotObject { Fail, Skip };

bool isObject(rec::Element e) {
  return e.type() == simdjson::dom::element_type::OBJECT;
}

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

// A list that must be a list of records.
template <class T>
void strictList(const rec::Reader& r, std::string_view key, std::vector<T>& out) {
  readRecords(r, key, out, NotList::Fail, NotObject::Fail);
}
// A list whose elements other than objects are left out.
template <class T>
void listOfObjects(const rec::Reader& r, std::string_view key, std::vector<T>& out) {
  readRecords(r, key, out, NotList::Fail, NotObject::Skip);
}
// The same, and a value other than a list leaves the field as it was.
template <class T>
void looseList(const rec::Reader& r, std::string_view key, std::vector<T>& out) {
  readRecords(r, key, out, NotList::LeaveEmpty, NotObject::Skip);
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
    rec::req("id", &ChecksTable::id), rec::req("tableID", &ChecksTable::tableID),
    rec::nul("guid", &ChecksTable::guid), rec::req("recentTableID", &ChecksTable::recentTableID),
    rec::req("companyID", &ChecksTable::companyID), rec::req("checksID", &ChecksTable::checksID),
    rec::req("tableStatusID", &ChecksTable::tableStatusID), rec::req("status", &ChecksTable::status));
}  // namespace

ChecksTable ChecksTable::fromJson(rec::Element e) {
  return rec::readFields(e, "ChecksTable", kChecksTableFields);
}

rec::Json ChecksTable::toJson() const {
  return rec::writeFields(*this, kChecksTableFields);
}

// ----------------------------------------------------------------- OrdersItem

namespace {
constexpr auto kOrdersItemFields = rec::fields<OrdersItem>(
    rec::optNul("cookTypeName", &OrdersItem::cookTypeName).at(24),
    rec::opt("orderItemKey", &OrdersItem::orderItemKey).at(35),
    rec::opt("taxRate", &OrdersItem::taxRate).at(37),
    rec::opt("fullCategoryName", &OrdersItem::fullCategoryName).at(20),
    rec::opt("isPrintCategory", &OrdersItem::isPrintCategory).readOnly(),
    rec::req("categoryID", &OrdersItem::categoryID).at(0),
    rec::opt("fireUpUserID", &OrdersItem::fireUpUserID).readOnly(),
    rec::req("orderItemStatusID", &OrdersItem::orderItemStatusID).at(1),
    rec::optNul("orderItemStatusName", &OrdersItem::orderItemStatusName).at(2),
    rec::optNul("printerDeviceName", &OrdersItem::printerDeviceName).at(3),
    rec::optNul("printerIPAddress", &OrdersItem::printerIPAddress).at(4),
    rec::optNul("staticOrderNote", &OrdersItem::staticOrderNote).at(5),
    rec::req("langID", &OrdersItem::langID).at(6), rec::req("id", &OrdersItem::id).at(7),
    rec::req("ordersID", &OrdersItem::ordersID).at(8), rec::req("checkID", &OrdersItem::checkID).at(9),
    rec::opt("name", &OrdersItem::name).at(10),
    rec::opt("serviceTypeName", &OrdersItem::serviceTypeName).at(11),
    rec::req("companyID", &OrdersItem::companyID).at(12),
    rec::req("productID", &OrdersItem::productID).at(13),
    rec::req("productPriceID", &OrdersItem::productPriceID).at(14),
    rec::req("parentID", &OrdersItem::parentID).at(15), rec::req("quantity", &OrdersItem::quantity).at(16),
    rec::req("status", &OrdersItem::status).at(17), rec::opt("note", &OrdersItem::note).at(18),
    rec::opt("labelProduct", &OrdersItem::labelProduct).at(19),
    rec::opt("extraProduct", &OrdersItem::extraProduct).at(21),
    rec::opt("setMenuProduct", &OrdersItem::setMenuProduct).at(22),
    rec::req("cookTypeID", &OrdersItem::cookTypeID).at(23),
    rec::req("productTypeID", &OrdersItem::productTypeID).at(25),
    rec::nul("tableGUID", &OrdersItem::tableGUID).at(26),
    rec::date("createDate", &OrdersItem::createDate).at(27), rec::req("amount", &OrdersItem::amount).at(28),
    rec::req("serviceTypeID", &OrdersItem::serviceTypeID).at(29),
    rec::req("costAmount", &OrdersItem::costAmount).at(30),
    rec::req("taxAmount", &OrdersItem::taxAmount).at(31),
    rec::req("productPriceTagID", &OrdersItem::productPriceTagID).at(32),
    rec::opt("isReleaseOrder", &OrdersItem::isReleaseOrder).at(33),
    rec::opt("releaseOrderMinute", &OrdersItem::releaseOrderMinute).at(34),
    rec::by("ordersItems", &OrdersItem::ordersItems, looseList).at(36));
}  // namespace

OrdersItem OrdersItem::fromJson(rec::Element e) {
  return rec::readFields(e, "OrdersItem", kOrdersItemFields);
}

rec::Json OrdersItem::toJson() const {
  return rec::writeFields(*this, kOrdersItemFields);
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

namespace {
// A creation time that is sent but unreadable is the time of reading.
void readCreateDate(const rec::Reader& r, std::string_view key, Orders& o) {
  if (!r.has(key)) return;
  o.createDate = localNow();
  r.date(key, o.createDate);
}
rec::Json writeCreateDate(const Orders& o) {
  return dateOrNull(o.createDate);
}

constexpr auto kOrdersFields = rec::fields<Orders>(
    rec::req("orderNo", &Orders::orderNo), rec::req("id", &Orders::id), rec::req("checkID", &Orders::checkID),
    rec::req("userID", &Orders::userID), rec::req("companyID", &Orders::companyID),
    rec::nul("guid", &Orders::guid), rec::custom<Orders>("createDate", readCreateDate, writeCreateDate),
    rec::opt("userName", &Orders::userName), rec::by("ordersItem", &Orders::ordersItem, strictList));
}  // namespace

Orders Orders::fromJson(rec::Element e) {
  return rec::readFields(e, "Orders", kOrdersFields);
}

rec::Json Orders::toJson() const {
  return rec::writeFields(*this, kOrdersFields);
}

// ---------------------------------------------------------------------- Check

namespace {
constexpr auto kCheckFields = rec::fields<Check>(
    rec::req("checkNo", &Check::checkNo), rec::req("printBillUserID", &Check::printBillUserID),
    rec::optNul("printBillUserName", &Check::printBillUserName), rec::optNul("userName", &Check::userName),
    rec::req("id", &Check::id), rec::req("checksID", &Check::checksID),
    rec::req("companyID", &Check::companyID), rec::req("userID", &Check::userID),
    rec::dateOrNull("createDate", &Check::createDate),
    rec::computed<Check>("closeDate", [](const Check&) { return rec::Json(nullptr); }),
    rec::by("orders", &Check::orders, looseList));
}  // namespace

Check Check::fromJson(rec::Element e) {
  return rec::readFields(e, "Check", kCheckFields);
}

rec::Json Check::toJson() const {
  return rec::writeFields(*this, kCheckFields);
}

// --------------------------------------------------------------------- Checks

namespace {
constexpr auto kChecksFields = rec::fields<Checks>(
    rec::opt("invoiceNote", &Checks::invoiceNote).at(0), rec::opt("invoiceNo", &Checks::invoiceNo).readOnly(),
    rec::opt("cashRegisterSerialNo", &Checks::cashRegisterSerialNo).readOnly(),
    rec::opt("isVendorCollect", &Checks::isVendorCollect).readOnly(),
    rec::opt("cashRegisterReceiptNo", &Checks::cashRegisterReceiptNo).readOnly(),
    rec::opt("cashRegisterReceiptZNo", &Checks::cashRegisterReceiptZNo).readOnly(),
    rec::opt("paymentNote", &Checks::paymentNote).at(18),
    rec::skip("orderRedirectByBranchID", rec::Reader::Kind::Integer),
    rec::opt("vendorCheckNo", &Checks::vendorCheckNo).readOnly(),
    rec::skip("vendorLogo", rec::Reader::Kind::String), rec::opt("checkNo", &Checks::checkNo).readOnly(),
    rec::opt("vendorOrderID", &Checks::vendorOrderID).readOnly(),
    rec::skip("vendorTypeName", rec::Reader::Kind::String),
    rec::opt("vendorName", &Checks::vendorName).readOnly(), rec::opt("amount", &Checks::amount).at(1),
    rec::opt("childPax", &Checks::childPax).at(3),
    rec::optNul("isVendorConfirm", &Checks::isVendorConfirm).at(6),
    rec::opt("adultPax", &Checks::adultPax).at(2),
    rec::req("vendorDeliveryTypeID", &Checks::vendorDeliveryTypeID).at(21), rec::req("id", &Checks::id).at(4),
    rec::opt("serviceFee", &Checks::serviceFee).at(9), rec::req("periodsID", &Checks::periodsID).at(5),
    rec::dateOrNull("createDate", &Checks::createDate).at(7),
    rec::dateOrNull("closeDate", &Checks::closeDate).at(8),
    rec::date("scheduledDeliveryTime", &Checks::scheduledDeliveryTime).readOnly(),
    rec::req("companyID", &Checks::companyID).at(10), rec::req("userID", &Checks::userID).at(11),
    rec::req("customerID", &Checks::customerID).at(12), rec::req("vendorID", &Checks::vendorID).at(13),
    rec::req("vendorTypeID", &Checks::vendorTypeID).at(14),
    rec::opt("paymentRequestTypeID", &Checks::paymentRequestTypeID).at(15),
    rec::opt("vendorDeliveryStatusID", &Checks::vendorDeliveryStatusID).at(16),
    rec::opt("vendorNotes", &Checks::vendorNotes).at(17),
    rec::optNul("vendorOrderSourcaData", &Checks::vendorOrderSourcaData).at(19),
    rec::opt("vendorDeliveryUserID", &Checks::vendorDeliveryUserID).at(20),
    rec::by("checksTable", &Checks::checksTable, strictList).at(22),
    rec::by("check", &Checks::check, listOfObjects).at(23));
}  // namespace

Checks Checks::fromJson(rec::Element e) {
  return rec::readFields(e, "Checks", kChecksFields);
}

rec::Json Checks::toJson() const {
  return rec::writeFields(*this, kChecksFields);
}

// --------------------------------------------------------------- ChecksVendor

namespace {
// The vendor, sent as its number.
void readVendorType(const rec::Reader& r, std::string_view key, ChecksVendor& v) {
  if (!r.has(key)) return;
  std::int64_t number = 0;
  r.opt(key, number);
  v.vendorType = vendorTypeFromInt(number);
}
rec::Json writeVendorType(const ChecksVendor& v) {
  return parseintVendorType(v.vendorType);
}

constexpr auto kChecksVendorFields = rec::fields<ChecksVendor>(
    rec::opt("closedUser", &ChecksVendor::closedUser).readOnly(),
    rec::opt("cancelReason", &ChecksVendor::cancelReason).readOnly(),
    rec::opt("restaurantWebSiteID", &ChecksVendor::restaurantWebSiteID).readOnly(),
    rec::opt("orderCount", &ChecksVendor::orderCount).readOnly(),
    rec::opt("email", &ChecksVendor::email).readOnly(),
    rec::opt("eInvoiceNo", &ChecksVendor::eInvoiceNo).readOnly(),
    rec::opt("courrierProviderOrderID", &ChecksVendor::courrierProviderOrderID).readOnly(),
    rec::opt("navigationAddress", &ChecksVendor::navigationAddress).readOnly(),
    rec::opt("isCourrierProviderAutoAssignment", &ChecksVendor::isCourrierProviderAutoAssignment).readOnly(),
    rec::skip("courrierProviderID", rec::Reader::Kind::Integer),
    rec::opt("tableName", &ChecksVendor::tableName).readOnly(),
    rec::opt("customerAddress", &ChecksVendor::customerAddress).readOnly(),
    rec::opt("customerID", &ChecksVendor::customerID).at(13),
    rec::opt("customerAddressID", &ChecksVendor::customerAddressID).readOnly(),
    rec::opt("orderRedirectByBranchID", &ChecksVendor::orderRedirectByBranchID).readOnly(),
    rec::opt("vendorCheckNo", &ChecksVendor::vendorCheckNo).readOnly(),
    rec::skip("vendorOrderID", rec::Reader::Kind::String),
    rec::opt("isVendorConfirm", &ChecksVendor::isVendorConfirm).at(4),
    rec::opt("paymentNote", &ChecksVendor::paymentNote).readOnly(),
    rec::opt("isVendorCollect", &ChecksVendor::isVendorCollect).readOnly(),
    rec::req("checkNo", &ChecksVendor::checkNo).readOnly(),
    rec::opt("vendorDeliveryUserName", &ChecksVendor::vendorDeliveryUserName).readOnly(),
    rec::opt("vendorShortName", &ChecksVendor::vendorShortName).readOnly(),
    rec::opt("amount", &ChecksVendor::amount).at(1),
    rec::opt("netAmount", &ChecksVendor::netAmount).readOnly(),
    rec::opt("tableID", &ChecksVendor::tableID).at(2), rec::optNul("userName", &ChecksVendor::userName).at(3),
    rec::opt("vendorDeliveryTypeID", &ChecksVendor::vendorDeliveryTypeID).readOnly(),
    rec::opt("vendorName", &ChecksVendor::vendorName).at(5),
    rec::opt("customerName", &ChecksVendor::customerName).at(6), rec::opt("id", &ChecksVendor::id).at(7),
    rec::opt("periodsID", &ChecksVendor::periodsID).at(8),
    rec::dateOrNull("createDate", &ChecksVendor::createDate).at(9),
    rec::date("courierEstimatedArrivalDate", &ChecksVendor::courierEstimatedArrivalDate).readOnly(),
    rec::date("preparedDate", &ChecksVendor::preparedDate).readOnly(),
    rec::date("dispatchedDate", &ChecksVendor::dispatchedDate).readOnly(),
    rec::date("deliveredDate", &ChecksVendor::deliveredDate).readOnly(),
    rec::dateOrNull("scheduledDeliveryTime", &ChecksVendor::scheduledDeliveryTime).at(0),
    rec::dateOrNull("closeDate", &ChecksVendor::closeDate).at(10),
    rec::opt("companyID", &ChecksVendor::companyID).at(11), rec::opt("userID", &ChecksVendor::userID).at(12),
    rec::opt("vendorID", &ChecksVendor::vendorID).at(14),
    rec::opt("paymentRequestTypeName", &ChecksVendor::paymentRequestTypeName).at(15),
    rec::custom<ChecksVendor>("vendorTypeID", readVendorType, writeVendorType).at(16),
    rec::opt("vendorTypeName", &ChecksVendor::vendorTypeName).at(17),
    rec::optNul("vendorLogo", &ChecksVendor::vendorLogo).at(18),
    rec::opt("vendorDeliveryStatusID", &ChecksVendor::vendorDeliveryStatusID).at(19),
    rec::opt("vendorNotes", &ChecksVendor::vendorNotes).at(20),
    rec::optNul("vendorOrderSourcaData", &ChecksVendor::vendorOrderSourcaData).at(21),
    rec::opt("vendorDeliveryUserID", &ChecksVendor::vendorDeliveryUserID).at(22));
}  // namespace

ChecksVendor ChecksVendor::fromJson(rec::Element e) {
  return rec::readFields(e, "ChecksVendor", kChecksVendorFields);
}

rec::Json ChecksVendor::toJson() const {
  return rec::writeFields(*this, kChecksVendorFields);
}
