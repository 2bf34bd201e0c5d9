// The report prints that pages start without waiting: the till report of
// the case report page, the dynamic and sales report tables, the stock
// count. Each prints on the user's own printer and, when the slip could not
// be built, addressed, connected or sent, shows "Rapor yazdırılamadı" and
// why on the calling page (when it is still open). A page that closes stops
// waiting for its print; the printer still gets it.
//
//   app::runReported(reportprint::dynamicReport(this, tables_), "DynamicReportsDetail.print");
#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

#include "Models/Reconciliations.h"
#include "Models/Reports/DynamicReport.h"
#include "Models/Stock/InventoryCountReport.h"

class QWidget;

namespace reportprint {

// CaseReportPrint::caseReportPrint; answers its result text ("ok", "true",
// "false").
QCoro::Task<std::string> caseReport(QWidget* page, Reconciliations reconciliation,
                                    std::vector<std::string> headerLines);
// DynamicReportPrint::print; answers whether it printed.
QCoro::Task<bool> dynamicReport(QWidget* page, std::vector<dynamic_report> tables);
// InventoryCountReports::print; answers whether it printed.
QCoro::Task<bool> inventoryCount(QWidget* page, std::vector<InventoryCountReport> rows,
                                 std::string warehouseName);

}  // namespace reportprint
