// A flood of table changes on the floor, offscreen, through the fake back
// office's hub: 10,000 table-change messages pushed within one second (100
// bursts of 100, 10 ms apart) while the floor of 10 areas x 30 tables is
// shown, and the same at a tenth of the messages. Figures:
// - table requests per 100 messages (goal <= 10: one load in flight, one
//   waiting, never one per message);
// - the longest pause of the event loop while the flood is handled, measured
//   by a 5 ms timer (goal <= 250 ms);
// - resident memory grown from before the flood to its end (goal <= 64 MB);
// - time from the first message until the floor has settled after the last
//   (goal <= 3000 ms).
//
//   build/bench/hubflood_screenbench [messages]
#include <QElapsedTimer>
#include <QTabBar>
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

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
    for (int t = 1; t <= perArea; ++t)
      tables.push_back(
          Json{{"id", a * 1000 + t}, {"name", "Masa " + std::to_string(t)}, {"tableStatusID", 1}});
    out.push_back(Json{{"id", a},
                       {"name", "Salon " + std::to_string(a)},
                       {"vendorTypeID", 1},
                       {"productPriceTagID", 1},
                       {"parentTable", std::move(tables)}});
  }
  return out;
}

long rssKb() {
  std::ifstream f("/proc/self/status");
  std::string line;
  while (std::getline(f, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
  return -1;
}

struct Figures {
  bool ok = false;
  double longestPause = 0;
  double grownMb = 0;
  double settledMs = 0;
  std::size_t requests = 0;
};

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int messages = argc > 1 ? std::max(100, std::atoi(argv[1])) : 10000;

  Environment env;
  FakeBackOffice office;
  FloorRoutes& floor = addFloorRoutes(office);
  if (!env.connect(office)) {
    std::fprintf(stderr, "the fake back office did not start\n");
    return 1;
  }
  session().setUser(AuthenticatedUser());
  session().editUser()->user.id = 5;
  floor.setFloor(floorJson(10, 30));

  const auto c = hub_bench::connectSessionHub(office);
  if (!c) return 1;

  Navigator nav;
  nav.resize(1280, 720);
  nav.show();
  nav.push(new Page);
  auto* pos = new MyPos;
  nav.push(pos);
  if (!spinUntil([&] { return pos->tabBar()->count() == 10 && !pos->floorReloads().running(); })) {
    std::fprintf(stderr, "the floor did not load\n");
    return 1;
  }
  settle(300);

  auto flood = [&](int count) -> Figures {
    Figures out;
    const std::size_t sentBefore = office.requestsTo(QStringLiteral("/api/table/getall")).size();
    const std::uint64_t asked = pos->floorReloads().requests();
    const long rss0 = rssKb();
    QElapsedTimer clock;
    clock.start();
    double lastTick = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
      const double now = msSince(clock);
      out.longestPause = std::max(out.longestPause, now - lastTick);
      lastTick = now;
    });
    ticker.start(5);
    const int bursts = 100;
    const int perBurst = std::max(1, count / bursts);
    int pushed = 0;
    QTimer pusher;
    QObject::connect(&pusher, &QTimer::timeout, [&] {
      for (int i = 0; i < perBurst && pushed < count; ++i, ++pushed) floor.pushTableStatus();
      if (pushed >= count) pusher.stop();
    });
    pusher.start(10);
    if (!spinUntil(
            [&] {
              return pushed >= count && pos->floorReloads().requests() == asked + std::uint64_t(count) &&
                     !pos->floorReloads().running();
            },
            120000)) {
      std::fprintf(stderr, "the flood was not handled: %llu of %d messages\n",
                   static_cast<unsigned long long>(pos->floorReloads().requests() - asked), count);
      return out;
    }
    out.settledMs = msSince(clock);
    ticker.stop();
    out.grownMb = double(rssKb() - rss0) / 1024.0;
    out.requests = office.requestsTo(QStringLiteral("/api/table/getall")).size() - sentBefore;
    out.ok = true;
    std::printf(
        "%d table changes in ~1 s: %zu table requests, longest event-loop pause %.1f ms, "
        "memory grown %.1f MB, settled after %.0f ms\n",
        count, out.requests, out.longestPause, out.grownMb, out.settledMs);
    return out;
  };

  const Figures small = flood(std::max(100, messages / 10));
  settle(300);
  const Figures big = flood(messages);
  int status = 0;
  if (!small.ok || !big.ok) status = 1;
  std::printf("at %d messages:\n", messages);
  if (!verdict("longest event-loop pause", big.longestPause, 250)) status = 1;
  if (!verdict("memory grown", big.grownMb, 64, "MB")) status = 1;
  if (!verdict("settled after the flood", big.settledMs, 3000)) status = 1;
  // Each table request runs to its answer before the next starts; far fewer
  // requests than messages.
  if (!verdict("table requests per 100 messages", 100.0 * double(big.requests) / messages, 10, "requests"))
    status = 1;
  std::printf("%s\n", status == 0 ? "PASS" : "FAIL");

  pos->finish(true);
  settle(100);
  auto stopped = std::make_shared<bool>(false);
  uitest::stopHub(c, stopped);
  spinUntil([&] { return *stopped; }, 5000);
  session().resetHubConnection();
  return status;
}
