/*
 * Converts customers, their addresses, last-order summaries, caller-ID devices and location
 * reports to and from JSON. Addresses and caller-ID devices use one field table for both
 * directions. Customers instead has a separate key list in fromJson and in toJson, so a new key
 * that must travel both ways has to be added in both places. LastOrder is only read, while the two
 * parameter bodies are only written.
 */
#include "Models/Customers.h"

#include "platform/json/Fields.h"

using rec::Need;

namespace {
constexpr auto kLastOrderFields =
    rec::fields<LastOrder>(rec::date("orderDate", &LastOrder::orderDate),
                           rec::opt("orderDeliveryStatus", &LastOrder::orderDeliveryStatus),
                           rec::skip("orderAddress", rec::Reader::Kind::String),
                           rec::skip("orderPaymentType", rec::Reader::Kind::String),
                           rec::opt("orderCarrierUser", &LastOrder::orderCarrierUser));
}  // namespace

LastOrder LastOrder::fromJson(rec::Element e) {
  return rec::readFields(e, "LastOrder", kLastOrderFields);
}

namespace {
// The three required ids make an address without any of them fail its read, whereas the texts may
// be missing. `isSelected` is written as well, so the selection goes out with the address.
constexpr auto kCustomerAddressFields = rec::fields<CustomerAddress>(
    rec::req("id", &CustomerAddress::id), rec::opt("isSelected", &CustomerAddress::isSelected),
    rec::req("companyID", &CustomerAddress::companyID), rec::opt("name", &CustomerAddress::name),
    rec::opt("address", &CustomerAddress::address),
    rec::opt("addressDescription", &CustomerAddress::addressDescription),
    rec::optNul("vendorAddressID", &CustomerAddress::vendorAddressID),
    rec::req("customerID", &CustomerAddress::customerID), rec::optNul("guid", &CustomerAddress::guid),
    rec::optNul("navigationAddress", &CustomerAddress::navigationAddress));
}  // namespace

CustomerAddress CustomerAddress::fromJson(rec::Element e) {
  return rec::readFields(e, "CustomerAddress", kCustomerAddressFields);
}

rec::Json CustomerAddress::toJson() const {
  return rec::writeFields(*this, kCustomerAddressFields);
}

Customers Customers::fromJson(rec::Element e) {
  rec::Reader r(e, "Customers");
  Customers c;
  r.opt("id", c.id);
  r.opt("companyName", c.companyName);
  r.opt("invoiceAddress", c.invoiceAddress);
  r.opt("invoiceCity", c.invoiceCity);
  r.opt("productPriceTagID", c.productPriceTagID);
  r.opt("tableName", c.tableName);
  // The turnover figures are taken only when they are not 0.
  double figure = 0;
  r.opt("totalTurnover", figure);
  if (figure != 0) c.totalTurnover = figure;
  // The reset matters because a missing key leaves `figure` as it was. With a "totalTurnover" of
  // 250 and no "averageOrderAmount", the average would otherwise become 250 too; with it, the
  // average stays 0.
  figure = 0;
  r.opt("averageOrderAmount", figure);
  if (figure != 0) c.averageOrderAmount = figure;
  r.opt("name", c.name);
  r.opt("surname", c.surname);
  r.opt("email", c.email);
  r.opt("phone", c.phone);
  r.opt("phoneExtension", c.phoneExtension);
  r.opt("gsm", c.gsm);
  r.optNul("vendorCustomerID", c.vendorCustomerID);
  r.opt("vendorID", c.vendorID);
  r.opt("status", c.status);
  r.opt("companyID", c.companyID);
  r.opt("title", c.title);
  r.opt("isCooperate", c.isCooperate);
  r.opt("taxOffice", c.taxOffice);
  r.opt("taxNumber", c.taxNumber);
  r.optNul("mersis", c.mersis);
  r.opt("branchID", c.branchID);
  r.opt("addressID", c.addressID);
  r.opt("customerTypeID", c.customerTypeID);
  // Optional covers the list as a whole: a customer may come without addresses, but an address
  // that is present still needs its required ids.
  r.list("customerAddress", c.customerAddress, Need::Optional);
  r.opt("orderQuantity", c.orderQuantity);
  // Without this key the default LastOrder stays, and its `orderDate` is the moment the record was
  // made. The date alone therefore doesn't show that the customer has ordered before.
  r.obj("lastOrder", c.lastOrder, Need::Optional);
  return c;
}

// Reading this output back does not give the same customer: the price list returns to 0, the table
// name to empty and the order figures to 0.
rec::Json Customers::toJson() const {
  rec::Json j = rec::Json::object();
  j["id"] = id;
  j["name"] = name;
  j["surname"] = surname;
  j["invoiceCity"] = invoiceCity;
  j["invoiceAddress"] = invoiceAddress;
  j["email"] = email;
  j["phone"] = phone;
  j["phoneExtension"] = phoneExtension;
  j["gsm"] = gsm;
  j["vendorCustomerID"] = vendorCustomerID;
  j["vendorID"] = vendorID;
  j["status"] = status;
  j["companyID"] = companyID;
  j["title"] = title;
  j["isCooperate"] = isCooperate;
  j["taxOffice"] = taxOffice;
  j["taxNumber"] = taxNumber;
  j["companyName"] = companyName;
  j["mersis"] = mersis;
  j["branchID"] = branchID;
  j["customerTypeID"] = customerTypeID;
  j["addressID"] = addressID;
  j["customerAddress"] = customerAddress;
  return j;
}

rec::Json GetCustomerParameter::toJson() const {
  return rec::Json{{"id", id}};
}

namespace {
// The at() numbers fix the written order apart from the order of the entries: "ncid",
// "company_id", "type_id", "type_name", "is_use_ssl", "api_url", "name". A new entry needs a
// number that fits this sequence.
constexpr auto kCallerIdGroupFields = rec::fields<CallerIdGroup>(
    rec::opt("ncid", &CallerIdGroup::ncid).at(0), rec::opt("type_name", &CallerIdGroup::typeName).at(3),
    rec::opt("type_id", &CallerIdGroup::typeId).at(2), rec::opt("is_use_ssl", &CallerIdGroup::isUseSsl).at(4),
    rec::opt("api_url", &CallerIdGroup::apiUrl).at(5), rec::opt("name", &CallerIdGroup::name).at(6),
    rec::opt("company_id", &CallerIdGroup::companyId).at(1));
}  // namespace

CallerIdGroup CallerIdGroup::fromJson(rec::Element e) {
  return rec::readFields(e, "CallerIdGroup", kCallerIdGroupFields);
}

rec::Json CallerIdGroup::toJson() const {
  return rec::writeFields(*this, kCallerIdGroupFields);
}

rec::Json LocationParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["latitude"] = latitude;
  j["longitude"] = longitude;
  j["speed"] = speed;
  j["accuracy"] = accuracy;
  return j;
}
