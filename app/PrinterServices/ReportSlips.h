// The report slips of the print server's jobs: the sales report ("XReport")
// and the turnover report by day ("SummaryReport"). Both print on the user's
// own printer as one 80 mm slip in font A, labels from the language files
// (folded like data, so no language makes a slip fail), money with two
// decimals and counts as plain integers.
#pragma once

#include <cstdint>
#include <string>

#include "Models/Reports/SummaryReport.h"
#include "Models/XReports.h"
#include "PrinterServices/JobBuilders.h"
#include "platform/escpos/Generator.h"

namespace reportslip {

// Money on the report slips: two decimals, an exact half away from zero
// (1500 → "1500.00", 0.30000000000000004 → "0.30").
std::string amount(double value);
// A quantity: the shortest text of the value to three decimals, with at
// least one decimal (2 → "2.0", 1.25 → "1.25", 0.1 + 0.2 → "0.3").
std::string quantity(double value);

}  // namespace reportslip

// Beep 50 ms; the title, the branch and the first period's dates; the
// summary rows; the cashier, product, category, collection detail,
// collection summary, discount and open-account sections; feed 2 and a
// partial cut. Throws escpos::GeneratorError only for a text the printer
// cannot take (no label or folded text is such a text).
escpos::Bytes xReportSlip(const XReports& report);

// Beep 50 ms; the title and the report's heading; the day rows under their
// header; the four totals; feed 2 and a partial cut.
escpos::Bytes summaryReportSlip(const reports::SummaryReport& report);

// "XReport" jobs: the payload must be a JSON object read as XReports.
class XReportJob final : public JobBuilder {
 public:
  QCoro::Task<void> print(JobPrinting& printing) override;
};

// "SummaryReport" jobs: the payload is a JSON object or null.
class SummaryReportJob final : public JobBuilder {
 public:
  QCoro::Task<void> print(JobPrinting& printing) override;
};
