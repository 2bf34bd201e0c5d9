// Roads of the till and of a refund against the demo back office (one
// store), driven through the app's own widgets from its login page:
//  - the hand-over of a waiter's till that holds cash, card and open-account
//    payments: every per-type figure, its share, the total and the cash to
//    hand over read on the page and reconciled with the payments made, then
//    the till handed over;
//  - a refund: a quantity above the line's refused, then a valid one taken
//    back, and the return slip the kitchen printer got decoded.
//
// The waiter's payments come from his own device: the test, in his name,
// asks the back office as that device would. The return slip is printed by
// the branch's print server (`kasa`'s station, a process of this program).
// A failure names the road and the step.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <set>

#include "AppBench.h"
#include "FakeBackOffice.h"
#include "FakePrinter.h"
#include "MyApp.h"
#include "Pages/floor/Pos.h"
#include "Pages/order/Order.h"
#include "Pages/orderentry/OrderEntryPage.h"
#include "Pages/shell/Home.h"
#include "RoadSteps.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "Station.h"
#include "UiTestUtil.h"
#include "demo_routes.h"
#include "localization/AppLocalizations.h"
#include "platform/hub/HubConnection.h"

using day::show;
using day::Slip;
using day::slipsOn;

// Two roads run one after the other in a single window that initTestCase logs in as the
// administrator, and they share the back office and the two printers. The first sells and pays
// through requests made as garson1, then works the hand-over page in the window; the second orders
// and refunds in the window and reads what the print server put on the kitchen printer. Both note
// the state or count before an action and look for the change after it, so earlier payments,
// requests or slips do not disturb them. Each road leaves the window on Home.
class HandOverRefundRoadsTest : public RoadSteps {
  Q_OBJECT

  fakeprinter::FakePrinter billPrinter_;
  fakeprinter::FakePrinter kitchenPrinter_;
  // Declared after the two printers and so destroyed before them. Road 2 starts it; road 1 needs
  // no printing, as its order is sent with isPrintOrder false.
  day::StationProcess printServer_;

  // Used in failure messages, to show what the page read instead; an empty string when no page is
  // on top.
  QString pageText() { return app().top() ? day::AppDriver::readOf(app().top()) : QString(); }
  HomeState* goHome() { return app().goHome(); }
  // Recognises a page by its object name, so the test needs no class for the hand-over page or the
  // refund pop-up.
  bool onPage(const QString& name) {
    return app().settle([&](Page* p) { return p->objectName() == name; });
  }
  // QString::number ignores the locale and puts in no thousands separator: 1234.5 gives "1234.50".
  // The page's figures are compared with this text character by character.
  static QString fixed2(double v) { return QString::number(v, 'f', 2); }

  // garson1's till as the back office holds it.
  rec::Json garsonTill() {
    // A new request on each call, so two calls may see different tills; a step that needs one
    // steady state keeps the answer, as the hand-over does with `held`.
    return askOffice(QStringLiteral("/api/takepaymenttransaction/GetMyReconciliations"),
                     rec::Json{{"userID", 3},
                               {"branchID", 1},
                               {"langID", 1},
                               {"sort", 0},
                               {"paymentNote", ""},
                               {"paymentTypeID", 0},
                               {"startDate", nullptr},
                               {"endDate", nullptr}});
  }
  // Adds up the amounts by payment type: rows of 100 and 50 for type 1 give {1: 150}. An answer
  // without summary rows gives an empty map, which is how road 1 recognises the emptied till.
  static std::map<std::int64_t, double> perType(const rec::Json& till) {
    std::map<std::int64_t, double> out;
    for (const rec::Json& s : till.value("summaryPayment", rec::Json::array()))
      out[s.value("paymentTypeID", std::int64_t{0})] += s.value("amount", 0.0);
    return out;
  }
  // The shown row named `name` whose text holds `text`.
  QWidget* shownRow(const QString& name, const QString& text) {
    Page* p = app().top();
    if (!p) return nullptr;
    // Hidden widgets of the same name are passed over and the first match wins. Null means no
    // match, which the callers turn into a failed check.
    for (QWidget* w : p->findChildren<QWidget*>(name))
      if (w->isVisible() && day::AppDriver::readOf(w).contains(text)) return w;
    return nullptr;
  }
  // Joins the texts of every widget the driver finds under that name: one label gives its own
  // text, none gives an empty string, and two would give "a b", which fails an exact comparison.
  QString valueOf(const QString& name) { return app().texts(name).join(QLatin1Char(' ')); }
  QPushButton* tile(int tableId) { return app().tile(tableId); }

 private Q_SLOTS:
  void initTestCase() {
    STEP("the administrator logs in");
    startAsAdministrator(billPrinter_, kitchenPrinter_, 1280, 720);
  }
  // Qt Test calls this after a failed road too, so stop() is also reached when road 2 never
  // started the station.
  void cleanupTestCase() {
    printServer_.stop();
    QVERIFY(stopApp());
  }

  // Every expected figure is what the till held before plus what is paid here, so the road also
  // holds when the demo's till does not start empty.
  void road1_handOverOfCashCardAndOpenAccount() {
    ROAD("1 (hand-over of cash, card and open account)");
    STEP("garson1 sells on his device and is paid in three ways");
    const std::map<std::int64_t, double> before = perType(garsonTill());
    const rec::Json line{
        {"Product",
         {{"id", 201}, {"name", "Adana Kebap"}, {"quantity", 2.0}, {"amount", 560.0}, {"categoryID", 2}}},
        {"Note", ""}};
    // garson1's name and password go with the order, the lookup and the payments: the window
    // belongs to the administrator, and the payments have to land in garson1's till.
    askOffice(QStringLiteral("/api/order/new"),
              rec::Json{{"tableID", 106},
                        {"checksID", 0},
                        {"checkID", 0},
                        {"vendorTypeID", 1},
                        {"adultQuantity", 2},
                        {"childQuantity", 0},
                        {"isPrintOrder", false},
                        {"Order", rec::Json::array({line})}},
              QStringLiteral("garson1"), QStringLiteral("1111"));
    // The answer to the order is not used; the sale is found again by its table, as the payments
    // need its id.
    const rec::Json sale =
        askOffice(QStringLiteral("/api/order/get"), rec::Json{{"tableID", 106}, {"checksID", 0}},
                  QStringLiteral("garson1"), QStringLiteral("1111"));
    // Takes "id" when the answer has it, else "checksID", else 0, which the next check refuses.
    const std::int64_t checksId = sale.value("id", sale.value("checksID", std::int64_t{0}));
    CHECK(checksId > 0, "garson1's sale on table 106: " + QString::fromStdString(sale.dump()));
    struct Paid {
      std::int64_t type;  // 1 cash, 2 card, 4 open account
      double amount;
      rec::Json extra;
    };
    // The amounts add up to the line's 560.00 (212.35 + 180.40 + 167.25), so the sale is paid in
    // full. They differ from one another, so each payment can be looked for by its amount.
    const std::vector<Paid> paid{
        {1, 212.35, rec::Json::object()},
        {2, 180.40, rec::Json{{"bankID", 1}, {"creditCardID", 1}}},
        {4, 167.25, rec::Json{{"customerID", 41}}},
    };
    for (const Paid& p : paid) {
      rec::Json body{{"checksID", checksId}, {"amount", p.amount}, {"paymentTypeID", p.type}};
      // Adds the fields of this payment type to the common three: a card's request gains bankID
      // and creditCardID, cash gains nothing. The answers are not looked at; a payment that was
      // not taken shows in the comparison of the till below.
      for (auto it = p.extra.begin(); it != p.extra.end(); ++it) body[it.key()] = it.value();
      askOffice(QStringLiteral("/api/Cashier/pay"), body, QStringLiteral("garson1"), QStringLiteral("1111"));
    }
    // What the till holds now, per type: what it held and what was paid.
    std::map<std::int64_t, double> expected = before;
    for (const Paid& p : paid) expected[p.type] += p.amount;
    // Compares whole maps, so a missing payment, one booked under another type, or a type that
    // should not be there fails here, before the page is opened.
    CHECK(perType(garsonTill()) == expected, "the back office holds the three payments in garson1's till: " +
                                                 QString::fromStdString(garsonTill().dump()));
    // Summed over the till and not over the three payments, since the page shows everything
    // garson1 holds.
    double total = 0;
    for (const auto& [type, amount] : expected) total += amount;
    // The names the back office gives the three types (open account may be "Cari").
    std::map<std::int64_t, QString> names;
    // Read from the back office, so the summary rows are looked for under the names it really
    // gives.
    for (const rec::Json& s : garsonTill().value("summaryPayment", rec::Json::array()))
      names[s.value("paymentTypeID", std::int64_t{0})] =
          QString::fromStdString(s.value("paymentTypeName", std::string()));

    STEP("the hand-over page lists garson1's till");
    HomeState* home = goHome();
    CHECK(home, "Home");
    QTest::mouseClick(home->tileButton(QStringLiteral("kasa")), Qt::LeftButton);
    PRESS("caseCard_hesap_alma");
    CHECK(onPage(QStringLiteral("takePaymentTransaction")), "the hand-over page, on " + app().topName());
    DO(chooseTillOf(QStringLiteral("Ali")));  // garson1
    // The total is waited for first: once it is right the till has loaded, and the rows below can
    // be checked without waiting.
    WAIT_FOR(valueOf(QStringLiteral("takeValue_toplam")) == fixed2(total),
             "the till's total " + fixed2(total) + ", saw " + valueOf(QStringLiteral("takeValue_toplam")));

    STEP("every per-type figure, its share and the total");
    for (const Paid& p : paid) {
      // The till's figure for the type, which is more than this payment when the till already held
      // some of it.
      const double amount = expected[p.type];
      const QString name = names[p.type];
      CHECK(!name.isEmpty(), "the back office names type " + show(static_cast<long long>(p.type)));
      QWidget* row = shownRow(QStringLiteral("takePaymentSummary"), name);
      CHECK(row, "the summary row of " + name + ", saw " + pageText());
      const QString text = day::AppDriver::readOf(row);
      // The percent sign stands before the number. In a till that was empty before, the cash share
      // is 212.35 * 100 / 560.00 = 37.919..., read as "%37.92". The total cannot be zero after the
      // payments above.
      const QString share = QStringLiteral("%") + fixed2(amount * 100 / total);
      // shownRow accepts the name anywhere in a row; here it must come first, with the amount and
      // the share in the same row.
      CHECK(text.startsWith(name) && text.contains(fixed2(amount)) && text.contains(share),
            name + " reads " + fixed2(amount) + " and " + share + ", saw " + show(text));
    }
    // One summary row per type the till holds, no row twice.
    const QStringList rows = app().texts(QStringLiteral("takePaymentSummary"));
    CHECK(static_cast<std::size_t>(rows.size()) == expected.size(),
          "one summary row per payment type (" + show(expected.size()) + "), saw " + show(rows));
    // The sales rows: each of the three payments of the sale, with its amount.
    for (const Paid& p : paid)
      CHECK(shownRow(QStringLiteral("takePaymentRow"), QString::number(p.amount)),
            "the payment of " + fixed2(p.amount) + " (" + names[p.type] + ") listed, saw " + pageText());

    STEP("the cash to hand over");
    const double cash = expected[1];
    CHECK(valueOf(QStringLiteral("takeValue_toplam_nakit_satislar")) == fixed2(cash),
          "the cash sales " + fixed2(cash) + " (card and open account not counted), saw " +
              valueOf(QStringLiteral("takeValue_toplam_nakit_satislar")));
    const double in = valueOf(QStringLiteral("takeValue_toplam_nakit_tahsilatlar")).toDouble();
    const double out = valueOf(QStringLiteral("takeValue_toplam_nakit_kasa_cikislari")).toDouble();
    CHECK(valueOf(QStringLiteral("takeValue_teslim_edilecek_tutar")) == fixed2(cash + in - out),
          "the cash to hand over " + fixed2(cash + in - out) + ", saw " +
              valueOf(QStringLiteral("takeValue_teslim_edilecek_tutar")));

    STEP("handed over");
    // Kept from before the hand-over, because the ids of the payments can no longer be read from
    // the till once it is emptied.
    const rec::Json held = garsonTill();
    // A set, so a payment listed twice counts once and cannot make up for a missing one when the
    // size is compared with three.
    std::set<std::int64_t> ours;
    for (const rec::Json& p : held.value("payment", rec::Json::array()))
      if (p.value("checksID", std::int64_t{0}) == checksId) ours.insert(p.value("id", std::int64_t{0}));
    CHECK(ours.size() == paid.size(),
          "the three payments in the till: " + QString::fromStdString(held.dump()));
    // Counted before the button is pressed, so that a hand-over sent earlier cannot satisfy the
    // wait below.
    const std::size_t takes = office().requestsTo("/api/takepaymenttransaction/TakeReconciliations").size();
    PRESS("takeClose");
    WAIT_FOR(app().shown<QPushButton>("dialogYes"), "the question before the hand-over, saw " + dialogText());
    PRESS("dialogYes");
    WAIT_FOR(office().requestsTo("/api/takepaymenttransaction/TakeReconciliations").size() == takes + 1,
             "the hand-over sent");
    const rec::Json body =
        office().requestsTo("/api/takepaymenttransaction/TakeReconciliations").back().json();
    // The field named checksID carries payment ids here, separated by commas. After the split
    // whole entries are compared, so 15 is not found inside "115".
    const QStringList ids =
        QString::fromStdString(body.value("checksID", std::string())).split(QLatin1Char(','));
    for (std::int64_t id : ours)
      CHECK(ids.contains(QString::number(id)), "payment " + show(static_cast<long long>(id)) +
                                                   " handed over: " + QString::fromStdString(body.dump()));
    WAIT_FOR(app().shown<QPushButton>("dialogOk"), "the hand-over's message");
    PRESS("dialogOk");
    // The whole till must be empty, including whatever it held before this road.
    WAIT_FOR(perType(garsonTill()).empty(),
             "garson1's till emptied: " + QString::fromStdString(garsonTill().dump()));
    CHECK(goHome(), "back on Home");
  }

  void road2_refund() {
    ROAD("2 (refund)");
    STEP("the print server logs in");
    // The station has to be running for the return slip to reach the kitchen printer.
    DO(stationLogsIn(printServer_, QStringLiteral("kasa"), QStringLiteral("1234"), {},
                     QStringLiteral("kasa's station (the print server)")));

    STEP("two Sezar Salata on Salon 7");
    // Both are filled in by openTableForOrder. `pos` is kept to check that the send leads back to
    // the same floor page.
    PosState* pos = nullptr;
    OrderEntryPage* entry = nullptr;
    DO(openTableForOrder(107, QStringLiteral("Salon 7"), pos, entry));
    PRESS("category_5");
    PRESS("product_502");  // Sezar Salata 150
    PRESS("product_502");
    WAIT_FOR(entry->total() == 300.0,
             "two Sezar Salata (300.00) on order entry, saw " + fixed2(entry->total()));
    PRESS("bar_gonder");
    CHECK(app().settleOn<PosState>() == pos, "back on the floor after the send");

    STEP("the refund of the line opened");
    WAIT_FOR(tile(107) && tile(107)->isVisible(), "the tile of Salon 7");
    QTest::mouseClick(tile(107), Qt::LeftButton);
    CHECK(app().settleOn<OrderState>(), "the Order page of Salon 7");
    // Searches again on each call and gives null until the card is there, so it can be used in a
    // wait. The label must read exactly the product's name.
    const auto card = [&]() -> QWidget* {
      Page* p = app().top();
      if (!p) return nullptr;
      for (QWidget* w : p->findChildren<QWidget*>(QStringLiteral("orderItemCard")))
        if (auto* text = w->findChild<QLabel*>(QStringLiteral("orderItemText")); w->isVisible() && text)
          if (day::AppDriver::readOf(text) == QLatin1String("Sezar Salata")) return w;
      return nullptr;
    };
    WAIT_FOR(card(), "the line Sezar Salata on the Order page, saw " +
                         app().texts(QStringLiteral("orderItemText")).join(" | "));
    // Press and release lie 150 pixels apart at half the card's height: on a card 600 wide, from x
    // 590 to x 440.
    QWidget* line = card();
    // A swipe to the left opens the line's end actions.
    QTest::mousePress(line, Qt::LeftButton, {}, QPoint(line->width() - 10, line->height() / 2));
    QTest::mouseRelease(line, Qt::LeftButton, {}, QPoint(line->width() - 160, line->height() / 2));
    QAbstractButton* refund = nullptr;
    WAIT_FOR(
        ([&] {
          // The line's actions share one object name, so the button is told by its text, taken
          // from the same translation key in whatever language the app runs.
          for (QAbstractButton* b : line->findChildren<QAbstractButton*>(QStringLiteral("orderLineAction")))
            if (b->isVisible() && b->text() == AppLocalizations::of(QStringLiteral("iade"))) refund = b;
          return refund != nullptr;
        }()),
        "the swipe action \"" + AppLocalizations::of(QStringLiteral("iade")) + "\" on Sezar Salata");
    QTest::mouseClick(refund, Qt::LeftButton);
    CHECK(onPage(QStringLiteral("refundPage")), "the refund pop-up, on " + app().topName());
    auto* quantity = app().shown<QLineEdit>(QStringLiteral("refundQuantity"));
    CHECK(quantity, "the refund's quantity field");
    // Empties the field before typing; otherwise the 1 typed later would be added to the refused 5
    // instead of replacing it.
    const auto type = [&](const QString& text) {
      quantity->setFocus();
      quantity->selectAll();
      QTest::keyClick(quantity, Qt::Key_Delete);
      QTest::keyClicks(quantity, text);
    };

    STEP("a quantity above the line's refused");
    // Taken before the first attempt and used twice: the count must be unchanged after the 5 and
    // one higher after the 1.
    const std::size_t refunds = office().requestsTo("/api/order/SaveRefound").size();
    type(QStringLiteral("5"));
    PRESS("refundOk");
    WAIT_FOR(dialogText().contains(AppLocalizations::of(QStringLiteral("islem_miktari_gecersiz"))),
             "the refusal of 5 (more than the line holds), saw " + dialogText());
    PRESS("dialogOk");
    CHECK(onPage(QStringLiteral("refundPage")), "still on the refund pop-up after the refusal");
    CHECK(office().requestsTo("/api/order/SaveRefound").size() == refunds, "nothing sent for 5");
    CHECK(quantity->text() == QLatin1String("5"), "the refused quantity stays as typed: " + quantity->text());

    STEP("one taken back");
    // Marks where the slips of this step begin; the search below does not go back past it.
    const std::size_t slips = slipsOn(kitchenPrinter_).size();
    type(QStringLiteral("1"));
    PRESS("refundOk");
    WAIT_FOR(office().requestsTo("/api/order/SaveRefound").size() == refunds + 1, "the refund sent");
    const rec::Json sent = office().requestsTo("/api/order/SaveRefound").back().json();
    CHECK(sent.value("quantity", 0.0) == 1.0, "one refunded: " + QString::fromStdString(sent.dump()));
    WAIT_FOR(dialogText().contains(QStringLiteral("İadeniz yapılmıştır")),
             "the refund's message, saw " + dialogText());
    PRESS("dialogOk");

    STEP("the return slip decoded");
    // (The print server also prints what was queued before it came.)
    const auto returnSlip = [&]() -> std::optional<Slip> {
      const std::vector<Slip> all = slipsOn(kitchenPrinter_);
      // Goes from the newest slip backwards. `i` is one above the index, so the unsigned counter
      // never drops below zero: with 5 slips now and 3 before, it looks at indexes 4 and 3. The
      // title is needed as well as the product, since the order's own slip names the salad too.
      for (std::size_t i = all.size(); i > slips; --i)
        if (all[i - 1].has(QStringLiteral("IADE - ")) && all[i - 1].has(QStringLiteral("SEZAR SALATA")))
          return all[i - 1];
      return std::nullopt;
    };
    WAIT_FOR(returnSlip().has_value(), "the return slip of Sezar Salata on the kitchen printer");
    const Slip slip = *returnSlip();
    const QStringList items = slip.lines.filter(QStringLiteral("SEZAR SALATA"));
    CHECK(items.size() == 1, "one row of the refunded line:\n" + slip.text());
    // simplified() reduces runs of spaces to one, so the checks on the row do not depend on the
    // width of the columns.
    const QString row = items[0].simplified();
    CHECK(row.startsWith(QStringLiteral("- 1.0 ")),
          "the row takes back 1.0 (not the line's 2): " + show(row));
    // The service type stands whole in its column: no word broken over two lines.
    const rec::Json saleNow =
        askOffice(QStringLiteral("/api/order/get"), rec::Json{{"tableID", 107}, {"checksID", 0}});
    // Stays empty when the back office gives the line no service type; the check on the column is
    // then left out.
    QString serviceType;
    for (const rec::Json& c : saleNow.value("check", rec::Json::array()))
      for (const rec::Json& o : c.value("orders", rec::Json::array()))
        for (const rec::Json& l : o.value("ordersItem", rec::Json::array()))
          if (l.value("name", std::string()) == "Sezar Salata")
            serviceType = QString::fromStdString(l.value("serviceTypeName", std::string()));
    if (!serviceType.isEmpty()) {
      // Brings the name to the slip's spelling: capitals first, then the Turkish letters to their
      // plain Latin ones, so "Öğün" becomes "OGUN". The replacements list capitals alone and so
      // depend on toUpper having run.
      QString folded = serviceType.toUpper();
      folded.replace(QChar(0x130), QLatin1Char('I')).replace(QChar(0x15E), QLatin1Char('S'));
      folded.replace(QChar(0x11E), QLatin1Char('G')).replace(QChar(0xDC), QLatin1Char('U'));
      folded.replace(QChar(0xD6), QLatin1Char('O')).replace(QChar(0xC7), QLatin1Char('C'));
      // The spaces on both sides make it a whole word: a name cut short by the column would not
      // match.
      CHECK(row.contains(QStringLiteral(" ") + folded + QStringLiteral(" ")),
            "the service type " + show(folded) + " whole on the row: " + show(row) + "\n" + slip.text());
    }
    // Looks at the slip's own lines, not the simplified row. A column too narrow for its text
    // would continue on the line below, so that line must exist and be blank.
    const qsizetype at = slip.lines.indexOf(items[0]);
    CHECK(at + 1 < slip.lines.size() && slip.lines.at(at + 1).trimmed().isEmpty(),
          "nothing of the row carried to the next line:\n" + slip.text());
    // Finds the first line set between dashes, such as "- SALON 7 -". The refunded row also starts
    // with a dash but does not match unless it ends with one.
    const QString table = [&] {
      for (const QString& l : slip.lines)
        if (QRegularExpression(QStringLiteral("^- .+ -$")).match(l.trimmed()).hasMatch()) return l.trimmed();
      return QString();
    }();
    CHECK(!table.isEmpty(), "the table's line on the return slip:\n" + slip.text());
    // The pattern is anchored at both ends, so the "IADE - " line that returnSlip looked for does
    // not count as this title.
    CHECK(slip.lines.filter(QRegularExpression(QStringLiteral("^\\s*IADE\\s*$"))).size() == 1,
          "the slip ends with its title:\n" + slip.text());
    CHECK(goHome(), "back on Home");
  }
};

int main(int argc, char** argv) {
  return day::roadsMain<HandOverRefundRoadsTest>(argc, argv);
}

#include "handover_refund_roads_test.moc"
