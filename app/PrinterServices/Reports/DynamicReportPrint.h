// The slip of a report that the back office defines (the dynamic report and
// sales report pages print it): every table of the report one after the
// other, across the page, or transposed (one printed row per header) when
// the table asks for "vertical"; a bar table ("graphic") prints one line per
// bar: its label, its share and its amount, as the screen lists them. On the user's own printer; the pages
// start it without waiting and show a failed print (Pages/widgets/ReportPrinting.h).
#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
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

  // The widths (twelfths of the paper) a row of cells of these sizes prints
  // in: as sent when each is 1..12 and they add up to 12, else scaled to add
  // up to 12 (each at least 1). Throws std::runtime_error, saying why, for a
  // row of more than 12 cells.
  static std::vector<int> fittedWidths(const std::vector<std::int64_t>& sizes);

  // The slip. Every printed row's cell sizes are fitted to the paper
  // (fittedWidths). A horizontal table's body or footer row with fewer
  // cells than its header, whose sizes do not add up to 12, prints in the
  // header's columns, the missing cells empty. A vertical table's header without a body row prints
  // alone across the full width; a row without cells prints nothing.
  static escpos::Bytes slip(const std::vector<dynamic_report>& tables, escpos::PaperSize paper,
                            LocalDateTime now);

  // Builds and sends it (USB when the printer's connection type is 1, else
  // network with the printer's own time-out); the connection stays open.
  QCoro::Task<reportslip::PagePrintResult> print(std::vector<dynamic_report> tables);
};
