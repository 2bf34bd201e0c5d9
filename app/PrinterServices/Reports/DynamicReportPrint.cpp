#include "PrinterServices/Reports/DynamicReportPrint.h"

#include <QDebug>
#include <QString>

#include "PrinterServices/SlipOutput.h"
#include "Session/Session.h"

using escpos::Align;
using escpos::Font;
using escpos::Style;

namespace {

Align alignOf(std::int64_t align) {
  if (align == 0) return Align::center;
  if (align == 2) return Align::right;
  return Align::left;
}

escpos::Column cell(const dynamic_report_cell& c, const Style& style) {
  return {slipout::fold(c.value_str), static_cast<int>(c.option.column_size),
          style.aligned(alignOf(c.option.align))};
}

void addRow(escpos::Bytes& out, escpos::Generator& gen, const std::vector<escpos::Column>& columns) {
  if (!columns.empty()) out += gen.row(columns);
}

void cellsRow(escpos::Bytes& out, escpos::Generator& gen, const std::vector<dynamic_report_cell>& cells,
              const Style& style) {
  std::vector<escpos::Column> columns;
  for (const auto& c : cells) columns.push_back(cell(c, style));
  addRow(out, gen, columns);
}

}  // namespace

escpos::PaperSize DynamicReportPrint::paperFor(int columnSizeId) {
  if (columnSizeId == 1) return escpos::PaperSize::mm58;
  if (columnSizeId == 2) return escpos::PaperSize::mm80;
  return escpos::PaperSize::mm72;
}

escpos::Bytes DynamicReportPrint::slip(const std::vector<dynamic_report>& tables, escpos::PaperSize paper,
                                       LocalDateTime now) {
  escpos::Generator gen(paper);
  const Style plain;
  const Style bold = Style{}.bolded();
  const Style headerStyle = Style{}.bolded().withFont(Font::a);
  escpos::Bytes out;
  out += gen.reset();
  out += gen.beep(1, 1);
  for (const dynamic_report& t : tables) {
    out += gen.emptyLines(1);
    out += gen.text(slipout::caps(t.title),
                    Style{}.aligned(Align::center).bolded().sized(2, 2).withFont(Font::b));
    out += gen.hr('=');
    if (!t.vertical()) {
      cellsRow(out, gen, t.headers, headerStyle);
      out += gen.hr('-');
      for (const auto& row : t.body) cellsRow(out, gen, row.values, plain);
      out += gen.hr('-');
      for (const auto& row : t.footer) cellsRow(out, gen, row.values, bold);
    } else {
      for (std::size_t j = 0; j < t.headers.size(); ++j) {
        std::vector<escpos::Column> columns;
        escpos::Column head = cell(t.headers[j], headerStyle.aligned(Align::left));
        head.style.align = Align::left;
        if (j < t.body.size()) {
          columns.push_back(head);
          for (const auto& c : t.body[j].values) columns.push_back(cell(c, plain));
        } else {
          head.width = 12;  // no body row for this header
          columns.push_back(head);
        }
        addRow(out, gen, columns);
      }
      out += gen.emptyLines(1);
    }
  }
  out += gen.emptyLines(1);
  out += gen.text(DateToString(now), Style{}.aligned(Align::center));
  out += gen.cut(escpos::CutMode::partial);
  return out;
}

QCoro::Task<reportslip::PagePrintResult> DynamicReportPrint::print(std::vector<dynamic_report> tables) {
  reportslip::PagePrintResult result;
  auto target = reportslip::pagePrinter();
  escpos::Bytes bytes;
  try {
    if (!target) throw std::runtime_error("the user's printer has no usable address");
    bytes = slip(tables, paperFor(static_cast<int>(session().user().billPrinter.printerColumnSizeID)),
                 localNow());
  } catch (const std::exception& e) {
    qInfo().noquote() << "report not printed:" << QString::fromStdString(e.what());
    result.built = false;
    co_return result;
  }
  result.delivery =
      co_await printerManager.deliver(std::move(*target), std::move(bytes), escpos::CloseRule::keepOpen);
  co_return result;
}
