// The row builders of the caller lists, the fire-up page, the announcements
// and the kitchen summary: keys unique in their list, rows equal exactly when
// what they show and act on is.
#include <gtest/gtest.h>

#include <QSet>
#include <string>
#include <vector>

#include "Data/AnnouncementRows.h"
#include "Data/CallerListRows.h"
#include "Data/FireUpRows.h"
#include "Data/KitchenSummaryRows.h"

namespace {

// Puts the keys into a set, which drops repeats, so the sizes agree only when no two rows share a
// key. An empty list passes too, so the tests check the row count before they call it.
template <class Keyed>
bool keysUnique(const std::vector<Keyed>& rows) {
  QSet<QString> keys;
  for (const Keyed& r : rows) keys.insert(r.key);
  return keys.size() == static_cast<qsizetype>(rows.size());
}

FireUp item(std::int64_t id, const std::string& product) {
  FireUp f;
  f.orderItemID = id;
  f.productName = product;
  f.categoryName = "Ana Yemek";
  return f;
}

// Puts the items under one category with a fixed id and name, so two tables with the same id
// differ only through their items. An empty list still gives that one category, with nothing in
// it.
FireUpTable table(std::int64_t id, std::vector<FireUp> items) {
  FireUpTable t;
  t.tableID = id;
  t.tableName = "Masa " + std::to_string(id);
  FireUpCategory c;
  c.id = 5;
  c.name = "Ana Yemek";
  c.fireUp = std::move(items);
  t.fireUpCategory.push_back(std::move(c));
  return t;
}

}  // namespace

// Each row takes its index from its place in the input. Since equality includes the index,
// building {b, a} gives a second row that differs from the second row of {a, b}.
TEST(CallerListRows, RowsCarryTheirPlaceAndWhatTheyShow) {
  CallerLogs a;
  a.number = "5321112233";
  a.customerID = 7;
  a.name = "Ayşe";
  CallerLogs b = a;
  b.number = "5324445566";
  const std::vector<callers::HistoryRow> rows = callers::historyRows({a, b});
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1].index, 1);
  EXPECT_EQ(rows[1].number, QStringLiteral("5324445566"));
  EXPECT_EQ(rows[0].customerId, 7);
  // The expected text comes from the helper itself, so this checks that the row uses it for the
  // right entry and leaves the wording open.
  EXPECT_EQ(rows[0].subtitle, QString::fromStdString(callers::historySubtitle(a)));
  // A row moved to another place is another row: its names and its tick change.
  EXPECT_FALSE(callers::historyRows({b, a})[1] == rows[1]);
  EXPECT_TRUE(callers::historyRows({a, b}) == rows);
  // The key is made from the place alone, so two calls from the same number still get different
  // keys.
  EXPECT_NE(callers::rowKey(0), callers::rowKey(1));

  CallerIdGroup d;
  d.name = "Santral";
  d.typeName = "CID-4";
  d.ncid = "N1";
  const std::vector<callers::DeviceRow> devices = callers::deviceRows({d});
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].ncid, QStringLiteral("N1"));
  // Only ncid differs here. A row equality that compared just the name and type would take the two
  // devices for one.
  CallerIdGroup other = d;
  other.ncid = "N2";
  EXPECT_FALSE(callers::deviceRows({other})[0] == devices[0]);
}

// Line and chips are compared with what the helpers give for the same call, so a change of their
// format needs no change here.
TEST(CallerListRows, CallRowsFollowTheCallsChips) {
  Customers call;
  call.gsm = "5321112233";
  const std::vector<callers::CallRow> rows = callers::callRows({call});
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].line, QString::fromStdString(callers::callerLine(call)));
  EXPECT_EQ(rows[0].chips, callers::lastOrderChips(call));
}

TEST(FireUpRows, KeysByTableAndNoticesAnyItemChange) {
  // Made once: an item without dates takes the moment it is made.
  const FireUp kofte = item(10, "Köfte");
  // Same id as kofte under another name: comparing item ids alone would not notice the rename
  // checked at the end.
  const FireUp kebap = item(10, "Kebap");
  const FireUp ayran = item(12, "Ayran");
  const std::vector<fireup::KeyedTable> rows =
      fireup::tableRows({table(1, {kofte}), table(2, {}), table(1, {item(11, "Pilav")})});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].key, QStringLiteral("table:1"));
  // The first table with an id keeps the plain key and a repeat gets its count appended: ids 1, 2,
  // 1 end with "table:1#2". Without the suffix the two rows of table 1 would collide.
  EXPECT_EQ(rows[2].key, QStringLiteral("table:1#2"));
  EXPECT_TRUE(keysUnique(rows));
  // The same table with the same items is the same row; one item more, less
  // or renamed is not.
  EXPECT_TRUE(fireup::TableRow{table(1, {kofte})} == rows[0].row);
  EXPECT_FALSE(fireup::TableRow{table(1, {kofte, ayran})} == rows[0].row);
  EXPECT_FALSE(fireup::TableRow{table(1, {})} == rows[0].row);
  EXPECT_FALSE(fireup::TableRow{table(1, {kebap})} == rows[0].row);
}

// An empty list means two things. Before loading it gives no rows at all; after loading it gives a
// single row with none set, which stands for the empty line.
TEST(AnnouncementRows, EmptyLineOnlyOnceLoadedAndKeysById) {
  EXPECT_TRUE(announcements::entryRows({}, false).empty());
  const std::vector<announcements::KeyedEntry> none = announcements::entryRows({}, true);
  ASSERT_EQ(none.size(), 1u);
  EXPECT_TRUE(none[0].row.none);

  Announcement a;
  a.id = 3;
  a.title = "Yeni menü";
  // The copy keeps id 3, so the uniqueness check below also covers two entries with the same id.
  Announcement b = a;
  b.isRead = true;
  const std::vector<announcements::KeyedEntry> rows = announcements::entryRows({a, b}, true);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].key, QStringLiteral("announcement:3"));
  EXPECT_TRUE(keysUnique(rows));
  EXPECT_FALSE(rows[0].row.dividerAbove);
  // A divider belongs to the row below it, so the first row has none.
  EXPECT_TRUE(rows[1].row.dividerAbove);
  EXPECT_EQ(rows[1].row.index, 1);
  EXPECT_TRUE(rows[1].row.isRead);
}

TEST(KitchenSummaryRows, CancelledChecksAndCategoryTotals) {
  kitchen::KitchenDisplay display;
  kitchen::Checks table;
  table.id = 1;
  table.vendorTypeID = 1;
  table.checkNo = "10";
  table.tableName = "Salon 1";
  kitchen::Checks package = table;
  package.id = 2;
  package.vendorTypeID = 4;
  package.customerName = "Ali";
  // The two cancelled checks are told apart by vendorTypeID: 1 lands in the CANCEL_TABLE box and 4
  // in the CANCEL_PACKAGE box, one line each.
  display.cancel_checks = {table, package};
  kitchen::Checks open;
  open.id = 3;
  open.vendorTypeID = 1;
  kitchen::OrderItem soup;
  soup.id = 31;
  soup.productID = 301;
  soup.quantity = 2;
  soup.productName = "Çorba";
  soup.categoryName = "Çorbalar";
  soup.serviceTypeName = "Porsiyon";
  open.orderItems = {soup};
  display.checks = {open};
  const kitchen::Summary summary = kitchen::summarize(display);

  // The list of names decides which boxes are built and in what order, so the indexes below follow
  // it.
  const std::vector<kitchen::SummaryBoxRow> boxes =
      kitchen::summaryBoxes(display, summary.items, {"CANCEL_TABLE", "CANCEL_PACKAGE", "Çorbalar"});
  ASSERT_EQ(boxes.size(), 3u);
  EXPECT_TRUE(boxes[0].cancelled);
  ASSERT_EQ(boxes[0].lines.size(), 1u);
  EXPECT_EQ(boxes[0].lines[0].right, kitchen::SummaryLine::Right::Mark);
  EXPECT_EQ(boxes[0].lines[0].text, QStringLiteral("10 Salon 1"));
  // A cancelled package opens its check.
  ASSERT_EQ(boxes[1].lines.size(), 1u);
  EXPECT_EQ(boxes[1].lines[0].right, kitchen::SummaryLine::Right::Button);
  EXPECT_TRUE(boxes[1].lines[0].opens);
  EXPECT_EQ(boxes[1].lines[0].checkId, 2);
  EXPECT_FALSE(boxes[2].cancelled);
  ASSERT_EQ(boxes[2].lines.size(), 1u);
  // The total is written with one decimal even for a whole quantity: 2 portions read "2.0 x
  // Porsiyon".
  EXPECT_EQ(boxes[2].lines[0].total, QStringLiteral("2.0 x Porsiyon"));
  // One more portion changes the category's box, not the cancelled ones.
  display.checks[0].orderItems[0].quantity = 3;
  // The summary is computed again because summaryBoxes is handed the category items as an
  // argument. The cancelled checks in display did not change, so their boxes must compare equal to
  // the earlier ones.
  const std::vector<kitchen::SummaryBoxRow> after = kitchen::summaryBoxes(
      display, kitchen::summarize(display).items, {"CANCEL_TABLE", "CANCEL_PACKAGE", "Çorbalar"});
  EXPECT_TRUE(after[0] == boxes[0]);
  EXPECT_TRUE(after[1] == boxes[1]);
  EXPECT_FALSE(after[2] == boxes[2]);
}
