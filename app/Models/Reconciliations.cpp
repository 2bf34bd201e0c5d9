#include "Models/Reconciliations.h"

Reconciliations Reconciliations::fromJson(rec::Element e) {
  rec::Reader r(e, "Reconciliations");
  Reconciliations out;
  r.list("payment", out.payment, rec::Need::Optional);
  r.list("summaryPayment", out.summaryPayment, rec::Need::Optional);
  r.list("caseTransaction", out.caseTransaction, rec::Need::Optional);
  r.list("summaryCaseTransaction", out.summaryCaseTransaction, rec::Need::Optional);
  r.opt("totalChecks", out.totalChecks);
  r.opt("tableAdultQuantity", out.tableAdultQuantity);
  r.opt("tableChildQuantity", out.tableChildQuantity);
  r.opt("userName", out.userName);
  r.opt("totalDeliveryChecks", out.totalDeliveryChecks);
  return out;
}

rec::Json ReconciliationsParameter::toJson() const {
  auto date = [](const OptDateTime& d) -> rec::Json {
    if (!d) return nullptr;
    return CustomDateTimeConverter::toJson(d);
  };
  rec::Json j;
  j["langID"] = langID;
  j["userID"] = userID;
  j["branchID"] = branchID;
  j["sort"] = sort;
  j["paymentNote"] = paymentNote;
  j["paymentTypeID"] = paymentTypeID;
  j["startDate"] = date(startDate);
  j["endDate"] = date(endDate);
  return j;
}
