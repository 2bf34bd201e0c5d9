// The turnover report by business day ("SummaryReport" print jobs): one row
// per day with its guests, checks and takings by card and cash, and the
// report's totals. The till's summary row (till::Summary) is another record.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Record.h"

namespace reports {

// One business day of the report.
struct Summary {
  OptDateTime createDate;         // the day; no value when absent or not a text
  std::int64_t dayOfTheWeek = 0;  // as the back office numbers the days
  std::int64_t adultPax = 0;
  std::int64_t childPax = 0;
  std::int64_t totalPax = 0;
  std::int64_t checksQuantity = 0;
  double creditCardAmount = 0;
  double cashAmount = 0;
  double totalAmount = 0;
  std::string branchName;

  // Every key but "createDate" is required (integers, numbers, a text).
  static Summary fromJson(rec::Element e);
  // All ten keys; a date without value as "".
  rec::Json toJson() const;
};

struct SummaryReport {
  std::optional<std::string> reportParameter;  // a heading such as the date range
  std::int64_t totalPax = 0;
  std::int64_t totalChecksQuantity = 0;
  double totalAmount = 0;
  double avaragePerPersonAmount = 0;
  std::vector<Summary> summary;

  // An object (the four totals required, "summary" read when present and not
  // null) or the JSON null, which gives the defaults. Anything else, or a
  // missing or mistyped required key, throws rec::ReadError.
  static SummaryReport fromJson(rec::Element e);
  // "totalPax", "totalChecksQuantity", "totalAmount",
  // "avaragePerPersonAmount", "summary".
  rec::Json toJson() const;
};

}  // namespace reports
