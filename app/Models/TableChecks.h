// One occupied table with its open sale, as "/api/table/tables_not_empty"
// lists them for a merge. A missing key keeps its default; a missing map gives
// all defaults. Writing puts all three keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Record.h"

struct TableChecks {
  std::int64_t checksID = 0;  // the table's open sale
  std::int64_t tableID = 0;
  std::string name;  // the table's display name

  static TableChecks fromJson(rec::Element e);
  static TableChecks fromJson(std::optional<rec::Element> e);
  rec::Json toJson() const;
};
