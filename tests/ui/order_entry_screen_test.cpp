// The order-entry screens driven as a waiter drives them, offscreen, against
// the fake back office: keypad and product buttons, the order lines and their
// swipe actions, the category bar's back arrow, the search, the send (one
// post however often "gonder" is tapped) and leaving unsent.
#include <QCoroTask>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>
#include <QToolButton>
#include <QtTest>

#include "FakeBackOffice.h"
#include "FakeScale.h"
#include "OrderBuilders.h"
#include "Pages/order/Order.h"
#include "Pages/order/OrderRoutes.h"
#include "Pages/orderentry/CategoryBrowser.h"
#include "Pages/orderentry/NewOrder.h"
#include "Pages/orderentry/NewOrderExpanded.h"
#include "Pages/orderentry/OrderEntryRoutes.h"
#include "Pages/orderentry/OrderLinesView.h"
#include "Pages/orderentry/QuantityKeypad.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "routes_entry.h"
#include "routes_orders.h"
#include "style/Theme.h"

namespace {

// One portion ("Porsiyon") priced for price tag `tag`.
ProductPriceMap priceMap(int tag, double amount) {
  return build::priceMap(1, "Porsiyon", tag, amount);
}

Products product(int id, const std::string& name, int categoryID, double price) {
  return build::product(id, name, categoryID, price, 1);
}

Categories cat(int id, int parentID, const std::string& name, bool stopSale = false) {
  return build::category(id, parentID, name, stopSale);
}

// 1 Yemek (Çorba directly, and 11 Kebap: Adana, Urfa with a chosen extra)
// 2 İçecek (Ayran)   3 Kapalı, a stop-sale category (Pizza Kapalı)
void loadCatalogue() {
  session().setCategories({cat(1, 0, "Yemek"), cat(11, 1, "Kebap"), cat(2, 0, "İçecek"),
                           cat(3, 0, "Kapalı", true), cat(4, 0, "Pizza")});
  Products urfa = product(112, "Urfa", 11, 100);
  ExtraProduct cheese;
  cheese.id = 9;
  cheese.name = "Peynir";
  cheese.selected = true;
  cheese.quantity = 1;
  cheese.productPriceMap.push_back(priceMap(1, 10));
  cheese.productPriceMap[0].selected = true;
  urfa.extraProduct.push_back(cheese);
  session().setProducts({product(150, "Çorba", 1, 30), product(111, "Adana", 11, 100), urfa,
                         product(201, "Ayran", 2, 15), product(301, "Pizza Kapalı", 3, 50),
                         product(401, "pizza margherita", 4, 60)});
}

template <class W>
W* find(QWidget* root, const QString& name) {
  return root->findChild<W*>(name);
}

QCoro::Task<> openInto(QWidget* from, TableInfo* info, int* result, bool* done) {
  // The call is made before the co_await (GCC 12 copies temporaries inside a
  // co_await expression bit by bit).
  QCoro::Task<wing::OrderEntryResult> entry =
      wing::OrderEntryRoutes::current().openOrderEntry(from, *info, OrdersItem(), std::vector<OrdersItem>());
  wing::OrderEntryResult left = co_await std::move(entry);
  *info = std::move(left.info);  // the context as the screen left it
  *result = left.closedWith;
  *done = true;
}

QCoro::Task<> openWith(QWidget* from, TableInfo* info, OrdersItem item, int* result, bool* done) {
  QCoro::Task<wing::OrderEntryResult> entry = wing::OrderEntryRoutes::current().openOrderEntry(
      from, *info, std::move(item), std::vector<OrdersItem>());
  wing::OrderEntryResult left = co_await std::move(entry);
  *info = std::move(left.info);  // the context as the screen left it
  *result = left.closedWith;
  *done = true;
}

QCoro::Task<> openTable(QWidget* from, TableInfo info, std::optional<bool>* result, bool* done) {
  QCoro::Task<std::optional<bool>> page = wing::OrderRoutes::current().openOrderPage(from, std::move(info));
  *result = co_await std::move(page);
  *done = true;
}

void click(QAbstractButton* b) {
  QVERIFY2(b, "button not found");
  QTest::mouseClick(b, Qt::LeftButton);
}

// Waits until the button named `name` is there under `root`, then clicks it;
// false when it never came.
bool tapWhenShown(QWidget* root, const char* name) {
  QPushButton* b = nullptr;
  if (!QTest::qWaitFor([&] { return (b = find<QPushButton>(root, QString::fromUtf8(name))) != nullptr; },
                       uitest::kWaitMs))
    return false;
  QTest::mouseClick(b, Qt::LeftButton);
  return true;
}

using uitest::swipe;

}  // namespace

class OrderEntryScreenTest : public uitest::ScreenTest {
  Q_OBJECT
 private:
  OrderRoutes* orders_ = nullptr;
  Page* base_ = nullptr;
  TableInfo info_;
  int result_ = -99;
  bool done_ = false;

  OrderEntryPage* open(bool wide, VendorType vendor, int tableId = 101) {
    session().setIsActiveExpandedOrderScreen(wide);
    info_ = TableInfo{};
    info_.tableId = tableId;
    info_.tableParentId = 1;
    info_.tableName = "Salon 1";
    info_.priceTagID = 1;
    info_.vendorType = vendor;
    result_ = -99;
    done_ = false;
    openInto(base_, &info_, &result_, &done_);
    auto* page = dynamic_cast<OrderEntryPage*>(nav_->top());
    return page;
  }

  // Leaves the screen without sending, saying "evet" to dropping its lines.
  bool leaveUnsent(OrderEntryPage* page) {
    page->actionBack();
    (void)QTest::qWaitFor([&] { return done_ || uitest::topDialog(nav_.get()); }, uitest::kWaitMs);
    if (Page* d = uitest::topDialog(nav_.get()))
      if (QPushButton* yes = find<QPushButton>(d, "dialogYes")) yes->click();
    return QTest::qWaitFor([&] { return done_; }, uitest::kWaitMs);
  }

 private Q_SLOTS:
  void initTestCase() { startRunner(); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    orders_ = &addOrderRoutes(*office_);
    addEntryRoutes(*office_, orders_);
    QVERIFY(connectOffice());
    session().setUser(AuthenticatedUser{});
    session().editUser()->user.languageID = 1;
    session().editUser()->branch.id = 1;
    session().editUser()->branch.isUseSeperator = true;
    session().setIsActiveDualScreen(false);
    loadCatalogue();
    nav_ = std::make_unique<Navigator>();
    nav_->resize(1280, 720);
    nav_->show();
    base_ = new Page;
    nav_->push(base_);
  }
  void cleanup() {
    nav_.reset();
    disconnectOffice();
    session().editProducts()->clear();
    session().editCategories()->clear();
    session().editTables()->clear();
    session().setIsActiveExpandedOrderScreen(false);
  }

  // Both screens work on their own copy of the order context: the opener's
  // value stays as it was while the screen is open, and the route hands the
  // context back as the screen left it when it closes.
  void theRouteHandsTheChangedContextBack() {
    for (const bool wide : {false, true}) {
      OrderEntryPage* page = open(wide, VendorType::Restaurant);
      QVERIFY(page);
      page->tableInfo().customerID = 42;
      page->tableInfo().tableName = "Salon 1 / Ali";
      QCOMPARE(info_.customerID, std::int64_t(0));
      QVERIFY(leaveUnsent(page));
      QCOMPARE(result_, 0);
      QCOMPARE(info_.customerID, std::int64_t(42));
      QCOMPARE(info_.tableName, std::string("Salon 1 / Ali"));
    }
  }

  // The opener's context may go away while the screen is open (a closed
  // opener): the screen and the answer do not depend on it.
  void theOpenersContextMayGoFirst() {
    session().setIsActiveExpandedOrderScreen(false);
    std::optional<wing::OrderEntryResult> left;
    {
      auto gone = std::make_unique<TableInfo>();
      gone->tableId = 101;
      gone->tableName = "Salon 1";
      gone->priceTagID = 1;
      gone->vendorType = VendorType::Restaurant;
      QCoro::Task<wing::OrderEntryResult> entry = wing::OrderEntryRoutes::current().openOrderEntry(
          base_, *gone, OrdersItem(), std::vector<OrdersItem>());
      [](QCoro::Task<wing::OrderEntryResult> t, std::optional<wing::OrderEntryResult>* out) -> QCoro::Task<> {
        *out = co_await std::move(t);
      }(std::move(entry), &left);
    }
    auto* page = dynamic_cast<OrderEntryPage*>(nav_->top());
    QVERIFY(page);
    QCOMPARE(page->tableInfo().tableName, std::string("Salon 1"));
    page->tableInfo().addressID = 7;
    page->actionBack();
    QTRY_VERIFY(left.has_value());
    QCOMPARE(left->closedWith, 0);
    QCOMPARE(left->info.tableId, std::int64_t(101));
    QCOMPARE(left->info.addressID, std::int64_t(7));
  }

  // A waiter opens a table, types 2.5, presses a kebab with a chosen extra
  // and an ayran, sees the lines and the total, and taps "gonder" twice: one
  // order reaches the back office, the screen closes with 1, the table is
  // occupied.
  void tableOrderIsBuiltAndSentOnce() {
    OrderEntryPage* page = open(false, VendorType::Restaurant);
    QVERIFY(page);
    QVERIFY(tapWhenShown(page, "category_1"));
    QVERIFY(tapWhenShown(page, "category_11"));
    QTRY_VERIFY(find<QPushButton>(page, "product_112"));
    auto* typed = find<QLabel>(page, "quantityTyped");
    QVERIFY(typed && !typed->isVisible());
    click(find<QPushButton>(page, "key_2"));
    click(find<QPushButton>(page, "key_."));
    click(find<QPushButton>(page, "key_5"));
    // The typed quantity shows until the product press takes it.
    QVERIFY(typed->isVisible());
    QCOMPARE(typed->text(), QStringLiteral("2.5 \u00D7"));
    click(find<QPushButton>(page, "product_112"));
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    QTRY_VERIFY(!typed->isVisible());
    click(find<QToolButton>(page->browser(), "categoryBack"));  // to Yemek, which holds products
    QTRY_COMPARE(page->selectedCategoryID, 1);
    click(find<QToolButton>(page->browser(), "categoryBack"));  // to the top
    QTRY_COMPARE(page->selectedCategoryID, 0);
    click(find<QPushButton>(page, "category_2"));
    QVERIFY(tapWhenShown(page, "product_201"));
    QTRY_COMPARE(page->lines()->rowCount(), 2);

    SwipeRow* first = page->lines()->row(0);
    QCOMPARE(find<QLabel>(first, "rowQuantity")->text(), QStringLiteral("2.5x Porsiyon"));
    QCOMPARE(find<QLabel>(first, "rowAmount")->text(), QStringLiteral("275.00"));  // (100 + 10) × 2.5
    QCOMPARE(find<QLabel>(page->lines()->row(1), "rowQuantity")->text(), QStringLiteral("1.0x Porsiyon"));
    QCOMPARE(page->total(), 290.0);
    QLabel* total = find<QLabel>(page, "newOrderTotal");
    QVERIFY(total);
    QVERIFY2(total->text().contains(QStringLiteral("290.00")), qPrintable(total->text()));

    QToolButton* send = find<QToolButton>(page->bottomBar(), "bar_gonder");
    QVERIFY(send);
    send->click();
    send->click();
    if (QToolButton* again = find<QToolButton>(page->bottomBar(), "bar_gonder")) again->click();
    QTRY_VERIFY(done_);
    QCOMPARE(result_, 1);
    const auto posts = office_->requestsTo("/api/order/new");
    QCOMPARE(posts.size(), 1u);
    const rec::Json body = posts[0].json();
    QCOMPARE(body["Order"].size(), 2u);
    QCOMPARE(body["Order"][0]["OrderID"].get<int>(), 0);
    QCOMPARE(body["Order"][1]["OrderID"].get<int>(), 1);
    QCOMPARE(body["Order"][0]["Product"]["quantity"].get<double>(), 2.5);
    QCOMPARE(body["Order"][0]["Product"]["extraProduct"][0]["quantity"].get<double>(), 2.5);
    QCOMPARE(body["tableID"].get<int>(), 101);
    const rec::Json* table = orders_->table(101);
    QVERIFY(table);
    QCOMPARE((*table)["tableStatusID"].get<int>(), 2);
  }

  // A quantity text that is no number adds nothing and stays until deleted.
  void badQuantityAddsNothing() {
    OrderEntryPage* page = open(false, VendorType::Restaurant);
    QVERIFY(tapWhenShown(page, "category_2"));
    QTRY_VERIFY(find<QPushButton>(page, "product_201"));
    for (const char* k : {"key_1", "key_.", "key_2", "key_.", "key_3"}) click(find<QPushButton>(page, k));
    click(find<QPushButton>(page, "product_201"));
    QTest::qWait(20);
    QCOMPARE(page->lines()->rowCount(), 0);
    QCOMPARE(page->quantityText, std::string("1.2.3"));
    click(find<QPushButton>(page, "keyDelete"));
    click(find<QPushButton>(page, "product_201"));
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    QCOMPARE(page->newOrders.order[0].product.quantity, 1.0);
  }

  // The category bar's back arrow: the compact screen returns to a parent
  // that holds products, the wide one to the top when the category has no
  // children.
  void backArrowPerLayout() {
    for (bool wide : {false, true}) {
      OrderEntryPage* page = open(wide, VendorType::Restaurant);
      QVERIFY(tapWhenShown(page, "category_1"));
      QVERIFY(tapWhenShown(page, "category_11"));
      QTRY_COMPARE(page->selectedCategoryID, 11);
      QTRY_VERIFY(find<QToolButton>(page->browser(), "categoryBack"));
      click(find<QToolButton>(page->browser(), "categoryBack"));
      QTRY_COMPARE(page->selectedCategoryID, wide ? 0 : 1);
      page->actionBack();
      QTRY_VERIFY(done_);
    }
  }

  // The compact search leaves out stop-sale categories; the wide one lists
  // every name that matches. Case is ignored without the Turkish mapping.
  void searchFiltersOnTheCompactScreenOnly() {
    for (bool wide : {false, true}) {
      OrderEntryPage* page = open(wide, VendorType::Restaurant);
      QTRY_VERIFY(find<QToolButton>(page->bottomBar(), "bar_ara"));
      click(find<QToolButton>(page->bottomBar(), "bar_ara"));
      QTRY_VERIFY(find<QLineEdit>(nav_.get(), "searchField"));
      find<QLineEdit>(nav_.get(), "searchField")->setText(QStringLiteral("PIZZA"));
      QTRY_VERIFY(find<QPushButton>(page->browser(), "product_401"));
      QCOMPARE(find<QPushButton>(page->browser(), "product_301") != nullptr, wide);
      QVERIFY(!page->lines()->isVisible());
      click(find<QPushButton>(nav_.get(), "searchClose"));
      click(find<QPushButton>(page->browser(), "product_401"));
      QTRY_COMPARE(static_cast<int>(page->newOrders.order.size()), 1);
      QVERIFY(!page->isSearchMode);
      QCOMPARE(page->newOrders.order[0].customerID, 0);
      QVERIFY(leaveUnsent(page));
    }
  }

  // The price can only go up: a lower unit price shows the message and keeps
  // the line; "150,5" is read as 150.5.
  void swipedPriceOnlyGoesUp() {
    OrderEntryPage* page = open(false, VendorType::Restaurant);
    QVERIFY(tapWhenShown(page, "category_1"));
    QVERIFY(tapWhenShown(page, "product_150"));
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    swipe(page->lines()->row(0), 200);
    QTRY_VERIFY(page->lines()->row(0)->startShown());
    click(find<QPushButton>(page->lines()->row(0), "swipe_fiyat"));
    QTRY_VERIFY(find<QLineEdit>(nav_.get(), "priceField"));
    find<QLineEdit>(nav_.get(), "priceField")->setText(QStringLiteral("12,5"));
    click(find<QPushButton>(nav_.get(), "priceOk"));
    QTRY_VERIFY(find<QPushButton>(nav_.get(), "dialogOk"));
    click(find<QPushButton>(nav_.get(), "dialogOk"));
    QTRY_VERIFY(!find<QPushButton>(nav_.get(), "dialogOk"));
    QCOMPARE(page->newOrders.order[0].product.amount, 30.0);
    find<QLineEdit>(nav_.get(), "priceField")->setText(QStringLiteral("150,5"));
    click(find<QPushButton>(nav_.get(), "priceOk"));
    QTRY_VERIFY(!find<QLineEdit>(nav_.get(), "priceField"));
    QCOMPARE(page->newOrders.order[0].product.amount, 150.5);
    QTRY_COMPARE(find<QLabel>(page->lines()->row(0), "rowAmount")->text(), QStringLiteral("150.50"));
  }

  // Removing lines on the wide screen by their "sil" swipe never leaves the
  // panel on a line that is gone or on a negative index.
  void wideRemovalClampsTheSelection() {
    auto* page = dynamic_cast<NewOrderExpandedState*>(open(true, VendorType::Restaurant));
    QVERIFY(page);
    QVERIFY(tapWhenShown(page, "category_1"));
    QVERIFY(tapWhenShown(page, "product_150"));
    click(find<QPushButton>(page, "category_11"));
    QVERIFY(tapWhenShown(page, "product_111"));
    click(find<QPushButton>(page, "product_112"));
    QTRY_COMPARE(page->lines()->rowCount(), 3);
    QCOMPARE(page->selectedLineIndex(), 2);
    QCOMPARE(find<QLabel>(page, "panelProductName")->text(), QStringLiteral("Urfa"));

    auto removeRow = [&](int row) {
      swipe(page->lines()->row(row), -200);
      QTRY_VERIFY(page->lines()->row(row)->endShown());
      click(find<QPushButton>(page->lines()->row(row), "swipe_sil"));
    };
    removeRow(2);  // the selected last line
    QTRY_COMPARE(page->lines()->rowCount(), 2);
    QCOMPARE(page->selectedLineIndex(), 1);
    QTRY_COMPARE(find<QLabel>(page, "panelProductName")->text(), QStringLiteral("Adana"));

    // Select the first line by a tap, then remove it.
    QTest::mouseClick(page->lines()->row(0), Qt::LeftButton);
    QTRY_COMPARE(page->selectedLineIndex(), 0);
    removeRow(0);
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    QCOMPARE(page->selectedLineIndex(), 0);
    QVERIFY(page->selectedProduct());
    QCOMPARE(page->selectedProduct()->name, std::string("Adana"));
    QTRY_COMPARE(find<QLabel>(page, "panelProductName")->text(), QStringLiteral("Adana"));
    removeRow(0);
    QTRY_COMPARE(page->lines()->rowCount(), 0);
    QCOMPARE(page->selectedLineIndex(), 0);
    QVERIFY(!page->selectedProduct());
    QVERIFY(!page->panelHeader()->isVisible());
  }

  // A line taken off the top leaves the rows of the others as they were
  // (kept by the products they show, moved up), and a kept row's buttons act
  // on the line it shows now.
  void removedLineKeepsTheOtherRowsAndTheirButtonsFollow() {
    auto* page = dynamic_cast<NewOrderExpandedState*>(open(true, VendorType::Restaurant));
    QVERIFY(page);
    QVERIFY(tapWhenShown(page, "category_1"));
    QVERIFY(tapWhenShown(page, "product_150"));
    click(find<QPushButton>(page, "category_11"));
    QVERIFY(tapWhenShown(page, "product_111"));
    click(find<QPushButton>(page, "product_112"));
    QTRY_COMPARE(page->lines()->rowCount(), 3);
    QPointer<SwipeRow> adana = page->lines()->row(1);
    QPointer<SwipeRow> urfa = page->lines()->row(2);
    QVERIFY(adana && urfa);
    auto removeRow = [&](int row) {
      swipe(page->lines()->row(row), -200);
      QTRY_VERIFY(page->lines()->row(row)->endShown());
      click(find<QPushButton>(page->lines()->row(row), "swipe_sil"));
    };
    removeRow(0);
    QTRY_COMPARE(page->lines()->rowCount(), 2);
    QVERIFY2(adana && page->lines()->row(0) == adana.data(), "the second line's row drawn anew");
    QVERIFY2(urfa && page->lines()->row(1) == urfa.data(), "the third line's row drawn anew");
    QVERIFY(find<QLabel>(adana, "rowName")->text().contains(QStringLiteral("Adana")));

    // The kept row, first now, takes its own line off.
    removeRow(0);
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    QCOMPARE(page->newOrders.order.size(), std::size_t(1));
    QCOMPARE(page->newOrders.order[0].product.name, std::string("Urfa"));
    QVERIFY(urfa && page->lines()->row(0) == urfa.data());
    QVERIFY(leaveUnsent(page));
  }

  // Leaving unsent: a quick sale answers -1; a context without a vendor type
  // (till and report pages) can be left and answers 0; nothing is posted.
  void leavingUnsent() {
    struct Case {
      bool wide;
      VendorType vendor;
      int result;
    } cases[] = {{false, VendorType::HizliSatis, -1},
                 {true, VendorType::HizliSatis, -1},
                 {false, VendorType::Undefined, 0},
                 {true, VendorType::Undefined, 0},
                 {false, VendorType::Paket, 0}};
    for (const Case& c : cases) {
      OrderEntryPage* page = open(c.wide, c.vendor);
      QTRY_VERIFY(find<QToolButton>(page->bottomBar(), "bar_iptal"));
      click(find<QToolButton>(page->bottomBar(), "bar_iptal"));
      QTRY_VERIFY(done_);
      QCOMPARE(result_, c.result);
    }
    QCOMPARE(office_->requestsTo("/api/order/new").size(), 0u);
  }

  // "iptal" (and the back arrow) on an order with lines asks before the lines
  // are lost: "hayir" keeps the screen and its lines, "evet" leaves unsent.
  // Separator lines alone lose nothing and leave at once.
  void leavingWithLinesAsksFirst() {
    for (bool wide : {false, true}) {
      OrderEntryPage* page = open(wide, VendorType::Restaurant);
      QVERIFY(tapWhenShown(page, "category_2"));
      QVERIFY(tapWhenShown(page, "product_201"));
      QTRY_COMPARE(page->lines()->rowCount(), 1);
      for (const char* way : {"bar_iptal", "newOrderBack"}) {
        QToolButton* b = QString::fromLatin1(way) == QLatin1String("bar_iptal")
                             ? find<QToolButton>(page->bottomBar(), way)
                             : find<QToolButton>(page, way);
        click(b);
        QTRY_VERIFY2(uitest::topDialog(nav_.get()), way);
        QCOMPARE(find<QLabel>(uitest::topDialog(nav_.get()), "dialogText")->text(),
                 AppLocalizations::of("eklenen_urunler_silinecek_emin_misiniz"));
        click(find<QPushButton>(uitest::topDialog(nav_.get()), "dialogNo"));
        QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
        QVERIFY(uitest::settleRunner());  // the answer has reached the page
        QVERIFY(!done_);
        QCOMPARE(static_cast<int>(page->newOrders.order.size()), 1);
      }
      click(find<QToolButton>(page->bottomBar(), "bar_iptal"));
      QTRY_VERIFY(uitest::topDialog(nav_.get()));
      click(find<QPushButton>(uitest::topDialog(nav_.get()), "dialogYes"));
      QTRY_VERIFY(done_);
      QCOMPARE(result_, 0);
    }
    session().editUser()->branch.isUseSeperator = true;
    OrderEntryPage* page = open(false, VendorType::Restaurant);
    QTRY_VERIFY(find<QToolButton>(page->bottomBar(), "bar_ayrac"));
    click(find<QToolButton>(page->bottomBar(), "bar_ayrac"));
    QTRY_COMPARE(static_cast<int>(page->newOrders.order.size()), 1);
    click(find<QToolButton>(page->bottomBar(), "bar_iptal"));
    QTRY_VERIFY(done_);
    QCOMPARE(office_->requestsTo("/api/order/new").size(), 0u);
  }

  // The road of a table order: the table's Order page opens order entry at
  // once (no sale yet), the order is sent, the Order page releases the table
  // and closes; the floor shows the table occupied.
  void tableRoadThroughTheOrderPage() {
    session().setIsActiveExpandedOrderScreen(false);
    TableInfo info;
    info.tableId = 102;
    info.tableParentId = 1;
    info.tableName = "Salon 2";
    info.priceTagID = 1;
    info.vendorType = VendorType::Restaurant;
    info.tableStatusID = 1;
    std::optional<bool> closed;
    bool done = false;
    openTable(base_, info, &closed, &done);
    QTRY_VERIFY(dynamic_cast<NewOrderState*>(nav_->top()));
    auto* page = dynamic_cast<NewOrderState*>(nav_->top());
    QVERIFY(tapWhenShown(page, "category_2"));
    QTRY_VERIFY(find<QPushButton>(page, "product_201"));
    click(find<QPushButton>(page, "key_3"));
    click(find<QPushButton>(page, "product_201"));
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    QTRY_VERIFY(find<QLabel>(page, "newOrderTotal") &&
                find<QLabel>(page, "newOrderTotal")->text().contains(QStringLiteral("45.00")));
    click(find<QToolButton>(page->bottomBar(), "bar_gonder"));
    QTRY_VERIFY(done);
    QVERIFY(closed.has_value() && *closed);
    QCOMPARE(office_->requestsTo("/api/order/new").size(), 1u);
    QCOMPARE((*orders_->table(102))["tableStatusID"].get<int>(), 2);
    QVERIFY(orders_->saleOfTableId(102));
    QTRY_COMPARE(orders_->activeUsers.count(102), 0u);  // the release is not awaited
  }

  // A sale and check numbered beyond 32 bits: the Order page hands their ids
  // to order entry and the new order reaches the back office with them whole.
  void idsBeyond32BitsReachTheBackOffice() {
    session().setIsActiveExpandedOrderScreen(false);
    const std::int64_t checksId = 3000000000;
    const std::int64_t checkId = 3000000001;
    orders_->addSale(rec::Json{{"id", checksId},
                               {"check", rec::Json::array({rec::Json{{"id", checkId}, {"checkNo", 1}}})}},
                     103);
    TableInfo info;
    info.tableId = 103;
    info.tableParentId = 1;
    info.tableName = "Salon 3";
    info.priceTagID = 1;
    info.vendorType = VendorType::Restaurant;
    info.tableStatusID = 2;
    std::optional<bool> closed;
    bool done = false;
    openTable(base_, info, &closed, &done);
    QTRY_VERIFY(dynamic_cast<OrderState*>(nav_->top()));
    auto* order = dynamic_cast<OrderState*>(nav_->top());
    QTRY_COMPARE(order->checkId, checkId);  // the sale is loaded
    QCOMPARE(order->checksId, checksId);
    QCOMPARE(order->tableInfo.checksId, checksId);
    click(order->findChild<QToolButton*>("orderNewOrder"));
    QTRY_VERIFY(dynamic_cast<NewOrderState*>(nav_->top()));
    auto* page = dynamic_cast<NewOrderState*>(nav_->top());
    QCOMPARE(page->tableInfo().checksId, checksId);
    QCOMPARE(page->tableInfo().checkId, checkId);
    QVERIFY(tapWhenShown(page, "category_2"));
    QVERIFY(tapWhenShown(page, "product_201"));
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    click(find<QToolButton>(page->bottomBar(), "bar_gonder"));
    QTRY_COMPARE(office_->requestsTo("/api/order/new").size(), 1u);
    const rec::Json body = office_->requestsTo("/api/order/new").front().json();
    QCOMPARE(body["checksID"].get<std::int64_t>(), checksId);
    QCOMPARE(body["checkID"].get<std::int64_t>(), checkId);
    QTRY_VERIFY(done);
    // The back office put the order on that sale.
    const rec::Json* sale = orders_->saleById(checksId);
    QVERIFY(sale);
    QCOMPARE((*sale)["check"][0]["orders"].size(), 1u);
  }

  // A product with a mandatory extra opens the product page from the
  // browser; leaving it by its back arrow keeps the line as it was added.
  void productNeedingChoicesOpensTheProductPage() {
    session().editProducts()[1].isMandortiyExtraProduct = true;  // Adana
    OrderEntryPage* page = open(false, VendorType::Restaurant);
    QVERIFY(tapWhenShown(page, "category_1"));
    QVERIFY(tapWhenShown(page, "category_11"));
    QVERIFY(tapWhenShown(page, "product_111"));
    QTRY_VERIFY(nav_->top() != page);  // the product page is on top
    QCOMPARE(static_cast<int>(page->newOrders.order.size()), 1);
    nav_->pop();
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    QCOMPARE(page->newOrders.order[0].product.name, std::string("Adana"));
    QCOMPARE(page->newOrders.order[0].product.amount, 100.0);
  }

  // A refused order shows the back office's message, keeps the lines and lets
  // "gonder" post the whole order again.
  void refusedOrderCanBeSentAgain() {
    office_->script("/api/order/new", FakeBackOffice::invalid(QStringLiteral("Masa kilitli"), 200), 1);
    OrderEntryPage* page = open(false, VendorType::Restaurant);
    QVERIFY(tapWhenShown(page, "category_2"));
    QVERIFY(tapWhenShown(page, "product_201"));
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    click(find<QToolButton>(page->bottomBar(), "bar_gonder"));
    QTRY_VERIFY(find<QPushButton>(nav_.get(), "dialogOk"));
    QLabel* text = find<QLabel>(nav_.get(), "dialogText");
    QVERIFY(text && text->text().contains(QStringLiteral("Masa kilitli")));
    click(find<QPushButton>(nav_.get(), "dialogOk"));
    QTRY_VERIFY(find<QToolButton>(page->bottomBar(), "bar_gonder") &&
                find<QToolButton>(page->bottomBar(), "bar_gonder")->isEnabled());
    QVERIFY(!done_);
    QCOMPARE(page->lines()->rowCount(), 1);
    click(find<QToolButton>(page->bottomBar(), "bar_gonder"));
    QTRY_VERIFY(done_);
    QCOMPARE(result_, 1);
    QCOMPARE(office_->requestsTo("/api/order/new").size(), 2u);
  }

  // The branch opens the first category at start; buttons carry the name in
  // the user's language upper-cased (plain I for i) and, when asked, the price.
  void startCategoryAndButtonTexts() {
    session().editUser()->branch.isOpenFirstCategory = true;
    session().editUser()->branch.isShowPriceOnButton = true;
    session().editProducts()[0].productName[0].value = "İşkembe çorbası ile";
    OrderEntryPage* page = open(false, VendorType::Restaurant);
    QTRY_COMPARE(page->selectedCategoryID, 1);
    QTRY_VERIFY(find<QPushButton>(page, "product_150"));
    QCOMPARE(find<QPushButton>(page, "product_150")->text(), QStringLiteral("İŞKEMBE ÇORBASI ILE\n30.00"));
  }

  // A held product (released on command) carries the timer of the icon set,
  // not a character the button's font lacks; the others carry no mark.
  void heldProductShowsTheTimerIcon() {
    session().editProducts()[0].isReleaseOrder = true;  // Çorba
    OrderEntryPage* page = open(false, VendorType::Restaurant);
    QVERIFY(tapWhenShown(page, "category_1"));
    QTRY_VERIFY(find<QPushButton>(page, "product_150"));
    QPushButton* held = find<QPushButton>(page, "product_150");
    QVERIFY(held->property("heldMark").toBool());
    QVERIFY(!held->icon().isNull());
    QVERIFY(!held->text().contains(QChar(0x23F1)));
    const QFontMetrics metrics(held->font());
    for (const QChar c : held->text())
      if (!c.isSpace())
        QVERIFY2(metrics.inFont(c), qPrintable(QStringLiteral("no glyph for U+%1").arg(c.unicode(), 4, 16)));
    QVERIFY(tapWhenShown(page, "category_11"));
    QTRY_VERIFY(find<QPushButton>(page, "product_111"));
    QVERIFY(!find<QPushButton>(page, "product_111")->property("heldMark").toBool());
    QVERIFY(find<QPushButton>(page, "product_111")->icon().isNull());
  }

  // A treat asks first, then for the reason; the line is then free.
  void treatAsksAndFreesTheLine() {
    OrderEntryPage* page = open(false, VendorType::Restaurant);
    QVERIFY(tapWhenShown(page, "category_2"));
    QVERIFY(tapWhenShown(page, "product_201"));
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    swipe(page->lines()->row(0), -200);
    QTRY_VERIFY(page->lines()->row(0)->endShown());
    click(find<QPushButton>(page->lines()->row(0), "swipe_ikram"));
    QTRY_VERIFY(find<QPushButton>(nav_.get(), "dialogYes"));
    click(find<QPushButton>(nav_.get(), "dialogYes"));
    QTRY_VERIFY(find<QLineEdit>(nav_.get(), "dialogInput"));
    find<QLineEdit>(nav_.get(), "dialogInput")->setText(QStringLiteral("Doğum günü"));
    click(find<QPushButton>(nav_.get(), "dialogOk"));
    QTRY_COMPARE(page->newOrders.order[0].product.orderItemStatusID, 2);
    QCOMPARE(page->newOrders.order[0].product.reasonNote, std::string("Doğum günü"));
    QCOMPARE(page->total(), 0.0);
    QTRY_VERIFY(find<QLabel>(page->lines()->row(0), "rowName")->text().contains(QStringLiteral(" / ")));
  }

  // "gonder" without lines only shows "eklenmis_urun_yok".
  void sendWithoutLinesOnlyTells() {
    OrderEntryPage* page = open(false, VendorType::Restaurant);
    QTRY_VERIFY(find<QToolButton>(page->bottomBar(), "bar_gonder"));
    click(find<QToolButton>(page->bottomBar(), "bar_gonder"));
    QTRY_VERIFY(find<QPushButton>(nav_.get(), "dialogOk"));
    click(find<QPushButton>(nav_.get(), "dialogOk"));
    QTest::qWait(20);
    QVERIFY(!done_);
    QCOMPARE(office_->requestsTo("/api/order/new").size(), 0u);
  }

  // The separator: "ayrac" appends it, its arrows move it without touching
  // any line's number, it is sent as a line of its own (no price tag), and its
  // cross takes it away without renumbering the lines after it.
  void separatorMovesAndIsSentWithItsNumber() {
    OrderEntryPage* page = open(false, VendorType::Restaurant);
    QVERIFY(tapWhenShown(page, "category_1"));
    QVERIFY(tapWhenShown(page, "product_150"));
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    click(find<QToolButton>(page->bottomBar(), "bar_ayrac"));
    QTRY_COMPARE(page->lines()->rowCount(), 2);
    click(find<QToolButton>(page->browser(), "categoryBack"));  // to the top
    QVERIFY(tapWhenShown(page, "category_2"));
    QVERIFY(tapWhenShown(page, "product_201"));
    QTRY_COMPARE(page->lines()->rowCount(), 3);
    auto ids = [&] {
      std::vector<int> out;
      for (const Order& o : page->newOrders.order) out.push_back(o.orderID);
      return out;
    };
    QCOMPARE(ids(), (std::vector<int>{0, 1, 2}));

    // Down on the separator (row 1), then down again on the last place: nothing.
    click(find<QToolButton>(page->lines()->row(1), "separatorDown"));
    QTRY_VERIFY(page->newOrders.order[2].product.productTypeID == ProductTypes::Seperator);
    QCOMPARE(ids(), (std::vector<int>{0, 2, 1}));
    QTRY_VERIFY(find<QToolButton>(page->lines()->row(2), "separatorDown"));
    click(find<QToolButton>(page->lines()->row(2), "separatorDown"));
    QTest::qWait(20);
    QCOMPARE(ids(), (std::vector<int>{0, 2, 1}));
    // Up twice: first place, then up at the first place changes nothing.
    click(find<QToolButton>(page->lines()->row(2), "separatorUp"));
    QTRY_VERIFY(page->newOrders.order[1].product.productTypeID == ProductTypes::Seperator);
    QTRY_VERIFY(find<QToolButton>(page->lines()->row(1), "separatorUp"));
    click(find<QToolButton>(page->lines()->row(1), "separatorUp"));
    QTRY_VERIFY(page->newOrders.order[0].product.productTypeID == ProductTypes::Seperator);
    QTRY_VERIFY(find<QToolButton>(page->lines()->row(0), "separatorUp"));
    click(find<QToolButton>(page->lines()->row(0), "separatorUp"));
    QTest::qWait(20);
    QCOMPARE(ids(), (std::vector<int>{1, 0, 2}));
    QCOMPARE(page->total(), 45.0);

    click(find<QToolButton>(page->bottomBar(), "bar_gonder"));
    QTRY_VERIFY(done_);
    QCOMPARE(result_, 1);
    const auto posts = office_->requestsTo("/api/order/new");
    QCOMPARE(posts.size(), 1u);
    const rec::Json body = posts[0].json();
    QCOMPARE(body["Order"].size(), 3u);
    QCOMPARE(body["Order"][0]["OrderID"].get<int>(), 1);
    QCOMPARE(body["Order"][0]["ProductPriceTagID"].get<int>(), 0);
    QCOMPARE(body["Order"][0]["Product"]["productTypeID"].get<int>(), 6);
    QCOMPARE(body["Order"][0]["Product"]["selected"].get<bool>(), false);
    QCOMPARE(body["Order"][1]["ProductPriceTagID"].get<int>(), 1);

    // The cross: the lines after it keep their numbers.
    page = open(false, VendorType::Restaurant);
    QTRY_VERIFY(find<QToolButton>(page->bottomBar(), "bar_ayrac"));
    click(find<QToolButton>(page->bottomBar(), "bar_ayrac"));
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    click(find<QPushButton>(page, "category_2"));
    QVERIFY(tapWhenShown(page, "product_201"));
    QTRY_COMPARE(page->lines()->rowCount(), 2);
    click(find<QToolButton>(page->lines()->row(0), "separatorDelete"));
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    QCOMPARE(page->newOrders.order[0].orderID, 1);
  }

  // A floor entry in pool mode offers "park": the order goes as a pool order
  // and the screen closes with 0; other tables have no "park".
  void poolTableParksTheOrder() {
    // A pool area (an order on it carries the area's id) and a plain table.
    Tables pooled;
    pooled.id = 101;
    pooled.isPoolActive = true;
    Tables area;
    area.id = 1;
    Tables plain;
    plain.id = 102;
    area.parentTable = {plain};
    session().setTables({area, pooled});
    OrderEntryPage* page = open(false, VendorType::Restaurant, 102);
    QTRY_VERIFY(find<QToolButton>(page->bottomBar(), "bar_gonder"));
    QVERIFY(!find<QToolButton>(page->bottomBar(), "bar_park"));
    page->actionBack();
    QTRY_VERIFY(done_);

    page = open(false, VendorType::Restaurant, 101);
    QVERIFY(tapWhenShown(page, "category_2"));
    QVERIFY(tapWhenShown(page, "product_201"));
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    QTRY_VERIFY(find<QToolButton>(page->bottomBar(), "bar_park"));
    click(find<QToolButton>(page->bottomBar(), "bar_park"));
    QTRY_VERIFY(done_);
    session().editTables()->clear();
    QCOMPARE(result_, 0);
    const auto posts = office_->requestsTo("/api/order/new");
    QCOMPARE(posts.size(), 1u);
    QCOMPARE(posts[0].json()["isPoolOrder"].get<bool>(), true);
    QCOMPARE(office_->requestsTo("/api/table/PrintBillV2").size(), 0u);
  }

  // A product sold by weight that asks for its quantity, pressed in the
  // category browser, opens the product page at once, which weighs it on the
  // user's scale: the confirmed weight becomes the line's quantity (it is
  // never charged as one unit unweighed).
  void weighedProductIsWeighedOnItsPress() {
    FakeScale scale;
    QVERIFY(scale.start());
    scale.setGreeting("  0.750 kg\n");
    Scale own;
    own.id = 4;
    own.name = "Kasa Terazisi";
    own.ipAddress = "127.0.0.1";
    own.port = scale.port();
    own.connectionTypeID = 1;
    session().editUser()->user.scales = {own};
    session().editUser()->user.scaleID = 4;
    {
      auto products = session().editProducts();
      for (Products& p : *products)
        if (p.id == 150) p.isScaled = p.isRequestQuantityChange = true;
    }
    OrderEntryPage* page = open(false, VendorType::Restaurant);
    QVERIFY(tapWhenShown(page, "category_1"));
    QVERIFY(tapWhenShown(page, "product_150"));
    QTRY_VERIFY(nav_->top() != page);  // the product page, on the press
    Page* productPage = nav_->top();
    QTRY_COMPARE(find<QLineEdit>(productPage, "quantityField")
                     ? find<QLineEdit>(productPage, "quantityField")->text()
                     : QString(),
                 QStringLiteral("0.75"));
    click(find<QPushButton>(productPage, "confirmButton"));
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    QTRY_COMPARE(page->newOrders.order[0].product.quantity, 0.75);
    QCOMPARE(page->newOrders.order[0].product.amount, 22.5);
    QTRY_COMPARE(scale.openClients(), 0);  // the confirmation ended the input
    session().editUser()->user.scales.clear();
    session().editUser()->user.scaleID = 0;
  }

  // A tap on a line opens the product page with that line; its confirmed
  // answer replaces the order, so the line and the total follow it.
  void tappedLineIsEditedOnTheProductPage() {
    OrderEntryPage* page = open(false, VendorType::Restaurant);
    QVERIFY(tapWhenShown(page, "category_1"));
    QVERIFY(tapWhenShown(page, "product_150"));
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    QTest::mouseClick(page->lines()->row(0), Qt::LeftButton);
    QTRY_VERIFY(nav_->top() != page);
    Page* productPage = nav_->top();
    QVERIFY(tapWhenShown(productPage, "quantityPlus"));
    click(find<QPushButton>(productPage, "confirmButton"));
    QTRY_COMPARE(nav_->top(), static_cast<Page*>(page));
    QTRY_COMPARE(page->newOrders.order[0].product.quantity, 2.0);
    QCOMPARE(page->newOrders.order[0].product.amount, 60.0);
    QTRY_COMPARE(find<QLabel>(page->lines()->row(0), "rowQuantity")->text(), QStringLiteral("2.0x Porsiyon"));
    QCOMPARE(page->total(), 60.0);
  }

  // With a label printer each row carries a name button: the typed name goes
  // on the row's product and travels with the order; giving up keeps it.
  void labelNameOfARow() {
    session().editUser()->user.labelPrinterID = 3;
    OrderEntryPage* page = open(false, VendorType::Restaurant);
    QVERIFY(tapWhenShown(page, "category_2"));
    QVERIFY(tapWhenShown(page, "product_201"));
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    QTRY_VERIFY(find<QToolButton>(page->lines()->row(0), "rowLabel"));
    click(find<QToolButton>(page->lines()->row(0), "rowLabel"));
    QTRY_VERIFY(find<QLineEdit>(nav_.get(), "dialogInput"));
    find<QLineEdit>(nav_.get(), "dialogInput")->setText(QStringLiteral("Ayşe"));
    click(find<QPushButton>(nav_.get(), "dialogOk"));
    QTRY_COMPARE(page->newOrders.order[0].product.customer_name, std::string("Ayşe"));
    QTRY_VERIFY(
        find<QToolButton>(page->lines()->row(0), "rowLabel")->text().contains(QStringLiteral("Ayşe")));
    click(find<QToolButton>(page->bottomBar(), "bar_gonder"));
    QTRY_VERIFY(done_);
    const auto posts = office_->requestsTo("/api/order/new");
    QCOMPARE(posts.size(), 1u);
    QCOMPARE(posts[0].json()["Order"][0]["Product"]["customer_name"].get<std::string>(), std::string("Ayşe"));
  }

  // Quick-sale payment items: the compact bar offers the user's cash and card
  // types only without a cash register, the wide bar always; other types and
  // other order kinds get none. "masaya_tasi" is the compact quick sale's.
  void quickSalePaymentItemsPerLayoutAndRegister() {
    PaymentTypes cash;
    cash.paymentTypeID = 1;
    cash.paymentTypeName = "Nakit";
    PaymentTypes card;
    card.paymentTypeID = 2;
    card.paymentTypeName = "Kredi Kartı";
    PaymentTypes voucher;
    voucher.paymentTypeID = 5;
    voucher.paymentTypeName = "Yemek Kartı";
    session().editUser()->user.paymentTypes = {cash, voucher, card};
    struct Case {
      bool wide;
      VendorType vendor;
      int registerId;
      int items;
      bool move;
    } cases[] = {{false, VendorType::HizliSatis, 0, 2, true},
                 {false, VendorType::HizliSatis, 7, 0, true},
                 {true, VendorType::HizliSatis, 7, 2, false},
                 {false, VendorType::Restaurant, 0, 0, false}};
    for (const Case& c : cases) {
      session().editUser()->cashRegister.id = c.registerId;
      OrderEntryPage* page = open(c.wide, c.vendor);
      QTRY_VERIFY(find<QToolButton>(page->bottomBar(), "bar_gonder"));
      const bool hasFirst = find<QToolButton>(page->bottomBar(), "bar_payment_0") != nullptr;
      QCOMPARE(hasFirst, c.items > 0);
      QCOMPARE(static_cast<int>(page->paymentTypes.size()), c.items);
      if (c.items > 0) {
        QVERIFY(
            find<QToolButton>(page->bottomBar(), "bar_payment_0")->text().contains(QStringLiteral("Nakit")));
        QVERIFY(
            find<QToolButton>(page->bottomBar(), "bar_payment_1")->text().contains(QStringLiteral("Kredi")));
      }
      QCOMPARE(find<QToolButton>(page->bottomBar(), "bar_masaya_tasi") != nullptr, c.move);
      page->actionBack();
      QTRY_VERIFY(done_);
    }
    session().editUser()->cashRegister.id = 0;
  }

  // The Order page's "tekrarla": both screens open with the check line built
  // again once (its note, portion, quantity and amount, the context's
  // customer); a line whose product left the catalogue adds nothing.
  void repeatedCheckLineOpensWithTheScreen() {
    for (bool wide : {false, true}) {
      session().setIsActiveExpandedOrderScreen(wide);
      info_ = TableInfo{};
      info_.tableId = 101;
      info_.tableParentId = 1;
      info_.tableName = "Salon 1";
      info_.priceTagID = 1;
      info_.customerID = 44;
      info_.vendorType = VendorType::Restaurant;
      done_ = false;
      OrdersItem item;
      item.id = 5;
      item.productID = 201;
      item.quantity = 2;
      item.amount = 28;
      item.serviceTypeID = 1;
      item.note = "az buzlu";
      openWith(base_, &info_, item, &result_, &done_);
      auto* page = dynamic_cast<OrderEntryPage*>(nav_->top());
      QVERIFY(page);
      QTRY_COMPARE(page->lines()->rowCount(), 1);
      QTest::qWait(20);
      QCOMPARE(static_cast<int>(page->newOrders.order.size()), 1);  // once
      const Order& line = page->newOrders.order[0];
      QCOMPARE(line.customerID, 44);
      QCOMPARE(line.orderID, 0);
      QCOMPARE(line.product.note, std::string("az buzlu"));
      QCOMPARE(line.product.quantity, 2.0);
      QCOMPARE(line.product.amount, 28.0);
      QVERIFY(line.product.selected);
      QVERIFY(line.product.productPriceMap[0].selected);
      QCOMPARE(page->orderItem.id, std::int64_t(0));
      QVERIFY(leaveUnsent(page));

      item.productID = 999;  // no longer sold
      done_ = false;
      openWith(base_, &info_, item, &result_, &done_);
      page = dynamic_cast<OrderEntryPage*>(nav_->top());
      QVERIFY(page);
      QTest::qWait(50);
      QCOMPARE(page->lines()->rowCount(), 0);
      QVERIFY(page->newOrders.order.empty());
      page->actionBack();
      QTRY_VERIFY(done_);
    }
  }

  // After every add and every separator the newest line is in sight, on
  // both layouts: the list scrolls to its very end, not one row short.
  void newestLineIsInSightAfterEveryAdd() {
    for (const bool wide : {false, true}) {
      OrderEntryPage* page = open(wide, VendorType::Restaurant);
      QVERIFY(page);
      QVERIFY(tapWhenShown(page, "category_2"));
      auto lastRowShown = [page] {
        OrderLinesView* lines = page->lines();
        SwipeRow* last = lines->row(lines->rowCount() - 1);
        // Laid out at its full height, not squeezed into the box.
        if (!last || !last->isVisible() || last->height() < last->minimumSizeHint().height()) return false;
        const QRect inView(last->mapTo(lines->viewport(), QPoint(0, 0)), last->size());
        return inView.top() >= 0 && inView.bottom() < lines->viewport()->height();
      };
      for (int n = 1; n <= 20; ++n) {
        QVERIFY(tapWhenShown(page, "product_201"));
        QTRY_COMPARE(page->lines()->rowCount(), n + (n > 6 ? 1 : 0));
        QTRY_VERIFY2(lastRowShown(), wide ? "wide" : "compact");
        if (n == 6) {
          click(find<QToolButton>(page->bottomBar(), "bar_ayrac"));
          QTRY_COMPARE(page->lines()->rowCount(), 7);
          QTRY_VERIFY2(lastRowShown(), wide ? "wide, separator" : "compact, separator");
        }
      }
      QVERIFY(page->lines()->verticalScrollBar()->maximum() > 0);  // the list did overflow
      QVERIFY(leaveUnsent(page));
    }
  }

  // A long order's rows lie one under the other in their order, through adds
  // and a removal of many, also past the first rows of the list.
  void longOrderRowsStayInOrder() {
    OrderEntryPage* page = open(false, VendorType::Restaurant);
    QVERIFY(page);
    QVERIFY(tapWhenShown(page, "category_2"));
    for (int n = 1; n <= 40; ++n) {
      QVERIFY(tapWhenShown(page, "product_201"));
      QTRY_COMPARE(page->lines()->rowCount(), n);
    }
    auto inOrder = [page] {
      OrderLinesView* lines = page->lines();
      QList<SwipeRow*> shown;
      for (SwipeRow* r : lines->findChildren<SwipeRow*>(QStringLiteral("lineRow")))
        if (!r->isHidden()) shown.push_back(r);
      if (shown.size() != lines->rowCount()) return false;
      int bottom = -1;
      for (int i = 0; i < lines->rowCount(); ++i) {
        SwipeRow* r = lines->row(i);
        if (shown[i] != r) return false;  // the widgets' order is the rows' order
        const int top = r->mapTo(lines->widget(), QPoint(0, 0)).y();
        if (top <= bottom || top > bottom + 2) return false;  // right below the row before
        bottom = top + r->height() - 1;
      }
      return true;
    };
    QTRY_VERIFY(inOrder());
    page->newOrders.order.resize(10);
    page->redraw();
    QTRY_COMPARE(page->lines()->rowCount(), 10);
    QTRY_VERIFY(inOrder());
    for (int n = 11; n <= 18; ++n) {
      QVERIFY(tapWhenShown(page, "product_201"));
      QTRY_COMPARE(page->lines()->rowCount(), n);
    }
    QTRY_VERIFY(inOrder());
    QVERIFY(leaveUnsent(page));
  }

  // A line added to a long order leaves the rows before it as they were: no
  // row is squeezed into the list's old height and given its height back
  // (each such step laid every name out again and repainted it).
  void addOnALongOrderLeavesTheEarlierRowsAlone() {
    for (const bool wide : {false, true}) {
      OrderEntryPage* page = open(wide, VendorType::Restaurant);
      QVERIFY(page);
      QVERIFY(tapWhenShown(page, "category_2"));
      for (int n = 1; n <= 20; ++n) {
        QVERIFY(tapWhenShown(page, "product_201"));
        QTRY_COMPARE(page->lines()->rowCount(), n);
      }
      QTest::qWait(50);  // the list's own late steps settle
      uitest::ResizeCounter resizes;
      OrderLinesView* lines = page->lines();
      for (int i = 0; i < lines->rowCount(); ++i) {
        lines->row(i)->installEventFilter(&resizes);
        for (QWidget* w : lines->row(i)->findChildren<QWidget*>()) w->installEventFilter(&resizes);
      }
      QVERIFY(tapWhenShown(page, "product_201"));
      QTRY_COMPARE(lines->rowCount(), 21);
      SwipeRow* last = lines->row(20);
      QTRY_VERIFY(last->isVisible() && last->mapTo(lines->viewport(), QPoint(0, last->height())).y() <=
                                           lines->viewport()->height());
      QTest::qWait(50);
      QVERIFY2(resizes.count == 0, wide ? "wide" : "compact");
      QVERIFY(leaveUnsent(page));
    }
  }

  // A set member's row is indented, also in rich text (which collapses plain
  // spaces), and so are the details below a sub-line.
  void subLinesKeepTheirIndent() {
    OrderEntry::LineRow row;
    row.head = "  ";
    row.body = "Ayran <b>\n  Buz,";
    QTextDocument doc;
    doc.setHtml(OrderLinesView::nameHtml(row, 12));
    QCOMPARE(doc.toPlainText().replace(QChar::Nbsp, QLatin1Char(' ')), QStringLiteral("  Ayran <b>\n  Buz,"));
  }

  // Names with "&" show as they are on the buttons: the "&" is not taken for
  // a mnemonic, which would drop it and bind Alt and the next key to a
  // product or a payment.
  void ampersandInNamesIsShownAsItIs() {
    session().editCategories()[4].name = "Pizza & Makarna";
    session().editProducts()[5].productName[0].value = "Pizza & Bira";
    PaymentTypes card;
    card.paymentTypeID = 2;
    card.paymentTypeName = "Kart & Nakit";
    session().editUser()->user.paymentTypes = {card};
    session().editUser()->user.labelPrinterID = 3;
    auto shown = [](QAbstractButton* b) {
      QString t = b->text();
      return t.replace(QStringLiteral("&&"), QStringLiteral("&"));
    };
    OrderEntryPage* page = open(false, VendorType::HizliSatis);
    QTRY_VERIFY(find<QPushButton>(page, "category_4"));
    QPushButton* pizza = find<QPushButton>(page, "category_4");
    QCOMPARE(shown(pizza), QStringLiteral("PIZZA & MAKARNA"));
    QVERIFY(pizza->shortcut().isEmpty());
    click(pizza);
    QTRY_VERIFY(find<QPushButton>(page, "product_401"));
    QPushButton* product = find<QPushButton>(page, "product_401");
    QCOMPARE(shown(product), QStringLiteral("PIZZA & BIRA"));
    QVERIFY(product->shortcut().isEmpty());
    QToolButton* pay = find<QToolButton>(page->bottomBar(), "bar_payment_0");
    QVERIFY(pay);
    QVERIFY(shown(pay).endsWith(QStringLiteral("Kart & Nakit")));
    QVERIFY(pay->shortcut().isEmpty());
    click(product);
    QTRY_COMPARE(page->lines()->rowCount(), 1);
    page->newOrders.order[0].product.customer_name = "Ali & Veli";
    page->redraw();
    QTRY_VERIFY(find<QToolButton>(page->lines()->row(0), "rowLabel"));
    QToolButton* label = find<QToolButton>(page->lines()->row(0), "rowLabel");
    QVERIFY(shown(label).endsWith(QStringLiteral("Ali & Veli")));
    QVERIFY(label->shortcut().isEmpty());
  }

  // The wide screen on a 1024 x 600 terminal: the order lines go to the top
  // of the right column, so the products keep a grid of several rows (the
  // lines box above them left a strip of one row, beside an empty column);
  // at 1280 x 720 the lines stay above the products.
  void wideScreenKeepsTheProductsInSightOnASmallTerminal() {
    struct Size {
      int width, height;
      bool linesBeside;
    } sizes[] = {{1024, 600, true}, {1280, 720, false}};
    for (const Size& size : sizes) {
      const QString at = QStringLiteral("%1x%2").arg(size.width).arg(size.height);
      nav_->resize(size.width, size.height);
      OrderEntryPage* page = open(true, VendorType::Restaurant);
      QVERIFY(page);
      QVERIFY(tapWhenShown(page, "category_1"));
      QWidget* column = find<QWidget>(page, "productPanelColumn");
      QVERIFY(column);
      QTRY_VERIFY2(column->isAncestorOf(page->lines()) == size.linesBeside, qPrintable(at));
      auto* grid = find<QWidget>(page->browser(), "browserGrid");
      QVERIFY(grid);
      // Laid out: every part inside the window (nothing runs past the
      // bottom bar), and the product grid holds at least three rows of
      // touch-high buttons.
      const QRect window = page->rect();
      const auto inside = [&](const QWidget* w) {
        return window.contains(QRect(w->mapTo(page, QPoint(0, 0)), w->size()));
      };
      QVERIFY(uitest::settleRunner());
      const QWidget* parts[] = {page->lines(), grid, page->keypad(), page->bottomBar()};
      for (const QWidget* w : parts) QTRY_VERIFY2(inside(w), qPrintable(at + ": " + w->objectName()));
      QVERIFY2(grid->height() >= 3 * theme::kMinTouch,
               qPrintable(at + QStringLiteral(": grid %1 high").arg(grid->height())));
      // A line shows beside (or above) the products with its panel.
      QVERIFY(tapWhenShown(page, "product_150"));
      QTRY_COMPARE(page->lines()->rowCount(), 1);
      QTRY_VERIFY(find<QWidget>(page, "panelHeader")->isVisible());
      QVERIFY(page->lines()->isVisible());
      QVERIFY(leaveUnsent(page));
    }
  }

  // A product tap draws the new line and the total only: on both screens the
  // lines already there, the product grid and the bottom bar are the same
  // widgets after the tap (the wide screen redraws the panel of the line it
  // selects and the rows whose marking changed, never the first line here).
  void productTapKeepsTheOtherLinesAndTheGrid() {
    for (const bool wide : {false, true}) {
      OrderEntryPage* page = open(wide, VendorType::Restaurant);
      QVERIFY(page);
      QVERIFY(tapWhenShown(page, "category_2"));
      QVERIFY(tapWhenShown(page, "product_201"));
      QTRY_COMPARE(page->lines()->rowCount(), 1);
      QVERIFY(tapWhenShown(page, "product_201"));
      QTRY_COMPARE(page->lines()->rowCount(), 2);

      QPointer<SwipeRow> first = page->lines()->row(0);
      QPointer<SwipeRow> second = page->lines()->row(1);
      QPointer<QPushButton> grid = find<QPushButton>(page->browser(), "product_201");
      QPointer<QToolButton> send = find<QToolButton>(page->bottomBar(), "bar_gonder");
      QPointer<QWidget> actions = find<QWidget>(page, "newOrderActionRow");
      QVERIFY(first && grid && send && actions);
      // A pane left open on a kept row closes with the next drawing.
      swipe(first, -200);
      QTRY_VERIFY(first->endShown());

      click(grid);
      QTRY_COMPARE(page->lines()->rowCount(), 3);
      QVERIFY(first && !first->endShown() && !first->startShown());
      QTRY_VERIFY(find<QLabel>(page, "newOrderTotal")->text().contains(QStringLiteral("45.00")));
      QCOMPARE(find<QLabel>(page->lines()->row(2), "rowAmount")->text(), QStringLiteral("15.00"));
      QVERIFY2(first && page->lines()->row(0) == first.data(),
               wide ? "wide: first line redrawn" : "first line redrawn");
      // The line selected before keeps its row: the wide screen restyles it
      // in place (light blue to white) as the selection moves to the new one.
      QVERIFY2(second && page->lines()->row(1) == second.data(), "second line redrawn");
      if (wide) {
        QCOMPARE(second->property("rowColour").toUInt(), static_cast<uint>(OrderEntry::kRowWhite));
        QCOMPARE(page->lines()->row(2)->property("rowColour").toUInt(),
                 static_cast<uint>(OrderEntry::kRowSelected));
      }
      QVERIFY2(grid && find<QPushButton>(page->browser(), "product_201") == grid.data(),
               "product grid rebuilt");
      QVERIFY2(send && find<QToolButton>(page->bottomBar(), "bar_gonder") == send.data(),
               "bottom bar rebuilt");
      QVERIFY2(actions && find<QWidget>(page, "newOrderActionRow") == actions.data(), "action row rebuilt");

      // A change of category still draws the grid anew.
      click(find<QToolButton>(page->browser(), "categoryBack"));
      QTRY_VERIFY(!grid);
      QVERIFY(leaveUnsent(page));
    }
  }
};

QTEST_MAIN(OrderEntryScreenTest)
#include "order_entry_screen_test.moc"
