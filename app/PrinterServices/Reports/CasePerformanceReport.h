// The till performance slip of the print job "CasePerformanceReport": per
// user the checks and the amount of each payment type with the user's
// total, then the grand total. 80 mm, on the print-server user's own
// printer.
#pragma once

#include "Models/Reports/CaseAndCarrierReports.h"
#include "PrinterServices/JobBuilders.h"
#include "platform/escpos/Generator.h"

// Amounts with two decimals, an exact half away from zero. The middle
// column of the total rows holds the number of checks the total covers.
escpos::Bytes casePerformanceSlip(const CaseAndCarrierReports& report);

class CasePerformanceReport final : public JobBuilder {
 public:
  // Closed after a good connect.
  QCoro::Task<void> print(JobPrinting& printing) override;
};
