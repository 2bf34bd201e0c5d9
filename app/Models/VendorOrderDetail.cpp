#include "Models/VendorOrderDetail.h"

using rec::Need;

VendorOrderDetail VendorOrderDetail::fromJson(rec::Element e) {
  rec::Reader r(e, "VendorOrderDetail");
  VendorOrderDetail d;
  r.obj("customer", d.customer, Need::Required);
  r.obj("customerAddress", d.customerAddress, Need::Required);
  r.nul("paymentNote", d.paymentNote);
  r.req("autoConfirmTimeOut", d.autoConfirmTimeOut);
  r.nul("vendorNote", d.vendorNote);
  r.nul("vendorOrderID", d.vendorOrderID);
  r.nul("paymentRequestTypeName", d.paymentRequestTypeName);
  r.obj("checksVendor", d.checksVendor, Need::Optional);
  return d;
}

rec::Json VendorOrderDetail::toJson() const {
  rec::Json j = rec::Json::object();
  j["customer"] = customer;
  j["customerAddress"] = customerAddress;
  j["paymentNote"] = paymentNote;
  j["vendorNote"] = vendorNote;
  j["vendorOrderID"] = vendorOrderID;
  j["paymentRequestTypeName"] = paymentRequestTypeName;
  return j;
}
