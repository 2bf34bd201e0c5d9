// Roads of what a line carries, through the real widgets against the demo
// back office, with the print server `kasa` as a station process and the
// seed's printers on recording printers:
//   1. a check with a cooking choice and a set menu with a priced choice:
//      what the entry line reads, the Order page reads and the kitchen slip
//      prints;
//   2. the bill of that check, whose lines sell at two VAT rates: each VAT
//      row of the printed bill decoded against its own rate.
// Every failure names its road and step.
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <map>

#include "AppBench.h"
#include "FakeBackOffice.h"
#include "FakePrinter.h"
#include "MyApp.h"
#include "Pages/floor/Pos.h"
#include "Pages/order/Order.h"
#include "Pages/orderentry/NewOrderProduct.h"
#include "Pages/orderentry/OrderEntryPage.h"
#include "Pages/orderentry/OrderLinesView.h"
#include "Pages/shell/Home.h"
#include "RoadSteps.h"
#include "Session/Session.h"
#include "Station.h"
#include "UiTestUtil.h"
#include "demo_routes.h"

namespace {

// Both roads count on this table holding nothing but road 1's order: the total of 675.00 and the
// VAT sums leave no room for other lines.
constexpr int kTable = 104;  // Salon 4, free in the demo seed
constexpr std::int64_t kKola = 602;

// Rounds to two decimals as the bill prints them: 57.2727 gives 57.27.
double cents(double v) {
  return std::round(v * 100.0) / 100.0;
}

}  // namespace

// Two roads that build on each other: the first orders on Salon 4 and ends on its Order page, and
// the second prints the bill from there, so it cannot run alone or first. The expected figures
// come from one order: a kebab at 280, a set menu at 340 with a drink at 10 more, and a separate
// drink at 45. initTestCase gives that drink another VAT rate before anything is sold. The print
// server prints the slips, and the roads read them back from the two recording printers.
class OrderDetailsRoadsTest : public RoadSteps {
  Q_OBJECT

  fakeprinter::FakePrinter billPrinter_;
  fakeprinter::FakePrinter kitchenPrinter_;
  day::StationProcess kasa_;

  QPushButton* tile(int tableId) { return app().tile(tableId); }
  // One string with the texts in the order the driver gives them, so a single contains() can check
  // neighbouring values and their order.
  QString joined(const char* name) {
    return app().texts(QString::fromLatin1(name)).join(QStringLiteral(" | "));
  }
  // The raw texts of the order-entry rows' name blocks, in row order.
  QStringList rowNames() {
    // Reads the labels directly because a member's indent is part of their raw text, as
    // "&nbsp;&nbsp;Kola".
    QStringList out;
    if (Page* p = app().top())
      for (QLabel* l : p->findChildren<QLabel*>(QStringLiteral("rowName")))
        if (l->isVisible()) out << l->text();
    return out;
  }

 private Q_SLOTS:
  void initTestCase() {
    QVERIFY(startApp());
    // A drink that sells at the general rate (20 %) beside the kitchen's
    // lines at the restaurant rate (10 %).
    QVERIFY(openOfficeWithPrinters(billPrinter_, kitchenPrinter_, [](FakeBackOffice& office) {
      // Taken by reference, so the seed itself changes. Road 2 relies on it for the second VAT row
      // of its bill.
      for (auto& p : office.seed().products)
        if (p.value("id", std::int64_t(0)) == kKola) p["kdvRateID"] = 2;
    }));
  }
  void cleanupTestCase() {
    kasa_.stop();
    QVERIFY(stopApp());
  }

  void road1_cookingAndAPricedChoiceOnEveryScreenAsOnTheSlip() {
    ROAD("1 (a cooking choice and a set's priced choice)");
    STEP("the print server and the administrator log in");
    // The print server comes first, so it is there when the order is sent and its kitchen slip is
    // due.
    DO(stationLogsIn(kasa_, QStringLiteral("kasa"), QStringLiteral("1234")));
    DO(openLoggedIn(1280, 800));

    STEP("a free table");
    PosState* pos = nullptr;
    OrderEntryPage* entry = nullptr;
    DO(openTableForOrder(kTable, QStringLiteral("Salon 4"), pos, entry));

    STEP("Adana Kebap cooked medium");
    PRESS("category_2");
    PRESS("product_201");
    NewOrderProductState* product = app().settleOn<NewOrderProductState>();
    CHECK(product, "the product page of Adana Kebap");
    PRESS("cook_2");
    PRESS("confirmButton");
    // It must be the same page object as before: the new lines are kept in it, and later steps go
    // on counting them.
    CHECK(app().settleOn<OrderEntryPage>() == entry, "back on order entry after Adana Kebap");
    WAIT_FOR(entry->newOrders.order.size() == 1, "Adana Kebap among the new lines");
    WAIT_FOR(joined("rowName").contains(QStringLiteral("Adana Kebap Pişirme: Orta")),
             "the cooking choice on the entry line, saw " + joined("rowName"));

    STEP("a set menu with the priced drink");
    PRESS("categoryBack");
    PRESS("category_8");
    PRESS("product_801");
    // Unlike the kebab, the set becomes a line at the tap, without its product page opening first.
    WAIT_FOR(entry->newOrders.order.size() == 2, "the set menu among the new lines");
    // The set comes with its default members; a tap on its row opens its page.
    auto* lines = entry->findChild<OrderLinesView*>();
    // Rows count from 0: the kebab is row 0 and the set row 1. The row count is checked before
    // row(1) is asked for.
    CHECK(lines && lines->rowCount() >= 2 && lines->row(1), "the set menu's row on order entry");
    QTest::mouseClick(lines->row(1), Qt::LeftButton);
    product = app().settleOn<NewOrderProductState>();
    CHECK(product, "the product page of Kebap Menü");
    WAIT_FOR(joined("setMember_3").contains(QStringLiteral("Kola +10.00")),
             "the priced drink with its surcharge on the set page, saw " + joined("setMember_3"));
    PRESS("setMember_3");
    PRESS("confirmButton");
    CHECK(app().settleOn<OrderEntryPage>() == entry, "back on order entry after the set menu");
    // Confirming the page changes the set's line and must not add another one.
    CHECK(entry->newOrders.order.size() == 2, "still two lines after the set's page");
    // The members read under the set, indented, the drink at its surcharge.
    const QStringList names = rowNames();
    // At least four rows: the kebab, the set and the set's two members. The checks below compare
    // whole entries, so the kebab ordered by itself cannot pass for the indented member.
    CHECK(names.size() >= 4, "the set's rows on order entry, saw " + names.join(" | "));
    CHECK(names.contains(QStringLiteral("Kebap Menü")), "the set's own row, saw " + names.join(" | "));
    CHECK(names.contains(QStringLiteral("&nbsp;&nbsp;Kola")) &&
              names.contains(QStringLiteral("&nbsp;&nbsp;Adana Kebap")) &&
              !names.contains(QStringLiteral("&nbsp;&nbsp;Ayran")),
          "the chosen members indented under the set, the drink the set gave up gone, saw " +
              names.join(" | "));
    // The three amounts must stand next to each other in this order. The surcharge has its own row
    // and is not added into the 340.00.
    CHECK(joined("rowAmount").contains(QStringLiteral("340.00 | 0.00 | 10.00")),
          "the set at 340.00, its main course at 0.00 and the drink at 10.00, saw " + joined("rowAmount"));

    STEP("a drink of its own");
    PRESS("categoryBack");
    PRESS("category_6");
    PRESS("product_602");
    WAIT_FOR(entry->newOrders.order.size() == 3, "the drink among the new lines");
    CHECK(entry->total() == 675.0,
          "the order's total 675 (280 + 340 + 10 + 45), saw " + QString::number(entry->total()));

    STEP("send, and the kitchen slip");
    // Slips printed up to here are left out of the search for this order's slip.
    const std::size_t kitchenBefore = day::slipsOn(kitchenPrinter_).size();
    PRESS("bar_gonder");
    WAIT_FOR(office().requestsTo("/api/order/new").size() == 1, "the order sent to the back office");
    CHECK(app().settleOn<PosState>() == pos, "back on the floor after the send");
    WAIT_FOR(day::lastSlipWith(kitchenPrinter_, QStringLiteral("- SALON 4 -"), kitchenBefore).has_value(),
             "the kitchen slip of Salon 4 on the kitchen printer");
    const day::Slip ks = *day::lastSlipWith(kitchenPrinter_, QStringLiteral("- SALON 4 -"), kitchenBefore);
    // The slip is written in capitals without Turkish letters, apart from the cooking label, which
    // keeps its lower case: "Pişirme: Orta" on the screen is "Pisirme:ORTA" here.
    for (const char* want : {"SALON 4", "ADANA KEBAP", "Pisirme:ORTA", "KEBAP MENU", "KOLA"})
      CHECK(ks.has(QString::fromLatin1(want)),
            QStringLiteral("the kitchen slip reads \"%1\":\n").arg(want) + ks.text());
    CHECK(!ks.has(QStringLiteral("AYRAN")),
          "the drink the set gave up is not on the kitchen slip:\n" + ks.text());

    STEP("the Order page reads what the slip printed");
    WAIT_FOR(tile(kTable) && tile(kTable)->isVisible(), "the tile of Salon 4 on the floor again");
    QTest::mouseClick(tile(kTable), Qt::LeftButton);
    CHECK(app().settleOn<OrderState>(), "the Order page of Salon 4");
    // Waits for the total first, so the lines are read after the check has loaded.
    WAIT_FOR(joined("orderTotalAmount") == QStringLiteral("675.00"),
             "the check's total 675.00 on the Order page, saw " + joined("orderTotalAmount"));
    WAIT_FOR(joined("orderCookRow") == QStringLiteral("Pişirme: Orta"),
             "the cooking choice under Adana Kebap on the Order page, saw " + joined("orderCookRow"));
    const QStringList items = app().texts(QStringLiteral("orderItemCard"));
    const QString all = items.join(QStringLiteral(" | "));
    // These texts hold Turkish letters, hence fromUtf8, where the slip's plain ones could use
    // fromLatin1.
    for (const char* want : {"Adana Kebap 1.0x Porsiyon 280.00", "Kebap Menü 1.0x Porsiyon 340.00",
                             "-- Kola 1.0x", "10.00", "-- Adana Kebap"})
      CHECK(all.contains(QString::fromUtf8(want)),
            QStringLiteral("the Order page reads \"%1\": ").arg(QString::fromUtf8(want)) + all);
    CHECK(!all.contains(QStringLiteral("Ayran")), "no drink the set gave up on the Order page: " + all);
    // One check: no check heads.
    CHECK(app().texts(QStringLiteral("orderCheckHeader")).isEmpty(),
          "a check head on a sale of one check: " + joined("orderCheckHeader"));
  }

  void road2_aBillOfTwoVatRates() {
    ROAD("2 (a bill of two VAT rates)");
    STEP("print the bill of Salon 4");
    CHECK(app().settleOn<OrderState>(), "the Order page of Salon 4");
    const std::size_t billsBefore = day::slipsOn(billPrinter_).size();
    PRESS("orderPrintBill");
    WAIT_FOR(day::lastSlipWith(billPrinter_, QStringLiteral("- SALON 4 -"), billsBefore).has_value(),
             "the bill of Salon 4 on the bill printer");
    const day::Slip bill = *day::lastSlipWith(billPrinter_, QStringLiteral("- SALON 4 -"), billsBefore);
    // Compares the whole line once its spaces are reduced, so the column widths do not matter but
    // any other word on the line does.
    CHECK(std::any_of(bill.lines.begin(), bill.lines.end(),
                      [](const QString& l) { return l.simplified() == QStringLiteral("Toplam 675.00"); }),
          "the bill's total 675.00:\n" + bill.text());

    STEP("each VAT row against its own rate");
    // "KDV %10   10.0   572.73   57.27   630.00": group, rate, net, VAT, gross.
    static const QRegularExpression row(QStringLiteral(
        R"(^KDV %(\d+(?:\.\d+)?)\s+(\d+(?:\.\d+)?)\s+(-?\d+\.\d\d)\s+(-?\d+\.\d\d)\s+(-?\d+\.\d\d)\s*$)"));
    // The gross amounts summed by rate. The keys are parsed from the bill, and 10 and 20 are exact
    // as doubles, so looking them up below is reliable.
    std::map<double, double> grossByRate;
    for (const QString& line : bill.lines) {
      const QRegularExpressionMatch m = row.match(line);
      // Lines that are not VAT rows are skipped. If no line matched, the checks in this loop would
      // not run at all, and the count of rates after it would fail.
      if (!m.hasMatch()) continue;
      const double named = m.captured(1).toDouble();
      const double rate = m.captured(2).toDouble();
      const double net = m.captured(3).toDouble();
      const double vat = m.captured(4).toDouble();
      const double gross = m.captured(5).toDouble();
      CHECK(named == rate, "the row's group names its own rate: " + line);
      // The gross includes the VAT: 630.00 / 1.10 = 572.727..., which leaves 57.27 of VAT, and
      // 45.00 / 1.20 = 37.50 leaves 7.50. The margin of half a cent takes up the inexactness of
      // doubles.
      CHECK(std::fabs(cents(gross - gross / (1.0 + rate / 100.0)) - vat) < 0.005,
            QStringLiteral("the VAT of %1 at %2 %: ").arg(gross).arg(rate) + line);
      CHECK(std::fabs(net + vat - gross) < 0.005, "net and VAT make the gross: " + line);
      grossByRate[rate] += gross;
    }
    CHECK(grossByRate.size() == 2, "two VAT rows on the bill:\n" + bill.text());
    // The set's drink counts with the kitchen's lines at 10 %, although the same product sold by
    // itself is at 20 %.
    CHECK(std::fabs(grossByRate[10.0] - 630.0) < 0.005,
          "the kitchen's lines at 10 %: 630.00 (280 + 340 + 10):\n" + bill.text());
    CHECK(std::fabs(grossByRate[20.0] - 45.0) < 0.005, "the drink at 20 %: 45.00:\n" + bill.text());
    CHECK(app().settleOn<PosState>(), "back on the floor after the bill");
  }
};

int main(int argc, char** argv) {
  return day::roadsMain<OrderDetailsRoadsTest>(argc, argv);
}

#include "order_details_roads_test.moc"
