#include "CashRegister/Pavo/models/sales.h"

rec::Json SaleItem::toJson() const {
  return rec::Json{{"Name", Name},
                   {"IsGeneric", IsGeneric},
                   {"UnitCode", UnitCode},
                   {"TaxGroupCode", TaxGroupCode},
                   {"ItemQuantity", ItemQuantity},
                   {"UnitPriceAmount", UnitPriceAmount},
                   {"GrossPriceAmount", GrossPriceAmount},
                   {"TotalPriceAmount", TotalPriceAmount}};
}

rec::Json PriceEffect::toJson() const {
  return rec::Json{{"Type", Type}, {"Rate", Rate}, {"Amount", Amount}};
}

rec::Json CustomerParty::toJson() const {
  return rec::Json{{"CustomerType", CustomerType},
                   {"FirstName", FirstName},
                   {"MiddleName", MiddleName},
                   {"FamilyName", FamilyName},
                   {"CompanyName", CompanyName},
                   {"TaxOfficeName", TaxOfficeName},
                   {"TaxOfficeCode", TaxOfficeCode},
                   {"TaxNumber", TaxNumber},
                   {"Phone", Phone},
                   {"EMail", EMail},
                   {"Country", Country},
                   {"City", City},
                   {"District", District},
                   {"Neighborhood", Neighborhood},
                   {"Address", Address}};
}

rec::Json bottomPrintableItems::toJson() const {
  return rec::Json{{"type", type},
                   {"alignment", alignment},
                   {"fontSize", fontSize},
                   {"text", text},
                   {"fontWeight", fontWeight}};
}

rec::Json SaleModel::toJson() const {
  rec::Json items = rec::Json::array();
  for (const auto& i : AddedSaleItems) items.push_back(i.toJson());
  rec::Json bottom = rec::Json::array();
  for (const auto& b : BottomPrintableItems) bottom.push_back(b.toJson());
  return rec::Json{{"MainDocumentType", MainDocumentType},
                   {"Reserved03", Reserved03},
                   {"DocumentNote", DocumentNote},
                   {"ReferOtherMediatorsToRetryPayment", ReferOtherMediatorsToRetryPayment},
                   {"CancelPaymentLater", CancelPaymentLater},
                   {"TryAgainOnPaymentFailure", TryAgainOnPaymentFailure},
                   {"RefererApp", RefererApp},
                   {"RefererAppVersion", RefererAppVersion},
                   {"GrossPrice", GrossPrice},
                   {"OrderNo", OrderNo},
                   {"TotalPrice", TotalPrice},
                   {"SendPhoneNotification", SendPhoneNotification},
                   {"SendEMailNotification", SendEMailNotification},
                   {"CustomerParty", customerParty.toJson()},
                   {"PriceEffect", priceEffect.Type != 0 ? priceEffect.toJson() : rec::Json(nullptr)},
                   {"AddedSaleItems", items},
                   {"AllowedPaymentMediators", rec::Json::array()},
                   {"BottomPrintableItems", bottom}};
}
