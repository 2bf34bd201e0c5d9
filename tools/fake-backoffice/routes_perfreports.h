// Routes of the performance and order density reports.
//
//   PerfReportRoutes& perf = addPerfReportRoutes(office);
//   perf.caseAndCarrier = rec::Json::object({...});   // answer of both reports
//   perf.density = rec::Json::object({...});          // density answer
//
// POST /api/report/CasePerformanceReport       the eight keys of the filter in
// POST /api/report/CarrierPerformanceReport    their order (else 400); answer
//                                              `caseAndCarrier`
// POST /api/report/CasePerformanceReportPrint  the same check; counts the
//                                              request in `printRequests` and
//                                              answers null (the job is queued
//                                              for the print server)
// POST /api/OrderDensityReport/OrderDensityReportByHours
//                                              "branchID", "beginDate",
//                                              "endDate", "companyID" in order
//                                              (else 400); answers `density`
// Every body is kept in `bodies` (path -> bodies in arrival order).
#pragma once

#include <map>
#include <string>
#include <vector>

#include "FakeBackOffice.h"

struct PerfReportRoutes {
  rec::Json caseAndCarrier = rec::Json::object();
  rec::Json density = rec::Json::object();
  int printRequests = 0;
  std::map<std::string, std::vector<rec::Json>> bodies;

  // The demo's figures: three users with cash and card, three couriers, the
  // hourly counts and rates of two branches with their average.
  void seedDemo();
};

PerfReportRoutes& addPerfReportRoutes(FakeBackOffice& office);
