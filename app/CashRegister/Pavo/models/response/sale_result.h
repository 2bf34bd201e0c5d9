// The data of the terminal's sale answers: the pending-sale and
// completed-sale queries and the start of a sale. Every key is optional; a
// key that is present must hold its kind, else the read fails. Keys that
// nothing uses are checked and dropped.
#pragma once

#include <string>
#include <vector>

#include "platform/json/Record.h"

namespace sale_result {

// One payment taken by the terminal.
struct PaymentInformations {
  double ConvertedTotal = 0;  // the amount
  int PaymentMediatorId = 0;  // how it was paid
  std::string MediatorPaymentReference;
  int StatusId = 0;  // 2: taken

  static PaymentInformations fromJson(rec::Element e);
};

// One discount of the sale.
struct AddedPriceEffect {
  double PriceEffectAmount = 0;

  static AddedPriceEffect fromJson(rec::Element e);
};

// One sale line (read and dropped).
struct AddedSaleItem {
  static AddedSaleItem fromJson(rec::Element e);
};

// The customer of the sale (read and dropped).
struct CustomerParty {
  static CustomerParty fromJson(rec::Element e);
};

struct DocType {
  int Id = 0;

  static DocType fromJson(rec::Element e);
};

// One fiscal document of the sale.
struct FinancialDocument {
  std::string InvoiceNo;
  std::string DocumentNo;
  DocType Type;

  static FinancialDocument fromJson(rec::Element e);
};

}  // namespace sale_result

struct sale_result_data {
  std::vector<sale_result::AddedPriceEffect> AddedPriceEffects;
  std::vector<sale_result::PaymentInformations> AddedPayments;
  std::vector<sale_result::FinancialDocument> FinancialDocuments;

  static sale_result_data fromJson(rec::Element e);
};
