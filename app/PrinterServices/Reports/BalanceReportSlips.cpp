/*
 * Turns the payload of two print jobs into printer bytes and sends them. Each print method reads
 * its payload, passes the result with the current time to the matching slip function, and hands
 * the finished bytes to reportslip::sendJobSlip. The slip functions take what they print as
 * arguments and read no session, so the same input gives the same slip. Reading and building come
 * before the send, so an exception thrown there ends the job method with nothing handed over.
 */
#include "PrinterServices/Reports/BalanceReportSlips.h"

#include <chrono>
#include <cmath>
#include <stdexcept>

#include "PrinterServices/Reports/ReportSending.h"
#include "PrinterServices/Reports/ReportText.h"
#include "PrinterServices/SlipOutput.h"
#include "Session/Session.h"

using escpos::Align;
using escpos::Font;
using escpos::Style;
using reportslip::fixed;

namespace {

const Style kTitle = Style{}.aligned(Align::center).bolded().sized(2, 2);
const Style kCentreBold = Style{}.aligned(Align::center).bolded();

// A missing part counts as empty text but the space between stays, so a name without a surname
// ends in a space.
std::string joined(const std::optional<std::string>& a, const std::optional<std::string>& b) {
  return a.value_or("") + " " + b.value_or("");
}

// Whether a balance is above zero when compared to the cent.
bool positive(double v) {
  // Rounding to whole cents first keeps the dust of summed doubles from counting as a debt: 0.004
  // gives round(0.4) = 0 and false, 0.006 gives 1 and true.
  return std::round(v * 100.0) > 0;
}

}  // namespace

escpos::Bytes balanceDetailSlip(const BalanceReportDetails& d, escpos::PaperSize paper, LocalDateTime now) {
  escpos::Generator gen(paper);
  const Style a = Style{}.withFont(Font::a);
  // aligned is called on a const Style and returns a changed copy, so a keeps its own alignment
  // for the left columns.
  const Style aRight = a.aligned(Align::right);
  const Style b = Style{}.withFont(Font::b);
  const Style bRight = b.aligned(Align::right);
  escpos::Bytes out;
  out += gen.beep(1, 1);
  out += gen.text("Cari Detay Raporu", kTitle);
  out += gen.emptyLines(1);
  out += gen.text(DateToString(now), kCentreBold);
  out += gen.emptyLines(1);
  out += gen.text(slipout::fold(d.customer.name + " " + d.customer.surname), kCentreBold);
  out += gen.emptyLines(1);
  out += gen.text(slipout::fold(d.customer.gsm), kCentreBold);
  out += gen.emptyLines(1);
  out += gen.row(
      {{"Ads", 2, a}, {"Tarih", 3, a}, {"Borc", 2, aRight}, {"Alacak", 2, aRight}, {"Bakiye", 3, aRight}});
  out += gen.hr('-');
  // The sums live outside the loop because each row prints the balance so far. A type 1 payment of
  // 100 followed by a type 2 payment of 30 shows the balances 100 and then 70, and the closing row
  // shows 70 with BORC.
  double debit = 0, credit = 0;
  for (const Payment& p : d.payments) {
    const std::int64_t type = p.accounting_transactions_type_id;
    if (type == 1)
      debit += p.amount;
    else
      credit += p.amount;
    // The sums are updated before this row is built, so its balance includes the payment itself.
    // The widths 2, 3, 2, 2, 3 match the heading row; change both together or the amounts leave
    // their heads.
    out += gen.row({{std::to_string(p.checkNo), 2, b},
                    {dateToStringWithouthHour(p.paymentDate), 3, b},
                    {type == 1 ? fixed(p.amount) : std::string(), 2, bRight},
                    {type == 1 ? std::string() : fixed(p.amount), 2, bRight},
                    {fixed(debit - credit), 3, bRight}});
    if (!p.paymentTypeName.empty()) out += gen.row({{slipout::fold(p.paymentTypeName), 12, a}});
    out += gen.hr('-');
  }
  const double balance = debit - credit;
  // The amount keeps its sign beside the word, so a balance of -20 prints as a negative number
  // with ALACAK. A balance that rounds to zero cents also gets ALACAK, because positive asks for
  // more than zero.
  out += gen.row(
      {{"BAKIYE : " + fixed(balance) + " " + (positive(balance) ? "BORC" : "ALACAK"), 12, aRight.bolded()}});
  out += gen.emptyLines(1);
  out += gen.feed(2);
  out += gen.cut(escpos::CutMode::partial);
  return out;
}

escpos::Bytes balanceListSlip(const std::vector<BalanceReports>& rows, LocalDateTime now) {
  escpos::Generator gen(escpos::PaperSize::mm80);
  const Style b = Style{}.withFont(Font::b);
  const Style bRight = b.aligned(Align::right);
  escpos::Bytes out;
  out += gen.beep(1, 1);
  out += gen.text("Cari Raporu", kTitle);
  out += gen.emptyLines(1);
  out += gen.text(DateToString(now), kCentreBold);
  out += gen.emptyLines(1);
  out += gen.row({{slipout::fold("Müşteri"), 3, b},
                  {"Telefon", 3, b},
                  {"Borc", 2, bRight},
                  {"Alacak", 2, bRight},
                  {"Bakiye", 2, bRight}});
  out += gen.hr('-');
  for (const BalanceReports& r : rows) {
    // The sign of the amount picks one of the two middle columns and leaves the other empty; the
    // last column repeats the amount either way. An amount of -15 keeps its minus sign under
    // Alacak.
    out += gen.row({{slipout::fold(joined(r.name, r.surname)), 3, b},
                    {slipout::fold(r.gsm), 3, b},
                    {r.amount >= 0 ? fixed(r.amount) : std::string(), 2, bRight},
                    {r.amount < 0 ? fixed(r.amount) : std::string(), 2, bRight},
                    {fixed(r.amount), 2, bRight}});
  }
  out += gen.emptyLines(1);
  out += gen.feed(2);
  out += gen.cut(escpos::CutMode::partial);
  return out;
}

QCoro::Task<void> BalanceReportDetailJob::print(JobPrinting& printing) {
  const rec::Document doc(reportslip::payloadOf(printing.job()));
  // The test stands before fromJson so that a payload without a customer ends in a ReadError
  // naming the field, and no slip is built for it.
  if (!rec::Reader(doc.root(), "BalanceReportDetails").has("customer"))
    throw rec::ReadError("BalanceReportDetails.customer", "missing");
  const BalanceReportDetails details = BalanceReportDetails::fromJson(doc.root());
  // The paper follows the printer settings of the session's user, not the payload. The slip's time
  // is taken here too, so it is the time of printing.
  const auto paper =
      escpos::paperForColumnSizeId(static_cast<int>(session().user().billPrinter.printerColumnSizeID));
  co_await reportslip::sendJobSlip(printing, balanceDetailSlip(details, paper, localNow()),
                                   escpos::CloseRule::afterConnect);
}

QCoro::Task<void> BalanceReportJob::print(JobPrinting& printing) {
  // With an empty list the slip still prints its title, date and column heads.
  const std::vector<BalanceReports> rows =
      rec::readList<BalanceReports>(reportslip::payloadOf(printing.job()));
  co_await reportslip::sendJobSlip(printing, balanceListSlip(rows, localNow()), escpos::CloseRule::keepOpen);
}
