#include "Models/ChangePaymentType/ChangePaymentType.h"

ChangePaymentTypes ChangePaymentTypes::fromJson(rec::Element e) {
  rec::Reader r(e, "ChangePaymentTypes");
  ChangePaymentTypes c;
  r.list("payments", c.payments, rec::Need::Optional);
  r.obj("checks", c.checks, rec::Need::Optional);
  return c;
}

rec::Json ChangePaymentTypeSearchParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["checksID"] = checksID;
  j["checkNo"] = checkNo;
  return j;
}

rec::Json ChangePaymentTypeParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["id"] = id;
  j["checksID"] = checksID;
  j["paymentTypeID"] = paymentTypeID;
  j["checkNo"] = checkNo;
  j["bankID"] = bankID;
  j["creditCardID"] = creditCardID;
  return j;
}
