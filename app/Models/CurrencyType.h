// A currency entry of the till forms. Built by the page from the branch's
// currency; never read from an answer.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

struct CurrencyType {
  std::int64_t id = 0;
  std::string name;
  std::int64_t status = 0;
  std::string code;
  std::string symbol;

  // "id", "name", "status", "code", "symbol".
  rec::Json toJson() const;
};
