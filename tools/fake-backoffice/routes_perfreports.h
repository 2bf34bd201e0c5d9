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
//                                              request in `printRequests`, queues
//                                              a "CasePerformanceReport" job of
//                                              the report on `print` (when given)
//                                              and answers null
// POST /api/OrderDensityReport/OrderDensityReportByHours
//                                              "branchID", "beginDate",
//                                              "endDate", "companyID" in order
//                                              (else 400); answers `density`
// Every body is kept in `bodies` (path -> bodies in arrival order).
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FakeBackOffice.h"

struct PrintRoutes;

struct PerfReportRoutes {
  PrintRoutes* print = nullptr;
  rec::Json caseAndCarrier = rec::Json::object();
  // Called before each answer and print; the demo run sums `caseAndCarrier`
  // from its payments and couriers and `density` from its sales.
  std::function<void()> refresh;
  rec::Json density = rec::Json::object();
  int printRequests = 0;
  std::map<std::string, std::vector<rec::Json>> bodies;

  // The demo's figures: three users with cash and card, three couriers, the
  // hourly counts and rates of two branches with their average.
  void seedDemo();
};

PerfReportRoutes& addPerfReportRoutes(FakeBackOffice& office, PrintRoutes* print = nullptr);
