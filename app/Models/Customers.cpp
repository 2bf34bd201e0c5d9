#include "Models/Customers.h"

using rec::Need;

LastOrder LastOrder::fromJson(rec::Element e) {
  rec::Reader r(e, "LastOrder");
  LastOrder o;
  OptDateTime date = o.orderDate;
  r.date("orderDate", date);
  o.orderDate = *date;
  r.opt("orderDeliveryStatus", o.orderDeliveryStatus);
  r.skip("orderAddress", rec::Reader::Kind::String);
  r.skip("orderPaymentType", rec::Reader::Kind::String);
  r.opt("orderCarrierUser", o.orderCarrierUser);
  return o;
}

CustomerAddress CustomerAddress::fromJson(rec::Element e) {
  rec::Reader r(e, "CustomerAddress");
  CustomerAddress a;
  r.req("id", a.id);
  r.opt("isSelected", a.isSelected);
  r.req("companyID", a.companyID);
  r.opt("name", a.name);
  r.opt("address", a.address);
  r.opt("addressDescription", a.addressDescription);
  r.optNul("vendorAddressID", a.vendorAddressID);
  r.req("customerID", a.customerID);
  r.optNul("guid", a.guid);
  r.optNul("navigationAddress", a.navigationAddress);
  return a;
}

rec::Json CustomerAddress::toJson() const {
  rec::Json j = rec::Json::object();
  j["id"] = id;
  j["isSelected"] = isSelected;
  j["companyID"] = companyID;
  j["name"] = name;
  j["address"] = address;
  j["addressDescription"] = addressDescription;
  j["vendorAddressID"] = vendorAddressID;
  j["customerID"] = customerID;
  j["guid"] = guid;
  j["navigationAddress"] = navigationAddress;
  return j;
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
  r.list("customerAddress", c.customerAddress, Need::Optional);
  r.opt("orderQuantity", c.orderQuantity);
  r.obj("lastOrder", c.lastOrder, Need::Optional);
  return c;
}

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

rec::Json GetCustomerParameter::toJson() const { return rec::Json{{"id", id}}; }

CallerIdGroup CallerIdGroup::fromJson(rec::Element e) {
  rec::Reader r(e, "CallerIdGroup");
  CallerIdGroup g;
  r.opt("ncid", g.ncid);
  r.opt("type_name", g.typeName);
  r.opt("type_id", g.typeId);
  r.opt("is_use_ssl", g.isUseSsl);
  r.opt("api_url", g.apiUrl);
  r.opt("name", g.name);
  r.opt("company_id", g.companyId);
  return g;
}

rec::Json CallerIdGroup::toJson() const {
  rec::Json j = rec::Json::object();
  j["ncid"] = ncid;
  j["company_id"] = companyId;
  j["type_id"] = typeId;
  j["type_name"] = typeName;
  j["is_use_ssl"] = isUseSsl;
  j["api_url"] = apiUrl;
  j["name"] = name;
  return j;
}

rec::Json LocationParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["latitude"] = latitude;
  j["longitude"] = longitude;
  j["speed"] = speed;
  j["accuracy"] = accuracy;
  return j;
}
