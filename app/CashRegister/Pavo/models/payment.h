// The payment request that adds one payment to a started sale and finalises
// it on the terminal. Keys in a fixed order; amounts as JSON reals.
#pragma once

#include <string>
#include <vector>

#include "platform/json/Record.h"

// One payment of the sale.
struct PaymentInformations {
  bool ShowCreditCardMenu = false;
  bool TryAgainOnPaymentFailure = false;
  int CardReadTimeout = 30;
  int Mediator = 0;  // how the terminal takes it (1 cash, 2 card, ...)
  double Amount = 0;
  std::string MediatorPaymentReference;

  rec::Json toJson() const;
};

struct PaymentSales {
  bool FinalizeAndReturnSale = true;
  bool ShowCreditCardMenu = false;
  bool TryAgainOnPaymentFailure = false;
  bool ReferOtherMediatorsToRetryPayment = false;
  std::string SaleNumber;
  std::string OrderNo;
  double GrossPrice = 0;
  bool SkipAmountCash = true;
  bool SkipAmountCard = false;
  bool SkipAmountCreditCard = false;
  std::vector<PaymentInformations> paymentInformations;

  rec::Json toJson() const;
};
