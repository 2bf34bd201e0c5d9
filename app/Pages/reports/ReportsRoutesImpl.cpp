/*
 * Binds the abstract report routes to the concrete pages, so that callers need only
 * ReportsRoutes.h and none of the page headers. Each method builds a fresh page without a parent
 * on each call, and nothing here keeps the pointer.
 */
#include "Pages/reports/ReportsRoutesImpl.h"

#include "Pages/reports/BalanceReport.h"
#include "Pages/reports/CasePerformanceReports.h"
#include "Pages/reports/OrderDensityReportByHours.h"
#include "Pages/reports/OrderStatusReport.h"
#include "Pages/reports/ReportsMenu.h"
#include "Pages/reports/SalesReports.h"

template <>
wing::ReportsRoutes& ui::RouteSlot<wing::ReportsRoutes>::processDefault() {
  // Built on the first call and shared by later ones; the class has no data members, so sharing it
  // carries no state between callers.
  static wing::ReportsRoutesImpl routes;
  return routes;
}

namespace wing {

Page* ReportsRoutesImpl::reportsPage() {
  return new Reports();
}
Page* ReportsRoutesImpl::orderStatusReportPage() {
  return new order_status_report();
}
Page* ReportsRoutesImpl::salesReportsPage() {
  return new SalesReports();
}
Page* ReportsRoutesImpl::orderDensityReportPage() {
  return new OrderDensityReportByHours();
}
Page* ReportsRoutesImpl::casePerformanceReportPage() {
  return new CasePerformanceReports();
}
Page* ReportsRoutesImpl::carrierPerformanceReportPage() {
  return new CarrierPerformanceReports();
}
Page* ReportsRoutesImpl::balanceReportPage() {
  return new BalanceReport();
}

}  // namespace wing
