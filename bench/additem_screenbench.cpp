// Add item, offscreen: the app's own catalogue load from the fake back office
// (generated catalogue, 5,000 products by default), the order-entry screen
// (compact and wide) opened as the floor opens it, and a tap on a product
// button measured until the list's rows are painted with the new line and
// flushed to the window, with 1, 20, 50 and 200 lines on the order (goal:
// median <= 16 ms, max <= 33 ms at each; 200 lines no slower per line than
// 20, and a tap on 200 lines at most twice one on 1 line). Between two taps
// the tapped line is taken off again (not measured). The whole runs at a
// tenth of the catalogue first, then at its full size.
//
//   build/bench/additem_screenbench [products] [taps]
#include <QFile>
#include <QPushButton>
#include <QtTest/QTest>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <optional>

#include "LargeSeed.h"
#include "Pages/orderentry/CategoryBrowser.h"
#include "Pages/orderentry/OrderEntryPage.h"
#include "Pages/orderentry/OrderEntryRoutes.h"
#include "Pages/orderentry/OrderLinesView.h"
#include "ScreenBench.h"
#include "Session/CatalogueCache.h"
#include "ui/Navigator.h"

using namespace screen_bench;

namespace {

QCoro::Task<> load(bool* done) {
  co_await Utulity::loadProducts();
  *done = true;
}

QCoro::Task<> openEntry(QWidget* from, TableInfo* info, bool* done) {
  QCoro::Task<wing::OrderEntryResult> entry =
      wing::OrderEntryRoutes::current().openOrderEntry(from, *info, OrdersItem(), std::vector<OrdersItem>());
  *info = (co_await std::move(entry)).info;  // the context as the screen left it
  *done = true;
}

// A product button of the shown grid whose tap adds a line on the spot (no
// product page, no dialog).
QPushButton* plainProduct(QWidget* browser) {
  for (QPushButton* b : browser->findChildren<QPushButton*>()) {
    if (!b->objectName().startsWith(QStringLiteral("product_")) || !b->isVisible()) continue;
    const long long id = b->objectName().mid(8).toLongLong();
    for (const Products& p : session().products())
      if (p.id == id && !p.isMandortiyExtraProduct && !p.isReleaseOrder && !p.isCookType &&
          !p.isRequestQuantityChange && !p.isRequestPriceChange && !p.isScaled)
        return b;
  }
  return nullptr;
}

struct Figures {
  Stats handler, painted;
};

std::optional<Figures> measure(OrderEntryPage* page, const QString& name, int lines, int taps) {
  PaintWatch paints;
  // Found again before every tap (not timed): a screen may draw its grid anew.
  QPushButton* button = nullptr;
  auto find = [&] { return (button = page->browser()->findChild<QPushButton*>(name)) != nullptr; };
  // Up to lines - 1 lines first.
  while (page->lines()->rowCount() < lines - 1) {
    const int before = page->lines()->rowCount();
    if (!find()) return std::nullopt;
    QTest::mouseClick(button, Qt::LeftButton);
    if (!spinUntil([&] { return page->lines()->rowCount() > before; })) {
      std::fprintf(stderr, "prefill stopped at %d lines\n", before);
      return std::nullopt;
    }
  }
  settle(200);
  std::vector<double> handler, painted;
  for (int i = 0; i < taps + 3; ++i) {
    const int before = page->lines()->rowCount();
    if (!find()) return std::nullopt;
    QElapsedTimer t;
    t.start();
    QTest::mouseClick(button, Qt::LeftButton);
    const double h = msSince(t);
    // The list's rows drawn with the new one in it and flushed (a long list
    // scrolls to its end; a later pass that draws them again is counted).
    const double p = paints.lastPaintDone(page->lines(), t);
    if (p < 0 || page->lines()->rowCount() != before + 1) {
      std::fprintf(stderr, "line %d not painted\n", before + 1);
      return std::nullopt;
    }
    if (i >= 3) {  // the first taps warm up caches
      handler.push_back(h);
      painted.push_back(p);
    }
    page->newOrders.order.pop_back();
    page->redraw();
    if (!spinUntil([&] { return page->lines()->rowCount() == before; })) return std::nullopt;
    settle(30);
  }
  return Figures{stats(handler), stats(painted)};
}

// The figures of both screens at one catalogue size; false when one failed.
bool runAt(Environment& env, int count, int taps) {
  QTemporaryDir seedDir;
  const std::size_t bytes =
      large_seed::write(QStringLiteral(FAKE_BACKOFFICE_SEED_DIR), seedDir.path() + "/seed", count);
  FakeBackOffice office(seedDir.path() + "/seed");
  office.prepareCatalogue();
  if (!env.connect(office)) {
    std::fprintf(stderr, "the fake back office did not start\n");
    return false;
  }
  session().setUser(AuthenticatedUser{});
  session().editUser()->user.companyID = 1;
  session().editUser()->user.branchID = 1;
  session().editUser()->user.languageID = 1;
  session().editUser()->branch.id = 1;
  // The catalogue of this size is downloaded, not read from the last one's cache.
  QFile::remove(Utulity::productsCachePath(1, 1));
  QFile::remove(Utulity::categoryCachePath(1, 1));
  bool loaded = false;
  load(&loaded);
  if (!spinUntil([&] { return loaded; }, 120000) || session().products().empty()) {
    std::fprintf(stderr, "the catalogue did not load\n");
    return false;
  }
  std::printf("add item: %zu products (%.1f MB catalogue), %d taps per figure\n", session().products().size(),
              double(bytes) / 1e6, taps);

  bool pass = true;
  for (const bool wide : {false, true}) {
    session().setIsActiveExpandedOrderScreen(wide);
    Navigator nav;
    nav.resize(1280, 720);
    nav.show();
    auto* base = new Page;
    nav.push(base);
    TableInfo info;
    info.tableId = 101;
    info.tableParentId = 1;
    info.tableName = "Salon 1";
    info.priceTagID = 1;
    info.vendorType = VendorType::Restaurant;
    bool closed = false;
    openEntry(base, &info, &closed);
    auto* page = dynamic_cast<OrderEntryPage*>(nav.top());
    if (!page || !spinUntil([&] { return page->mounted(); })) return false;
    settle(200);
    // The first category that holds a plain product.
    QPushButton* button = nullptr;
    for (const Categories& c : session().categories()) {
      if (c.parentID != 0) continue;
      QPushButton* cat = page->browser()->findChild<QPushButton*>(QStringLiteral("category_%1").arg(c.id));
      if (!cat || !cat->isVisible()) continue;
      QTest::mouseClick(cat, Qt::LeftButton);
      spinUntil([&] { return page->selectedCategoryID == c.id; }, 2000);
      settle(100);
      if ((button = plainProduct(page->browser()))) break;
    }
    if (!button) {
      std::fprintf(stderr, "no plain product button found\n");
      return false;
    }
    const QString name = button->objectName();
    std::map<int, double> medians;
    const char* screen = wide ? "wide   " : "compact";
    for (const int lines : {1, 20, 50, 200}) {
      const std::optional<Figures> f = measure(page, name, lines, taps);
      if (!f) {
        std::printf("  %s, %3d lines: the line did not come FAIL\n", screen, lines);
        pass = false;
        continue;
      }
      std::printf(
          "  %s, %3d lines: tap -> rows painted median %.2f ms (p90 %.2f, max %.2f); handler median %.2f "
          "ms\n",
          screen, lines, f->painted.median, f->painted.p90, f->painted.max, f->handler.median);
      medians[lines] = f->painted.median;
      if (!verdict("    median", f->painted.median, 16)) pass = false;
      if (!verdict("    max", f->painted.max, 33)) pass = false;
      // Back to no lines for the next figure.
      page->newOrders.order.clear();
      page->redraw();
      settle(100);
    }
    if (medians.count(20) && medians.count(200) &&
        !scales("    20 -> 200 lines", medians[20], medians[200], 10))
      pass = false;
    // Flat: a tap on a long order costs at most twice a tap on a new one.
    if (medians.count(1) && medians.count(200)) {
      const double ratio = medians[1] > 0 ? medians[200] / medians[1] : 0;
      const bool flat = medians[200] <= 2 * medians[1];
      std::printf("    %s 200 lines / 1 line: %.2f ms / %.2f ms = x%.2f (goal <= x2) %s\n", screen,
                  medians[200], medians[1], ratio, flat ? "PASS" : "FAIL");
      if (!flat) pass = false;
    }
    page->actionBack();
    spinUntil([&] { return closed; });
  }
  return pass;
}

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 5000;
  const int taps = argc > 2 ? std::atoi(argv[2]) : 30;

  Environment env;
  int status = 0;
  // A tenth of the catalogue, then the whole one.
  for (const int n : {std::max(1, count / 10), count})
    if (!runAt(env, n, taps)) status = 1;
  return status;
}
