// Routes of the report pages: business days per branch, the platforms, the
// users and branches of the report filters, the till report and the product
// status report with its spreadsheet link.
//
//   ReportRoutes& reports = addReportRoutes(office, &day);   // day: optional
//   reports.periodsByBranch[7] = rec::Json::array({...});
//   reports.caseReport = rec::Json::object({...});           // null: no report
//   reports.statusLines[1] = rec::Json::array({...});
//
// POST /api/periods/getall     {"branchID", "langID"}: that branch's days (a
//                              branch without its own list: none); with day
//                              routes, theirs answers (DayRoutes::periodsByBranch)
// GET  /api/vendor/gets        the platforms
// POST /api/casereport/users   the seed's users
// (the branches: the office's own "/api/branch/getall", the seed's branch and "Kadıköy")
// POST /api/casereport/report  the twelve keys of the report body in their
//                              order (else 400); answers `caseReport`
// GET  /api/report/order_status_report?beginDate=…&endDate=…&startPeriodId=…
//      &endPeriodId=…&user_id=…&branch_id=…&order_status=…
//                              those keys in that order (else 400); answers
//                              the lines of that status
// GET  /api/report/order_status_report_excel?<the same query>
//                              makes an .xlsx of the lines of that status and
//                              answers `excelLink` (default: this fake's own
//                              "/files/urun_durum_raporu.xlsx?v=<n>", n naming
//                              the export) as a JSON string
// GET  /files/urun_durum_raporu.xlsx[?v=<n>]  export n's file, else the latest
#pragma once

#include <QByteArray>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "FakeBackOffice.h"
#include "spreadsheet.h"

struct DayRoutes;

struct ReportRoutes {
  explicit ReportRoutes(DayRoutes* dayRoutes);

  FakeBackOffice* office = nullptr;
  DayRoutes* day = nullptr;

 private:
  std::map<std::int64_t, rec::Json> ownPeriods_;

 public:
  // Branch id -> `Periods` list; with day routes, their own map (one list of
  // days answers the day pages and the reports).
  std::map<std::int64_t, rec::Json>& periodsByBranch;
  rec::Json vendors = rec::Json::array();
  rec::Json branches = rec::Json::array();
  rec::Json caseReport;  // one `Reconciliations`, or null
  // The till report of a request body; given, it answers in place of
  // `caseReport` (the demo run sums the till).
  std::function<rec::Json(const rec::Json& body)> caseReportFor;
  // The lines of an order status; given, it answers in place of `statusLines`.
  std::function<rec::Json(std::int64_t status)> statusLinesFor;
  std::map<std::int64_t, rec::Json> statusLines;  // order status -> lines
  std::string excelLink;                          // empty: this fake's own file below
  QByteArray excelBytes;                          // the latest export's file
  std::map<QString, QByteArray> excelFiles;       // every export's file, by its "v"
  int exports = 0;
  // The spreadsheet of an order status's lines: a header row, then one row
  // per line (date, user, branch, product, portion, note, status, quantity,
  // amount, check, table).
  static spreadsheet::Sheet statusSheet(std::int64_t status, const rec::Json& lines);

  // The demo's figures: two days of the second branch, three platforms, a
  // till report with transactions and sales, cancelled and wasted lines.
  void seedDemo();
};

ReportRoutes& addReportRoutes(FakeBackOffice& office, DayRoutes* day = nullptr);
