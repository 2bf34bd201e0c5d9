// The POS page's floor against the fake back office: tabs per area, tiles in
// their colours and texts, the grid's columns, filters and search, hub
// reloads, opening a table and the title-bar shortcuts.
#include "Pages/floor/Pos.h"

#include <QCoroTask>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include "Data/RestApi.h"
#include "FakeBackOffice.h"
#include "HubFlood.h"
#include "Pages/floor/FloorView.h"
#include "Pages/shell/PinPad.h"
#include "RecordingRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "routes_floor.h"
#include "style/ButtonStyle.h"
#include "ui/Spawn.h"

namespace {

using Json = rec::Json;

Json tableJson(int id, const char* name, int status, Json extra = Json::object()) {
  Json t{{"id", id}, {"name", name}, {"tableStatusID", status}};
  for (auto it = extra.begin(); it != extra.end(); ++it) t[it.key()] = it.value();
  return t;
}

Json areaJson(int id, const char* name, int vendorType, int priceTag, Json tables) {
  return Json{{"id", id},
              {"name", name},
              {"vendorTypeID", vendorType},
              {"productPriceTagID", priceTag},
              {"parentTable", std::move(tables)}};
}

// Salon (restaurant, price tag 3) with four tables, a take-away area and a
// second restaurant area.
Json standardFloor() {
  Json salon = Json::array({tableJson(11, "Salon 1", 1),
                            tableJson(12, "Salon 2", 2,
                                      {{"netAmount", 1250.0},
                                       {"userName", "mehmetcan12"},
                                       {"customerName", "Ayşe"},
                                       {"adultPax", 2},
                                       {"childPax", 1},
                                       {"orderUsers", "12,5"},
                                       {"fireUpProductQuantity", 2}}),
                            tableJson(13, "Teras 3", 11, {{"userName", "ali"}, {"orderUsers", "7"}}),
                            tableJson(14, "Salon 4", 6, {{"productPriceTagID", 9}})});
  return Json::array({areaJson(1, "  Salon ", 1, 3, salon), areaJson(2, "Gel Al", 2, 4, Json::array()),
                      areaJson(3, "Bahçe", 1, 5, Json::array({tableJson(31, "B1", 2)}))});
}

// Slot stand-ins answer through plain coroutines: their own parameters stay simple.
QCoro::Task<int> answerInt(int v) {
  co_return v;
}
QCoro::Task<std::optional<bool>> answerBool(bool v) {
  co_return std::optional<bool>(v);
}
QCoro::Task<std::optional<Tables>> answerTable(Tables t) {
  co_return t;
}

QStringList tabTexts(QTabBar* bar) {
  QStringList out;
  for (int i = 0; i < bar->count(); ++i) out << bar->tabText(i);
  return out;
}

QString line(QWidget* tile, int n) {
  auto* l = tile->findChild<QLabel*>(QStringLiteral("tileLine%1").arg(n));
  return l ? l->text() : QStringLiteral("<none>");
}

}  // namespace

class PosTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  // The wings this test drives answer through fakes; the rest are real.
  RecordingOrderRoutes order_;
  RecordingOrderEntryRoutes orderEntry_;
  FloorRoutes* floor_ = nullptr;
  std::vector<TableInfo> orderPages_;
  std::vector<TableInfo> orderEntries_;

  // The visible tiles of the grid of an area.
  QList<QPushButton*> tiles(MyPos* pos, int areaId) {
    QList<QPushButton*> out;
    QWidget* grid = pos->findChild<QWidget*>(QStringLiteral("posGrid_%1").arg(areaId));
    if (!grid) return out;
    for (QPushButton* b : grid->findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
      if (b->objectName().startsWith(QStringLiteral("table_"))) out << b;
    return out;
  }
  QStringList tileNames(MyPos* pos, int areaId) {
    QStringList out;
    for (QPushButton* b : tiles(pos, areaId)) out << b->objectName();
    return out;
  }

  MyPos* openPos(const Json& floor) {
    floor_->setFloor(floor);
    auto* pos = new MyPos;
    nav_->push(pos);
    return pos;
  }

 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    QVERIFY(office_->start());
    floor_ = &addFloorRoutes(*office_);
    pointAtOffice();
    session().setUser(AuthenticatedUser());
    session().editUser()->user.id = 5;
    session().editUser()->user.isShowTablePrice = true;
    orderPages_.clear();
    orderEntries_.clear();
    order_.openOrderPageFn = [this](QWidget*, TableInfo info) {
      orderPages_.push_back(info);
      return answerBool(true);
    };
    orderEntry_.openOrderEntryFn = [this](QWidget*, const TableInfo& info, OrdersItem,
                                          std::vector<OrdersItem>) {
      orderEntries_.push_back(info);
      return answerInt(0);
    };
    showNavigator(1281, 720);
  }
  void cleanup() {
    nav_.reset();
    dropAppHub();
    order_.openOrderPageFn = nullptr;
    orderEntry_.openOrderEntryFn = nullptr;
    order_.openNewTempTableFn = nullptr;
    session().setUser(AuthenticatedUser());
    session().editTables()->clear();
    disconnectOffice();
  }

  // The "pos" tile's slot opens the floor: one tab per area, tiles in their
  // colours with their four lines, the title of the selected area.
  void floorShowsAreasAndTiles() {
    floor_->setFloor(standardFloor());
    wing::FloorRoutes::current().openPos(nav_->top());
    auto* pos = dynamic_cast<MyPos*>(nav_->top());
    QVERIFY(pos);
    QTRY_COMPARE(pos->tabBar()->count(), 3);
    QCOMPARE(office_->requestsTo("/api/table/getall").size(), 1u);
    QCOMPARE(office_->requestsTo("/api/table/getall")[0].method, QByteArray("POST"));
    QCOMPARE(tabTexts(pos->tabBar()), (QStringList{" Salon", " Gel Al", " Bahçe"}));
    QCOMPARE(session().tables().size(), 3u);
    // The first area is selected; the title is its name as sent.
    QCOMPARE(pos->titleLabel()->text(), QStringLiteral("  Salon "));
    // The selected tab carries the dot.
    QVERIFY(!pos->tabBar()->tabIcon(0).isNull());
    QVERIFY(pos->tabBar()->tabIcon(2).isNull());

    const auto salon = tiles(pos, 1);
    QCOMPARE(salon.size(), 4);
    const QList<QColor> colours{QColor(0x48, 0x48, 0x48), QColor(0x05, 0x85, 0x07), QColor(0xFF, 0xF1, 0x11),
                                QColor(0x98, 0x0B, 0x0B)};
    for (int i = 0; i < 4; ++i) QCOMPARE(salon[i]->property("statusColor").value<QColor>(), colours[i]);
    QPushButton* busy = salon[1];
    QVERIFY(line(busy, 1).startsWith(QString::fromStdString(FloorRules::currencyNoDecimals(1250)) + " - "));
    QCOMPARE(line(busy, 2), QStringLiteral("Salon 2 / 3"));
    QCOMPARE(line(busy, 3), QStringLiteral("mehmetca"));
    QCOMPARE(line(busy, 4), QStringLiteral("Ayşe"));
    QCOMPARE(line(salon[2], 3), QStringLiteral("ALI"));
    // Only the table with products waiting for fire-up has the timer.
    QVERIFY(busy->findChild<QLabel*>(QStringLiteral("fireUpIcon")));
    QVERIFY(!salon[0]->findChild<QLabel*>(QStringLiteral("fireUpIcon")));
    // A restaurant area shows the filter button.
    QVERIFY(pos->filterButton()->isVisible());
  }

  // An open table's lines show whole on the small and the large window: a
  // line too long for the tile is drawn smaller (at most 4 points), not cut.
  void tileLinesShowWhole_data() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("1024x600") << QSize(1024, 600);
    QTest::newRow("1280x720") << QSize(1280, 720);
  }
  void tileLinesShowWhole() {
    QFETCH(QSize, size);
    nav_->resize(size);
    // Open for two hours, the last order a minute ago: "₺12.500 - 02:00-14:35".
    const auto at = [](int secs) {
      return QDateTime::currentDateTime()
          .addSecs(secs)
          .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"))
          .toStdString();
    };
    Json salon = Json::array({tableJson(11, "Salon 1", 1), tableJson(12, "Salon 12", 2,
                                                                     {{"netAmount", 12500.0},
                                                                      {"tableCreateDate", at(-7200)},
                                                                      {"lastOrderDate", at(-60)},
                                                                      {"userName", "mehmetcan12"},
                                                                      {"customerName", "Ayşe Yılmaz"},
                                                                      {"adultPax", 4}})});
    auto* pos = openPos(Json::array({areaJson(1, "Salon", 1, 3, salon)}));
    QTRY_COMPARE(tiles(pos, 1).size(), 2);
    QPushButton* busy = tiles(pos, 1)[1];
    QTRY_VERIFY(busy->width() > 1);
    QVERIFY(line(busy, 1).contains(QStringLiteral(" - 02:")));
    QStringList cut;
    for (int n = 1; n <= 4; ++n) {
      auto* l = busy->findChild<QLabel*>(QStringLiteral("tileLine%1").arg(n));
      QVERIFY(l);
      const qreal need = QFontMetricsF(l->font()).horizontalAdvance(l->text());
      if (need > l->contentsRect().width())
        cut << QStringLiteral("line %1 \"%2\" needs %3 px, has %4 at %5 pt")
                   .arg(n)
                   .arg(l->text())
                   .arg(need)
                   .arg(l->contentsRect().width())
                   .arg(l->font().pointSizeF());
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    // The first line keeps a readable size (its style is 14 points).
    QVERIFY(busy->findChild<QLabel*>(QStringLiteral("tileLine1"))->font().pointSizeF() >= 10);
  }

  // Only the shown area's grid holds tiles: another area's tiles are made
  // when its tab is chosen, and the tiles of the area left go; the mark
  // follows the chosen tab.
  void onlyTheShownAreaHasTiles() {
    Json floor = standardFloor();
    floor[1] = areaJson(2, "Teras", 1, 4, Json::array({tableJson(21, "T1", 1), tableJson(22, "T2", 2)}));
    auto* pos = openPos(floor);
    QTRY_COMPARE(tiles(pos, 1).size(), 4);
    QVERIFY(tiles(pos, 2).isEmpty());
    QVERIFY(tiles(pos, 3).isEmpty());

    pos->tabBar()->setCurrentIndex(1);
    QTRY_COMPARE(tileNames(pos, 2), (QStringList{"table_21", "table_22"}));
    QVERIFY(tiles(pos, 1).isEmpty());
    QCOMPARE(tiles(pos, 2)[1]->property("statusColor").value<QColor>(),
             toQColor(FloorRules::tableStatusColor(2)));
    QVERIFY(pos->tabBar()->tabIcon(0).isNull());
    QVERIFY(!pos->tabBar()->tabIcon(1).isNull());

    // Back to the first area: its tiles again, and a tap reads its area.
    pos->tabBar()->setCurrentIndex(0);
    QTRY_COMPARE(tiles(pos, 1).size(), 4);
    QVERIFY(tiles(pos, 2).isEmpty());
    QVERIFY(!pos->tabBar()->tabIcon(0).isNull());
    QVERIFY(pos->tabBar()->tabIcon(1).isNull());
    QTest::mouseClick(tiles(pos, 1)[1], Qt::LeftButton);
    QTRY_COMPARE(orderPages_.size(), 1u);
    QCOMPARE(orderPages_[0].tableId, 12);
    QCOMPARE(orderPages_[0].priceTagID, 3);
    QCOMPARE(orderPages_[0].tableParentId, 1);
  }

  // Columns change only above each limit of the page's width.
  void gridColumnsFollowPageWidth_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("columns");
    QTest::newRow("1281") << 1281 << 8;
    QTest::newRow("1280") << 1280 << 6;
    QTest::newRow("901") << 901 << 6;
    QTest::newRow("900") << 900 << 4;
    QTest::newRow("600") << 600 << 3;
  }
  void gridColumnsFollowPageWidth() {
    QFETCH(int, width);
    QFETCH(int, columns);
    nav_->resize(width, 720);
    Json many = Json::array();
    for (int i = 1; i <= 12; ++i) many.push_back(tableJson(100 + i, "T", 1));
    auto* pos = openPos(Json::array({areaJson(1, "Salon", 1, 1, many)}));
    QTRY_COMPARE(tiles(pos, 1).size(), 12);
    QTRY_VERIFY(tiles(pos, 1)[0]->width() > 1);
    QSet<int> rowOneX;
    const int firstY = tiles(pos, 1)[0]->y();
    for (QPushButton* b : tiles(pos, 1))
      if (b->y() == firstY) rowOneX.insert(b->x());
    QCOMPARE(rowOneX.size(), columns);
    QCOMPARE(tiles(pos, 1)[0]->x(), 3);
    // A landscape page gives the tiles its own shape, a portrait one 2:1.
    const QPushButton* t = tiles(pos, 1)[0];
    const double expected = FloorRules::tileAspect(pos->width(), pos->height());
    QVERIFY(qAbs(double(t->width()) / t->height() - expected) < 0.1);
  }

  // The search text (without a menu filter), then the menu filters, which
  // ignore the search text; the filter menu is only on restaurant areas.
  void filterMenuAndSearch() {
    auto* pos = openPos(standardFloor());
    QTRY_COMPARE(tiles(pos, 1).size(), 4);

    QTest::mouseClick(pos->findChild<QToolButton*>(QStringLiteral("posSearch")), Qt::LeftButton);
    QLineEdit* field = nullptr;
    QTRY_VERIFY((field = nav_->findChild<QLineEdit*>(QStringLiteral("posSearchField"))));
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("Salon"));
    QTRY_COMPARE(tileNames(pos, 1), (QStringList{"table_11", "table_12", "table_14"}));
    field->setText(QStringLiteral("SALON"));  // letter case and Turkish letters fold
    QTRY_COMPARE(tileNames(pos, 1), (QStringList{"table_11", "table_12", "table_14"}));
    field->setText(QStringLiteral("salon 1"));
    QTRY_COMPARE(tileNames(pos, 1), (QStringList{"table_11"}));
    field->setText(QStringLiteral("salonx"));
    QTRY_COMPARE(tileNames(pos, 1), QStringList{});
    field->setText(QStringLiteral("Salon"));
    // A tap outside closes the dialog; the text stays.
    nav_->top()->barrierTapped();
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(pos));
    QCOMPARE(pos->searchText(), QStringLiteral("Salon"));

    QTest::mouseClick(pos->filterButton(), Qt::LeftButton);
    QVERIFY(pos->filterMenu()->isVisible());
    QTest::mouseClick(pos->findChild<QPushButton*>(QStringLiteral("filterDoluMasalar")), Qt::LeftButton);
    QVERIFY(!pos->filterMenu()->isVisible());
    // Occupied tables whatever the search text ("Teras 3" included).
    QTRY_COMPARE(tileNames(pos, 1), (QStringList{"table_12", "table_13", "table_14"}));

    QTest::mouseClick(pos->filterButton(), Qt::LeftButton);
    QTest::mouseClick(pos->findChild<QPushButton*>(QStringLiteral("filterMasalarim")), Qt::LeftButton);
    QTRY_COMPARE(tileNames(pos, 1), QStringList{"table_12"});  // "12,5" holds the user's id 5

    QTest::mouseClick(pos->filterButton(), Qt::LeftButton);
    QTest::mouseClick(pos->findChild<QPushButton*>(QStringLiteral("filterTumMasalar")), Qt::LeftButton);
    QTRY_COMPARE(tiles(pos, 1).size(), 4);

    // The filter survives a tab change; the take-away area shows no filter button.
    QTest::mouseClick(pos->tabBar(), Qt::LeftButton, {}, pos->tabBar()->tabRect(1).center());
    QTRY_COMPARE(pos->selectedIndex(), 1);
    QVERIFY(!pos->filterButton()->isVisible());
    QCOMPARE(pos->titleLabel()->text(), QStringLiteral("Gel Al"));
    QVERIFY(pos->tableFilter() == TableFilter::TumMasalar);
    QCOMPARE(pos->body()->currentIndex(), 1);
  }

  // A hub TableStatus message reloads the floor; a floor with fewer areas
  // leaves a valid selected tab.
  void hubReloadsAndClampsTheSelectedArea() {
    QVERIFY(connectAppHub(QStringLiteral("user-guid")));
    auto* pos = openPos(standardFloor());
    QTRY_COMPARE(pos->tabBar()->count(), 3);
    pos->tabBar()->setCurrentIndex(2);
    QTRY_COMPARE(pos->selectedIndex(), 2);
    QCOMPARE(pos->titleLabel()->text(), QStringLiteral("Bahçe"));

    // A table changes its status.
    QVERIFY(floor_->setTableField(31, "tableStatusID", 5));
    QCOMPARE(floor_->pushTableStatus(), 1);
    QTRY_COMPARE(
        tiles(pos, 3).value(0) ? tiles(pos, 3)[0]->property("statusColor").value<QColor>() : QColor(),
        QColor(0xCC, 0x99, 0x00));
    QCOMPARE(office_->requestsTo("/api/table/getall").size(), 2u);
    QCOMPARE(pos->selectedIndex(), 2);
    // The bar names the selected area, not the last one with a free table.
    QCOMPARE(pos->titleLabel()->text(), QStringLiteral("Bahçe"));

    // Two areas fewer: the selection moves to the last area left.
    floor_->setFloor(Json::array({areaJson(1, "Salon", 1, 3, Json::array({tableJson(11, "Salon 1", 1)}))}));
    floor_->pushTableStatus();
    QTRY_COMPARE(pos->tabBar()->count(), 1);
    QCOMPARE(pos->selectedIndex(), 0);
    QCOMPARE(pos->titleLabel()->text(), QStringLiteral("Salon"));
    QCOMPARE(pos->tabBar()->currentIndex(), 0);
    QCOMPARE(pos->body()->currentIndex(), 0);
    QCOMPARE(tileNames(pos, 1), QStringList{"table_11"});
    QVERIFY(pos->filterButton()->isVisible());

    // Other kinds and undecodable messages change nothing.
    office_->hub().pushText("ReceiveMessage", "not json");
    office_->hub().pushText("ReceiveMessage", R"({"ProcessType":1})");
    floor_->pushTableStatus();
    QTRY_COMPARE(office_->requestsTo("/api/table/getall").size(), 4u);
    QTest::qWait(50);
    QCOMPARE(office_->requestsTo("/api/table/getall").size(), 4u);
  }

  // A flood of table changes: 10,000 arrive while a held floor answer is on
  // its way; every one is handled, one load is in flight and one waits (no
  // request per message), a tap on another area's tab is answered meanwhile,
  // and after the held answer only the one waiting load goes.
  void aFloodOfTableChangesRunsOneLoadAndQueuesOne() {
    QVERIFY(connectAppHub(QStringLiteral("user-guid")));
    auto* pos = openPos(standardFloor());
    QTRY_COMPARE(pos->tabBar()->count(), 3);
    QCOMPARE(pos->selectedIndex(), 0);
    auto tapSecondArea = [&]() -> QString {
      QTest::mouseClick(pos->tabBar(), Qt::LeftButton, {}, pos->tabBar()->tabRect(1).center());
      if (!QTest::qWaitFor([&] { return pos->selectedIndex() == 1; }, 2000))
        return QStringLiteral("a tap during the flood was not answered");
      return {};
    };
    FakeReply held = FakeBackOffice::ok(office_->seed().tables);
    held.delay = std::chrono::seconds(20);  // outlasts 10,000 messages on a slow build
    const QString why = hubflood::foldsIntoOneRun(
        *office_, QStringLiteral("/api/table/getall"), held, pos->floorReloads(),
        [&] { QCOMPARE(floor_->pushTableStatus(), 1); }, 10000, tapSecondArea);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    QCOMPARE(pos->tabBar()->count(), 3);
    QCOMPARE(pos->selectedIndex(), 1);
  }

  // A reload that fails keeps the floor shown and says why; the next change
  // loads again.
  void aFailedReloadKeepsTheFloorAndSaysWhy() {
    QVERIFY(connectAppHub(QStringLiteral("user-guid")));
    auto* pos = openPos(standardFloor());
    QTRY_COMPARE(tiles(pos, 1).size(), 4);
    const QList<QPushButton*> before = tiles(pos, 1);

    office_->script("/api/table/getall", FakeBackOffice::invalid(QStringLiteral("Sunucu meşgul"), 500));
    QCOMPARE(floor_->pushTableStatus(), 1);
    QLabel* text = nullptr;
    QTRY_VERIFY((text = nav_->findChild<QLabel*>(QStringLiteral("dialogText"))));
    QVERIFY2(text->text().contains(QString::fromStdString(RestApi::kErrorText)), qPrintable(text->text()));
    QCOMPARE(session().tables().size(), 3u);
    QCOMPARE(pos->tabBar()->count(), 3);
    QCOMPARE(tiles(pos, 1), before);
    QVERIFY(pos->titleLabel()->text() != AppLocalizations::of("yukleniyor"));

    // An answer that does not read as tables is a failure too.
    office_->script("/api/table/getall", FakeBackOffice::ok(Json::array({Json{{"id", "x"}}})));
    floor_->pushTableStatus();
    QTRY_COMPARE(office_->requestsTo("/api/table/getall").size(), 3u);
    QTRY_VERIFY(!pos->floorReloads().running());
    QCOMPARE(session().tables().size(), 3u);
    QCOMPARE(tiles(pos, 1), before);

    // The back office answers again: the change shows.
    QVERIFY(floor_->setTableField(11, "tableStatusID", 2));
    floor_->pushTableStatus();
    QTRY_COMPARE(tiles(pos, 1).value(0)->property("statusColor").value<QColor>(),
                 toQColor(FloorRules::tableStatusColor(2)));
  }

  // Floor loads overtaking each other: the latest answer is drawn, an older
  // one arriving after it is dropped. A failed reload keeps the floor shown
  // and says why.
  void latestFloorWinsAndAFailedReloadKeepsIt() {
    auto* pos = openPos(standardFloor());
    QTRY_COMPARE(pos->tabBar()->count(), 3);
    QTRY_COMPARE(pos->answeredFloorLoads(), 1u);
    // The back office's own shape of a floor, as its route answers it.
    const auto complete = [](const Json& areas) {
      Json out = Json::array();
      for (const Json& a : areas) out.push_back(FloorRoutes::completeTable(a, 0));
      return out;
    };
    FakeReply slowOld = FakeBackOffice::ok(complete(standardFloor()));
    slowOld.delay = std::chrono::milliseconds(400);
    Json newer = standardFloor();
    newer.push_back(areaJson(4, "Teras", 1, 6, Json::array({tableJson(41, "T1", 1)})));
    office_->script("/api/table/getall", slowOld);
    office_->script("/api/table/getall", FakeBackOffice::ok(complete(newer)));
    ui::spawn(pos, pos->FillTables(), "test.FillTables");
    QTRY_COMPARE(office_->requestsTo("/api/table/getall").size(), 2u);
    ui::spawn(pos, pos->FillTables(), "test.FillTables");
    QTRY_COMPARE(pos->tabBar()->count(), 4);
    QTRY_COMPARE(pos->answeredFloorLoads(), 3u);
    QCOMPARE(pos->tabBar()->count(), 4);
    QCOMPARE(session().tables().size(), 4u);

    FakeReply broken;
    broken.status = 500;
    broken.body = "oops";
    office_->script("/api/table/getall", broken);
    ui::spawn(pos, pos->FillTables(), "test.FillTables");
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QVERIFY(!uitest::closeMessage(nav_.get()).isEmpty());
    QCOMPARE(pos->tabBar()->count(), 4);
    QCOMPARE(session().tables().size(), 4u);
    QCOMPARE(pos->titleLabel()->text(), QStringLiteral("  Salon "));
    // An answer that does not read is a failure too.
    office_->script("/api/table/getall", FakeBackOffice::ok(Json{{"id", 1}}));
    ui::spawn(pos, pos->FillTables(), "test.FillTables");
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::closeMessage(nav_.get()), QString::fromUtf8(RestApi::kErrorText));
    QCOMPARE(session().tables().size(), 4u);
  }

  // A table change redraws that table's tile only: the other tiles stay the
  // same widgets, in the same places.
  void hubPushRedrawsOnlyTheChangedTile() {
    QVERIFY(connectAppHub(QStringLiteral("user-guid")));
    auto* pos = openPos(standardFloor());
    QTRY_COMPARE(tiles(pos, 1).size(), 4);
    QTRY_VERIFY(tiles(pos, 1)[0]->width() > 1);
    const QList<QPushButton*> before = tiles(pos, 1);
    QList<QRect> places;
    for (QPushButton* b : before) places << b->geometry();
    const QString firstLine = line(before[2], 2);

    QVERIFY(floor_->setTableField(13, "tableStatusID", 2));
    QCOMPARE(floor_->pushTableStatus(), 1);
    QTRY_COMPARE(tiles(pos, 1).value(2)->property("statusColor").value<QColor>(),
                 toQColor(FloorRules::tableStatusColor(2)));
    QCOMPARE(pos->floorView()->lastRedrawn(), 1);
    QCOMPARE(tiles(pos, 1), before);
    for (int i = 0; i < before.size(); ++i) QCOMPARE(before[i]->geometry(), places[i]);
    QCOMPARE(line(before[2], 2), firstLine);

    // A table gone and one back: the order follows the answer.
    floor_->setFloor(
        Json::array({areaJson(1, "Salon", 1, 3,
                              Json::array({tableJson(15, "Salon 5", 1), tableJson(12, "Salon 2", 2),
                                           tableJson(11, "Salon 1", 1)}))}));
    floor_->pushTableStatus();
    QTRY_COMPARE(tileNames(pos, 1), (QStringList{"table_15", "table_12", "table_11"}));
    QVERIFY(tiles(pos, 1)[2] == before[0]);  // Salon 1 kept its tile
    QVERIFY(tiles(pos, 1)[0]->x() < tiles(pos, 1)[2]->x());

    // A tap opens the table as the last answer gave it.
    QTest::mouseClick(tiles(pos, 1)[1], Qt::LeftButton);
    QTRY_COMPARE(orderPages_.size(), 1u);
    QCOMPARE(orderPages_[0].tableId, 12);
  }

  // The floor's hub handler goes with the page: ten visits leave one handler
  // while the floor is shown and none once it closed.
  void tenVisitsKeepOneHubHandler() {
    QVERIFY(connectAppHub(QStringLiteral("user-guid")));
    floor_->setFloor(standardFloor());
    Page* root = nav_->top();
    const std::size_t before = session().hub().handlerCount("ReceiveMessage");
    for (int visit = 0; visit < 10; ++visit) {
      wing::FloorRoutes::current().openPos(root);
      QPointer<MyPos> pos = dynamic_cast<MyPos*>(nav_->top());
      QVERIFY(pos);
      QTRY_COMPARE(pos->tabBar()->count(), 3);
      QCOMPARE(session().hub().handlerCount("ReceiveMessage"), before + 1);
      pos->finish(true);
      QTRY_VERIFY_WITH_TIMEOUT(!pos, uitest::kWaitMs);
      QCOMPARE(session().hub().handlerCount("ReceiveMessage"), before);
    }
    // A table change after the visits reaches no closed floor.
    const std::size_t loads = office_->requestsTo("/api/table/getall").size();
    QCOMPARE(floor_->pushTableStatus(), 1);
    QTest::qWait(50);
    QCOMPARE(office_->requestsTo("/api/table/getall").size(), loads);
  }

  // No area: the loading title stays and a message says so.
  void emptyFloorSaysSo() {
    auto* pos = openPos(Json::array());
    QLabel* text = nullptr;
    QTRY_VERIFY((text = nav_->findChild<QLabel*>(QStringLiteral("dialogText"))));
    QVERIFY(text->text().contains(QStringLiteral("Tanımlı departman bulunamadı")));
    QCOMPARE(pos->titleLabel()->text(), AppLocalizations::of("yukleniyor"));
    QVERIFY(!pos->filterButton()->isVisible());
    QVERIFY(!pos->findChild<QToolButton*>(QStringLiteral("posPlus")));
  }

  // A tap opens the table's Order page with the AREA's price tag; another
  // user's table asks first.
  void tappingATableOpensItsOrderPage() {
    Json floor = standardFloor();
    floor[0]["parentTable"][3]["activeUserID"] = 9;
    floor[0]["parentTable"][3]["activeUserName"] = "Veli";
    floor[0]["parentTable"][0]["activeUserID"] = 5;  // the user himself
    auto* pos = openPos(floor);
    QTRY_COMPARE(tiles(pos, 1).size(), 4);

    QTest::mouseClick(tiles(pos, 1)[0], Qt::LeftButton);
    QTRY_COMPARE(orderPages_.size(), 1u);
    const TableInfo& info = orderPages_[0];
    QCOMPARE(info.tableId, 11);
    QCOMPARE(info.tableName, std::string("  Salon  - Salon 1"));
    QCOMPARE(info.priceTagID, 3);
    QVERIFY(info.vendorType == VendorType::Restaurant);
    QCOMPARE(info.tableParentId, 1);
    QCOMPARE(info.tableStatusID, 1);
    QCOMPARE(info.checksId, 0);

    // Another user is active: "no" opens nothing, "yes" opens the page.
    QTest::mouseClick(tiles(pos, 1)[3], Qt::LeftButton);
    QPushButton* no = nullptr;
    QTRY_VERIFY((no = nav_->top()->findChild<QPushButton*>(QStringLiteral("dialogNo"))));
    QVERIFY(nav_->top()
                ->findChild<QLabel*>(QStringLiteral("dialogText"))
                ->text()
                .contains(QStringLiteral("Veli")));
    QTest::mouseClick(no, Qt::LeftButton);
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(pos));
    QCOMPARE(orderPages_.size(), 1u);
    QTest::mouseClick(tiles(pos, 1)[3], Qt::LeftButton);
    QPushButton* yes = nullptr;
    QTRY_VERIFY((yes = nav_->top()->findChild<QPushButton*>(QStringLiteral("dialogYes"))));
    QTest::mouseClick(yes, Qt::LeftButton);
    QTRY_COMPARE(orderPages_.size(), 2u);
    QCOMPARE(orderPages_[1].tableId, 14);
    QCOMPARE(orderPages_[1].priceTagID, 3);  // not the table's own 9
    // The floor is not reloaded by the page's return.
    QCOMPARE(office_->requestsTo("/api/table/getall").size(), 1u);
  }

  // With the PIN pad and its automatic logout, the PIN pad opens when the
  // Order page returns; without auto-logout the title bar has a lock instead.
  void pinPadAfterTheOrderPage() {
    session().editUser()->user.isActivePinPad = true;
    session().editUser()->user.isActivePinPadAutoLogout = true;
    auto* pos = openPos(standardFloor());
    QTRY_COMPARE(tiles(pos, 1).size(), 4);
    QVERIFY(!pos->findChild<QToolButton*>(QStringLiteral("posLock")));
    QTest::mouseClick(tiles(pos, 1)[0], Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<PinPad*>(nav_->top()));
    QVERIFY(session().user().user.isOpenPinPad);
    nav_->top()->finish(true);
    QTRY_VERIFY(!session().user().user.isOpenPinPad);
    QCOMPARE(nav_->top(), static_cast<Page*>(pos));

    session().editUser()->user.isActivePinPadAutoLogout = false;
    pos->setTableFilter(TableFilter::TumMasalar);  // a rebuild follows the user
    QToolButton* lock = pos->findChild<QToolButton*>(QStringLiteral("posLock"));
    QVERIFY(lock);
    QTest::mouseClick(tiles(pos, 1)[0], Qt::LeftButton);
    QTRY_COMPARE(orderPages_.size(), 2u);
    QTest::qWait(20);
    QCOMPARE(nav_->top(), static_cast<Page*>(pos));  // no automatic lock
    QTest::mouseClick(lock, Qt::LeftButton);
    QTRY_VERIFY(qobject_cast<PinPad*>(nav_->top()));
    QVERIFY(session().user().user.isOpenPinPad);
    nav_->top()->finish(true);
    QTRY_VERIFY(!session().user().user.isOpenPinPad);
  }

  // Title-bar buttons: drawer, courier map, order without a table, temporary table.
  void titleBarShortcuts() {
    uitest::grant({63, 87}, 15);
    session().editUser()->user.guid = "g 1";
    RecordingBrowser browser;
    const std::vector<std::string>& urls = browser.urls;
    std::vector<std::pair<int, int>> tempAsks;
    order_.openNewTempTableFn = [&tempAsks](QWidget*, int parent, int table) {
      tempAsks.emplace_back(parent, table);
      Tables t;
      t.id = 77;
      t.name = "Geçici 1";
      t.parentID = parent;
      t.productPriceTagID = 8;
      return answerTable(t);
    };
    auto* pos = openPos(standardFloor());
    QTRY_COMPARE(tiles(pos, 1).size(), 4);
    QStringList names;
    for (QToolButton* b : pos->findChildren<QToolButton*>())
      if (b->objectName().startsWith("pos") && b->objectName() != "posBack" && b->objectName() != "posFilter")
        names << b->objectName();
    QCOMPARE(names, (QStringList{"posCourierMap", "posSearch", "posDrawer", "posNoTableOrder", "posPlus"}));

    QTest::mouseClick(pos->findChild<QToolButton*>(QStringLiteral("posDrawer")), Qt::LeftButton);
    QTRY_COMPARE(floor_->drawerOpens, 1);
    QCOMPARE(office_->requestsTo("/api/drawer/open")[0].method, QByteArray("GET"));

    QTest::mouseClick(pos->findChild<QToolButton*>(QStringLiteral("posCourierMap")), Qt::LeftButton);
    QCOMPARE(urls.size(), 1u);
    QCOMPARE(urls[0], webBaseUrl() + "/CourierMaps?u=g%201");

    // Order without a table: then the floor reloads.
    QTest::mouseClick(pos->findChild<QToolButton*>(QStringLiteral("posNoTableOrder")), Qt::LeftButton);
    QTRY_COMPARE(orderEntries_.size(), 1u);
    QCOMPARE(orderEntries_[0].tableName, std::string("Tanımsız Masa Siparişi"));
    QCOMPARE(orderEntries_[0].priceTagID, 3);
    QCOMPARE(orderEntries_[0].tableId, 0);
    QTRY_COMPARE(office_->requestsTo("/api/table/getall").size(), 2u);

    // Plus on a restaurant area: a temporary table, opened with its own price tag.
    QTRY_VERIFY(pos->findChild<QToolButton*>(QStringLiteral("posPlus")));
    QTest::mouseClick(pos->findChild<QToolButton*>(QStringLiteral("posPlus")), Qt::LeftButton);
    QTRY_COMPARE(orderPages_.size(), 1u);
    QCOMPARE(tempAsks, (std::vector<std::pair<int, int>>{{1, 0}}));
    QCOMPARE(orderPages_[0].tableId, 77);
    QCOMPARE(orderPages_[0].tableName, std::string("Geçici 1"));
    QCOMPARE(orderPages_[0].priceTagID, 8);
    QTRY_COMPARE(office_->requestsTo("/api/table/getall").size(), 3u);

    // On the take-away area the question mark does nothing.
    pos->tabBar()->setCurrentIndex(1);
    QTRY_COMPARE(pos->selectedIndex(), 1);
    QTRY_VERIFY(pos->findChild<QToolButton*>(QStringLiteral("posNoTableOrder")));
    QTest::mouseClick(pos->findChild<QToolButton*>(QStringLiteral("posNoTableOrder")), Qt::LeftButton);
    QTest::qWait(20);
    QCOMPARE(orderEntries_.size(), 1u);
  }
};

QTEST_MAIN(PosTest)
#include "pos_test.moc"
