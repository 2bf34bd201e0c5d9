// Date and time texts to and from the back office's formats.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A local wall-clock date-time with microsecond resolution. No zone is kept:
// values read with an offset or "Z" are converted to local time on reading.
using LocalDateTime = std::chrono::local_time<std::chrono::microseconds>;
using OptDateTime = std::optional<LocalDateTime>;

// The JSON date converter every record uses for its date keys.
struct CustomDateTimeConverter {
  // Reads the back office's ISO 8601 text as local time. Throws
  // std::out_of_range for the empty text. An unreadable text gives the current
  // local time (and a debug line).
  static LocalDateTime fromJson(std::string_view text);
  // ISO 8601 text without zone ("2024-03-05T09:07:00.000"); "" for no date.
  static std::string toJson(const OptDateTime& value);
};

// The current local wall-clock time.
LocalDateTime localNow();
// Builds a local date-time from its fields; out-of-range fields roll over
// (month 13 is January of the next year). Throws std::out_of_range only when
// the result lies beyond 100,000,000 days from 1970.
LocalDateTime makeLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int micro = 0);

// The wall-clock fields of a local date-time.
struct LocalFields {
  long long year = 1970;
  int month = 1, day = 1, hour = 0, minute = 0, second = 0, microsecond = 0;
};
LocalFields localFields(LocalDateTime value);

// Display texts of dates and times, and the dates users type or pick.
// "dd.MM.yyyy HH:mm" ("" for no date).
std::string DateToString(const OptDateTime& value);
// "dd.MM.yyyy" ("" for no date).
std::string dateToStringWithouthHour(const OptDateTime& value);
// "dd.MM.yyyy" (no value for no date).
std::optional<std::string> dateToStringWithouthHourShort(const OptDateTime& value);
// "HH:mm" ("" for no date).
std::string HourString(const OptDateTime& value);
// "dd.MM.yyyy" to that local date at 00:00; no value for no text or "".
// Throws std::invalid_argument when a piece is not a decimal integer and
// std::out_of_range when a piece is missing.
OptDateTime stringToDate(const std::optional<std::string>& text);
// "dd.MM.yyyy HH:mm" (the year is the first four characters after the second
// "."); seconds 0. Same failures as stringToDate.
OptDateTime stringToDate3(const std::optional<std::string>& text);
// "dd.MM.yyyy HH:mm" split at the blank into date and time; seconds 0. Same
// failures as stringToDate.
OptDateTime stringToDate4(const std::optional<std::string>& text);
// Elapsed "HH:mm" from `value` to now ("" for no date).
std::string tableTime(const OptDateTime& value, LocalDateTime now = localNow());
// Elapsed "HH:mm" of a duration; the minutes are taken modulo 60, non-negative.
std::string duration_to_string(std::chrono::microseconds d);
// Whole minutes from start to end, truncated toward zero; 0 without a start.
std::int64_t totalminutes(const OptDateTime& start, LocalDateTime end);
// Whole minutes of a delivery order's current stage: 1 from start to now, 2
// from second (or start) to now, 3 from second (or start) to third, any other
// stage 0. Stage 3 without a third time throws std::bad_optional_access.
std::int64_t totalminutes_package(int stage, LocalDateTime start, const OptDateTime& second,
                                  const OptDateTime& third, LocalDateTime now = localNow());
