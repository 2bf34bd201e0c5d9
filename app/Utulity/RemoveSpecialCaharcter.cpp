#include "Utulity/RemoveSpecialCaharcter.h"

#include <cstdint>

#include "platform/text/Utf8.h"

namespace {

// Reads one UTF-8 sequence at text[i]; advances i. A malformed sequence gives
// one replacement value per byte that can never be printed.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
  return utf8::next(text, i).value_or(0xFFFD);
}

// The Turkish letters and their plain forms; 0 means "drop".
char32_t fold(char32_t c) {
  switch (c) {
    case U'ç':
      return U'c';
    case U'Ç':
      return U'C';
    case U'ş':
      return U's';
    case U'Ş':
      return U'S';
    case U'ö':
      return U'o';
    case U'Ö':
      return U'O';
    case U'ğ':
      return U'g';
    case U'Ğ':
      return U'G';
    case U'İ':
      return U'I';
    case U'ı':
      return U'i';
    case U'ü':
      return U'u';
    case U'Ü':
      return U'U';
    case U'₺':
      return 0;
    default:
      return c;
  }
}

bool printable(char32_t c) {
  return c == U'\t' || c == U'\r' || c == U'\n' || (c >= 32 && c <= 126);
}

}  // namespace

char32_t RemoveSpecialCaharcter::foldLetter(char32_t c) {
  return fold(c);
}

std::string RemoveSpecialCaharcter::remove(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const char32_t c = fold(nextCodePoint(text, i));
    if (c != 0 && printable(c)) out.push_back(static_cast<char>(c));
  }
  return out;
}
