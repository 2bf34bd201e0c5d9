#include "Models/Reports/BalanceReports.h"

BalanceReports BalanceReports::fromJson(rec::Element e) {
  rec::Reader r(e, "BalanceReports");
  BalanceReports b;
  r.opt("id", b.id);
  r.opt("checksID", b.checksID);
  r.opt("customerID", b.customerID);
  r.date("paymentDate", b.paymentDate);
  r.nul("name", b.name);
  r.nul("surname", b.surname);
  r.nul("gsm", b.gsm);
  r.nul("phone", b.phone);
  r.opt("amount", b.amount);
  return b;
}

BalanceReportDetails BalanceReportDetails::fromJson(rec::Element e) {
  rec::Reader r(e, "BalanceReportDetails");
  BalanceReportDetails d;
  r.list("payments", d.payments, rec::Need::Optional);
  r.obj("customer", d.customer, rec::Need::Optional);
  return d;
}
