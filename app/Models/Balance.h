// What a check still owes: the answer of "/api/Cashier/getbalance", read by
// the cashier page.
#pragma once

#include <vector>

#include "Models/Checks.h"
#include "Models/Customers.h"
#include "Models/Payment/Payment.h"
#include "Models/Payment/PaymentTypes.h"
#include "Models/Tables.h"
#include "platform/json/Record.h"

struct Balance {
  Checks checks;                           // required
  Tables table;                            // null or absent: an empty table
  double remainingAmount = 0;              // required
  double totalAmount = 0;                  // required
  std::vector<Payment> payment;            // the payments recorded so far
  std::vector<OrdersItem> ordersItem;      // the check's lines
  std::vector<PaymentTypes> paymentTypes;  // the types offered for this check
  Customers customer;                      // the check's customer

  static Balance fromJson(rec::Element e);
  // "checks", "table", "remainingAmount", "totalAmount", "payment",
  // "paymentTypes"; the lines and the customer are not written.
  rec::Json toJson() const;
};
