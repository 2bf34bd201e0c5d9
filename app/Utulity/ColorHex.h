// Colours given as hexadecimal texts by the back office, as 32-bit ARGB values
// (alpha in the top byte), and the fixed button colours of order entry.
#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "Enums/ProductTypes.h"

using Argb = std::uint32_t;

// Thrown when a colour text holds a character that is not a hexadecimal digit
// (or holds no digit at all).
class ColorFormatError final : public std::invalid_argument {
 public:
  using std::invalid_argument::invalid_argument;
};

struct HexColor {
  // "1F7A66" / "#1F7A66" → opaque; "#801F7A66" keeps its alpha; only the first
  // "#" is removed; short texts give a transparent colour (top bytes 0).
  static Argb fromHex(std::string_view text);
  // "#" + alpha, red, green, blue as two lower-case hex digits each.
  static std::string toHex(Argb colour);
};

struct ColorHex {
  // Lenient conversion for back-office colours: no/empty text → opaque black;
  // "," and "#" are dropped; 6 digits are opaque; any length other than 6 or 8
  // gives black.
  static Argb getColorFromHex(const std::optional<std::string>& text);
  // The colour of an order-entry button for a product type.
  static Argb getButtonColor(ProductTypes type, bool selected);
};

constexpr Argb kBlack = 0xFF000000u;

inline Argb argbAlpha(Argb c) {
  return c >> 24;
}
inline Argb argbRed(Argb c) {
  return (c >> 16) & 0xFF;
}
inline Argb argbGreen(Argb c) {
  return (c >> 8) & 0xFF;
}
inline Argb argbBlue(Argb c) {
  return c & 0xFF;
}

// Button colours of order entry.
inline const Argb product_color = HexColor::fromHex("#767677");
inline const Argb product_color_selected = HexColor::fromHex("#DF6310");
inline const Argb extra_color = HexColor::fromHex("#767677");
inline const Argb extra_color_selected = HexColor::fromHex("#1F7A66");
inline const Argb label_color = HexColor::fromHex("#767677");
inline const Argb label_color_selected = HexColor::fromHex("#824E85");
