// A customer type of the company (the balance report's filter), as the back
// office lists it. Read only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Record.h"

struct CustomerType {
  std::int64_t id = 0;              // "id"; missing reads as 0
  std::optional<std::string> name;  // "name"; string or null

  static CustomerType fromJson(rec::Element e);
  // "id", "name".
  rec::Json toJson() const;
};
