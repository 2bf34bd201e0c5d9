// Print jobs of the e-documents and the reports as the back office queues
// them: an e-archive bill or e-invoice ("EBill", "EInvoice"), a sales report
// ("XReport") and a turnover report by day ("SummaryReport"). Tests queue
// them with PrintRoutes::queue; the demo run queues one of each.
#pragma once

#include <string>

#include "routes_print.h"

namespace reportjobs {

// An e-document of check 42 with a company, a customer, three item lines (the
// middle one empty), totals and a note. `connectionType` 1 = the fiscal
// bridge prints it, 2 (or 0) = a slip on `printerAddress` ("host:port";
// empty = the user's own printer). No pictures and no QR code.
rec::Json eDocument(int connectionType, const std::string& printerAddress = "");

// A sales report of the branch "Kadıköy Şube" over three business days
// (5 to 7 March 2024): turnover 1500, one row in each list.
rec::Json xReport();

// A turnover report "01.03.2024 - 31.03.2024" with the days 5 March and
// 12 November.
rec::Json summaryReport();

// Queues one job of each kind with ids from `firstId` on: EBill (slip),
// EInvoice, XReport, SummaryReport.
void queueDemo(PrintRoutes& routes, int firstId);

}  // namespace reportjobs
