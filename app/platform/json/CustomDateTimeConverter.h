// The local date-time type of the records and the JSON date converter every
// record uses for its date keys (the back office's ISO 8601 texts). The
// display texts of dates are in Utulity/CustomDateTimeConvert.h.
#pragma once

#include <chrono>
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
