#include "Models/CaseTransaction/Summary.h"

namespace till {

Summary Summary::fromJson(rec::Element e) {
  rec::Reader r(e, "Summary");
  Summary s;
  r.req("amount", s.amount);
  r.opt("symbol", s.symbol);
  r.opt("paymentTypeName", s.paymentTypeName);
  r.req("paymentTypeID", s.paymentTypeID);
  r.req("transactionTypeID", s.transactionTypeID);
  r.opt("transactionTypeName", s.transactionTypeName);
  return s;
}

rec::Json Summary::toJson() const {
  rec::Json j;
  j["amount"] = amount;
  j["symbol"] = symbol;
  j["transactionTypeID"] = transactionTypeID;
  j["paymentTypeID"] = paymentTypeID;
  j["transactionTypeName"] = transactionTypeName;
  j["paymentTypeName"] = paymentTypeName;
  return j;
}

}  // namespace till
