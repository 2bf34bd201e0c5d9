#include "Models/Payment/Payment.h"

Payment Payment::fromJson(rec::Element e) {
  rec::Reader r(e, "Payment");
  Payment p;
  r.opt("accounting_transactions_type_id", p.accounting_transactions_type_id);
  r.opt("id", p.id);
  r.opt("checksID", p.checksID);
  r.opt("checkNo", p.checkNo);
  r.opt("customerID", p.customerID);
  r.opt("paymentTypeName", p.paymentTypeName);
  r.date("paymentDate", p.paymentDate);
  r.nul("tableName", p.tableName);
  r.opt("amount", p.amount);
  r.nul("currencyTypeSymbol", p.currencyTypeSymbol);
  r.opt("payNote", p.payNote);
  r.nul("userName", p.userName);
  return p;
}
