// The package list of a busy take-away and delivery area, offscreen: the
// floor's package body (PackageOrderView) in a 1280 x 720 window with the
// program's base style sheet, handed an
// answer of 500 orders (and a tenth of them):
// - shown: the answer handed to an empty body until its rows are painted and
//   flushed (goal <= 1 s);
// - update: the same answer with one order changed (its delivery state and
//   customer) until the list is painted again (goal <= 50 ms).
// No back office is asked: the answers are made here.
//
//   build/bench/packagelist_screenbench [orders] [updates]
#include <QScrollArea>
#include <QVBoxLayout>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Pages/widgets/PackageOrderList.h"
#include "ScreenBench.h"
#include "style/Theme.h"

using namespace screen_bench;
using Json = rec::Json;

namespace {

Json orderJson(int id, int step) {
  const char* platforms[] = {"Yemeksepeti", "Getir", "Trendyol", "Web"};
  Json o{{"id", id},
         {"checkNo", id - 100000},
         {"vendorCheckNo", "VC" + std::to_string(id)},
         {"vendorTypeID", 4},
         {"vendorDeliveryStatusID", (id + step) % 5 == 0 ? 9 : 1},
         {"vendorDeliveryTypeID", id % 2 == 0 ? 2 : 1},
         {"vendorID", 2},
         {"vendorName", platforms[id % 4]},
         {"vendorTypeName", "Paket"},
         {"vendorShortName", "Merkez"},
         {"customerName", "Müşteri " + std::to_string(id) + (step ? " *" : "")},
         {"customerAddress", "Atatürk Cad. No: " + std::to_string(id % 90) + " Kadıköy / İstanbul"},
         {"customerID", 40 + id % 300},
         {"paymentRequestTypeName", id % 3 == 0 ? "Kredi Kartı" : "Nakit"},
         {"vendorNotes", id % 4 == 0 ? "Zili çalmayın" : ""},
         {"amount", 120.5 + id % 50},
         {"netAmount", 110.5 + id % 50},
         {"orderCount", 1 + id % 4},
         {"tableID", 7}};
  return o;
}

ApiResult answer(int count, int changed) {
  Json list = Json::array();
  for (int i = 0; i < count; ++i) {
    const int id = 200000 + i;
    list.push_back(orderJson(id, id == changed ? 1 : 0));
  }
  const std::string body = Json{{"result", std::move(list)}, {"recordCount", count}, {"status", 200}}.dump();
  return ApiResult::parse(body);
}

PackageOrderList::Model model(int count, int changed) {
  PackageOrderList::Model m;
  m.answer = answer(count, changed);
  m.deliveryStatus = 1;
  return m;
}

struct Figures {
  double shown = -1;
  Stats update;
};

Figures run(int count, int updates) {
  Figures out;
  PaintWatch paints;
  QWidget window;
  window.resize(1280, 720);
  theme::apply(&window);  // the program's window carries the base style sheet
  auto* column = new QVBoxLayout(&window);
  auto* view = new PackageOrderView;
  column->addWidget(view);
  window.show();
  settle(200);

  const PackageOrderList::Model first = model(count, -1);
  QElapsedTimer t;
  t.start();
  view->show(first, QString());
  out.shown = paints.lastPaintDone(view, t);

  std::vector<double> times;
  for (int i = 0; i < updates + 3; ++i) {
    // One order changes (a tenth of the way down, where the list is shown).
    const PackageOrderList::Model next = model(count, i % 2 == 0 ? 200000 + 1 : -1);
    settle(30);
    QElapsedTimer u;
    u.start();
    view->show(next, QString());
    const double p = paints.lastPaintDone(view, u);
    if (i >= 3) times.push_back(p);
  }
  out.update = stats(times);
  std::printf(
      "package list of %d orders: shown %.1f ms; one order changed -> painted median %.2f ms (p90 %.2f, max "
      "%.2f)\n",
      count, out.shown, out.update.median, out.update.p90, out.update.max);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 500;
  const int updates = argc > 2 ? std::atoi(argv[2]) : 20;
  Environment env;

  const Figures small = run(std::max(1, count / 10), updates);
  const Figures big = run(count, updates);
  int status = 0;
  std::printf("at %d orders:\n", count);
  if (!verdict("list shown", big.shown, 1000)) status = 1;
  if (!verdict("one order changed", big.update.median, 50)) status = 1;
  if (!scales("list shown", small.shown, big.shown, 10, 20)) status = 1;
  if (!scales("one order changed", small.update.median, big.update.median, 10, 5)) status = 1;
  return status;
}
