// The body of "/api/Cashier/getbalance".
#pragma once

#include <cstdint>

#include "platform/json/Record.h"

struct CashierParameter {
  std::int64_t langID = 0;
  std::int64_t tableID = 0;
  std::int64_t checkID = 0;  // always 0
  std::int64_t checksID = 0;

  // "langID", "tableID", "checkID", "checksID" in this order.
  rec::Json toJson() const {
    rec::Json j;
    j["langID"] = langID;
    j["tableID"] = tableID;
    j["checkID"] = checkID;
    j["checksID"] = checksID;
    return j;
  }
};
