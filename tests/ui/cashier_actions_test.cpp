// The cashier page's actions against the fake back office (and the fake
// fiscal bridge for a wired register): the menu, the discounts, the receipt
// cancel, closing a check, the service fee, divide and print and the
// price-list change; then the payment-type correction page.
#include <QCheckBox>
#include <QCoroTask>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

#include "Auth/PermissionControl.h"
#include "CashRegister/cash_register_api.h"
#include "CashierTestSupport.h"
#include "FakeBackOffice.h"
#include "FakeBridge.h"
#include "Pages/cashier/Cashier.h"
#include "Pages/cashier/ChangePaymentType.h"
#include "Pages/till/CaseMenu.h"
#include "Pages/till/TillRoutes.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "route_helpers.h"
#include "routes_cashier.h"
#include "routes_cashier_actions.h"
#include "routes_entry.h"
#include "routes_floor.h"
#include "routes_orders.h"
#include "routes_pavo.h"

namespace {

using cashiertest::kTable;

// `amount` is the total of the line, not the price of one piece: 3 pieces at 90 make a unit price
// of 30. The product id matters only where a test compares it in a posted body.
rec::Json lineJson(const char* name, double quantity, double amount, int productId = 0) {
  return rec::Json{{"name", name}, {"quantity", quantity}, {"amount", amount}, {"productID", productId}};
}

// The holder's own cancel and recall, counted (the device's side of them is
// the terminal road's own test).
struct RecordingTerminal : UnavailableTerminalRoad {
  int cancels = 0;
  int recalls = 0;
  // Counts the call and ends with an empty list without touching any device. The base class
  // answers for the rest of the road, so only the cancel and the recall are replaced here.
  QCoro::Task<std::vector<std::int64_t>> saleCancel(const TableInfo&, const Balance&, Prompts&) override {
    ++cancels;
    co_return std::vector<std::int64_t>{};
  }
  QCoro::Task<> recallPayments(const TableInfo&, Prompts&) override {
    ++recalls;
    co_return;
  }
};

// The real cashier page with its terminal road swapped for the counters. They are a member of the
// page, so a test can read them only while that page is still open.
class RoadCashier : public CashierState {
 public:
  using CashierState::CashierState;
  RecordingTerminal terminal;
  TerminalRoad& terminalRoad() override { return terminal; }
};

}  // namespace

// Each test puts a sale into the fake office, opens the cashier page on it, presses buttons by
// object name and compares the posted bodies as text or field by field. The session is filled
// again by init, so rights and registers changed in one test do not reach the next.
class CashierActionsTest : public CashierScreenTest {
  Q_OBJECT
  OrderRoutes* orders_ = nullptr;
  CashierRoutes* cashier_ = nullptr;
  // The route objects are borrowed and set anew by each init. They double as the office's memory:
  // payments are put into cashier_, while refusals, price lists and the correction checks are kept
  // in actions_.
  CashierActionRoutes* actions_ = nullptr;
  PavoRoutes* pavo_ = nullptr;

  // Only the first check gets the lines and the others stay empty, so sale(lines, 2) gives a full
  // and an empty check under one id. The returned id is what open() takes and what the bodies
  // carry as checksID.
  std::int64_t sale(rec::Json lines, int checks = 1) {
    rec::Json list = rec::Json::array();
    for (int i = 0; i < checks; ++i)
      list.push_back(rec::Json{
          {"orders", rec::Json::array({rec::Json{{"ordersItem", i == 0 ? lines : rec::Json::array()}}})}});
    rec::Json s{{"vendorTypeID", 1}, {"customerID", 0}, {"vendorID", 1}, {"check", list}};
    return orders_->addSale(s, kTable);
  }

  // `out` and `done` point at locals of the test and are filled when the page closes, so `done`
  // staying false means that the page is still open. The type parameter allows a derived page such
  // as RoadCashier to be pushed instead.
  template <class P = MyCashierPage>
  P* open(std::int64_t checksId, std::optional<QVariant>* out, bool* done) {
    return pushCashierOn<P>(checksId, VendorType::Restaurant, out, done);
  }

  // With waitMs 0 the answer is immediate, which suits a check that a button is absent. Such a
  // check makes sense only after the menu is known to be built, for example once another of its
  // buttons has been found.
  QPushButton* button(QWidget* root, const QString& name, int waitMs = uitest::kWaitMs) {
    return shownButton(root, name, false, waitMs);
  }
  QToolButton* toolButton(const QString& name) {
    QToolButton* found = nullptr;
    if (!QTest::qWaitFor(
            [&] {
              // The top page is looked up again on each poll, because the picker that holds the
              // button may be pushed only during the wait.
              Page* top = nav_->top();
              found = top ? top->findChild<QToolButton*>(name) : nullptr;
              return found != nullptr;
            },
            uitest::kWaitMs))
      qWarning() << "no tool button" << name << "on the top page";
    return found;
  }
  // The session's register 5, wired (tcp) to `bridge`, which starts
  // listening; false when it could not.
  bool useWiredRegister(FakeBridge& bridge) {
    // The port can be read only after the bridge has started. The result is returned instead of
    // checked here, since a failing QVERIFY in a helper would leave the helper but not the test.
    if (!bridge.start()) return false;
    cash_register_api::setPort(bridge.port());
    session().editUser()->cashRegister.id = 5;
    session().editUser()->cashRegister.connectionType = "tcp";
    return true;
  }
  // Reads the dialog and leaves it open, so the caller still has to answer or close it. It gives
  // an empty string when no dialog text turns up in time.
  QString dialogText() {
    QString text;
    if (!QTest::qWaitFor(
            [&] {
              Page* d = uitest::topDialog(nav_.get());
              auto* l = d ? d->findChild<QLabel*>(QStringLiteral("dialogText")) : nullptr;
              // The text is copied inside the poll, so the label is not needed again after the
              // wait, when its dialog may already be gone.
              if (l) text = uitest::plainOf(l->text());
              return l != nullptr;
            },
            uitest::kWaitMs))
      qWarning("no dialog text on top");
    return text;
  }
  // Writes the payment straight into the office's memory, so it does not appear among the /pay
  // bodies. It has to happen before the page opens and reads the balance. With 100 sold, payments
  // of 30 and 20 leave 50.
  void addPayment(std::int64_t checksId, std::int64_t id, double amount, int index) {
    rec::Json p = fakeroutes::paymentDefaults();
    p["id"] = id;
    p["amount"] = amount;
    p["checksID"] = checksId;
    p["paymentTypeID"] = 1;
    p["paymentTypeName"] = "Nakit";
    // The payment's number on the register. A recall asks for the number after the last one: with
    // 2 stored here, it asks for 3.
    p["cashregister_index"] = index;
    cashier_->payments[checksId].push_back(p);
  }

 private Q_SLOTS:
  void initTestCase() { QVERIFY(startTurkishScreens()); }
  void cleanupTestCase() { stopRunner(); }
  void init() {
    office_ = std::make_unique<FakeBackOffice>();
    pavo_ = &addPavoRoutes(*office_, /*payments=*/false);  // the cashier's own pay and delete routes answer
    // The order matters: the entry, cashier and action routes take the orders, and the action
    // routes also take the cashier's, so each must exist before the next is added.
    orders_ = &addOrderRoutes(*office_);
    addEntryRoutes(*office_, orders_);
    addFloorRoutes(*office_);
    cashier_ = &addCashierRoutes(*office_, *orders_);
    actions_ = &addCashierActionRoutes(*office_, *orders_, *cashier_);
    QVERIFY(connectOffice());
    session().setUser(AuthenticatedUser());
    session().editUser()->user.id = 1;
    session().editUser()->user.companyID = 1;
    // The highest discount this user may give, in percent. The discount tests rely on it: of 80,
    // an amount of 8 is just allowed.
    session().editUser()->user.discountRate = 10;
    session().editUser()->user.guid = "a1000000-0000-0000-0000-000000000001";
    showNavigator(1000, 700);
  }
  void cleanup() {
    // The pages go before the office is disconnected, so that none is left to use it. The port is
    // set back to 0 for the tests that pointed it at a bridge of their own, which ended with the
    // test.
    nav_.reset();
    disconnectOffice();
    session().setUser(AuthenticatedUser());
    cash_register_api::setPort(0);
  }

  // Without a register and 50 left: the price list and "parcali", 6 columns
  // each; the bottom group and the discount row show.
  void menuWithoutRegister() {
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 50)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("50.00"));
    QPushButton* price = button(page, QStringLiteral("action_fiyat_degistir"));
    QVERIFY(price);
    QCOMPARE(price->property("span").toInt(), 6);
    QCOMPARE(button(page, QStringLiteral("action_parcali"))->property("span").toInt(), 6);
    // The menu is already built here, because two of its buttons were found above, so a look
    // without waiting is enough. "action_hesabi_kapat" is missing with 50 left, while another test
    // finds it with 0.5 left.
    for (const char* hidden : {"action_fis_cagir", "action_fis_iptal", "action_hesabi_kapat"})
      QVERIFY(!button(page, QString::fromLatin1(hidden), 0));
    for (const char* shown :
         {"openDraw_hesap_yazdir", "openDraw_servis_fee_guncelle", "openDraw_servis_fee_kaldir",
          "openDraw_cekmece_ac", "cashierDiscount", "cashierPercentDiscount", "cashierDividePrint"})
      QVERIFY2(button(page, QString::fromLatin1(shown), 0), shown);
    button(page, QStringLiteral("openDraw_cekmece_ac"))->click();
    QVERIFY(office_->waitForRequest(QStringLiteral("/api/drawer/open")));
  }

  // 10 % of 80: the check posts 8.0 as type 9, the branch asks whether the
  // discount shows on the check, then the confirmed discount is paid as type 9.
  void percentDiscountChecksThenPays() {
    // With this set, the branch's question comes between the check and the payment's confirmation,
    // and its answer ends up in the payment's isShowDiscountsInCheck.
    session().editUser()->branch.isAskShowDiscountShouldOnChecks = true;
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 2, 80)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("80.00"));
    // The two keys make 10, read as a percentage by the button below: 80 * 10 / 100 gives the 8.0
    // that is posted.
    page->padKey(QStringLiteral("1"));
    page->padKey(QStringLiteral("0"));
    button(page, QStringLiteral("cashierPercentDiscount"))->click();
    QTRY_COMPARE(bodies("/api/Cashier/check_discount").size(), std::size_t(1));
    const rec::Json check = bodies("/api/Cashier/check_discount")[0];
    // The number is compared as written text, so it must go out as the decimal 8.0; a plain 8
    // would fail.
    QCOMPARE(rec::dump(check["amount"]), std::string("8.0"));
    QCOMPARE(check["paymentTypeID"].get<int>(), 9);
    QVERIFY(check["orderItemKey"].is_null());
    // The field has changed from the typed 10 to the worked-out amount while the question is still
    // open.
    QCOMPARE(page->amountText(), QStringLiteral("8.00"));
    QCOMPARE(dialogText(), AppLocalizations::of("indirim_adisyonda_gorunsunmu"));
    QVERIFY(answer("dialogYes"));
    QVERIFY(dialogText().contains(QStringLiteral("8.0")));  // the payment's confirmation
    // The accepted check and the first "yes" have not paid anything yet. Only the second "yes" may
    // send the payment.
    QVERIFY(bodies("/api/Cashier/pay").empty());
    QVERIFY(answer("dialogYes"));
    QTRY_COMPARE(bodies("/api/Cashier/pay").size(), std::size_t(1));
    const rec::Json pay = bodies("/api/Cashier/pay")[0];
    QCOMPARE(pay["paymentTypeID"].get<int>(), 9);
    QCOMPARE(rec::dump(pay["amount"]), std::string("8.0"));
    QVERIFY(pay["isShowDiscountsInCheck"].get<bool>());
    // 80 less the discount of 8 leaves 72. Something is still owed, so the page stays open and
    // `done` stays false.
    QTRY_COMPARE(page->amountText(), QStringLiteral("72.00"));
    QVERIFY(!done);
  }

  // A user without a discount right gets the refusal from both buttons and
  // nothing is sent; a refused check posts no payment.
  void discountRefusals() {
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 80)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("80.00"));
    // Changed after the page has opened, so the page must look at the right when the button is
    // pressed and not remember it from the start.
    session().editUser()->user.discountRate = 0;
    for (const char* name : {"cashierDiscount", "cashierPercentDiscount"}) {
      button(page, QString::fromLatin1(name))->click();
      QTRY_VERIFY(uitest::topDialog(nav_.get()));
      QCOMPARE(uitest::closeMessage(nav_.get()), QStringLiteral("İndirim girme yetkiniz yok"));
      // The next button is pressed only after the previous action has ended, so the two refusals
      // cannot mix.
      QTRY_VERIFY(!page->actionRunning());
    }
    QVERIFY(bodies("/api/Cashier/check_discount").empty());
    // With the 10 % right back, 5 of 80 is 6.25 % and passes the page's own limit. The refusal
    // that follows therefore comes from the back office, after one posted check.
    session().editUser()->user.discountRate = 10;
    actions_->refuseDiscount = "İndirim limiti aşıldı";
    page->padKey(QStringLiteral("5"));
    button(page, QStringLiteral("cashierDiscount"))->click();
    QCOMPARE(dialogText(), QStringLiteral("İndirim limiti aşıldı"));
    uitest::closeMessage(nav_.get());
    QTRY_VERIFY(!page->actionRunning());
    QCOMPARE(bodies("/api/Cashier/check_discount").size(), std::size_t(1));
    QCOMPARE(rec::dump(bodies("/api/Cashier/check_discount")[0]["amount"]), std::string("5.0"));
    QVERIFY(bodies("/api/Cashier/pay").empty());
  }

  // A user with a 10 % right cannot give 50 % or 9 of 80: refused with the
  // right named, nothing sent; 8 of 80 goes to the back office.
  void discountAboveTheRightIsRefused() {
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 80)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("80.00"));
    // The refusal ends with the user's percentage, so the expected text is the localized sentence
    // followed by 10.
    const QString refusal = AppLocalizations::of("indirim_yetkisi_asildi") + QStringLiteral("10");
    page->padKey(QStringLiteral("5"));
    page->padKey(QStringLiteral("0"));
    button(page, QStringLiteral("cashierPercentDiscount"))->click();
    QCOMPARE(dialogText(), refusal);
    uitest::closeMessage(nav_.get());
    QTRY_VERIFY(!page->actionRunning());
    // Clears the field first; otherwise the 9 could be added to digits typed before it.
    page->padKey(QStringLiteral("SİL"));
    page->padKey(QStringLiteral("9"));
    // An amount is measured against the same percentage: 9 of 80 is 11.25 % and too much, while
    // the 8 tried later is exactly 10 % and goes through. The limit itself is still allowed.
    button(page, QStringLiteral("cashierDiscount"))->click();
    QCOMPARE(dialogText(), refusal);
    uitest::closeMessage(nav_.get());
    QTRY_VERIFY(!page->actionRunning());
    QVERIFY(bodies("/api/Cashier/check_discount").empty());
    page->padKey(QStringLiteral("SİL"));
    page->padKey(QStringLiteral("8"));
    button(page, QStringLiteral("cashierDiscount"))->click();
    QTRY_COMPARE(bodies("/api/Cashier/check_discount").size(), std::size_t(1));
    QCOMPARE(rec::dump(bodies("/api/Cashier/check_discount")[0]["amount"]), std::string("8.0"));
  }

  // A wired register with its receipt open and 2 payments: each payment item
  // is cancelled on the register, the receipt voided, and each payment
  // deleted once on the back office.
  void receiptCancelWithOpenReceipt() {
    FakeBridge bridge;
    QVERIFY(useWiredRegister(bridge));
    // An open receipt: the items can be cancelled one by one before the void. The next test sets
    // this to true and expects no item to be cancelled at all.
    bridge.idle = false;
    session().editUser()->user.cash_Register_ID = 5;
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 100)}));
    // The ids are what the back office must be asked to delete, and the last numbers, 1 and 2, are
    // the payments' places on the register.
    addPayment(id, 30001, 30, 1);
    addPayment(id, 30002, 20, 2);
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("50.00"));
    // The recall is offered next to the cancel here, while the cordless register of the next test
    // gets only the cancel.
    QVERIFY(button(page, QStringLiteral("action_fis_cagir"), 0));
    button(page, QStringLiteral("action_fis_iptal"))->click();
    QCOMPARE(dialogText(), AppLocalizations::of("iptal_edilecek"));
    QVERIFY(answer("dialogYes"));
    QCOMPARE(dialogText(), QStringLiteral("İptal edildi"));
    uitest::closeMessage(nav_.get());
    QTRY_VERIFY(!page->actionRunning());
    // With both payments deleted the whole 100 is open again. The page shows it without being
    // reopened, so it has read the balance again.
    QTRY_COMPARE(page->amountText(), QStringLiteral("100.00"));
    QCOMPARE(bridge.requestsTo(QStringLiteral("/api/service/CashRegisterCancelPaymentItem")).size(),
             std::size_t(2));
    QCOMPARE(bridge.requestsTo(QStringLiteral("/api/service/CashRegisterVoidReceipt")).size(),
             std::size_t(1));
    const auto deletes = bodies("/api/Cashier/deletepayment");
    // Two deletes for two payments, in their stored order. A third would mean that a payment was
    // deleted both with its item and again after the void.
    QCOMPARE(deletes.size(), std::size_t(2));
    QCOMPARE(deletes[0]["id"].get<std::int64_t>(), std::int64_t(30001));
    QCOMPARE(deletes[1]["id"].get<std::int64_t>(), std::int64_t(30002));
  }

  // With no open receipt the first pass deletes nothing; after the void each
  // payment is deleted once. A refused void deletes nothing.
  void receiptCancelAfterVoid() {
    FakeBridge bridge;
    QVERIFY(useWiredRegister(bridge));
    bridge.idle = true;
    session().editUser()->cashRegister.isCordless = true;  // cordless: cancel, no recall
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 100)}));
    addPayment(id, 30001, 30, 1);
    addPayment(id, 30002, 20, 2);
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("50.00"));
    QVERIFY(!button(page, QStringLiteral("action_fis_cagir"), 0));
    // Only the first void is refused by this script; the second attempt gets the bridge's normal
    // answer and succeeds.
    bridge.script(QStringLiteral("/api/service/CashRegisterVoidReceipt"), 200,
                  FakeBridge::invalid("Fiş iptal edilemedi"));
    button(page, QStringLiteral("action_fis_iptal"))->click();
    QVERIFY(answer("dialogYes"));
    QCOMPARE(dialogText(), QStringLiteral("Fiş iptal edilemedi"));
    uitest::closeMessage(nav_.get());
    QTRY_VERIFY(!page->actionRunning());
    // The office still has both payments after the refused void, so the second attempt below
    // starts from the same state as the first.
    QVERIFY(bodies("/api/Cashier/deletepayment").empty());
    button(page, QStringLiteral("action_fis_iptal"))->click();
    QVERIFY(answer("dialogYes"));
    QCOMPARE(dialogText(), QStringLiteral("İptal edildi"));
    uitest::closeMessage(nav_.get());
    QTRY_COMPARE(bodies("/api/Cashier/deletepayment").size(), std::size_t(2));
    QTRY_COMPARE(page->amountText(), QStringLiteral("100.00"));
    // The register reports no open receipt, so there are no items to cancel on it in either
    // attempt. The payments go only from the back office, after the void.
    QCOMPARE(bridge.requestsTo(QStringLiteral("/api/service/CashRegisterCancelPaymentItem")).size(),
             std::size_t(0));
    QCOMPARE(bodies("/api/Cashier/deletepayment")[1]["id"].get<std::int64_t>(), std::int64_t(30002));
  }

  // A wired register's recall: the transaction after the last payment; no
  // payment was started on the page, so the user picks the type from the
  // check's types, and the register's amount and index are recorded.
  void receiptRecallAsksTheType() {
    FakeBridge bridge;
    QVERIFY(useWiredRegister(bridge));
    bridge.reloadAmount = 40;
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 100)}));
    // This payment has number 2 on the register, so the recall must ask for 3, and the new payment
    // is stored under 3 too. The 30 leaves 70 to pay.
    addPayment(id, 30001, 30, 2);
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("70.00"));
    button(page, QStringLiteral("action_fis_cagir"))->click();
    QTRY_VERIFY(nav_->top() && nav_->top()->objectName() == QLatin1String("choosePaymentType"));
    const auto reloads = bridge.requestsTo(QStringLiteral("/api/service/CashRegisterReloadTransaction"));
    QCOMPARE(reloads.size(), std::size_t(1));
    QCOMPARE(reloads[0].queryValue(QStringLiteral("paymentIndex")), QStringLiteral("3"));
    // The amount field changes from the 70 left to the 40 that the register reported, and it does
    // so before the type is chosen. The payment then takes the 40.
    QCOMPARE(page->amountText(), QStringLiteral("40.00"));
    toolButton(QStringLiteral("paymentTypePick_0"))->click();  // "Nakit"
    QTRY_COMPARE(bodies("/api/Cashier/pay").size(), std::size_t(1));
    const rec::Json pay = bodies("/api/Cashier/pay")[0];
    QCOMPARE(pay["paymentTypeID"].get<int>(), 1);
    QCOMPARE(rec::dump(pay["amount"]), std::string("40.0"));
    QCOMPARE(pay["cashregister_index"].get<int>(), 3);
  }

  // A recall whose transaction the register reports at 0 or less is no
  // payment: the cashier is told so, no type is asked and nothing is posted
  // (a 0 in cash would close the check).
  void receiptRecallOfNothingRecordsNothing_data() {
    // 0 is the limit case and -5 lies beyond it; both must be turned away in the same manner.
    QTest::addColumn<double>("reloaded");
    QTest::newRow("0") << 0.0;
    QTest::newRow("-5") << -5.0;
  }
  void receiptRecallOfNothingRecordsNothing() {
    QFETCH(double, reloaded);
    FakeBridge bridge;
    QVERIFY(useWiredRegister(bridge));
    // Replaces the bridge's normal reload answer. The call itself succeeds, so it is the amount
    // alone that makes the page refuse.
    bridge.script(QStringLiteral("/api/service/CashRegisterReloadTransaction"), 200,
                  FakeBridge::ok(rec::Json{{"payment_index", 0}, {"amount", reloaded}}));
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 100)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("100.00"));
    button(page, QStringLiteral("action_fis_cagir"))->click();
    QCOMPARE(dialogText(), AppLocalizations::of(QStringLiteral("yeniden_yukleme_odeme_degil")));
    uitest::closeMessage(nav_.get());
    QCOMPARE(bridge.requestsTo(QStringLiteral("/api/service/CashRegisterReloadTransaction")).size(),
             std::size_t(1));
    // Looked at after the message has been closed, when a type picker would have had its turn to
    // appear.
    QVERIFY(nav_->top() && nav_->top()->objectName() != QLatin1String("choosePaymentType"));
    QVERIFY(bodies("/api/Cashier/pay").empty());
    // The reported amount was not taken over into the field, unlike in a recall with a positive
    // amount.
    QCOMPARE(page->amountText(), QStringLiteral("100.00"));
    QVERIFY(!done);
  }

  // A terminal register held by another user: the cancel and the recall are
  // relayed through the back office to the holder with this user's id; on the
  // holder's own terminal they run there.
  void terminalRequestsGoToTheHolder() {
    session().editUser()->cashRegister.id = 8;
    session().editUser()->cashRegister.connectionType = "p2p";
    // A guid other than the session user's, which init sets. The comparison of the two decides
    // between relaying the request and running it on this till.
    session().editUser()->cashRegister.userGuid = "b2000000-0000-0000-0000-000000000002";
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 100)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("100.00"));
    button(page, QStringLiteral("action_fis_iptal"))->click();
    // The cancel asks before it is relayed; the recall further down goes out without a question.
    QVERIFY(answer("dialogYes"));
    QTRY_COMPARE(pavo_->relays.size(), std::size_t(1));
    QCOMPARE(pavo_->relays[0].kind, std::string("invoice_cancel"));
    QCOMPARE(pavo_->relays[0].processType, 24);
    const rec::Json cancel = pavo_->relays[0].tableInfo;
    QCOMPARE(cancel["paymentProcessType"].get<std::string>(), std::string("invoice_cancel"));
    QCOMPARE(cancel["paymentUserID"].get<std::int64_t>(), std::int64_t(1));
    QCOMPARE(cancel["cashRegisterUserGuid"].get<std::string>(), session().user().cashRegister.userGuid);
    QCOMPARE(cancel["checksId"].get<std::int64_t>(), id);
    QVERIFY(page->tableInfo.paymentProcessType.empty());  // the page's own context is unchanged
    QTRY_VERIFY(!page->actionRunning());
    button(page, QStringLiteral("action_fis_cagir"))->click();
    QTRY_COMPARE(pavo_->relays.size(), std::size_t(2));
    QCOMPARE(pavo_->relays[1].kind, std::string("payment_transaction_reload"));
    QCOMPARE(pavo_->relays[1].processType, 25);
    QCOMPARE(pavo_->relays[1].tableInfo["paymentProcessType"].get<std::string>(),
             std::string("payment_transaction_reload"));
    QCOMPARE(pavo_->relays[1].tableInfo["paymentUserID"].get<std::int64_t>(), std::int64_t(1));
    // The till that relays changes nothing itself: no payment is deleted and none is posted from
    // here.
    QVERIFY(bodies("/api/Cashier/deletepayment").empty());
    QVERIFY(bodies("/api/Cashier/pay").empty());
    QTRY_VERIFY(!page->actionRunning());
    QVERIFY(!uitest::topDialog(nav_.get()));  // nothing "not available"
    // The first page is closed before the holder's page opens, so the same `result` and `done` can
    // serve again.
    nav_->pop();
    QTRY_VERIFY(done);

    session().editUser()->cashRegister.userGuid = session().user().user.guid;  // this user holds it
    done = false;
    // RoadCashier is needed from here on, because the requests now run on this till's terminal
    // road and have to be counted there.
    auto* holder = open<RoadCashier>(id, &result, &done);
    QTRY_COMPARE(holder->amountText(), QStringLiteral("100.00"));
    button(holder, QStringLiteral("action_fis_cagir"))->click();
    QTRY_COMPARE(holder->terminal.recalls, 1);
    QTRY_VERIFY(!holder->actionRunning());
    button(holder, QStringLiteral("action_fis_iptal"))->click();
    QVERIFY(answer("dialogYes"));
    QTRY_COMPARE(holder->terminal.cancels, 1);
    // Still the two relays from the first half, so the holder's own requests did not go through
    // the back office.
    QCOMPARE(pavo_->relays.size(), std::size_t(2));
  }

  // 0.5 left: "hesabi_kapat" posts 0 in cash and the page closes.
  void closeCheckPostsZeroCash() {
    // With 0.5 left the closing button is offered, which it was not at 50. "parcali" stays beside
    // it.
    const std::int64_t id = sale(rec::Json::array({lineJson("Çay", 1, 0.5)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("0.50"));
    QVERIFY(button(page, QStringLiteral("action_parcali"), 0));
    button(page, QStringLiteral("action_hesabi_kapat"))->click();
    QTRY_VERIFY(done);
    QVERIFY(result && result->toBool());
    const auto pays = bodies("/api/Cashier/pay");
    QCOMPARE(pays.size(), std::size_t(1));
    // The payment is 0.0 and not the 0.5 still open, sent as type 1, the type that the other tests
    // store as "Nakit". The rest is not charged, and the page still closes with true.
    QCOMPARE(rec::dump(pays[0]["amount"]), std::string("0.0"));
    QCOMPARE(pays[0]["paymentTypeID"].get<int>(), 1);
    QCOMPARE(pays[0]["currencyTypeID"].get<int>(), 1);
    QVERIFY(pays[0]["orderItemKey"].is_null());
  }

  // The fee is put on and shows; removing it asks, takes it off and reloads;
  // removing it again shows the back office's refusal.
  void serviceFeeUpdateAndRemove() {
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 100)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("100.00"));
    button(page, QStringLiteral("openDraw_servis_fee_guncelle"))->click();
    // The fake office adds 12.50 to the 100. The total and the fee label are both checked, so a
    // fee that is added but not shown would fail.
    QTRY_COMPARE(page->amountText(), QStringLiteral("112.50"));
    QTRY_COMPARE(uitest::labelText(page, QStringLiteral("cashierServiceFee")), QStringLiteral("12.50"));
    // The body is compared as text, so the order of its fields counts as well. 101 is the table of
    // the sale, beside the id of the check.
    QCOMPARE(rec::dump(bodies("/api/table/updateservicefee")[0]),
             std::string(R"({"checksID":)") + std::to_string(id) + R"(,"tableID":101})");
    QTRY_VERIFY(!page->actionRunning());
    button(page, QStringLiteral("openDraw_servis_fee_kaldir"))->click();
    QCOMPARE(dialogText(), AppLocalizations::of("servis_fee_kaldir_emin_misiniz"));
    QVERIFY(answer("dialogYes"));
    QTRY_COMPARE(page->amountText(), QStringLiteral("100.00"));
    QTRY_VERIFY(!page->actionRunning());
    // The fee is already gone, so this second removal is refused by the office. The page asks its
    // question all the same, since the refusal comes only after the "yes".
    button(page, QStringLiteral("openDraw_servis_fee_kaldir"))->click();
    QVERIFY(answer("dialogYes"));
    QCOMPARE(dialogText(), QStringLiteral("Servis ücreti yok"));
    uitest::closeMessage(nav_.get());
  }

  // Nothing selected: refused, nothing posted. Lines with selections 2 and 0:
  // one order of quantity 2.0 at the unit price; the answer's table shows and
  // the page closes with true.
  void divideAndPrint() {
    // The unit prices follow from the totals: 90 for 3 is 30 each and 20 for 2 is 10 each, 110
    // together.
    const std::int64_t id =
        sale(rec::Json::array({lineJson("Köfte", 3, 90, 11), lineJson("Çay", 2, 20, 12)}));
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("110.00"));
    button(page, QStringLiteral("cashierDividePrint"))->click();
    QCOMPARE(dialogText(), QStringLiteral("Seçili ürün yok"));
    uitest::closeMessage(nav_.get());
    QTRY_VERIFY(!page->actionRunning());
    // The first click selects one piece and the minus button appears with it; the second click
    // makes it two. Two pieces at 30 turn the amount into 60. The other line is never clicked and
    // stays at 0.
    button(page, QStringLiteral("orderLine_0"))->click();
    QTRY_VERIFY(button(page, QStringLiteral("orderLineMinus_0")));
    button(page, QStringLiteral("orderLine_0"))->click();
    QTRY_COMPARE(page->amountText(), QStringLiteral("60.00"));
    // Taken before printing, because the page and its balance are gone once the flow has ended.
    const std::int64_t lineId = page->balance.ordersItem[0].id;
    button(page, QStringLiteral("cashierDividePrint"))->click();
    QVERIFY(dialogText().startsWith(QStringLiteral("Tüm ürünler başka bir masaya")));
    QVERIFY(answer("dialogYes"));
    // The question may still be on top for a moment after the "yes", so the test waits for the
    // table's name before it compares the whole sentence.
    QTRY_VERIFY(dialogText().contains(QStringLiteral("Masa 7")));
    QCOMPARE(dialogText(), QStringLiteral("Ürünler Masa 7 nolu masaya taşınmıştır."));
    const auto sent = bodies("/api/table/divide_and_print_bill");
    QCOMPARE(sent.size(), std::size_t(1));
    // Only the selected line is sent: 2.0 pieces at 30.0 each, not the 60 shown on the page.
    // Product 12, with nothing selected, is left out completely.
    QCOMPARE(rec::dump(sent[0]), std::string(R"({"checks_id":)") + std::to_string(id) +
                                     R"(,"table_id":0,"orders":[{"product_id":11,"order_item_id":)" +
                                     std::to_string(lineId) + R"(,"quantity":2.0,"amount":30.0}]})");
    // The page waits for its message: it is still open while the text shows and closes only after
    // that has been confirmed.
    QVERIFY(!done);
    uitest::closeMessage(nav_.get());
    QTRY_VERIFY(done);
    QVERIFY(result && result->toBool());
  }

  // Check, then price list, then "evet": the change body; a refusal shows its
  // text and the balance is read again all the same. Closing a picker sends
  // nothing.
  void priceListChange() {
    const std::int64_t id = sale(rec::Json::array({lineJson("Köfte", 1, 100)}), 2);
    std::optional<QVariant> result;
    bool done = false;
    CashierState* page = open(id, &result, &done);
    QTRY_COMPARE(page->amountText(), QStringLiteral("100.00"));
    // The second check is the empty one from sale(). Its id differs from the first check's, so the
    // body shows whether the picked check was used.
    const std::int64_t secondCheck = page->balance.checks.check.at(1).id;
    // The check macros return only from this lambda when they fail, which is possible because it
    // returns nothing. The picks share one object name and are told apart by their position, so
    // index 1 is the second check.
    auto pickSecondCheck = [&] {
      QTRY_VERIFY(nav_->top() && nav_->top()->objectName() == QLatin1String("chooseCheck"));
      const auto picks = nav_->top()->findChildren<QToolButton*>(QStringLiteral("chooseCheckPick"));
      QCOMPARE(picks.size(), 2);
      picks[1]->click();
    };
    // The back arrow of the price lists ends the flow.
    button(page, QStringLiteral("action_fiyat_degistir"))->click();
    pickSecondCheck();
    QTRY_VERIFY(nav_->top() && nav_->top()->objectName() == QLatin1String("changePriceList"));
    toolButton(QStringLiteral("changePriceListBack"))->click();
    QTRY_VERIFY(!page->actionRunning());
    QVERIFY(bodies("/api/cashier/changepricetag").empty());

    // Opening the page has already read the balance, so the later counts are compared with this
    // starting value and not with fixed numbers.
    const std::size_t readsBefore = office_->requestsTo(QStringLiteral("/api/Cashier/getbalance")).size();
    button(page, QStringLiteral("action_fiyat_degistir"))->click();
    pickSecondCheck();
    // The pick is counted from 0, while the body carries the list's own id: pick 2 sends
    // priceTagID 3.
    toolButton(QStringLiteral("priceTagPick_2"))->click();  // "Happy Hour", id 3
    QCOMPARE(dialogText(), AppLocalizations::of("fiyat_onay"));
    QVERIFY(answer("dialogYes"));
    QTRY_COMPARE(bodies("/api/cashier/changepricetag").size(), std::size_t(1));
    // Two ids that are easy to mix up: checkID is the one picked check, checksID the whole sale it
    // belongs to.
    QCOMPARE(rec::dump(bodies("/api/cashier/changepricetag")[0]),
             std::string(R"({"priceTagID":3,"langID":0,"tableID":0,"checkID":)") +
                 std::to_string(secondCheck) + R"(,"checksID":)" + std::to_string(id) + "}");
    QTRY_VERIFY(!page->actionRunning());
    QCOMPARE(actions_->priceTagOfCheck[secondCheck], std::int64_t(3));
    // One more read than before, so the page refreshed itself exactly once after the change.
    QCOMPARE(office_->requestsTo(QStringLiteral("/api/Cashier/getbalance")).size(), readsBefore + 1);

    office_->script(QStringLiteral("/api/cashier/changepricetag"),
                    FakeBackOffice::invalid(QStringLiteral("Fiyat listesi kapalı"), 200));
    button(page, QStringLiteral("action_fiyat_degistir"))->click();
    pickSecondCheck();
    toolButton(QStringLiteral("priceTagPick_0"))->click();
    QVERIFY(answer("dialogYes"));
    QCOMPARE(dialogText(), QStringLiteral("Fiyat listesi kapalı"));
    uitest::closeMessage(nav_.get());
    // The second read follows the refusal, possibly only after its message is closed, so the test
    // waits for it. The total is then two above the start.
    QTRY_COMPARE(office_->requestsTo(QStringLiteral("/api/Cashier/getbalance")).size(), readsBefore + 2);
  }

  // The correction page: an empty field asks for a number; 57 by check
  // number sends {0, 57}; a chosen type is sent at once and the check is
  // searched again, showing the payment's new type.
  void paymentTypeCorrection() {
    rec::Json p = fakeroutes::paymentDefaults();
    p["id"] = 30100;
    p["amount"] = 25.0;
    p["paymentTypeID"] = 1;
    p["paymentTypeName"] = "Nakit";
    // The id 345 and the number 57 are different on purpose of the two searches: each search must
    // find the check by its own field, and a mix-up would find nothing.
    actions_->correctionChecks.push_back(rec::Json{{"checks",
                                                    {{"id", 345},
                                                     {"checkNo", 57},
                                                     {"vendorTypeID", 1},
                                                     {"vendorTypeName", "Restoran"},
                                                     {"tableName", "Masa 3"},
                                                     {"vendorName", "Kestrun"},
                                                     {"amount", 25.0}}},
                                                   {"payments", rec::Json::array({p})}});
    auto* page = new ChangePaymentType(true);
    nav_->push(page);
    QTRY_VERIFY(page->findChild<QLabel*>(QStringLiteral("changePaymentTypeHelp")));
    QVERIFY(page->findChild<QCheckBox*>(QStringLiteral("changePaymentTypeMode"))->isChecked());
    auto* search = page->findChild<QToolButton*>(QStringLiteral("changePaymentTypeSearch"));
    search->click();
    QCOMPARE(dialogText(), QStringLiteral("Lütfen adisyon no veya sipariş no giriniz"));
    uitest::closeMessage(nav_.get());
    // The empty field was caught on the page, so no search has gone out yet. That makes index 0
    // below the search for 57.
    QVERIFY(bodies("/api/ChangePaymentType/search").empty());

    page->setSearchText(QStringLiteral("57"));
    search->click();
    QTRY_COMPARE(page->shown().checks.id, std::int64_t(345));
    QCOMPARE(rec::dump(bodies("/api/ChangePaymentType/search")[0]),
             std::string(R"({"checksID":0,"checkNo":57})"));
    QTRY_COMPARE(uitest::labelText(page, QStringLiteral("checkValue_4")), QStringLiteral("Masa 3"));
    QCOMPARE(uitest::labelText(page, QStringLiteral("checkValue_6")), QStringLiteral("25.00"));

    auto* edit = page->findChild<QToolButton*>(QStringLiteral("correctionPaymentEdit_0"));
    // The single "=" is meant: the condition is evaluated again on each poll, so the button is
    // looked up anew until the search result has created it.
    QTRY_VERIFY(edit = page->findChild<QToolButton*>(QStringLiteral("correctionPaymentEdit_0")));
    edit->click();
    // The picks count from 0, so pick 1 is the type with id 2 in the body below. No question
    // follows; the choice is sent at once.
    toolButton(QStringLiteral("paymentTypePick_1"))->click();  // "Kredi Kartı"
    QTRY_COMPARE(bodies("/api/ChangePaymentType/search").size(), std::size_t(2));
    // The update names the payment and the check by id and leaves checkNo at 0, even though the
    // check was found by its number.
    QCOMPARE(rec::dump(bodies("/api/ChangePaymentType/update")[0]),
             std::string(
                 R"({"id":30100,"checksID":345,"paymentTypeID":2,"checkNo":0,"bankID":0,"creditCardID":0})"));
    QTRY_COMPARE(page->shown().payments.at(0).paymentTypeName, std::string("Kredi Kartı"));

    // By order number the same check answers to its id.
    page->setByCheckNo(false);
    // The same field now means the order number: 345 goes into checksID and checkNo becomes 0, the
    // reverse of the first search.
    page->setSearchText(QStringLiteral("345"));
    search->click();
    QTRY_COMPARE(bodies("/api/ChangePaymentType/search").size(), std::size_t(3));
    QCOMPARE(rec::dump(bodies("/api/ChangePaymentType/search")[2]),
             std::string(R"({"checksID":345,"checkNo":0})"));
  }

  // The till menu's payment-correction card opens the page by check number.
  void caseMenuOpensTheCorrection() {
    // The right has to be granted before the menu is built and its card opened.
    uitest::grant({1}, static_cast<int>(MenuId::PaymentCorrection));
    auto* menu = static_cast<CaseMenu*>(wing::TillRoutes::current().caseMenuPage());
    nav_->push(menu);
    Page* opened = menu->openCard(static_cast<int>(MenuId::PaymentCorrection));
    QVERIFY(opened);
    QCOMPARE(opened->objectName(), QStringLiteral("changePaymentType"));
    // The cast is reached only when the object name has matched, since a failed comparison above
    // ends the test first.
    QVERIFY(static_cast<ChangePaymentType*>(opened)->byCheckNo());
  }
};

// Supplies main() and the application object for the widgets; the generated moc file follows
// because the test class with its slots lives in this source file.
QTEST_MAIN(CashierActionsTest)
#include "cashier_actions_test.moc"
