// The stock count slip that the stocktaking page prints: the count's rows
// grouped by category (groups in the order their category first occurs),
// each with its stock and counted quantity. 80 mm, on the user's own
// printer; not a print job. The page starts it without waiting and shows a
// failed print (Pages/widgets/ReportPrinting.h).
#pragma once

#include <qcoro/qcorotask.h>

#include <string>
#include <vector>

#include "Models/Stock/InventoryCountReport.h"
#include "PrinterServices/Reports/ReportSending.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "platform/escpos/Generator.h"

class InventoryCountReports {
 public:
  // The slip; the session user's name heads it with the warehouse.
  static escpos::Bytes slip(const std::vector<InventoryCountReport>& rows, const std::string& warehouseName,
                            LocalDateTime now);

  // Builds and sends it (network when the printer's connection type is 2,
  // else USB; 5 s to connect); the connection stays open for the next slip.
  static QCoro::Task<reportslip::PagePrintResult> print(std::vector<InventoryCountReport> rows,
                                                        std::string warehouseName);
};
