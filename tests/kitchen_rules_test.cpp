// The kitchen's records and rules: reading the display, the summary column,
// card columns, the "new order" test and the re-sort, elapsed texts, the
// call board's queue and the fire-up bodies.
#include <gtest/gtest.h>

#include "Data/Kitchen.h"
#include "Models/FireUp.h"
#include "Models/KitchenDisplay.h"

using namespace std::chrono_literals;
using kitchen::KitchenDisplay;

namespace {

// Table, quick-sale and package cancels; two categories; one product twice
// with different service types; ready, cancelled and waste lines.
const char* kFixture = R"({
 "checks": [
  {"id": 1, "vendorTypeID": 1, "checkNo": "10", "tableName": "Salon 1", "orderItems": [
    {"id": 11, "orderItemStatusID": 0, "user_id": 3, "checksID": 1, "productID": 101, "quantity": 1, "productName": "Çorba", "categoryName": "Çorbalar", "serviceTypeName": "Porsiyon"},
    {"id": 12, "orderItemStatusID": 0, "user_id": 3, "checksID": 1, "productID": 101, "quantity": 0.5, "productName": "Çorba", "categoryName": "Çorbalar", "serviceTypeName": "Yarım"},
    {"id": 13, "orderItemStatusID": 1, "user_id": 3, "checksID": 1, "productID": 201, "quantity": 1, "productName": "Köfte", "categoryName": "Ana", "serviceTypeName": "Porsiyon"}]},
  {"id": 2, "vendorTypeID": 4, "checkNo": "11", "orderItems": [
    {"id": 21, "orderItemStatusID": 2, "user_id": 4, "checksID": 2, "productID": 201, "quantity": 2, "productName": "Köfte", "categoryName": "Ana", "serviceTypeName": "Porsiyon"},
    {"id": 22, "orderItemStatusID": 0, "user_id": 4, "isready": true, "checksID": 2, "productID": 101, "quantity": 1, "productName": "Çorba", "categoryName": "Çorbalar", "serviceTypeName": "Porsiyon"},
    {"id": 23, "orderItemStatusID": 0, "user_id": 5, "checksID": 2, "productID": 101, "quantity": 1, "productName": "Çorba", "categoryName": "Çorbalar", "serviceTypeName": "Porsiyon"},
    {"id": 24, "orderItemStatusID": 3, "user_id": 5, "checksID": 2, "productID": 301, "quantity": 1, "productName": "Ayran", "categoryName": "İçecek", "serviceTypeName": ""}]}],
 "cancel_checks": [
  {"id": 91, "vendorTypeID": 4, "checkNo": "5"},
  {"id": 92, "vendorTypeID": 3, "checkNo": "6"},
  {"id": 93, "vendorTypeID": 1, "checkNo": "7"}]
})";

}  // namespace

TEST(KitchenRules, SummaryKeysItemsAndTotals) {
  const KitchenDisplay d = rec::read<KitchenDisplay>(kFixture);
  const kitchen::Summary s = kitchen::summarize(d);
  EXPECT_EQ(s.keys, (std::vector<std::string>{"CANCEL_TABLE", "CANCEL_FASTSALE", "CANCEL_PACKAGE", "Çorbalar",
                                              "Ana"}));
  // One entry per product and service type, the first met; ready, cancelled
  // and waste lines never count as pending.
  std::vector<std::int64_t> ids;
  for (const auto& o : s.items) ids.push_back(o.id);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{11, 12, 21}));
  // A row's total counts what is still to prepare of that product and
  // service type: pending ordinary and treat lines; ready, cancelled and
  // waste lines and other service types stay out.
  struct Case {
    const char* category;
    std::int64_t product;
    const char* service;
    double total;
  } cases[] = {
      {"Çorbalar", 101, "Porsiyon", 2.0},  // 11 and 23; 22 is ready
      {"Çorbalar", 101, "Yarım", 0.5},     // 12 only
      {"Ana", 201, "Porsiyon", 2.0},       // treat 21; cancelled 13 out
      {"İçecek", 301, "", 0.0},            // waste only
      {"Ana", 101, "Porsiyon", 0.0},       // product of another category
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(kitchen::productCount(d, c.category, c.product, c.service), c.total)
        << c.category << " " << c.product << " " << c.service;
  // Every row's total is the sum of the pending lines it stands for.
  double rows = 0.0, pending = 0.0;
  for (const auto& o : s.items)
    rows += kitchen::productCount(d, o.categoryName, o.productID, o.serviceTypeName);
  for (const auto& c : d.checks)
    for (const auto& o : c.orderItems)
      if (o.pending()) pending += o.quantity;
  EXPECT_DOUBLE_EQ(rows, pending);
  EXPECT_EQ(kitchen::cancelledOf(d, "CANCEL_PACKAGE").size(), 1u);
  EXPECT_TRUE(kitchen::cancelledOf(d, "CANCEL_COMEANDGET").empty());
  EXPECT_EQ(kitchen::summaryTitle("CANCEL_PACKAGE"), "İPTAL PAKETLER");
  EXPECT_EQ(kitchen::summaryTitle("Ana"), "Ana");
}

// A product and portion listed under two categories gets a row in each: no
// pending line is left out of the summary.
TEST(KitchenRules, SummaryRowPerCategoryProductAndPortion) {
  const KitchenDisplay d = rec::read<KitchenDisplay>(R"({"checks": [
   {"id": 1, "vendorTypeID": 1, "orderItems": [
    {"id": 11, "orderItemStatusID": 0, "user_id": 3, "checksID": 1, "productID": 201, "quantity": 1, "productName": "Köfte", "categoryName": "Ana", "serviceTypeName": "Porsiyon"},
    {"id": 12, "orderItemStatusID": 0, "user_id": 3, "checksID": 1, "productID": 201, "quantity": 2, "productName": "Köfte", "categoryName": "Izgara", "serviceTypeName": "Porsiyon"}]}]})");
  const kitchen::Summary s = kitchen::summarize(d);
  EXPECT_EQ(s.keys, (std::vector<std::string>{"Ana", "Izgara"}));
  ASSERT_EQ(s.items.size(), 2u);
  EXPECT_EQ(kitchen::itemsOf(s, "Izgara").size(), 1u);
  EXPECT_DOUBLE_EQ(kitchen::productCount(d, "Izgara", 201, "Porsiyon"), 2.0);
}

// Lines without a product id (the single line of each platform order, a
// separator) are not one dish: each keeps a row of its own with its own
// quantity, beside the product rows, which still sum by product.
TEST(KitchenRules, LinesWithoutAProductIdKeepRowsOfTheirOwn) {
  const KitchenDisplay d = rec::read<KitchenDisplay>(R"({"checks": [
   {"id": 1, "vendorTypeID": 4, "orderItems": [
    {"id": 11, "orderItemStatusID": 0, "user_id": 3, "checksID": 1, "productID": 0, "quantity": 1, "productName": "Paket sipariş", "categoryName": ""}]},
   {"id": 2, "vendorTypeID": 4, "orderItems": [
    {"id": 21, "orderItemStatusID": 0, "user_id": 3, "checksID": 2, "productID": 0, "quantity": 2, "productName": "Paket sipariş", "categoryName": ""}]},
   {"id": 3, "vendorTypeID": 1, "orderItems": [
    {"id": 31, "orderItemStatusID": 0, "user_id": 3, "checksID": 3, "productID": 201, "quantity": 1, "productName": "Köfte", "categoryName": "Ana"},
    {"id": 32, "orderItemStatusID": 0, "user_id": 3, "checksID": 3, "productID": 0, "quantity": 1, "productName": "-----", "categoryName": ""},
    {"id": 33, "orderItemStatusID": 0, "user_id": 3, "checksID": 3, "productID": 201, "quantity": 2, "productName": "Köfte", "categoryName": "Ana"},
    {"id": 34, "orderItemStatusID": 1, "user_id": 3, "checksID": 3, "productID": 0, "quantity": 1, "productName": "İptal", "categoryName": ""}]}]})");
  const kitchen::Summary s = kitchen::summarize(d);
  struct Row {
    std::int64_t id;
    std::string name;
    double count;
  };
  std::vector<Row> rows;
  for (const auto& o : s.items) rows.push_back({o.id, o.productName, kitchen::rowCount(d, o)});
  // The separator (32) divides check 3's card; it is no dish of the summary.
  ASSERT_EQ(rows.size(), 3u);
  const Row expected[] = {{11, "Paket sipariş", 1.0}, {21, "Paket sipariş", 2.0}, {31, "Köfte", 3.0}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i].id, expected[i].id) << i;
    EXPECT_EQ(rows[i].name, expected[i].name) << i;
    EXPECT_DOUBLE_EQ(rows[i].count, expected[i].count) << rows[i].name;
  }
  EXPECT_EQ(s.keys, (std::vector<std::string>{"", "Ana"}));
}

TEST(KitchenRules, SeparatorsAreNoProducts) {
  struct Case {
    std::int64_t productID;
    const char* name;
    bool separator;
  };
  const Case cases[] = {
      {0, "-----", true},          {0, "", true},     {0, "===========", true}, {0, " - - ", true},
      {0, "Paket sipariş", false}, {0, "-1-", false}, {201, "-----", false},    {201, "Köfte", false},
  };
  for (const Case& c : cases) {
    kitchen::OrderItem line;
    line.productID = c.productID;
    line.productName = c.name;
    EXPECT_EQ(kitchen::isSeparator(line), c.separator) << c.productID << " " << c.name;
  }
  // A check of a separator alone gives no summary row and no box.
  const KitchenDisplay d = rec::read<KitchenDisplay>(R"({"checks": [
   {"id": 1, "vendorTypeID": 1, "orderItems": [
    {"id": 11, "orderItemStatusID": 0, "user_id": 3, "checksID": 1, "productID": 0, "quantity": 1, "productName": "-----", "categoryName": ""}]}]})");
  const kitchen::Summary s = kitchen::summarize(d);
  EXPECT_TRUE(s.items.empty());
  EXPECT_TRUE(s.keys.empty());
}

TEST(KitchenRules, MissingListsAndEmptyCategory) {
  KitchenDisplay d = rec::read<KitchenDisplay>(R"({"checks": null})");
  EXPECT_TRUE(d.checks.empty());
  EXPECT_TRUE(kitchen::summarize(d).keys.empty());
  d = rec::read<KitchenDisplay>(R"({"checks": [{"id": 1, "vendorTypeID": 2, "orderItems": [
      {"id": 5, "orderItemStatusID": 0, "user_id": 1, "checksID": 1, "productID": 7, "quantity": 1}]}]})");
  EXPECT_EQ(kitchen::summarize(d).keys, std::vector<std::string>{""});
}

TEST(KitchenRules, RequiredKeysFailTheWholeRecord) {
  // "user_id" is read in snake case only; a camel-case key is no user.
  EXPECT_THROW(rec::read<KitchenDisplay>(R"({"checks": [{"id": 1, "vendorTypeID": 1, "orderItems": [
      {"id": 5, "orderItemStatusID": 0, "userID": 1, "checksID": 1, "productID": 7, "quantity": 1}]}]})"),
               rec::ReadError);
  EXPECT_THROW(rec::read<KitchenDisplay>(R"({"checks": [{"id": 1}]})"), rec::ReadError);
  EXPECT_THROW(rec::read<KitchenDisplay>(R"({"checks": [{"id": 1, "vendorTypeID": 1, "checkNo": 4}]})"),
               rec::ReadError);
}

TEST(KitchenRules, CardColumns) {
  struct Case {
    int width, columns;
  } cases[] = {{1280, 4}, {1120, 4}, {1119, 3}, {320, 1}, {100, 1}, {0, 1}};
  for (const Case& c : cases) EXPECT_EQ(kitchen::cardColumns(c.width), c.columns) << c.width;
}

TEST(KitchenRules, NewOrdersAndResort) {
  const LocalDateTime now = makeLocal(2025, 3, 1, 12, 0, 0);
  EXPECT_TRUE(kitchen::isNew(now - 4min - 59s, now));
  EXPECT_FALSE(kitchen::isNew(now - 5min, now));
  EXPECT_TRUE(kitchen::isNew(now + 10min, now));  // a date in the future counts as new

  std::vector<kitchen::Checks> checks(3);
  checks[0].id = 1, checks[0].lastOrderDate = now - 10min;
  checks[1].id = 2, checks[1].lastOrderDate = now - 3min;
  checks[2].id = 3, checks[2].lastOrderDate = now - 20min;
  EXPECT_FALSE(kitchen::settled(checks, now));
  EXPECT_TRUE(kitchen::settled(checks, now + 2min));
  kitchen::sortOldestFirst(checks);
  EXPECT_EQ(checks[0].id, 3);
  EXPECT_EQ(checks[1].id, 1);
  EXPECT_EQ(checks[2].id, 2);
}

TEST(KitchenRules, ElapsedTexts) {
  const LocalDateTime now = makeLocal(2025, 3, 1, 12, 0, 0);
  EXPECT_EQ(kitchen::elapsedText(now - 125min, now), "02:05");
  EXPECT_EQ(kitchen::elapsedText(now - 99h - 59min, now), "99:59");
  EXPECT_EQ(kitchen::elapsedText(now - 100h, now), "99:99");
  EXPECT_EQ(kitchen::elapsedText(now + 3min, now), "00:00");
}

TEST(KitchenRules, LineTextsAndPaths) {
  kitchen::OrderItem o;
  o.quantity = 1;
  o.serviceTypeName = "Porsiyon";
  o.productName = "Köfte";
  EXPECT_EQ(kitchen::lineText(o), "1.00 x Porsiyon Köfte");
  EXPECT_EQ(kitchen::statusKey(1), "iptal");
  EXPECT_EQ(kitchen::statusKey(2), "ikram");
  EXPECT_EQ(kitchen::statusKey(3), "zai");
  EXPECT_EQ(kitchen::statusKey(7), "");
  EXPECT_EQ(kitchen::lineStatusPath(4, 9, true), "/api/kitchendisplay/update_orderstatus/4/9/1");
  EXPECT_EQ(kitchen::checkReadyPath(4), "/api/kitchendisplay/update_orderstatus/4");
  EXPECT_EQ(kitchen::callWaiterPath(3), "/api/kitchendisplay/call_waiter/3");
  kitchen::Checks empty;
  EXPECT_FALSE(kitchen::waiterOf(empty).has_value());
}

// ---- call board ----------------------------------------------------------------------

namespace {
// Runs a script: "A" a text arrives, "." a tick. Answers the shown text after
// each step ("-" when idle) and counts the sounds.
struct BoardRun {
  std::vector<std::string> shown;
  int sounds = 0;
};
BoardRun script(const std::vector<std::string>& steps) {
  kitchen::CallBoard b;
  BoardRun r;
  for (const std::string& s : steps) {
    if (s == ".") {
      if (b.tick()) ++r.sounds;
    } else {
      b.arrive(s);
      ++r.sounds;
    }
    r.shown.push_back(b.idle() ? "-" : b.shownNumber);
  }
  return r;
}
}  // namespace

TEST(CallBoard, FirstTextStaysUntilTheNinthTick) {
  std::vector<std::string> steps{"A"};
  for (int i = 0; i < 9; ++i) steps.push_back(".");
  BoardRun r = script(steps);
  EXPECT_EQ(r.sounds, 1);
  for (int i = 0; i < 9; ++i) EXPECT_EQ(r.shown[static_cast<std::size_t>(i)], "A") << i;
  EXPECT_EQ(r.shown.back(), "-");
}

TEST(CallBoard, TwoBetweenTicksAndThreeQueued) {
  BoardRun r = script({"A", "B", "."});
  EXPECT_EQ(r.shown, (std::vector<std::string>{"A", "A", "B"}));
  EXPECT_EQ(r.sounds, 3);

  r = script({"D", "A", "B", "C", ".", ".", ".", "."});
  EXPECT_EQ(r.shown, (std::vector<std::string>{"D", "D", "D", "D", "A", "B", "C", "C"}));
  EXPECT_EQ(r.sounds, 7);
}

TEST(CallBoard, EqualTextAndArrivalAfterIdle) {
  BoardRun r = script({"A", ".", "A", "."});
  EXPECT_EQ(r.sounds, 2);  // the repeat sounds on arrival only
  EXPECT_EQ(r.shown.back(), "A");

  std::vector<std::string> steps{"A"};
  for (int i = 0; i < 9; ++i) steps.push_back(".");
  steps.push_back("B");
  steps.push_back(".");
  r = script(steps);
  EXPECT_EQ(r.shown[9], "-");
  EXPECT_EQ(r.shown[10], "B");  // shown at once after the idle time-out
  EXPECT_EQ(r.shown[11], "B");
  EXPECT_EQ(r.sounds, 2);
}

// ---- fire-up --------------------------------------------------------------------------

TEST(FireUpRecords, CategoryBodiesGroupItemsByOrderAndCheck) {
  auto make = [](std::int64_t item, std::int64_t order, std::int64_t check) {
    FireUp f;
    f.orderItemID = item;
    f.orderID = order;
    f.checksID = check;
    f.tableID = 9;
    return f;
  };
  FireUpCategory cat;
  // Items of two orders interleaved; one order over one check.
  cat.fireUp = {make(1, 10, 100), make(2, 20, 200), make(3, 10, 100), make(4, 20, 200), make(5, 30, 300)};
  std::vector<std::string> bodies;
  for (const auto& b : fireup::categoryBodies(cat, 9)) bodies.push_back(b.toJson().dump());
  EXPECT_EQ(bodies,
            (std::vector<std::string>{R"({"orderItemID":[1,3],"orderID":10,"checksID":100,"tableID":9})",
                                      R"({"orderItemID":[2,4],"orderID":20,"checksID":200,"tableID":9})",
                                      R"({"orderItemID":[5],"orderID":30,"checksID":300,"tableID":9})"}));
}

TEST(FireUpRecords, ReadAndBodies) {
  auto tables = rec::readList<FireUpTable>(R"([{"tableID": 5, "tableName": "Salon 1", "fireUpCategory": [
    {"id": 2, "name": "Ana", "fireUp": [
      {"orderItemID": 7, "orderID": 70, "tableID": 5, "checksID": 700, "userID": 3, "fireUpDuration": 0, "fireUpUserID": 0, "categoryName": "Ana", "productLabel": "x"},
      {"orderItemID": 8, "orderID": 71, "tableID": 5, "checksID": 701, "userID": 3, "fireUpDuration": 0, "fireUpUserID": 0, "categoryName": "Ana", "fireUpTime": 12}]},
    {"id": 3, "name": "Boş"}]}])");
  ASSERT_EQ(tables.size(), 1u);
  const FireUpCategory& cat = tables[0].fireUpCategory[0];
  // A category over two orders: one body per order, each with its own items.
  std::vector<std::string> bodies;
  for (const auto& b : fireup::categoryBodies(cat, 5)) bodies.push_back(b.toJson().dump());
  EXPECT_EQ(bodies,
            (std::vector<std::string>{R"({"orderItemID":[7],"orderID":70,"checksID":700,"tableID":5})",
                                      R"({"orderItemID":[8],"orderID":71,"checksID":701,"tableID":5})"}));
  EXPECT_TRUE(fireup::categoryBodies(tables[0].fireUpCategory[1], 5).empty());
  EXPECT_EQ(fireup::itemBody(cat.fireUp[1]).toJson().dump(),
            R"({"orderItemID":[8],"orderID":71,"checksID":701,"tableID":5})");
  EXPECT_EQ(FireUpListParameter{}.toJson().dump(), R"({"userID":0,"tableID":0,"isFireUp":false})");
  // A missing required key loses the whole answer.
  EXPECT_THROW(rec::readList<FireUpTable>(
                   R"([{"tableID": 5, "fireUpCategory": [{"id": 2, "fireUp": [{"orderItemID": 7}]}]}])"),
               rec::ReadError);
  EXPECT_THROW(rec::readList<FireUpTable>(R"([{"tableID": 5, "fireUpCategory": [{"id": 2, "fireUp": [
      {"orderItemID": 7, "orderID": 70, "tableID": 5, "checksID": 700, "userID": 3, "fireUpDuration": 0, "fireUpUserID": 0, "categoryName": "Ana", "productLabel": 4}]}]}])"),
               rec::ReadError);
}
