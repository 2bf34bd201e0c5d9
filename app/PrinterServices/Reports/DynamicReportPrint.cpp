#include "PrinterServices/Reports/DynamicReportPrint.h"

#include <QDebug>
#include <QString>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Models/Reports/DynamicReportLayout.h"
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
  // The size as the server sent it (within int), fitted to the paper by addRow.
  const int size = static_cast<int>(std::clamp<std::int64_t>(c.option.column_size, 0, 1000));
  return {slipout::fold(c.value_str), size, style.aligned(alignOf(c.option.align))};
}

void addRow(escpos::Bytes& out, escpos::Generator& gen, std::vector<escpos::Column> columns) {
  if (columns.empty()) return;
  std::vector<std::int64_t> sizes;
  sizes.reserve(columns.size());
  for (const escpos::Column& c : columns) sizes.push_back(c.width);
  const std::vector<int> fitted = DynamicReportPrint::fittedWidths(sizes);
  for (std::size_t i = 0; i < columns.size(); ++i) columns[i].width = fitted[i];
  out += gen.row(columns);
}

void cellsRow(escpos::Bytes& out, escpos::Generator& gen, const std::vector<dynamic_report_cell>& cells,
              const Style& style) {
  std::vector<escpos::Column> columns;
  columns.reserve(cells.size());
  for (const auto& c : cells) columns.push_back(cell(c, style));
  addRow(out, gen, columns);
}

// A body or footer row of a horizontal table under its header: a row with
// fewer cells than the header, whose sizes do not fill the paper, prints in
// the header's columns, its missing cells empty (as the screen shows it), so
// that a value stands under its own head and not stretched over the whole
// line under the first one.
void tableRow(escpos::Bytes& out, escpos::Generator& gen, const std::vector<dynamic_report_cell>& headers,
              const std::vector<dynamic_report_cell>& cells, const Style& style) {
  std::int64_t sizes = 0;
  for (const auto& c : cells) sizes += c.option.column_size;
  // A row whose own sizes fill the paper (a note across the line) prints as sent.
  if (cells.empty() || cells.size() >= headers.size() || sizes == 12) {
    cellsRow(out, gen, cells, style);
    return;
  }
  std::vector<escpos::Column> columns;
  for (std::size_t i = 0; i < headers.size(); ++i) {
    escpos::Column head = cell(headers[i], style);
    if (i < cells.size()) {
      escpos::Column own = cell(cells[i], style);
      own.width = head.width;
      columns.push_back(std::move(own));
    } else {
      head.text.clear();
      columns.push_back(std::move(head));
    }
  }
  addRow(out, gen, columns);
}

// A bar table (the screen's graphic layout) on paper: one line per bar, its
// label, its share of the sum and its amount with two decimals, as the
// screen lists them. Header j labels body row j; printed as a table of one
// line per header cell, every value would stand under the first label.
void barRows(escpos::Bytes& out, escpos::Generator& gen, const dynamic_report& table) {
  const Style plain;
  for (const dynreport::Bar& b : dynreport::graphicBars(table))
    out += gen.row({{slipout::fold(b.label), 6, plain},
                    {"%" + b.percent, 2, plain.aligned(Align::right)},
                    {b.amount, 4, plain.aligned(Align::right)}});
}

}  // namespace

std::vector<int> DynamicReportPrint::fittedWidths(const std::vector<std::int64_t>& sizes) {
  const std::size_t n = sizes.size();
  if (n == 0) return {};
  if (n > 12)
    throw std::runtime_error("bir satırda " + std::to_string(n) +
                             " sütun var, kağıda en fazla 12 sütun sığar");
  // A size below 1 counts as 1; sizes that already fill the paper stay.
  std::vector<double> wanted;
  double sum = 0;
  bool fits = true;
  for (std::int64_t s : sizes) {
    const double w = static_cast<double>(std::max<std::int64_t>(s, 1));
    wanted.push_back(w);
    sum += w;
    fits = fits && s >= 1 && s <= 12;
  }
  std::vector<int> out(n, 1);
  if (fits && sum == 12) {
    for (std::size_t i = 0; i < n; ++i) out[i] = static_cast<int>(sizes[i]);
    return out;
  }
  // Scaled to twelve: each its floor of the share (at least 1), the rest to
  // the largest remainders, first come first served on a tie.
  std::vector<double> remainder(n, 0);
  int total = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double share = wanted[i] * 12.0 / sum;
    out[i] = std::max(1, static_cast<int>(std::floor(share)));
    remainder[i] = share - std::floor(share);
    total += out[i];
  }
  while (total < 12) {
    std::size_t best = 0;
    for (std::size_t i = 1; i < n; ++i)
      if (remainder[i] > remainder[best]) best = i;
    ++out[best];
    remainder[best] = -1;  // at most one extra each round
    ++total;
    if (std::all_of(remainder.begin(), remainder.end(), [](double r) { return r < 0; }))
      std::fill(remainder.begin(), remainder.end(), 0.0);
  }
  while (total > 12) {  // the minimums of 1 took too much: the widest give way
    const auto widest = std::max_element(out.begin(), out.end());
    --*widest;
    --total;
  }
  return out;
}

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
    if (t.type == "graphic") {
      barRows(out, gen, t);
      out += gen.emptyLines(1);
    } else if (!t.vertical()) {
      cellsRow(out, gen, t.headers, headerStyle);
      out += gen.hr('-');
      for (const auto& row : t.body) tableRow(out, gen, t.headers, row.values, plain);
      out += gen.hr('-');
      for (const auto& row : t.footer) tableRow(out, gen, t.headers, row.values, bold);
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
    if (!target) throw std::runtime_error(reportslip::kNoPrinterAddress);
    bytes = slip(tables, paperFor(static_cast<int>(session().user().billPrinter.printerColumnSizeID)),
                 localNow());
  } catch (const std::exception& e) {
    qInfo().noquote() << "report not printed:" << QString::fromStdString(e.what());
    result.built = false;
    result.reason = e.what();
    co_return result;
  }
  result.delivery =
      co_await printerManager.deliver(std::move(*target), std::move(bytes), escpos::CloseRule::keepOpen);
  co_return result;
}
