#include "Utulity/RemoveSpecialCaharcter.h"

#include <cstdint>

namespace {

// Reads one UTF-8 sequence at text[i]; advances i. A malformed sequence gives
// one replacement value per byte that can never be printed.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
  constexpr char32_t kBad = 0xFFFD;
  const auto b0 = static_cast<unsigned char>(text[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int len = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    len = 2;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    len = 3;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    len = 4;
    cp = b0 & 0x07;
  } else {
    ++i;
    return kBad;
  }
  if (i + len > text.size()) {
    ++i;
    return kBad;
  }
  for (int k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(text[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kBad;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += len;
  return cp;
}

// The Turkish letters and their plain forms; 0 means "drop".
char32_t fold(char32_t c) {
  switch (c) {
    case U'ç': return U'c';
    case U'Ç': return U'C';
    case U'ş': return U's';
    case U'Ş': return U'S';
    case U'ö': return U'o';
    case U'Ö': return U'O';
    case U'ğ': return U'g';
    case U'Ğ': return U'G';
    case U'İ': return U'I';
    case U'ı': return U'i';
    case U'ü': return U'u';
    case U'Ü': return U'U';
    case U'₺': return 0;
    default: return c;
  }
}

bool printable(char32_t c) { return c == U'\t' || c == U'\r' || c == U'\n' || (c >= 32 && c <= 126); }

}  // namespace

char32_t RemoveSpecialCaharcter::foldLetter(char32_t c) { return fold(c); }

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
