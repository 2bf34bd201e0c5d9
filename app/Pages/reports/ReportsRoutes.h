// The hops into the reports (MyApp installs ReportsRoutesImpl).
#pragma once

#include "ui/RouteSlot.h"

class Page;

namespace wing {

class ReportsRoutes : public ui::RouteSlot<ReportsRoutes> {
 public:
  virtual ~ReportsRoutes() = default;

  virtual Page* reportsPage() = 0;                   // "raporlar": the reports menu
  virtual Page* orderStatusReportPage() = 0;         // "urun_durum_raporu"
  virtual Page* salesReportsPage() = 0;              // "satis_raporlari"
  virtual Page* orderDensityReportPage() = 0;        // "yogunluk_raporu"
  virtual Page* casePerformanceReportPage() = 0;     // "kasa_performans_raporu"
  virtual Page* carrierPerformanceReportPage() = 0;  // "kurye_performans_raporu"
  virtual Page* balanceReportPage() = 0;             // "cari_raporu": the customer balance report
};

}  // namespace wing

template <>
wing::ReportsRoutes& ui::RouteSlot<wing::ReportsRoutes>::processDefault();
