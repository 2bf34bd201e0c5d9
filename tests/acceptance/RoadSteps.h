// The acceptance roads' steps: every failure names the road and the step it
// was met at ("road N, step S: waited for WHAT").
//
//   ROAD("3 a package order");
//   STEP("send");
//   PRESS("sendOrder");
//   WAIT_FOR(app().topName() == "Order", "the Order page");
//
// A suite derives from RoadSteps for the steps several roads take (logging
// a station in, paying a table); a step that fails ends its road through
// DO(step(...)).
#pragma once

#include <QColor>
#include <QComboBox>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QString>
#include <QToolButton>
#include <QtTest>

#include "FakeBackOffice.h"
#include "Pages/floor/Pos.h"
#include "Pages/order/Order.h"
#include "Pages/orderentry/OrderEntryPage.h"
#include "Pages/shell/Home.h"
#include "Session/Session.h"
#include "Station.h"
#include "UiTestUtil.h"
#include "platform/hub/HubConnection.h"

namespace {

QString g_road;
QString g_step;

QString where() {
  if (g_road.isEmpty()) return QStringLiteral("step %1: ").arg(g_step);
  return QStringLiteral("road %1, step %2: ").arg(g_road, g_step);
}

}  // namespace

#define ROAD(n) g_road = QStringLiteral(n)
#define STEP(s) g_step = QStringLiteral(s)
// Waits (bounded) for `cond`; fails with "road N, step S: waited for WHAT".
#define WAIT_FOR(cond, what)                                                 \
  do {                                                                       \
    if (!QTest::qWaitFor([&]() -> bool { return (cond); }, uitest::kWaitMs)) \
      QFAIL(qPrintable(where() + QStringLiteral("waited for ") + (what)));   \
  } while (0)
#define CHECK(cond, what)                             \
  do {                                                \
    if (!(cond)) QFAIL(qPrintable(where() + (what))); \
  } while (0)
// Presses the button of object name `name` on the driven station (`app()`).
#define PRESS(name)                        \
  CHECK(app().click(QStringLiteral(name)), \
        QStringLiteral("no button " name " to press on ") + app().topName())
// Takes a step of RoadSteps (or of the suite) and ends the road when it
// failed.
#define DO(step)                            \
  do {                                      \
    step;                                   \
    if (QTest::currentTestFailed()) return; \
  } while (0)

namespace {

class RoadSteps : public day::RoadTest {
 protected:
  static QString money(double v) { return QString::number(v, 'f', 2); }
  QString dialogText() { return app().texts(QStringLiteral("dialogText")).join(QLatin1Char(' ')); }

  // ---- logging in

  // Starts `s` as `user`'s station and waits until it is logged in; `who`
  // names it in a failure (else "<user>'s station").
  void stationLogsIn(day::StationProcess& s, const QString& user, const QString& password,
                     const QStringList& extra = {}, const QString& who = {}) {
    CHECK(RoadTest::startStation(s, user, password, extra),
          (who.isEmpty() ? user + QStringLiteral("'s station") : who) + QStringLiteral(" did not log in"));
  }
  // Logs `user` in on this process's window (on its login page) and waits
  // for Home; a register or terminal holder is greeted by the cover page
  // once, and a tap leads on.
  void logIn(const QString& user = QStringLiteral("admin"),
             const QString& password = QStringLiteral("1234")) {
    CHECK(app().login(user, password), "no login page");
    CHECK(app().settle([](Page* p) {
      return dynamic_cast<HomeState*>(p) || p->objectName() == QLatin1String("splashPage");
    }),
          "Home (or the holder's cover) after the login, on " + app().topName() + ": " + dialogText());
    if (Page* cover = app().top(); cover && cover->objectName() == QLatin1String("splashPage")) {
      QTest::mouseClick(cover, Qt::LeftButton, {}, cover->rect().center());
      CHECK(app().settle([](Page* p) { return p->objectName() != QLatin1String("splashPage"); }),
            "the cover page stayed");
    }
    CHECK(app().settleOn<HomeState>(),
          "the Home page did not come after the login, saw " + app().topName() + ": " + dialogText());
  }
  // This process's window of that size, `user` logged in on it, on Home.
  void openLoggedIn(int width, int height, const QString& user = QStringLiteral("admin"),
                    const QString& password = QStringLiteral("1234")) {
    openStationWindow(width, height);
    logIn(user, password);
  }
  // Waits for this station's hub connection and, when `stations` is given,
  // for that many stations' connections at the back office.
  void waitForHub(int stations = 0) {
    WAIT_FOR(session().hubBuilt() && session().hub().state() == hub::HubConnectionState::Connected,
             "this station's hub connection");
    if (stations > 0)
      WAIT_FOR(office().hub().openCount() >= stations,
               QStringLiteral("the %1 stations' hub connections").arg(stations));
  }

  // The start of a suite on this process's administrator station: the app,
  // the demo back office with the recording printers, this process's window
  // of that size with the administrator logged in and its hub connected.
  void startAsAdministrator(fakeprinter::FakePrinter& bill, fakeprinter::FakePrinter& kitchen, int width,
                            int height) {
    CHECK(startApp(), "the app's texts did not load");
    CHECK(openOfficeWithPrinters(bill, kitchen), "the back office or a recording printer did not listen");
    DO(openLoggedIn(width, height));
    waitForHub();
  }

  // ---- the back office in the place of another device

  // What the back office answers `path` for `body` in `user`'s name (the
  // test in the place of another device or the back office's own desk).
  rec::Json askOffice(const QString& path, const rec::Json& body,
                      const QString& user = QStringLiteral("admin"),
                      const QString& password = QStringLiteral("1234")) {
    const QString sid = office().openSession(user, password, 1);
    const rec::Json result = day::askOffice(office(), sid, path, body);
    office().closeSession(sid);
    return result;
  }
  // A command of this machine to the demo back office (no session): the
  // answer's result, null when none came.
  rec::Json demoCommand(const QString& path) {
    QNetworkAccessManager net;
    std::unique_ptr<QNetworkReply> reply(
        net.post(QNetworkRequest(QUrl(office().url() + path)), QByteArray()));
    if (!QTest::qWaitFor([&] { return reply->isFinished(); }, uitest::kWaitMs)) return rec::Json();
    const rec::Json answer = rec::Json::parse(reply->readAll().toStdString(), nullptr, false);
    return answer.is_object() ? answer.value("result", rec::Json()) : rec::Json();
  }
  // Reads away the notices on top of this station (an announcement's
  // message, a station without sound saying so).
  void closeNotices() {
    for (int i = 0; i < 8; ++i) {
      Page* p = app().top();
      if (!p || p->objectName() != QLatin1String("dialogPage")) return;
      auto* ok = p->findChild<QPushButton*>(QStringLiteral("dialogOk"));
      if (!ok || !ok->isVisible()) return;
      QTest::mouseClick(ok, Qt::LeftButton);
      if (!QTest::qWaitFor([&] { return app().top() != p; }, 2000)) return;
    }
  }

  // ---- ordering and paying

  // Sends an order of one product (category, product) for the empty
  // `table` from this station and waits for it at the back office; answers
  // the order's total (-1 when a step of it did not come).
  double sendOrder(int table, const QString& category, const QString& product) {
    HomeState* home = app().goHome();
    if (!home) return -1;
    QTest::mouseClick(home->tileButton(QStringLiteral("pos")), Qt::LeftButton);
    PosState* pos = app().settleOn<PosState>();
    const auto tile = [&] { return app().tile(table); };
    if (!pos || !QTest::qWaitFor([&] { return tile() && tile()->isVisible(); }, uitest::kWaitMs)) return -1;
    QTest::mouseClick(tile(), Qt::LeftButton);
    if (!app().settle([](Page* p) { return p->objectName() == QLatin1String("paxSheet"); }) ||
        !app().click(QStringLiteral("paxOk")))
      return -1;
    OrderEntryPage* entry = app().settleOn<OrderEntryPage>();
    if (!entry || !app().click(category) || !app().click(product)) return -1;
    if (!QTest::qWaitFor([&] { return entry->newOrders.order.size() == 1; }, uitest::kWaitMs)) return -1;
    const double total = entry->total();
    const std::size_t sent = office().requestsTo("/api/order/new").size();
    if (!app().click(QStringLiteral("bar_gonder")) ||
        !QTest::qWaitFor([&] { return office().requestsTo("/api/order/new").size() == sent + 1; },
                         uitest::kWaitMs))
      return -1;
    return app().settleOn<PosState>() == pos ? total : -1;
  }

  // From Home: the floor (answered in `pos`), the free `table` (`name` in a
  // failure) opened with the pax sheet as it comes, and its order entry
  // (answered in `entry`).
  void openTableForOrder(int table, const QString& name, PosState*& pos, OrderEntryPage*& entry) {
    HomeState* home = app().goHome();
    CHECK(home, "Home");
    QTest::mouseClick(home->tileButton(QStringLiteral("pos")), Qt::LeftButton);
    pos = app().settleOn<PosState>();
    CHECK(pos, "the floor did not open");
    WAIT_FOR(app().tile(table) && app().tile(table)->isVisible(), "the tile of " + name + " on the floor");
    QTest::mouseClick(app().tile(table), Qt::LeftButton);
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("paxSheet"); }),
          "the pax sheet of " + name);
    PRESS("paxOk");
    entry = app().settleOn<OrderEntryPage>();
    CHECK(entry, "order entry of " + name);
  }

  // From Home: the floor (answered in `pos` when given), the Order page of
  // `table` (`name` in a failure), the first of its checks when it holds
  // several, and that check's cashier page. With a `total` the Order page
  // and the cashier page show it, else a balance above zero; with a
  // `tileColour` the tile shows it before it is pressed.
  void openCashierOf(int table, const QString& name, double total = 0, PosState** pos = nullptr,
                     const QColor& tileColour = {}) {
    HomeState* home = app().goHome();
    CHECK(home, "Home");
    QTest::mouseClick(home->tileButton(QStringLiteral("pos")), Qt::LeftButton);
    PosState* floor = app().settleOn<PosState>();
    CHECK(floor, "the floor did not open");
    if (pos) *pos = floor;
    const auto tile = [&] { return app().tile(table); };
    WAIT_FOR(tile() && tile()->isVisible() &&
                 (!tileColour.isValid() || tile()->property("statusColor").value<QColor>() == tileColour),
             "the tile of " + name + (tileColour.isValid() ? " occupied" : "") + " on the floor");
    QTest::mouseClick(tile(), Qt::LeftButton);
    const auto orderTotal = [&] { return app().texts(QStringLiteral("orderTotalAmount")).join(QString()); };
    const auto totalShown = [&] {
      static const QRegularExpression nonZero(QStringLiteral(R"([1-9]\d*[.,]\d\d|0[.,](0[1-9]|[1-9]\d))"));
      return dynamic_cast<OrderState*>(app().top()) &&
             (total > 0 ? orderTotal().contains(money(total)) : nonZero.match(orderTotal()).hasMatch());
    };
    const auto choosing = [&] {
      return app().top() && app().top()->objectName() == QLatin1String("chooseCheck");
    };
    const QString totalWanted =
        total > 0 ? "the check's total " + money(total) : QStringLiteral("a check's total");
    CHECK(app().settle([](Page* p) {
      return dynamic_cast<OrderState*>(p) || p->objectName() == QLatin1String("chooseCheck");
    }),
          "the Order page of " + name + ", saw " + app().topName());
    // A table of several checks asks which once it loaded: the first, every time.
    WAIT_FOR(choosing() || totalShown(),
             totalWanted + " on the Order page, saw " + orderTotal() + " on " + app().topName());
    CHECK(uitest::settleRunner(), "the Order page settled");
    if (choosing()) {
      PRESS("chooseCheckPick");
      WAIT_FOR(totalShown(), totalWanted + " on the Order page of the check chosen, saw " + orderTotal() +
                                 " on " + app().topName());
      CHECK(uitest::settleRunner(), "the Order page settled");
    }
    PRESS("orderPay");
    CHECK(app().settle([](Page* p) {
      return p->objectName() == QLatin1String("cashierPage") ||
             p->objectName() == QLatin1String("chooseCheck");
    }),
          "the cashier page or the check to pay, saw " + app().topName() + ": " + dialogText());
    if (choosing()) {
      CHECK(uitest::settleRunner(), "the check list settled");
      PRESS("chooseCheckPick");
    }
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("cashierPage"); }),
          "the cashier page, saw " + app().topName() + ": " + dialogText());
    const auto remaining = [&] { return app().texts(QStringLiteral("cashierRemaining")).join(QString()); };
    WAIT_FOR(total > 0 ? remaining().contains(money(total)) : remainingOnCashier() > 0,
             (total > 0 ? "the balance " + money(total) : QStringLiteral("the balance")) +
                 " on the cashier page, saw " + remaining());
  }
  // The amount the cashier page shows as remaining (-1 when none reads).
  double remainingOnCashier() {
    static const QRegularExpression number(QStringLiteral(R"((\d+)[.,](\d\d))"));
    const auto m = number.match(app().texts(QStringLiteral("cashierRemaining")).join(QString()));
    return m.hasMatch() ? (m.captured(1) + QLatin1Char('.') + m.captured(2)).toDouble() : -1;
  }
  // Types an amount on the cashier page's pad; false when a key was missing.
  bool typeAmount(const QString& digits) {
    if (!app().click(QStringLiteral("padClear"))) return false;
    for (QChar c : digits)
      if (!app().click(c == QLatin1Char('.') ? QStringLiteral("padDot") : QStringLiteral("pad_") + c))
        return false;
    return true;
  }
  // On the receipt information a payment of a branch that issues e-bills
  // asks for first: the fiscal receipt's and Z numbers (when given) saved.
  void saveReceiptInfo(const QString& receiptNo = {}, const QString& zNo = {}) {
    if (!receiptNo.isEmpty()) QTest::keyClicks(app().shown<QLineEdit>("receiptInfoReceiptNo"), receiptNo);
    if (!zNo.isEmpty()) QTest::keyClicks(app().shown<QLineEdit>("receiptInfoZNo"), zNo);
    PRESS("receiptInfoOk");
    WAIT_FOR(dialogText().contains(QStringLiteral("Kaydedilmiştir")), "the receipt information saved");
    PRESS("dialogOk");
  }

  // On the cashier page's customer search an open-account payment opens:
  // `search` typed and searched, the first customer found (reading `name`)
  // confirmed.
  void pickCustomer(const QString& search, const QString& name) {
    WAIT_FOR(app().shown<QLineEdit>("customerSearchField"), "the customer search");
    QTest::keyClicks(app().shown<QLineEdit>("customerSearchField"), search);
    PRESS("customerSearchButton");
    WAIT_FOR(app().texts("customerName_0").join("").contains(name),
             name + " first among the customers found, saw " + app().texts("customerName_0").join(""));
    PRESS("customerConfirm_0");
  }

  // ---- the till

  // On the till movements page: records a till transaction through the
  // add form (type 0 an expense, 1 an income) and waits for the page again.
  void addTillTransaction(int typeIndex, const QString& description, const QString& amount) {
    const std::size_t before = office().requestsTo("/api/CaseTransaction/add").size();
    PRESS("tillAdd");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("addCaseTransaction"); }),
          "the form of a till transaction");
    auto* type = app().shown<QComboBox>(QStringLiteral("addTypeBox"));
    CHECK(type, "no transaction type on the form");
    if (typeIndex == 1) {
      const std::size_t asked = office().requestsTo("/api/CaseTransaction/CaseTransactionItemTypes").size();
      QTest::keyClick(type, Qt::Key_Down);
      CHECK(type->currentIndex() == 1,
            "the transaction type chosen (income), saw index " + QString::number(type->currentIndex()));
      WAIT_FOR(office().requestsTo("/api/CaseTransaction/CaseTransactionItemTypes").size() > asked,
               "the income's movement types asked for");
    }
    WAIT_FOR(app().shown<QPushButton>("addSave") && app().shown<QPushButton>("addSave")->isEnabled(),
             "the movement types loaded (the save button enabled)");
    QTest::keyClicks(app().shown<QLineEdit>("addDescription"), description);
    QTest::keyClicks(app().shown<QLineEdit>("addAmount"), amount);
    PRESS("addSave");
    PRESS("dialogYes");
    WAIT_FOR(office().requestsTo("/api/CaseTransaction/add").size() == before + 1,
             "the till transaction sent to the back office");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("myCaseTransaction"); }),
          "back on the till movements after the form");
  }

  // On the hand-over page: the till of the user whose row reads `name`
  // chosen in the user picker, back on the hand-over page.
  void chooseTillOf(const QString& name) {
    const auto pageText = [&] { return app().top() ? day::AppDriver::readOf(app().top()) : QString(); };
    PRESS("takeChooseUser");
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("chooseReconalizationUser"); }),
          "the user picker, on " + app().topName());
    WAIT_FOR(pageText().contains(name), name + " in the picker, saw " + pageText());
    CHECK(app().clickIn(QStringLiteral("takeUserChoose"), QStringLiteral("takeUserRow"), name),
          "no choice of " + name + " in the picker: " + pageText());
    CHECK(app().settle([](Page* p) { return p->objectName() == QLatin1String("takePaymentTransaction"); }),
          "back on the hand-over page");
  }
};

}  // namespace
