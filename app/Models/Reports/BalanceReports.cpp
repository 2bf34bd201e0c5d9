/*
 * Reads balance rows, and one customer's movements with the customer, each through its own key
 * table. Nothing is written back.
 */
#include "Models/Reports/BalanceReports.h"

#include "platform/json/Fields.h"

namespace {
// Three kinds of entry: "opt" fills a plain member and leaves its default when the key is missing,
// "nul" fills an optional text, so no value stays distinct from "", and "date" tolerates a value
// it can't read.
constexpr auto kBalanceReportsFields = rec::fields<BalanceReports>(
    rec::opt("id", &BalanceReports::id), rec::opt("checksID", &BalanceReports::checksID),
    rec::opt("customerID", &BalanceReports::customerID),
    rec::date("paymentDate", &BalanceReports::paymentDate), rec::nul("name", &BalanceReports::name),
    rec::nul("surname", &BalanceReports::surname), rec::nul("gsm", &BalanceReports::gsm),
    rec::nul("phone", &BalanceReports::phone), rec::opt("amount", &BalanceReports::amount));
}  // namespace

BalanceReports BalanceReports::fromJson(rec::Element e) {
  return rec::readFields(e, "BalanceReports", kBalanceReportsFields);
}

namespace {
constexpr auto kBalanceReportDetailsFields =
    rec::fields<BalanceReportDetails>(rec::opt("payments", &BalanceReportDetails::payments),
                                      rec::opt("customer", &BalanceReportDetails::customer));
}  // namespace

BalanceReportDetails BalanceReportDetails::fromJson(rec::Element e) {
  return rec::readFields(e, "BalanceReportDetails", kBalanceReportDetailsFields);
}
