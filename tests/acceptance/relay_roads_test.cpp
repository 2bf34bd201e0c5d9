// A second station of the payment terminal (`garson3`, this process) pays a
// table's check by card: the payment is relayed to the terminal's holder
// (`garson1`, a process of this program beside the terminal's stand-in),
// whose station takes it on the terminal and records it; the requester's
// station follows, and the check is paid. Every step is driven through the
// real widgets; a failure names the road and the step.
#include <QApplication>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

#include "AppBench.h"
#include "FakeBackOffice.h"
#include "FakeTerminal.h"
#include "MyApp.h"
#include "Pages/floor/Pos.h"
#include "Pages/order/Order.h"
#include "Pages/shell/Home.h"
#include "RoadSteps.h"
#include "Session/Session.h"
#include "Station.h"
#include "UiTestUtil.h"
#include "demo_routes.h"
#include "platform/hub/HubConnection.h"

// The road runs as a single slot. The holder's station is started with the terminal, this process
// logs in as the second station, and the payment is then followed through the requests the fake
// back office records. Requests are counted before the payment and compared after it, so traffic
// from the logins cannot pass for the relay or for the recorded payment.
class RelayRoadsTest : public day::RoadTest {
  Q_OBJECT

  day::StationProcess holder_;
  FakeTerminal terminal_;

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(startApp());
    QVERIFY(bench_.open([](FakeBackOffice& office) { addDemoRoutes(office); }));
  }
  void cleanupTestCase() {
    holder_.stop();
    QVERIFY(stopApp());
  }

  void road1_aTerminalPaymentRelayedToTheHolder() {
    ROAD("1 (a terminal payment relayed to the holder)");
    STEP("the holder's station logs in beside the terminal");
    CHECK(terminal_.start(), "the terminal's stand-in");
    // The child process inherits the environment at its start, so the address has to be set before
    // startStation and removed after it. Left in place, it would also stand in this process's
    // environment, and this station could find a terminal of its own instead of relaying.
    qputenv("KESTRUN_PAYMENT_TERMINAL", terminal_.address());
    QVERIFY2(startStation(holder_, QStringLiteral("garson1"), QStringLiteral("1111")),
             qPrintable(where() + "garson1's station did not log in"));
    qunsetenv("KESTRUN_PAYMENT_TERMINAL");  // this station has no terminal of its own

    STEP("the second station logs in");
    openStationWindow(1280, 800);
    CHECK(app().login(QStringLiteral("garson3"), QStringLiteral("3333")), "no login page");
    CHECK(app().settleOn<HomeState>(), "garson3 on Home after the login, on " + app().topName());
    // hubBuilt() is asked first, so the short circuit keeps hub() from being read before the hub
    // is built.
    WAIT_FOR(session().hubBuilt() && session().hub().state() == hub::HubConnectionState::Connected,
             "garson3's hub connection");
    // Precondition of the relay: garson3 has a register assigned (its id is above 0 and the same
    // on user and register), but the register's userGuid is another user's. Were it his own, the
    // road would no longer exercise the relay, and a later failure would be hard to place.
    CHECK(session().user().cashRegister.userGuid != session().user().user.guid &&
              session().user().user.cash_Register_ID == session().user().cashRegister.id &&
              session().user().cashRegister.id > 0,
          QStringLiteral("garson3's terminal is held by another user (register %1, the user's %2, user %3)")
              .arg(session().user().cashRegister.id)
              .arg(session().user().user.cash_Register_ID)
              .arg(QString::fromStdString(session().user().user.userName)));

    STEP("a table's check at the cashier");
    HomeState* home = app().settleOn<HomeState>();
    QTest::mouseClick(home->tileButton(QStringLiteral("pos")), Qt::LeftButton);
    CHECK(app().settleOn<PosState>(), "the floor");
    constexpr int kTable = 105;
    WAIT_FOR(app().tile(kTable) && app().tile(kTable)->isVisible(), "the tile of an open sale of the demo");
    QTest::mouseClick(app().tile(kTable), Qt::LeftButton);
    CHECK(app().settleOn<OrderState>(), "the table's Order page, on " + app().topName());
    WAIT_FOR(!app().texts(QStringLiteral("orderTotalAmount")).join("").isEmpty(), "the check's total");
    // A tap before the check has loaded is asked to wait: the user taps again.
    bool atCashier = false;
    // Up to ten tries, each with up to a second's wait for the cashier page. The dialog is
    // dismissed only when its text has "bekleyin"; another message stays up and is quoted by the
    // check below.
    for (int i = 0; i < 10 && !atCashier; ++i) {
      PRESS("orderPay");
      atCashier = app().settle([](Page* p) { return p->objectName() == QLatin1String("cashierPage"); }, 1000);
      if (!atCashier &&
          app().texts(QStringLiteral("dialogText")).join(" ").contains(QStringLiteral("bekleyin")))
        PRESS("dialogOk");
    }
    CHECK(atCashier, "the cashier page, saw " + app().topName() + " " +
                         app().texts(QStringLiteral("dialogText")).join(" "));
    WAIT_FOR(!app().texts(QStringLiteral("cashierRemaining")).join("").isEmpty(), "the check's balance");

    STEP("paid by card: relayed to the holder");
    // The relay is awaited as this count plus one, the recorded payment as more than the count on
    // its own path.
    const std::size_t relays = office().requestsTo("/api/payment/payment_request/p2p_communication").size();
    const std::size_t pays = office().requestsTo("/api/Cashier/pay").size();
    PRESS("cashierAll");
    PRESS("paymentType_1");
    WAIT_FOR(
        app().texts(QStringLiteral("dialogText")).join(" ").contains(QStringLiteral("olarak kaydedilecek")),
        "the question to take the card payment, on " + app().topName());
    PRESS("dialogYes");
    WAIT_FOR(office().requestsTo("/api/payment/payment_request/p2p_communication").size() == relays + 1,
             "the payment relayed to the holder, on " + app().topName() + " " +
                 app().texts(QStringLiteral("dialogText")).join(" "));
    const rec::Json relayed =
        office().requestsTo("/api/payment/payment_request/p2p_communication").back().json();
    const std::int64_t checksId = relayed.value("checksId", std::int64_t{0});
    CHECK(checksId > 0 && relayed.value("paymentAmount", 0.0) > 0,
          "the relayed request names the check and the amount: " + QString::fromStdString(relayed.dump()));

    STEP("the holder's station takes it on the terminal and records it");
    WAIT_FOR(office().requestsTo("/api/Cashier/pay").size() > pays,
             "the payment recorded by the holder's station, on " + holder_.top());
    const rec::Json paid = office().requestsTo("/api/Cashier/pay").back().json();
    // The button paymentType_1 carries another number than the type sent, which is 2 for a card.
    // The check's id is spelled checksId in the relay and checksID in the payment; both must hold
    // the same number, which ties the holder's payment to garson3's check.
    CHECK(paid.value("checksID", std::int64_t{0}) == checksId && paid.value("paymentTypeID", 0) == 2 &&
              !paid.value("RefCode", std::string()).empty(),
          "the card payment of the check with the terminal's reference: " +
              QString::fromStdString(paid.dump()));
    const std::vector<std::string> actions = terminal_.actions();
    // The action names are compared by their ending, so whatever stands before
    // add.payment.and.finalize.sale does not matter.
    CHECK(std::any_of(actions.begin(), actions.end(),
                      [](const std::string& a) { return a.ends_with("add.payment.and.finalize.sale"); }),
          "the terminal took the payment");

    STEP("the requester's station follows: the check is paid, the table free");
    // Nothing is pressed here: the page has to change by itself once the holder's station has
    // recorded the payment.
    WAIT_FOR(dynamic_cast<PosState*>(app().top()) != nullptr,
             "garson3's station back on the floor once the check is paid, on " + app().topName() + " " +
                 app().texts(QStringLiteral("dialogText")).join(" "));
    // Table 103 serves as the colour reference for an open sale, so no colour value is written
    // down. The comparison works only while the demo keeps that table open.
    WAIT_FOR(app().tile(kTable) && app().tile(kTable)->property("statusColor").value<QColor>() !=
                                       app().tile(103)->property("statusColor").value<QColor>(),
             "the table's tile no longer in the colour of an open sale (as Salon 3's)");
  }
};

int main(int argc, char** argv) {
  // The holder's station runs as another process of this same program, so it comes in through this
  // entry too.
  return day::roadsMain<RelayRoadsTest>(argc, argv);
}

#include "relay_roads_test.moc"
