// The cashier page against the fake back office: a cash payment of a whole
// check, a payment by items, a split payment on one page, a double tap, open
// account (on the check's customer or one picked in the search), amounts
// over the balance, refused amounts, rounding, label refusals, the customer
// display and relayed requests meant for another register holder.
#include "Pages/cashier/Cashier.h"

#include <QCoroTask>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QToolButton>
#include <QtTest>

#include "CashierTestSupport.h"
#include "FakeBackOffice.h"
#include "Pages/customers/CustomerSearch.h"
#include "Session/DualScreen.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "routes_cashier.h"
#include "routes_customers.h"
#include "routes_entry.h"
#include "routes_orders.h"

using cashiertest::kTable;
using cashiertest::lineJson;

class CashierTest : public CashierPaymentTest {
  Q_OBJECT

  // The shown button of that name, waiting for a redraw to show it; null
  // when none shows.
  QPushButton* button(QWidget* page, const QString& name, int waitMs = uitest::kWaitMs) {
    return shownButton(page, name, false, waitMs);
  }
  QString amount(CashierState* page) { return page->amountText(); }
  CustomerSearchState* searchOnTop() {
    CustomerSearchState* s = nullptr;
    // Null when the search page did not come: the caller checks it.
    static_cast<void>(QTest::qWaitFor(
        [&] { return (s = qobject_cast<CustomerSearchState*>(nav_->top())) != nullptr; }, uitest::kWaitMs));
    return s;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    QVERIFY(openPaymentOffice());
    showNavigator(1000, 700);
  }
  void cleanup() {
    closePaymentOffice();
    session().setIsActiveDualScreen(false);
  }

  // Cash on a check of 150: one pay with the body's keys in order; "0.0"
  // closes the page with true and frees the table.
  void cashPaysTheWholeCheck() {
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 150)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Paket, &result, &done);
    QTRY_COMPARE(amount(page), QStringLiteral("150.00"));
    // The discount type is never a button.
    for (int i = 0; i < 5; ++i) QVERIFY(button(page, QStringLiteral("paymentType_%1").arg(i)));
    QVERIFY(!button(page, QStringLiteral("paymentType_5"), 0));
    // (The discount action buttons are labelled "İndirim"; no payment-type button is.)
    for (auto* b : page->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^paymentType_"))))
      QVERIFY(b->text() != QStringLiteral("İndirim"));
    button(page, QStringLiteral("paymentType_0"))->click();
    QVERIFY(answer("dialogYes"));
    QTRY_VERIFY(done);
    QVERIFY(result && result->toBool());
    const auto p = pays();
    QCOMPARE(p.size(), std::size_t(1));
    std::vector<std::string> keys;
    for (auto it = p[0].begin(); it != p[0].end(); ++it) keys.push_back(it.key());
    const std::vector<std::string> expected{"invoiceNo",
                                            "invoiceEttn",
                                            "tableID",
                                            "RefCode",
                                            "isShowDiscountsInCheck",
                                            "userID",
                                            "companyID",
                                            "cashregister_id",
                                            "paymentDate",
                                            "payNote",
                                            "cashregister_index",
                                            "bankID",
                                            "creditCardID",
                                            "currencyTypeID",
                                            "invoiceType",
                                            "checksID",
                                            "amount",
                                            "customerID",
                                            "approval",
                                            "paymentTypeID",
                                            "orderItemKey",
                                            "name"};
    QVERIFY(keys == expected);
    QCOMPARE(rec::dump(p[0]["amount"]), std::string("150.0"));
    QVERIFY(p[0]["orderItemKey"].is_null());
    QCOMPARE(p[0]["payNote"].get<std::string>(), std::string("-"));
    QCOMPARE(p[0]["paymentTypeID"].get<int>(), 1);
    QVERIFY(orders_->saleById(id) == nullptr);  // closed: the floor shows the table free
    QCOMPARE((*orders_->table(kTable))["tableStatusID"].get<int>(), 1);
  }

  // Chosen units: the 2-decimal sum is the amount, the name is asked, and the
  // pay names the chosen lines.
  void payByItemsSendsTheOrderItemKey() {
    const std::int64_t id =
        sale(1, rec::Json::array({lineJson("Köfte", 2, 30), lineJson("Çay", 3, 10), lineJson("Su", 1, 5)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Restaurant, &result, &done);
    QTRY_COMPARE(amount(page), QStringLiteral("45.00"));
    button(page, QStringLiteral("orderLine_0"))->click();
    QTRY_VERIFY(button(page, QStringLiteral("orderLine_1")));
    button(page, QStringLiteral("orderLine_1"))->click();
    QCOMPARE(amount(page), QStringLiteral("18.33"));  // 15 + 3.333…
    const std::string k0 = page->balance.ordersItem[0].orderItemKey;
    const std::string k1 = page->balance.ordersItem[1].orderItemKey;
    button(page, QStringLiteral("paymentType_0"))->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()) &&
                uitest::topDialog(nav_.get())->findChild<QLineEdit*>(QStringLiteral("dialogInput")));
    uitest::topDialog(nav_.get())
        ->findChild<QLineEdit*>(QStringLiteral("dialogInput"))
        ->setText(QStringLiteral("Ayşe"));
    QVERIFY(answer("dialogOk"));
    QVERIFY(answer("dialogYes"));
    QTRY_COMPARE(pays().size(), std::size_t(1));
    const rec::Json p = pays()[0];
    QCOMPARE(p["orderItemKey"].get<std::string>(), k0 + "[1.0]," + k1 + "[1.0],");
    QCOMPARE(p["name"].get<std::string>(), std::string("Ayşe"));
    QCOMPARE(rec::dump(p["amount"]), std::string("18.33"));
    QTRY_COMPARE(amount(page), QStringLiteral("26.67"));  // reloaded; the page stays open
    QVERIFY(!done);
  }

  // Zero or unparsable amounts are refused and nothing is posted; a
  // cancelled name prompt stops the payment.
  void zeroAndCancelledPostNothing() {
    const std::int64_t id = sale(1, rec::Json::array({lineJson("Köfte", 2, 30)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Restaurant, &result, &done);
    QTRY_COMPARE(amount(page), QStringLiteral("30.00"));
    for (const QString& k : {QStringLiteral("SİL"), QStringLiteral("0"), QStringLiteral("."),
                             QStringLiteral("0"), QStringLiteral("0")})
      page->padKey(k);
    QCOMPARE(amount(page), QStringLiteral("0.00"));
    page->padKey(QStringLiteral("1"));  // at most 2 decimals
    QCOMPARE(amount(page), QStringLiteral("0.00"));
    button(page, QStringLiteral("paymentType_0"))->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::closeMessage(nav_.get()), AppLocalizations::of("sifir_olamaz"));
    button(page, QStringLiteral("orderLine_0"))->click();
    button(page, QStringLiteral("paymentType_0"))->click();
    QVERIFY(answer("dialogCancel"));
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(pays().empty());
  }

  // A second tap while the confirmation is open is ignored: one post.
  void doubleTapPostsOnce() {
    const std::int64_t id = sale(3, rec::Json::array({lineJson("Tost", 1, 40)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::HizliSatis, &result, &done);
    QTRY_COMPARE(amount(page), QStringLiteral("40.00"));
    QPushButton* cash = button(page, QStringLiteral("paymentType_0"));
    cash->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QVERIFY(page->paymentRunning());
    QCoro::Task<bool> second = page->Pay(page->balance.paymentTypes[0]);  // ignored at once
    QVERIFY(answer("dialogYes"));
    // Quick sale: bill and order slip by the user's modes (none given: Direct).
    QTRY_VERIFY(done);
    QCOMPARE(pays().size(), std::size_t(1));
    QCOMPARE(office_->requestsTo("/api/table/PrintBillV2").size(), std::size_t(1));
    QCOMPARE(office_->requestsTo("/api/order/printorder").size(), std::size_t(1));
  }

  // Open account on a check with customer 57: the balance question, then the
  // payment on 57.
  void openAccountAsksTheCustomersDebt() {
    const std::int64_t id = sale(1, rec::Json::array({lineJson("Köfte", 1, 80)}), 57);
    cashier_->customerBalances[57] = 20;
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Restaurant, &result, &done);
    QTRY_COMPARE(amount(page), QStringLiteral("80.00"));
    button(page, QStringLiteral("paymentType_2"))->click();  // "Cari"
    QVERIFY(answer("dialogYes"));                            // confirmation
    QVERIFY(answer("dialogYes"));                            // "... carisine mi kaydedilecek?"
    QTRY_VERIFY(uitest::topDialog(nav_.get()) && uitest::topDialog(nav_.get())
                                                     ->findChild<QLabel*>("dialogText")
                                                     ->text()
                                                     .startsWith("20.00 Geçmiş borcu"));
    QVERIFY(office_->requestsTo("/api/report/balancereportsummary")[0].query.queryItemValue("customerID") ==
            "57");
    QVERIFY(answer("dialogYes"));
    QTRY_COMPARE(pays().size(), std::size_t(1));
    QCOMPARE(pays()[0]["customerID"].get<int>(), 57);
    QCOMPARE(pays()[0]["paymentTypeID"].get<int>(), 4);
    QTRY_VERIFY(done);
  }

  // A part on the account of the check's customer, then the rest in cash:
  // the customer goes with the open-account payment only.
  void openAccountCustomerStaysOnItsOwnPayment() {
    const std::int64_t id = sale(1, rec::Json::array({lineJson("Köfte", 1, 80)}), 57);
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Restaurant, &result, &done);
    QTRY_COMPARE(amount(page), QStringLiteral("80.00"));
    page->setAmountText(QStringLiteral("30"));
    button(page, QStringLiteral("paymentType_2"))->click();  // "Cari"
    QVERIFY(answer("dialogYes"));                            // confirmation
    QVERIFY(answer("dialogYes"));                            // "... carisine mi kaydedilecek?"
    QTRY_COMPARE(pays().size(), std::size_t(1));
    QCOMPARE(pays()[0]["customerID"].get<int>(), 57);
    QTRY_COMPARE(amount(page), QStringLiteral("50.00"));
    QTRY_VERIFY(button(page, QStringLiteral("paymentType_0")) &&
                button(page, QStringLiteral("paymentType_0"))->isEnabled());
    button(page, QStringLiteral("paymentType_0"))->click();  // "Nakit", the rest
    QVERIFY(answer("dialogYes"));
    QTRY_COMPARE(pays().size(), std::size_t(2));
    QCOMPARE(pays()[1]["paymentTypeID"].get<int>(), 1);
    QCOMPARE(pays()[1]["customerID"].get<int>(), 0);
    QTRY_VERIFY(done);
  }

  // Rounding down: a GET with encoded values, then a reload.
  void roundingSendsEncodedValues() {
    const std::int64_t id = sale(1, rec::Json::array({lineJson("Köfte", 1, 80.5)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Restaurant, &result, &done);
    QTRY_COMPARE(amount(page), QStringLiteral("80.50"));
    button(page, QStringLiteral("paymentType_3"))->click();  // "Aşağı Yuvarla"
    QVERIFY(answer("dialogYes"));
    QTRY_COMPARE(office_->requestsTo("/api/order/checks_down_round").size(), std::size_t(1));
    const FakeRequest r = office_->requestsTo("/api/order/checks_down_round")[0];
    QCOMPARE(r.query.queryItemValue("ChecksID"), QString::number(id));
    QCOMPARE(r.query.queryItemValue("tableid"), QString::number(kTable));
    QCOMPARE(r.query.queryItemValue("amount"), QStringLiteral("80.50"));
    QTRY_COMPARE(amount(page), QStringLiteral("80.00"));
    QVERIFY(pays().empty());
  }

  // With the customer display on, every balance read sends "NewOrder".
  void customerDisplayGetsTheLines() {
    QTcpServer display;
    QVERIFY(display.listen(QHostAddress::LocalHost));
    DualScreenTemplate_DataUpload::setPort(display.serverPort());
    QByteArray received;
    connect(&display, &QTcpServer::newConnection, this, [&] {
      QTcpSocket* s = display.nextPendingConnection();
      connect(s, &QTcpSocket::readyRead, this, [&received, s] {
        received += s->readAll();
        if (received.contains("\"template\"")) s->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
      });
    });
    session().setIsActiveDualScreen(true);
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 150)}));
    std::optional<QVariant> result;
    bool done = false;
    open(id, VendorType::Paket, &result, &done);
    QTRY_VERIFY(received.contains("NewOrder"));
    QVERIFY(received.contains(R"("template":"NewOrder")"));
    QVERIFY(received.contains(R"(\"name\":\"Köfte\")"));
  }

  // A relayed payment for another register holder runs nothing: no pay, and
  // the page closes at once.
  void relayedForAnotherUserIsIgnored() {
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 50)}));
    session().editUser()->cashRegister.id = 4;
    session().editUser()->cashRegister.connectionType = "p2p";
    session().editUser()->cashRegister.userGuid = session().user().user.guid;
    TableInfo info;
    info.paymentProcessType = "payment";
    info.paymentType = 1;
    info.paymentAmount = 50;
    info.cashRegisterUserGuid = "b2000000-0000-0000-0000-000000000002";
    std::optional<QVariant> result;
    bool done = false;
    open(id, VendorType::Paket, &result, &done, info);
    QTRY_VERIFY(done);
    QVERIFY(result && !result->toBool());
    QVERIFY(office_->requestsTo("/api/Cashier/getbalance").empty());
    QVERIFY(pays().empty());
  }

  // 500 of 815 in cash, then the rest by card, on one page: after the first
  // payment every payment-type button is enabled again and takes the tap.
  void splitPaymentOnOnePage() {
    const std::int64_t id =
        sale(1, rec::Json::array({lineJson("Adana Kebap", 1, 415), lineJson("Kebap Menü", 1, 340),
                                  lineJson("Ayran", 2, 60)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Restaurant, &result, &done);
    QTRY_COMPARE(amount(page), QStringLiteral("815.00"));
    for (const char* k : {"5", "0", "0"}) page->padKey(QString::fromLatin1(k));
    QCOMPARE(amount(page), QStringLiteral("500"));
    QPushButton* cash = shownButton(page, QStringLiteral("paymentType_0"), true);
    QVERIFY(cash);
    cash->click();
    QVERIFY(answer("dialogYes"));
    QTRY_COMPARE(pays().size(), std::size_t(1));
    QTRY_COMPARE(amount(page), QStringLiteral("315.00"));
    QVERIFY(!done);
    // Every payment-type button is enabled again, without leaving the page.
    QTRY_VERIFY(!page->paymentRunning());
    for (auto* b : page->findChildren<QPushButton*>(QRegularExpression(QStringLiteral("^paymentType_\\d+$"))))
      if (b->isVisibleTo(page)) QVERIFY2(b->isEnabled(), qPrintable(b->objectName()));
    QPushButton* card = shownButton(page, QStringLiteral("paymentType_1"), true);
    QVERIFY(card);
    card->click();
    QVERIFY(answer("dialogYes"));
    QTRY_VERIFY(done);
    QVERIFY(result && result->toBool());
    QCOMPARE(pays().size(), std::size_t(2));
    QCOMPARE(rec::dump(pays()[0]["amount"]), std::string("500.0"));
    QCOMPARE(pays()[0]["paymentTypeID"].get<int>(), 1);
    QCOMPARE(rec::dump(pays()[1]["amount"]), std::string("315.0"));
    QCOMPARE(pays()[1]["paymentTypeID"].get<int>(), 2);
  }

  // While a payment runs the buttons are disabled and say so by their look;
  // a "no" to the confirmation enables them again.
  void runningPaymentDisablesTheButtonsVisibly() {
    const std::int64_t id = sale(1, rec::Json::array({lineJson("Köfte", 1, 80)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Restaurant, &result, &done);
    QTRY_COMPARE(amount(page), QStringLiteral("80.00"));
    QPushButton* cash = shownButton(page, QStringLiteral("paymentType_0"), true);
    const QImage enabledLook = cash->grab().toImage();
    cash->click();
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QVERIFY(!cash->isEnabled());
    QVERIFY(cash->grab().toImage() != enabledLook);
    QVERIFY(answer("dialogNo"));
    QTRY_VERIFY(cash->isEnabled());
    QVERIFY(pays().empty());
  }

  // "Cari" on a check without a customer opens the customer search in pick
  // mode; the payment is recorded on the picked customer. Leaving the search
  // without a pick records nothing and frees the buttons.
  void openAccountPicksTheCustomerInTheSearch() {
    const std::int64_t id = sale(1, rec::Json::array({lineJson("Köfte", 1, 80)}));
    cashier_->customerBalances[41] = 0;
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Restaurant, &result, &done);
    QTRY_COMPARE(amount(page), QStringLiteral("80.00"));

    // Given up in the search: nothing is recorded.
    button(page, QStringLiteral("paymentType_2"))->click();  // "Cari"
    QVERIFY(answer("dialogYes"));
    CustomerSearchState* search = searchOnTop();
    QVERIFY(search);
    QVERIFY(!search->record().openAddresses);
    QCOMPARE(search->record().id, std::int64_t(0));
    QToolButton* leave = search->findChild<QToolButton*>(QStringLiteral("customerSearchBarBack"));
    QVERIFY(leave);
    leave->click();
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(pays().empty());
    QVERIFY(!uitest::topDialog(nav_.get()));

    // Picked: recorded on customer 41.
    button(page, QStringLiteral("paymentType_2"))->click();
    QVERIFY(answer("dialogYes"));
    search = searchOnTop();
    QVERIFY(search);
    search->searchField()->setText(QStringLiteral("Ayşe"));
    QTRY_COMPARE(search->found().size(), 1u);
    shownButton(search, QStringLiteral("customerConfirm_0"), true)->click();
    QTRY_COMPARE(pays().size(), std::size_t(1));
    QCOMPARE(pays()[0]["customerID"].get<int>(), 41);
    QCOMPARE(pays()[0]["paymentTypeID"].get<int>(), 4);
    QCOMPARE(office_->requestsTo("/api/report/balancereportsummary")[0].query.queryItemValue("customerID"),
             QStringLiteral("41"));
    QTRY_VERIFY(done);
  }

  // Cash over the balance records the balance and names the change; a card
  // over it is refused and nothing is posted.
  void overpaymentRecordsTheBalance() {
    const std::int64_t id = sale(1, rec::Json::array({lineJson("Köfte", 1, 100)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Restaurant, &result, &done);
    QTRY_COMPARE(amount(page), QStringLiteral("100.00"));
    for (const char* k : {"9", "9", "9", "9", "9"}) page->padKey(QString::fromLatin1(k));
    button(page, QStringLiteral("paymentType_1"))->click();  // card
    QTRY_VERIFY(uitest::topDialog(nav_.get()));
    QCOMPARE(uitest::closeMessage(nav_.get()), AppLocalizations::of("bakiyeden_fazla_tutar"));
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(pays().empty());
    QCOMPARE(amount(page), QStringLiteral("99999"));
    button(page, QStringLiteral("paymentType_0"))->click();  // cash
    const QString question = dialogText();
    QVERIFY2(question.contains(QStringLiteral("100.00")), qPrintable(question));
    QVERIFY2(question.contains(AppLocalizations::of("para_ustu") + QStringLiteral(": 99899.00")),
             qPrintable(question));
    QVERIFY(answer("dialogYes"));
    QTRY_VERIFY(done);
    QCOMPARE(pays().size(), std::size_t(1));
    QCOMPARE(rec::dump(pays()[0]["amount"]), std::string("100.0"));
  }

  // A refused amount says what is wrong with it; nothing is posted.
  void refusedAmountsSayWhy() {
    const std::int64_t id = sale(1, rec::Json::array({lineJson("Köfte", 1, 100)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::Restaurant, &result, &done);
    QTRY_COMPARE(amount(page), QStringLiteral("100.00"));
    const std::pair<const char*, const char*> cases[] = {{"", "tutar_gir"},
                                                         {"0.00", "sifir_olamaz"},
                                                         {"-5", "tutar_sifirdan_buyuk"},
                                                         {"12.345", "tutar_en_fazla_iki_ondalik"},
                                                         {"1234567890123456", "tutar_cok_uzun"},
                                                         {".", "gecersiz_tutar"}};
    for (const auto& [text, key] : cases) {
      page->setAmountText(QString::fromLatin1(text));
      button(page, QStringLiteral("paymentType_0"))->click();
      QTRY_VERIFY(uitest::topDialog(nav_.get()));
      QCOMPARE(uitest::closeMessage(nav_.get()), AppLocalizations::of(QString::fromLatin1(key)));
      QTRY_VERIFY(!page->paymentRunning());
    }
    QVERIFY(pays().empty());
  }

  // The back office's refusal to print a check's labels is shown after the
  // payment's bill, also once the paid page has closed.
  void labelRefusalIsShown() {
    session().editUser()->user.labelPrinterID = 3;
    const std::int64_t id = sale(3, rec::Json::array({lineJson("Tost", 1, 40)}));
    office_->script(QStringLiteral("/api/order/print_label_order_items"),
                    FakeBackOffice::invalid(QStringLiteral("Etiket yazıcısı tanımlı değil"), 200));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, VendorType::HizliSatis, &result, &done);
    QTRY_COMPARE(amount(page), QStringLiteral("40.00"));
    button(page, QStringLiteral("paymentType_0"))->click();
    QVERIFY(answer("dialogYes"));
    QTRY_VERIFY(done);  // paid: the page has closed; the refusal shows over the page below
    QTRY_COMPARE(dialogText(), QStringLiteral("Etiket yazıcısı tanımlı değil"));
    QCOMPARE(office_->requestsTo("/api/order/print_label_order_items").size(), std::size_t(1));
  }
};

QTEST_MAIN(CashierTest)
#include "cashier_test.moc"
