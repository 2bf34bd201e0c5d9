// The body that opens or closes the business day ("/api/periods/set"). It
// names no day and no direction: the back office opens a day when none is
// open and closes the open one otherwise.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

struct PeriodsParameter {
  std::int64_t periodsID = 0;
  std::int64_t langID = 0;
  std::int64_t companyID = 0;
  std::string note;

  // {"periodsID": 0, "langID", "companyID": 0, "note"}: the day and the
  // company are always written as 0, whatever the fields hold.
  rec::Json toJson() const;
};
