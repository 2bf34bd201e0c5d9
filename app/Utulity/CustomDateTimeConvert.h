// Date and time texts to and from the back office's formats.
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
// Builds a local date-time from its fields; out-of-range fields roll over.
LocalDateTime makeLocal(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int micro = 0);
