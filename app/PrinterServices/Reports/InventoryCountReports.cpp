/*
 * Lays out a stock count grouped by category and sends it to the user's printer. The print
 * coroutine finds the printer, builds the whole slip and then delivers it, and a result object
 * carries the outcome back to the page. A failure before delivery sets built to false with the
 * reason, while a delivery that was tried is described by the delivery field.
 */
#include "PrinterServices/Reports/InventoryCountReports.h"

#include <QDebug>
#include <QString>
#include <algorithm>

#include "PrinterServices/Reports/ReportText.h"
#include "PrinterServices/SlipOutput.h"
#include "Session/Session.h"

using escpos::Align;
using escpos::Font;
using escpos::Style;

escpos::Bytes InventoryCountReports::slip(const std::vector<InventoryCountReport>& rows,
                                          const std::string& warehouseName, LocalDateTime now) {
  escpos::Generator gen(escpos::PaperSize::mm80);
  const Style heading = Style{}.aligned(Align::center).bolded().sized(2, 2).withFont(Font::b);
  const Style a = Style{}.withFont(Font::a);
  escpos::Bytes out;
  out += gen.reset();
  out += gen.beep(1, 1);
  out += gen.text(slipout::label("sayim_raporu"), heading);
  out += gen.text(slipout::fold(session().user().user.name + " " + session().user().user.surname), heading);
  out += gen.text(slipout::fold(warehouseName), heading);
  out += gen.text(DateToString(now), heading);
  out += gen.emptyLines(1);
  out += gen.row({{"STOK", 6, a}, {"MIKTAR", 3, a}, {"SAYIM", 3, a}});

  // Rows with the categories A, B, A give the list A, B. Sorting would lose this order. The raw
  // names are compared, before folding, so two that look alike on paper can still be separate
  // groups.
  std::vector<std::string> categories;  // in the order of first occurrence
  for (const auto& r : rows)
    if (std::find(categories.begin(), categories.end(), r.categoryName) == categories.end())
      categories.push_back(r.categoryName);
  for (const std::string& category : categories) {
    out += gen.emptyLines(1);
    out += gen.row({{"#" + slipout::fold(category), 12, a.bolded()}});
    // Every category scans all rows again, which keeps the rows of a group in their incoming order
    // without sorting them.
    for (const auto& r : rows) {
      if (r.categoryName != category) continue;
      out += gen.row({{slipout::fold(r.name), 6, a},
                      {reportslip::fixed(r.quantity), 3, a},
                      {reportslip::fixed(r.update_quantity), 3, a}});
    }
  }
  out += gen.emptyLines(5);
  out += gen.cut(escpos::CutMode::partial);  // the count is torn off as every report is
  return out;
}

QCoro::Task<reportslip::PagePrintResult> InventoryCountReports::print(std::vector<InventoryCountReport> rows,
                                                                      std::string warehouseName) {
  reportslip::PagePrintResult result;
  // The optional is tested inside the try below, so that a printer without an address is reported
  // to the caller like any other failure to build.
  auto target = slipout::userPrinter(std::chrono::seconds(5));
  escpos::Bytes bytes;
  try {
    if (!target) throw std::runtime_error(reportslip::kNoPrinterAddress);
    bytes = slip(rows, warehouseName, localNow());
  } catch (const std::exception& e) {
    qInfo().noquote() << "stock count not printed:" << QString::fromStdString(e.what());
    result.built = false;
    // The exception's text goes to the page as the reason, so messages thrown while building may
    // be read by the user.
    result.reason = e.what();
    co_return result;
  }
  result.delivery =
      co_await printerManager.deliver(std::move(*target), std::move(bytes), escpos::CloseRule::keepOpen);
  co_return result;
}
