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

// Below this a double of cents / 100 prints back those cents: amounts this
// small (every amount a till sees) are written from their cents as an
// integer, larger ones as the rounded double printed.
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
  const char* dot = std::find(p, end, '.');
  c.fraction = dot != end;
  // More whole digits than the cents of an integer hold: a whole amount
  // (one with decimals is below 2^52), left as it is.
  if (dot - p > 16) return c;
  long long whole = 0;
  for (; p < dot; ++p) whole = whole * 10 + (*p - '0');
  int digits[3] = {0, 0, 0};
  if (c.fraction) {
    p = dot + 1;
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
  const Cents c = centsOf(value);
  if (!c.fraction) return value;
  const double r = static_cast<double>(c.cents) / 100.0;
  return c.negative ? -r : r;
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
