// Reading an enumeration's wire number from a record key.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

#include "platform/json/Record.h"

namespace rec {

// The JSON integer under `key` as a wide number, for keys whose numbers map to
// an enumeration (where every integer, however large, maps to a member).
// Missing or null gives nullopt (or fails when required); a value that is not
// a JSON integer fails.
inline std::optional<std::int64_t> enumNumber(const Reader& r, std::string_view key, Need need) {
  auto v = r.get(key);
  if (!v) {
    if (need == Need::Required) r.fail(key, "missing");
    return std::nullopt;
  }
  switch (v->type()) {
    case simdjson::dom::element_type::INT64:
      return v->get_int64().value_unsafe();
    // Beyond the signed range: no member has such a number.
    case simdjson::dom::element_type::UINT64:
      return std::numeric_limits<std::int64_t>::max();
    default:
      r.fail(key, std::string("expected integer, got ") + typeName(*v));
  }
}

}  // namespace rec
