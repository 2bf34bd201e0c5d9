/*
 * Declares the routes object that answers each report hop with a page, typed as Page so that
 * callers never see the concrete class.
 */
#pragma once

#include "Pages/reports/ReportsRoutes.h"

namespace wing {

class ReportsRoutesImpl : public ReportsRoutes {
 public:
  Page* reportsPage() override;
  Page* orderStatusReportPage() override;
  Page* salesReportsPage() override;
  Page* orderDensityReportPage() override;
  Page* casePerformanceReportPage() override;
  Page* carrierPerformanceReportPage() override;
  Page* balanceReportPage() override;
};

}  // namespace wing
