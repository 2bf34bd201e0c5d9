// The body of POST "/api/Cashier/deletepayment": a payment of a check named
// either by its id on the back office or by its reference on the payment
// terminal.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

struct DeletePaymentParameter {
  std::string RefCode;      // the terminal's reference; empty when named by id
  std::int64_t langID = 0;  // the user's language
  int tableID = 0;
  std::int64_t checksID = 0;
  std::int64_t id = 0;  // the payment's id; 0 when named by its reference

  // "RefCode", "langID", "tableID", "checksID", "id" in this order.
  rec::Json toJson() const;
};
