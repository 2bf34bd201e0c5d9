// The package list's rows as data: the orders the search finds and the
// filter shows, each keyed by its id with the line under it, the colour
// counting the orders the filter hides, and rows equal exactly when they
// show the same (a field no row shows changes nothing; a minute later only
// the minute texts move on).
#include <gtest/gtest.h>

#include <QSet>
#include <chrono>

#include "Data/PackageListRows.h"

using packagelist::Row;

namespace {

LocalDateTime at(int hour, int minute) {
  return makeLocal(2026, 3, 5, hour, minute);
}

ChecksVendor order(std::int64_t id, const char* customer, const char* platform = "Trendyol") {
  ChecksVendor o;
  o.id = id;
  o.checkNo = id - 8000;
  o.vendorDeliveryStatusID = 1;
  o.vendorDeliveryTypeID = 2;
  o.vendorType = VendorType::Paket;
  o.customerName = customer;
  o.vendorName = platform;
  o.vendorShortName = "Merkez";
  o.amount = 20;
  o.netAmount = 20;
  o.createDate = at(12, 0);
  return o;
}

std::shared_ptr<const packagelist::Drawing> drawing(LocalDateTime now) {
  auto d = std::make_shared<packagelist::Drawing>();
  d->now = now;
  d->words = {"dk", QStringLiteral("Hazırlandı"), QStringLiteral("Hazırlanıyor"), QStringLiteral("Çağırma")};
  return d;
}

packagelist::Rows rowsOf(const std::vector<ChecksVendor>& orders, const std::string& search = {},
                         const FilterPosPackageParameter& filter = {}, LocalDateTime now = at(12, 10)) {
  return packagelist::rows(orders, search, filter, drawing(now));
}

QStringList keys(const packagelist::Rows& r) {
  QStringList out;
  for (const packagelist::KeyedRow& k : r.rows) out << k.key;
  return out;
}

}  // namespace

TEST(PackageListRows, EachShownOrderGivesItsRowAndTheLineUnderIt) {
  const packagelist::Rows r = rowsOf({order(8001, "AYŞE"), order(8002, "CAN")});
  ASSERT_EQ(r.shown->size(), 2u);
  EXPECT_EQ((*r.shown)[1].id, 8002);
  EXPECT_EQ(keys(r), (QStringList{"8001", "8001/line", "8002", "8002/line"}));
  EXPECT_FALSE(r.rows[0].row.isLine());
  EXPECT_TRUE(r.rows[1].row.isLine());
  EXPECT_EQ(r.rows[2].row.order().customerName, "CAN");
  EXPECT_TRUE(rowsOf({}).rows.empty());
}

TEST(PackageListRows, ARepeatedIdGetsKeysOfItsOwn) {
  const packagelist::Rows r = rowsOf({order(8001, "AYŞE"), order(8001, "AYŞE")});
  const QStringList k = keys(r);
  EXPECT_EQ(QSet<QString>(k.begin(), k.end()).size(), k.size());
  EXPECT_EQ(k, (QStringList{"8001", "8001/line", "8001#2", "8001#2/line"}));
}

// The colour follows the place among the orders the search finds: an order
// the filter hides keeps its place, one the search leaves out does not.
TEST(PackageListRows, TheColourCountsTheOrdersTheFilterHides) {
  const std::vector<ChecksVendor> orders = {order(8001, "AYŞE", "Getir"), order(8002, "ALİ", "Trendyol"),
                                            order(8003, "CEM", "Trendyol"), order(8004, "AHMET", "Trendyol")};
  FilterPosPackageParameter trendyol;
  trendyol.platformName = "Trendyol";
  const struct {
    const char* search;
    bool filtered;
    std::vector<std::int64_t> ids;
    std::vector<int> places;
  } cases[] = {
      {"", false, {8001, 8002, 8003, 8004}, {0, 1, 2, 3}},
      {"", true, {8002, 8003, 8004}, {1, 2, 3}},    // 8001 hidden by the filter, still counted
      {"A", false, {8001, 8002, 8004}, {0, 1, 2}},  // the search leaves out 8003
      {"A", true, {8002, 8004}, {1, 2}},
  };
  for (const auto& c : cases) {
    const packagelist::Rows r = rowsOf(orders, c.search, c.filtered ? trendyol : FilterPosPackageParameter{});
    std::vector<std::int64_t> ids;
    std::vector<int> places;
    std::vector<bool> light;
    for (const packagelist::KeyedRow& k : r.rows) {
      if (k.row.isLine()) continue;
      ids.push_back(k.row.order().id);
      places.push_back(k.row.place());
      EXPECT_EQ(k.row.look().light, k.row.place() % 2 == 0) << c.search;
    }
    EXPECT_EQ(ids, c.ids) << c.search << c.filtered;
    EXPECT_EQ(places, c.places) << c.search << c.filtered;
    ASSERT_EQ(r.shown->size(), c.ids.size());
  }
}

TEST(PackageListRows, RowsAreEqualExactlyWhenTheyShowTheSame) {
  const ChecksVendor base = order(8001, "AYŞE");
  const auto first = [](const ChecksVendor& o, int place = 0, LocalDateTime now = at(12, 10)) {
    const auto orders = std::make_shared<const std::vector<ChecksVendor>>(std::vector<ChecksVendor>{o});
    return Row::order(orders, 0, place, drawing(now));
  };
  const Row was = first(base);

  ChecksVendor unseen = base;
  unseen.navigationAddress = "41.0,29.0";  // no row shows it
  EXPECT_TRUE(first(unseen) == was);
  EXPECT_TRUE(first(base, 2) == was);  // the same colour two places down

  const struct {
    const char* what;
    void (*change)(ChecksVendor&);
  } changes[] = {
      {"customer", [](ChecksVendor& o) { o.customerName = "DEĞİŞTİ"; }},
      {"net amount", [](ChecksVendor& o) { o.netAmount = 18; }},
      {"courier", [](ChecksVendor& o) { o.vendorDeliveryUserName = "Ahmet"; }},
      {"cancelled", [](ChecksVendor& o) { o.vendorDeliveryStatusID = 6; }},
      {"notes", [](ChecksVendor& o) { o.vendorNotes = "Zili çalmayın"; }},
      {"invoice", [](ChecksVendor& o) { o.eInvoiceNo = "GIB2026"; }},
  };
  for (const auto& c : changes) {
    ChecksVendor o = base;
    c.change(o);
    EXPECT_FALSE(first(o) == was) << c.what;
    EXPECT_FALSE(first(o).look() == was.look()) << c.what;
  }
  EXPECT_FALSE(first(base, 1) == was);  // the other colour
  EXPECT_FALSE(first(base, 1).look().light);

  // A minute later only the minute texts move on.
  const Row later = first(base, 0, at(12, 11));
  EXPECT_FALSE(later == was);
  EXPECT_TRUE(later.look() == was.look());
  EXPECT_EQ(was.minutes().minutes, QStringLiteral("10dk"));
  EXPECT_EQ(later.minutes().minutes, QStringLiteral("11dk"));
  EXPECT_TRUE(later.minutes().step.contains(QStringLiteral("11"))) << later.minutes().step.toStdString();

  // Lines are all alike.
  EXPECT_TRUE(Row::line() == Row::line());
  EXPECT_FALSE(Row::line() == was);
}
