/*
 * Builds the request bodies for actions on tables and sales, and reads the price typed for a price
 * update. The plain writers copy members into a JSON object; those that need a language or company
 * take the user as an argument and read it at the moment of writing. For line actions, status
 * changes and order lists, static builders set the members a call uses, and toJson then writes the
 * untouched ones with their defaults.
 */
#include "Models/Parameters.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>

rec::Json OrderChecksParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["tableID"] = tableID;
  j["checksID"] = checksID;
  return j;
}

rec::Json UpdateTableActiveUserParameter::toJson() const {
  return rec::Json{{"tableID", tableID}};
}

rec::Json UpdateOrderPaxQuantityParameter::toJson(const Users& user) const {
  rec::Json j = rec::Json::object();
  j["checksID"] = checksID;
  j["adultQuantity"] = adultQuantity;
  j["childQuantity"] = childQuantity;
  j["langID"] = user.languageID;
  return j;
}

// Both user values are read at the call, so a record kept across a change of user is written with
// the new user's ids.
rec::Json ChangeTableParameter::toJson(const Users& user) const {
  rec::Json j = rec::Json::object();
  j["langID"] = user.languageID;
  j["companyID"] = user.companyID;
  j["fromTableID"] = fromTableID;
  j["toTableID"] = toTableID;
  j["checksID"] = checksID;
  return j;
}

rec::Json OrderItemTransferParamater::toJson() const {
  rec::Json j = rec::Json::object();
  j["orderItemID"] = orderItemID;
  j["toTableID"] = toTableID;
  j["checksID"] = checksID;
  return j;
}

rec::Json ChangeTempTableParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["name"] = name;
  j["tableID"] = tableID;
  j["checksID"] = checksID;
  return j;
}

rec::Json AddTempTableParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["name"] = name;
  j["parentTableID"] = parentTableID;
  return j;
}

rec::Json MergeTableByChecksIDParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["fromChecksID"] = fromChecksID;
  j["toChecksID"] = toChecksID;
  return j;
}

rec::Json changeordertypeParameter::toJson() const {
  rec::Json j = rec::Json::object();
  // The member is a plain integer, so a caller holding an enum value converts it first; the number
  // is written unchecked.
  j["vendorType"] = vendorType;
  j["checksID"] = checksID;
  return j;
}

// ---------------------------------------------------------- OrderItemActions

OrderItemActions OrderItemActions::priceUpdate(std::int64_t lineId, double price, std::int64_t tableId,
                                               std::int64_t checksId, std::string reasonNote) {
  // The price goes into amount and quantity stays 0; refund and treat do the reverse in the same
  // body.
  OrderItemActions a;
  a.orderID = lineId;
  a.amount = price;
  a.tableID = tableId;
  a.checksID = checksId;
  a.reasonNote = std::move(reasonNote);
  return a;
}

OrderItemActions OrderItemActions::refund(std::int64_t lineId, double quantity, std::int64_t tableId,
                                          std::int64_t checksId, std::string reasonNote) {
  OrderItemActions a;
  a.orderID = lineId;
  a.quantity = quantity;
  a.tableID = tableId;
  a.checksID = checksId;
  a.reasonNote = std::move(reasonNote);
  return a;
}

OrderItemActions OrderItemActions::refundAll(std::int64_t tableId, std::int64_t checksId,
                                             std::string reasonNote) {
  // orderID and quantity stay 0, so the body names the table and the sale but no line.
  OrderItemActions a;
  a.tableID = tableId;
  a.checksID = checksId;
  a.reasonNote = std::move(reasonNote);
  return a;
}

OrderItemActions OrderItemActions::treat(std::int64_t lineId, double quantity, std::int64_t tableId,
                                         std::string reasonNote) {
  // There is no sale id among the parameters, so checksID is written as 0.
  OrderItemActions a;
  a.orderID = lineId;
  a.quantity = quantity;
  a.tableID = tableId;
  a.reasonNote = std::move(reasonNote);
  return a;
}

OrderItemActions OrderItemActions::wantage(std::int64_t lineId, double quantity, std::int64_t tableId,
                                           std::string reasonNote) {
  // The body is the same as for treat, so a change there changes this action too; the address it
  // is posted to tells them apart.
  return treat(lineId, quantity, tableId, std::move(reasonNote));
}

rec::Json OrderItemActions::toJson() const {
  rec::Json j = rec::Json::object();
  j["orderID"] = orderID;
  j["reasonNote"] = reasonNote;
  j["amount"] = amount;
  j["tableID"] = tableID;
  j["quantity"] = quantity;
  j["checksID"] = checksID;
  return j;
}

std::optional<double> readTypedPrice(std::string& field) {
  // The replacement stays in the caller's field even when the text is refused below. "12,5"
  // becomes "12.5" and is read as 12.5. Grouped digits are not understood: "1.250,50" becomes
  // "1.250.50", strtod stops at the second point, and there is no value.
  for (char& c : field)
    if (c == ',') c = '.';
  // Blanks around the number are allowed, nothing else.
  std::size_t begin = field.find_first_not_of(" \t\r\n");
  std::size_t end = field.find_last_not_of(" \t\r\n");
  // An empty or blank field ends here, before substr, which would throw for a start of npos.
  if (begin == std::string::npos) return std::nullopt;
  const std::string text = field.substr(begin, end - begin + 1);
  // Only plain decimal numbers: digits, one point, a sign and an exponent.
  for (char c : text)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
          c == 'E'))
      return std::nullopt;
  // strtod reports a range error through errno but does not clear it on success, so an old ERANGE
  // would refuse a good price. The character test above has already turned away "nan", "inf" and
  // "0x10", which strtod itself accepts.
  errno = 0;
  char* stop = nullptr;
  const double value = std::strtod(text.c_str(), &stop);
  // The whole text must be used up: "1-2" stops after the 1, and a lone "-" stops at the start.
  // "1e999" fails on the range. A negative number passes and is returned as it is.
  if (stop != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return std::nullopt;
  return value;
}

// --------------------------------------------------- SetOrderStatusParameter

SetOrderStatusParameter SetOrderStatusParameter::paidByVendor(std::int64_t checksId) {
  SetOrderStatusParameter p;
  p.vendorDeliveryStatus = 3;
  p.checksID = checksId;
  return p;
}

SetOrderStatusParameter SetOrderStatusParameter::cancelled(std::int64_t checksId,
                                                           const std::string& categoryName,
                                                           const std::string& reasonName,
                                                           std::string reasonId) {
  SetOrderStatusParameter p;
  p.vendorDeliveryStatus = 6;
  p.note = categoryName + reasonName;
  p.checksID = checksId;
  p.cancelReasonId = std::move(reasonId);
  return p;
}

// Both builders end in the same five keys; after paidByVendor the note and the reason are written
// as empty texts, not left out.
rec::Json SetOrderStatusParameter::toJson(const Users& user) const {
  rec::Json j = rec::Json::object();
  j["langID"] = user.languageID;
  j["vendorDeliveryStatus"] = vendorDeliveryStatus;
  j["note"] = note;
  j["cancelReasonId"] = cancelReasonId;
  j["checksID"] = checksID;
  return j;
}

// ----------------------------------------------------- VendorChecksParameter

namespace {
// Shared by the three list builders, which differ only in vendor type, status and user. All ask
// for page 1 with 99999 rows; a longer list would need a further request with a higher pageIndex,
// which none of them prepares.
VendorChecksParameter firstPage(int vendorType, int status, std::int64_t userId) {
  VendorChecksParameter p;
  p.pageIndex = 1;
  p.pageSize = 99999;
  p.vendorTypeID = vendorType;
  p.vendorDeliveryStatusID = status;
  p.vendorDeliveryUserID = userId;
  return p;
}
}  // namespace

VendorChecksParameter VendorChecksParameter::packageList(int deliveryStatus) {
  return firstPage(0, deliveryStatus, 0);
}
VendorChecksParameter VendorChecksParameter::quickSaleList(int deliveryStatus) {
  return firstPage(3, deliveryStatus, 0);
}
VendorChecksParameter VendorChecksParameter::courierPackages(int deliveryStatus, std::int64_t userId) {
  // Differs from packageList by the user id alone: courierPackages(2, 0) gives the same body as
  // packageList(2).
  return firstPage(0, deliveryStatus, userId);
}

rec::Json VendorChecksParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["pageIndex"] = pageIndex;
  j["pageSize"] = pageSize;
  // A fixed 0, so a value stored in the companyID member does not reach the body.
  j["companyID"] = 0;
  j["vendorTypeID"] = vendorTypeID;
  j["vendorDeliveryStatusID"] = vendorDeliveryStatusID;
  j["vendorDeliveryUserID"] = vendorDeliveryUserID;
  return j;
}
