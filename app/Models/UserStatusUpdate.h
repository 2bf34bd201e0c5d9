// The body of "/api/users/updatestatus": a user's id and the new status
// (1 active, 0 passive).
#pragma once

#include <cstdint>

#include "platform/json/Record.h"

struct userStatusUpdate {
  std::int64_t userid = 0;
  std::int64_t status = 0;

  rec::Json toJson() const { return rec::Json{{"userid", userid}, {"status", status}}; }
};
