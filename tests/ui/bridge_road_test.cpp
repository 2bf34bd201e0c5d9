// The cashier's payment through the fiscal-register bridge against the fake
// bridge and the fake back office, and the e-document pop-ups.
#include <QCoroTask>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "CashRegister/BridgePayment.h"
#include "CashRegister/cash_register_api.h"
#include "CashierTestSupport.h"
#include "Data/RestApi.h"
#include "FakeBackOffice.h"
#include "FakeBridge.h"
#include "Pages/cashier/Cashier.h"
#include "Pages/cashier/CashierRoutes.h"
#include "Pages/widgets/EDocumentPopups.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "routes_cashier.h"
#include "routes_edocument.h"
#include "routes_entry.h"
#include "routes_orders.h"

namespace {

using cashiertest::kTable;
const char* const kOfficeSteps[] = {"/api/Customer/getcustomer", "/api/edocument/search_tax",
                                    "/api/cashregister/update_receiptno", "/api/edocument/invoice_orderitems",
                                    "/api/Cashier/pay"};

rec::Json lineJson(const char* name, double quantity, double amount, const char* stockCode = "4711") {
  return rec::Json{{"name", name},           {"quantity", quantity}, {"amount", amount},
                   {"stockCode", stockCode}, {"taxRate", 10.0},      {"cashregister_dept_id", 2}};
}

}  // namespace

class BridgeRoadTest : public CashierScreenTest {
  Q_OBJECT
  OrderRoutes* orders_ = nullptr;
  EDocumentRoutes* edoc_ = nullptr;
  std::unique_ptr<FakeBridge> bridge_;
  QStringList steps_;  // bridge and back-office requests of the road, in arrival order

  std::int64_t sale(int vendorType, rec::Json lines, int customerId = 0) {
    return orders_->addSale(cashiertest::saleBody(vendorType, std::move(lines), customerId), kTable);
  }

  CashierState* open(std::int64_t checksId, std::optional<QVariant>* out, bool* done,
                     VendorType vt = VendorType::Paket) {
    return pushCashierOn(checksId, vt, out, done);
  }

  QPushButton* button(QWidget* page, const QString& name) { return shownButton(page, name, true); }
  // The cashier page on check `id` (answering into out/done) once it shows
  // the balance `amount`; null (saying what it showed) when it did not.
  CashierState* openShowing(std::int64_t id, const QString& amount, std::optional<QVariant>* out,
                            bool* done) {
    CashierState* page = open(id, out, done);
    if (QTest::qWaitFor([&] { return page->amountText() == amount; }, uitest::kWaitMs)) return page;
    qWarning() << "the cashier page shows" << page->amountText() << "instead of" << amount;
    return nullptr;
  }
  // Presses the payment button `name` and answers its question yes; false
  // when either did not come.
  bool payWith(CashierState* page, const QString& name) {
    QPushButton* b = button(page, name);
    if (!b) return false;
    b->click();
    return answer("dialogYes");
  }
  // Types into the input dialog on top and confirms it; answers its title.
  QString type(const QString& text) {
    QLineEdit* field = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              return uitest::topDialog(nav_.get()) &&
                     (field = uitest::topDialog(nav_.get())
                                  ->findChild<QLineEdit*>(QStringLiteral("dialogInput")));
            },
            uitest::kWaitMs))
      return QStringLiteral("<no input>");
    const QString title = uitest::labelText(uitest::topDialog(nav_.get()), QStringLiteral("dialogTitle"));
    field->setText(text);
    answer("dialogOk");
    return title;
  }
  QString message() {
    if (!QTest::qWaitFor([&] { return uitest::topDialog(nav_.get()) != nullptr; }, uitest::kWaitMs))
      return QStringLiteral("<no dialog>");
    return uitest::closeMessage(nav_.get());
  }
  rec::Json bridgeBody(const QString& step, std::size_t i = 0) {
    const auto r = bridge_->requestsTo("/api/service/" + step);
    return i < r.size() ? r[i].json() : rec::Json();
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    orders_ = &addOrderRoutes(*office_);
    addEntryRoutes(*office_, orders_);
    addCashierRoutes(*office_, *orders_);
    edoc_ = &addEDocumentRoutes(*office_, orders_);
    QVERIFY(connectOffice());
    bridge_ = std::make_unique<FakeBridge>();
    QVERIFY(bridge_->start());
    FiscalBridgeRoad::forgetUnsettledReceipts();
    cash_register_api::setPort(bridge_->port());
    steps_.clear();
    bridge_->onRequest = [this](const BridgeRequest& r) {
      steps_ << QStringLiteral("bridge ") + QString::fromLatin1(r.method) + QStringLiteral(" ") + r.path;
    };
    connect(office_.get(), &FakeBackOffice::requestLogged, this, [this](const QString& path) {
      for (const char* p : kOfficeSteps)
        if (path.compare(QLatin1String(p), Qt::CaseInsensitive) == 0)
          steps_ << QStringLiteral("office ") + path;
    });
    signInCashier();
    session().editUser()->cashRegister.id = 5;
    session().editUser()->cashRegister.connectionType = "tcp";
    session().editUser()->cashRegister.modelID = 1;
    session().editUser()->cashRegister.providerID = 1;
    session().editUser()->cashRegister.terminalID = "FT40001234";
    session().editUser()->branch.eInvoive_EDocumentProviderSettingID = 1;
    session().editUser()->branch.eInvoiceAmountLimit = 5000;
    session().setIsActiveDualScreen(false);
    showNavigator(1000, 700);
  }
  void cleanup() {
    nav_.reset();
    RestApi::setExternalTimeout(std::chrono::seconds(200));
    cash_register_api::setQuickTimeout(std::chrono::seconds(15));
    bridge_.reset();
    cash_register_api::setPort(0);
    disconnectOffice();
    session().setUser(AuthenticatedUser());
  }

  // Cash 100 on a check with a 1.5-quantity line: the receipt is opened,
  // its numbers stored, the line sent as 2 × 50.0, the payment line's index
  // recorded with the payment, and the receipt closed.
  void cashOpensTheReceiptAndRecordsTheIndex() {
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1.5, 100)}));
    bridge_->nextPaymentIndex = 4;
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("100.00"), &result, &done);
    QVERIFY(page);
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QTRY_VERIFY(done);
    QVERIFY(result && result->toBool());
    const QStringList expected{"bridge GET /api/service/CashRegisterIdleStatus",
                               "office /api/Customer/getcustomer",
                               "bridge POST /api/service/CashRegisterHeader",
                               "office /api/cashregister/update_receiptno",
                               "office /api/edocument/invoice_orderitems",
                               "bridge POST /api/service/CashRegisterProductItem",
                               "bridge POST /api/service/CashRegisterPaymentItem",
                               "office /api/Cashier/pay",
                               "bridge POST /api/service/CashRegisterCloseReceipt"};
    QCOMPARE(steps_, expected);
    for (const BridgeRequest& r : bridge_->requests()) QVERIFY(!r.hasHeader("Authorization"));
    const std::string order = std::to_string(id);
    const rec::Json header = bridgeBody("CashRegisterHeader");
    QCOMPARE(header["tckvkn"].get<std::string>(), std::string());
    QCOMPARE(header["table_id"].get<std::string>(), std::string("Masa 1"));
    QCOMPARE(rec::dump(header["amount"]), std::string("100.0"));
    QCOMPARE(header["order_id"].get<std::string>(), order);
    QCOMPARE(header["docType"].get<int>(), 0);
    QCOMPARE(rec::dump(bridgeBody("CashRegisterProductItem")),
             R"([{"name":"Köfte","quantity":2,"price":50.0,"barcode":"","weighable":false,"dept_id":2,)"
             R"("product_id":4711,"vat_rate":10.0,"order_id":")" +
                 order + R"("}])");
    QCOMPARE(rec::dump(bridgeBody("CashRegisterPaymentItem")),
             R"({"paymentType":1,"sub_payment_type_id":0,"price":100.0,"installment":0,"order_id":")" +
                 order + R"("})");
    const QUrlQuery numbers = edoc_->receiptNumbers[id];
    QCOMPARE(numbers.queryItemValue("receipt_no"), QStringLiteral("1001"));
    QCOMPARE(numbers.queryItemValue("z_no"), QStringLiteral("42"));
    QCOMPARE(numbers.queryItemValue("date", QUrl::FullyDecoded), QStringLiteral("01.05.2024"));
    QCOMPARE(numbers.queryItemValue("okc_serial_no"), QStringLiteral("FT40001234"));
    const auto p = pays();
    QCOMPARE(p.size(), std::size_t(1));
    QCOMPARE(p[0]["cashregister_index"].get<int>(), 4);
    QCOMPARE(rec::dump(p[0]["amount"]), std::string("100.0"));
    const rec::Json close = bridgeBody("CashRegisterCloseReceipt");
    QCOMPARE(close["order_id"].get<std::string>(), order);
    QCOMPARE(close["remarks"].size(), std::size_t(2));
  }

  // A second payment on an open receipt sends only the payment line.
  void openReceiptTakesOnlyThePaymentLine() {
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 100)}));
    bridge_->idle = false;
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("100.00"), &result, &done);
    QVERIFY(page);
    page->setAmountText(QStringLiteral("40"));
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QTRY_COMPARE(pays().size(), std::size_t(1));
    const QStringList expected{"bridge GET /api/service/CashRegisterIdleStatus",
                               "bridge POST /api/service/CashRegisterPaymentItem", "office /api/Cashier/pay"};
    QCOMPARE(steps_, expected);
  }

  // A refused product item voids the receipt; nothing is paid or recorded.
  void failingProductItemVoidsTheReceipt() {
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 100)}));
    bridge_->script("/api/service/CashRegisterProductItem", 200,
                    FakeBridge::invalid(QStringLiteral("Kağıt bitti")));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("100.00"), &result, &done);
    QVERIFY(page);
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QCOMPARE(message(), QStringLiteral("Kağıt bitti"));
    QTRY_COMPARE(bridge_->requestsTo("/api/service/CashRegisterVoidReceipt").size(), std::size_t(1));
    QCOMPARE(bridge_->requestsTo("/api/service/CashRegisterVoidReceipt")[0].queryValue("order_id"),
             QString::number(id));
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(bridge_->requestsTo("/api/service/CashRegisterPaymentItem").empty());
    QVERIFY(pays().empty());
    QVERIFY(!done);
  }

  // When the void fails too, the user is told to void the receipt.
  void failedVoidIsReported() {
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 100)}));
    bridge_->script("/api/service/CashRegisterProductItem", 200,
                    FakeBridge::invalid(QStringLiteral("Kağıt bitti")));
    bridge_->script("/api/service/CashRegisterVoidReceipt", 200,
                    FakeBridge::invalid(QStringLiteral("Meşgul")));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("100.00"), &result, &done);
    QVERIFY(page);
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QCOMPARE(message(), QStringLiteral("Kağıt bitti"));
    QCOMPARE(message(),
             QStringLiteral("Kağıt bitti. Fiş iptal edilemedi. Lütfen Fişi iptal ederek işlemi yeniden "
                            "başlatınız"));
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(pays().empty());
  }

  // A card payment the register took too long over: whatever the answer,
  // the transaction is reloaded and its amount and index are recorded.
  void cardTimeoutReloadsTheTransaction() {
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 150)}));
    bridge_->idle = false;
    bridge_->script("/api/service/CashRegisterPaymentItem", 200,
                    FakeBridge::invalid(QStringLiteral("[61443] İşlem zaman aşımı")));
    bridge_->script("/api/service/CashRegisterReloadTransaction", 200,
                    FakeBridge::ok(rec::Json{{"payment_index", 3}, {"amount", 99.9}}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("150.00"), &result, &done);
    QVERIFY(page);
    page->setAmountText(QStringLiteral("100"));
    QVERIFY(payWith(page, QStringLiteral("paymentType_1")));  // Kredi Kartı
    QVERIFY(answer("dialogNo"));                              // "completed on the register?": no
    QTRY_COMPARE(pays().size(), std::size_t(1));
    const rec::Json p = pays()[0];
    QCOMPARE(p["paymentTypeID"].get<int>(), 2);
    QCOMPARE(rec::dump(p["amount"]), std::string("99.9"));
    QCOMPARE(p["cashregister_index"].get<int>(), 3);
    const auto reloads = bridge_->requestsTo("/api/service/CashRegisterReloadTransaction");
    QCOMPARE(reloads.size(), std::size_t(1));
    QCOMPARE(reloads[0].queryValue("paymentIndex"), QStringLiteral("0"));  // no payment yet
  }

  // The same, the register reloading a transaction of 0: no payment; the
  // cashier is told so and nothing is recorded.
  void cardTimeoutReloadOfNothingRecordsNothing() {
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 150)}));
    bridge_->idle = false;
    bridge_->script("/api/service/CashRegisterPaymentItem", 200,
                    FakeBridge::invalid(QStringLiteral("[61443] İşlem zaman aşımı")));
    bridge_->script("/api/service/CashRegisterReloadTransaction", 200,
                    FakeBridge::ok(rec::Json{{"payment_index", 3}, {"amount", 0.0}}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("150.00"), &result, &done);
    QVERIFY(page);
    page->setAmountText(QStringLiteral("100"));
    QVERIFY(payWith(page, QStringLiteral("paymentType_1")));  // Kredi Kartı
    QVERIFY(answer("dialogYes"));                             // "completed on the register?": yes
    QTRY_VERIFY(uitest::topDialog(nav_.get()) &&
                uitest::topDialog(nav_.get())->findChild<QPushButton*>(QStringLiteral("dialogOk")));
    QCOMPARE(uitest::closeMessage(nav_.get()),
             AppLocalizations::of(QStringLiteral("yeniden_yukleme_odeme_degil")));
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(pays().empty());
    QVERIFY(!done);
  }

  // The page closes while the register's "completed?" question is open: the
  // question closes with it, the road asks the register nothing more and
  // leaves the check marked for its next payment; nothing is recorded.
  void pageClosedOverTheCardQuestionLeavesTheCheckMarked() {
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 150)}));
    bridge_->idle = false;
    bridge_->script("/api/service/CashRegisterPaymentItem", 200,
                    FakeBridge::invalid(QStringLiteral("[61443] İşlem zaman aşımı")));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("150.00"), &result, &done);
    QVERIFY(page);
    page->setAmountText(QStringLiteral("100"));
    QVERIFY(payWith(page, QStringLiteral("paymentType_1")));  // Kredi Kartı
    QTRY_VERIFY(uitest::topDialog(nav_.get()) &&
                uitest::topDialog(nav_.get())->findChild<QPushButton*>(QStringLiteral("dialogNo")));
    page->actionBack(false);
    QTRY_VERIFY(done);
    QVERIFY(uitest::settleRunner());
    QVERIFY2(uitest::topDialog(nav_.get()) == nullptr, "the question closed with the page");
    QVERIFY(FiscalBridgeRoad::unsettled(id));
    QVERIFY(bridge_->requestsTo("/api/service/CashRegisterReloadTransaction").empty());
    QVERIFY(pays().empty());
  }

  // A receipt left open is closed before a direct sale. The page that asked
  // closes while the register closes it: the close runs to its end and the
  // page's wait ends with the page instead of coming back.
  void openReceiptCloseOfAClosedPageEndsItsWait() {
    RestApi::setExternalTimeout(std::chrono::milliseconds(400));
    session().editUser()->cashRegister.isConnected = true;
    bridge_->idle = false;  // a receipt is open
    bridge_->script("/api/service/CashRegisterCloseReceipt", FakeBridge::kDoneSilently, {});
    QPointer<Page> from = new Page;
    nav_->push(from);
    QWidget* page = from.data();
    auto outcome =
        uitest::watchWait([page] { return wing::closeOpenReceipt(page, "42"); }, "test close receipt");
    QTRY_COMPARE(bridge_->requestsTo("/api/service/CashRegisterCloseReceipt").size(), std::size_t(1));
    from->back();
    QTRY_VERIFY2(outcome->ended, "the wait ended once the register's step ended");
    QVERIFY2(!outcome->resumed, "the closed page was not resumed");
    QVERIFY(uitest::settleRunner());
    QVERIFY2(uitest::topDialog(nav_.get()) == nullptr, "no message over the closed page");
  }

  // ---- a bridge that does not answer ---------------------------------------------------------

  // The register adds the payment line but its answer is lost, and so is the
  // first question about the receipt: nothing is recorded, and the next tap
  // finds the line on the receipt and records it instead of adding another
  // (no 100 + 100 on the register for a check of 100).
  void lostAnswerOfAPaymentLineIsFoundNotAddedAgain() {
    RestApi::setExternalTimeout(std::chrono::milliseconds(400));
    cash_register_api::setQuickTimeout(std::chrono::milliseconds(300));
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 100)}));
    bridge_->script("/api/service/CashRegisterPaymentItem", FakeBridge::kDoneSilently, {});
    bridge_->script("/api/service/CashRegisterReloadTransaction", FakeBridge::kSilent, {});
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("100.00"), &result, &done);
    QVERIFY(page);
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QVERIFY(message().startsWith(QStringLiteral("Yazar kasadan cevap alınamadı, ödeme kaydedilmedi.")));
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(pays().empty());
    QCOMPARE(bridge_->lines.size(), std::size_t(1));
    QVERIFY(FiscalBridgeRoad::unsettled(id));

    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));  // the cashier tries again
    QVERIFY(
        message().startsWith(QStringLiteral("Yazar kasadaki fişte bu adisyona eklenmiş ama kaydedilmemiş")));
    QTRY_VERIFY(done);
    QCOMPARE(bridge_->requestsTo("/api/service/CashRegisterPaymentItem").size(), std::size_t(1));
    const auto p = pays();
    QCOMPARE(p.size(), std::size_t(1));
    QCOMPARE(rec::dump(p[0]["amount"]), std::string("100.0"));
    QCOMPARE(p[0]["cashregister_index"].get<int>(), 1);
    QCOMPARE(bridge_->requestsTo("/api/service/CashRegisterCloseReceipt").size(), std::size_t(1));
    QVERIFY(!FiscalBridgeRoad::unsettled(id));
  }

  // After an unanswered payment line the register is asked at once: a line
  // it took is recorded in the same tap; a line it did not take is added on
  // the next tap, once the receipt was read again.
  void unansweredPaymentLineIsReadBackFromTheRegister_data() {
    QTest::addColumn<bool>("registerTookIt");
    QTest::newRow("the register took the line") << true;
    QTest::newRow("the register did not take it") << false;
  }
  void unansweredPaymentLineIsReadBackFromTheRegister() {
    QFETCH(bool, registerTookIt);
    RestApi::setExternalTimeout(std::chrono::milliseconds(400));
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 150)}));
    bridge_->idle = false;
    bridge_->script("/api/service/CashRegisterPaymentItem",
                    registerTookIt ? FakeBridge::kDoneSilently : FakeBridge::kSilent, {});
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("150.00"), &result, &done);
    QVERIFY(page);
    page->setAmountText(QStringLiteral("60"));
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    if (registerTookIt) {
      QVERIFY(message().startsWith(
          QStringLiteral("Yazar kasadaki fişte bu adisyona eklenmiş ama kaydedilmemiş")));
      QTRY_COMPARE(pays().size(), std::size_t(1));
    } else {
      QVERIFY(message().startsWith(QStringLiteral("Yazar kasadan cevap alınamadı, ödeme kaydedilmedi.")));
      QTRY_VERIFY(!page->paymentRunning());
      QVERIFY(pays().empty());
      QCOMPARE(page->amountText(), QStringLiteral("60"));  // the typed amount stays
      QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
      QTRY_COMPARE(pays().size(), std::size_t(1));
    }
    QTRY_VERIFY(!page->paymentRunning());
    QCOMPARE(bridge_->lines.size(), std::size_t(1));
    QCOMPARE(rec::dump(pays()[0]["amount"]), std::string("60.0"));
    QCOMPARE(pays()[0]["cashregister_index"].get<int>(), bridge_->lines[0].payment_index);
    QCOMPARE(bridge_->requestsTo("/api/service/CashRegisterPaymentItem").size(),
             std::size_t(registerTookIt ? 1 : 2));
    // Each read of the receipt asked for the line after the check's last one.
    for (const auto& r : bridge_->requestsTo("/api/service/CashRegisterReloadTransaction"))
      QCOMPARE(r.queryValue("paymentIndex"), QStringLiteral("0"));
  }

  // A receipt whose header went unanswered is voided and opened anew by the
  // next tap; the payment goes on it once.
  void unansweredHeaderIsVoidedAndOpenedAnew() {
    RestApi::setExternalTimeout(std::chrono::milliseconds(400));
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 100)}));
    bridge_->script("/api/service/CashRegisterHeader", FakeBridge::kDoneSilently, {});
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("100.00"), &result, &done);
    QVERIFY(page);
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QVERIFY(message().startsWith(QStringLiteral("Yazar kasadan cevap alınamadı, ödeme kaydedilmedi.")));
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(!bridge_->idle);  // the register did open it
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QTRY_VERIFY(done);
    QCOMPARE(bridge_->requestsTo("/api/service/CashRegisterVoidReceipt").size(), std::size_t(1));
    QCOMPARE(bridge_->requestsTo("/api/service/CashRegisterHeader").size(), std::size_t(2));
    QCOMPARE(bridge_->requestsTo("/api/service/CashRegisterPaymentItem").size(), std::size_t(1));
    QCOMPARE(pays().size(), std::size_t(1));
  }

  // The page closes while the payment line is on its way and its answer is
  // lost: the check's next payment finds the line on the receipt and records
  // it instead of adding another.
  void pageClosedDuringThePaymentLine() {
    RestApi::setExternalTimeout(std::chrono::milliseconds(400));
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 150)}));
    bridge_->idle = false;
    bridge_->script("/api/service/CashRegisterPaymentItem", FakeBridge::kDoneSilently, {});
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("150.00"), &result, &done);
    QVERIFY(page);
    page->setAmountText(QStringLiteral("50"));
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QTRY_COMPARE(bridge_->requestsTo("/api/service/CashRegisterPaymentItem").size(), std::size_t(1));
    page->findChild<QToolButton*>(QStringLiteral("cashierBack"))->click();
    QTRY_VERIFY(done);
    QTRY_VERIFY(FiscalBridgeRoad::unsettled(id));
    QVERIFY(pays().empty());

    done = false;
    page = openShowing(id, QStringLiteral("150.00"), &result, &done);
    QVERIFY(page);
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QVERIFY(
        message().startsWith(QStringLiteral("Yazar kasadaki fişte bu adisyona eklenmiş ama kaydedilmemiş")));
    QTRY_COMPARE(pays().size(), std::size_t(1));
    QCOMPARE(rec::dump(pays()[0]["amount"]), std::string("50.0"));
    QCOMPARE(bridge_->requestsTo("/api/service/CashRegisterPaymentItem").size(), std::size_t(1));
    QCOMPARE(bridge_->lines.size(), std::size_t(1));
  }

  // A payment line answered with an index below 0 names no line: nothing is
  // recorded under it; the register is asked which line it holds.
  void negativeReceiptIndexIsNotRecorded() {
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 150)}));
    bridge_->idle = false;
    bridge_->script("/api/service/CashRegisterPaymentItem", 200, FakeBridge::ok(-1));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("150.00"), &result, &done);
    QVERIFY(page);
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QVERIFY(message().startsWith(QStringLiteral("Yazar kasadan cevap alınamadı, ödeme kaydedilmedi.")));
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(pays().empty());
    QCOMPARE(bridge_->requestsTo("/api/service/CashRegisterReloadTransaction").size(), std::size_t(1));
    QVERIFY(FiscalBridgeRoad::unsettled(id));
  }

  // The steps the register answers at once give up on a silent bridge long
  // before the 200 s of the printing steps.
  void silentIdleStatusEndsAtTheShortLimit() {
    RestApi::setExternalTimeout(std::chrono::seconds(60));
    cash_register_api::setQuickTimeout(std::chrono::milliseconds(300));
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 100)}));
    bridge_->script("/api/service/CashRegisterIdleStatus", FakeBridge::kSilent, {});
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("100.00"), &result, &done);
    QVERIFY(page);
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QCOMPARE(message(), QStringLiteral("İstek zaman aşımına uğradı (300 ms)"));
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(bridge_->requestsTo("/api/service/CashRegisterPaymentItem").empty());
    QVERIFY(pays().empty());
  }

  // Any other refusal of the payment line stops the payment.
  void otherPaymentFailureRecordsNothing() {
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 150)}));
    bridge_->idle = false;
    bridge_->script("/api/service/CashRegisterPaymentItem", 200,
                    FakeBridge::invalid(QStringLiteral("[2086] Kart okunamadı")));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("150.00"), &result, &done);
    QVERIFY(page);
    QVERIFY(payWith(page, QStringLiteral("paymentType_1")));
    QCOMPARE(message(), QStringLiteral("[2086] Kart okunamadı"));
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(pays().empty());
    QVERIFY(bridge_->requestsTo("/api/service/CashRegisterReloadTransaction").empty());
  }

  // A branch without an e-invoice provider over its limit asks for the
  // invoice number and the tax number; an empty tax number is the anonymous one.
  void branchWithoutProviderAsksForTheInvoice() {
    session().editUser()->branch.eInvoive_EDocumentProviderSettingID = 0;
    session().editUser()->branch.eInvoiceAmountLimit = 100;  // "at least": a check of 100 asks
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 100)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("100.00"), &result, &done);
    QVERIFY(page);
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QCOMPARE(type(QStringLiteral("FTR-7")), QStringLiteral("Fatura numarası giriniz"));
    QTRY_VERIFY(uitest::topDialog(nav_.get()) &&
                uitest::topDialog(nav_.get())->findChild<QLineEdit*>(QStringLiteral("dialogInput")));
    QCOMPARE(uitest::topDialog(nav_.get())->findChild<QLineEdit*>(QStringLiteral("dialogInput"))->text(),
             QStringLiteral("11111111111"));
    QCOMPARE(type(QString()), QStringLiteral("Eğer varsa Vergi no veya TC no giriniz yoksa bırakınız"));
    QTRY_VERIFY(done);
    const rec::Json header = bridgeBody("CashRegisterHeader");
    QCOMPARE(header["docType"].get<int>(), 1);
    QCOMPARE(header["docSerial"].get<std::string>(), std::string("FTR-7"));
    QCOMPARE(header["tckvkn"].get<std::string>(), std::string("11111111111"));
  }

  // Giving up the invoice number stops before the receipt is opened.
  void cancelledInvoiceNumberOpensNoReceipt() {
    session().editUser()->branch.eInvoive_EDocumentProviderSettingID = 0;
    session().editUser()->branch.eInvoiceAmountLimit = 101;
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 100)}), 57);
    edoc_->customers[57] = rec::Json{{"id", 57}, {"name", "Ayşe"}, {"taxNumber", "1234567890"}};
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("100.00"), &result, &done);
    QVERIFY(page);
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QVERIFY(answer("dialogCancel"));  // the check has a customer: the invoice number is asked
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(bridge_->requestsTo("/api/service/CashRegisterHeader").empty());
    QVERIFY(pays().empty());
  }

  // A branch with a provider looks the customer's tax number up (encoded)
  // and prints the document kind and serial it answers.
  void providerBranchLooksTheTaxNumberUp() {
    const std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 100)}), 57);
    edoc_->customers[57] = rec::Json{{"id", 57}, {"name", "Ayşe"}, {"taxNumber", "12&34 5"}};
    edoc_->taxAnswers["12&34 5"] = rec::Json{{"eDocumentInvoiceType", 1}, {"last_serial", "EAR2024000001"}};
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("100.00"), &result, &done);
    QVERIFY(page);
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QTRY_VERIFY(done);
    const auto search = office_->requestsTo("/api/edocument/search_tax");
    QCOMPARE(search.size(), std::size_t(1));
    QCOMPARE(search[0].query.query(QUrl::FullyEncoded),
             QStringLiteral("checks_id=%1&tax_no=12%2634%205").arg(id));
    const rec::Json header = bridgeBody("CashRegisterHeader");
    QCOMPARE(header["docType"].get<int>(), 2);
    QCOMPARE(header["docSerial"].get<std::string>(), std::string("EAR2024000001"));
    QCOMPARE(header["tckvkn"].get<std::string>(), std::string("12&34 5"));
  }

  // No fiscal step: a cordless register records without the bridge; a check
  // started on another register is refused before any bridge call.
  void skipRulesAndSerialGuard() {
    session().editUser()->cashRegister.isCordless = true;
    std::int64_t id = sale(4, rec::Json::array({lineJson("Köfte", 1, 100)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openShowing(id, QStringLiteral("100.00"), &result, &done);
    QVERIFY(page);
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QTRY_VERIFY(done);
    QCOMPARE(pays().size(), std::size_t(1));
    QVERIFY(bridge_->requests().empty());

    session().editUser()->cashRegister.isCordless = false;
    id = sale(4, rec::Json::array({lineJson("Köfte", 1, 100)}));
    done = false;
    page = openShowing(id, QStringLiteral("100.00"), &result, &done);
    QVERIFY(page);
    page->balance.checks.cashRegisterSerialNo = "OTHER-1";
    QVERIFY(payWith(page, QStringLiteral("paymentType_0")));
    QVERIFY(message().startsWith(QStringLiteral("Sipariş başka bir yazar kasada")));
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(bridge_->requests().empty());
    QCOMPARE(pays().size(), std::size_t(1));
  }

  // The reload asks for the index after the last recorded payment.
  void reloadIndexFollowsTheLastPayment() {
    TableInfo info;
    CashierState page(info);
    QCOMPARE(FiscalBridgeRoad::reloadIndex(page.balance), 0);
    ::Payment p;
    p.cashregister_index = 2;
    page.balance.payment.push_back(p);
    QCOMPARE(FiscalBridgeRoad::reloadIndex(page.balance), 3);
  }

  // ---- the pop-ups

  // A check without receipt data shows "0", "0" and an empty serial; "tamam"
  // stores the typed values, encoded, and closes with true.
  void receiptInformationStoresTheNumbers() {
    Checks checks;
    checks.id = 812;
    std::optional<QVariant> result;
    bool done = false;
    auto* popup = new UpdateChecks_CashRegisterInfo(checks);
    uitest::awaitInto(nav_->push(popup), &result, &done);
    QCOMPARE(popup->receiptField()->text(), QStringLiteral("0"));
    QCOMPARE(popup->zField()->text(), QStringLiteral("0"));
    QCOMPARE(popup->serialField()->text(), QString());
    popup->serialField()->setText(QStringLiteral("FT 40&1"));
    popup->receiptField()->setText(QStringLiteral("17"));
    popup->findChild<QToolButton*>(QStringLiteral("receiptInfoOk"))->click();
    QCOMPARE(message(), QStringLiteral("Kaydedilmiştir"));
    QTRY_VERIFY(done);
    QVERIFY(result && result->toBool());
    const auto r = office_->requestsTo("/api/cashregister/update_checks_cash_receipt");
    QCOMPARE(r.size(), std::size_t(1));
    QCOMPARE(r[0].query.query(QUrl::FullyEncoded),
             QStringLiteral("checks_id=812&receipt_no=17&receipt_zno=0&receipt_serial_no=FT%2040%261"));
  }

  // A refusal shows the text of its key and the pop-up stays open.
  void receiptInformationRefusalKeepsItOpen() {
    office_->script("/api/cashregister/update_checks_cash_receipt", FakeBackOffice::invalid("tamam", 200));
    Checks checks;
    checks.id = 812;
    std::optional<QVariant> result;
    bool done = false;
    auto* popup = new UpdateChecks_CashRegisterInfo(checks);
    uitest::awaitInto(nav_->push(popup), &result, &done);
    popup->findChild<QToolButton*>(QStringLiteral("receiptInfoOk"))->click();
    QCOMPARE(message(), AppLocalizations::of("tamam"));
    QVERIFY(!done);
    popup->findChild<QToolButton*>(QStringLiteral("receiptInfoClose"))->click();
    QTRY_VERIFY(done);
    QVERIFY(result && !result->toBool());
  }

  // An e-mail holding "&" reaches the back office encoded; an address that
  // is not one sends nothing.
  void eInvoiceMailIsEncoded() {
    ChecksVendor order;
    order.id = 77;
    order.eInvoiceNo = "GIB2024000000012";
    order.email = "not an address";
    std::optional<QVariant> result;
    bool done = false;
    auto* popup = new eInvoiceRecent(order);
    uitest::awaitInto(nav_->push(popup), &result, &done);
    QTRY_COMPARE(popup->emailField()->text(), QStringLiteral("not an address"));
    QCOMPARE(uitest::labelText(popup, QStringLiteral("eInvoiceNumber")),
             QStringLiteral("Fatura No : GIB2024000000012"));
    popup->findChild<QToolButton*>(QStringLiteral("eInvoiceOk"))->click();
    QCOMPARE(message(), AppLocalizations::of("gecersiz_email"));
    QVERIFY(office_->requestsTo("/api/edocument/recent").empty());
    popup->emailField()->setText(QStringLiteral("a&b@example.com"));
    popup->findChild<QToolButton*>(QStringLiteral("eInvoiceOk"))->click();
    QCOMPARE(message(), QStringLiteral("Fatura gönderilmiştir"));
    QTRY_VERIFY(done);
    QVERIFY(result && result->toBool());
    const auto r = office_->requestsTo("/api/edocument/recent");
    QCOMPARE(r.size(), std::size_t(1));
    QCOMPARE(r[0].query.query(QUrl::FullyEncoded), QStringLiteral("email=a%26b%40example.com&checks_id=77"));
    QCOMPARE(r[0].query.queryItemValue("email", QUrl::FullyDecoded), QStringLiteral("a&b@example.com"));
  }
};

QTEST_MAIN(BridgeRoadTest)
#include "bridge_road_test.moc"
