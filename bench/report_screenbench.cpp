// A long sales report, offscreen: the report page's scrolled list of table
// cards (as the sales report shows them) in a 1280 x 720 window with the
// program's base style sheet, handed a horizontal table of 10,000 rows of
// 6 columns with a footer (and a tenth of it):
// - shown: the tables handed to the list until they are painted and
//   flushed (goal <= 1 s), and the peak memory of the process (<= 200 MiB);
// - scroll: the list moved by a page, until it is painted again (goal:
//   median <= 16 ms, a frame).
//
//   build/bench/report_screenbench [rows]
#include <malloc.h>

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "Models/Reports/DynamicReport.h"
#include "Pages/reports/DynamicTable.h"
#include "ScreenBench.h"
#include "style/Theme.h"
#include "ui/Navigator.h"

using namespace screen_bench;
using Json = rec::Json;

namespace {

long statusKb(const char* key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  const std::string k = std::string(key) + ":";
  while (std::getline(f, line))
    if (line.rfind(k, 0) == 0) return std::stol(line.substr(k.size()));
  return -1;
}

void resetPeak() {
  std::ofstream f("/proc/self/clear_refs");
  f << "5";
}

std::vector<dynamic_report> tables(int rows) {
  Json headers = Json::array();
  for (const char* h : {"Ürün", "Kategori", "Adet", "Tutar", "İndirim", "Net"})
    headers.push_back(Json{{"value_str", h}, {"option", Json{{"bold", true}}}});
  Json body = Json::array();
  for (int i = 0; i < rows; ++i) {
    Json values = Json::array();
    values.push_back(Json{{"value_str", "Ürün " + std::to_string(i)}});
    values.push_back(Json{{"value_str", "Kategori " + std::to_string(i % 40)}});
    values.push_back(Json{{"value_str", std::to_string(1 + i % 17)}});
    values.push_back(
        Json{{"value_str", std::to_string(100 + i % 900) + ",50"}, {"option", Json{{"color", "#c62828"}}}});
    values.push_back(Json{{"value_str", "0,00"}});
    values.push_back(
        Json{{"value_str", std::to_string(100 + i % 900) + ",50"}, {"option", Json{{"bold", true}}}});
    body.push_back(Json{{"color", i % 2 ? "#e3f2fd" : "#ffffff"}, {"values", std::move(values)}});
  }
  Json footer =
      Json::array({Json{{"values", Json::array({Json{{"value_str", "Toplam"}}, Json{{"value_str", ""}},
                                                Json{{"value_str", std::to_string(rows * 9)}}})}}});
  Json table{{"title", "Ürün Satışları"}, {"headers", headers}, {"body", body}, {"footer", footer}};
  Json small{{"title", "Özet"},
             {"headers", Json::array({Json{{"value_str", "Adisyon"}}, Json{{"value_str", "Tutar"}}})},
             {"body", Json::array({Json{{"values", Json::array({Json{{"value_str", "57"}},
                                                                Json{{"value_str", "12.345,00"}}})}}})}};
  const std::string text = Json::array({small, table}).dump();
  return rec::readList<dynamic_report>(text);
}

struct Figures {
  double shown = -1, peakMiB = 0;
  Stats scroll;
};

Figures run(int rows) {
  Figures out;
  const std::vector<dynamic_report> data = tables(rows);
  PaintWatch paints;
  Navigator nav;
  nav.resize(1280, 720);
  theme::apply(&nav);
  nav.show();
  auto* page = new Page;
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  QVBoxLayout* list = dynreportui::addCardList(column, page, QStringLiteral("benchReportContent"));
  nav.push(page);
  settle(200);

  malloc_trim(0);
  resetPeak();
  QElapsedTimer t;
  t.start();
  dynreportui::showCards(list, data, page);
  out.shown = paints.lastPaintDone(page, t, 100);
  out.peakMiB = double(statusKb("VmHWM")) / 1024.0;

  auto* scroll = page->findChild<QScrollArea*>();
  QScrollBar* bar = scroll ? scroll->verticalScrollBar() : nullptr;
  std::vector<double> steps;
  for (int i = 0; bar && i < 33; ++i) {
    settle(20);
    QElapsedTimer s;
    s.start();
    // A page down; from the end back to the top.
    bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
    const double p = paints.lastPaintDone(scroll->viewport(), s, 30);
    if (i >= 3) steps.push_back(p);
  }
  out.scroll = stats(steps);
  // BENCH_GRAB=<file.png>: the page as last painted, to look at.
  if (qEnvironmentVariableIsSet("BENCH_GRAB"))
    page->grab().save(qEnvironmentVariable("BENCH_GRAB") + QString::number(rows) + QStringLiteral(".png"));
  std::printf(
      "report of %d rows: shown %.1f ms, peak RSS %.0f MiB; a page scrolled -> painted median %.2f ms (p90 "
      "%.2f, max %.2f)\n",
      rows, out.shown, out.peakMiB, out.scroll.median, out.scroll.p90, out.scroll.max);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int rows = argc > 1 ? std::atoi(argv[1]) : 10000;
  Environment env;

  const Figures small = run(std::max(1, rows / 10));
  const Figures big = run(rows);
  int status = 0;
  std::printf("at %d rows:\n", rows);
  if (!verdict("report shown", big.shown, 1000)) status = 1;
  if (!verdict("peak RSS", big.peakMiB, 200, "MiB")) status = 1;
  if (!verdict("a page scrolled", big.scroll.median, 16)) status = 1;
  if (!scales("report shown", small.shown, big.shown, 10, 20)) status = 1;
  if (!scales("a page scrolled", small.scroll.median, big.scroll.median, 10, 2)) status = 1;
  return status;
}
