/*
 * Builds the till performance slip from a parsed report and sends it as a print job. The slip
 * function walks users and, inside each, their payment-type rows, adding up checks and amounts on
 * two levels: per user and over all users. It derives the totals from the printed rows, so they
 * agree with what stands above them apart from the rounding of each amount.
 */
#include "PrinterServices/Reports/CasePerformanceReport.h"

#include "PrinterServices/Reports/ReportSending.h"
#include "PrinterServices/Reports/ReportText.h"
#include "PrinterServices/SlipOutput.h"
#include "Utulity/CustomDateTimeConvert.h"

using escpos::Align;
using escpos::Font;
using escpos::Style;
using reportslip::fixed;

escpos::Bytes casePerformanceSlip(const CaseAndCarrierReports& report) {
  escpos::Generator gen(escpos::PaperSize::mm80);
  const Style heading = Style{}.aligned(Align::center).bolded().sized(2, 2);
  const Style sub = Style{}.bolded();
  const Style left = Style{}.withFont(Font::a);
  const Style right = left.aligned(Align::right);
  const CaseAndCarrierReportsParameter& filter = report.parameter;

  escpos::Bytes out;
  out += gen.reset();
  out += gen.beep(1, 1);
  out += gen.text(slipout::label("kasa_performans_raporu"), heading);
  // The filter's range and periods when the payload carries them; a print
  // job without them prints no empty " / " and "0 / 0".
  if (filter.beginDate || filter.endDate)
    out += gen.text(DateToString(filter.beginDate) + " / " + DateToString(filter.endDate), heading);
  // One id other than 0 is enough to print both, so the ids 0 and 7 give "0 / 7".
  if (filter.beginPeriodID != 0 || filter.endPeriodID != 0)
    out += gen.text(std::to_string(filter.beginPeriodID) + " / " + std::to_string(filter.endPeriodID), sub);
  double grandTotal = 0;
  std::int64_t grandChecks = 0;
  // The same type Case serves on both levels: the outer one gives the user name and the list, the
  // inner ones give the figures. Amounts set on the outer one are not read.
  for (const Case& user : report.case_) {
    out += gen.text(slipout::fold(user.userName), sub);
    double total = 0;
    std::int64_t checks = 0;
    for (const Case& row : user.cases) {
      out += gen.row({{slipout::fold(row.paymentTypeName), 7, left},
                      {std::to_string(row.checksQuantity), 2, right},
                      {fixed(row.amount), 3, right}});
      out += gen.hr('.');
      total += row.amount;
      checks += row.checksQuantity;
    }
    // Printed after the inner loop, when the sums are complete. A user without rows still gets the
    // name and a total row of zeros.
    out += gen.row({{"TOPLAM", 7, left}, {std::to_string(checks), 2, right}, {fixed(total), 3, right}});
    // The grand total adds the unrounded user totals, so rounding for print does not build up from
    // user to user.
    grandTotal += total;
    grandChecks += checks;
  }
  out += gen.row(
      {{"G.TOPLAM", 7, left}, {std::to_string(grandChecks), 2, right}, {fixed(grandTotal), 3, right}});
  out += gen.cut(escpos::CutMode::partial);
  return out;
}

QCoro::Task<void> CasePerformanceReport::print(JobPrinting& printing) {
  const auto report = rec::read<CaseAndCarrierReports>(reportslip::payloadOf(printing.job()));
  co_await reportslip::sendJobSlip(printing, casePerformanceSlip(report), escpos::CloseRule::afterConnect);
}
