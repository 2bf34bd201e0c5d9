#include "Data/Money.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace money {

bool sameCent(double a, double b) {
  return std::fabs(a - b) < 0.005;
}

double roundMoney(double value) {
  if (!std::isfinite(value)) return value;
  // Round the decimal text, not the binary value: 1.005 is 1.00499999… in
  // binary and would otherwise round down.
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string text(buf, res.ptr);
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.erase(0, 1);
  std::string::size_type dot = text.find('.');
  if (dot == std::string::npos) return value;
  std::string whole = text.substr(0, dot);
  std::string frac = text.substr(dot + 1);
  frac.resize(std::max<std::size_t>(frac.size(), 3), '0');
  const bool up = frac[2] >= '5';
  // Cents as an integer, exact for every amount a till sees.
  long long cents = std::atoll(whole.c_str()) * 100 + (frac[0] - '0') * 10 + (frac[1] - '0');
  if (up) ++cents;
  const double r = static_cast<double>(cents) / 100.0;
  return negative ? -r : r;
}

std::string text(double value, std::string_view symbol) {
  double v = std::isfinite(value) ? roundMoney(value) : 0.0;
  if (v == 0) v = 0;  // no "-0.00"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  std::string out(buf);
  if (!symbol.empty()) {
    out += ' ';
    out += symbol;
  }
  return out;
}

}  // namespace money
