/*
 * Writes the filters of the customer balance report and of one customer's movements as request
 * bodies. Both share one date helper, so a date left open goes out as null under its key.
 */
#include "Models/Reports/BalanceReportParameter.h"

namespace {

// Both branches are wrapped in rec::Json because the conditional operator needs one common type.
rec::Json dateJson(const OptDateTime& d) {
  return d ? rec::Json(CustomDateTimeConverter::toJson(d)) : rec::Json(nullptr);
}

}  // namespace

rec::Json BalanceReportParameter::toJson() const {
  rec::Json j;
  j["customerName"] = customerName;
  // The filter has no member for the surname or the payment note, so these two keys are constant
  // nulls.
  j["customerSurname"] = nullptr;
  j["paymentNote"] = nullptr;
  j["isHaveRestAmount"] = isHaveRestAmount;
  j["langID"] = langID;
  j["customerTypeID"] = customerTypeID;
  j["beginDate"] = dateJson(beginDate);
  j["endDate"] = dateJson(endDate);
  return j;
}

rec::Json BalanceReportDetailParameter::toJson() const {
  rec::Json j;
  j["customerID"] = customerID;
  j["year"] = year;
  j["langID"] = langID;
  j["paymentNote"] = paymentNote;
  j["paymentTypeID"] = paymentTypeID;
  j["startDate"] = dateJson(startDate);
  j["endDate"] = dateJson(endDate);
  return j;
}
