// Roads of the manager's station (1280x720) against the demo back office
// (one store) and the recording bill printer, driven through the app's own
// widgets from its login page: platform orders accepted, rejected and left
// to the platform while a reject was being answered; a cash-out and a
// cash-in entered and approved (the cash-in on the approver's device, a
// station opened by the approval's push), the till, its printed report and
// the hand-over of another user's till; the sales report printed and decoded;
// a customer edited twice from one search of a package order.
//
// A failure names the road and the step.
#include <QApplication>
#include <QComboBox>
#include <QCoroTask>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QToolButton>
#include <QtTest>

#include "AppBench.h"
#include "FakeBackOffice.h"
#include "FakePrinter.h"
#include "MyApp.h"
#include "Pages/delivery/NewPackageOrderDetail.h"
#include "Pages/floor/Pos.h"
#include "Pages/shell/Home.h"
#include "RoadSteps.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "Station.h"
#include "UiTestUtil.h"
#include "demo_routes.h"
#include "localization/AppLocalizations.h"
#include "platform/hub/HubConnection.h"

using namespace std::chrono_literals;

using day::show;
using day::Slip;
using day::slipsOn;

// Drives the running station through its widgets and checks outcomes on the screen, in the
// requests the back office received, in the data it holds and on the bill printer's slips. QtTest
// runs the slots in declaration order on one app session, opened by initTestCase and closed by
// cleanupTestCase. Each road starts by going to Home and returns there at its end, so the next one
// meets no leftover page. Requests and slips pile up over the whole run, so a step notes the count
// before it acts and then looks for growth from that number, not for a fixed total.
class RoadsATest : public RoadSteps {
  Q_OBJECT

  fakeprinter::FakePrinter billPrinter_;
  // The station is started with both printers, but the roads read slips from the bill printer
  // alone.
  fakeprinter::FakePrinter kitchenPrinter_;

  // Empty when no page is on top, so a contains() on it simply fails and a wait can go on polling.
  QString pageText() { return app().top() ? day::AppDriver::readOf(app().top()) : QString(); }

  HomeState* goHome() {
    // Hands closeNotices to the driver as a callback, so notices standing in the way can be closed
    // on the way to Home. The result can be null, and callers test it before using a tile.
    return app().goHome([this] { closeNotices(); });
  }
  bool back() { return app().pressBack(); }
  // Pages are told apart by objectName, not by title or class, so renaming a page's object breaks
  // the steps that wait for it.
  bool onPage(const QString& name) {
    return app().settle([&](Page* p) { return p->objectName() == name; });
  }
  // The shown widget named `name` (a prefix with a trailing "_") whose text holds `text`.
  QWidget* shownReading(const QString& name, const QString& text) {
    // Searches the top page alone and returns the first visible match, or null. Rows of a list
    // share one object name, so the text picks the row. "approvalRow" must match exactly, while a
    // name such as "customerEdit_" would also match "customerEdit_0".
    Page* p = app().top();
    if (!p) return nullptr;
    for (QWidget* w : p->findChildren<QWidget*>())
      if (w->isVisible() &&
          (w->objectName() == name || (name.endsWith('_') && w->objectName().startsWith(name))) &&
          day::AppDriver::readOf(w).contains(text))
        return w;
    return nullptr;
  }

  // A command of this machine to the demo back office (no session).
  std::int64_t announce() {
    // A reply that is not an integer becomes 0, which the caller can reject with a check for an id
    // above 0.
    const rec::Json id = demoCommand(QStringLiteral("/demo/platform-order"));
    return id.is_number_integer() ? id.get<std::int64_t>() : 0;
  }
  // The platform's order `id` among the package list's new orders, or null.
  rec::Json packageRow(std::int64_t id) {
    // Asks for status 1, yet road 1 also looks up its rejected order here and expects to read
    // status 6, so it counts on the reply still holding that order.
    const rec::Json rows = askOffice(QStringLiteral("/api/order/GetVendorOrderAll"),
                                     rec::Json{{"vendorTypeID", 0}, {"vendorDeliveryStatusID", 1}});
    // A reply that is not an array is treated as an empty list, so the lookup ends in a null
    // value. The matching row is returned as a copy and outlives the reply.
    for (const rec::Json& r : rows.is_array() ? rows : rec::Json::array())
      if (r.value("id", std::int64_t{0}) == id) return r;
    return rec::Json();
  }
  // The page on top is the announcement of the platform's new order `id`.
  NewPackageOrderDetail* popUpOf(std::int64_t id) {
    // dynamic_cast gives null both for no page and for a page of another type, so this can be
    // polled at any moment. It looks at the top page only: null means the pop-up of this order is
    // not on top, which is also the case while a dialog covers it.
    auto* p = dynamic_cast<NewPackageOrderDetail*>(app().top());
    return p && p->orderDetail.checksVendor.id == id ? p : nullptr;
  }

  // Goes by way of Home each time, so it works from whatever page the previous step ended on and
  // the page is opened anew. The card is looked for on the page behind the "kasa" tile, and onPage
  // is not tried when the click fails.
  bool openCaseCard(const QString& card, const QString& page) {
    HomeState* home = goHome();
    if (!home) return false;
    QTest::mouseClick(home->tileButton(QStringLiteral("kasa")), Qt::LeftButton);
    return app().click(card) && onPage(page);
  }

 private Q_SLOTS:
  // QtTest calls this once before the first road. The size given here is the window that road 1
  // measures the pop-up's buttons against.
  void initTestCase() {
    STEP("the administrator logs in");
    startAsAdministrator(billPrinter_, kitchenPrinter_, 1280, 720);
  }
  void cleanupTestCase() {
    // The clock is set on the class, not on one pop-up, so it outlives the page. Road 1 resets it
    // itself, but a road that ends early would skip that line; this reset covers the case.
    NewPackageOrderDetail::setClock({});
    QVERIFY(stopApp());
  }

  // Takes three orders through their three ends, one after another: accepted, lapsed during a
  // reject, rejected with a reason. The last two press the same reject button; the shifted clock
  // is what makes the second one end differently.
  void road1_platformOrders() {
    ROAD("1 (platform orders)");
    STEP("a new order announced");
    CHECK(goHome(), "Home");
    // The id ties the steps together: it finds the pop-up, is compared with checksID in the answer
    // sent, and finds the row in the back office afterwards.
    const std::int64_t accepted = announce();
    CHECK(accepted > 0, "the demo's platform order");
    WAIT_FOR(popUpOf(accepted) != nullptr, "the new order's pop-up, on " + app().topName());
    NewPackageOrderDetail* popUp = popUpOf(accepted);
    // The pop-up and its bar inside the 720 px high window.
    const QRect window = root_->rect();
    for (const char* name : {"orderReject", "orderConfirm"}) {
      auto* b = popUp->findChild<QToolButton*>(QString::fromLatin1(name));
      CHECK(b && b->isVisible(), QStringLiteral("no %1 on the pop-up").arg(name));
      // The button's corner is translated into window coordinates, because its own position is
      // relative to its parent. contains() wants the whole rectangle inside: in a window 720 px
      // high, a 60 px button at y 680 reaches row 739 and fails, although part of it shows.
      const QRect at(b->mapTo(root_.get(), QPoint(0, 0)), b->size());
      CHECK(window.contains(at), QStringLiteral("%1 at %2,%3 %4x%5 outside the %6x%7 window")
                                     .arg(name)
                                     .arg(at.x())
                                     .arg(at.y())
                                     .arg(at.width())
                                     .arg(at.height())
                                     .arg(window.width())
                                     .arg(window.height()));
    }
    CHECK(pageText().contains(QStringLiteral("Kebap Menü")),
          "the order's line names its product: " + pageText());

    STEP("accepted");
    // Counted before the click, so that "answers + 1" later proves one request was sent for this
    // order, neither none nor two.
    const std::size_t answers = office().requestsTo("/api/order/OrderConfirmation").size();
    QTest::mouseClick(popUp->findChild<QToolButton*>(QStringLiteral("orderConfirm")), Qt::LeftButton);
    // The order button only opens a question; the dialog texts are waited for one by one, since
    // each answer leads to the next dialog.
    WAIT_FOR(dialogText().contains(QStringLiteral("siparişinizi onaylıyor musunuz?")),
             "the question to confirm, saw " + dialogText());
    PRESS("dialogYes");
    WAIT_FOR(dialogText().contains(QStringLiteral("Siparişiniz Onaylanmıştır")),
             "the confirmation said, saw " + dialogText() + " on " + app().topName());
    PRESS("dialogOk");
    WAIT_FOR(!popUpOf(accepted), "the pop-up closed after the confirmation");
    CHECK(office().requestsTo("/api/order/OrderConfirmation").size() == answers + 1, "one confirmation sent");
    // back() is this order's answer because the count has just grown by one. The defaults, 0 and
    // false, are the failing values, so a missing field fails the check as well.
    const rec::Json sent = office().requestsTo("/api/order/OrderConfirmation").back().json();
    CHECK(sent.value("checksID", std::int64_t{0}) == accepted && sent.value("isConfirm", false),
          "the confirmation's body: " + QString::fromStdString(sent.dump()));
    // Reads the state kept by the back office, not just the request. Accepting sets
    // isVendorConfirm and leaves the status at 1. The flag is compared as a JSON value, so a null
    // or a number there counts as not confirmed.
    const rec::Json acceptedRow = packageRow(accepted);
    CHECK(acceptedRow.value("isVendorConfirm", rec::Json()) == rec::Json(true) &&
              acceptedRow.value("vendorDeliveryStatusID", 0) == 1,
          "the accepted order among the new ones, confirmed: " + QString::fromStdString(acceptedRow.dump()));

    STEP("the time runs out while a reject is answered");
    // The order was made 117 s before the station's clock: 3 s are left.
    NewPackageOrderDetail::setClock([] { return localNow() + 117s; });
    // Announced after the clock was moved, so the pop-up for this order opens with the shifted
    // time and has its 3 seconds left.
    const std::int64_t lapsed = announce();
    WAIT_FOR(popUpOf(lapsed) != nullptr, "the second order's pop-up, on " + app().topName());
    popUp = popUpOf(lapsed);
    // This count must stay the same: the reject has been started, but no reason is chosen before
    // the time is up.
    const std::size_t beforeLapse = office().requestsTo("/api/order/OrderConfirmation").size();
    QTest::mouseClick(popUp->findChild<QToolButton*>(QStringLiteral("orderReject")), Qt::LeftButton);
    WAIT_FOR(dialogText().contains(QStringLiteral("ret ediyorsunuz emin misiniz")),
             "the question to reject, saw " + dialogText());
    PRESS("dialogYes");
    // The road stops here on purpose and presses nothing in the reasons dialog. The next wait is
    // for the notice that arrives while this dialog is still open.
    WAIT_FOR(app().top() && app().top()->objectName() == QLatin1String("cancelReasonsDialog"),
             "the reasons of a rejection, on " + app().topName());
    WAIT_FOR(dialogText().contains(QStringLiteral("platform tarafından otomatik onaylandı")),
             "the notice that the platform confirmed the order by itself, saw " + dialogText() + " on " +
                 app().topName());
    PRESS("dialogOk");
    WAIT_FOR(!popUpOf(lapsed), "the pop-up closed after the notice");
    // Checked after the pop-up has closed, so an answer sent on closing would be counted too.
    CHECK(office().requestsTo("/api/order/OrderConfirmation").size() == beforeLapse,
          "no answer sent for the lapsed order");
    // Back to the normal clock before the third order, which would otherwise also have 3 seconds
    // left and could lapse before its reason is chosen.
    NewPackageOrderDetail::setClock({});

    STEP("rejected with a reason");
    const std::int64_t rejected = announce();
    WAIT_FOR(popUpOf(rejected) != nullptr, "the third order's pop-up, on " + app().topName());
    popUp = popUpOf(rejected);
    // A QPointer turns null when the page is deleted, where the raw popUp would dangle. The wait
    // after the rejection accepts either outcome: the page already deleted, or still there and
    // closed.
    QPointer<NewPackageOrderDetail> third(popUp);
    const std::size_t beforeReject = office().requestsTo("/api/order/OrderConfirmation").size();
    QTest::mouseClick(popUp->findChild<QToolButton*>(QStringLiteral("orderReject")), Qt::LeftButton);
    PRESS("dialogYes");
    WAIT_FOR(app().top() && app().top()->objectName() == QLatin1String("cancelReasonsDialog"),
             "the reasons of the rejection, on " + app().topName());
    // Opens the first category; its reason buttons are read and pressed in the lines that follow.
    PRESS("cancelPanelHeader");
    // value(0) gives an empty string when no reason button is shown, so the check below fails with
    // a message instead of reading past the list.
    const QString reason = app().texts(QStringLiteral("cancelReasonButton")).value(0);
    CHECK(!reason.isEmpty(), "a reason under the first category");
    PRESS("cancelReasonButton");
    // Waits for the request itself, because the body is read from back() further down and would
    // otherwise be the answer to the first order.
    WAIT_FOR(office().requestsTo("/api/order/OrderConfirmation").size() == beforeReject + 1,
             "the rejection sent, on " + app().topName());
    WAIT_FOR(!third || third->isClosed(), "the pop-up closed after the rejection, on " + app().topName());
    const rec::Json rejection = office().requestsTo("/api/order/OrderConfirmation").back().json();
    // isConfirm defaults to true here, the opposite of the accepted case, so that a missing field
    // fails again. The reason must arrive as a non-empty text.
    CHECK(rejection.value("checksID", std::int64_t{0}) == rejected && !rejection.value("isConfirm", true) &&
              !rejection.value("reason", std::string()).empty(),
          "the rejection's body: " + QString::fromStdString(rejection.dump()));
    const rec::Json rejectedRow = packageRow(rejected);
    CHECK(rejectedRow.value("vendorDeliveryStatusID", 0) == 6,
          "the rejected order cancelled: " + QString::fromStdString(rejectedRow.dump()));
    CHECK(goHome(), "back on Home");
  }

  // Follows three movements of the administrator's till: 30 out and 50 in get approved, 15 in
  // stays pending to the end. The figures, the slip and the row texts below all rest on these
  // amounts, so changing one means changing the expected values too. The last part uses garson1's
  // till, apart from those sums.
  void road2_till() {
    ROAD("2 (till)");
    STEP("a cash-out and two cash-ins entered");
    CHECK(openCaseCard(QStringLiteral("caseCard_kasa_hareketleri"), QStringLiteral("myCaseTransaction")),
          "the till movements");
    // The first argument picks the direction, 0 for a cash-out and 1 for a cash-in. The back
    // office numbers them differently: its requests below use transactionTypeID 2 for a cash-in.
    DO(addTillTransaction(0, QStringLiteral("Tup gaz"), QStringLiteral("30")));
    DO(addTillTransaction(1, QStringLiteral("Kasa avansi"), QStringLiteral("50")));
    // Entered last, so that it is the newest pending cash-in, and never approved. It is the
    // control case: listed on screen and on paper, but left out of the totals.
    DO(addTillTransaction(1, QStringLiteral("Bahsis kutusu"), QStringLiteral("15")));
    // Waiting for their approvers, the rows say so.
    WAIT_FOR(shownReading(QStringLiteral("tillTransactionRow"), QStringLiteral("Kasa avansi")) &&
                 day::AppDriver::readOf(
                     shownReading(QStringLiteral("tillTransactionRow"), QStringLiteral("Kasa avansi")))
                     .contains(QStringLiteral("Onay bekliyor")),
             "the cash-in's row reading \"Onay bekliyor\", saw " + pageText());
    // The back button has to lead to the case menu, where the next step goes on without passing
    // Home.
    CHECK(back(), "no back button on the till movements");

    STEP("the cash-out approved on the expense list");
    CHECK(onPage(QStringLiteral("caseMenu")), "the case menu");
    PRESS("caseCard_gider_onay");
    CHECK(onPage(QStringLiteral("caseTransactionList")), "the expense approval list");
    WAIT_FOR(shownReading(QStringLiteral("approvalRow"), QStringLiteral("Tup gaz")),
             "the cash-out on the list, saw " + pageText());
    // The button is chosen through the row that holds the text, since approve buttons share one
    // name across the rows.
    CHECK(app().clickIn(QStringLiteral("approvalApprove"), QStringLiteral("approvalRow"),
                        QStringLiteral("Tup gaz")),
          "no approve button on the cash-out's row");
    PRESS("dialogYes");
    WAIT_FOR(!shownReading(QStringLiteral("approvalRow"), QStringLiteral("Tup gaz")),
             "the approved cash-out gone from the list");

    STEP("the cash-in approved on the approver's device");
    // The back office's push of the approval request, as scripts/approve.sh
    // hands it to a station: the newest pending cash-in is the second one;
    // the one asked for here is "Kasa avansi".
    const rec::Json pending = askOffice(QStringLiteral("/api/CaseTransaction/gets"),
                                        rec::Json{{"transactionTypeID", 2}, {"isApprove", 0}});
    // Found by name, because the newest pending cash-in is "Bahsis kutusu". The id stays 0 when no
    // row matches, which the check below turns into a failure.
    std::int64_t incomeId = 0;
    for (const rec::Json& t : pending.is_array() ? pending : rec::Json::array())
      if (t.value("name", std::string()) == "Kasa avansi") incomeId = t.value("id", std::int64_t{0});
    CHECK(incomeId > 0, "the pending cash-in, saw " + QString::fromStdString(pending.dump()));
    // Only the screen named in the push is checked. The id given to the approver's station is the
    // one looked up above.
    const rec::Json push = demoCommand(QStringLiteral("/demo/till-approval"));
    CHECK(push.value("screen", std::string()) == "CaseTransactionRequestConfirmation",
          "the demo's approval push: " + QString::fromStdString(push.dump()));
    {
      // The second station lives in its own block, so it is stopped and gone before this station
      // goes on to read the till.
      day::StationProcess approver;
      // Returns an empty text on success and otherwise the reason, which becomes the failure
      // message. The 50.00 in the expected text ties the question to the "Kasa avansi" movement.
      const QString failed = approveOnStation(approver, incomeId, QStringLiteral("50.00 tutarında kasadan"));
      CHECK(failed.isEmpty(), failed);
      approver.stop();
    }

    STEP("the till");
    // Opened again from Home, so the page is built after both approvals and not left over from the
    // entry step.
    CHECK(openCaseCard(QStringLiteral("caseCard_kasa_hareketleri"), QStringLiteral("myCaseTransaction")),
          "the till movements");
    WAIT_FOR(pageText().contains(QStringLiteral("Teslim Edilecek Tutar")),
             "the till's figures, saw " + pageText());
    // Counted once: the approved 50 in, the approved 30 out; the pending 15 in no figure.
    const auto after = [&](const QString& label) {
      const auto m =
          QRegularExpression(QRegularExpression::escape(label) + QStringLiteral(" (-?\\d+\\.\\d\\d)"))
              .match(pageText());
      return m.hasMatch() ? m.captured(1) : QStringLiteral("<none>");
    };
    CHECK(after(QStringLiteral("Toplam Nakit Tahsilatlar")) == QStringLiteral("50.00"),
          "the cash collections 50.00, saw " + after(QStringLiteral("Toplam Nakit Tahsilatlar")));
    CHECK(after(QStringLiteral("Toplam Nakit Kasa Çıkışları")) == QStringLiteral("30.00"),
          "the cash payouts 30.00, saw " + after(QStringLiteral("Toplam Nakit Kasa Çıkışları")));
    // Cash sales depend on the store's data, so they are read from the page and not fixed. With
    // sales of 100.00 the amount to hand over is 100 + 50 - 30 = 120.00, formatted with two
    // decimals to compare as text.
    const double cashSales = after(QStringLiteral("Toplam Nakit Satışlar")).toDouble();
    CHECK(after(QStringLiteral("Teslim Edilecek Tutar")) == QString::number(cashSales + 50 - 30, 'f', 2),
          "the cash to hand over, saw " + after(QStringLiteral("Teslim Edilecek Tutar")));
    CHECK(day::AppDriver::readOf(
              shownReading(QStringLiteral("tillTransactionRow"), QStringLiteral("Bahsis kutusu")))
              .contains(QStringLiteral("Onay bekliyor")),
          "the unapproved cash-in still waiting: " + pageText());

    STEP("the printed till report");
    CHECK(openCaseCard(QStringLiteral("caseCard_kasa_raporu"), QStringLiteral("caseReport")),
          "the till report");
    // The print button is pressed only after the movements are shown; the slip is checked for them
    // by name.
    WAIT_FOR(pageText().contains(QStringLiteral("Bahsis kutusu")), "the movements on the till report");
    // Handed to lastSlipWith as the mark where this report's slips begin, so that a slip printed
    // earlier is not taken for it.
    const std::size_t slips = slipsOn(billPrinter_).size();
    PRESS("caseReportPrint");
    WAIT_FOR(day::lastSlipWith(billPrinter_, QStringLiteral("KASA RAPORU"), slips).has_value(),
             "the till report's slip on the bill printer");
    // Dereferencing is allowed because the wait above has just seen a value for the same search.
    const Slip report = *day::lastSlipWith(billPrinter_, QStringLiteral("KASA RAPORU"), slips);
    CHECK(report.has(QStringLiteral("Tup gaz")) && report.has(QStringLiteral("Kasa avansi")),
          "the approved movements on the slip:\n" + report.text());
    // Every movement is listed; the ones not approved say so on their line,
    // since the totals count only approved ones: the pending cash-in is
    // marked, the approved ones are not.
    const auto stateLineOf = [&](const QString& description) {
      const qsizetype at = report.lines.indexOf(description);
      return at > 0 ? report.lines.at(at - 1) : QStringLiteral("<not on the slip>");
    };
    CHECK(
        stateLineOf(QStringLiteral("Bahsis kutusu")).endsWith(QStringLiteral("(ONAY BEKLIYOR)")),
        "the pending cash-in marked: " + stateLineOf(QStringLiteral("Bahsis kutusu")) + "\n" + report.text());
    // The "<not" test rules out that marker: without it, a movement absent from the slip would
    // pass as unmarked.
    for (const QString& approved : {QStringLiteral("Kasa avansi"), QStringLiteral("Tup gaz")})
      CHECK(
          !stateLineOf(approved).contains(QStringLiteral("(ONAY")) && !stateLineOf(approved).contains("<not"),
          "the approved " + approved + " unmarked: " + stateLineOf(approved));

    STEP("the hand-over of another user's till");
    // garson1's till: a cash-in of 25 entered on his device and approved.
    const rec::Json types = askOffice(QStringLiteral("/api/CaseTransaction/CaseTransactionItemTypes"),
                                      rec::Json{{"caseTransactionTypeID", 2}});
    // The first movement type is used below, so the list has to be non-empty before types[0] is
    // read.
    CHECK(types.is_array() && !types.empty(), "the income's movement types");
    // The last two arguments send this request as garson1, which puts the cash-in into his till.
    // The other askOffice calls here name no user.
    askOffice(QStringLiteral("/api/CaseTransaction/add"),
              rec::Json{{"transactionTypeID", 2},
                        {"caseTransactionItemTypeID", types[0]["id"]},
                        {"paymentTypeID", 1},
                        {"amount", 25.0},
                        {"name", "Garson avansi"},
                        {"isApprove", 0}},
              QStringLiteral("garson1"), QStringLiteral("1111"));
    const rec::Json waiting = askOffice(QStringLiteral("/api/CaseTransaction/gets"),
                                        rec::Json{{"transactionTypeID", 2}, {"isApprove", 0}});
    // The pending list also holds "Bahsis kutusu", so rows are confirmed by name; confirming
    // whatever is pending would spoil the administrator's figures.
    for (const rec::Json& t : waiting.is_array() ? waiting : rec::Json::array())
      if (t.value("name", std::string()) == "Garson avansi")
        askOffice(QStringLiteral("/api/CaseTransaction/confirmation"),
                  rec::Json{{"isConfirm", true}, {"id", t.value("id", std::int64_t{0})}});
    CHECK(openCaseCard(QStringLiteral("caseCard_hesap_alma"), QStringLiteral("takePaymentTransaction")),
          "the hand-over page");
    DO(chooseTillOf(QStringLiteral("Ali")));  // garson1
    WAIT_FOR(pageText().contains(QStringLiteral("Garson avansi")),
             "garson1's till listed, saw " + pageText());
    // Compared twice: unchanged while the question is open, then one more after "yes". A request
    // sent by the button itself would fail the first comparison.
    const std::size_t takes = office().requestsTo("/api/takepaymenttransaction/TakeReconciliations").size();
    PRESS("takeClose");
    WAIT_FOR(dialogText().contains(QStringLiteral("hesabı kapatılsın mı?")),
             "the question before the hand-over, saw " + dialogText());
    // 25.00 is the one movement entered for garson1 above.
    CHECK(dialogText().contains(QStringLiteral("25.00")), "the question names the amount: " + dialogText());
    CHECK(office().requestsTo("/api/takepaymenttransaction/TakeReconciliations").size() == takes,
          "nothing handed over before the answer");
    PRESS("dialogYes");
    WAIT_FOR(office().requestsTo("/api/takepaymenttransaction/TakeReconciliations").size() == takes + 1,
             "the hand-over sent");
    // The default 0 fails when the field is missing; 3 is the user id the demo gives garson1,
    // whose till was chosen by the name "Ali".
    CHECK(office().requestsTo("/api/takepaymenttransaction/TakeReconciliations")
                  .back()
                  .json()
                  .value("userID", 0) == 3,
          "garson1's till handed over");
    // The count grows when the request goes out, while the message comes later, so it needs its
    // own wait before it can be pressed.
    WAIT_FOR(app().shown<QPushButton>("dialogOk"), "the hand-over's message");
    PRESS("dialogOk");
    CHECK(goHome(), "back on Home");
  }

  // Prints the report and compares the slip with the page still on screen, so the expected figures
  // come from the store's data and not from constants.
  void road3_salesReport() {
    ROAD("3 (sales report)");
    STEP("the report");
    HomeState* home = goHome();
    CHECK(home, "Home");
    QTest::mouseClick(home->tileButton(QStringLiteral("raporlar")), Qt::LeftButton);
    PRESS("tile_satis_raporlari");
    CHECK(onPage(QStringLiteral("salesReports")), "the sales report");
    WAIT_FOR(pageText().contains(QStringLiteral("Gün Özeti")),
             "the sales report's tables, saw " + pageText());

    STEP("printed and decoded");
    const std::size_t slips = slipsOn(billPrinter_).size();
    PRESS("salesReportsPrint");
    // Ends on either outcome, a new slip or a message. A failed print is then reported at once
    // with the dialog's own text, not as a timeout.
    WAIT_FOR(slipsOn(billPrinter_).size() > slips || app().shown<QPushButton>("dialogOk"),
             "the sales report's slip (or a message)");
    CHECK(!app().shown<QPushButton>("dialogOk"), "the print failed: " + dialogText());
    // The count has grown, so the last slip exists and is this report.
    const Slip slip = slipsOn(billPrinter_).back();
    // Every table of the report, its title upper-cased, its rows laid out
    // across the paper; the day's figures as the screen shows them.
    for (const QString& want : {QStringLiteral("ODEME DAGILIMI"), QStringLiteral("KATEGORI SATISLARI"),
                                QStringLiteral("GUN OZETI")})
      CHECK(slip.has(want), "the printed sales report holds " + show(want) + ":\n" + slip.text());
    // Anchored at both ends, so the three column titles must stand alone on one line in this
    // order. Titles wrapped onto separate lines fail.
    CHECK(!slip.lines.filter(QRegularExpression(QStringLiteral("^Kategori\\s+Adet\\s+Tutar$"))).isEmpty(),
          "the category table's head across the paper:\n" + slip.text());
    // Padding differs between the two: "Adisyon 12" on screen may be "Adisyon        12" on paper.
    // The text after the last space is therefore compared, here "12" with "12". Exactly one
    // printed line may fit, so a doubled or missing line fails as well.
    for (const QString& label : {QStringLiteral("Adisyon"), QStringLiteral("Tahsilat")}) {
      const auto onScreen = QRegularExpression(label + QStringLiteral(" (\\S+)")).match(pageText());
      const QStringList printed =
          slip.lines.filter(QRegularExpression(QStringLiteral("^") + label + QStringLiteral("\\s+\\S+$")));
      CHECK(onScreen.hasMatch() && printed.size() == 1 &&
                printed[0].section(QLatin1Char(' '), -1) == onScreen.captured(1),
            label + " on paper as on the screen (" + onScreen.captured(1) + "):\n" + slip.text());
    }
    CHECK(goHome(), "back on Home");
  }

  // Edits a different field each time without searching again in between. The second save must
  // still carry the first edit, which shows that the search page's row does not go back to the old
  // record.
  void road4_customerEditedTwice() {
    ROAD("4 (customer edited twice)");
    STEP("the package order's customer search");
    HomeState* home = goHome();
    CHECK(home, "Home");
    QTest::mouseClick(home->tileButton(QStringLiteral("pos")), Qt::LeftButton);
    CHECK(app().settleOn<PosState>(), "the floor");
    QTabBar* tabs = nullptr;
    WAIT_FOR((tabs = app().shown<QTabBar>(QStringLiteral("posTabs"))) != nullptr,
             "the floor's tabs, on " + app().topName() + ": " + pageText());
    // Stays -1 when no tab fits; the check below stops the road before tabRect is asked for such
    // an index.
    int paket = -1;
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->tabText(i).contains(QStringLiteral("Paket"))) paket = i;
    CHECK(paket >= 0, "a package tab on the floor");
    // Tabs are drawn by the bar and are not widgets of their own, so the click goes to the centre
    // of the tab's rectangle.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(paket).center());
    PRESS("posPlus");
    // The dialog asking for the kind of package is optional: it gets a limit of 2000, and if it
    // does not appear the road goes on to the search.
    if (app().settle([](Page* p) { return p->objectName() == QLatin1String("packageKindDialog"); }, 2000))
      PRESS("kindPaket");
    WAIT_FOR(app().shown<QLineEdit>("customerSearchField"), "the customer search, on " + app().topName());
    QTest::keyClicks(app().shown<QLineEdit>("customerSearchField"), QStringLiteral("05321112233"));
    WAIT_FOR(app().shown<QPushButton>("customerEdit_0"), "the customer found, saw " + pageText());
    // Kept so that each edit can prove it came back to this very page object and not to a newly
    // opened search.
    Page* search = app().top();

    // One full edit: open the first customer, replace one field, save, close the addresses, return
    // to the search. It gives false at the first step that fails, and the caller's message names
    // the page it stopped on.
    const auto edit = [&](const char* field, const QString& text) -> bool {
      if (!app().click(QStringLiteral("customerEdit_0"))) return false;
      // The editor is filled with the record once it is shown.
      if (!QTest::qWaitFor(
              [&] {
                // A filled name is the sign that the record has arrived. Text typed before that
                // could be overwritten when the fields are filled.
                auto* name = app().shown<QLineEdit>(QStringLiteral("customerFullName"));
                return app().shown<QLineEdit>(QString::fromLatin1(field)) && name && !name->text().isEmpty();
              },
              uitest::kWaitMs))
        return false;
      if (!uitest::settleRunner()) return false;
      // Fetched after settling, so the pointer belongs to the editor as it now stands. The old
      // content is selected and deleted first, because typing alone would add to it.
      QLineEdit* f = app().shown<QLineEdit>(QString::fromLatin1(field));
      f->selectAll();
      QTest::keyClick(f, Qt::Key_Delete);
      QTest::keyClicks(f, text);
      // Counted before the save button is pressed; a fast request could otherwise already be
      // included and the wait would never end.
      const std::size_t saves = office().requestsTo("/api/Customer/updatecustomer").size();
      if (!app().click(QStringLiteral("customerSave"))) return false;
      if (!QTest::qWaitFor(
              [&] { return office().requestsTo("/api/Customer/updatecustomer").size() == saves + 1; },
              uitest::kWaitMs))
        return false;
      // The addresses come next: closed without a choice, back on the search.
      if (!QTest::qWaitFor([&] { return app().shown<QPushButton>("addressClose") != nullptr; },
                           uitest::kWaitMs)) {
        qWarning().noquote() << "no addresses after the save; on" << app().topName() << dialogText();
        return false;
      }
      if (!app().click(QStringLiteral("addressClose"))) return false;
      // Compares page pointers, so a second search page with the same name would not pass.
      return QTest::qWaitFor([&] { return app().top() == search; }, uitest::kWaitMs);
    };
    STEP("first edit: the e-mail");
    CHECK(edit("customerEmail", QStringLiteral("ayse.yilmaz@example.com")),
          "the first edit, on " + app().topName());
    STEP("second edit: the city");
    CHECK(edit("customerCity", QStringLiteral("Ankara")), "the second edit, on " + app().topName());
    // The body of the second save. An editor filled from the record as it was before the first
    // save would send the old e-mail here, together with the new city.
    const rec::Json second = office().requestsTo("/api/Customer/updatecustomer").back().json();
    CHECK(second.value("email", std::string()) == "ayse.yilmaz@example.com" &&
              second.value("invoiceCity", std::string()) == "Ankara",
          "the second save keeps the first edit: " + QString::fromStdString(second.dump()));
    // Asks the back office directly with the same search word, so the check covers what was stored
    // and not just what the station sent.
    const rec::Json found = askOffice(QStringLiteral("/api/Customer/search"),
                                      rec::Json{{"word", "05321112233"}, {"isAddresses", true}});
    CHECK(found.is_array() && !found.empty() &&
              found[0].value("email", std::string()) == "ayse.yilmaz@example.com" &&
              found[0].value("invoiceCity", std::string()) == "Ankara",
          "the back office holds both edits: " + QString::fromStdString(found.dump()));
    CHECK(goHome(), "back on Home");
  }
};

// The test class is declared in this .cpp, so its moc output has to be included below, after the
// class; without it the Q_OBJECT parts would not link.
int main(int argc, char** argv) {
  return day::roadsMain<RoadsATest>(argc, argv);
}

#include "roadsA_roads_test.moc"
