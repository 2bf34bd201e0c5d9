// Routes of the report tables that the back office lays out itself: the
// sales reports, the tables behind a table's "DETAY" button, and the
// spreadsheet built from shown tables with the file to download.
//
//   DynamicReportRoutes& dyn = addDynamicReportRoutes(office);
//   dyn.salesTables = rec::Json::array({...});
//   dyn.detailTables["product_sales"] = rec::Json::array({...});
//
// GET   /api/report/sales_reports?user_id=…&branch_id=…&begin_period_id=…
//       &end_period_id=…&begin_date=…&end_date=…
//                              those keys in that order (else 400); answers
//                              `salesTables`
// PATCH /api/report/<key>/sales_report_detail  {"param", "report_type"}
//                              answers detailTables[key] (none: an empty
//                              list); the key must be the body's report_type
// PATCH /api/report/dynamic_report_excel  a JSON array of tables; makes an
//                              .xlsx of their rows (a sheet per table,
//                              spreadsheet.h) and answers `excelLink`
//                              (default: the file below, "?v=<n>" naming
//                              this export) as a JSON string
// GET   /files/satis_raporu.xlsx[?v=<n>]  export n's spreadsheet, else the
//                              latest (no session)
#pragma once

#include <functional>
#include <map>
#include <string>

#include "FakeBackOffice.h"

struct DynamicReportRoutes {
  rec::Json salesTables = rec::Json::array();
  std::map<std::string, rec::Json> detailTables;  // drill-down key -> tables
  std::string excelLink;                          // empty: this fake's own file
  QByteArray excelBytes;                          // the latest export's file
  std::map<QString, QByteArray> excelFiles;       // every export's file, by its "v"
  int exports = 0;
  // Called with the query before each sales report and with an empty query
  // before each drill-down; the demo run sums the tables from its sales.
  std::function<void(const QUrlQuery& query)> refresh;

  // A graphic, a horizontal table with a footer and a drill-down, and a
  // vertical table with footers; the drill-down lists one more table.
  void seedDemo();
};

DynamicReportRoutes& addDynamicReportRoutes(FakeBackOffice& office);
