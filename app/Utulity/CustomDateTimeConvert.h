// Date and time texts to and from the back office's formats.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// LocalDateTime, OptDateTime and the records' date converter.
#include "platform/json/CustomDateTimeConverter.h"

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
