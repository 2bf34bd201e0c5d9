// Payment roads of a restaurant through the real widgets against the demo
// back office: a part payment of a table's check by open account that the
// office refuses, then the same part in cash, which names no customer; a
// check paid in two parts at the station that holds the payment terminal
// (a stand-in of its payment application), the terminal's log decoded.
// Every failure names its road and step.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "AppBench.h"
#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "Data/Cashier.h"
#include "FakeBackOffice.h"
#include "FakePrinter.h"
#include "FakeTerminal.h"
#include "MyApp.h"
#include "Pages/floor/Pos.h"
#include "Pages/order/Order.h"
#include "Pages/shell/Home.h"
#include "RoadSteps.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "Station.h"
#include "UiTestUtil.h"
#include "demo_routes.h"
#include "localization/AppLocalizations.h"
#include "platform/intents/TerminalLink.h"

class PayRoadsTest : public RoadSteps {
  Q_OBJECT

  fakeprinter::FakePrinter billPrinter_;
  fakeprinter::FakePrinter kitchenPrinter_;

  // Looks the tile up anew on each call and may give null while the floor is still being built, so
  // test the result before using it.
  QPushButton* tile(int tableId) { return app().tile(tableId); }
  // Joins the text of the dialog labels into one string, empty when there are none, so callers can
  // use contains() without checking for a dialog first.
  QString dialogText() { return app().texts(QStringLiteral("dialogText")).join(QString()); }
  // Rebuilt from the office's request list on each call, refused posts included. In road 1 index 0
  // is therefore the refused post and index 1 the cash one.
  std::vector<rec::Json> pays() {
    std::vector<rec::Json> out;
    for (const FakeRequest& r : office().requestsTo(QStringLiteral("/api/Cashier/pay")))
      out.push_back(r.json());
    return out;
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(startApp());
    QVERIFY(openOfficeWithPrinters(billPrinter_, kitchenPrinter_));
    openStationWindow(1280, 800);
  }
  void cleanupTestCase() {
    // The variable belongs to the whole process and road 2 leaves it set. Clearing it comes before
    // QVERIFY, which returns from the slot on failure.
    qunsetenv(TerminalLinkChannel::kSettingName);
    QVERIFY(stopApp());
  }

  void road1_openAccountRefusedThenCash() {
    ROAD("1 (open account refused, then cash)");
    STEP("login");
    DO(logIn());

    STEP("the cashier page of table 105");
    DO(openCashierOf(105, QStringLiteral("table 105"), 505.50));

    STEP("a part of 200 on a customer's account, refused by the office");
    CHECK(typeAmount(QStringLiteral("200")), "the pad keys of the cashier page");
    // The answer must be in place before the payment button is pressed. The cash post later goes
    // to the same path and has to succeed, so this refusal may serve only the first post.
    office().script(QStringLiteral("/api/Cashier/pay"),
                    FakeBackOffice::invalid(QStringLiteral("Müşterinin cari limiti aşıldı"), 200));
    PRESS("paymentType_2");
    WAIT_FOR(dialogText().contains(QStringLiteral("- 200")),
             "the question to record 200 on account, saw " + dialogText());
    PRESS("dialogYes");
    DO(pickCustomer(QStringLiteral("Mehmet"), QStringLiteral("Mehmet Demir")));
    WAIT_FOR(dialogText().contains(QStringLiteral("Müşterinin cari limiti aşıldı")),
             "the office's refusal on the screen, saw " + dialogText());
    CHECK(pays().size() == 1, "one refused post on account");
    // The default of 0 makes a post without the field fail just like one that names customer 0.
    CHECK(pays()[0].value("customerID", 0) != 0, "the refused post named its customer");
    PRESS("dialogOk");

    STEP("the same part in cash");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("cashierPage"); }),
          "back on the cashier page after the refusal");
    // A refused part must leave the balance untouched: still 505.50, not 305.50.
    WAIT_FOR(app().texts("cashierRemaining").join("").contains(QStringLiteral("505.50")),
             "the balance still 505.50 after the refusal, saw " + app().texts("cashierRemaining").join(""));
    // A click on a disabled button is ignored by Qt, so pressing too early would lose the press
    // and the question would never come.
    WAIT_FOR(
        app().shown<QPushButton>("paymentType_0") && app().shown<QPushButton>("paymentType_0")->isEnabled(),
        "the cash button enabled again after the refusal");
    CHECK(typeAmount(QStringLiteral("200")), "the pad keys of the cashier page");
    PRESS("paymentType_0");
    // The demo branch issues e-bills: the receipt information comes first.
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("receiptInfoPage"); }),
          "the receipt information before the cash payment");
    DO(saveReceiptInfo());
    WAIT_FOR(dialogText().contains(QStringLiteral("- 200")),
             "the question to record 200 in cash, saw " + dialogText() + " on " + app().topName() +
                 " amount " + app().texts("cashierAmount").join(""));
    PRESS("dialogYes");
    // Two counts the refused post plus this one.
    WAIT_FOR(pays().size() == 2, "the cash payment at the office");
    const rec::Json cash = pays()[1];
    // The number in the button's name is not the posted type: paymentType_0 posts paymentTypeID 1.
    CHECK(cash.value("paymentTypeID", 0) == 1, "the second payment is cash");
    CHECK(cash.value("amount", 0.0) == 200.0, "the cash payment is the part of 200");
    // Here the default is -1, so a missing field fails instead of passing as the expected 0. It
    // guards against the customer picked for the refused part leaking into the cash payment.
    CHECK(cash.value("customerID", -1) == 0,
          "the cash payment names no customer, saw " + QString::number(cash.value("customerID", -1)));
    // 505.50 - 200 = 305.50.
    WAIT_FOR(app().texts("cashierRemaining").join("").contains(QStringLiteral("305.50")),
             "the balance 305.50 after the cash, saw " + app().texts("cashierRemaining").join(""));
  }

  void road2_splitPaymentAtTheTerminalHoldersStation() {
    ROAD("2 (a split payment at the terminal holder's station)");
    FakeTerminal terminal;
    CHECK(terminal.start(), "the payment application's stand-in listens");
    qputenv(TerminalLinkChannel::kSettingName, terminal.address());

    STEP("garson1, the terminal's holder, logs in");
    closeStationWindow();
    CHECK(uitest::AppBench::endSession(), "the administrator's session ends");
    openStationWindow(1280, 800, QStringLiteral("1111"));
    DO(logIn(QStringLiteral("garson1"), QStringLiteral("1111")));
    HomeState* home = app().settleOn<HomeState>();
    CHECK(home, "Home");

    STEP("the cashier page of Salon 3's first check");
    QTest::mouseClick(home->tileButton(QStringLiteral("pos")), Qt::LeftButton);
    CHECK(app().settleOn<PosState>(), "the floor");
    WAIT_FOR(tile(103) && tile(103)->isVisible(), "the tile of Salon 3");
    QTest::mouseClick(tile(103), Qt::LeftButton);
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("chooseCheck"); }),
          "the check picker of Salon 3, saw " + app().topName());
    PRESS("chooseCheckPick");
    CHECK(app().settleOn<OrderState>(), "the Order page of Salon 3");
    PRESS("orderPay");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("cashierPage"); }),
          "the cashier page, saw " + app().topName());
    WAIT_FOR(app().texts("cashierRemaining").join("").toDouble() > 100,
             "the check's balance (above 100), saw " + app().texts("cashierRemaining").join(""));
    const double owed = app().texts("cashierRemaining").join("").toDouble();
    // Posts from road 1 are still in the list. With 2 of them, this road's parts are at indexes 2
    // and 3.
    const std::size_t before = pays().size();

    STEP("the first part, 100 by card, on the terminal");
    CHECK(typeAmount(QStringLiteral("100")), "the pad keys of the cashier page");
    PRESS("paymentType_1");
    WAIT_FOR(dialogText().contains(QStringLiteral("- 100")),
             "the question to record 100, saw " + dialogText());
    PRESS("dialogYes");
    WAIT_FOR(pays().size() == before + 1, "the card part at the office");
    CHECK(!pays().back().value("RefCode", std::string()).empty(),
          "the card part carries its terminal reference");
    // Formatted by the application's own function so that it can be matched as text against the
    // label and the question; 250.5 owed gives the text for 150.5.
    const QString rest = QString::fromStdString(Cashier::amountText(owed - 100));
    WAIT_FOR(
        app().texts("cashierRemaining").join("").contains(rest),
        "the balance " + rest + " after the first part, saw " + app().texts("cashierRemaining").join(""));
    WAIT_FOR(
        app().shown<QPushButton>("paymentType_0") && app().shown<QPushButton>("paymentType_0")->isEnabled(),
        "the cash button enabled after the first part");

    STEP("the rest in cash, on the same terminal");
    // No amount is typed this time: the page must propose the whole remaining balance by itself.
    PRESS("paymentType_0");
    WAIT_FOR(dialogText().contains(QStringLiteral("- ") + rest),
             "the question to record the rest, saw " + dialogText());
    PRESS("dialogYes");
    WAIT_FOR(pays().size() == before + 2,
             "the second part at the office (not refused), saw " + dialogText() + " on " + app().topName());
    CHECK(!dialogText().contains(QStringLiteral("Yazarkasadaki işlem")), "the second part is not refused");
    CHECK(app().settle([](Page* p) { return p->objectName() != QLatin1String("cashierPage"); }),
          "the cashier page closes once the check is paid, on " + app().topName());

    STEP("the terminal's log against the office");
    // Collects the amounts from the add-payment requests and counts the sale starts separately. A
    // request without payment entries adds nothing, and an entry without an amount adds 0, which
    // would upset the sum below.
    std::vector<double> taken;
    int sales = 0;
    for (const FakeTerminal::Request& r : terminal.requests()) {
      if (r.action == pavo::kStartSale) ++sales;
      if (r.action == pavo::kAddPayment)
        for (const rec::Json& p : r.payload.value("PaymentInformations", rec::Json::array()))
          taken.push_back(p.value("Amount", 0.0));
    }
    // Each part has to be a sale of its own; two payments under one sale fail here. The size is
    // also settled before taken[0] and taken[1] are read.
    CHECK(sales == 2 && taken.size() == 2, "two sales and two payments on the terminal, saw " +
                                               QString::number(sales) + " and " +
                                               QString::number(taken.size()));
    // Compared to the cent because adding 100 to a difference of doubles need not give back
    // exactly the same value.
    CHECK(Cashier::sameCent(taken[0] + taken[1], owed),
          "the terminal's payments sum to the check: " + QString::number(taken[0] + taken[1]));
    const auto p = pays();
    CHECK(Cashier::sameCent(p[before].value("amount", 0.0) + p[before + 1].value("amount", 0.0), owed),
          "the office's two payments sum to the check");
    // A second part recorded under the first part's reference would still pass both sums and is
    // caught only here.
    CHECK(p[before].value("RefCode", std::string()) != p[before + 1].value("RefCode", std::string()),
          "each payment holds its own terminal reference");
  }
};

QTEST_MAIN(PayRoadsTest)
#include "pay_roads_test.moc"
