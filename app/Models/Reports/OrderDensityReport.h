// The order density report: how the orders of a date range spread over the
// 24 hours of the day, per day and branch (counts) and per branch (rates).
//
//   OrderDensityReportByHoursParameter p;   // all branches, no dates
//   RestApi().post(p.toJson(), "/api/OrderDensityReport/OrderDensityReportByHours", page);
//   OrderDensityReport r = OrderDensityReport::fromJson(doc.root());
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Utulity/CustomDateTimeConvert.h"
#include "platform/json/Record.h"

// The filter of the report and the body of its request.
struct OrderDensityReportByHoursParameter {
  std::int64_t branchID = 0;  // 0: all branches
  std::string branchName;     // shown on the filter page; not sent
  OptDateTime beginDate;
  OptDateTime endDate;
  std::int64_t companyID = 0;  // always sent as 0

  // "branchID", "beginDate", "endDate" (null without a value), "companyID".
  rec::Json toJson() const;
};

// One row of "days" or "totals": the count of each hour.
struct hours {
  std::string branchName;
  LocalDateTime dates;               // the moment of reading when missing or null
  std::array<std::int64_t, 24> h{};  // "h0" … "h23", JSON integers

  static hours fromJson(rec::Element e);
};

// One chart line: the rate of each hour, a percentage.
struct rate {
  std::string branchName;      // "ORTALAMA" is the average line
  std::array<double, 24> h{};  // any JSON number

  static rate fromJson(rec::Element e);
};

struct OrderDensityReport {
  std::vector<hours> days;
  std::vector<hours> totals;
  std::vector<rate> rates;

  // Each key may be missing or null (an empty list).
  static OrderDensityReport fromJson(rec::Element e);
};

// Reads the result text of an answer; throws rec::ReadError (or a parse
// error) when it is not one report object.
OrderDensityReport readOrderDensityReport(const std::string& resultText);
