// The till pages' lists as rows of data: what the movements page, the
// hand-over page and the till report list, in order, with unique keys; the
// figures they show; and a reload that changes one movement changing only
// the rows that show it.
#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <string>

#include "Data/TillSections.h"

namespace {

// Types and states are bare numbers here: type 1 is cash going out and type 2 cash coming in,
// while approve is 1 for approved, 0 for pending and 2 for rejected.
CaseTransaction movement(std::int64_t id, std::int64_t type, std::int64_t paymentType, double amount,
                         std::int64_t approve, const char* name) {
  CaseTransaction t;
  t.id = id;
  t.transactionTypeID = type;
  t.paymentTypeID = paymentType;
  t.amount = amount;
  t.isApprove = approve;
  t.name = name;
  t.currencyTypeSymbol = "₺";
  return t;
}

// An id of 0 for checksId or customerId means the sale has no such target. The payment type name
// is the same for each sale, so telling cash from card is left to the summaries.
Payment sale(std::int64_t id, std::int64_t checksId, std::int64_t customerId, double amount) {
  Payment p;
  p.id = id;
  p.checksID = checksId;
  p.customerID = customerId;
  p.amount = amount;
  p.paymentTypeName = "Nakit";
  return p;
}

till::Summary summary(const char* type, double amount, std::int64_t paymentTypeId) {
  till::Summary s;
  s.paymentTypeName = type;
  s.amount = amount;
  s.symbol = "₺";
  s.paymentTypeID = paymentTypeId;
  return s;
}

// Cash out 30 and cash in 100 (approved), a pending and a rejected movement;
// sales cash 200 and card 50; 12 checks, 2 delivered.
Reconciliations example() {
  Reconciliations r;
  // The pending 40 and the rejected 12.5 are there to be left out: a sum that wrongly took them in
  // would give 70 out or 112.50 in, not 30 and 100.
  r.caseTransaction = {movement(11, 1, 1, 30, 1, "Tedarikçi"), movement(12, 2, 1, 100, 1, "Bahşiş"),
                       movement(13, 1, 1, 40, 0, "Bekleyen"), movement(14, 2, 2, 12.5, 2, "Reddedilen")};
  // One sale per kind of target: a check, a customer, neither. They add up to 162.50, deliberately
  // unlike the 250 of the summaries below, so an expected total of 250 shows which of the two
  // lists it was summed from.
  r.payment = {sale(1, 77, 0, 100), sale(2, 0, 9, 12.5), sale(3, 0, 0, 50)};
  r.summaryPayment = {summary("Nakit", 200, 1), summary("Kredi Kartı", 50, 2)};
  r.totalChecks = 12;
  r.totalDeliveryChecks = 2;
  r.userName = "Ayşe Yılmaz";
  return r;
}

// Three different numbers, so a row's size tells which member it was taken from.
const till::Sizes kSizes{21, 19, 23};

std::vector<std::string> names(const std::vector<till::SectionRow>& rows) {
  std::vector<std::string> out;
  for (const till::SectionRow& r : rows) out.push_back(r.name.toStdString());
  return out;
}

// The match is on the whole name, so "tillPaymentRow" does not count a row with a longer name that
// starts the same way.
std::size_t count(const std::vector<till::SectionRow>& rows, const char* name) {
  return static_cast<std::size_t>(std::count_if(
      rows.begin(), rows.end(), [name](const till::SectionRow& r) { return r.name == QLatin1String(name); }));
}

// The text of the cell named `name` anywhere in the rows.
std::string cellText(const std::vector<till::SectionRow>& rows, const char* name) {
  for (const till::SectionRow& r : rows)
    for (const till::Cell& c : r.cells)
      if (c.name == QLatin1String(name)) return c.text.toStdString();
  // A marker rather than an empty string, so a missing cell can't pass for a cell with no text.
  return "(none)";
}

// Uses EXPECT rather than ASSERT so that one run reports each empty or repeated key. The reload
// test finds a row's earlier self by its key, which works only while keys are unique.
void expectUniqueKeys(const std::vector<till::SectionRow>& rows) {
  QSet<QString> keys;
  for (const till::SectionRow& r : rows) {
    EXPECT_FALSE(r.key.isEmpty()) << r.name.toStdString();
    EXPECT_FALSE(keys.contains(r.key)) << r.key.toStdString();
    keys.insert(r.key);
  }
}

}  // namespace

TEST(TillSections, MovementsListEverySectionInOrder) {
  const auto rows = till::movementSections(example(), kSizes, {});
  expectUniqueKeys(rows);
  const std::vector<std::string> all = names(rows);
  // Only the start of the list is compared by name; the rest is checked by counts and by the last
  // row, so the order of the middle rows is not pinned here.
  const std::vector<std::string> head(all.begin(), all.begin() + 3);
  EXPECT_EQ(head, (std::vector<std::string>{"tillTransactionsTitle", "tillTransactionHeader",
                                            "tillTransactionRow"}));
  EXPECT_EQ(count(rows, "tillTransactionRow"), 4u);  // pending and rejected too
  EXPECT_EQ(count(rows, "tillPaymentRow"), 3u);
  EXPECT_EQ(count(rows, "tillPaymentSummary"), 2u);
  EXPECT_EQ(count(rows, "tillFigureRow"), 12u);
  EXPECT_EQ(rows.back().name, QStringLiteral("tillTop"));
  EXPECT_EQ(rows.back().action, till::Action::ToTop);
  EXPECT_EQ(rows.front().size, 21);

  // Cash sales 200 plus approved cash in 100 minus approved cash out 30 gives 270. The 50 paid by
  // card is not part of what is handed over, though it is in the 250 of tillValue_toplam below.
  EXPECT_EQ(cellText(rows, "tillValue_teslim_edilecek_tutar"), "270.00");
  EXPECT_EQ(cellText(rows, "tillValue_toplam_kasa_tahsilatlar"), "100.00");
  EXPECT_EQ(cellText(rows, "tillValue_toplam_kasa_cikislari"), "30.00");
  EXPECT_EQ(cellText(rows, "tillValue_toplam"), "250.00");
  // Counts are shown as whole numbers, without the two decimals that amounts get.
  EXPECT_EQ(cellText(rows, "tillValue_toplam_adisyon"), "12");
  EXPECT_EQ(cellText(rows, "tillValue_toplam_tasidigi_adisyon"), "2");

  // Rows alternate shade and white; each movement's state button knows it.
  std::vector<till::Look> looks;
  std::vector<std::int64_t> states;
  for (const till::SectionRow& r : rows)
    if (r.name == QLatin1String("tillTransactionRow")) {
      looks.push_back(r.look);
      for (const till::Cell& c : r.cells)
        if (c.kind == till::CellKind::Resend) states.push_back(c.state);
    }
  // The shade goes by the row's position in the list, starting with Shaded, and not by its
  // approval state.
  EXPECT_EQ(looks, (std::vector<till::Look>{till::Look::Shaded, till::Look::White, till::Look::Shaded,
                                            till::Look::White}));
  // The states come in the order of the movements 11 to 14, each equal to the isApprove value
  // given in example().
  EXPECT_EQ(states, (std::vector<std::int64_t>{1, 1, 0, 2}));
}

// A button is enabled only when its sale has a target and the opener for that kind of target is
// set. Sale 1 has check 77, sale 2 customer 9 and sale 3 neither, so the third stays disabled even
// with both openers.
TEST(TillSections, InformationButtonsFollowTheirTargetAndTheOpeners) {
  struct Case {
    till::Openers openers;
    std::vector<bool> enabled;  // order, customer, none
  } cases[] = {
      {{false, false}, {false, false, false}},
      {{true, false}, {true, false, false}},
      {{false, true}, {false, true, false}},
      {{true, true}, {true, true, false}},
  };
  for (const Case& c : cases) {
    std::vector<QString> sources;
    std::vector<bool> enabled;
    for (const till::SectionRow& r : till::movementSections(example(), kSizes, c.openers))
      for (const till::Cell& cell : r.cells)
        if (cell.kind == till::CellKind::Info) {
          sources.push_back(cell.source);
          enabled.push_back(cell.enabled);
        }
    // The source depends on the sale alone: it is the same in all four cases, also where the
    // button is disabled.
    EXPECT_EQ(sources, (std::vector<QString>{"order", "customer", "none"}));
    EXPECT_EQ(enabled, c.enabled);
  }
}

// A reload with one more movement changes the rows that show it and the
// sums, nothing else: every other row is equal to the one drawn before.
TEST(TillSections, OneMoreMovementChangesOnlyItsRowAndTheSums) {
  Reconciliations before = example();
  Reconciliations after = before;
  // Added at the end, so the earlier movements keep their positions and with them their shades.
  // Put in front, it would flip the look of the rows after it and they would count as changed.
  after.caseTransaction.push_back(movement(15, 2, 1, 5, 1, "Yeni"));
  const auto a = till::movementSections(before, kSizes, {});
  const auto b = till::movementSections(after, kSizes, {});
  // The loop below walks only the new rows and would not notice one that vanished. This size check
  // together with exactly one "new" entry covers that.
  ASSERT_EQ(b.size(), a.size() + 1);
  std::vector<std::string> changed;
  for (const till::SectionRow& r : b) {
    const auto old =
        std::find_if(a.begin(), a.end(), [&r](const till::SectionRow& x) { return x.key == r.key; });
    if (old == a.end())
      changed.push_back("new " + r.key.toStdString());
    else if (!(*old == r))
      changed.push_back(r.key.toStdString());
  }
  // Approved cash in of 5 lifts cash in from 100 to 105 and the amount to hand over from 270 to
  // 275. The cash out figure and the sales total must not appear, and the entries follow the order
  // of the rows.
  EXPECT_EQ(changed,
            (std::vector<std::string>{"new transaction:15", "figure:toplam_nakit_tahsilatlar",
                                      "figure:toplam_kasa_tahsilatlar", "figure:teslim_edilecek_tutar"}));
}

TEST(TillSections, HandOverListsTheApprovedMovementsOnly) {
  const auto rows = till::handOverSections(example(), kSizes);
  expectUniqueKeys(rows);
  EXPECT_EQ(rows.front().name, QStringLiteral("takeHead"));
  EXPECT_EQ(rows.front().action, till::Action::ToEnd);
  EXPECT_EQ(rows.front().cells[0].text, QStringLiteral("Ayşe Yılmaz"));
  std::vector<std::int64_t> ids;
  std::vector<till::Look> looks;
  for (const till::SectionRow& r : rows)
    if (r.name == QLatin1String("takeTransactionRow")) {
      // A row without an id shows up as -1 in the comparison below and fails it there.
      ids.push_back(r.transactionId.value_or(-1));
      looks.push_back(r.look);
    }
  EXPECT_EQ(ids, (std::vector<std::int64_t>{11, 12}));
  // Shading is counted over the rows that are listed.
  EXPECT_EQ(looks, (std::vector<till::Look>{till::Look::Shaded, till::Look::White}));
  EXPECT_EQ(cellText(rows, "takeValue_teslim_edilecek_tutar"), "270.00");
  EXPECT_EQ(cellText(rows, "takeValue_toplam"), "250.00");
  EXPECT_EQ(count(rows, "takeFigureRow"), 5u);
  // The touch-size information buttons: a sale without check or customer opens nothing.
  std::vector<bool> enabled;
  for (const till::SectionRow& r : rows)
    for (const till::Cell& c : r.cells)
      if (c.kind == till::CellKind::InfoLarge) enabled.push_back(c.enabled);
  // This page takes no openers, so the sale's own target alone decides: check 77 and customer 9
  // give true, the sale with neither gives false.
  EXPECT_EQ(enabled, (std::vector<bool>{true, true, false}));

  // Without sales: the head and the movements, no sums.
  Reconciliations noSales = example();
  // Only the sales are cleared; summaryPayment still holds 200 and 50. The sums therefore have to
  // disappear because there are no sales, not because there is nothing to add up.
  noSales.payment.clear();
  const auto fewer = till::handOverSections(noSales, kSizes);
  EXPECT_EQ(count(fewer, "takeFigureRow"), 0u);
  EXPECT_EQ(count(fewer, "takeTotalRow"), 0u);
}

TEST(TillSections, ReportTablesSummariesAndCounts) {
  Reconciliations r = example();
  // example() leaves this list unfilled; the entry is what makes the tillInTotal row expected
  // below appear.
  r.summaryCaseTransaction = {summary("Nakit", 100, 1)};
  const auto rows = till::reportSections(r, kSizes);
  expectUniqueKeys(rows);
  const auto table = std::find_if(rows.begin(), rows.end(), [](const till::SectionRow& x) {
    return x.name == QLatin1String("caseTransactionTable");
  });
  // Stops the test before the iterator is dereferenced; the size check after it likewise guards
  // the indexing up to table[3].
  ASSERT_NE(table, rows.end());
  ASSERT_EQ(table->table.size(), 4u);
  EXPECT_EQ(table->cells.size(), 8u);
  // Column 6 holds the state and column 7 the amount. Movement 11 is approved and gets a mark,
  // while 13 (pending) and 14 (rejected) get text instead.
  EXPECT_EQ(table->table[0][6].kind, till::CellKind::ApprovedMark);
  EXPECT_EQ(table->table[2][6].kind, till::CellKind::StateText);
  EXPECT_EQ(table->table[3][6].kind, till::CellKind::StateText);
  EXPECT_EQ(table->table[3][7].text, QStringLiteral("12.50 ₺"));
  EXPECT_EQ(count(rows, "salesSummaryRow"), 2u);
  EXPECT_EQ(count(rows, "salesSummaryTotal"), 1u);
  EXPECT_EQ(count(rows, "tillInTotal"), 1u);
  EXPECT_EQ(count(rows, "guestsRow"), 0u);  // no guests
  EXPECT_EQ(rows.back().name, QStringLiteral("caseReportToTop"));

  // Empty summaries say so; guests show when there were any.
  Reconciliations bare;
  // Everything else stays at its default, so both summaries are empty and the child count alone
  // must bring up the guests row.
  bare.tableChildQuantity = 2;
  const auto empty = till::reportSections(bare, kSizes);
  EXPECT_EQ(count(empty, "salesSummaryEmpty"), 1u);
  EXPECT_EQ(count(empty, "tillSummaryEmpty"), 1u);
  EXPECT_EQ(count(empty, "guestsRow"), 1u);

  // Only approved movements count: the rejected 12.5 is kept out of the income and the pending 40
  // out of the expense.
  EXPECT_DOUBLE_EQ(till::approvedTotal(r, till::kIncome), 100.0);
  EXPECT_DOUBLE_EQ(till::approvedTotal(r, till::kExpense), 30.0);
  // A total of 0 gives a share of zero instead of a division by zero. The percent sign stands in
  // front, and 1 of 3 is cut to two decimals.
  EXPECT_EQ(till::reportShare(5, 0), QStringLiteral("%0.00"));
  EXPECT_EQ(till::reportShare(1, 3), QStringLiteral("%33.33"));
}
