#include "Models/Reports/CaseAndCarrierReports.h"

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

Case Case::fromJson(rec::Element e) {
  rec::Reader r(e, "Case");
  Case c;
  r.opt("amount", c.amount);
  r.opt("paymentTypeName", c.paymentTypeName);
  r.opt("userName", c.userName);
  r.opt("checksQuantity", c.checksQuantity);
  r.opt("userID", c.userID);
  r.list("cases", c.cases, rec::Need::Optional);
  return c;
}

Carrier Carrier::fromJson(rec::Element e) {
  rec::Reader r(e, "Carrier");
  Carrier c;
  r.date("firstOrderTime", c.firstOrderTime);
  r.date("lastOrderTime", c.lastOrderTime);
  r.opt("elapsedTime", c.elapsedTime);
  r.opt("avg", c.avg);
  r.opt("userName", c.userName);
  r.opt("checksQuantity", c.checksQuantity);
  r.opt("userID", c.userID);
  return c;
}

CaseAndCarrierReports CaseAndCarrierReports::fromJson(rec::Element e) {
  rec::Reader r(e, "CaseAndCarrierReports");
  CaseAndCarrierReports out;
  r.list("case", out.case_, rec::Need::Optional);
  r.list("carrier", out.carrier, rec::Need::Optional);
  return out;
}
