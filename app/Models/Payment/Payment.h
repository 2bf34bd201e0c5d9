// One payment recorded on a check, as the till lists send it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Record.h"

struct Payment {
  std::int64_t accounting_transactions_type_id = 0;  // customer account: 1 a debit, 2 a credit
  std::int64_t id = 0;
  std::int64_t checksID = 0;
  std::int64_t checkNo = 0;
  std::int64_t customerID = 0;
  std::string paymentTypeName;
  OptDateTime paymentDate;
  std::optional<std::string> tableName;
  double amount = 0;  // any JSON number
  std::optional<std::string> currencyTypeSymbol;
  std::string payNote;                     // note typed with the payment
  std::optional<std::string> userName;     // the user who took it

  // Every key is optional; a value of the wrong type fails.
  static Payment fromJson(rec::Element e);
};
