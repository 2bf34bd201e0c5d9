// The slip of a report that the back office defines (the dynamic report and
// sales report pages print it): every table of the report one after the
// other, across the page, or transposed (one printed row per header) when
// the table asks for "vertical". On the user's own printer; the pages start
// it without waiting and show a failed print (Pages/widgets/ReportPrinting.h).
#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

#include "Models/Reports/DynamicReport.h"
#include "PrinterServices/Reports/ReportSending.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "platform/escpos/Generator.h"

class DynamicReportPrint {
 public:
  DynamicReportPrint() = default;

  // This slip's paper: column-size id 1 is 58 mm, 2 is 80 mm, any other 72 mm.
  static escpos::PaperSize paperFor(int columnSizeId);

  // The slip. Every printed row's cell widths (twelfths) must add up to 12,
  // else escpos::GeneratorError. A vertical table's header without a body
  // row prints alone across the full width; a row without cells prints
  // nothing.
  static escpos::Bytes slip(const std::vector<dynamic_report>& tables, escpos::PaperSize paper,
                            LocalDateTime now);

  // Builds and sends it (USB when the printer's connection type is 1, else
  // network with the printer's own time-out); the connection stays open.
  QCoro::Task<reportslip::PagePrintResult> print(std::vector<dynamic_report> tables);
};
