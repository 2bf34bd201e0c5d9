// Hub push -> floor repainted, offscreen: the floor page (6 areas of 40
// tables by default) connected to the fake back office's hub; the fake
// changes a table of the shown area and pushes the table-change message; the
// time runs from the push until the floor shows the table's new colour and
// that tile has been painted (goal: <= 50 ms). The fake back office runs in
// this process: its answer to the table list is part of the figure.
//
//   build/bench/hubfloor_screenbench [areas] [tables per area] [pushes]
#include <cstdio>
#include <cstdlib>

#include <QPushButton>
#include <QTabBar>
#include <QtTest/QTest>

#include "Pages/Pos.h"
#include "RecordingRouter.h"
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
  const int areas = argc > 1 ? std::atoi(argv[1]) : 6;
  const int perArea = argc > 2 ? std::atoi(argv[2]) : 40;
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
  floor.setFloor(floorJson(areas, perArea));

  auto c = hub::HubConnection::create(office.hub().hubUrl(QStringLiteral("user-guid")));
  c->setAuthorization([] { return QByteArray("basic ") + QByteArray::fromStdString(session().userCredentials()); });
  session().setHubConnection(c);
  auto started = std::make_shared<bool>(false);
  uitest::startHub(c, started);
  if (!spinUntil([&] { return *started; })) {
    std::fprintf(stderr, "the hub did not connect\n");
    return 1;
  }

  RecordingRouter router;
  Router::Scope scope(router);
  int status = 0;
  {
    Navigator nav;
    nav.resize(1280, 720);
    nav.show();
    nav.push(new Page);
    auto* pos = new MyPos;
    nav.push(pos);
    if (!spinUntil([&] { return pos->tabBar()->count() == areas; })) {
      std::fprintf(stderr, "the floor did not load\n");
      return 1;
    }
    const int areaId = 2;
    pos->tabBar()->setCurrentIndex(areaId - 1);
    settle(300);

    PaintWatch paints;
    std::vector<double> shown, painted;
    int statusNow = 1;
    const int tableId = areaId * 1000 + 1;
    for (int i = 0; i < pushes + 3; ++i) {
      QPushButton* before = tile(pos, areaId, tableId);
      const QColor old = before ? before->property("statusColor").value<QColor>() : QColor();
      statusNow = statusNow == 1 ? 2 : 1;
      floor.setTableField(tableId, "tableStatusID", statusNow);
      QElapsedTimer t;
      t.start();
      floor.pushTableStatus();
      QPushButton* now = nullptr;
      if (!spinUntil([&] {
            now = tile(pos, areaId, tableId);
            return now && now->property("statusColor").value<QColor>() != old;
          })) {
        std::fprintf(stderr, "the floor did not change\n");
        status = 1;
        break;
      }
      const double s = msSince(t);
      paints.watch(now);
      if (!spinUntil([&] { return paints.painted(); })) {
        std::fprintf(stderr, "the tile was not painted\n");
        status = 1;
        break;
      }
      const double p = msSince(t);
      if (i >= 3) {
        shown.push_back(s);
        painted.push_back(p);
      }
      settle(50);
    }
    if (status == 0) {
      const Stats s = stats(shown), p = stats(painted);
      std::printf("hub push -> floor repainted: %d areas x %d tables, %d pushes\n", areas, perArea, pushes);
      std::printf("  push -> tile painted median %.2f ms (p90 %.2f, max %.2f); push -> new state %.2f ms"
                  " (goal <= 50 ms)\n",
                  p.median, p.p90, p.max, s.median);
    }
    pos->finish(true);
    settle(100);
  }
  auto stopped = std::make_shared<bool>(false);
  uitest::stopHub(c, stopped);
  spinUntil([&] { return *stopped; }, 5000);
  session().resetHubConnection();
  return status;
}
