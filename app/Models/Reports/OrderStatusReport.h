// The product status report: order lines set to cancelled (1), complimentary
// (2) or waste (3) within business days or a date range.
//
//   std::string q = orderStatusQuery(filter);
//   RestApi().get("/api/report/order_status_report?" + q, page);
//   OrderStatusLines read = readOrderStatusLines(*answer.result);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/Record.h"

struct order_status_report_model {
  LocalDateTime createDate;  // the moment of reading when missing or unreadable
  double quantity = 0;
  double amount = 0;
  std::string branchName;
  std::string userName;
  std::string serviceTypeName;
  std::string productName;  // the totals' grouping key
  std::int64_t checksID = 0;
  std::string reasonNote;

  // "quantity", "amount" (numbers) and "checksID" are required; "tableName"
  // is read (a text or null) and not kept; the other texts default to "".
  static order_status_report_model fromJson(rec::Element e);
};

// The lines of an answer. `complete` is false when a line could not be read:
// the lines before it are kept, the rest of the answer is not.
struct OrderStatusLines {
  std::vector<order_status_report_model> lines;
  bool complete = true;
};
// Reads the answer's result text; throws rec::ReadError when it is not a
// JSON list at all.
OrderStatusLines readOrderStatusLines(std::string_view resultText);

// The filters of one request.
struct OrderStatusFilter {
  std::int64_t branchId = 0;  // 0: every branch, by dates
  OptDateTime beginDate;      // the begin day at midnight (by dates)
  OptDateTime endDate;
  std::int64_t startPeriodId = 0;  // by business days
  std::int64_t endPeriodId = 0;
  std::int64_t userId = 0;
  std::int64_t orderStatus = 1;
};
// "beginDate=…&endDate=…&startPeriodId=…&endPeriodId=…&user_id=…&branch_id=…
// &order_status=…", each value percent-encoded. Every branch: the dates as
// "yyyy-MM-dd HH:mm:ss.SSS" and period ids 0; one branch: the text null for
// both dates and the period ids.
std::string orderStatusQuery(const OrderStatusFilter& f);

// One product's totals over the lines, in the order names first occur.
struct OrderStatusTotal {
  std::string productName;
  double quantity = 0;
  double amount = 0;
};
std::vector<OrderStatusTotal> orderStatusTotals(const std::vector<order_status_report_model>& lines);

// The text key of a status in the report's table ("iptal", "ikram", "zai").
const char* orderStatusTableKey(std::int64_t status);
