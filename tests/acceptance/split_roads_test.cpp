// A split payment through the fiscal register, through the real widgets of
// the register holder's station against the demo back office and the fake
// register bridge: part of table 105's check in cash, a cash payment of a
// new check on table 102 refused while 105's receipt is open (the message
// names the open check and what it owes), the rest of 105, then 102. The register's log is decoded:
// each check's goods went to it once, its payment lines come to the check,
// and every receipt is closed. Every failure names its road and step.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <map>

#include "AppBench.h"
#include "CashRegister/cash_register_api.h"
#include "FakeBackOffice.h"
#include "FakeBridge.h"
#include "FakePrinter.h"
#include "MyApp.h"
#include "Pages/floor/Pos.h"
#include "Pages/order/Order.h"
#include "Pages/orderentry/OrderEntryPage.h"
#include "Pages/shell/Home.h"
#include "ProgramStandIns.h"
#include "RoadSteps.h"
#include "Session/Session.h"
#include "Station.h"
#include "UiTestUtil.h"
#include "demo_routes.h"

// Plays one long road in which each step builds on the one before, on a single app, office and
// register bridge shared by the whole class. The amounts read from the cashier page early on
// become the expected values for later questions, messages and register totals. Progress is judged
// from three sides: the text on the pages, the number of payment requests at the office, and the
// requests the bridge has kept. `openCashier` and `pressCash` return nothing, so the road asks
// `currentTestFailed()` after them and stops there, or later steps would run on the wrong page.
class SplitRoadsTest : public RoadSteps {
  Q_OBJECT

  fakeprinter::FakePrinter billPrinter_;
  fakeprinter::FakePrinter kitchenPrinter_;
  FakeBridge bridge_;
  uitest::ProgramFolders folders_;  // the register's bridge program stands in

  QString dialogText() { return app().texts(QStringLiteral("dialogText")).join(QString()); }
  QString remainingText() { return app().texts(QStringLiteral("cashierRemaining")).join(QString()); }
  double remaining() { return remainingOnCashier(); }
  // The count runs over the whole road, so steps compare it with a starting value instead of
  // expecting 0 or 1.
  std::size_t pays() { return office().requestsTo(QStringLiteral("/api/Cashier/pay")).size(); }

  // The register's log decoded, per check.
  struct OnRegister {
    int headers = 0;
    // Counts posts of goods, not goods: one array of five lines adds 1.
    int goods = 0;
    double paid = 0;
    int closes = 0;
  };
  // Groups the requests by `order_id`. The first request that names a check creates its zeroed
  // entry, and a body without an id lands under the empty key, where it shows up as an extra
  // check. Paths are lowered first, so the comparisons must stay in lower case.
  std::map<std::string, OnRegister> registerLog() const {
    std::map<std::string, OnRegister> out;
    for (const BridgeRequest& r : bridge_.requests()) {
      const rec::Json body = r.json();
      const QString path = r.path.toLower();
      if (path == QLatin1String("/api/service/cashregisterheader"))
        ++out[body.value("order_id", std::string())].headers;
      // The goods come as an array; the check is taken from its first element and an empty array
      // is not counted.
      if (path == QLatin1String("/api/service/cashregisterproductitem") && body.is_array() && !body.empty())
        ++out[body[0].value("order_id", std::string())].goods;
      // Payments add up: 150 and then 151 on the same check give 301.
      if (path == QLatin1String("/api/service/cashregisterpaymentitem"))
        out[body.value("order_id", std::string())].paid += body.value("price", 0.0);
      if (path == QLatin1String("/api/service/cashregisterclosereceipt"))
        ++out[body.value("order_id", std::string())].closes;
    }
    return out;
  }

  // The cashier page of `table` from Home.
  void openCashier(int table) { openCashierOf(table, "table " + QString::number(table)); }
  // Presses cash for the amount typed (or the whole when `digits` is empty)
  // and answers the receipt information and the question; the question's
  // amount reads `amount`.
  void pressCash(const QString& digits, const QString& amount) {
    if (!digits.isEmpty()) CHECK(typeAmount(digits), "the pad keys of the cashier page");
    WAIT_FOR(
        app().shown<QPushButton>("paymentType_0") && app().shown<QPushButton>("paymentType_0")->isEnabled(),
        "the cash button enabled");
    PRESS("paymentType_0");
    // The receipt information does not have to appear, so either page ends this wait and the next
    // line answers it when it is on top.
    CHECK(app().settle([](Page* p) {
      return p->objectName() == QLatin1String("receiptInfoPage") ||
             p->objectName() == QLatin1String("dialogPage");
    }),
          "the receipt information or the question after the cash button");
    if (app().top()->objectName() == QLatin1String("receiptInfoPage")) DO(saveReceiptInfo());
    // The dashes on both sides make the match exact: "- 50 -" is not found in "- 150 -".
    WAIT_FOR(dialogText().contains(QStringLiteral("- ") + amount + QStringLiteral(" -")),
             "the question to record " + amount + " in cash, saw " + dialogText());
    PRESS("dialogYes");
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(folders_.install());
    QVERIFY(startApp());
    QVERIFY(bridge_.start());
    // The port is known once the bridge has started, so this follows `start()`.
    cash_register_api::setPort(bridge_.port());
    QVERIFY(openOfficeWithPrinters(billPrinter_, kitchenPrinter_));
    openStationWindow(1280, 800);
  }
  void cleanupTestCase() {
    cash_register_api::setPort(0);
    QVERIFY(stopApp());
  }

  void road1_splitThroughTheRegister() {
    ROAD("1 (a split payment through the register)");
    STEP("the register holder logs in");
    DO(logIn(QStringLiteral("kasa"), QStringLiteral("1234")));
    // Without a register of this kind the log checks below would have nothing to judge.
    CHECK(session().user().cashRegister.id > 0 && session().user().cashRegister.connectionType != "p2p",
          "kasa holds no wired register");

    STEP("a second check, on table 102");
    CHECK(sendOrder(102, QStringLiteral("category_6"), QStringLiteral("product_604")) > 0,
          "the order of table 102 sent, on " + app().topName());

    STEP("part of table 105's check");
    openCashier(105);
    if (QTest::currentTestFailed()) return;
    const double totalA = remaining();
    // Rounded down so that it can be typed and matched without decimals: a check of 301.50 gives a
    // part of 150 and leaves 151.50. A total under 2 would give a part of 0.
    const double part = std::floor(totalA / 2);
    const std::size_t before = pays();
    pressCash(QString::number(part, 'f', 0), QString::number(part, 'f', 0));
    if (QTest::currentTestFailed()) return;
    WAIT_FOR(pays() == before + 1, "the part of 105 recorded at the office");
    // The amounts are doubles, so they are compared within half a hundredth.
    WAIT_FOR(std::abs(remaining() - (totalA - part)) < 0.005,
             "the rest " + money(totalA - part) + " on the cashier page, saw " + remainingText());
    CHECK(!bridge_.idle, "the partly paid receipt did not stay open");
    CHECK(bridge_.requestsTo(QStringLiteral("/api/service/CashRegisterCloseReceipt")).empty(),
          "a receipt was closed after a part");
    // The pages are not asked for the check's id; it is taken from the log. This works here
    // because 105 is the one check paid on so far, and it must come before 102 is tried.
    std::string idA;
    for (const auto& [id, r] : registerLog())
      if (r.headers == 1) idA = id;
    CHECK(!idA.empty(), "105's receipt opened on the register");

    STEP("a payment of table 102 is refused while 105's receipt is open");
    openCashier(102);
    if (QTest::currentTestFailed()) return;
    const double totalB = remaining();
    // The question still comes and is answered with yes; the refusal follows it.
    pressCash(QString(), money(totalB));
    if (QTest::currentTestFailed()) return;
    WAIT_FOR(
        dialogText().contains(QString::fromStdString(idA) + QStringLiteral(" nolu adisyonun fişi açık")) &&
            dialogText().contains(money(totalA - part)),
        "the refusal naming 105's open check and what it owes, saw " + dialogText());
    PRESS("dialogOk");
    // Read after the refusal is on screen, so the attempt has had its answer by then.
    CHECK(pays() == before + 1, "102's payment was recorded while 105's receipt was open");
    CHECK(bridge_.requestsTo(QStringLiteral("/api/service/CashRegisterCloseReceipt")).empty(),
          "105's receipt was closed underpaid");
    CHECK(bridge_.requestsTo(QStringLiteral("/api/service/CashRegisterVoidReceipt")).empty(),
          "105's paid-on receipt was voided");

    STEP("the rest of 105");
    openCashier(105);
    if (QTest::currentTestFailed()) return;
    // Nothing is typed: the page must offer what 105 still owes, 151.50 in the example above.
    pressCash(QString(), money(totalA - part));
    if (QTest::currentTestFailed()) return;
    WAIT_FOR(pays() == before + 2, "the rest of 105 recorded at the office");
    // 102 can be paid once the register is free again, so the road waits for this before going on.
    WAIT_FOR(bridge_.idle, "105's paid receipt closed");

    STEP("then 102");
    openCashier(102);
    if (QTest::currentTestFailed()) return;
    // The same total as in the refused attempt, which must have left 102's debt unchanged.
    pressCash(QString(), money(totalB));
    if (QTest::currentTestFailed()) return;
    WAIT_FOR(pays() == before + 3, "102 recorded at the office");
    WAIT_FOR(bridge_.idle, "102's paid receipt closed");

    STEP("the register's log");
    const auto log = registerLog();
    // A request with a missing or foreign id would make a third entry and fail here.
    CHECK(log.size() == 2, "two checks on the register, saw " + QString::number(log.size()));
    for (const auto& [id, r] : log) {
      const bool isA = id == idA;
      const QString name = QString::fromStdString(id);
      // For 105 this shows that both payments went on one receipt; for 102, that the refused
      // attempt opened none.
      CHECK(r.headers == 1, name + ": receipts opened " + QString::number(r.headers));
      CHECK(r.goods == 1, name + ": its goods went to the register " + QString::number(r.goods) + " times");
      // 105 must reach its full total from two payments, 102 from one.
      CHECK(std::abs(r.paid - (isA ? totalA : totalB)) < 0.005,
            name + ": payment lines " + money(r.paid) + " for a check of " + money(isA ? totalA : totalB));
      CHECK(r.closes == 1, name + ": receipt closed " + QString::number(r.closes) + " times");
    }
  }
};

QTEST_MAIN(SplitRoadsTest)
#include "split_roads_test.moc"
