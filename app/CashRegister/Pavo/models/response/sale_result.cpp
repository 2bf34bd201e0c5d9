#include "CashRegister/Pavo/models/response/sale_result.h"

using K = rec::Reader::Kind;

namespace sale_result {

PaymentInformations PaymentInformations::fromJson(rec::Element e) {
  rec::Reader r(e, "PaymentInformations");
  PaymentInformations p;
  r.skip("Mediator", K::Integer);
  r.opt("ConvertedTotal", p.ConvertedTotal);
  r.opt("PaymentMediatorId", p.PaymentMediatorId);
  r.opt("MediatorPaymentReference", p.MediatorPaymentReference);
  r.skip("Id", K::Integer);
  r.skip("Amount", K::Number);
  r.opt("StatusId", p.StatusId);
  return p;
}

AddedPriceEffect AddedPriceEffect::fromJson(rec::Element e) {
  rec::Reader r(e, "AddedPriceEffect");
  AddedPriceEffect a;
  for (const char* k : {"Id", "SaleId", "StatusId", "PriceEffectTypeId"}) r.skip(k, K::Integer);
  r.opt("PriceEffectAmount", a.PriceEffectAmount);
  r.skip("PriceEffectRate", K::Number);
  r.skip("ConvertedEffectAmount", K::Number);
  return a;
}

AddedSaleItem AddedSaleItem::fromJson(rec::Element e) {
  rec::Reader r(e, "AddedSaleItem");
  for (const char* k : {"Id", "StatusId", "TaxGroupId"}) r.skip(k, K::Integer);
  for (const char* k : {"Name", "ReservedText", "UnitName"}) r.skip(k, K::String);
  for (const char* k :
       {"ItemQuantity", "UnitPriceAmount", "GrossPriceAmount", "TotalPriceAmount", "ConvertedTotal"})
    r.skip(k, K::Number);
  r.skip("IsGeneric", K::Bool);
  return {};
}

CustomerParty CustomerParty::fromJson(rec::Element e) {
  rec::Reader r(e, "CustomerParty");
  r.skip("Id", K::Integer);
  r.skip("CustomerTypeId", K::Integer);
  for (const char* k : {"TaxNumber", "FirstName", "MiddleName", "FamilyName", "PhoneNo", "EMail", "Country",
                        "City", "District", "Neighborhood", "Address"})
    r.skip(k, K::String);
  r.skip("IsRegistered", K::Bool);
  return {};
}

DocType DocType::fromJson(rec::Element e) {
  rec::Reader r(e, "DocType");
  DocType d;
  r.opt("Id", d.Id);
  r.skip("Name", K::String);
  return d;
}

FinancialDocument FinancialDocument::fromJson(rec::Element e) {
  rec::Reader r(e, "FinancialDocument");
  FinancialDocument f;
  r.opt("InvoiceNo", f.InvoiceNo);
  r.opt("DocumentNo", f.DocumentNo);
  r.obj("Type", f.Type, rec::Need::Optional);
  return f;
}

}  // namespace sale_result

sale_result_data sale_result_data::fromJson(rec::Element e) {
  rec::Reader r(e, "sale_result_data");
  sale_result_data s;
  for (const char* k :
       {"SaleNumber", "SaleDate", "CurrencyCode", "TerminalSerialNo", "GMUVersion", "RefererApp",
        "RefererAppVersion", "NotificationPhone", "NotificationEMail", "SaleUid", "SaleInquieryLink"})
    r.skip(k, K::String);
  for (const char* k : {"IsOffline", "MultiPayment", "MultiDocument", "SendPhoneNotification",
                        "SendEMailNotification", "IsInFlightSale", "CancelRequested", "IsSuspendedSale"})
    r.skip(k, K::Bool);
  for (const char* k : {"TypeId", "StatusId", "MerchantId", "TerminalId", "ApplicationId"})
    r.skip(k, K::Integer);
  for (const char* k : {"GrossPrice", "TotalPrice", "ExchangeRate", "RemainingPaymentAmount"})
    r.skip(k, K::Number);
  std::vector<sale_result::AddedSaleItem> items;
  r.list("AddedSaleItems", items, rec::Need::Optional);
  r.list("AddedPriceEffects", s.AddedPriceEffects, rec::Need::Optional);
  r.list("AddedPayments", s.AddedPayments, rec::Need::Optional);
  sale_result::CustomerParty party;
  r.obj("CustomerParty", party, rec::Need::Optional);
  r.list("FinancialDocuments", s.FinancialDocuments, rec::Need::Optional);
  return s;
}
