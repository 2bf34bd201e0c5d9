/*
 * Writes the till report's filter as a request body and reads one online ordering platform for
 * that filter's choices.
 */
#include "Models/Reports/CaseReport.h"

#include "Utulity/CustomDateTimeConvert.h"
#include "platform/json/Fields.h"

namespace {
rec::Json dateOrNull(const OptDateTime& d) {
  if (!d) return rec::Json(nullptr);
  return rec::Json(CustomDateTimeConverter::toJson(d));
}
}  // namespace

// The spelling of the keys is mixed: "langID", "userID" and "branchID" end in "ID", while the
// period, courier, payment type and vendor keys end in "Id". JSON keys are case-sensitive, so keep
// each as it is.
rec::Json CaseReportParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["langID"] = langID;
  j["userID"] = userID;
  j["sort"] = sort;
  j["branchID"] = branchID;
  j["startPeriodId"] = startPeriodId;
  j["endPeriodId"] = endPeriodId;
  j["courierId"] = courierId;
  j["paymentTypeId"] = paymentTypeId;
  j["vendorId"] = vendorId;
  j["paymentNote"] = paymentNote;
  j["startDate"] = dateOrNull(startDate);
  j["endDate"] = dateOrNull(endDate);
  return j;
}

namespace {
constexpr auto kvendorsFields =
    rec::fields<vendors>(rec::opt("name", &vendors::name), rec::opt("id", &vendors::id));
}  // namespace

vendors vendors::fromJson(rec::Element e) {
  return rec::readFields(e, "vendors", kvendorsFields);
}
