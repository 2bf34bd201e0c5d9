#include "Models/Balance.h"

Balance Balance::fromJson(rec::Element e) {
  rec::Reader r(e, "Balance");
  Balance b;
  r.obj("checks", b.checks, rec::Need::Required);
  b.table = Tables::fromJson(r.get("table"));
  r.req("remainingAmount", b.remainingAmount);
  r.req("totalAmount", b.totalAmount);
  r.list("payment", b.payment, rec::Need::Optional);
  r.list("ordersItem", b.ordersItem, rec::Need::Optional);
  r.list("paymentTypes", b.paymentTypes, rec::Need::Optional);
  r.obj("customer", b.customer, rec::Need::Optional);
  return b;
}

rec::Json Balance::toJson() const {
  rec::Json j;
  j["checks"] = checks.toJson();
  j["table"] = table.toJson();
  j["remainingAmount"] = remainingAmount;
  j["totalAmount"] = totalAmount;
  rec::Json payments = rec::Json::array();
  for (const Payment& p : payment) payments.push_back(p.toJson());
  j["payment"] = payments;
  rec::Json types = rec::Json::array();
  for (const PaymentTypes& t : paymentTypes) types.push_back(t.toJson());
  j["paymentTypes"] = types;
  return j;
}
