// The floor at a large restaurant's size, offscreen, connected to the fake
// back office's hub (60 areas of 50 tables by default, and a tenth of the
// areas beside it):
// - open: the floor page pushed until the shown area's tiles are painted
//   (goal <= 500 ms);
// - tab change: a tap on another area's tab until its tiles are painted
//   (goal <= 100 ms);
// - hub push: the fake changes a table of the shown area and pushes the
//   table-change message, until that tile shows the new colour and is
//   painted (goal <= 50 ms).
// Every figure runs to the end of the loop pass that painted it (drawn and
// flushed). The fake back office runs in this process: its answer to the
// table list is part of the figures.
//
//   build/bench/hubfloor_screenbench [areas] [tables per area] [pushes]
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>

#include "HubBench.h"
#include "Pages/floor/Pos.h"
#include "ScreenBench.h"
#include "UiTestUtil.h"
#include "platform/hub/HubConnection.h"
#include "routes_floor.h"
#include "ui/Navigator.h"

using namespace screen_bench;
using Json = rec::Json;

namespace {

Json floorJson(int areas, int perArea) {
  Json out = Json::array();
  for (int a = 1; a <= areas; ++a) {
    Json tables = Json::array();
    for (int t = 1; t <= perArea; ++t) {
      const int id = a * 1000 + t;
      Json table{{"id", id}, {"name", "Masa " + std::to_string(t)}, {"tableStatusID", t % 3 == 0 ? 2 : 1}};
      if (t % 3 == 0) {
        table["netAmount"] = 125.5 * t;
        table["userName"] = "garson" + std::to_string(t % 7);
        table["orderUsers"] = std::to_string(t % 7);
        table["adultPax"] = 2;
      }
      tables.push_back(std::move(table));
    }
    out.push_back(Json{{"id", a},
                       {"name", "Salon " + std::to_string(a)},
                       {"vendorTypeID", 1},
                       {"productPriceTagID", 1},
                       {"parentTable", std::move(tables)}});
  }
  return out;
}

QPushButton* tile(QWidget* root, int areaId, int tableId) {
  QWidget* grid = root->findChild<QWidget*>(QStringLiteral("posGrid_%1").arg(areaId));
  return grid ? grid->findChild<QPushButton*>(QStringLiteral("table_%1").arg(tableId)) : nullptr;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int areas = argc > 1 ? std::atoi(argv[1]) : 60;
  const int perArea = argc > 2 ? std::atoi(argv[2]) : 50;
  const int pushes = argc > 3 ? std::atoi(argv[3]) : 30;

  Environment env;
  FakeBackOffice office;
  FloorRoutes& floor = addFloorRoutes(office);
  if (!env.connect(office)) {
    std::fprintf(stderr, "the fake back office did not start\n");
    return 1;
  }
  session().setUser(AuthenticatedUser());
  session().editUser()->user.id = 5;
  session().editUser()->user.isShowTablePrice = true;

  const auto c = hub_bench::connectSessionHub(office);
  if (!c) return 1;

  int status = 0;
  struct Figures {
    double open = -1, tab = -1, push = -1;
  };
  auto run = [&](int areaCount) -> Figures {
    Figures out;
    floor.setFloor(floorJson(areaCount, perArea));
    session().setTables({});
    Navigator nav;
    nav.resize(1280, 720);
    nav.show();
    nav.push(new Page);
    settle(200);

    PaintWatch paints;
    // Open: pushed until the first area's tiles are painted.
    std::vector<double> opens;
    QElapsedTimer t;
    t.start();
    auto* pos = new MyPos;
    nav.push(pos);
    if (!spinUntil([&] { return pos->tabBar()->count() == areaCount && tile(pos, 1, 1001); })) {
      std::fprintf(stderr, "the floor did not load\n");
      return out;
    }
    out.open = paints.lastPaintDone(pos->body(), t);

    // Tab changes: each to another area, until its tiles are painted.
    std::vector<double> tabs;
    const int tabTurns = std::min(areaCount - 1, 12);
    for (int i = 1; i <= tabTurns + 1; ++i) {
      const int index = i <= tabTurns ? i : 1;
      settle(50);
      QElapsedTimer tt;
      tt.start();
      pos->tabBar()->setCurrentIndex(index);
      if (!spinUntil([&] { return tile(pos, index + 1, (index + 1) * 1000 + 1) != nullptr; })) {
        std::fprintf(stderr, "the tab's tiles did not come\n");
        return out;
      }
      const double p = paints.lastPaintDone(pos->body(), tt);
      if (i > 1) tabs.push_back(p);  // the first warms up caches
    }
    out.tab = stats(tabs).median;

    // Hub pushes: a table of the shown area changes.
    const int areaId = 2;
    pos->tabBar()->setCurrentIndex(areaId - 1);
    settle(300);
    std::vector<double> shown, painted;
    int statusNow = 1;
    const int tableId = areaId * 1000 + 1;
    for (int i = 0; i < pushes + 3; ++i) {
      QPushButton* before = tile(pos, areaId, tableId);
      const QColor old = before ? before->property("statusColor").value<QColor>() : QColor();
      statusNow = statusNow == 1 ? 2 : 1;
      floor.setTableField(tableId, "tableStatusID", statusNow);
      QElapsedTimer tp;
      tp.start();
      floor.pushTableStatus();
      QPushButton* now = nullptr;
      if (!spinUntil([&] {
            now = tile(pos, areaId, tableId);
            return now && now->property("statusColor").value<QColor>() != old;
          })) {
        std::fprintf(stderr, "the floor did not change\n");
        return out;
      }
      const double s = msSince(tp);
      const double p = paints.lastPaintDone(now, tp, 30);
      if (p < 0) {
        std::fprintf(stderr, "the tile was not painted\n");
        return out;
      }
      if (i >= 3) {
        shown.push_back(s);
        painted.push_back(p);
      }
      settle(50);
    }
    const Stats sp = stats(painted);
    out.push = sp.median;
    std::printf(
        "floor of %d areas x %d tables (%d tables): open %.1f ms, tab change median %.1f ms, "
        "hub push -> tile painted median %.2f ms (p90 %.2f, max %.2f; new state %.2f ms)\n",
        areaCount, perArea, areaCount * perArea, out.open, out.tab, sp.median, sp.p90, sp.max,
        stats(shown).median);
    pos->finish(true);
    settle(100);
    return out;
  };

  const int tenth = std::max(2, areas / 10);
  const Figures small = run(tenth);
  const Figures big = run(areas);
  if (small.push < 0 || big.push < 0) return 1;
  std::printf("at %d areas x %d tables:\n", areas, perArea);
  if (!verdict("floor open", big.open, 500)) status = 1;
  if (!verdict("tab change", big.tab, 100)) status = 1;
  if (!verdict("hub push -> tile painted", big.push, 50)) status = 1;
  const double factor = double(areas) / tenth;
  if (!scales("floor open", small.open, big.open, factor)) status = 1;
  if (!scales("tab change", small.tab, big.tab, factor)) status = 1;
  if (!scales("hub push", small.push, big.push, factor)) status = 1;

  auto stopped = std::make_shared<bool>(false);
  uitest::stopHub(c, stopped);
  spinUntil([&] { return *stopped; }, 5000);
  session().resetHubConnection();
  return status;
}
