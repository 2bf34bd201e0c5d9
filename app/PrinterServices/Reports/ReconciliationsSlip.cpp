/*
 * Prints the closing report of a till: sales by payment type, approved cash movements, their
 * summary, and the reconciliation with the cash to hand over. The summaries come ready in the
 * payload, the sales totals are added up here, and till::figures supplies the cash collections and
 * outflows. The job method reads the payload, adds the branch name from the session and the
 * current time, and sends the slip.
 */
#include "PrinterServices/Reports/ReconciliationsSlip.h"

#include "Data/TillFigures.h"
#include "PrinterServices/Reports/ReportSending.h"
#include "PrinterServices/Reports/ReportText.h"
#include "PrinterServices/SlipOutput.h"
#include "Session/Session.h"

using escpos::Align;
using escpos::Font;
using escpos::Style;
using reportslip::fixed;

escpos::Bytes reconciliationsSlip(const Reconciliations& r, const std::string& branchName,
                                  LocalDateTime now) {
  escpos::Generator gen(escpos::PaperSize::mm80);
  const Style big = Style{}.aligned(Align::center).bolded().sized(2, 2);
  const Style heading = Style{}.aligned(Align::center).bolded();
  const Style b = Style{}.withFont(Font::b);
  const Style bRight = b.aligned(Align::right);
  const Style a = Style{}.withFont(Font::a);
  const Style aRight = a.aligned(Align::right);
  using slipout::fold;

  escpos::Bytes out;
  out += gen.beep(1, 1);
  out += gen.text("Kasa Raporu", big);
  out += gen.emptyLines(1);
  out += gen.text(fold(r.userName), big);
  // bolded(false) returns a copy, so big itself stays bold for the heading of the last section.
  out += gen.text(slipout::caps(branchName), big.bolded(false));
  out += gen.emptyLines(1);
  out += gen.text(DateToString(now), heading);
  out += gen.emptyLines(2);

  out += gen.text("Satis Hareketleri", heading);
  out += gen.emptyLines(1);
  out += gen.row({{"Odeme Tipi", 6, b}, {"Tutar", 6, bRight}});
  out += gen.hr('-');
  double salesTotal = 0, cashSales = 0;
  // A pass of its own before the rows are printed, because each share needs the complete total.
  // Cash sales of 300 and card sales of 100 give a total of 400, a cash share of three quarters
  // and cashSales of 300.
  for (const till::Summary& s : r.summaryPayment) {
    salesTotal += s.amount;
    if (s.paymentTypeID == till::kCash) cashSales += s.amount;
  }
  for (const till::Summary& s : r.summaryPayment)
    out += gen.row({{fold(s.paymentTypeName), 4, b},
                    {"%" + till::share(s.amount, salesTotal), 4, b},
                    {fixed(s.amount), 4, bRight}});
  // The 100 percent is fixed text, not the sum of the rounded shares above, and it prints even
  // when there were no sales.
  out += gen.row({{"Toplam", 4, b}, {"%100", 4, b}, {fixed(salesTotal), 4, bRight}});
  out += gen.emptyLines(1);

  out += gen.text("Kasa Hareketleri", heading);
  out += gen.emptyLines(1);
  // Heading and rows share their widths, so that neither the heading nor a
  // date breaks over lines.
  out += gen.row({{fold("Ödeme Tipi"), 3, b},
                  {"Tarih", 2, b},
                  {"Hareket Tipi", 3, b},
                  {"Tipi", 2, b},
                  {"Tutar", 2, bRight}});
  out += gen.hr('-');
  for (const CaseTransaction& t : r.caseTransaction) {
    // Pending and rejected movements are left out here, unlike on the slip of CaseReportPrint,
    // which prints them with a remark.
    if (t.isApprove != till::kApproved) continue;
    out += gen.row({{fold(t.paymentTypeName), 3, b},
                    {dateToStringWithouthHour(t.createDate), 2, b},
                    {fold(t.caseTransactionItemTypeName), 3, b},
                    {fold(t.transactionTypeName), 2, b},
                    {fixed(t.amount), 2, bRight}});
    if (!t.name.empty()) out += gen.text(fold("   Açıklama : " + t.name));
    out += gen.hr('-');
  }
  out += gen.emptyLines(1);

  out += gen.text("Kasa Hareketi Ozeti", heading);
  out += gen.emptyLines(1);
  out += gen.row({{fold("Ödeme Tipi"), 4, b}, {fold("İşlem Tipi"), 4, b}, {"Tutar", 4, bRight}});
  out += gen.hr('-');
  // Taken as it stands in the payload and not added up from the rows above, so a change to the
  // filter there does not change this section.
  for (const till::Summary& s : r.summaryCaseTransaction)
    out += gen.row(
        {{fold(s.paymentTypeName), 4, b}, {fold(s.transactionTypeName), 4, b}, {fixed(s.amount), 4, bRight}});
  out += gen.emptyLines(1);

  const till::Figures f = till::figures(r);
  out += gen.text("Mutabakat", big.withFont(Font::b));
  out += gen.emptyLines(1);
  // Folds the label but prints the value as given, so callers pass finished text. The widths 9 and
  // 3 fill the twelve columns of the paper.
  auto line = [&](const std::string& label, const std::string& value) {
    out += gen.row({{fold(label), 9, a}, {value, 3, aRight}});
  };
  line("Toplam Nakit Satişlar : ", fixed(cashSales));
  line("Toplam Nakit Tahsilatlar  ", fixed(f.cashCollections));
  line("Toplam Nakit Kasa Çıkışları  ", fixed(f.cashOutflows));
  // Cash sales of 300 with collections of 50 and outflows of 80 leave 270 to hand over. Sales by
  // other payment types are not part of it.
  line("Teslim Edilecek Tutar : ", fixed(cashSales + f.cashCollections - f.cashOutflows));
  line("Toplam Adisyon : ", std::to_string(r.totalChecks));
  // Written out instead of using the helper because this text comes from slipout::label and is
  // printed without a further fold.
  out += gen.row({{slipout::label("toplam_tasidigi_adisyon") + ":", 9, a},
                  {std::to_string(r.totalDeliveryChecks), 3, aRight}});
  out += gen.hr('=');
  out += gen.emptyLines(1);
  out += gen.feed(2);
  out += gen.cut(escpos::CutMode::partial);
  return out;
}

QCoro::Task<void> ReconciliationsPrintJob::print(JobPrinting& printing) {
  const ReconciliationsPrint payload = rec::read<ReconciliationsPrint>(reportslip::payloadOf(printing.job()));
  // The user name on the slip comes from the payload, but the branch comes from the session that
  // prints it.
  co_await reportslip::sendJobSlip(
      printing, reconciliationsSlip(payload.reconciliations, session().user().branch.name, localNow()),
      escpos::CloseRule::keepOpen);
}
