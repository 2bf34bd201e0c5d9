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

namespace {

// Below this the cents of an amount are exact in a double, and a double of
// cents / 100 prints back those cents: amounts this small (every amount a
// till sees) are rounded and written on the cents as an integer.
constexpr double kCentsExact = 1e13;

// An amount rounded to the cent on its decimal text (the shortest that
// reads back as the value): 1.005 is 1.00499999... in binary and would
// otherwise round down.
struct Cents {
  bool negative = false;
  bool fraction = false;  // the text has decimals
  long long cents = 0;    // of the magnitude
};

Cents centsOf(const char* p, const char* end) {
  Cents c;
  if (p < end && *p == '-') {
    c.negative = true;
    ++p;
  }
  long long whole = 0;
  for (; p < end && *p != '.'; ++p) whole = whole * 10 + (*p - '0');
  int digits[3] = {0, 0, 0};
  if (p < end) {
    c.fraction = true;
    ++p;
    for (int i = 0; i < 3 && p < end; ++i, ++p) digits[i] = *p - '0';
  }
  c.cents = whole * 100 + digits[0] * 10 + digits[1];
  if (digits[2] >= 5) ++c.cents;
  return c;
}

Cents centsOf(double value) {
  char buf[400];  // the digits of any double (a tiny one has over 300)
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  return centsOf(buf, res.ptr);
}

}  // namespace

double roundMoney(double value) {
  if (!std::isfinite(value)) return value;
  if (std::fabs(value) < kCentsExact) {
    const Cents c = centsOf(value);
    if (!c.fraction) return value;
    const double r = static_cast<double>(c.cents) / 100.0;
    return c.negative ? -r : r;
  }
  // Round the decimal text, not the binary value.
  char buf[400];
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
  long long cents = std::atoll(whole.c_str()) * 100 + (frac[0] - '0') * 10 + (frac[1] - '0');
  if (up) ++cents;
  const double r = static_cast<double>(cents) / 100.0;
  return negative ? -r : r;
}

std::string text(double value, std::string_view symbol) {
  std::string out;
  out.reserve(24 + symbol.size());
  if (std::isfinite(value) && std::fabs(value) < kCentsExact) {
    // The cents as digits: what printing cents / 100 with 2 decimals gives.
    const Cents c = centsOf(value);
    char buf[32];
    char* p = buf;
    if (c.negative && c.cents != 0) *p++ = '-';  // no "-0.00"
    p = std::to_chars(p, buf + sizeof buf, c.cents / 100).ptr;
    *p++ = '.';
    *p++ = static_cast<char>('0' + c.cents % 100 / 10);
    *p++ = static_cast<char>('0' + c.cents % 10);
    out.append(buf, p);
  } else {
    double v = std::isfinite(value) ? roundMoney(value) : 0.0;
    if (v == 0) v = 0;  // no "-0.00"
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    out = buf;
  }
  if (!symbol.empty()) {
    out += ' ';
    out += symbol;
  }
  return out;
}

}  // namespace money
