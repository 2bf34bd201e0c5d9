/*
 * Prints the till report for the case report page and answers with a word that tells how far it
 * got. The coroutine finds the printer, picks the paper, has slip build all the bytes, and then
 * delivers them. Problems with the address or the slip are caught, logged and answered before any
 * connection is tried. The figures and summaries arrive ready in Reconciliations; slip lays them
 * out and computes no totals of its own.
 */
#include "PrinterServices/Reports/CaseReportPrint.h"

#include <QDebug>
#include <QString>

#include "Data/TillFigures.h"
#include "PrinterServices/Reports/ReportSending.h"
#include "PrinterServices/Reports/ReportText.h"
#include "PrinterServices/SlipOutput.h"
#include "Session/Session.h"
#include "Utulity/CustomDateTimeConvert.h"

using escpos::Align;
using escpos::Font;
using escpos::Style;
using reportslip::fixed;
using reportslip::padRight;
using slipout::fold;

namespace {

// Ten characters in a column padded to 18 leave a gap before the amount that follows.
constexpr std::size_t kNameLength = 10;

void cutName(std::string& name) {
  name = reportslip::firstChars(name, kNameLength);
}

}  // namespace

escpos::Bytes CaseReportPrint::slip(Reconciliations r, const std::vector<std::string>& headerLines,
                                    escpos::PaperSize paper) {
  // r is taken by value, so these cuts change this function's own copy and the caller's figures
  // keep their full names. Rows and summaries are cut alike, so a payment type reads the same in
  // both.
  for (auto& t : r.caseTransaction) cutName(t.paymentTypeName);
  for (auto& s : r.summaryCaseTransaction) cutName(s.paymentTypeName);
  for (auto& p : r.payment) cutName(p.paymentTypeName);
  for (auto& s : r.summaryPayment) cutName(s.paymentTypeName);

  escpos::Generator gen(paper);
  const Style b = Style{}.withFont(Font::b);
  const Style section = b.bolded();
  const Style plain;
  const Style bold = Style{}.bolded();
  const std::string dashes(static_cast<std::size_t>(gen.paperGeometry().charsFontB), '-');
  auto dashLine = [&] { return gen.text(dashes, plain); };

  escpos::Bytes out;
  out += gen.reset();
  out += gen.beep(1, 1);
  out += gen.text("KASA RAPORU", b.aligned(Align::center).bolded().sized(2, 2));
  out += gen.emptyLines(1);
  for (const std::string& h : headerLines) out += gen.text(slipout::caps(h), b);
  out += gen.hr('-');
  out += gen.emptyLines(1);

  out += gen.text(fold("KASA HAREKETLERİ"), section);
  out += gen.hr('-');
  for (const CaseTransaction& t : r.caseTransaction) {
    // The lines are aligned by padding with spaces instead of printer columns: date in 18, payment
    // type in 18, so the amount starts at character 37.
    out += gen.text(padRight(dateToStringWithouthHour(t.createDate), 18) +
                        padRight(fold(t.paymentTypeName), 18) + fixed(t.amount),
                    plain);
    // A movement not approved counts in no total below: its line says so.
    std::string line = fold(t.transactionTypeName) + " / " + padRight(fold(t.caseTransactionItemTypeName), 8);
    // Approved movements get no remark, pending ones are marked as waiting, and any other value
    // counts as rejected.
    if (t.isApprove == till::kPending)
      line += " " + fold("(ONAY BEKLİYOR)");
    else if (t.isApprove != till::kApproved)
      line += " " + fold("(REDDEDİLDİ)");
    out += gen.paragraph(line, plain);
    if (!t.name.empty()) out += gen.text(fold(t.name), plain);
    out += dashLine();
  }
  for (const till::Summary& s : r.summaryCaseTransaction) {
    out += gen.text(
        padRight(fold(s.transactionTypeName), 18) + padRight(fold(s.paymentTypeName), 18) + fixed(s.amount),
        bold);
    out += dashLine();
  }
  out += gen.emptyLines(1);

  out += gen.text(fold("SATIŞ HAREKETLERİ"), section);
  out += gen.hr('-');
  for (const Payment& p : r.payment) {
    out += gen.text(padRight(dateToStringWithouthHour(p.paymentDate), 18) +
                        padRight(fold(p.paymentTypeName), 18) + fixed(p.amount),
                    plain);
    // A table name that fits in 18 characters, the 4 of "CHK:" and a check number padded to 8 put
    // the user name at character 31.
    out += gen.text(
        padRight(fold(p.tableName), 18) + "CHK:" + padRight(std::to_string(p.checkNo), 8) + fold(p.userName),
        plain);
    const std::string note = fold(p.payNote);
    // Counted in characters, not bytes, because one Turkish letter can take several bytes. Empty
    // notes and notes of a single character are left out.
    if (reportslip::charCount(note) > 1) out += gen.text(note, plain);
    out += dashLine();
  }
  for (const till::Summary& s : r.summaryPayment) {
    out += gen.text(padRight(fold(s.paymentTypeName), 18) + fixed(s.amount), bold);
    out += dashLine();
  }
  auto count = [&](const char* label, std::int64_t n) {
    // The longest label below has 22 characters, so padding to 25 puts the colons under one
    // another. A longer label would need a larger width here.
    out += gen.text(fold(padRight(label, 25) + " : " + std::to_string(n)), bold);
    out += gen.hr('-');
  };
  count("YETISKIN PAX", r.tableAdultQuantity);
  count("COCUK PAX", r.tableChildQuantity);
  count("TOPLAM ADİSYON", r.totalChecks);
  count("TOPLAM TAŞINAN ADİSYON", r.totalDeliveryChecks);
  out += gen.feed(1);
  out += gen.cut(escpos::CutMode::partial);
  return out;
}

// The parameters are taken by value because the page does not wait for the result: the coroutine's
// frame owns them, even when the caller's variables are gone.
QCoro::Task<std::string> CaseReportPrint::caseReportPrint(Reconciliations r,
                                                          std::vector<std::string> headerLines) {
  escpos::Bytes bytes;
  auto target = reportslip::pagePrinter();
  try {
    // Thrown inside the try so that a missing address takes the same path as a failed build: a log
    // line and "false".
    if (!target) throw std::runtime_error("the user's printer has no usable address");
    const auto paper =
        escpos::paperForColumnSizeId(static_cast<int>(session().user().billPrinter.printerColumnSizeID));
    bytes = slip(std::move(r), headerLines, paper);
  } catch (const std::exception& e) {
    qInfo().noquote() << "till report not printed:" << QString::fromStdString(e.what());
    co_return "false";
  }
  // Stands outside the try, so the catch above covers preparation and not delivery. Dereferencing
  // target is valid here because an empty one has already returned.
  const escpos::DeliveryOutcome out =
      co_await printerManager.deliver(std::move(*target), std::move(bytes), escpos::CloseRule::keepOpen);
  if (!out.connected) co_return "false";
  co_return out.sent ? "ok" : "true";
}
