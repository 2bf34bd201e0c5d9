// Pictures for the receipt printers: PNG and JPEG decoding (libpng,
// libjpeg-turbo) into 8-bit RGBA, and the conversion of a picture into one bit
// per printer dot.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace escpos {

// A decoded picture: width × height pixels, 4 bytes each (R, G, B, A), rows
// from the top.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  static Image filled(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                      std::uint8_t a = 255);
  void set(int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255);
};

// Pictures larger than this (in either direction) are refused by the
// decoders: no logo needs them and they would only exhaust memory.
inline constexpr int kMaxImageSide = 8192;

// Nothing when the bytes are not a picture of that format (or too large).
std::optional<Image> decodePng(std::span<const std::uint8_t> bytes);
std::optional<Image> decodeJpeg(std::span<const std::uint8_t> bytes);

// One bit per dot: dark[y * width + x] is true for a dot to print.
struct MonoImage {
  int width = 0;
  int height = 0;
  std::vector<bool> dark;
  bool at(int x, int y) const { return dark[static_cast<std::size_t>(y) * width + x]; }
};

// Greys the picture (transparent parts count as paper white), shrinks it to
// at most maxWidth dots wide keeping its proportions (never enlarges), and
// prints every dot darker than middle grey.
MonoImage toMono(const Image& image, int maxWidth);

}  // namespace escpos
