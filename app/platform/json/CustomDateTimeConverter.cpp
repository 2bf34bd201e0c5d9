#include "platform/json/CustomDateTimeConverter.h"

#include <QDebug>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <stdexcept>

using namespace std::chrono;

namespace {

// The widest span a date value may have: 100,000,000 days either side of
// 1970-01-01, as the back office's date type allows.
constexpr std::int64_t kMaxDays = 100'000'000;

// Days since 1970-01-01 of a proleptic Gregorian date; month 1..12.
std::int64_t daysFromCivil(std::int64_t y, std::int64_t m, std::int64_t d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct Civil {
  std::int64_t year;
  unsigned month;
  unsigned day;
};

Civil civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const unsigned d = unsigned(doy - (153 * mp + 2) / 5 + 1);
  const unsigned m = unsigned(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Microseconds since 1970-01-01 00:00 of broken-down fields that may be out of
// range (they roll over); nullopt when the result lies outside the date range.
std::optional<std::int64_t> brokenDownToMicros(std::int64_t year, std::int64_t month, std::int64_t day,
                                               std::int64_t hour, std::int64_t minute, std::int64_t second,
                                               std::int64_t micro) {
  // Guard the arithmetic below against overflow on absurd field values.
  constexpr std::int64_t kFieldLimit = 4'000'000'000'000LL;
  for (std::int64_t v : {year, month, day, hour, minute, second})
    if (v > kFieldLimit || v < -kFieldLimit) return std::nullopt;
  if (year > 400'000 || year < -400'000) return std::nullopt;
  const std::int64_t m0 = month - 1;
  const std::int64_t y = year + floorDiv(m0, 12);
  const std::int64_t m = m0 - floorDiv(m0, 12) * 12 + 1;
  const std::int64_t days = daysFromCivil(y, m, 1) + (day - 1);
  // Hours, minutes and seconds folded into whole days plus a remainder.
  const std::int64_t secs = hour * 3600 + minute * 60 + second;
  const std::int64_t totalDays = days + floorDiv(secs, 86400);
  const std::int64_t secOfDay = secs - floorDiv(secs, 86400) * 86400;
  const std::int64_t totalMicroDays = totalDays + floorDiv(micro, 86'400'000'000LL);
  const std::int64_t microOfDay = micro - floorDiv(micro, 86'400'000'000LL) * 86'400'000'000LL;
  if (totalMicroDays > kMaxDays || totalMicroDays < -kMaxDays) return std::nullopt;
  return totalMicroDays * 86'400'000'000LL + secOfDay * 1'000'000LL + microOfDay;
}

// Offset of local time from UTC at a UTC instant, in seconds.
long localOffsetAt(sys_seconds utc) {
  std::time_t t = utc.time_since_epoch().count();
  std::tm tmv{};
  if (!localtime_r(&t, &tmv)) return 0;
  return tmv.tm_gmtoff;
}

LocalDateTime utcToLocal(sys_time<microseconds> utc) {
  const long off = localOffsetAt(floor<seconds>(utc));
  return LocalDateTime{utc.time_since_epoch() + seconds(off)};
}

// The back office's ISO 8601 date-time, broken down as it stands.
struct IsoFields {
  std::int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, micro = 0;
  bool zoned = false;
  int zoneSign = 1;
  std::int64_t zoneHours = 0, zoneMinutes = 0;
};

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Matches the rest of the text after a year of the given length.
// Grammar (T and blank separate date and time; every colon and the date
// dashes are optional):
//   [+-]YYYY[YY] -?MM -?DD ( [T ]hh (:?mm (:?ss ([.,]f+)?)?)? ( ?[zZ] | ?[+-]hh(:?mm)?)? )?
bool matchAfterYear(std::string_view s, std::size_t i, IsoFields& f) {
  auto two = [&](std::int64_t& out) {
    if (i + 2 > s.size() || !isDigit(s[i]) || !isDigit(s[i + 1])) return false;
    out = (s[i] - '0') * 10 + (s[i + 1] - '0');
    i += 2;
    return true;
  };
  if (i < s.size() && s[i] == '-') ++i;
  if (!two(f.month)) return false;
  if (i < s.size() && s[i] == '-') ++i;
  if (!two(f.day)) return false;
  if (i == s.size()) return true;
  if (s[i] != 'T' && s[i] != ' ') return false;
  ++i;
  if (!two(f.hour)) return false;
  auto optionalPair = [&](std::int64_t& out) {
    std::size_t save = i;
    if (i < s.size() && s[i] == ':') ++i;
    if (two(out)) return true;
    i = save;
    return false;
  };
  if (optionalPair(f.minute) && optionalPair(f.second)) {
    if (i + 1 < s.size() && (s[i] == '.' || s[i] == ',') && isDigit(s[i + 1])) {
      ++i;
      std::int64_t micro = 0;
      int n = 0;
      while (i < s.size() && isDigit(s[i])) {
        if (n < 6) micro = micro * 10 + (s[i] - '0');
        ++n;
        ++i;
      }
      for (; n < 6; ++n) micro *= 10;
      f.micro = micro;
    }
  }
  if (i == s.size()) return true;
  // Zone designator.
  std::size_t z = i;
  if (s[z] == ' ') ++z;
  if (z < s.size() && (s[z] == 'Z' || s[z] == 'z')) {
    f.zoned = true;
    return z + 1 == s.size();
  }
  if (z < s.size() && (s[z] == '+' || s[z] == '-')) {
    f.zoned = true;
    f.zoneSign = s[z] == '-' ? -1 : 1;
    i = z + 1;
    if (!two(f.zoneHours)) return false;
    optionalPair(f.zoneMinutes);
    return i == s.size();
  }
  return false;
}

std::optional<IsoFields> parseIso(std::string_view s) {
  std::size_t start = 0;
  int sign = 1;
  if (!s.empty() && (s[0] == '+' || s[0] == '-')) {
    sign = s[0] == '-' ? -1 : 1;
    start = 1;
  }
  std::size_t run = 0;
  while (start + run < s.size() && run < 6 && isDigit(s[start + run])) ++run;
  // The year takes as many digits as leave a readable rest (6, then 5, then 4).
  for (std::size_t len = run; len >= 4; --len) {
    IsoFields f;
    std::int64_t y = 0;
    for (std::size_t k = 0; k < len; ++k) y = y * 10 + (s[start + k] - '0');
    f.year = sign * y;
    if (matchAfterYear(s, start + len, f)) return f;
  }
  return std::nullopt;
}

void writeFourDigitYear(char* buf, std::size_t n, std::int64_t y) {
  const std::int64_t a = y < 0 ? -y : y;
  std::snprintf(buf, n, "%s%04lld", y < 0 ? "-" : "", (long long)a);
}

void writeSixDigitYear(char* buf, std::size_t n, std::int64_t y) {
  const std::int64_t a = y < 0 ? -y : y;
  std::snprintf(buf, n, "%s%06lld", y < 0 ? "-" : "+", (long long)a);
}

}  // namespace

LocalDateTime makeLocal(int year, int month, int day, int hour, int minute, int second, int micro) {
  auto v = brokenDownToMicros(year, month, day, hour, minute, second, micro);
  if (!v) throw std::out_of_range("date out of range");
  return LocalDateTime{microseconds(*v)};
}

LocalFields localFields(LocalDateTime value) {
  const std::int64_t us = value.time_since_epoch().count();
  const std::int64_t days = floorDiv(us, 86'400'000'000LL);
  const std::int64_t rest = us - days * 86'400'000'000LL;
  const Civil c = civilFromDays(days);
  LocalFields f;
  f.year = c.year;
  f.month = int(c.month);
  f.day = int(c.day);
  f.hour = int(rest / 3'600'000'000LL);
  f.minute = int(rest / 60'000'000LL % 60);
  f.second = int(rest / 1'000'000 % 60);
  f.microsecond = int(rest % 1'000'000);
  return f;
}

LocalDateTime localNow() {
  return utcToLocal(time_point_cast<microseconds>(system_clock::now()));
}

LocalDateTime CustomDateTimeConverter::fromJson(std::string_view input) {
  if (input.empty()) throw std::out_of_range("date text is empty");
  std::string text(input);
  // A fraction separator without digits ("…:05.") still parses.
  if (text.back() == '.') text += "00";
  const auto f = parseIso(text);
  std::optional<std::int64_t> micros;
  if (f) {
    // A zone turns the fields into UTC: the offset moves the minutes.
    const std::int64_t minute =
        f->zoned ? f->minute - f->zoneSign * (f->zoneHours * 60 + f->zoneMinutes) : f->minute;
    micros = brokenDownToMicros(f->year, f->month, f->day, f->hour, minute, f->second, f->micro);
  }
  if (!micros) {
    qDebug().noquote() << "Invalid date format:" << QString::fromStdString(text);
    return localNow();
  }
  if (!f->zoned) return LocalDateTime{microseconds(*micros)};
  return utcToLocal(sys_time<microseconds>{microseconds(*micros)});
}

std::string CustomDateTimeConverter::toJson(const OptDateTime& value) {
  if (!value) return "";
  const LocalFields f = localFields(*value);
  char year[32];
  if (f.year >= -9999 && f.year <= 9999)
    writeFourDigitYear(year, sizeof year, f.year);
  else
    writeSixDigitYear(year, sizeof year, f.year);
  char buf[96];
  std::snprintf(buf, sizeof buf, "%s-%02d-%02dT%02d:%02d:%02d.%03d", year, f.month, f.day, f.hour, f.minute,
                f.second, f.microsecond / 1000);
  std::string out(buf);
  if (f.microsecond % 1000 != 0) {
    std::snprintf(buf, sizeof buf, "%03d", f.microsecond % 1000);
    out += buf;
  }
  return out;
}
