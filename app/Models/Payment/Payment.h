// One payment recorded on a check, as the till lists send it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Record.h"

struct Payment {
  std::int64_t id = 0;
  std::int64_t checksID = 0;
  std::int64_t checkNo = 0;
  std::int64_t customerID = 0;
  std::string paymentTypeName;
  OptDateTime paymentDate;
  std::optional<std::string> tableName;
  double amount = 0;  // any JSON number
  std::optional<std::string> currencyTypeSymbol;

  // Every key is optional; a value of the wrong type fails.
  static Payment fromJson(rec::Element e);
};
