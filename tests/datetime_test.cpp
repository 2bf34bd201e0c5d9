/*
 * Pins down the date and time helpers: reading and writing the back office's ISO texts, display
 * texts, typed dates, and elapsed minutes. Most tests are tables of input and expected value run
 * through one loop, with SCOPED_TRACE naming the failing row where the value alone would not. The
 * suite fixes the process time zone before its first test, since zoned texts are converted to
 * local time. Where a helper takes the current time as an argument, a fixed one is passed;
 * otherwise the real clock is bracketed or given some slack.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>

#include "Utulity/CustomDateTimeConvert.h"

using namespace std::chrono;

namespace {

// Local time is UTC+3 all year round in these tests, so that zoned texts
// show their conversion.
class DateTime : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // POSIX zone texts count hours west of Greenwich, so "TRT-3" means UTC+3, and with no daylight
    // rule in it the offset never changes. tzset() makes the C library take up the new value.
    setenv("TZ", "TRT-3", 1);
    tzset();
  }
};

LocalDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int us = 0) {
  return makeLocal(y, mo, d, h, mi, s, us);
}

// Comparing texts makes a failed check readable. An empty value gets its own mark because toJson
// writes it as an empty string.
std::string show(const OptDateTime& v) {
  return v ? CustomDateTimeConverter::toJson(v) : "<none>";
}

// A text without a zone is taken as local time; one with a zone goes through UTC to UTC+3. For
// example 09:07 at +01:00 is 08:07 UTC and so 11:07 local, while 22:30 at -03 is 01:30 UTC on the
// next day and so 04:30 on the 6th.
TEST_F(DateTime, ReadsBackOfficeTexts) {
  struct Case {
    const char* text;
    LocalDateTime want;
  } cases[] = {
      {"2024-03-05T09:07:00.", at(2024, 3, 5, 9, 7)},  // fraction separator without digits
      {"2024-03-05T09:07:00", at(2024, 3, 5, 9, 7)},
      {"2024-03-05T09:07:00Z", at(2024, 3, 5, 12, 7)},
      {"2024-03-05T09:07:00z", at(2024, 3, 5, 12, 7)},
      {"2024-03-05T09:07:00 Z", at(2024, 3, 5, 12, 7)},
      {"2024-03-05T09:07:00+01:00", at(2024, 3, 5, 11, 7)},
      {"2024-03-05T09:07:00.250-0230", at(2024, 3, 5, 14, 37, 0, 250000)},
      {"2024-03-05T22:30:00-03", at(2024, 3, 6, 4, 30)},
      {"2024-03-05 09:07", at(2024, 3, 5, 9, 7)},
      {"20240305T0907", at(2024, 3, 5, 9, 7)},
      {"2024-03-05", at(2024, 3, 5)},
      {"2024-03-05T09", at(2024, 3, 5, 9)},
      {"2024-03-05T09:07:00.1234567", at(2024, 3, 5, 9, 7, 0, 123456)},  // beyond microseconds: cut
      {"2024-03-05T09:07:00,5", at(2024, 3, 5, 9, 7, 0, 500000)},
      {"2024-03-05T09:07:00.000250", at(2024, 3, 5, 9, 7, 0, 250)},
      {"2024-02-30T00:00:00", at(2024, 3, 1)},  // out-of-range fields roll over
      {"2024-03-05T24:00:00", at(2024, 3, 6)},
      {"2023-12-31T23:59:00-01:00", at(2024, 1, 1, 3, 59)},
      {"+002024-03-05T09:07:00", at(2024, 3, 5, 9, 7)},
      {"0999-01-02T00:00:00", at(999, 1, 2)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(show(CustomDateTimeConverter::fromJson(c.text)), show(c.want));
  }
}

TEST_F(DateTime, UnreadableTextGivesNowAndEmptyTextIsARangeError) {
  // The stray letter comes only after 200000 fraction digits, so the reader must cope with a very
  // long text before it gives up on it.
  const std::string longFraction = "2024-03-05T09:07:00." + std::string(200000, '7') + "x";
  const char* bad[] = {"yesterday",
                       "2024-3-5",
                       "2024-03-05T9:07",
                       "2024-03-05T09:07:00.Z",
                       "2024-03-05T09:07:00+1",
                       "2024-03-05X09:07",
                       "9999999-01-01",
                       "275761-01-01",
                       "2024-03-05T09:07:",
                       "2024-03-05T09:07:00Z+01:00"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    // The fallback reads the real clock, so the result is held between a reading taken before the
    // call and one taken after it.
    const LocalDateTime before = localNow();
    const LocalDateTime got = CustomDateTimeConverter::fromJson(text);
    EXPECT_GE(got, before);
    EXPECT_LE(got, localNow());
  }
  const LocalDateTime before = localNow();
  EXPECT_GE(CustomDateTimeConverter::fromJson(longFraction), before);
  EXPECT_THROW(CustomDateTimeConverter::fromJson(""), std::out_of_range);
}

// The fraction has three digits when the microseconds are 0 and six when finer digits would be
// lost, as 250 gives ".000250". Years above 9999 get a plus sign and at least six digits.
TEST_F(DateTime, WritesIsoTextWithoutZone) {
  struct Case {
    OptDateTime value;
    const char* want;
  } cases[] = {
      {std::nullopt, ""},
      {at(2024, 3, 5, 9, 7), "2024-03-05T09:07:00.000"},
      {at(2024, 3, 5, 9, 7, 0, 250), "2024-03-05T09:07:00.000250"},
      {at(2024, 12, 31, 23, 59, 59, 999001), "2024-12-31T23:59:59.999001"},
      {at(999, 1, 2), "0999-01-02T00:00:00.000"},
      {at(-5, 6, 7), "-0005-06-07T00:00:00.000"},
      {at(12345, 1, 1), "+012345-01-01T00:00:00.000"},
      {at(123456, 1, 1), "+123456-01-01T00:00:00.000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CustomDateTimeConverter::toJson(c.value), c.want);
    // What is written reads back as the same value.
    if (c.value) {
      // The empty value is left out of the round trip because reading "" throws.
      EXPECT_EQ(show(CustomDateTimeConverter::fromJson(c.want)), c.want);
    }
  }
}

TEST_F(DateTime, DisplayTexts) {
  struct Case {
    OptDateTime value;
    const char* dateTime;
    const char* date;
    const char* hour;
  } cases[] = {
      {at(2024, 3, 5, 9, 7, 42), "05.03.2024 09:07", "05.03.2024", "09:07"},
      {at(2024, 12, 25, 23, 59), "25.12.2024 23:59", "25.12.2024", "23:59"},
      {at(2024, 10, 10, 10, 10), "10.10.2024 10:10", "10.10.2024", "10:10"},
      {at(999, 1, 2, 0, 0), "02.01.999 00:00", "02.01.999", "00:00"},  // the year is not padded
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DateToString(c.value), c.dateTime);
    EXPECT_EQ(dateToStringWithouthHour(c.value), c.date);
    // This variant returns an optional: a missing date stays nullopt, where the other three give
    // an empty string.
    EXPECT_EQ(dateToStringWithouthHourShort(c.value), std::optional<std::string>(c.date));
    EXPECT_EQ(HourString(c.value), c.hour);
  }
  EXPECT_EQ(DateToString(std::nullopt), "");
  EXPECT_EQ(dateToStringWithouthHour(std::nullopt), "");
  EXPECT_EQ(dateToStringWithouthHourShort(std::nullopt), std::nullopt);
  EXPECT_EQ(HourString(std::nullopt), "");
}

// Fields out of range carry over: 31.02.2024 is two days past 29 February, so 2 March; month 13 is
// January of the next year; 25:61 is 02:01 on the next day; day 0 is the last day of the month
// before. stringToDate3 takes four year digits, so "20245" still reads as 2024.
TEST_F(DateTime, ParsesTypedDates) {
  using Parser = OptDateTime (*)(const std::optional<std::string>&);
  struct Case {
    const char* name;
    Parser parse;
    const char* text;
    LocalDateTime want;
  } cases[] = {
      {"stringToDate", stringToDate, "05.03.2024", at(2024, 3, 5)},
      {"stringToDate", stringToDate, "5.3.2024", at(2024, 3, 5)},
      {"stringToDate", stringToDate, " 05.03.+2024 ", at(2024, 3, 5)},
      {"stringToDate", stringToDate, "31.02.2024", at(2024, 3, 2)},
      {"stringToDate", stringToDate, "01.13.2024", at(2025, 1, 1)},
      {"stringToDate", stringToDate, "05.03.2024.extra", at(2024, 3, 5)},
      {"stringToDate3", stringToDate3, "05.03.2024 09:07", at(2024, 3, 5, 9, 7)},
      {"stringToDate3", stringToDate3, "05.03.2024 9:7", at(2024, 3, 5, 9, 7)},
      {"stringToDate3", stringToDate3, "05.03.20245 09:07", at(2024, 3, 5, 9, 7)},
      {"stringToDate3", stringToDate3, "05.03.2024 23:75", at(2024, 3, 6, 0, 15)},
      {"stringToDate4", stringToDate4, "05.03.2024 09:07", at(2024, 3, 5, 9, 7)},
      {"stringToDate4", stringToDate4, "05.03.2024 25:61", at(2024, 3, 6, 2, 1)},
      {"stringToDate4", stringToDate4, "00.03.2024 09:07", at(2024, 2, 29, 9, 7)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.text);
    EXPECT_EQ(show(c.parse(std::string(c.text))), show(c.want));
  }
  for (Parser p : {stringToDate, stringToDate3, stringToDate4}) {
    EXPECT_EQ(p(std::nullopt), std::nullopt);
    EXPECT_EQ(p(std::string()), std::nullopt);
  }
}

// The exception tells the two failures apart: a part that is missing or too short raises
// out_of_range, a part that is there but is no whole number raises invalid_argument. "05.03" lacks
// its year, whereas "05..2024" has an empty month. stringToDate also refuses a time, since "2024
// 09:07" as a year is not a number.
TEST_F(DateTime, TypedDatesThatCannotBeReadRaise) {
  using Parser = OptDateTime (*)(const std::optional<std::string>&);
  enum class Error { Format, Range };
  struct Case {
    const char* name;
    Parser parse;
    const char* text;
    Error error;
  } cases[] = {
      {"stringToDate", stringToDate, "05.03", Error::Range},
      {"stringToDate", stringToDate, "aa.03.2024", Error::Format},
      {"stringToDate", stringToDate, "05.03.2024 09:07", Error::Format},
      {"stringToDate", stringToDate, "05..2024", Error::Format},
      {"stringToDate", stringToDate, "05.03.0x10", Error::Format},
      {"stringToDate3", stringToDate3, "05.03.24", Error::Range},
      {"stringToDate3", stringToDate3, "05.03.2024", Error::Range},
      {"stringToDate3", stringToDate3, "05.03.2024 09", Error::Range},
      {"stringToDate3", stringToDate3, "05.03.2024 09:x7", Error::Format},
      {"stringToDate4", stringToDate4, "05.03.2024", Error::Range},
      {"stringToDate4", stringToDate4, "05.03.2024 09", Error::Range},
      {"stringToDate4", stringToDate4, "05.03 09:07", Error::Range},
      {"stringToDate4", stringToDate4, "05.03.2024 09:xx", Error::Format},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " " + c.text);
    if (c.error == Error::Range)
      EXPECT_THROW(c.parse(std::string(c.text)), std::out_of_range);
    else
      EXPECT_THROW(c.parse(std::string(c.text)), std::invalid_argument);
  }
}

// Hours run past 24 and past two digits, and seconds are dropped, not rounded. For -65 minutes the
// hours cut toward zero to -1, and the remainder -5 becomes 55.
TEST_F(DateTime, ElapsedTimes) {
  struct Case {
    microseconds d;
    const char* want;
  } cases[] = {
      {minutes(65), "01:05"},  {hours(125) + minutes(3), "125:03"},
      {seconds(59), "00:00"},  {microseconds(0), "00:00"},
      {hours(10), "10:00"},    {hours(99) + minutes(59) + seconds(59), "99:59"},
      {-minutes(65), "-1:55"},  // minutes taken modulo 60, non-negative
  };
  for (const auto& c : cases) EXPECT_EQ(duration_to_string(c.d), c.want);

  const LocalDateTime now = at(2024, 3, 5, 12, 0);
  EXPECT_EQ(tableTime(std::nullopt, now), "");
  EXPECT_EQ(tableTime(now - minutes(65), now), "01:05");
  EXPECT_EQ(tableTime(now - hours(2) - minutes(30) - seconds(59), now), "02:30");
  EXPECT_EQ(tableTime(now - hours(101), now), "101:00");
  // Without an injected clock it measures against the current time.
  EXPECT_EQ(tableTime(localNow() - minutes(7) - seconds(1)), "00:07");
}

TEST_F(DateTime, MinutesBetweenTimes) {
  const LocalDateTime start = at(2024, 3, 5, 9, 0);
  EXPECT_EQ(totalminutes(start, start + minutes(90)), 90);
  EXPECT_EQ(totalminutes(start, start + minutes(90) + seconds(59)), 90);
  EXPECT_EQ(totalminutes(std::nullopt, start), 0);
  EXPECT_EQ(totalminutes(start, start - minutes(90)), -90);
  // Minus 90 minutes and 59 seconds gives -90; rounding down would give -91.
  EXPECT_EQ(totalminutes(start, start - minutes(90) - seconds(59)), -90);  // toward zero
}

// Stage 1 counts from the start to now, 50 minutes. Stage 2 counts from the second time to now,
// 20, and stage 3 from the second to the third, 20 - 5 = 15. Without a second time both fall back
// to the start, giving 50 and 45. The other stages tried, 0 and 5, give 0.
TEST_F(DateTime, MinutesOfADeliveryStage) {
  const LocalDateTime now = at(2024, 3, 5, 12, 0);
  const LocalDateTime start = now - minutes(50);
  const LocalDateTime second = now - minutes(20);
  const LocalDateTime third = now - minutes(5);
  struct Case {
    int stage;
    OptDateTime second, third;
    std::int64_t want;
  } cases[] = {
      {1, second, third, 50},
      {2, second, std::nullopt, 20},
      {2, std::nullopt, std::nullopt, 50},
      {3, second, third, 15},
      {3, std::nullopt, third, 45},
      {5, second, third, 0},
      {0, std::nullopt, std::nullopt, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stage);
    EXPECT_EQ(totalminutes_package(c.stage, start, c.second, c.third, now), c.want);
  }
  // Stage 3 has no fallback for its end: a missing third time throws, although stage 2 works
  // without one.
  EXPECT_THROW(totalminutes_package(3, start, second, std::nullopt, now), std::bad_optional_access);
}

}  // namespace
