// The one rule for comparing GUIDs: the same GUID may come in upper case from
// one peer and in lower case from another, so two GUID texts are the same when
// they differ at most in the letter case of their ASCII letters. Every
// comparison of user, register or company GUIDs goes through here.
#pragma once

#include <algorithm>
#include <string_view>

namespace guid {

// Whether two GUID texts name the same GUID (ASCII letter case ignored).
inline bool same(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The same, but an empty text names nobody: false when either is empty.
inline bool sameNonEmpty(std::string_view a, std::string_view b) {
  return !a.empty() && !b.empty() && same(a, b);
}

}  // namespace guid
