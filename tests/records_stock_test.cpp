// Stock records: the reading rules of warehouses, categories, stock rows and
// count rows, the writers' key order and number forms, and the query bodies;
// the stock requests against the fake back office.
#include <gtest/gtest.h>

#include <cmath>

#include "Data/Stock.h"
#include "FakeServerFixture.h"
#include "RecordTestUtil.h"
#include "routes_stock.h"

using recordtest::failure;
using recordtest::OJ;

namespace {

// Keys come back in the order the object iterates them, so comparing the result with a literal
// list checks the order of the keys as well as which ones are there.
std::vector<std::string> keysOf(const OJ& j) {
  std::vector<std::string> out;
  for (auto it = j.begin(); it != j.end(); ++it) out.push_back(it.key());
  return out;
}

// The keys stand in the writer's order, because one test compares this object's dump with the
// written text. A key added to the record has to go in at the same place here.
OJ fullWarehouse() {
  return OJ{{"id", 2},   {"isMainWarehouse", true}, {"name", "Ana Depo"}, {"status", 1},
            {"sort", 3}, {"companyID", 1},          {"branchID", 0}};
}

// The keys are deliberately not in the writer's order: "demandBaseUnitQuantity" stands fifth here
// and tenth in the written text. A writer that echoed its input would therefore fail. 24 and 0 are
// integers going into real fields.
OJ fullRow() {
  return OJ{{"id", 11},
            {"currentWarehouseQuantity", 24},
            {"warehouseTransactionUnitQuantity", 5.25},
            {"warehouseBaseUnitQuantity", 240.5},
            {"demandBaseUnitQuantity", 0},
            {"demandBaseUnitID", 1},
            {"demandTransactionUnitID", 2},
            {"productInventoryType", 1},
            {"name", "Ayran"},
            {"categoryType", 1},
            {"categoryID", 4},
            {"serviceTypeID", 1},
            {"transactionUnitName", "Koli"},
            {"baseUnitName", "Adet"},
            {"demandTransactionUnitQuantity", 1.5}};
}

}  // namespace

TEST(StockRecords, WarehouseReadsAndWritesInOrder) {
  const Warehouse w = recordtest::readJ<Warehouse>(fullWarehouse());
  EXPECT_EQ(w.id, 2);
  EXPECT_TRUE(w.isMainWarehouse);
  // The "?" fallback turns an empty optional into a failed comparison instead of a read of a value
  // that is not there.
  EXPECT_EQ(w.name.value_or("?"), "Ana Depo");
  EXPECT_EQ(w.toJson().dump(), fullWarehouse().dump());

  // A missing name becomes an empty optional, which is written as null. The key is not dropped and
  // keeps its third place.
  OJ noName = fullWarehouse();
  noName.erase("name");
  const Warehouse n = recordtest::readJ<Warehouse>(noName);
  EXPECT_FALSE(n.name.has_value());
  EXPECT_TRUE(n.toJson()["name"].is_null());
  EXPECT_EQ(keysOf(n.toJson()), (std::vector<std::string>{"id", "isMainWarehouse", "name", "status", "sort",
                                                          "companyID", "branchID"}));
  // A warehouse that was never read still writes its seven keys, with zeros, false and a null
  // name.
  EXPECT_EQ(Warehouse().toJson().dump(),
            R"({"id":0,"isMainWarehouse":false,"name":null,"status":0,"sort":0,"companyID":0,"branchID":0})");
}

// Required keys missing, null or of another type fail the reading and name
// the key; "name" takes a string, null or nothing.
TEST(StockRecords, WarehouseReadingRules) {
  using recordtest::KeyRule;
  using recordtest::Rule;
  std::vector<KeyRule> rules;
  // These six keys are each listed as required and are expected to be named in the failure under
  // their own spelling.
  for (const char* k : {"id", "isMainWarehouse", "status", "sort", "companyID", "branchID"})
    rules.push_back({k, Rule::Required, k, nullptr});
  rules.push_back({"name", Rule::Nullable, "name", nullptr});
  recordtest::checkKeyRules<Warehouse>("Warehouse", fullWarehouse(), rules,
                                       [](const Warehouse& w) { return OJ(w.toJson()); });
  // 2.0 is dumped with its point, so the reader meets a real number. An id is refused by the kind
  // of number, even when its value is whole.
  OJ fraction = fullWarehouse();
  fraction["id"] = 2.0;
  EXPECT_EQ(failure<Warehouse>(fraction.dump()), "Warehouse.id");
}

TEST(StockRecords, CategoryReadingRulesAndWriter) {
  // One optional text is sent as null and the other is left out. Both end as an empty optional,
  // and both are written as null, so the two inputs cannot be told apart after a round trip.
  const auto c = rec::read<InventoryAndProductCategory>(R"({"id":4,"name":null,"categoryType":2})");
  EXPECT_EQ(c.id, 4);
  EXPECT_FALSE(c.name.has_value());
  EXPECT_FALSE(c.categoryTypeName.has_value());
  EXPECT_EQ(c.toJson().dump(), R"({"id":4,"name":null,"categoryType":2,"categoryTypeName":null})");
  // Each pair is an input and the exact path of its failure, made of the record's name, a point
  // and the key. The last two show that a text that may be missing still fails when it has another
  // type.
  const std::pair<const char*, const char*> bad[] = {
      {R"({"name":"x","categoryType":2})", "InventoryAndProductCategory.id"},
      {R"({"id":4,"name":"x"})", "InventoryAndProductCategory.categoryType"},
      {R"({"id":4.0,"categoryType":2})", "InventoryAndProductCategory.id"},
      {R"({"id":4,"categoryType":2,"name":5})", "InventoryAndProductCategory.name"},
      {R"({"id":4,"categoryType":2,"categoryTypeName":true})",
       "InventoryAndProductCategory.categoryTypeName"},
  };
  for (const auto& [text, path] : bad) EXPECT_EQ(failure<InventoryAndProductCategory>(text), path) << text;
}

// Numbers take integers and reals; ids need integers (3.0 fails); "name"
// missing or null reads as ""; the writer's fifteen keys stand in their own
// order with reals written with a point.
TEST(StockRecords, StockRowNumbersIdsAndWriterOrder) {
  const auto row = recordtest::readJ<InventoryAndProductList>(fullRow());
  EXPECT_DOUBLE_EQ(row.currentWarehouseQuantity, 24.0);
  EXPECT_DOUBLE_EQ(row.warehouseTransactionUnitQuantity, 5.25);
  EXPECT_DOUBLE_EQ(row.demandTransactionUnitQuantity, 1.5);
  EXPECT_TRUE(row.hasTransactionUnit());
  // The comparison is on the raw text because parsing it first would hide the number form: 24 was
  // read and 24.0 is written, and the zero demand comes out as 0.0.
  EXPECT_EQ(row.toJson().dump(),
            R"({"id":11,"currentWarehouseQuantity":24.0,"warehouseTransactionUnitQuantity":5.25,)"
            R"("warehouseBaseUnitQuantity":240.5,"productInventoryType":1,"name":"Ayran","serviceTypeID":1,)"
            R"("transactionUnitName":"Koli","baseUnitName":"Adet","demandBaseUnitQuantity":0.0,)"
            R"("demandTransactionUnitQuantity":1.5,"categoryType":1,"categoryID":4,"demandBaseUnitID":1,)"
            R"("demandTransactionUnitID":2})");

  OJ five = fullRow();
  five["warehouseTransactionUnitQuantity"] = 5;
  EXPECT_DOUBLE_EQ(recordtest::readJ<InventoryAndProductList>(five).warehouseTransactionUnitQuantity, 5.0);

  // Each lambda is called on the spot, so the loop runs over two finished rows, the first without
  // the "name" key and the second with it set to null.
  for (const OJ& nameless : {[] {
                               OJ j = fullRow();
                               j.erase("name");
                               return j;
                             }(),
                             [] {
                               OJ j = fullRow();
                               j["name"] = nullptr;
                               return j;
                             }()}) {
    const auto r = recordtest::readJ<InventoryAndProductList>(nameless);
    EXPECT_EQ(r.name, "");
    // The empty name is written back as "", unlike a warehouse's name, which stays null.
    EXPECT_EQ(r.toJson()["name"], OJ(""));
  }
  // One unit name is removed and the other set to null. Both are written as null, and without a
  // transaction unit name hasTransactionUnit() turns false.
  OJ noUnits = fullRow();
  noUnits.erase("transactionUnitName");
  noUnits["baseUnitName"] = nullptr;
  const auto plain = recordtest::readJ<InventoryAndProductList>(noUnits);
  EXPECT_FALSE(plain.hasTransactionUnit());
  EXPECT_TRUE(plain.toJson()["transactionUnitName"].is_null());
  EXPECT_TRUE(plain.toJson()["baseUnitName"].is_null());

  struct Case {
    const char* key;
    OJ value;  // null: the key is removed
  };
  // A null in this table means removal, so an explicit null for a required key is not tried here.
  // The row with 3.0 reaches the reader as "categoryID":3.0 and fails at
  // "InventoryAndProductList.categoryID".
  const Case bad[] = {
      {"categoryID", 3.0},
      {"id", "11"},
      {"demandBaseUnitQuantity", nullptr},
      {"currentWarehouseQuantity", "5"},
      {"serviceTypeID", nullptr},
      {"name", 5},
      {"transactionUnitName", 1},
      {"productInventoryType", true},
  };
  for (const Case& c : bad) {
    // Each case starts from a fresh full row, so the changed key is the single reason the reading
    // can fail.
    OJ j = fullRow();
    if (c.value.is_null())
      j.erase(c.key);
    else
      j[c.key] = c.value;
    EXPECT_EQ(failure<InventoryAndProductList>(j.dump()), std::string("InventoryAndProductList.") + c.key)
        << c.key << " = " << c.value.dump();
  }
}

TEST(StockRecords, QueryBodiesAndDemand) {
  // Only the branch comes from the caller; the page, its size and the status are fixed by
  // forBranch().
  EXPECT_EQ(WarehouseParamater::forBranch(7).toJson().dump(),
            R"({"id":0,"pageIndex":1,"pageSize":999,"branchID":7,"status":1})");
  // The arguments are branch, category type and warehouse, in that order. Three different numbers
  // are used because swapped integers would still compile: 7, 3 and 9 must land in branchID,
  // categoryType and wareHouseID.
  EXPECT_EQ(WarehouseProductDemandCategoriesParameter::make(7, 3, 9).toJson().dump(),
            R"({"branchID":7,"id":0,"categoryType":3,"name":null,"wareHouseID":9})");

  // An empty demand still writes its list as [] while the unset note becomes null.
  InventoryDemand empty;
  EXPECT_EQ(empty.toJson().dump(),
            R"({"inventoryList":[],"note":null,"sourceWarehouseID":0,"targetWarehouseID":0})");
  InventoryDemand d;
  d.inventoryList.push_back(recordtest::readJ<InventoryAndProductList>(fullRow()));
  d.note = "iki satır\nnot";
  d.sourceWarehouseID = 1;
  d.targetWarehouseID = 2;
  const OJ j = d.toJson();
  EXPECT_EQ(keysOf(j),
            (std::vector<std::string>{"inventoryList", "note", "sourceWarehouseID", "targetWarehouseID"}));
  // The nested row must match what the row writes on its own, so the demand adds no second form
  // for stock rows.
  EXPECT_EQ(j["inventoryList"][0].dump(), d.inventoryList[0].toJson().dump());
  EXPECT_EQ(j["note"], OJ("iki satır\nnot"));
}

// Every key optional; null keeps the default; wrong types fail; the writer
// leaves "categoryName" out and writes reals with a point.
TEST(StockRecords, CountRowReadsLooselyAndWritesElevenKeys) {
  // This input mixes the loose cases: "baseUnitName" is null, three keys are missing, and
  // "quantity" and "multipler" are integers. The texts become "", the missing id becomes 0, and
  // the two numbers are written as 12.0 and 1.0.
  const auto c = rec::read<InventoryCountReport>(
      R"({"inventoryCategoryID":1,"name":"Ayran","categoryName":"İçecek","baseUnitName":null,)"
      R"("inventoryProductID":11,"quantity":12,"update_quantity":7.25,"multipler":1,"warehouseID":2})");
  EXPECT_EQ(c.baseUnitName, "");
  EXPECT_EQ(c.categoryName, "İçecek");
  EXPECT_DOUBLE_EQ(c.quantity, 12.0);
  EXPECT_EQ(c.toJson().dump(),
            R"({"baseUnitName":"","inventoryCategoryID":1,"name":"Ayran","inventoryProductTypeName":"",)"
            R"("transactionUnitName":"","inventoryProductID":11,"quantity":12.0,"update_quantity":7.25,)"
            R"("inventoryProductUnitTypeID":0,"multipler":1.0,"warehouseID":2})");
  const auto none = rec::read<InventoryCountReport>("{}");
  EXPECT_EQ(none.name, "");
  EXPECT_EQ(none.warehouseID, 0);
  // Loose reading covers absence, not type: 2.0 is no id and "12" in quotes is no quantity,
  // although the bare integer 12 was accepted above.
  EXPECT_EQ(failure<InventoryCountReport>(R"({"warehouseID":2.0})"), "InventoryCountReport.warehouseID");
  EXPECT_EQ(failure<InventoryCountReport>(R"({"quantity":"12"})"), "InventoryCountReport.quantity");
  EXPECT_EQ(failure<InventoryCountReport>(R"({"name":1})"), "InventoryCountReport.name");
}

TEST(StockRecords, TypedQuantities) {
  struct Case {
    const char* text;
    bool comma;
    std::optional<double> want;
  };
  // With the flag set, a comma or a point may mark the decimals, but two commas are refused.
  // Without it "2,5" gives nothing rather than being cut to 2. Spaces around the number are
  // allowed, and "1e999", too large for a double, gives no value instead of infinity.
  const Case cases[] = {
      {"7,25", true, 7.25},          {"7.25", true, 7.25},
      {"7,2,5", true, std::nullopt}, {"abc", true, std::nullopt},
      {"", true, std::nullopt},      {" 3 ", false, 3.0},
      {"2,5", false, std::nullopt},  {"2.5", false, 2.5},
      {"-1.5", false, -1.5},         {"+2", false, 2.0},
      {"1e2", false, 100.0},         {"nan", false, std::nullopt},
      {"inf", false, std::nullopt},  {"1e999", false, std::nullopt},
      {"+-1", false, std::nullopt},  {".5", false, 0.5},
  };
  for (const Case& c : cases) EXPECT_EQ(stock::parseQuantity(c.text, c.comma), c.want) << c.text;
}

TEST(StockRecords, TypedCounts) {
  // A count is 0 or more: a negative number is no count.
  const std::pair<const char*, std::optional<double>> cases[] = {
      {"7,25", 7.25},          {"0", 0.0},   {"-0", 0.0},        {"-5", std::nullopt},
      {"-0,5", std::nullopt},  {"12", 12.0}, {"", std::nullopt}, {"x7", std::nullopt},
      {"-1e-9", std::nullopt},
  };
  for (const auto& [text, want] : cases) EXPECT_EQ(stock::parseCount(text), want) << text;
  // Equality cannot tell -0.0 from 0.0, so the table passes either way. The sign bit is what shows
  // that the minus is gone.
  EXPECT_FALSE(std::signbit(*stock::parseCount("-0")));
}

// The requests against the fake back office: bodies as sent, lists as read,
// one bad element losing the whole list.
class StockRequests : public kestrun::test::FakeServerTest {
 protected:
  // The base set-up comes first because the following lines use the fixture's office, and the
  // stock routes are in place before the login.
  void SetUp() override {
    FakeServerTest::SetUp();
    routes = &addStockRoutes(*office);
    login();
  }
  // Points at the object addStockRoutes() returned by reference and is not freed here. Tests use
  // it to change what the office answers and to look at what was saved.
  StockRoutes* routes = nullptr;
};

TEST_F(StockRequests, ListsAndBodies) {
  using kestrun::test::run;
  auto cats = run(stock::getCategories(WarehouseProductDemandCategoriesParameter::make(1, 0, 0)));
  ASSERT_TRUE(cats.ok());
  EXPECT_EQ(cats.value.size(), routes->categories.size());
  auto rows = run(stock::getProducts(WarehouseProductDemandCategoriesParameter::make(1, 0, 1)));
  ASSERT_TRUE(rows.ok());
  ASSERT_EQ(rows.value.size(), 3u);
  EXPECT_EQ(rows.value[1].name, "Pirinç");
  EXPECT_EQ(office->requestsTo(stock::kProducts).back().json().dump(),
            R"({"branchID":1,"id":0,"categoryType":0,"name":null,"wareHouseID":1})");

  // One stock row whose category id is 3.0 loses the list.
  routes->products[1][2]["categoryID"] = 3.0;
  rows = run(stock::getProducts(WarehouseProductDemandCategoriesParameter::make(1, 0, 1)));
  EXPECT_TRUE(rows.unreadable);
  EXPECT_TRUE(rows.value.empty());
  EXPECT_EQ(stock::failureText(rows), stock::unreadableText());

  // The scripted refusal carries 200 and a text. The result must still not be ok, and the text of
  // the refusal is what the user gets, not the unreadable message.
  office->script(stock::kWarehouses, FakeBackOffice::invalid("Yetkiniz yok", 200));
  auto ws = run(stock::getWarehouses(WarehouseParamater::forBranch(1)));
  EXPECT_FALSE(ws.ok());
  EXPECT_EQ(stock::failureText(ws), "Yetkiniz yok");

  InventoryCountReport r;
  r.inventoryProductID = 11;
  r.warehouseID = 1;
  // The stock on record is 24 and the counted amount 20. After saving, the sent body holds 20.0
  // under "update_quantity", and the office's own row has 20.0 as its "quantity".
  r.quantity = 24;
  r.update_quantity = 20;
  EXPECT_TRUE(run(stock::saveCount({r})).ok());
  ASSERT_EQ(routes->savedCounts.size(), 1u);
  EXPECT_EQ(routes->savedCounts[0][0]["update_quantity"], OJ(20.0));
  EXPECT_EQ(routes->counts[1][0]["quantity"], OJ(20.0));
}
