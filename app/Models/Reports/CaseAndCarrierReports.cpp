/*
 * Writes the filter of the performance reports and reads their answer, a list of tills and a list
 * of couriers. The answer's table uses the row types, whose own tables are defined before it.
 */
#include "Models/Reports/CaseAndCarrierReports.h"

#include "platform/json/Fields.h"

// isPeriod is not consulted: period ids and dates are both written as they stand, whichever range
// is chosen. The selected names and isPeriod stay on the client.
rec::Json CaseAndCarrierReportsParameter::toJson() const {
  auto date = [](const OptDateTime& d) -> rec::Json {
    if (!d) return nullptr;
    return CustomDateTimeConverter::toJson(d);
  };
  rec::Json j;
  j["userID"] = userID;
  j["branchID"] = branchID;
  j["beginPeriodID"] = beginPeriodID;
  j["endPeriodID"] = endPeriodID;
  j["beginDate"] = date(beginDate);
  j["endDate"] = date(endDate);
  j["langID"] = langID;
  j["companyID"] = companyID;
  return j;
}

namespace {
// "cases" holds records of this same type, so a user's row and the payment type rows nested in it
// are read by one table. A row without "cases" gets an empty list.
constexpr auto kCaseFields = rec::fields<Case>(
    rec::opt("amount", &Case::amount), rec::opt("paymentTypeName", &Case::paymentTypeName),
    rec::opt("userName", &Case::userName), rec::opt("checksQuantity", &Case::checksQuantity),
    rec::opt("userID", &Case::userID), rec::opt("cases", &Case::cases));
}  // namespace

Case Case::fromJson(rec::Element e) {
  return rec::readFields(e, "Case", kCaseFields);
}

namespace {
constexpr auto kCarrierFields = rec::fields<Carrier>(
    rec::date("firstOrderTime", &Carrier::firstOrderTime),
    rec::date("lastOrderTime", &Carrier::lastOrderTime), rec::opt("elapsedTime", &Carrier::elapsedTime),
    rec::opt("avg", &Carrier::avg), rec::opt("userName", &Carrier::userName),
    rec::opt("checksQuantity", &Carrier::checksQuantity), rec::opt("userID", &Carrier::userID));
}  // namespace

Carrier Carrier::fromJson(rec::Element e) {
  return rec::readFields(e, "Carrier", kCarrierFields);
}

namespace {
// The member is case_ because "case" is a C++ keyword; the JSON key has no underscore. "parameter"
// has no entry, so reading leaves it at its defaults.
constexpr auto kCaseAndCarrierReportsFields = rec::fields<CaseAndCarrierReports>(
    rec::opt("case", &CaseAndCarrierReports::case_), rec::opt("carrier", &CaseAndCarrierReports::carrier));
}  // namespace

CaseAndCarrierReports CaseAndCarrierReports::fromJson(rec::Element e) {
  return rec::readFields(e, "CaseAndCarrierReports", kCaseAndCarrierReportsFields);
}
