// The data of the payment step's answer (add payment and finalise the sale).
// Every key is optional; a present key must hold its kind. Only the added
// payments' references and the fiscal documents are held.
#pragma once

#include <string>
#include <vector>

#include "CashRegister/Pavo/models/response/sale_result.h"
#include "platform/json/Record.h"

namespace payment_result {
struct AddedPayment {
  std::string MediatorPaymentReference;

  static AddedPayment fromJson(rec::Element e);
};
}  // namespace payment_result

struct Payment_Result {
  std::vector<payment_result::AddedPayment> AddedPayments;
  std::vector<sale_result::FinancialDocument> FinancialDocuments;

  static Payment_Result fromJson(rec::Element e);
};
