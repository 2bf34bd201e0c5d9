#include "Utulity/CustomDateTimeConvert.h"

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <vector>

using namespace std::chrono;

namespace {

// A day, month, hour or minute below 10 gets a leading "0"; the year stays as
// it is.
std::string twoDigits(int n) {
  return n < 10 && n >= 0 ? "0" + std::to_string(n) : std::to_string(n);
}

std::string datePart(const LocalFields& f) {
  return twoDigits(f.day) + "." + twoDigits(f.month) + "." + std::to_string(f.year);
}

std::string timePart(const LocalFields& f) {
  return twoDigits(f.hour) + ":" + twoDigits(f.minute);
}

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = text.find(sep, start);
    if (at == std::string::npos) {
      out.push_back(text.substr(start));
      return out;
    }
    out.push_back(text.substr(start, at - start));
    start = at + 1;
  }
}

// The piece at a 1-based position; a missing piece is a range error.
const std::string& piece(const std::vector<std::string>& pieces, std::size_t position) {
  if (position == 0 || position > pieces.size())
    throw std::out_of_range("date text has no piece " + std::to_string(position));
  return pieces[position - 1];
}

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// A decimal integer, optionally signed and surrounded by blanks; anything else
// is a format error.
int decimal(const std::string& text) {
  std::size_t b = 0, e = text.size();
  while (b < e && isSpace(text[b])) ++b;
  while (e > b && isSpace(text[e - 1])) --e;
  std::size_t i = b;
  bool negative = false;
  if (i < e && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  if (i == e) throw std::invalid_argument("not a decimal integer: \"" + text + "\"");
  long long value = 0;
  for (; i < e; ++i) {
    if (text[i] < '0' || text[i] > '9')
      throw std::invalid_argument("not a decimal integer: \"" + text + "\"");
    value = value * 10 + (text[i] - '0');
    if (value > std::numeric_limits<int>::max())
      throw std::out_of_range("number too large: \"" + text + "\"");
  }
  return int(negative ? -value : value);
}

// Hours and minutes of an elapsed time as "HH:mm": each number at least two
// characters wide, padded with "0" on the left.
std::string elapsed(std::int64_t hours, std::int64_t minutes) {
  auto pad = [](std::int64_t n) {
    std::string s = std::to_string(n);
    return s.size() < 2 ? std::string(2 - s.size(), '0') + s : s;
  };
  return pad(hours) + ":" + pad(minutes);
}

std::int64_t wholeMinutes(microseconds d) {
  return duration_cast<minutes>(d).count();
}

}  // namespace

std::string DateToString(const OptDateTime& value) {
  if (!value) return "";
  const LocalFields f = localFields(*value);
  return datePart(f) + " " + timePart(f);
}

std::string dateToStringWithouthHour(const OptDateTime& value) {
  if (!value) return "";
  return datePart(localFields(*value));
}

std::optional<std::string> dateToStringWithouthHourShort(const OptDateTime& value) {
  if (!value) return std::nullopt;
  return datePart(localFields(*value));
}

std::string HourString(const OptDateTime& value) {
  if (!value) return "";
  return timePart(localFields(*value));
}

OptDateTime stringToDate(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  const auto pieces = split(*text, '.');
  const int year = decimal(piece(pieces, 3));
  const int month = decimal(piece(pieces, 2));
  const int day = decimal(piece(pieces, 1));
  return makeLocal(year, month, day);
}

OptDateTime stringToDate3(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  const auto dots = split(*text, '.');
  const std::string& yearPiece = piece(dots, 3);
  if (yearPiece.size() < 4) throw std::out_of_range("year piece shorter than four characters");
  const int year = decimal(yearPiece.substr(0, 4));
  const int month = decimal(piece(dots, 2));
  const int day = decimal(piece(dots, 1));
  const auto clock = split(piece(split(*text, ' '), 2), ':');
  const int hour = decimal(piece(clock, 1));
  const int minute = decimal(piece(clock, 2));
  return makeLocal(year, month, day, hour, minute);
}

OptDateTime stringToDate4(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  const auto parts = split(*text, ' ');
  const auto date = split(piece(parts, 1), '.');
  const auto clock = split(piece(parts, 2), ':');
  const int year = decimal(piece(date, 3));
  const int month = decimal(piece(date, 2));
  const int day = decimal(piece(date, 1));
  const int hour = decimal(piece(clock, 1));
  const int minute = decimal(piece(clock, 2));
  return makeLocal(year, month, day, hour, minute);
}

std::string tableTime(const OptDateTime& value, LocalDateTime now) {
  if (!value) return "";
  const microseconds d = now - *value;
  const std::int64_t hours = duration_cast<std::chrono::hours>(d).count();
  const std::int64_t minutes = wholeMinutes(d) - hours * 60;
  return elapsed(hours, minutes);
}

std::string duration_to_string(microseconds d) {
  const std::int64_t hours = duration_cast<std::chrono::hours>(d).count();
  std::int64_t minutes = wholeMinutes(d) % 60;
  if (minutes < 0) minutes += 60;
  return elapsed(hours, minutes);
}

std::int64_t totalminutes(const OptDateTime& start, LocalDateTime end) {
  if (!start) return 0;
  return wholeMinutes(end - *start);
}

std::int64_t totalminutes_package(int stage, LocalDateTime start, const OptDateTime& second,
                                  const OptDateTime& third, LocalDateTime now) {
  switch (stage) {
    case 1:
      return wholeMinutes(now - start);
    case 2:
      return wholeMinutes(now - second.value_or(start));
    case 3:
      return wholeMinutes(third.value() - second.value_or(start));
    default:
      return 0;
  }
}
