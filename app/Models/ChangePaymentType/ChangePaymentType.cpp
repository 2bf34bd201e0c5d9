#include "Models/ChangePaymentType/ChangePaymentType.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kChangePaymentTypesFields = rec::fields<ChangePaymentTypes>(
    rec::opt("payments", &ChangePaymentTypes::payments), rec::opt("checks", &ChangePaymentTypes::checks));
}  // namespace

ChangePaymentTypes ChangePaymentTypes::fromJson(rec::Element e) {
  return rec::readFields(e, "ChangePaymentTypes", kChangePaymentTypesFields);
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
