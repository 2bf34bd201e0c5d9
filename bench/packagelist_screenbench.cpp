// The package list of a busy take-away and delivery restaurant, offscreen:
// the POS page in a 1280 x 720 window with the program's base style sheet,
// against the fake back office (in this process) and its hub, with a package
// area and a take-away area (two package bodies) and 500 orders (and a tenth
// of them):
// - shown: the POS page pushed until the first rows of the list are painted
//   and flushed (goal <= 1 s);
// - one order changed: the back office changes an order near the top (its
//   customer) and pushes the delivery-status message; from the message
//   until the changed row is painted and flushed, with the list request, its
//   answer, both package bodies and every fourth time a minute tick (every
//   order's minutes one more) inside the clock (goal: median <= 50 ms, max
//   <= 100 ms).
//
//   build/bench/packagelist_screenbench [orders] [updates]
#include <QDateTime>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FloorSeed.h"
#include "HubBench.h"
#include "Pages/floor/Pos.h"
#include "Pages/widgets/PackageOrderList.h"
#include "ScreenBench.h"
#include "UiTestUtil.h"
#include "platform/hub/HubConnection.h"
#include "routes_floor.h"

using namespace screen_bench;
using Json = rec::Json;

namespace {

constexpr int kFirstId = 200000;
constexpr int kVendorStatus = 6;  // the hub's delivery-status message

Json orderJson(int id) {
  const char* platforms[] = {"Yemeksepeti", "Getir", "Trendyol", "Web"};
  return Json{{"id", id},
              {"checkNo", id - 100000},
              {"vendorCheckNo", "VC" + std::to_string(id)},
              {"vendorTypeID", id % 3 == 0 ? 2 : 4},
              {"vendorDeliveryStatusID", id % 5 == 0 ? 9 : 1},
              {"vendorDeliveryTypeID", id % 2 == 0 ? 2 : 1},
              {"vendorID", 2},
              {"vendorName", platforms[id % 4]},
              {"vendorTypeName", "Paket"},
              {"vendorShortName", "Merkez"},
              {"customerName", "Müşteri " + std::to_string(id)},
              {"customerAddress", "Atatürk Cad. No: " + std::to_string(id % 90) + " Kadıköy / İstanbul"},
              {"customerID", 40 + id % 300},
              {"paymentRequestTypeName", id % 3 == 0 ? "Kredi Kartı" : "Nakit"},
              {"vendorNotes", id % 4 == 0 ? "Zili çalmayın" : ""},
              {"amount", 120.5 + id % 50},
              {"netAmount", 110.5 + id % 50},
              {"orderCount", 1 + id % 4},
              {"createDate", Json{{"minutesAgo", 5 + id % 40}}},
              {"tableID", 7}};
}

// A package area, a take-away area, and a dining room.
Json floorJson() {
  return Json::array({floorseed::emptyArea(7, "Paket", 4, 3), floorseed::emptyArea(8, "Gel Al", 2, 3),
                      floorseed::diningRoom()});
}

// The rows' holder of the package body on screen (looked for again only
// when the one found before went or was hidden: the search of the whole page
// would be timed too).
QWidget* shownRows(QWidget* pos) {
  static QPointer<QWidget> found;
  if (found && found->isVisible() && pos->isAncestorOf(found)) return found;
  found = nullptr;
  for (PackageOrderView* view : pos->findChildren<PackageOrderView*>())
    if (view->isVisible())
      if (QWidget* rows = view->findChild<QWidget*>(QStringLiteral("pkgRows"))) return found = rows;
  return nullptr;
}

PackageRow* shownRow(QWidget* pos, int id) {
  QWidget* rows = shownRows(pos);
  return rows ? rows->findChild<PackageRow*>(QStringLiteral("pkgRow_%1").arg(id), Qt::FindDirectChildrenOnly)
              : nullptr;
}

QString childText(QWidget* row, const char* name) {
  if (!row) return {};
  if (auto* l = row->findChild<QLabel*>(QLatin1String(name))) return l->text();
  if (auto* b = row->findChild<QPushButton*>(QLatin1String(name))) return b->text();
  return {};
}

// Every order entered a minute earlier: each minutes figure goes one up.
void minuteTick(FloorRoutes& floor) {
  for (Json& row : floor.vendorOrders) {
    const QDateTime at =
        QDateTime::fromString(QString::fromStdString(row["createDate"].get<std::string>()), Qt::ISODate);
    row["createDate"] = at.addSecs(-60).toString(Qt::ISODate).toStdString();
  }
}

struct Figures {
  double shown = -1;
  Stats update;
  Stats tick;  // the updates with a minute tick
  bool ok = false;
};

Figures run(FloorRoutes& floor, int count, int updates) {
  Figures out;
  floor.vendorOrders = Json::array();
  for (int i = 0; i < count; ++i) floor.addVendorOrder(orderJson(kFirstId + i));
  floor.setFloor(floorJson());
  session().setTables({});

  PaintWatch paints;
  Window window;
  MyPos* pos = nullptr;
  out.shown = timeShown(
      paints, window.navigator(), [&] { return pos = new MyPos; },
      [&] { return shownRow(pos, kFirstId) != nullptr; }, [&] { return shownRows(pos); },
      "the package list did not show");
  if (out.shown < 0) return out;
  settle(300);

  // The order a little way down the list, where it is shown.
  const int changed = kFirstId + 1;
  const auto ticks = [](int i) { return i % 4 == 3; };
  QString name, besideBefore;
  PackageRow* row = nullptr;
  const auto samples = timeChanges(
      paints, updates,
      [&](int i) {
        const bool tick = ticks(i);
        Change c;
        c.make = [&, i, tick] {
          name = QStringLiteral("Müşteri %1 (%2)").arg(changed).arg(i);
          for (Json& r : floor.vendorOrders)
            if (r["id"].get<int>() == changed) r["customerName"] = name.toStdString();
          if (tick) minuteTick(floor);
          // A row beside it whose minutes figure moves on with a tick.
          besideBefore = childText(shownRow(pos, kFirstId), "pkgMinutes");
        };
        c.trigger = [&] { floor.pushProcess(kVendorStatus); };
        c.shown = [&, tick] {
          row = shownRow(pos, changed);
          return row && childText(row, "pkgCustomer") == name &&
                 (!tick || childText(shownRow(pos, kFirstId), "pkgMinutes") != besideBefore);
        };
        c.painted = [&] { return static_cast<QWidget*>(row); };
        return c;
      },
      "the changed order did not show", "the changed row was not painted");
  if (!samples) return out;
  std::vector<double> plain, ticked;
  for (std::size_t k = 0; k < samples->size(); ++k)
    (ticks(static_cast<int>(k) + kWarmUps) ? ticked : plain).push_back((*samples)[k].painted);
  const std::vector<double> all = paintedOf(*samples);
  out.update = stats(all);
  out.tick = stats(ticked);
  out.ok = true;
  const Stats sp = stats(plain);
  std::printf(
      "package list of %d orders (two package bodies): shown %.1f ms; hub message -> changed row painted "
      "median %.2f ms (p90 %.2f, max %.2f); of them without a minute tick median %.2f, with one median %.2f "
      "(max %.2f)\n",
      count, out.shown, out.update.median, out.update.p90, out.update.max, sp.median, out.tick.median,
      out.tick.max);
  pos->finish(true);
  settle(100);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 500;
  const int updates = argc > 2 ? std::atoi(argv[2]) : 24;

  Environment env;
  FakeBackOffice office;
  FloorRoutes& floor = addFloorRoutes(office);
  if (!env.connect(office)) {
    std::fprintf(stderr, "the fake back office did not start\n");
    return 1;
  }
  session().setUser(AuthenticatedUser());
  session().editUser()->user.id = 5;
  const auto c = hub_bench::connectSessionHub(office);
  if (!c) return 1;

  const int tenth = std::max(1, count / 10);
  const Figures small = run(floor, tenth, updates);
  const Figures big = run(floor, count, updates);
  int status = (small.ok && big.ok) ? 0 : 1;
  for (const auto& [n, f] : {std::pair{tenth, small}, std::pair{count, big}}) {
    std::printf("at %d orders:\n", n);
    if (!verdict("list shown", f.shown, 1000)) status = 1;
    if (!verdict("one order changed, median", f.update.median, 50)) status = 1;
    if (!verdict("one order changed, max (minute ticks included)", f.update.max, 100)) status = 1;
  }
  if (!scales("one order changed", small.update.median, big.update.median, double(count) / tenth, 5))
    status = 1;

  auto stopped = std::make_shared<bool>(false);
  uitest::stopHub(c, stopped);
  spinUntil([&] { return *stopped; }, 5000);
  session().resetHubConnection();
  return status;
}
