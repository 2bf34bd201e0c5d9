// The road of a table order, end to end, as a waiter walks it against the
// fake back office with every demo route: the login page, the Home page (and
// the PIN pad it opens for the admin), the "pos" tile, the floor, an empty
// table, its Order page (and the pax sheet when it asks), order entry with a
// plain product and the demo set menu through the product page, the send,
// back on the floor the table in its occupied colour after the hub's reload,
// and the same table opened again listing what was sent.
#include <QCoroTask>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "AppBench.h"
#include "FakeBackOffice.h"
#include "MyApp.h"
#include "Pages/floor/Pos.h"
#include "Pages/messages/Announcements.h"
#include "Pages/order/Order.h"
#include "Pages/orderentry/NewOrderProduct.h"
#include "Pages/orderentry/OrderEntryPage.h"
#include "Pages/shell/Home.h"
#include "Pages/shell/LoginPage.h"
#include "Pages/shell/PinPad.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "Session/Startup.h"
#include "UiTestUtil.h"
#include "demo_routes.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "platform/settings/SettingsStore.h"

namespace {

// The demo floor's first table and the occupied colour of a tile.
constexpr int kTable = 101;
const QColor kOccupied(0x05, 0x85, 0x07);

}  // namespace

class OrderRoadTest : public uitest::RunnerTest {
  Q_OBJECT
 private:
  uitest::AppBench bench_;
  std::unique_ptr<MyApp> root_;

  Navigator* nav() const { return root_->navigator(); }
  Page* top() const { return nav()->top(); }

  template <class W>
  W* shown(const QString& name) const {
    Page* p = top();
    if (!p) return nullptr;
    for (W* w : p->findChildren<W*>(name))
      if (w->isVisible()) return w;
    return nullptr;
  }
  // Clicks the shown button of that name on the top page, waiting for it.
  bool click(const QString& name) {
    QAbstractButton* b = nullptr;
    if (!QTest::qWaitFor([&] { return (b = shown<QAbstractButton>(name)) != nullptr && b->isEnabled(); },
                         uitest::kWaitMs) &&
        b)
      qWarning().noquote() << "button" << name << "stays disabled";
    if (!b) {
      qWarning().noquote() << "no shown button" << name << "on"
                           << (top() ? top()->metaObject()->className() : "-");
      return false;
    }
    QTest::mouseClick(b, Qt::LeftButton);
    return true;
  }

  // What the app puts over the page the road goes on to by itself (the PIN
  // pad, unread announcements, a message): dealt with as a user would, until
  // a page of type T is on top.
  template <class T>
  T* settleOn(int timeoutMs = uitest::kWaitMs) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
      Page* p = top();
      if (auto* t = dynamic_cast<T*>(p)) {
        (void)uitest::settleRunner();  // a pop-up the page opens after its first frame
        if (top() == p) return t;
        continue;
      }
      if (auto* pad = dynamic_cast<PinPad*>(p)) {
        for (int i = 0; i < 4; ++i)
          QTest::mouseClick(pad->keyPad()->key(0), Qt::LeftButton);  // the admin's PIN
      } else if (auto* reader = dynamic_cast<AnnouncementPage*>(p)) {
        reader->okButton()->click();
      } else if (uitest::topDialog(nav())) {
        qWarning().noquote() << "message on the road:" << uitest::closeMessage(nav());
      }
      QTest::qWait(20);
    }
    qWarning().noquote() << "still on" << (top() ? top()->metaObject()->className() : "-");
    return nullptr;
  }

  QPushButton* tableTile(PosState* pos, int tableId) const {
    return pos->findChild<QPushButton*>(QStringLiteral("table_%1").arg(tableId));
  }

 private Q_SLOTS:
  void initTestCase() {
    startRunner();
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    QVERIFY(AppLocalizations::instance().load("tr"));
    session().setHubClient(&SignalR::instance());
    QVERIFY(bench_.open([](FakeBackOffice& office) { addDemoRoutes(office); }));
  }
  void cleanupTestCase() {
    root_.reset();
    QVERIFY(bench_.close());
    stopRunner();
  }

  void tableOrderFromLoginToTheFloorAndBack() {
    // Login.
    root_ = std::make_unique<MyApp>();
    root_->resize(1280, 720);
    root_->build();
    root_->show();
    LoginPage* login = nullptr;
    QTRY_VERIFY((login = dynamic_cast<LoginPage*>(top())) && login->mounted());
    QVERIFY(uitest::settleRunner());  // the login page's after-first-frame step
    QTest::keyClicks(login->companyField(), "1");
    QTest::keyClicks(login->userNameField(), "admin");
    QTest::keyClicks(login->passwordField(), "1234");
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);

    // Home, past the PIN pad.
    HomeState* home = settleOn<HomeState>();
    QVERIFY(home);
    QCOMPARE(session().user().user.userName, std::string("admin"));
    QVERIFY(bench_.office->session(QString::fromStdString(session().userCredentials())));
    QToolButton* posTile = home->tileButton(QStringLiteral("pos"));
    QVERIFY(posTile);
    QVERIFY(posTile->property("granted").toBool());
    QTest::mouseClick(posTile, Qt::LeftButton);

    // The floor: the table is empty.
    PosState* pos = settleOn<PosState>();
    QVERIFY(pos);
    QTRY_VERIFY_WITH_TIMEOUT(tableTile(pos, kTable) && tableTile(pos, kTable)->isVisible(), uitest::kWaitMs);
    QVERIFY(tableTile(pos, kTable)->property("statusColor").value<QColor>() != kOccupied);
    QTRY_VERIFY_WITH_TIMEOUT(
        session().hubBuilt() && session().hub().state() == hub::HubConnectionState::Connected,
        uitest::kWaitMs);
    QTest::mouseClick(tableTile(pos, kTable), Qt::LeftButton);

    // The Order page of the empty table, then the pax sheet or order entry.
    QTRY_VERIFY_WITH_TIMEOUT(dynamic_cast<OrderState*>(top()) || dynamic_cast<OrderEntryPage*>(top()) ||
                                 top()->objectName() == QStringLiteral("paxSheet"),
                             uitest::kWaitMs);
    QVERIFY(nav()->pages().size() >= 3);
    auto* orderPage = qobject_cast<OrderState*>(nav()->pages().at(nav()->pages().indexOf(pos) + 1));
    QVERIFY(orderPage);
    QCOMPARE(orderPage->tableInfo.tableId, kTable);
    QTRY_VERIFY(bench_.office->requestsTo("/api/table/UpdateTableActiveUser").size() == 1);
    // The demo branch asks for the pax of a new table: two adults, as the sheet offers.
    QTRY_COMPARE_WITH_TIMEOUT(top()->objectName(), QStringLiteral("paxSheet"), uitest::kWaitMs);
    QVERIFY(click(QStringLiteral("paxOk")));
    OrderEntryPage* entry = settleOn<OrderEntryPage>();
    QVERIFY(entry);
    QCOMPARE(entry->tableInfo().tableId, kTable);
    QCOMPARE(entry->tableInfo().adultQuantity, 2);

    // A plain product (one portion, no choices): Kola.
    QVERIFY(click(QStringLiteral("category_6")));
    QVERIFY(click(QStringLiteral("product_602")));
    QTRY_COMPARE(entry->newOrders.order.size(), std::size_t(1));
    QCOMPARE(entry->newOrders.order[0].product.id, 602);
    const double kola = entry->total();
    QVERIFY(kola > 0);

    // The demo set menu through the product page: a sauce and a dessert.
    QVERIFY(click(QStringLiteral("categoryBack")));
    QVERIFY(click(QStringLiteral("category_8")));
    QVERIFY(click(QStringLiteral("product_810")));
    NewOrderProductState* product = settleOn<NewOrderProductState>();
    QVERIFY(product);
    QCOMPARE(product->titleLabel()->text(), QStringLiteral("Izgara Menü"));
    QCOMPARE(product->totalLabel()->text(), QStringLiteral("320.00"));
    QVERIFY(click(QStringLiteral("extra_0")));  // Acı Sos 10
    QVERIFY(click(QStringLiteral("tag_0_1")));  // Künefe 60
    QCOMPARE(product->totalLabel()->text(), QStringLiteral("390.00"));
    QVERIFY(click(QStringLiteral("confirmButton")));
    QTRY_COMPARE(top(), static_cast<Page*>(entry));
    QTRY_COMPARE(entry->newOrders.order.size(), std::size_t(2));
    QCOMPARE(entry->newOrders.order[1].product.id, 810);
    QTRY_COMPARE_WITH_TIMEOUT(entry->newOrders.order[1].product.amount, 330.0, uitest::kWaitMs);
    QCOMPARE(entry->total(), kola + 390.0);
    const double sent = entry->total();

    // Send: the Order page closes with the order entry, back on the floor.
    QVERIFY(click(QStringLiteral("bar_gonder")));
    QTRY_VERIFY_WITH_TIMEOUT(bench_.office->requestsTo("/api/order/new").size() == 1, uitest::kWaitMs);
    QVERIFY(settleOn<PosState>() == pos);
    QCOMPARE(nav()->pages().indexOf(pos), nav()->pages().size() - 1);

    // The back office has the sale on the table, the table occupied and released.
    const rec::Json body = bench_.office->requestsTo("/api/order/new")[0].json();
    QCOMPARE(body["tableID"].get<int>(), kTable);
    QCOMPARE(body["adultQuantity"].get<int>(), 2);
    QCOMPARE(body["Order"].size(), 2u);
    QCOMPARE(body["Order"][0]["Product"]["id"].get<int>(), 602);
    QCOMPARE(body["Order"][1]["Product"]["id"].get<int>(), 810);
    QTRY_COMPARE(bench_.office->requestsTo("/api/table/RemoveTableActiveUser").size(), std::size_t(1));
    QCOMPARE(bench_.office->requestsTo("/api/table/RemoveTableActiveUser")[0].json()["tableID"].get<int>(),
             kTable);
    const rec::Json tables = bench_.office->seed().tables;
    const rec::Json* table = nullptr;
    for (const auto& area : tables)
      for (const auto& t : area["parentTable"])
        if (t["id"].get<int>() == kTable) table = &t;
    QVERIFY(table);
    QCOMPARE((*table)["tableStatusID"].get<int>(), 2);
    QCOMPARE((*table)["activeUserID"].get<int>(), 0);
    QCOMPARE((*table)["netAmount"].get<double>(), sent);

    // The hub's table-status message reloads the floor: the tile turns occupied.
    QTRY_VERIFY_WITH_TIMEOUT(tableTile(pos, kTable) &&
                                 tableTile(pos, kTable)->property("statusColor").value<QColor>() == kOccupied,
                             uitest::kWaitMs);

    // The same table again: its Order page lists what was sent and the total.
    QTest::mouseClick(tableTile(pos, kTable), Qt::LeftButton);
    OrderState* again = settleOn<OrderState>();
    QVERIFY(again);
    QTRY_VERIFY_WITH_TIMEOUT(again->findChildren<QLabel*>(QStringLiteral("orderItemText")).size() >= 2,
                             uitest::kWaitMs);
    QStringList items;
    for (QLabel* l : again->findChildren<QLabel*>(QStringLiteral("orderItemText"))) items << l->text();
    QVERIFY2(items.join('|').contains(QStringLiteral("Kola")), qPrintable(items.join('|')));
    QVERIFY2(items.join('|').contains(QStringLiteral("Izgara Menü")), qPrintable(items.join('|')));
    auto* total = again->findChild<QLabel*>(QStringLiteral("orderTotalAmount"));
    QVERIFY(total);
    QVERIFY2(total->text().contains(QString::number(sent, 'f', 2)), qPrintable(total->text()));
    // The page marks the table as its user's while it loads the sale: no order between the two.
    QTRY_COMPARE(bench_.office->requestsTo("/api/table/UpdateTableActiveUser").size(), std::size_t(2));

    // A second order on the open sale: a tea goes to the same sale and check.
    QVERIFY(click(QStringLiteral("orderNewOrder")));
    OrderEntryPage* more = settleOn<OrderEntryPage>();
    QVERIFY(more);
    const int checksId = more->tableInfo().checksId;
    QVERIFY(checksId > 0);
    QVERIFY(click(QStringLiteral("category_6")));
    QVERIFY(click(QStringLiteral("product_604")));
    QTRY_COMPARE(more->newOrders.order.size(), std::size_t(1));
    const double tea = more->total();
    QVERIFY(tea > 0);
    QVERIFY(click(QStringLiteral("bar_gonder")));
    QTRY_VERIFY_WITH_TIMEOUT(bench_.office->requestsTo("/api/order/new").size() == 2, uitest::kWaitMs);
    QVERIFY(settleOn<PosState>() == pos);
    const rec::Json second = bench_.office->requestsTo("/api/order/new")[1].json();
    QCOMPARE(second["checksID"].get<std::int64_t>(), static_cast<std::int64_t>(checksId));
    QTRY_COMPARE(bench_.office->requestsTo("/api/table/RemoveTableActiveUser").size(), std::size_t(2));
    QTRY_VERIFY_WITH_TIMEOUT(tableTile(pos, kTable)->findChild<QLabel*>(QStringLiteral("tileLine1")) &&
                                 tableTile(pos, kTable)
                                     ->findChild<QLabel*>(QStringLiteral("tileLine1"))
                                     ->text()
                                     .contains(QString::number(sent + tea, 'f', 0)),
                             uitest::kWaitMs);
  }
};

QTEST_MAIN(OrderRoadTest)
#include "order_road_test.moc"
