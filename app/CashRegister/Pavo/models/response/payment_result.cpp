#include "CashRegister/Pavo/models/response/payment_result.h"

using K = rec::Reader::Kind;

namespace {
// One payment as the step lists it (read and dropped).
struct PaymentInformation {
  static PaymentInformation fromJson(rec::Element e) {
    rec::Reader r(e, "PaymentInformation");
    for (const char* k : {"Mediator", "PaymentMediatorId", "Id"}) r.skip(k, K::Integer);
    r.skip("ConvertedTotal", K::Number);
    r.skip("Amount", K::Number);
    r.skip("MediatorPaymentReference", K::String);
    return {};
  }
};
}  // namespace

namespace payment_result {
AddedPayment AddedPayment::fromJson(rec::Element e) {
  rec::Reader r(e, "AddedPayment");
  AddedPayment a;
  r.opt("MediatorPaymentReference", a.MediatorPaymentReference);
  return a;
}
}  // namespace payment_result

Payment_Result Payment_Result::fromJson(rec::Element e) {
  rec::Reader r(e, "Payment_Result");
  Payment_Result p;
  r.skip("Id", K::Integer);
  r.skip("SaleNumber", K::String);
  r.skip("GrossPrice", K::Number);
  r.skip("SkipAmountCash", K::Number);
  std::vector<PaymentInformation> infos;
  r.list("PaymentInformations", infos, rec::Need::Optional);
  r.list("AddedPayments", p.AddedPayments, rec::Need::Optional);
  r.list("FinancialDocuments", p.FinancialDocuments, rec::Need::Optional);
  return p;
}
