#include "PrinterServices/Reports/ReportText.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace reportslip {

std::string fixed(double value, int decimals) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (decimals < 0) decimals = 0;
  if (std::fabs(value) >= 1e21) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    return std::string(buf, res.ptr);
  }
  // The exact decimal expansion (far more digits than a double below 1e21
  // needs to decide the rounding digit).
  char buf[512];
  std::snprintf(buf, sizeof buf, "%.*f", decimals + 60, std::fabs(value));
  const std::string s(buf);
  const std::size_t dot = s.find('.');
  std::string digits = s.substr(0, dot) + s.substr(dot + 1, decimals);
  if (s[dot + 1 + decimals] >= '5') {
    int i = static_cast<int>(digits.size()) - 1;
    for (; i >= 0; --i) {
      if (digits[i] == '9') {
        digits[i] = '0';
      } else {
        ++digits[i];
        break;
      }
    }
    if (i < 0) digits.insert(digits.begin(), '1');
  }
  const std::size_t intLen = digits.size() - decimals;
  std::string out = digits.substr(0, intLen);
  if (decimals > 0) out += "." + digits.substr(intLen);
  if (value < 0 && digits.find_first_not_of('0') != std::string::npos) out.insert(out.begin(), '-');
  return out;
}

std::size_t charCount(std::string_view utf8) {
  std::size_t n = 0;
  for (unsigned char c : utf8)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

std::string padRight(std::string_view utf8, std::size_t width) {
  std::string out(utf8);
  const std::size_t n = charCount(utf8);
  if (n < width) out.append(width - n, ' ');
  return out;
}

std::string firstChars(std::string_view utf8, std::size_t count) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) {
      if (n == count) return std::string(utf8.substr(0, i));
      ++n;
    }
  }
  return std::string(utf8);
}

}  // namespace reportslip
