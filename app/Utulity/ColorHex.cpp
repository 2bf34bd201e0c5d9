#include "Utulity/ColorHex.h"

namespace {

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the whole text as one hexadecimal number and keeps its low 32 bits.
Argb parseHex(std::string_view digits) {
  if (digits.empty()) throw ColorFormatError("empty colour text");
  std::uint64_t v = 0;
  for (char c : digits) {
    const int d = hexDigit(c);
    if (d < 0) throw ColorFormatError("not a hexadecimal colour: " + std::string(digits));
    v = (v << 4) | static_cast<std::uint64_t>(d);
  }
  return static_cast<Argb>(v & 0xFFFFFFFFu);
}

}  // namespace

Argb HexColor::fromHex(std::string_view text) {
  std::string s;
  if (text.size() == 6 || text.size() == 7) s = "ff";
  std::string rest(text);
  if (const auto pos = rest.find('#'); pos != std::string::npos) rest.erase(pos, 1);
  s += rest;
  return parseHex(s);
}

std::string HexColor::toHex(Argb colour) {
  static const char* digits = "0123456789abcdef";
  std::string out = "#";
  for (int shift = 28; shift >= 0; shift -= 4) out += digits[(colour >> shift) & 0xF];
  return out;
}

Argb ColorHex::getColorFromHex(const std::optional<std::string>& text) {
  std::string s = (!text || text->empty()) ? std::string("000000") : *text;
  std::string cleaned;
  cleaned.reserve(s.size());
  for (char c : s)
    if (c != ',' && c != '#') cleaned += c;
  if (cleaned.size() == 6) cleaned = "FF" + cleaned;
  if (cleaned.size() != 8) return kBlack;
  return parseHex(cleaned);
}

Argb ColorHex::getButtonColor(ProductTypes type, bool selected) {
  switch (type) {
    case ProductTypes::ExtraProduct:
      return selected ? extra_color_selected : extra_color;
    case ProductTypes::Label:
      return selected ? label_color_selected : label_color;
    case ProductTypes::Product:
    case ProductTypes::SetMenu:
    case ProductTypes::SetMenuProduct:
      return selected ? product_color_selected : product_color;
    default:
      return kBlack;
  }
}
