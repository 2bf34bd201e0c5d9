// Folds any text to what the thermal printers print: plain ASCII.
//
// The Turkish letters become their base letters (ç→c, Ç→C, ş→s, Ş→S, ö→o,
// Ö→O, ğ→g, Ğ→G, İ→I, ı→i, ü→u, Ü→U), the lira sign is dropped, and then every
// character other than tab, carriage return, line feed and the printable ASCII
// range (blank to "~") is dropped as well. No text gives the empty text.
//
// Stateless: RemoveSpecialCaharcter::remove(text).
#pragma once

#include <optional>
#include <string>
#include <string_view>

struct RemoveSpecialCaharcter {
  static std::string remove(std::string_view text);
  static std::string remove(const std::string& text) { return remove(std::string_view(text)); }
  static std::string remove(const char* text) {
    return text ? remove(std::string_view(text)) : std::string();
  }
  static std::string remove(const std::optional<std::string>& text) {
    return text ? remove(std::string_view(*text)) : std::string();
  }
  // The letter table alone: a Turkish letter's base letter, 0 for the lira
  // sign, any other character unchanged (the search folding uses it too).
  static char32_t foldLetter(char32_t c);
};
