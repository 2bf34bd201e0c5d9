#include "Models/Reports/SummaryReport.h"

#include "platform/json/Fields.h"

namespace reports {

namespace {
constexpr auto kSummaryFields = rec::fields<Summary>(
    rec::date("createDate", &Summary::createDate), rec::req("dayOfTheWeek", &Summary::dayOfTheWeek),
    rec::req("adultPax", &Summary::adultPax), rec::req("childPax", &Summary::childPax),
    rec::req("totalPax", &Summary::totalPax), rec::req("checksQuantity", &Summary::checksQuantity),
    rec::req("creditCardAmount", &Summary::creditCardAmount), rec::req("cashAmount", &Summary::cashAmount),
    rec::req("totalAmount", &Summary::totalAmount), rec::req("branchName", &Summary::branchName));
}  // namespace

Summary Summary::fromJson(rec::Element e) {
  return rec::readFields(e, "Summary", kSummaryFields);
}

rec::Json Summary::toJson() const {
  return rec::writeFields(*this, kSummaryFields);
}

namespace {
constexpr auto kSummaryReportFields =
    rec::fields<SummaryReport>(rec::nul("reportParameter", &SummaryReport::reportParameter).readOnly(),
                               rec::req("totalPax", &SummaryReport::totalPax),
                               rec::req("totalChecksQuantity", &SummaryReport::totalChecksQuantity),
                               rec::req("totalAmount", &SummaryReport::totalAmount),
                               rec::req("avaragePerPersonAmount", &SummaryReport::avaragePerPersonAmount),
                               rec::opt("summary", &SummaryReport::summary));
}  // namespace

SummaryReport SummaryReport::fromJson(rec::Element e) {
  if (e.is_null()) return {};
  return rec::readFields(e, "SummaryReport", kSummaryReportFields);
}

rec::Json SummaryReport::toJson() const {
  return rec::writeFields(*this, kSummaryReportFields);
}

}  // namespace reports
