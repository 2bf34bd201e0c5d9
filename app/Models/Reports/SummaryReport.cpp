#include "Models/Reports/SummaryReport.h"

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

SummaryReport SummaryReport::fromJson(rec::Element e) {
  SummaryReport s;
  if (e.is_null()) return s;
  rec::Reader r(e, "SummaryReport");
  r.nul("reportParameter", s.reportParameter);
  r.req("totalPax", s.totalPax);
  r.req("totalChecksQuantity", s.totalChecksQuantity);
  r.req("totalAmount", s.totalAmount);
  r.req("avaragePerPersonAmount", s.avaragePerPersonAmount);
  r.list("summary", s.summary, rec::Need::Optional);
  return s;
}

rec::Json SummaryReport::toJson() const {
  rec::Json j = rec::Json::object();
  j["totalPax"] = totalPax;
  j["totalChecksQuantity"] = totalChecksQuantity;
  j["totalAmount"] = totalAmount;
  j["avaragePerPersonAmount"] = avaragePerPersonAmount;
  j["summary"] = summary;
  return j;
}

}  // namespace reports
