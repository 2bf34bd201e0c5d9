// The data of the three answers of a sale cancel (abandon, completed-sale
// query, cancel). Every key is optional; a present key must hold its kind.
#pragma once

#include <string>
#include <vector>

#include "platform/json/Record.h"

namespace cancel_sale_parts {
// One payment of the cancelled sale.
struct AddedPayment {
  int StatusId = 0;  // 5: to be deleted on the back office
  std::string MediatorPaymentReference;

  static AddedPayment fromJson(rec::Element e);
};
}  // namespace cancel_sale_parts

struct cancel_sale {
  std::string SaleNumber;
  int StatusId = 0;  // 7 or 13: every recorded payment of the check is deleted by id
  std::vector<cancel_sale_parts::AddedPayment> AddedPayments;

  static cancel_sale fromJson(rec::Element e);
};
