// One summed row of a till reconciliation: the amount of one payment type, or
// of one transaction type and payment type. The print service's sales
// summary row is another record; this one lives in namespace `till`.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

namespace till {

struct Summary {
  double amount = 0;
  std::string symbol;  // currency symbol shown after the amount
  std::string paymentTypeName;
  std::int64_t paymentTypeID = 0;
  std::int64_t transactionTypeID = 0;  // no meaning in the sales rows
  std::string transactionTypeName;

  // "amount" (a number), "paymentTypeID" and "transactionTypeID" (integers)
  // are required; the texts are read when present.
  static Summary fromJson(rec::Element e);
  // "amount", "symbol", "transactionTypeID", "paymentTypeID",
  // "transactionTypeName", "paymentTypeName".
  rec::Json toJson() const;
};

}  // namespace till
