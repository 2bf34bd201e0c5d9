#include "CashRegister/Pavo/models/payment.h"

rec::Json PaymentInformations::toJson() const {
  return rec::Json{{"ShowCreditCardMenu", ShowCreditCardMenu},
                   {"TryAgainOnPaymentFailure", TryAgainOnPaymentFailure},
                   {"CardReadTimeout", CardReadTimeout},
                   {"Mediator", Mediator},
                   {"Amount", Amount},
                   {"MediatorPaymentReference", MediatorPaymentReference}};
}

rec::Json PaymentSales::toJson() const {
  rec::Json infos = rec::Json::array();
  for (const auto& p : paymentInformations) infos.push_back(p.toJson());
  return rec::Json{{"FinalizeAndReturnSale", FinalizeAndReturnSale},
                   {"ShowCreditCardMenu", ShowCreditCardMenu},
                   {"TryAgainOnPaymentFailure", TryAgainOnPaymentFailure},
                   {"ReferOtherMediatorsToRetryPayment", ReferOtherMediatorsToRetryPayment},
                   {"SaleNumber", SaleNumber},
                   {"OrderNo", OrderNo},
                   {"GrossPrice", GrossPrice},
                   {"SkipAmountCash", SkipAmountCash},
                   {"SkipAmountCard", SkipAmountCard},
                   {"SkipAmountCreditCard", SkipAmountCreditCard},
                   {"PaymentInformations", infos}};
}
