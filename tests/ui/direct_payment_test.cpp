// The direct payment of a quick sale from both order-entry screens against
// the fake back office (and the fake bridge for the wide screen's open
// receipt): the payment type travels in the order body, the screen empties
// itself for the next sale, and a refused sale leaves no payment type behind.
#include <QCoroTask>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "CashRegister/cash_register_api.h"
#include "FakeBackOffice.h"
#include "FakeBridge.h"
#include "OrderBuilders.h"
#include "Pages/orderentry/NewOrder.h"
#include "Pages/orderentry/NewOrderExpanded.h"
#include "Pages/orderentry/OrderEntryRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "routes_cashier.h"
#include "routes_entry.h"
#include "routes_orders.h"

namespace {

QCoro::Task<> openInto(QWidget* from, TableInfo* info, int* result, bool* done) {
  QCoro::Task<wing::OrderEntryResult> entry =
      wing::OrderEntryRoutes::current().openOrderEntry(from, *info, OrdersItem(), std::vector<OrdersItem>());
  wing::OrderEntryResult left = co_await std::move(entry);
  *info = std::move(left.info);  // the context as the screen left it
  *result = left.closedWith;
  *done = true;
}

PaymentTypes type(int id, const char* name, std::vector<PaymentTypes> cards = {}) {
  PaymentTypes t;
  t.paymentTypeID = id;
  t.paymentTypeName = name;
  t.color = "#1565c0";
  t.subPaymentTypes = std::move(cards);
  return t;
}

}  // namespace

class DirectPaymentTest : public uitest::ScreenTest {
  Q_OBJECT
  Page* base_ = nullptr;
  TableInfo info_;
  int result_ = -99;
  bool done_ = false;

  OrderEntryPage* open(bool wide) {
    session().setIsActiveExpandedOrderScreen(wide);
    info_ = TableInfo{};
    info_.tableId = 101;
    info_.tableName = "Hızlı Satış";
    info_.priceTagID = 1;
    info_.vendorType = VendorType::HizliSatis;
    result_ = -99;
    done_ = false;
    openInto(base_, &info_, &result_, &done_);
    return dynamic_cast<OrderEntryPage*>(nav_->top());
  }
  // Adds one Ayran to the order.
  bool addLine(OrderEntryPage* page) {
    QPushButton* b = nullptr;
    if (!QTest::qWaitFor(
            [&] { return (b = page->findChild<QPushButton*>(QStringLiteral("category_2"))) != nullptr; },
            uitest::kWaitMs))
      return false;
    b->click();
    if (!QTest::qWaitFor(
            [&] { return (b = page->findChild<QPushButton*>(QStringLiteral("product_201"))) != nullptr; },
            uitest::kWaitMs))
      return false;
    b->click();
    return QTest::qWaitFor([&] { return page->newOrders.order.size() == 1; }, uitest::kWaitMs);
  }
  QToolButton* bar(OrderEntryPage* page, const char* name) {
    QToolButton* b = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              b = page->bottomBar()->findChild<QToolButton*>(QString::fromLatin1(name));
              return b && b->isEnabled();
            },
            uitest::kWaitMs))
      qWarning() << "no enabled bar button" << name;
    return b;
  }
  QPushButton* dialogButton(const char* name) {
    QPushButton* b = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              return nav_->top() && (b = nav_->top()->findChild<QPushButton*>(QString::fromLatin1(name)));
            },
            uitest::kWaitMs))
      qWarning() << "no dialog button" << name;
    return b;
  }
  std::vector<rec::Json> orderBodies() {
    std::vector<rec::Json> out;
    for (const FakeRequest& r : office_->requestsTo("/api/order/new")) out.push_back(r.json());
    return out;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    OrderRoutes& orders = addOrderRoutes(*office_);
    addEntryRoutes(*office_, &orders);
    addCashierRoutes(*office_, orders);
    QVERIFY(connectOffice());
    session().setUser(AuthenticatedUser{});
    session().editUser()->user.languageID = 1;
    session().editUser()->user.companyID = 1;
    session().editUser()->branch.id = 1;
    session().editUser()->user.paymentTypes = {type(1, "Nakit"), type(2, "Kredi Kartı", {type(2, "Visa")})};
    // The bill is asked, the kitchen order prints at once.
    UserPrintMode mode;
    mode.tableID = 101;
    mode.vendorTypeID = VendorType::HizliSatis;
    mode.billPrintModeID = PrintMode::Ask;
    mode.orderPrintModeID = PrintMode::Direct;
    session().editUser()->user.userPrintMode = {mode};
    session().setIsActiveDualScreen(false);
    session().setCategories({build::category(2, 0, "İçecek")});
    session().setProducts({build::product(201, "Ayran", 2, 15, 1)});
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
    session().setIsActiveExpandedOrderScreen(false);
    session().setUser(AuthenticatedUser{});
    cash_register_api::setPort(0);
  }

  // Compact: cash is confirmed, the order goes with the payment type, both
  // prints run and the screen is emptied for a new check.
  void compactCashSaleEmptiesTheScreen() {
    session().editUser()->user.userPrintMode.clear();
    OrderEntryPage* page = open(false);
    QVERIFY(page);
    QVERIFY(addLine(page));
    bar(page, "bar_payment_0")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::labelText(uitest::topDialog(nav_.get()), QStringLiteral("dialogText")),
             QStringLiteral("Nakit ") + AppLocalizations::of("olarak_kapatılacak_emin_misiniz"));
    dialogButton("dialogYes")->click();
    QTRY_COMPARE(orderBodies().size(), std::size_t(1));
    const rec::Json body = orderBodies()[0];
    QCOMPARE(body["paymentType"]["paymentTypeID"].get<int>(), 1);
    QCOMPARE(body["isPrintOrder"].get<bool>(), false);
    QCOMPARE(body["vendorTypeID"].get<int>(), static_cast<int>(VendorType::HizliSatis));
    // Both print modes direct: bill and kitchen order print, no dialog.
    QTRY_VERIFY(page->newOrders.order.empty());
    QCOMPARE(office_->requestsTo("/api/table/PrintBillV2").size(), std::size_t(1));
    QCOMPARE(office_->requestsTo("/api/order/printorder").size(), std::size_t(1));
    QVERIFY(!uitest::topDialog(nav_.get()));
    QCOMPARE(page->newOrders.paymentType.paymentTypeID, std::int64_t(0));
    QCOMPARE(info_.checksId, std::int64_t(0));
    QCOMPARE(page->selectedCategoryID, std::int64_t(0));
    QVERIFY(!done_);                                           // the screen stays for the next sale
    QVERIFY(office_->requestsTo("/api/Cashier/pay").empty());  // the body carried the payment
  }

  // The back office's refusal to print the sale's labels is shown after a
  // direct payment.
  void labelRefusalIsShown() {
    session().editUser()->user.userPrintMode.clear();
    session().editUser()->user.labelPrinterID = 3;
    office_->script(QStringLiteral("/api/order/print_label_order_items"),
                    FakeBackOffice::invalid(QStringLiteral("Etiket yazıcısı tanımlı değil"), 200));
    OrderEntryPage* page = open(false);
    QVERIFY(page);
    QVERIFY(addLine(page));
    bar(page, "bar_payment_0")->click();
    dialogButton("dialogYes")->click();
    QTRY_COMPARE(orderBodies().size(), std::size_t(1));
    QTRY_VERIFY(uitest::topDialog(nav_.get()) &&
                uitest::labelText(uitest::topDialog(nav_.get()), QStringLiteral("dialogText")) ==
                    QStringLiteral("Etiket yazıcısı tanımlı değil"));
    QCOMPARE(office_->requestsTo("/api/order/print_label_order_items").size(), std::size_t(1));
  }

  // A refused direct payment clears the type: a later plain send posts the
  // order without it and pays nothing.
  void refusedSaleCannotPayTwice() {
    OrderEntryPage* page = open(false);
    QVERIFY(page);
    QVERIFY(addLine(page));
    office_->script("/api/order/new", FakeBackOffice::invalid(QStringLiteral("Stok yetersiz"), 200));
    bar(page, "bar_payment_0")->click();
    dialogButton("dialogYes")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()) &&
                uitest::labelText(uitest::topDialog(nav_.get()), QStringLiteral("dialogText")) ==
                    QStringLiteral("Stok yetersiz"));
    QCOMPARE(uitest::closeMessage(nav_.get()), QStringLiteral("Stok yetersiz"));
    QCOMPARE(page->newOrders.order.size(), std::size_t(1));  // the lines stay
    QCOMPARE(page->newOrders.paymentType.paymentTypeID, std::int64_t(0));
    bar(page, "bar_gonder")->click();
    QTRY_COMPARE(orderBodies().size(), std::size_t(2));
    QCOMPARE(orderBodies()[1]["paymentType"]["paymentTypeID"].get<int>(), 0);
    QTRY_VERIFY(done_ || uitest::topDialog(nav_.get()));
    QVERIFY(office_->requestsTo("/api/Cashier/pay").empty());
  }

  // Card types: no card shows "kart_tanimlanmamis"; one card is named in the
  // question; several are picked in a dialog whose "iptal" sends nothing.
  void cardChoices() {
    OrderEntryPage* page = open(false);
    QVERIFY(page);
    QVERIFY(addLine(page));
    session().editUser()->user.paymentTypes[1].subPaymentTypes.clear();
    page->redraw();
    bar(page, "bar_payment_1")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::closeMessage(nav_.get()), AppLocalizations::of("kart_tanimlanmamis"));
    session().editUser()->user.paymentTypes[1].subPaymentTypes = {type(2, "Visa"), type(2, "Master"),
                                                                  type(2, "Troy")};
    QTRY_VERIFY(bar(page, "bar_payment_1"));
    page->redraw();
    bar(page, "bar_payment_1")->click();
    QVERIFY(dialogButton("directPaymentCard_2"));
    QCOMPARE(dialogButton("directPaymentCard_2")->text(), QStringLiteral("Troy"));
    dialogButton("directPaymentCancel")->click();
    QTRY_VERIFY(bar(page, "bar_payment_1"));
    QVERIFY(orderBodies().empty());
    bar(page, "bar_payment_1")->click();
    dialogButton("directPaymentCard_1")->click();
    QTRY_COMPARE(orderBodies().size(), std::size_t(1));
    QCOMPARE(orderBodies()[0]["paymentType"]["paymentTypeName"].get<std::string>(), std::string("Master"));
  }

  // Wide: a receipt left open on the connected register is closed with
  // "Teşekkür Ederiz" before the sale, which opens a new check; a refused
  // close sends nothing.
  void wideClosesAnOpenReceiptFirst() {
    FakeBridge bridge;
    QVERIFY(bridge.start());
    cash_register_api::setPort(bridge.port());
    bridge.idle = false;
    session().editUser()->cashRegister.id = 7;
    session().editUser()->cashRegister.isConnected = true;
    OrderEntryPage* page = open(true);
    QVERIFY(page);
    page->tableInfo().checksId = 555;  // the open check of the screen's own context
    QVERIFY(addLine(page));
    bridge.script("/api/service/CashRegisterCloseReceipt", 200,
                  FakeBridge::invalid(QStringLiteral("Kağıt yok")));
    bar(page, "bar_payment_0")->click();
    dialogButton("dialogYes")->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()) &&
                uitest::labelText(uitest::topDialog(nav_.get()), QStringLiteral("dialogText")) ==
                    QStringLiteral("Kağıt yok"));
    uitest::closeMessage(nav_.get());
    QTRY_VERIFY(bar(page, "bar_payment_0"));
    QVERIFY(orderBodies().empty());

    bar(page, "bar_payment_0")->click();
    dialogButton("dialogYes")->click();
    QTRY_COMPARE(orderBodies().size(), std::size_t(1));
    QCOMPARE(orderBodies()[0]["checksID"].get<int>(), 0);
    const auto closes = bridge.requestsTo("/api/service/CashRegisterCloseReceipt");
    QCOMPARE(closes.size(), std::size_t(2));
    QCOMPARE(rec::dump(closes[1].json()["remarks"]), std::string(R"(["Teşekkür Ederiz"])"));
    QCOMPARE(closes[1].json()["order_id"].get<std::string>(), std::string("555"));
    QVERIFY(dialogButton("directPaymentPrintOrder"));
    QTRY_COMPARE(office_->requestsTo("/api/order/printorder").size(), std::size_t(1));
    dialogButton("directPaymentPrintOrder")->click();  // printed already: nothing more
    dialogButton("directPaymentPrintBill")->click();
    QTRY_COMPARE(office_->requestsTo("/api/table/PrintBillV2").size(), std::size_t(1));
    QCOMPARE(office_->requestsTo("/api/order/printorder").size(), std::size_t(1));
    dialogButton("directPaymentClose")->click();
    QTRY_VERIFY(page->newOrders.order.empty());
    QCOMPARE(page->tableInfo().checksId, std::int64_t(555));  // the wide screen keeps its context
  }
};

QTEST_MAIN(DirectPaymentTest)
#include "direct_payment_test.moc"
