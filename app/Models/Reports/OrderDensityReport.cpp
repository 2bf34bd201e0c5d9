/*
 * Builds the request body of the order density report and reads its answer into records.
 * readOrderDensityReport parses the text and hands the root to the report's field table, which
 * names the three lists of rows.
 */
#include "Models/Reports/OrderDensityReport.h"

#include "platform/json/Fields.h"

namespace {

std::string hourKey(int n) {
  return "h" + std::to_string(n);
}

}  // namespace

rec::Json OrderDensityReportByHoursParameter::toJson() const {
  auto date = [](const OptDateTime& d) -> rec::Json {
    if (!d) return nullptr;
    return CustomDateTimeConverter::toJson(d);
  };
  rec::Json j;
  j["branchID"] = branchID;
  j["beginDate"] = date(beginDate);
  j["endDate"] = date(endDate);
  // The literal 0 goes out whatever the companyID member holds.
  j["companyID"] = 0;
  return j;
}

hours hours::fromJson(rec::Element e) {
  rec::Reader r(e, "hours");
  hours out;
  r.req("branchName", out.branchName);
  OptDateTime d;
  r.date("dates", d);
  // localNow() is taken per row, so undated rows of one answer can differ slightly.
  out.dates = d ? *d : localNow();
  // The array index is the hour itself: h[13] comes from the key "h13".
  for (int n = 0; n < 24; ++n) r.req(hourKey(n), out.h[static_cast<std::size_t>(n)]);
  return out;
}

rate rate::fromJson(rec::Element e) {
  rec::Reader r(e, "rate");
  rate out;
  r.req("branchName", out.branchName);
  for (int n = 0; n < 24; ++n) r.req(hourKey(n), out.h[static_cast<std::size_t>(n)]);
  return out;
}

namespace {
constexpr auto kOrderDensityReportFields = rec::fields<OrderDensityReport>(
    rec::opt("days", &OrderDensityReport::days), rec::opt("totals", &OrderDensityReport::totals),
    rec::opt("rates", &OrderDensityReport::rates));
}  // namespace

OrderDensityReport OrderDensityReport::fromJson(rec::Element e) {
  return rec::readFields(e, "OrderDensityReport", kOrderDensityReportFields);
}

OrderDensityReport readOrderDensityReport(const std::string& resultText) {
  // The document stays alive while its elements are read; the returned report holds its own
  // strings and arrays.
  rec::Document doc(resultText);
  return OrderDensityReport::fromJson(doc.root());
}
