#include "Models/Reports/SummaryReport.h"

#include "platform/json/Fields.h"

namespace reports {

Summary Summary::fromJson(rec::Element e) {
  rec::Reader r(e, "Summary");
  Summary s;
  r.date("createDate", s.createDate);
  r.req("dayOfTheWeek", s.dayOfTheWeek);
  r.req("adultPax", s.adultPax);
  r.req("childPax", s.childPax);
  r.req("totalPax", s.totalPax);
  r.req("checksQuantity", s.checksQuantity);
  r.req("creditCardAmount", s.creditCardAmount);
  r.req("cashAmount", s.cashAmount);
  r.req("totalAmount", s.totalAmount);
  r.req("branchName", s.branchName);
  return s;
}

rec::Json Summary::toJson() const {
  rec::Json j = rec::Json::object();
  j["createDate"] = rec::date(createDate);
  j["dayOfTheWeek"] = dayOfTheWeek;
  j["adultPax"] = adultPax;
  j["childPax"] = childPax;
  j["totalPax"] = totalPax;
  j["checksQuantity"] = checksQuantity;
  j["creditCardAmount"] = creditCardAmount;
  j["cashAmount"] = cashAmount;
  j["totalAmount"] = totalAmount;
  j["branchName"] = branchName;
  return j;
}

namespace {
constexpr auto kSummaryReportFields = rec::fields<SummaryReport>(
    rec::nul("reportParameter", &SummaryReport::reportParameter).readOnly(),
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
