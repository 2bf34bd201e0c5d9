#include "CashRegister/Pavo/models/response/cancel_sale.h"

#include "CashRegister/Pavo/models/response/sale_result.h"

using K = rec::Reader::Kind;

namespace cancel_sale_parts {
AddedPayment AddedPayment::fromJson(rec::Element e) {
  rec::Reader r(e, "AddedPayment");
  AddedPayment a;
  r.opt("StatusId", a.StatusId);
  for (const char* k : {"Id", "PaymentTypeId", "PaymentMediatorId"}) r.skip(k, K::Integer);
  r.skip("PaymentAmount", K::Number);
  r.opt("MediatorPaymentReference", a.MediatorPaymentReference);
  return a;
}
}  // namespace cancel_sale_parts

cancel_sale cancel_sale::fromJson(rec::Element e) {
  rec::Reader r(e, "cancel_sale");
  cancel_sale c;
  r.opt("SaleNumber", c.SaleNumber);
  r.skip("TypeId", K::Integer);
  r.opt("StatusId", c.StatusId);
  for (const char* k : {"GrossPrice", "RemainingPaymentAmount", "TotalPrice"}) r.skip(k, K::Number);
  r.skip("TerminalSerialNo", K::String);
  r.skip("MultiPayment", K::Bool);
  r.skip("MultiDocument", K::Bool);
  std::vector<sale_result::AddedSaleItem> items;
  r.list("AddedSaleItems", items, rec::Need::Optional);
  std::vector<sale_result::AddedPriceEffect> effects;
  r.list("AddedPriceEffects", effects, rec::Need::Optional);
  r.list("AddedPayments", c.AddedPayments, rec::Need::Optional);
  sale_result::CustomerParty party;
  r.obj("CustomerParty", party, rec::Need::Optional);
  return c;
}
