// The cashier page on a session whose register is a payment terminal, against
// the fake terminal (intent channel), the fake back office and its hub: the
// relay of a non-holder's payment, the holder's device sale, the requester's
// page reloading and closing on the holder's replies, the holder's refusals,
// and the relayed sale cancel and payment recall; the holder's payment
// through the terminal link to a stand-in of the payment application.
#include <QCoroTask>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "CashRegister/PaymentJournal.h"
#include "CashierTestSupport.h"
#include "FakeBackOffice.h"
#include "FakePavoTerminal.h"
#include "FakeTerminal.h"
#include "Pages/cashier/Cashier.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "platform/intents/TerminalLink.h"
#include "route_helpers.h"
#include "routes_cashier.h"
#include "routes_entry.h"
#include "routes_orders.h"
#include "routes_pavo.h"

namespace {

using cashiertest::kTable;
const std::string kHolder = "a1000000-0000-4000-8000-000000000002";
const std::string kRequester = "a1000000-0000-4000-8000-000000000003";
const std::string kOther = "a1000000-0000-4000-8000-000000000004";

rec::Json lineJson(const char* name, double quantity, double amount) {
  return rec::Json{{"name", name}, {"quantity", quantity}, {"amount", amount}, {"taxRate", 10}};
}

// The session of `guid` on a branch whose register is the payment terminal
// held by kHolder.
void sessionOf(const std::string& guid, int userId) {
  session().setUser(AuthenticatedUser());
  session().editUser()->user.id = userId;
  session().editUser()->user.companyID = 1;
  session().editUser()->user.languageID = 1;
  session().editUser()->user.guid = guid;
  session().editUser()->user.cash_Register_ID = 9;
  session().editUser()->cashRegister.id = 9;
  session().editUser()->cashRegister.connectionType = "p2p";
  session().editUser()->cashRegister.isCordless = true;
  session().editUser()->cashRegister.userGuid = kHolder;
  session().editUser()->cashRegister.terminalID = "PAV0001";
}

// A payment the terminal lists among a sale's "AddedPayments": its state
// (2 taken), the mediator that took it, its amount and its reference.
rec::Json addedPayment(int status, int mediator, double total, const char* ref) {
  return rec::Json{{"StatusId", status},
                   {"PaymentMediatorId", mediator},
                   {"ConvertedTotal", total},
                   {"MediatorPaymentReference", ref}};
}

FakePavoTerminal::Answer paidWith(const std::string& ref) {
  rec::Json data{{"AddedPayments", rec::Json::array({rec::Json{{"MediatorPaymentReference", "OLD"}},
                                                     rec::Json{{"MediatorPaymentReference", ref}}})},
                 {"FinancialDocuments",
                  rec::Json::array(
                      {rec::Json{{"InvoiceNo", "INV-7"}, {"DocumentNo", "DOC-7"}, {"Type", {{"Id", 1}}}}})}};
  return FakePavoTerminal::result(-1, "", data);
}

}  // namespace

class TerminalRoadTest : public CashierScreenTest {
  Q_OBJECT
  OrderRoutes* orders_ = nullptr;
  CashierRoutes* cashier_ = nullptr;
  PavoRoutes* pavo_ = nullptr;
  std::unique_ptr<FakePavoTerminal> terminal_;

  std::int64_t sale(rec::Json lines, rec::Json extra = rec::Json::object()) {
    rec::Json s = cashiertest::saleBody(4, std::move(lines));
    for (auto it = extra.begin(); it != extra.end(); ++it) s[it.key()] = it.value();
    return orders_->addSale(s, kTable);
  }
  // A payment already recorded on the check.
  void recorded(std::int64_t checksId, std::int64_t id, std::int64_t type, double amount,
                const std::string& ref) {
    rec::Json p = fakeroutes::paymentDefaults();
    p["id"] = id;
    p["amount"] = amount;
    p["checksID"] = checksId;
    p["paymentTypeID"] = type;
    p["refCode"] = ref;
    cashier_->payments[checksId].push_back(p);
  }

  CashierState* open(TableInfo info, std::optional<QVariant>* out, bool* done) {
    return pushCashier(std::move(info), VendorType::Paket, out, done);
  }
  // The request of check `checksId` that kRequester's station relays to
  // kHolder, this terminal's holder (user 3), to run `process`.
  static TableInfo relayed(std::int64_t checksId, const char* process) {
    TableInfo info;
    info.checksId = checksId;
    info.paymentProcessType = process;
    info.paymentUserID = 3;
    info.cashRegisterUserGuid = kHolder;
    info.cashRegisterDemandingUserGuid = kRequester;
    return info;
  }
  CashierState* openCheck(std::int64_t checksId, std::optional<QVariant>* out, bool* done) {
    return pushCashierOn(checksId, VendorType::Paket, out, done);
  }
  QPushButton* button(QWidget* page, const QString& name) { return shownButton(page, name, true); }
  QString message() {
    if (!QTest::qWaitFor([&] { return uitest::topDialog(nav_.get()) != nullptr; }, uitest::kWaitMs))
      return {};
    return uitest::plainOf(uitest::closeMessage(nav_.get()));
  }
  // Taps the cash button (the first type) for `amount` and confirms.
  void payCash(CashierState* page, const QString& amount) {
    QTRY_VERIFY(page->hasBalance());
    page->setAmountText(amount);
    QPushButton* cash = button(page, QStringLiteral("paymentType_0"));
    QVERIFY(cash);
    cash->click();
    QVERIFY(answer("dialogYes"));
  }
  // The TableInfo the holder's terminal gets for relay `i`, as the base screen
  // hands it on.
  TableInfo relayed(std::size_t i) {
    TableInfo t = rec::read<TableInfo>(pavo_->relays.at(i).tableInfo.dump());
    t.isShowDiscountsInCheck = true;
    return t;
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    pavo_ = &addPavoRoutes(*office_, /*payments=*/false);  // the cashier's own pay and delete routes answer
    orders_ = &addOrderRoutes(*office_);
    addEntryRoutes(*office_, orders_);
    cashier_ = &addCashierRoutes(*office_, *orders_);
    pavo_->acceptMessagesFor(kRequester);
    QVERIFY(connectOffice());
    terminal_ = std::make_unique<FakePavoTerminal>();
    pavo::forgetTakenReferences();
    PaymentJournal::instance().clear();  // no sale of an earlier test is left to ask about
    pavo_app2app::setTimeLimits(std::chrono::seconds(180), std::chrono::seconds(60));
    sessionOf(kRequester, 3);
    showNavigator(1000, 700);
  }
  void cleanup() {
    qunsetenv(TerminalLinkChannel::kSettingName);
    nav_.reset();
    dropAppHub();
    terminal_.reset();
    disconnectOffice();
    session().setUser(AuthenticatedUser());
  }

  // A non-holder's cash 50 relays one PUT payment_request with the payment's
  // values and both GUIDs, records nothing and sends no intent; the notice
  // follows the accepted relay.
  void nonHolderCashRelaysAndRecordsNothing() {
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 150)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openCheck(id, &result, &done);
    payCash(page, QStringLiteral("50"));
    QTRY_COMPARE(pavo_->relays.size(), std::size_t(1));
    const PavoRoutes::Relay& r = pavo_->relays[0];
    QCOMPARE(r.kind, std::string("payment_request"));
    QCOMPARE(r.tableInfo["paymentProcessType"].get<std::string>(), std::string("payment"));
    QCOMPARE(r.tableInfo["paymentType"].get<int>(), 1);
    QCOMPARE(r.tableInfo["paymentAmount"].get<double>(), 50.0);
    QCOMPARE(r.tableInfo["checksId"].get<std::int64_t>(), id);
    QCOMPARE(r.tableInfo["paymentUserID"].get<int>(), 3);
    QCOMPARE(r.tableInfo["cashRegisterUserGuid"].get<std::string>(), kHolder);
    QCOMPARE(r.tableInfo["cashRegisterDemandingUserGuid"].get<std::string>(), kRequester);
    QCOMPARE(r.tableInfo["isShowDiscountsInCheck"].get<bool>(), false);
    QTRY_VERIFY(!nav_->findChildren<QLabel*>(QStringLiteral("terminalNoticeText")).isEmpty());
    QCOMPARE(nav_->findChild<QLabel*>(QStringLiteral("terminalNoticeText"))->text(),
             QString::number(id) + QStringLiteral(" NOLU SATIŞ YAZARKASADA BAŞLATILDI."));
    QVERIFY(pays().empty());
    QVERIFY(terminal_->sent().empty());
    QVERIFY(!done);
  }

  // The whole road: the requester relays 50, the holder's page runs start.sale
  // then add.payment.and.finalize.sale and records the payment with the
  // terminal's last reference; the requester's page reloads on the reply.
  // Then the rest: the holder closes the check and the requester's page closes.
  void holderPaysTheRelayAndTheRequesterFollows() {
    QVERIFY(connectAppHub(QString::fromStdString(kRequester)));
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 150)}));
    std::optional<QVariant> requesterResult;
    bool requesterDone = false;
    CashierState* requesterPage = openCheck(id, &requesterResult, &requesterDone);
    payCash(requesterPage, QStringLiteral("50"));
    QTRY_COMPARE(pavo_->relays.size(), std::size_t(1));
    QCOMPARE(requesterPage->balance.remainingAmount, 150.0);

    // The holder's terminal opens its cashier page with the relayed request.
    sessionOf(kHolder, 2);
    terminal_->answer(pavo::kAddPayment, paidWith("REF-50"));
    terminal_->answer(pavo::kAddPayment, paidWith("REF-100"));
    std::optional<QVariant> holderResult;
    bool holderDone = false;
    auto* holderPage = new MyCashierPage(relayed(0));
    uitest::awaitInto(nav_->push(holderPage), &holderResult, &holderDone);
    QTRY_VERIFY(holderDone);
    QVERIFY(holderResult && holderResult->toBool());
    QCOMPARE(terminal_->actions(), (std::vector<std::string>{pavo::kStartSale, pavo::kAddPayment}));
    QCOMPARE(terminal_->payload(1)["PaymentInformations"][0]["Mediator"].get<int>(), 1);
    QCOMPARE(terminal_->payload(1)["PaymentInformations"][0]["Amount"].get<double>(), 50.0);
    auto p = pays();
    QCOMPARE(p.size(), std::size_t(1));
    QCOMPARE(p[0]["RefCode"].get<std::string>(), std::string("REF-50"));
    QCOMPARE(p[0]["invoiceNo"].get<std::string>(), std::string("INV-7"));
    QCOMPARE(p[0]["userID"].get<int>(), 3);  // the requester's payment
    QCOMPARE(rec::dump(p[0]["amount"]), std::string("50.0"));
    QCOMPARE(pavo_->relays.back().kind, std::string("payment_reload"));
    // The requester's page read the balance again on the reply.
    QTRY_COMPARE(requesterPage->balance.remainingAmount, 100.0);
    QVERIFY(!requesterDone);

    // The rest of the check, relayed and paid the same way, closes both pages.
    // The back office has noted the register the sale was started on.
    (*orders_->saleById(id))["cashRegisterSerialNo"] = "PAV0001";
    sessionOf(kRequester, 3);
    payCash(requesterPage, QStringLiteral("100"));
    QTRY_COMPARE(pavo_->relays.back().kind, std::string("payment_request"));
    const std::size_t second = pavo_->relays.size() - 1;
    sessionOf(kHolder, 2);
    holderDone = false;
    holderPage = new MyCashierPage(relayed(second));
    uitest::awaitInto(nav_->push(holderPage), &holderResult, &holderDone);
    QTRY_VERIFY(holderDone);
    p = pays();
    QCOMPARE(p.size(), std::size_t(2));
    QCOMPARE(p[1]["RefCode"].get<std::string>(), std::string("REF-100"));
    QTRY_COMPARE(pavo_->relays.back().kind, std::string("payment_close"));
    QTRY_VERIFY(requesterDone);
    QVERIFY(requesterResult && requesterResult->toBool());
  }

  // An open-account payment relayed by a non-holder carries its customer,
  // and the holder records the payment on that customer.
  void relayedOpenAccountPaymentKeepsItsCustomer() {
    const std::int64_t id =
        sale(rec::Json::array({lineJson("Köfte", 1, 150)}), rec::Json{{"customerID", 77}, {"vendorID", 2}});
    std::optional<QVariant> requesterResult;
    bool requesterDone = false;
    CashierState* requesterPage = openCheck(id, &requesterResult, &requesterDone);
    QTRY_VERIFY(requesterPage->hasBalance());
    requesterPage->setAmountText(QStringLiteral("40"));
    QPushButton* openAccount = button(requesterPage, QStringLiteral("paymentType_2"));
    QVERIFY(openAccount);
    QCOMPARE(openAccount->text(), QStringLiteral("Cari"));
    openAccount->click();
    QVERIFY(answer("dialogYes"));  // record 40 on account
    QVERIFY(answer("dialogYes"));  // on the check's customer
    QTRY_COMPARE(pavo_->relays.size(), std::size_t(1));
    QCOMPARE(pavo_->relays[0].tableInfo["paymentType"].get<int>(), 4);
    QCOMPARE(pavo_->relays[0].tableInfo["customerID"].get<std::int64_t>(), std::int64_t(77));
    QVERIFY(pays().empty());

    sessionOf(kHolder, 2);
    terminal_->answer(pavo::kAddPayment, paidWith("REF-40"));
    std::optional<QVariant> holderResult;
    bool holderDone = false;
    auto* holderPage = new MyCashierPage(relayed(0));
    uitest::awaitInto(nav_->push(holderPage), &holderResult, &holderDone);
    QTRY_VERIFY(holderDone);
    QCOMPARE(terminal_->payload(1)["PaymentInformations"][0]["Mediator"].get<int>(), 27);
    const auto p = pays();
    QCOMPARE(p.size(), std::size_t(1));
    QCOMPARE(p[0]["paymentTypeID"].get<int>(), 4);
    QCOMPARE(p[0]["customerID"].get<std::int64_t>(), std::int64_t(77));
    QCOMPARE(p[0]["RefCode"].get<std::string>(), std::string("REF-40"));
  }

  // The holder's page closes while the device takes the payment: the
  // device's success is recorded on its check all the same.
  void successAfterThePageClosedIsRecorded() {
    sessionOf(kHolder, 2);
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 150)}));
    terminal_->hold(pavo::kAddPayment);
    terminal_->answer(pavo::kAddPayment, paidWith("REF-AFTER"));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openCheck(id, &result, &done);
    payCash(page, QStringLiteral("50"));
    QTRY_COMPARE(terminal_->heldCount(), std::size_t(1));
    QToolButton* arrow = page->findChild<QToolButton*>(QStringLiteral("cashierBack"));
    QVERIFY(arrow);
    arrow->click();
    QTRY_VERIFY(done);
    QVERIFY(pays().empty());
    terminal_->release();
    QTRY_COMPARE(pays().size(), std::size_t(1));
    const auto p = pays();
    QCOMPARE(p[0]["RefCode"].get<std::string>(), std::string("REF-AFTER"));
    QCOMPARE(p[0]["checksID"].get<std::int64_t>(), id);
    QCOMPARE(rec::dump(p[0]["amount"]), std::string("50.0"));
    QCOMPARE(p[0]["paymentTypeID"].get<int>(), 1);
  }

  // A request addressed to another holder runs nothing on this terminal.
  void requestForAnotherHolderIsIgnored() {
    sessionOf(kHolder, 2);
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 150)}));
    TableInfo info;
    info.checksId = id;
    info.paymentProcessType = "payment";
    info.paymentType = 1;
    info.paymentAmount = 50;
    info.cashRegisterUserGuid = kOther;
    info.cashRegisterDemandingUserGuid = kRequester;
    std::optional<QVariant> result;
    bool done = false;
    open(info, &result, &done);
    QTRY_VERIFY(done);
    QVERIFY(terminal_->sent().empty());
    QVERIFY(pays().empty());
  }

  // The holder's refusals: shown here for the holder's own payment; for a
  // relayed one sent to the requester, and the page closes.
  void holderRefusesWhatTheDeviceCannotContinue_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("serial");       // the check's cashRegisterSerialNo
    QTest::addColumn<QString>("recordedRef");  // "-": no recorded payment
    QTest::addColumn<bool>("relayedRequest");
    QTest::addColumn<QString>("refusal");  // "": recorded
    QTest::addColumn<int>("intents");
    const QString offDevice = QStringLiteral("Yazarkasada başlatılan bir işlemde bu ödeme tipi kaydedilemez");
    QTest::newRow("card after a cash payment without the device") << 2 << "PAV0001"
                                                                  << "" << false << offDevice << 0;
    QTest::newRow("the same, relayed") << 2 << "PAV0001"
                                       << "" << true << offDevice << 0;
    QTest::newRow("sale started on another register")
        << 1 << "PAV0009"
        << "R-1" << false
        << QStringLiteral("Yazarkasadaki işlem PAV0009 ile başlayan yazarkasa ile devam edebilirsiniz.") << 0;
    QTest::newRow("type 3 on a check never started") << 3 << ""
                                                     << "-" << false << "" << 0;
    QTest::newRow("type 3 on a check started on the device") << 3 << "PAV0001"
                                                             << "R-1" << false << offDevice << 0;
    QTest::newRow("cash continues on the same register") << 1 << "PAV0001"
                                                         << "R-1" << false << "" << 2;
  }
  void holderRefusesWhatTheDeviceCannotContinue() {
    QFETCH(int, type);
    QFETCH(QString, serial);
    QFETCH(QString, recordedRef);
    QFETCH(bool, relayedRequest);
    QFETCH(QString, refusal);
    QFETCH(int, intents);
    sessionOf(kHolder, 2);
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 150)}),
                                 rec::Json{{"cashRegisterSerialNo", serial.toStdString()}});
    if (recordedRef != QLatin1String("-")) recorded(id, 501, 1, 20, recordedRef.toStdString());
    TableInfo info;
    info.checksId = id;
    if (relayedRequest) {
      info = relayed(id, "payment");
      info.paymentType = type;
      info.paymentAmount = 30;
    }
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(info, &result, &done);
    if (!relayedRequest) {
      QTRY_VERIFY(page->hasBalance());
      page->setAmountText(QStringLiteral("30"));
      PaymentTypes t;
      t.paymentTypeID = type;
      app::runReported(page->Payment(t, QString()), "test payment");
      if (!refusal.isEmpty()) QCOMPARE(message(), refusal);
    } else {
      QTRY_VERIFY(done);
      QVERIFY(result && result->toBool());
      QTRY_COMPARE(pavo_->messages[kRequester].size(), std::size_t(1));
      QCOMPARE(QString::fromStdString(pavo_->messages[kRequester][0]), refusal);
    }
    if (refusal.isEmpty()) {
      QTRY_COMPARE(pays().size(), std::size_t(1));
      QCOMPARE(pays()[0]["paymentTypeID"].get<int>(), type);
    } else {
      QVERIFY(pays().empty());
    }
    QCOMPARE(static_cast<int>(terminal_->sent().size()), intents);
  }

  // A check whose only payment is a discount not yet on the device: the
  // first tap sends only the discount, stores its reference and takes nothing.
  void pendingDiscountGoesFirst() {
    sessionOf(kHolder, 2);
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 150)}));
    recorded(id, 777, 9, 15, "");
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openCheck(id, &result, &done);
    payCash(page, QStringLiteral("50"));
    QVERIFY(answer("dialogYes"));  // send the discount first
    QTRY_COMPARE(office_->requestsTo("/api/payment/update_payment_refcode").size(), std::size_t(1));
    const FakeRequest r = office_->requestsTo("/api/payment/update_payment_refcode")[0];
    QCOMPARE(r.query.queryItemValue("id").toStdString(), std::string("777"));
    QCOMPARE(r.query.queryItemValue("refcode").toStdString(), std::string("PAVO-CIHAZDAN-INDIRIM"));
    QCOMPARE(r.query.queryItemValue("cashregister_serialno").toStdString(), std::string("PAV0001"));
    QCOMPARE(terminal_->actions(), std::vector<std::string>{pavo::kStartSale});
    QCOMPARE(terminal_->payload(0)["PriceEffect"]["Amount"].get<double>(), 15.0);
    QVERIFY(pays().empty());
    QVERIFY(!done);
  }

  // The holder's station pays a check in two parts through the terminal: the
  // office notes the terminal's serial with the first part (the register its
  // payment names) and the second part goes on on it. A check whose serial
  // the office never noted (empty) refuses nothing either.
  void splitPaymentAtTheHolderStation_data() {
    QTest::addColumn<bool>("officeNotesSerial");
    QTest::newRow("the office notes the serial") << true;
    QTest::newRow("no serial noted") << false;
  }
  void splitPaymentAtTheHolderStation() {
    QFETCH(bool, officeNotesSerial);
    if (officeNotesSerial) cashier_->registerSerials[9] = "PAV0001";
    sessionOf(kHolder, 2);
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 150)}));
    terminal_->answer(pavo::kAddPayment, paidWith("REF-50"));
    terminal_->answer(pavo::kAddPayment, paidWith("REF-100"));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openCheck(id, &result, &done);
    payCash(page, QStringLiteral("50"));
    QTRY_COMPARE(pays().size(), std::size_t(1));
    QCOMPARE(pays()[0]["cashregister_id"].get<int>(), 9);
    const std::string noted = (*orders_->saleById(id)).value("cashRegisterSerialNo", std::string());
    QCOMPARE(noted, officeNotesSerial ? std::string("PAV0001") : std::string());
    QTRY_COMPARE(page->balance.remainingAmount, 100.0);
    QTRY_VERIFY(!page->paymentRunning());
    payCash(page, QStringLiteral("100"));
    QTRY_VERIFY(done);
    QVERIFY(result && result->toBool());
    const auto p = pays();
    QCOMPARE(p.size(), std::size_t(2));
    QCOMPARE(p[0]["RefCode"].get<std::string>(), std::string("REF-50"));
    QCOMPARE(p[1]["RefCode"].get<std::string>(), std::string("REF-100"));
    QCOMPARE(p[1]["amount"].get<double>(), 100.0);
    QCOMPARE(terminal_->actions(), (std::vector<std::string>{pavo::kStartSale, pavo::kAddPayment,
                                                             pavo::kStartSale, pavo::kAddPayment}));
    QVERIFY(pavo_->messages[kRequester].empty());
  }

  // The demo office serves the reference update: the discount the terminal
  // took carries its reference and the check its register's serial; the
  // next tap takes the payment.
  void pendingDiscountReferenceIsStored() {
    sessionOf(kHolder, 2);
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 150)}));
    recorded(id, 777, 9, 15, "");
    terminal_->answer(pavo::kAddPayment, paidWith("REF-50"));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openCheck(id, &result, &done);
    payCash(page, QStringLiteral("50"));
    QVERIFY(answer("dialogYes"));  // send the discount first
    QTRY_COMPARE(office_->requestsTo("/api/payment/update_payment_refcode").size(), std::size_t(1));
    QTRY_COMPARE(cashier_->payments[id].at(0)["refCode"].get<std::string>(),
                 std::string("PAVO-CIHAZDAN-INDIRIM"));
    QCOMPARE((*orders_->saleById(id))["cashRegisterSerialNo"].get<std::string>(), std::string("PAV0001"));
    QTRY_VERIFY(!page->paymentRunning());
    QTRY_COMPARE(page->balance.payment.size(), std::size_t(1));
    QTRY_COMPARE(page->balance.payment[0].refCode, std::string("PAVO-CIHAZDAN-INDIRIM"));
    payCash(page, QStringLiteral("50"));
    QTRY_COMPARE(pays().size(), std::size_t(1));
    QCOMPARE(pays()[0]["RefCode"].get<std::string>(), std::string("REF-50"));
    QCOMPARE(terminal_->actions(),
             (std::vector<std::string>{pavo::kStartSale, pavo::kStartSale, pavo::kAddPayment}));
  }

  // The office refuses the discount's reference update: the journal knows
  // the terminal took the discount, so the next tap never sends it to the
  // device again; the office is told once more, and the payment is taken.
  void pendingDiscountWhoseReferenceUpdateFails() {
    sessionOf(kHolder, 2);
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 150)}));
    recorded(id, 777, 9, 15, "");
    office_->script(QStringLiteral("/api/payment/update_payment_refcode"),
                    FakeBackOffice::invalid(QStringLiteral("Sunucu hatası"), 500), 0);
    terminal_->answer(pavo::kAddPayment, paidWith("REF-50"));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openCheck(id, &result, &done);
    payCash(page, QStringLiteral("50"));
    QVERIFY(answer("dialogYes"));  // send the discount first
    QTRY_COMPARE(office_->requestsTo("/api/payment/update_payment_refcode").size(), std::size_t(1));
    QTRY_VERIFY(!page->paymentRunning());
    QCOMPARE(page->balance.payment.at(0).refCode, std::string());  // the office still lacks it
    payCash(page, QStringLiteral("50"));                           // no question about the discount this time
    QTRY_COMPARE(pays().size(), std::size_t(1));
    QCOMPARE(pays()[0]["RefCode"].get<std::string>(), std::string("REF-50"));
    QCOMPARE(pays()[0]["amount"].get<double>(), 50.0);
    QCOMPARE(office_->requestsTo("/api/payment/update_payment_refcode").size(), std::size_t(2));
    const std::vector<std::string> expected{pavo::kStartSale, pavo::kStartSale, pavo::kAddPayment};
    QCOMPARE(terminal_->actions(), expected);
    QCOMPARE(terminal_->payload(0)["PriceEffect"]["Amount"].get<double>(), 15.0);
    QVERIFY(terminal_->payload(1)["PriceEffect"].is_null());  // the discount is not sent again
  }

  // On this desktop the payment application cannot be reached: the holder
  // is told so and nothing is recorded.
  void unreachableTerminalIsSaidAndNothingRecorded() {
    terminal_.reset();  // the desktop channel
    sessionOf(kHolder, 2);
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 150)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openCheck(id, &result, &done);
    payCash(page, QStringLiteral("50"));
    QCOMPARE(message(), QString::fromUtf8(DesktopIntentChannel::kUnavailableText));
    QVERIFY(pays().empty());
  }

  // With the setting naming a stand-in of the payment application (a real
  // socket on 127.0.0.1), the holder's payment goes to it: the sale starts
  // and is paid there, and the payment is recorded with its reference.
  void holderPaysThroughTheTerminalLink() {
    terminal_.reset();  // no fake channel: the process's own one
    FakeTerminal standIn;
    QVERIFY(standIn.start());
    qputenv(TerminalLinkChannel::kSettingName, standIn.address());
    sessionOf(kHolder, 2);
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 150)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openCheck(id, &result, &done);
    payCash(page, QStringLiteral("50"));
    QTRY_COMPARE(pays().size(), std::size_t(1));
    QCOMPARE(standIn.actions(), (std::vector<std::string>{pavo::kStartSale, pavo::kAddPayment}));
    QCOMPARE(standIn.requests()[1].payload["PaymentInformations"][0]["Amount"].get<double>(), 50.0);
    const auto p = pays();
    QCOMPARE(p[0]["RefCode"].get<std::string>(), std::string("DEMO-1"));
    QCOMPARE(p[0]["checksID"].get<std::int64_t>(), id);
    QCOMPARE(rec::dump(p[0]["amount"]), std::string("50.0"));
  }

  // A relayed recall: the pending query fails, the completed sale's taken
  // payment (mediator 204) and its discount are posted, the state-5 one is
  // not; the page closes.
  void relayedRecallPostsWhatTheDeviceTook() {
    sessionOf(kHolder, 2);
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 150)}));
    terminal_->answer(pavo::kCheckPendingSale, FakePavoTerminal::result(4, "Bekleyen satış yok"));
    rec::Json completed{{"AddedPayments", rec::Json::array({addedPayment(2, 204, 40.0, "R-204"),
                                                            addedPayment(5, 1, 10.0, "R-5")})},
                        {"AddedPriceEffects", rec::Json::array({rec::Json{{"PriceEffectAmount", 5.0}}})}};
    terminal_->answer(pavo::kCompletedSale, FakePavoTerminal::result(-1, "", completed));
    const TableInfo info = relayed(id, "payment_transaction_reload");
    std::optional<QVariant> result;
    bool done = false;
    open(info, &result, &done);
    QTRY_VERIFY(done);
    QCOMPARE(terminal_->actions(), (std::vector<std::string>{pavo::kCheckPendingSale, pavo::kCompletedSale}));
    const auto p = pays();
    QCOMPARE(p.size(), std::size_t(2));
    QCOMPARE(p[0]["paymentTypeID"].get<int>(), 1051);
    QCOMPARE(p[0]["RefCode"].get<std::string>(), std::string("R-204"));
    QCOMPARE(p[1]["paymentTypeID"].get<int>(), 9);
    QCOMPARE(p[1]["RefCode"].get<std::string>(), std::string("PAVO-CIHAZDAN-INDIRIM"));

    // The same recall again: the check holds both now, nothing is posted.
    done = false;
    open(info, &result, &done);
    QTRY_VERIFY(done);
    QCOMPARE(terminal_->actions().size(), std::size_t(4));
    QCOMPARE(pays().size(), std::size_t(2));
  }

  // The holder's recall posts each payment the terminal took; the office
  // refuses the first and the page closes while that refusal is shown: the
  // message closes with the page and the recall still posts the second.
  void recallGoesOnWhenThePageClosesOverARefusal() {
    sessionOf(kHolder, 2);
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 150)}));
    rec::Json taken{{"AddedPayments",
                     rec::Json::array({addedPayment(2, 1, 40.0, "R-1"), addedPayment(2, 1, 10.0, "R-2")})}};
    terminal_->answer(pavo::kCheckPendingSale, FakePavoTerminal::result(-1, "", taken));
    FakeReply refused;
    refused.status = 500;
    refused.body = "Kayıt reddedildi";
    office_->script(QStringLiteral("/api/Cashier/pay"), refused);
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openCheck(id, &result, &done);
    QTRY_VERIFY(page->hasBalance());
    QPushButton* recall = button(page, QStringLiteral("action_fis_cagir"));
    QVERIFY(recall);
    recall->click();
    QTRY_VERIFY2(uitest::topDialog(nav_.get()) != nullptr, "the first post's refusal is shown");
    QCOMPARE(pays().size(), std::size_t(1));
    page->actionBack(false);
    QTRY_VERIFY(done);
    QTRY_COMPARE(pays().size(), std::size_t(2));
    QCOMPARE(pays()[1]["RefCode"].get<std::string>(), std::string("R-2"));
    QCOMPARE(pays()[1]["checksID"].get<std::int64_t>(), id);
    QVERIFY(uitest::settleRunner());
    QVERIFY2(uitest::topDialog(nav_.get()) == nullptr, "no dialog of the closed page is left");
  }

  // The link drops while the terminal takes the payment: nothing is recorded
  // then, and the check's next payment asks the terminal for the sale's
  // state before it starts another sale; the payment the terminal holds is
  // recorded, none is taken again.
  void aLostSaleAnswerIsAskedForBeforeANewSale() {
    sessionOf(kHolder, 2);
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 150)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = openCheck(id, &result, &done);
    terminal_->hold(pavo::kAddPayment);
    payCash(page, QStringLiteral("50"));
    QTRY_COMPARE(terminal_->actions().size(), std::size_t(2));
    terminal_->pushError("the link dropped");
    QVERIFY(!message().isEmpty());
    QTRY_VERIFY(!page->paymentRunning());
    QVERIFY(pays().empty());

    terminal_->answer(pavo::kCheckPendingSale, FakePavoTerminal::result(4, "Bekleyen satış yok"));
    rec::Json completed{{"AddedPayments", rec::Json::array({addedPayment(2, 1, 50.0, "R-50")})}};
    terminal_->answer(pavo::kCompletedSale, FakePavoTerminal::result(-1, "", completed));
    payCash(page, QStringLiteral("50"));
    QVERIFY(message().startsWith(QStringLiteral("Ödeme cihazının bu adisyon için aldığı ama kaydedilmemiş")));
    QTRY_COMPARE(pays().size(), std::size_t(1));
    QCOMPARE(pays()[0]["RefCode"].get<std::string>(), std::string("R-50"));
    QCOMPARE(pays()[0]["amount"].get<double>(), 50.0);
    const std::vector<std::string> expected{pavo::kStartSale, pavo::kAddPayment, pavo::kCheckPendingSale,
                                            pavo::kCompletedSale};
    QCOMPARE(terminal_->actions(), expected);  // no second sale
  }

  // A relayed cancel: the abandon fails, the completed sale names the sale,
  // the cancel answers state 7: every payment of the page is deleted by id,
  // then the requester is told to reload; the page closes.
  void relayedCancelDeletesEveryPaymentById() {
    sessionOf(kHolder, 2);
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 150)}));
    recorded(id, 601, 1, 20, "R-1");
    recorded(id, 602, 2, 30, "R-2");
    terminal_->answer(pavo::kAbandonSuspendedSale, FakePavoTerminal::result(7, "Askıda satış yok"));
    terminal_->answer(pavo::kCompletedSale,
                      FakePavoTerminal::result(-1, "", rec::Json{{"SaleNumber", "S-88"}}));
    terminal_->answer(pavo::kCancelSale, FakePavoTerminal::result(-1, "", rec::Json{{"StatusId", 7}}));
    const TableInfo info = relayed(id, "invoice_cancel");
    std::optional<QVariant> result;
    bool done = false;
    open(info, &result, &done);
    QTRY_VERIFY(done);
    QCOMPARE(terminal_->actions(), (std::vector<std::string>{pavo::kAbandonSuspendedSale,
                                                             pavo::kCompletedSale, pavo::kCancelSale}));
    QCOMPARE(terminal_->payload(2)["SaleNumber"].get<std::string>(), std::string("S-88"));
    const auto deletions = office_->requestsTo("/api/Cashier/deletepayment");
    QCOMPARE(deletions.size(), std::size_t(2));
    QCOMPARE(deletions[0].json()["id"].get<int>(), 601);
    QCOMPARE(deletions[1].json()["id"].get<int>(), 602);
    QTRY_VERIFY(!pavo_->relays.empty());
    QCOMPARE(pavo_->relays.back().kind, std::string("payment_reload"));
  }
};

QTEST_MAIN(TerminalRoadTest)
#include "terminal_road_test.moc"
