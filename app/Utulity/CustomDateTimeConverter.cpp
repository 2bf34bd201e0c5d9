#include <ctime>
#include <regex>
#include <stdexcept>

#include <QDebug>

#include "Utulity/CustomDateTimeConvert.h"

using namespace std::chrono;

namespace {

// Offset of local time from UTC at a UTC instant, in seconds.
long localOffsetAt(sys_seconds utc) {
  std::time_t t = utc.time_since_epoch().count();
  std::tm tmv{};
  localtime_r(&t, &tmv);
  return tmv.tm_gmtoff;
}

LocalDateTime utcToLocal(sys_time<microseconds> utc) {
  const long off = localOffsetAt(floor<seconds>(utc));
  return LocalDateTime{utc.time_since_epoch() + seconds(off)};
}

}  // namespace

LocalDateTime makeLocal(int year, int month, int day, int hour, int minute, int second, int micro) {
  // Roll months over into years the way a calendar constructor does.
  long long m0 = static_cast<long long>(month) - 1;
  long long y = year + (m0 >= 0 ? m0 / 12 : -((11 - m0) / 12));
  long long m = m0 - (y - year) * 12 + 1;
  const sys_days first = sys_days(year_month_day{std::chrono::year(int(y)), std::chrono::month(unsigned(m)), std::chrono::day(1)});
  auto t = first.time_since_epoch() + days(day - 1) + hours(hour) + minutes(minute) + seconds(second) +
           microseconds(micro);
  return LocalDateTime{duration_cast<microseconds>(t)};
}

LocalDateTime localNow() {
  return utcToLocal(time_point_cast<microseconds>(system_clock::now()));
}

LocalDateTime CustomDateTimeConverter::fromJson(std::string_view input) {
  if (input.empty()) throw std::out_of_range("date text is empty");
  std::string text(input);
  // A fraction separator without digits ("…:05.") still parses.
  if (text.back() == '.') text += "00";
  static const std::regex iso(
      R"(^([+-]?\d{4,6})-?(\d\d)-?(\d\d)(?:[T ](\d\d)(?::?(\d\d)(?::?(\d\d)(?:[.,](\d+))?)?)?( ?[zZ]| ?([-+])(\d\d)(?::?(\d\d))?)?)?$)");
  std::smatch m;
  if (!std::regex_match(text, m, iso)) {
    qDebug().noquote() << "Invalid date format" << QString::fromStdString(text);
    return localNow();
  }
  auto num = [&](int i) { return m[i].matched ? std::stoi(m[i].str()) : 0; };
  int micro = 0;
  if (m[7].matched) {
    std::string frac = m[7].str().substr(0, 6);
    while (frac.size() < 6) frac += '0';
    micro = std::stoi(frac);
  }
  LocalDateTime wall = makeLocal(num(1), num(2), num(3), num(4), num(5), num(6), micro);
  if (!m[8].matched) return wall;
  // A zone was given: the fields are UTC (minus the offset), converted to local.
  long offset = 0;
  if (m[9].matched) {
    offset = num(10) * 3600L + num(11) * 60L;
    if (m[9].str() == "-") offset = -offset;
  }
  sys_time<microseconds> utc{wall.time_since_epoch() - seconds(offset)};
  return utcToLocal(utc);
}

std::string CustomDateTimeConverter::toJson(const OptDateTime& value) {
  if (!value) return "";
  const auto dp = floor<days>(*value);
  const year_month_day ymd{dp};
  const hh_mm_ss<microseconds> tod{*value - dp};
  const long long us = tod.subseconds().count();
  char buf[64];
  const int y = int(ymd.year());
  std::snprintf(buf, sizeof buf, "%s%04d-%02u-%02uT%02ld:%02ld:%02lld.%03lld", y < 0 ? "-" : "", y < 0 ? -y : y,
                unsigned(ymd.month()), unsigned(ymd.day()), long(tod.hours().count()),
                long(tod.minutes().count()), (long long)tod.seconds().count(), us / 1000);
  std::string out(buf);
  if (us % 1000 != 0) {
    std::snprintf(buf, sizeof buf, "%03lld", us % 1000);
    out += buf;
  }
  return out;
}
