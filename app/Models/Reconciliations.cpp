/*
 * Fills a till account from the back office's answer through one key table, and writes the request
 * body that asks for such an account. The two directions are independent: the account is only read
 * here and the request only written.
 */
#include "Models/Reconciliations.h"

#include "platform/json/Fields.h"

namespace {
// Each entry ties a JSON key to the member it fills. All are optional, so a missing key leaves the
// member's default (0 or empty); a new member stays at its default until it gets an entry here.
constexpr auto kReconciliationsFields =
    rec::fields<Reconciliations>(rec::opt("payment", &Reconciliations::payment),
                                 rec::opt("summaryPayment", &Reconciliations::summaryPayment),
                                 rec::opt("caseTransaction", &Reconciliations::caseTransaction),
                                 rec::opt("summaryCaseTransaction", &Reconciliations::summaryCaseTransaction),
                                 rec::opt("totalChecks", &Reconciliations::totalChecks),
                                 rec::opt("tableAdultQuantity", &Reconciliations::tableAdultQuantity),
                                 rec::opt("tableChildQuantity", &Reconciliations::tableChildQuantity),
                                 rec::opt("userName", &Reconciliations::userName),
                                 rec::opt("totalDeliveryChecks", &Reconciliations::totalDeliveryChecks));
}  // namespace

Reconciliations Reconciliations::fromJson(rec::Element e) {
  return rec::readFields(e, "Reconciliations", kReconciliationsFields);
}

rec::Json ReconciliationsParameter::toJson() const {
  // The return type is spelled out because the two returns differ in type, a null pointer and a
  // converted date; without it the lambda would not compile.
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
