// Sales, bills, orders and lines; platform order rows and details; the
// package filter; customers; the new-order body.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Fixtures.h"
#include "Models/Checks.h"
#include "Models/Customers.h"
#include "Models/NewOrders.h"
#include "Models/PackageFilter.h"
#include "Models/Parameters.h"
#include "Models/VendorOrderDetail.h"
#include "Session/Session.h"

namespace {

using OJ = nlohmann::ordered_json;

std::string fixtureText(const std::string& name) {
  return fixtures::text("orders", name);
}
// The fixture as compact JSON in its own key order.
std::string compact(const std::string& name) {
  // Parsing and dumping removes the layout, so fixture files may be indented while the comparison
  // with toJson().dump() stays exact in key order and number format.
  return OJ::parse(fixtureText(name)).dump();
}

template <class T>
T readJ(const OJ& j) {
  // Goes through text, so the tests use the same entry point as a body that arrives as a string.
  return rec::read<T>(j.dump());
}

// The path of the reading error, or "" when the reading succeeded.
template <class T>
std::string failure(const OJ& j) {
  // Just ReadError is caught. Another exception leaves this function and fails the test instead of
  // passing for a reading error.
  try {
    (void)readJ<T>(j);
  } catch (const rec::ReadError& e) {
    // Paths alternate keys and record names: "Checks.check[0].Check.orders" is the key orders of
    // the first bill of a sale.
    return e.path();
  }
  return "";
}

std::vector<std::string> keysOf(const OJ& j) {
  std::vector<std::string> keys;
  // ordered_json iterates in insertion order, so comparing the result with a list also checks the
  // order in which a writer emits its keys.
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

// The smallest maps each reader accepts.
OJ minimalChecks() {
  // EachRequiredKeyMissingNullOrMistypedFailsTheRead walks exactly these keys, so an optional key
  // added here would break it: removing that key would not fail the read. The list tests use the
  // map as the shell to which they add one key.
  return OJ{{"vendorDeliveryTypeID", 0}, {"id", 1},       {"periodsID", 2},   {"companyID", 3}, {"userID", 4},
            {"customerID", 0},           {"vendorID", 0}, {"vendorTypeID", 1}};
}
OJ minimalCheck() {
  // checksID 9001 differs from the id 1 of minimalChecks, and the list tests nest the one in the
  // other: the reader does not compare the ids of the levels.
  return OJ{{"checkNo", 1},     {"printBillUserID", 0}, {"id", 501},
            {"checksID", 9001}, {"companyID", 5},       {"userID", 8}};
}
OJ minimalOrders() {
  return OJ{{"orderNo", 1}, {"id", 601}, {"checkID", 501}, {"userID", 8}, {"companyID", 5}};
}
// Serves both to build minimalItem and as the list the required-key test walks, so a key that
// becomes required is added in this one place.
const std::vector<std::string> kItemRequired = {
    "categoryID",     "orderItemStatusID", "langID",           "id",
    "ordersID",       "checkID",           "companyID",        "productID",
    "productPriceID", "parentID",          "quantity",         "status",
    "cookTypeID",     "productTypeID",     "amount",           "serviceTypeID",
    "costAmount",     "taxAmount",         "productPriceTagID"};
// Zero is accepted by the whole-number keys and by the decimal ones, so the loop needs no type per
// key. Tests that need two distinct lines pass their own id.
OJ minimalItem(std::int64_t id = 701) {
  OJ j = OJ::object();
  for (const auto& k : kItemRequired) j[k] = 0;
  j["id"] = id;
  j["quantity"] = 1.0;
  return j;
}

// ------------------------------------------------------------------- Checks

TEST(Checks, ThreeLevelAnswerIsWrittenBackInTheWritersKeyOrder) {
  const Checks c = rec::read<Checks>(fixtureText("checks_answer.json"));
  // Compared as text against a second fixture, since the written form has fewer keys than the
  // answer and another order. A change in key order or number format fails here.
  EXPECT_EQ(c.toJson().dump(), compact("checks_written.json"));

  // Read-only keys are kept on the record although they are not written.
  EXPECT_EQ(c.invoiceNo, "A-17");
  EXPECT_EQ(c.cashRegisterSerialNo, "PAV123");
  EXPECT_TRUE(c.isVendorCollect);
  EXPECT_EQ(c.cashRegisterReceiptNo, 45);
  EXPECT_EQ(c.cashRegisterReceiptZNo, 3);
  EXPECT_EQ(c.vendorCheckNo, "TY-9");
  EXPECT_EQ(c.checkNo, 12);
  EXPECT_EQ(c.vendorOrderID, "ord-77");
  EXPECT_EQ(c.vendorName, "Trendyol");
  EXPECT_EQ(c.scheduledDeliveryTime, makeLocal(2024, 3, 5, 10, 0, 0));
  EXPECT_FALSE(c.isVendorConfirm.has_value());

  // "not a bill" is skipped; the number 5 among the sub-lines too.
  ASSERT_EQ(c.check.size(), 1u);
  // ASSERT rather than EXPECT before an element is used: a wrong size has to end the test, because
  // indexing past the end of a vector is undefined.
  ASSERT_EQ(c.check[0].orders.size(), 1u);
  const auto& lines = c.check[0].orders[0].ordersItem;
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_TRUE(lines[0].isPrintCategory);
  EXPECT_EQ(lines[0].fireUpUserID, 7);
  ASSERT_EQ(lines[0].ordersItems.size(), 1u);
  EXPECT_EQ(lines[0].ordersItems[0].parentID, 701);
  // The reader does not nest lines by parentID. A sub-line sent flat stays a separate element of
  // ordersItem, while one sent inside ordersItems stays under its parent.
  EXPECT_EQ(lines[1].parentID, 701);  // a flat sub-line beside its parent
  EXPECT_TRUE(lines[1].ordersItems.empty());
  EXPECT_FALSE(lines[1].createDate.has_value());  // "" is not a date
  EXPECT_EQ(c.check[0].orders[0].createDate, makeLocal(2024, 3, 5, 9, 8, 30, 250000));
  EXPECT_FALSE(c.check[0].closeDate.has_value());  // never read
}

TEST(Checks, EachRequiredKeyMissingNullOrMistypedFailsTheRead) {
  for (const auto& key : keysOf(minimalChecks())) {
    // Four faults per key: the marker "missing" removes it, then null, a number written as text,
    // and a fraction. "7" and 1.5 failing shows that the reader neither parses text nor rounds for
    // these keys.
    for (const OJ& bad : {OJ("missing"), OJ(nullptr), OJ("7"), OJ(1.5)}) {
      OJ j = minimalChecks();
      if (bad == "missing")
        j.erase(key);
      else
        j[key] = bad;
      EXPECT_EQ(failure<Checks>(j), "Checks." + key) << key << " = " << bad.dump();
    }
  }
}

TEST(Checks, EightRequiredKeysAloneGiveABlankSale) {
  const Checks c = readJ<Checks>(minimalChecks());
  EXPECT_EQ(c.id, 1);
  EXPECT_EQ(c.amount, 0.0);
  // One check for three dates: the expression is true as soon as one of them has a value.
  EXPECT_FALSE(c.createDate || c.closeDate || c.scheduledDeliveryTime);
  EXPECT_FALSE(c.isVendorConfirm.has_value());
  EXPECT_FALSE(c.vendorOrderSourcaData.has_value());
  EXPECT_TRUE(c.checksTable.empty());
  EXPECT_TRUE(c.check.empty());
}

TEST(Checks, NumbersAndTypesOfOptionalKeys) {
  // A row sets one key and states both amounts, so a value that landed in the wrong field would
  // show. The amounts of a failing row are not looked at.
  struct Case {
    const char* key;
    OJ value;
    bool fails;
    double amount, serviceFee;
  };
  const std::vector<Case> cases = {
      {"amount", 0, false, 0, 0},
      {"amount", 125.5, false, 125.5, 0},
      {"amount", 125, false, 125.0, 0},
      {"amount", "125", true, 0, 0},
      {"serviceFee", nullptr, false, 0, 0},
      {"serviceFee", 12, false, 0, 12.0},
      {"checkNo", "12", true, 0, 0},
      {"isVendorConfirm", 1, true, 0, 0},
      {"vendorLogo", 5, true, 0, 0},                 // read and dropped, but typed
      {"orderRedirectByBranchID", "x", true, 0, 0},  // read and dropped, but typed
      {"vendorTypeName", nullptr, false, 0, 0},
      {"createDate", 5, false, 0, 0},  // a bad date never fails the read
      {"createDate", "", false, 0, 0},
  };
  for (const auto& tc : cases) {
    OJ j = minimalChecks();
    j[tc.key] = tc.value;
    if (tc.fails) {
      EXPECT_EQ(failure<Checks>(j), std::string("Checks.") + tc.key) << tc.key << tc.value.dump();
      // There is no record to look at when the read fails; reading again below would throw.
      continue;
    }
    const Checks c = readJ<Checks>(j);
    // A whole number is accepted for a decimal field: 125 arrives as 125.0. null gives the default
    // 0 for serviceFee, whereas text such as "125" fails the read of amount.
    EXPECT_EQ(c.amount, tc.amount) << tc.key;
    EXPECT_EQ(c.serviceFee, tc.serviceFee) << tc.key;
    // Holds for the two createDate rows as well: neither 5 nor "" fails the sale, and both leave
    // the date empty.
    EXPECT_FALSE(c.createDate.has_value()) << tc.key;
  }
  OJ j = minimalChecks();
  j["amount"] = 125;
  // An amount read from the integer 125 is written as 125.0. The comma in the searched text pins
  // the end of the number, so 125.05 would not match.
  EXPECT_NE(readJ<Checks>(j).toJson().dump().find("\"amount\":125.0,"), std::string::npos);
}

// Which lists skip what is not an object, which fail, and what a value that
// is not a list does.
TEST(Checks, ListToleranceDiffersPerList) {
  // build makes the input, failsAt is the start of the expected error path, and count reads the
  // input again and returns the size of the list in question. In rows with a failsAt, count is not
  // called and expected has no effect.
  struct Case {
    const char* what;
    std::function<OJ()> build;
    std::string failsAt;  // "" when the read succeeds
    std::function<std::size_t(const OJ&)> count;
    std::size_t expected;
  };
  // This helper and the three below return closures that own a copy of the value, so the rows stay
  // valid after the temporaries passed in are gone. Each puts the value one level deeper: sale,
  // bill, order, line.
  auto checksWith = [](const char* key, OJ value) {
    return [key, value] {
      OJ j = minimalChecks();
      j[key] = value;
      return j;
    };
  };
  auto checkWithOrders = [](OJ value) {
    return [value] {
      OJ bill = minimalCheck();
      bill["orders"] = value;
      OJ j = minimalChecks();
      j["check"] = OJ::array({bill});
      return j;
    };
  };
  auto orderWithItems = [](OJ value) {
    return [value] {
      OJ order = minimalOrders();
      order["ordersItem"] = value;
      OJ bill = minimalCheck();
      bill["orders"] = OJ::array({order});
      OJ j = minimalChecks();
      j["check"] = OJ::array({bill});
      return j;
    };
  };
  // A sub-line is read by the same reader as its parent, so the maps in the value have to be
  // complete lines, as minimalItem gives them.
  auto itemWithSubLines = [](OJ value) {
    return [value] {
      OJ item = minimalItem();
      item["ordersItems"] = value;
      OJ order = minimalOrders();
      order["ordersItem"] = OJ::array({item});
      OJ bill = minimalCheck();
      bill["orders"] = OJ::array({order});
      OJ j = minimalChecks();
      j["check"] = OJ::array({bill});
      return j;
    };
  };
  // The counters read the sale anew and go down with at(), which throws if an outer level is empty
  // instead of reading outside the vector.
  auto bills = [](const OJ& j) { return readJ<Checks>(j).check.size(); };
  auto tablesOf = [](const OJ& j) { return readJ<Checks>(j).checksTable.size(); };
  auto ordersOf = [](const OJ& j) { return readJ<Checks>(j).check.at(0).orders.size(); };
  auto linesOf = [](const OJ& j) { return readJ<Checks>(j).check.at(0).orders.at(0).ordersItem.size(); };
  auto subLinesOf = [](const OJ& j) {
    return readJ<Checks>(j).check.at(0).orders.at(0).ordersItem.at(0).ordersItems.size();
  };
  const OJ table = {{"id", 1},        {"tableID", 2},     {"guid", nullptr},    {"recentTableID", 0},
                    {"companyID", 5}, {"checksID", 9001}, {"tableStatusID", 2}, {"status", 1}};

  // check, orders and ordersItems drop elements that are not maps, while checksTable and
  // ordersItem fail on them. For a value that is not a list, check, checksTable and ordersItem
  // fail, while orders and ordersItems read as empty. Tolerance ends at the map itself: a sub-line
  // with just an id fails at categoryID, the first required key it lacks.
  const std::vector<Case> cases = {
      {"check: map and number", checksWith("check", OJ::array({minimalCheck(), 5})), "", bills, 1},
      {"check: not a list", checksWith("check", "x"), "Checks.check", bills, 0},
      {"check: null", checksWith("check", nullptr), "", bills, 0},
      {"checksTable: map", checksWith("checksTable", OJ::array({table})), "", tablesOf, 1},
      {"checksTable: number", checksWith("checksTable", OJ::array({table, 5})),
       "Checks.checksTable[1].ChecksTable", tablesOf, 0},
      {"checksTable: not a list", checksWith("checksTable", "x"), "Checks.checksTable", tablesOf, 0},
      {"orders: not a list", checkWithOrders("x"), "", ordersOf, 0},
      {"orders: map and number", checkWithOrders(OJ::array({minimalOrders(), true})), "", ordersOf, 1},
      {"ordersItem: number", orderWithItems(OJ::array({5})),
       "Checks.check[0].Check.orders[0].Orders.ordersItem[0].OrdersItem", linesOf, 0},
      {"ordersItem: not a list", orderWithItems("x"), "Checks.check[0].Check.orders[0].Orders.ordersItem",
       linesOf, 0},
      {"ordersItems: two maps", itemWithSubLines(OJ::array({minimalItem(702), minimalItem(703)})), "",
       subLinesOf, 2},
      {"ordersItems: null", itemWithSubLines(nullptr), "", subLinesOf, 0},
      {"ordersItems: not a list", itemWithSubLines(5), "", subLinesOf, 0},
      {"ordersItems: bad sub-line", itemWithSubLines(OJ::array({OJ{{"id", 1}}})),
       "Checks.check[0].Check.orders[0].Orders.ordersItem[0].OrdersItem.ordersItems[0].OrdersItem.categoryID",
       subLinesOf, 0},
  };
  for (const auto& tc : cases) {
    const OJ j = tc.build();
    const std::string path = failure<Checks>(j);
    if (!tc.failsAt.empty()) {
      // Compared as a prefix, so a row may give the path down to the record and leave open what
      // follows.
      EXPECT_EQ(path.substr(0, tc.failsAt.size()), tc.failsAt) << tc.what << ": " << path;
      EXPECT_FALSE(path.empty()) << tc.what;
      continue;
    }
    EXPECT_EQ(path, "") << tc.what;
    // count reads the input without catching anything, so it runs after a successful read;
    // otherwise its exception would end the test and hide the remaining rows.
    if (path.empty()) {
      EXPECT_EQ(tc.count(j), tc.expected) << tc.what;
    }
  }
}

TEST(Checks, BlankRecordsWriteEveryKey) {
  const OJ sale = Checks().toJson();
  // The number of keys is pinned, so a key added to the writer or lost from it shows up here even
  // when no other test names it.
  EXPECT_EQ(sale.size(), 24u);
  EXPECT_EQ(sale["checksTable"], OJ::array());
  EXPECT_EQ(sale["check"], OJ::array());
  EXPECT_TRUE(sale["createDate"].is_null());

  const OJ line = OrdersItem().toJson();
  EXPECT_EQ(line.size(), 38u);
  // The levels write a missing date differently: a line gives an empty string, a sale gives null.
  EXPECT_EQ(line["createDate"], "");
  EXPECT_TRUE(line["cookTypeName"].is_null());
  // The two fields are read but must not appear in the written line. find() is used because
  // operator[] on a const object requires the key to exist.
  EXPECT_EQ(line.find("isPrintCategory"), line.end());
  EXPECT_EQ(line.find("fireUpUserID"), line.end());

  const OJ bill = Check().toJson();
  EXPECT_EQ(keysOf(bill), (std::vector<std::string>{"checkNo", "printBillUserID", "printBillUserName",
                                                    "userName", "id", "checksID", "companyID", "userID",
                                                    "createDate", "closeDate", "orders"}));
  Check dated;
  dated.closeDate = makeLocal(2024, 1, 1);
  // closeDate of a bill is written as null even when the field is set. The key itself has to stay,
  // as the list above shows.
  EXPECT_TRUE(dated.toJson()["closeDate"].is_null());
}

TEST(Checks, OrderDateIsNoneWhenAbsentAndTheReadingTimeWhenUnreadable) {
  struct Case {
    OJ value;  // "absent" leaves the key out
    enum { None, Now, Given } expect;
  };
  // Differs from the sale's own createDate, for which 5 and "" give no date: an order takes the
  // time of reading when the key holds something unreadable, and stays without a date when the key
  // is absent or null.
  const std::vector<Case> cases = {{"absent", Case::None},
                                   {nullptr, Case::None},
                                   {5, Case::Now},
                                   {"", Case::Now},
                                   {"2024-03-05T09:08:30", Case::Given}};
  for (const auto& tc : cases) {
    OJ j = minimalOrders();
    if (tc.value != "absent") j["createDate"] = tc.value;
    // The clock is read before and after, so the test can check that the date lies between the two
    // without knowing its exact value.
    const LocalDateTime before = localNow();
    const Orders o = readJ<Orders>(j);
    const LocalDateTime after = localNow();
    switch (tc.expect) {
      case Case::None:
        EXPECT_FALSE(o.createDate.has_value()) << tc.value.dump();
        break;
      case Case::Now:
        ASSERT_TRUE(o.createDate.has_value()) << tc.value.dump();
        EXPECT_GE(*o.createDate, before);
        EXPECT_LE(*o.createDate, after);
        break;
      case Case::Given:
        EXPECT_EQ(o.createDate, makeLocal(2024, 3, 5, 9, 8, 30));
        break;
    }
  }
  // An order without a date writes null and not the current time, so writing does not invent a
  // date.
  EXPECT_TRUE(readJ<Orders>(minimalOrders()).toJson()["createDate"].is_null());
}

TEST(Checks, LineAmountsAndRequiredKeys) {
  OJ j = minimalItem();
  // The integer 0 is accepted for the decimal amount. taxRate and selectedQuantity are not in the
  // input and show their defaults.
  j["amount"] = 0;
  const OrdersItem line = readJ<OrdersItem>(j);
  EXPECT_EQ(line.amount, 0.0);
  EXPECT_EQ(line.taxRate, 0.0);
  EXPECT_EQ(line.selectedQuantity, 0.0);

  // Missing and null are treated alike for these keys: both fail, and the path names the key that
  // was changed.
  for (const auto& key : kItemRequired) {
    OJ missing = minimalItem();
    missing.erase(key);
    EXPECT_EQ(failure<OrdersItem>(missing), "OrdersItem." + key);
    OJ null = minimalItem();
    null[key] = nullptr;
    EXPECT_EQ(failure<OrdersItem>(null), "OrdersItem." + key);
  }
  OJ textNumber = minimalItem();
  // Types are strict in both directions: text is not turned into a number, nor a number into text,
  // even for the optional note.
  textNumber["quantity"] = "2";
  EXPECT_EQ(failure<OrdersItem>(textNumber), "OrdersItem.quantity");
  OJ numberText = minimalItem();
  numberText["note"] = 5;
  EXPECT_EQ(failure<OrdersItem>(numberText), "OrdersItem.note");
}

TEST(Checks, CopyOfALineDropsSubLinesAndUnwrittenFields) {
  const Checks c = rec::read<Checks>(fixtureText("checks_answer.json"));
  OrdersItem source = c.check[0].orders[0].ordersItem[0];
  // Set on a local copy of the line, so that the dropped selection below is a real change from 2
  // to 0 and not a default that was there before.
  source.selectedQuantity = 2;
  const OrdersItem copy = source.copy();
  EXPECT_FALSE(copy.isPrintCategory);
  EXPECT_EQ(copy.fireUpUserID, 0);
  EXPECT_EQ(copy.selectedQuantity, 0.0);
  EXPECT_TRUE(copy.ordersItems.empty());
  // copy() leaves the source as it was; its sub-line is still there.
  EXPECT_EQ(source.ordersItems.size(), 1u);
  EXPECT_EQ(copy.createDate, source.createDate);
  // Every written key other than the sub-lines survives.
  OJ a = source.toJson(), b = copy.toJson();
  // The sub-lines are the one written difference that is expected, so they are removed on both
  // sides before the rest is compared.
  a.erase("ordersItems");
  b.erase("ordersItems");
  EXPECT_EQ(a, b);
  // A line without a date stays without one.
  EXPECT_FALSE(c.check[0].orders[0].ordersItem[1].copy().createDate.has_value());
}

TEST(Checks, ItemKeysOfLinesChosenForPayment) {
  std::vector<OrdersItem> lines(4);
  lines[0].orderItemKey = "k-1";
  lines[0].selectedQuantity = 1;
  lines[1].orderItemKey = "k-2";  // not chosen
  lines[2].orderItemKey = "k-3";
  lines[2].selectedQuantity = 2.5;
  lines[3].orderItemKey = "k-4";
  lines[3].selectedQuantity = -1;
  // A line counts as chosen when its selectedQuantity is above zero, so 0 and -1 are left out.
  // Each chosen line adds its key, the quantity with a decimal part in brackets and a comma, which
  // also follows the last entry: 1 becomes "k-1[1.0],".
  EXPECT_EQ(selectedOrderItemKeys(lines), "k-1[1.0],k-3[2.5],");
  EXPECT_EQ(selectedOrderItemKeys({}), "");
}

// ------------------------------------------------------------- ChecksVendor

TEST(ChecksVendor, CheckNoIsTheOnlyRequiredKey) {
  const ChecksVendor row = readJ<ChecksVendor>(OJ{{"checkNo", 3}});
  EXPECT_EQ(row.checkNo, 3);
  // orderCount starts at 1, not at 0, when the answer does not give it.
  EXPECT_EQ(row.orderCount, 1);
  EXPECT_EQ(row.vendorType, VendorType::Undefined);
  EXPECT_FALSE(row.isVendorConfirm);
  EXPECT_FALSE(row.userName.has_value());
  EXPECT_FALSE(row.vendorLogo.has_value());
  // The loop goes over pointers to the members, so the optionals themselves are inspected without
  // being copied.
  for (const OptDateTime* d :
       {&row.createDate, &row.closeDate, &row.preparedDate, &row.dispatchedDate, &row.deliveredDate,
        &row.scheduledDeliveryTime, &row.courierEstimatedArrivalDate})
    EXPECT_FALSE(d->has_value());

  EXPECT_EQ(failure<ChecksVendor>(OJ::object()), "ChecksVendor.checkNo");
  EXPECT_EQ(failure<ChecksVendor>(OJ{{"checkNo", nullptr}}), "ChecksVendor.checkNo");
  EXPECT_EQ(failure<ChecksVendor>(OJ{{"checkNo", 3}, {"orderCount", "2"}}), "ChecksVendor.orderCount");
  EXPECT_EQ(failure<ChecksVendor>(OJ{{"checkNo", 3}, {"vendorOrderID", 9}}), "ChecksVendor.vendorOrderID");
  // A createDate of the wrong type is ignored, whereas a wrong orderCount or vendorOrderID fails
  // the row.
  EXPECT_EQ(failure<ChecksVendor>(OJ{{"checkNo", 3}, {"createDate", 9}}), "");

  const ChecksVendor nullConfirm = readJ<ChecksVendor>(OJ{{"checkNo", 3}, {"isVendorConfirm", nullptr}});
  // isVendorConfirm is a plain bool in this record, so null becomes false. In Checks it is
  // optional and stays empty.
  EXPECT_FALSE(nullConfirm.isVendorConfirm);
}

TEST(ChecksVendor, ChannelNumbers) {
  // A row holds the number read, the channel it maps to and the number written. An unknown number
  // such as 7 does not fail the read: it becomes Undefined and is written as 0, so the original
  // number is lost.
  const std::vector<std::tuple<int, VendorType, int>> cases = {{4, VendorType::Paket, 4},
                                                               {2, VendorType::GelAL, 2},
                                                               {7, VendorType::Undefined, 0},
                                                               {0, VendorType::Undefined, 0}};
  for (const auto& [in, member, out] : cases) {
    const ChecksVendor row = readJ<ChecksVendor>(OJ{{"checkNo", 1}, {"vendorTypeID", in}});
    EXPECT_EQ(row.vendorType, member) << in;
    EXPECT_EQ(row.toJson()["vendorTypeID"], out) << in;
  }
}

TEST(ChecksVendor, RowIsWrittenWithItsTwentyThreeKeys) {
  const ChecksVendor row = rec::read<ChecksVendor>(fixtureText("vendor_row.json"));
  // The written fixture fixes which keys go out and in which order; the checks after it cover
  // fields that are held on the row in memory.
  EXPECT_EQ(row.toJson().dump(), compact("vendor_row_written.json"));
  // Read-only fields are kept.
  EXPECT_EQ(row.closedUser, "Mehmet");
  EXPECT_EQ(row.orderCount, 3);
  EXPECT_EQ(row.vendorShortName, "Kadıköy");
  EXPECT_EQ(row.netAmount, 180.0);
  EXPECT_EQ(row.navigationAddress, "40.99,29.02");
  EXPECT_EQ(row.deliveredDate, makeLocal(2024, 3, 5, 12, 40, 0));
  EXPECT_EQ(row.restaurantWebSiteID, 2);
}

// ------------------------------------------------------- VendorOrderDetail

TEST(VendorOrderDetail, ReadsTheSaleAndWritesSixKeys) {
  const VendorOrderDetail d = rec::read<VendorOrderDetail>(fixtureText("vendor_detail.json"));
  EXPECT_EQ(d.autoConfirmTimeOut, 120);
  EXPECT_EQ(d.customer.name, "Zeynep");
  EXPECT_EQ(d.customerAddress.id, 77);
  // The key checksVendor is read as a full Checks, not as the shorter ChecksVendor row; the error
  // paths in the next test show the same.
  EXPECT_EQ(d.checksVendor.id, 9100);
  EXPECT_EQ(d.checksVendor.vendorOrderID, "TY-1234");
  EXPECT_EQ(d.checksVendor.createDate, makeLocal(2024, 3, 5, 12, 0, 0));
  // The sale and autoConfirmTimeOut are read but not written, so the written text cannot be read
  // back as a VendorOrderDetail: autoConfirmTimeOut is required.
  EXPECT_EQ(keysOf(d.toJson()),
            (std::vector<std::string>{"customer", "customerAddress", "paymentNote", "vendorNote",
                                      "vendorOrderID", "paymentRequestTypeName"}));
  EXPECT_EQ(d.toJson()["customer"], d.customer.toJson());
  EXPECT_EQ(d.toJson()["vendorNote"], "Zil çalışmıyor");
  EXPECT_TRUE(d.toJson()["paymentRequestTypeName"].is_null());
}

TEST(VendorOrderDetail, FailuresAndTheBlankSale) {
  const OJ full = OJ::parse(fixtureText("vendor_detail.json"));
  OJ noSale = full;
  noSale.erase("checksVendor");
  // A missing sale is tolerated and gives a blank Checks with id 0. A sale that is present has to
  // be complete, as the row with just an id shows below.
  const VendorOrderDetail d = readJ<VendorOrderDetail>(noSale);
  EXPECT_EQ(d.checksVendor.id, 0);
  EXPECT_FALSE(d.checksVendor.createDate.has_value());
  EXPECT_FALSE(d.checksVendor.isVendorConfirm.has_value());

  struct Case {
    const char* key;
    OJ value;  // "erase" removes the key
    std::string path;
  };
  // The path tells where a read failed. For null it ends at the key of the detail, whereas the
  // text "Zeynep" reaches the customer's reader, whose name Customers is then added. An address
  // with just an id fails at companyID, the first required key it lacks.
  const std::vector<Case> cases = {
      {"customer", "erase", "VendorOrderDetail.customer"},
      {"customer", nullptr, "VendorOrderDetail.customer"},
      {"customer", "Zeynep", "VendorOrderDetail.customer.Customers"},
      {"customerAddress", "erase", "VendorOrderDetail.customerAddress"},
      {"customerAddress", OJ{{"id", 1}}, "VendorOrderDetail.customerAddress.CustomerAddress.companyID"},
      {"autoConfirmTimeOut", "erase", "VendorOrderDetail.autoConfirmTimeOut"},
      {"autoConfirmTimeOut", nullptr, "VendorOrderDetail.autoConfirmTimeOut"},
      {"checksVendor", OJ{{"id", 1}}, "VendorOrderDetail.checksVendor.Checks.vendorDeliveryTypeID"},
      {"vendorNote", 5, "VendorOrderDetail.vendorNote"},
  };
  for (const auto& tc : cases) {
    OJ j = full;
    if (tc.value == "erase")
      j.erase(tc.key);
    else
      j[tc.key] = tc.value;
    EXPECT_EQ(failure<VendorOrderDetail>(j), tc.path) << tc.key << " " << tc.value.dump();
  }
}

// --------------------------------------------------------- package filter

TEST(PackageFilter, RowShownOnlyWhenEveryTestPasses) {
  auto row = [](const char* platform, const char* branch, int status, int courier) {
    ChecksVendor r;
    r.vendorName = platform;
    r.vendorShortName = branch;
    r.vendorDeliveryStatusID = status;
    r.vendorDeliveryUserID = courier;
    return r;
  };
  // A filter left at its defaults lets the row through; the other two set two conditions each, so
  // that every condition can fail on its own.
  FilterPosPackageParameter all;
  FilterPosPackageParameter cancelledTrendyol;
  cancelledTrendyol.onlyCancelled = true;
  cancelledTrendyol.platformName = "Trendyol";
  FilterPosPackageParameter courier9AtKadikoy;
  courier9AtKadikoy.deliveryUserID = 9;
  courier9AtKadikoy.branchName = "Kadıköy";

  // Holds pointers to the filters above, which therefore have to outlive the table and stay
  // unchanged until the loop is done.
  struct Case {
    const FilterPosPackageParameter* filter;
    ChecksVendor row;
    bool shown;
  };
  // onlyCancelled accepts the delivery states 6 and 7 and rejects 2. In the rejected rows a single
  // condition fails: state, platform, courier (8 instead of 9) or branch. The courier filter does
  // not look at the state.
  const std::vector<Case> cases = {
      {&all, row("Fuudy", "", 1, 0), true},
      {&cancelledTrendyol, row("Trendyol", "Kadıköy", 6, 0), true},
      {&cancelledTrendyol, row("Trendyol", "Kadıköy", 7, 3), true},
      {&cancelledTrendyol, row("Trendyol", "Kadıköy", 2, 0), false},
      {&cancelledTrendyol, row("Getir Yemek", "Kadıköy", 6, 0), false},
      {&courier9AtKadikoy, row("Trendyol", "Kadıköy", 2, 9), true},
      {&courier9AtKadikoy, row("Trendyol", "Kadıköy", 2, 8), false},
      {&courier9AtKadikoy, row("Trendyol", "Moda", 2, 9), false},
  };
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(cases[i].filter->shows(cases[i].row), cases[i].shown) << "case " << i;

  EXPECT_EQ(all.deliveryUserName, "Tümü");
  all.resetDeliveryUser();
  // The name after a reset is not the initial one, though the id is 0 again. Code that asks
  // whether a courier is chosen has to go by the id.
  EXPECT_EQ(all.deliveryUserName, "Kullanıcı Seç");
  EXPECT_EQ(all.deliveryUserID, 0);
  EXPECT_EQ(FilterPosPackageParameter::platformNames().front(), "Tümü");
}

TEST(PackageFilter, BranchNamesOnlyGrowAndStartWithAll) {
  auto rows = [](std::vector<std::string> branches) {
    std::vector<ChecksVendor> out;
    for (auto& b : branches) {
      ChecksVendor r;
      r.vendorShortName = b;
      out.push_back(r);
    }
    return out;
  };
  FilterPosPackageParameter f;
  f.addBranchNames(rows({"", "Moda", "", "Tümü"}));
  // The empty branch name is kept as an entry of its own, once for two rows. The name for "all" is
  // already in the list and is not added a second time.
  EXPECT_EQ(f.branchNames, (std::vector<std::string>{"Tümü", "", "Moda"}));
  f.addBranchNames(rows({"Kadıköy", "Moda"}));
  f.addBranchNames({});
  // New names go to the end and known ones are skipped, so entries keep their position; a call
  // without rows removes nothing.
  EXPECT_EQ(f.branchNames, (std::vector<std::string>{"Tümü", "", "Moda", "Kadıköy"}));
}

// ---------------------------------------------------------------- customers

TEST(Customers, EmptyObjectGivesTheDefaults) {
  const LocalDateTime before = localNow();
  const Customers c = readJ<Customers>(OJ::object());
  EXPECT_EQ(c.id, 0);
  EXPECT_EQ(c.name, "");
  EXPECT_TRUE(c.customerAddress.empty());
  EXPECT_FALSE(c.vendorCustomerID.has_value());
  EXPECT_EQ(c.customerMode, CustomerMode::Select);
  EXPECT_EQ(c.vendorType, VendorType::Undefined);
  // Without a lastOrder in the input its orderDate is the time of reading, not an empty value, so
  // a recent date does not prove that the customer ordered.
  EXPECT_GE(c.lastOrder.orderDate, before);
  EXPECT_LE(c.lastOrder.orderDate, localNow());
}

TEST(Customers, TurnoverFigures) {
  // The value goes into both figures at once. Whole numbers are accepted as decimals and null
  // counts as 0, while text fails the read.
  for (const auto& [value, expected] :
       std::vector<std::pair<OJ, double>>{{0, 0.0}, {1250.5, 1250.5}, {1250, 1250.0}, {nullptr, 0.0}}) {
    const Customers c = readJ<Customers>(OJ{{"totalTurnover", value}, {"averageOrderAmount", value}});
    EXPECT_EQ(c.totalTurnover, expected) << value.dump();
    EXPECT_EQ(c.averageOrderAmount, expected) << value.dump();
  }
  EXPECT_EQ(failure<Customers>(OJ{{"totalTurnover", "1250"}}), "Customers.totalTurnover");
}

TEST(Customers, WrittenFormLosesTheReadOnlyFields) {
  const Customers c = rec::read<Customers>(fixtureText("customer.json"));
  EXPECT_EQ(c.tableName, "Hat 2");
  EXPECT_EQ(c.productPriceTagID, 3);
  EXPECT_EQ(c.orderQuantity, 14);
  EXPECT_EQ(c.totalTurnover, 1250.5);
  EXPECT_EQ(c.lastOrder.orderCarrierUser, "Ali");
  EXPECT_EQ(c.lastOrder.orderDate, makeLocal(2024, 2, 28, 19, 30, 0));
  ASSERT_EQ(c.customerAddress.size(), 2u);
  // The fields checked above are on the record, but the reread below shows which of them the
  // written form leaves out.
  EXPECT_EQ(c.toJson().dump(), compact("customer_written.json"));

  // Reads the written form again: the fields that were not written are back at their defaults.
  const Customers copy = readJ<Customers>(c.toJson());
  EXPECT_EQ(copy.tableName, "");
  EXPECT_EQ(copy.productPriceTagID, 0);
  EXPECT_EQ(copy.orderQuantity, 0);
  EXPECT_EQ(copy.totalTurnover, 0.0);
  EXPECT_EQ(copy.averageOrderAmount, 0.0);
  EXPECT_EQ(copy.lastOrder.orderCarrierUser, "");
  // The loss happens once. Writing the copy gives the same JSON as writing the original.
  EXPECT_EQ(copy.toJson(), c.toJson());
}

TEST(Customers, CallMessageWithOnlyNumberAndLine) {
  const Customers c = readJ<Customers>(OJ{{"gsm", "05321234567"}, {"tableName", "Hat 1"}});
  EXPECT_EQ(c.id, 0);
  EXPECT_EQ(c.gsm, "05321234567");
  EXPECT_EQ(c.tableName, "Hat 1");
}

TEST(Customers, AddressRequiredKeysFailTheCustomer) {
  const OJ address = {{"id", 1}, {"companyID", 5}, {"customerID", 9}};
  // The address itself is valid, so the failures below come from the one key that is changed.
  EXPECT_EQ(failure<Customers>(OJ{{"customerAddress", OJ::array({address})}}), "");
  for (const char* key : {"id", "companyID", "customerID"}) {
    for (const OJ& bad : {OJ("erase"), OJ(nullptr), OJ("1")}) {
      OJ a = address;
      if (bad == "erase")
        a.erase(key);
      else
        a[key] = bad;
      // The damaged address comes second, after a valid one, so the index [1] shows that the path
      // names the element at fault. One bad address fails the whole customer.
      EXPECT_EQ(failure<Customers>(OJ{{"customerAddress", OJ::array({address, a})}}),
                std::string("Customers.customerAddress[1].CustomerAddress.") + key)
          << key << bad.dump();
    }
  }
  // An element that is not a map is an error here too and is not skipped as in the bills of a
  // sale. The exact path is left open.
  EXPECT_NE(failure<Customers>(OJ{{"customerAddress", OJ::array({5})}}), "");
}

TEST(Customers, LastOrderDatesAndDroppedKeys) {
  const LocalDateTime before = localNow();
  const Customers bad =
      readJ<Customers>(OJ{{"lastOrder", {{"orderDate", "yesterday"}, {"orderCarrierUser", "Ali"}}}});
  // An unreadable order date becomes the time of reading, and the other keys of lastOrder are
  // still taken.
  EXPECT_GE(bad.lastOrder.orderDate, before);
  EXPECT_EQ(bad.lastOrder.orderCarrierUser, "Ali");
  // A key may be dropped by the record and still be checked: the wrong type fails the customer.
  EXPECT_EQ(failure<Customers>(OJ{{"lastOrder", {{"orderAddress", 5}}}}),
            "Customers.lastOrder.LastOrder.orderAddress");
  EXPECT_EQ(failure<Customers>(OJ{{"lastOrder", {{"orderPaymentType", true}}}}),
            "Customers.lastOrder.LastOrder.orderPaymentType");
}

TEST(Customers, SmallBodies) {
  EXPECT_EQ(GetCustomerParameter{42}.toJson().dump(), R"({"id":42})");
  // The extra parentheses are needed because the preprocessor would take the commas inside the
  // braces as separators of macro arguments. The whole numbers 29 and 10 are written as 29.0 and
  // 10.0.
  EXPECT_EQ((LocationParameter{40.5, 29, 3.25, 10}.toJson().dump()),
            R"({"latitude":40.5,"longitude":29.0,"speed":3.25,"accuracy":10.0})");

  const CallerIdGroup g = readJ<CallerIdGroup>(OJ{{"ncid", "N-1"},
                                                  {"type_name", "Cidshow"},
                                                  {"type_id", 2},
                                                  {"api_url", "https://x"},
                                                  {"name", "Kasa"},
                                                  {"company_id", 5}});
  // The input has another key order and no is_use_ssl, so this shows the writer's own order and
  // the default false.
  EXPECT_EQ(g.toJson().dump(),
            R"({"ncid":"N-1","company_id":5,"type_id":2,"type_name":"Cidshow","is_use_ssl":false,)"
            R"("api_url":"https://x","name":"Kasa"})");
  EXPECT_EQ(failure<CallerIdGroup>(OJ{{"is_use_ssl", "true"}}), "CallerIdGroup.is_use_ssl");
}

// ---------------------------------------------------------------- new order

Products product(int id, const char* name, double quantity) {
  Products p;
  p.id = id;
  p.name = name;
  p.quantity = quantity;
  // The amount follows from the quantity: 2 gives 20.
  p.amount = 10 * quantity;
  return p;
}

TEST(NewOrders, EmptyBodyWritesEveryKeyInOrder) {
  const OJ j = NewOrders().toJson();
  // The capital in "Order" belongs to the format, as do the capitalised keys of a line below; the
  // other keys of the body start with a small letter.
  EXPECT_EQ(keysOf(j),
            (std::vector<std::string>{"Order", "vendorTypeID", "checkID", "invoice_note", "customerID",
                                      "addressID", "isPrintOrder", "checksID", "tableID", "paymentType",
                                      "adultQuantity", "childQuantity", "isPoolOrder", "paymentRequestTypeID",
                                      "scheduledDeliveryTime", "paymentNote"}));
  EXPECT_EQ(j["Order"], OJ::array());
  EXPECT_TRUE(j["scheduledDeliveryTime"].is_null());
  EXPECT_EQ(j["vendorTypeID"], 0);
  // An untouched payment type is written as a complete blank record, not as null.
  EXPECT_EQ(j["paymentType"], PaymentTypes().toJson());

  EXPECT_EQ(keysOf(Order().toJson()),
            (std::vector<std::string>{"CustomerID", "ParentOrderID", "Note", "OrdersID", "OrderID",
                                      "ProductPriceTagID", "CheckID", "Product"}));
}

TEST(NewOrders, ChannelNumbers) {
  NewOrders n;
  n.vendorType = VendorType::GelAL;
  EXPECT_EQ(n.toJson()["vendorTypeID"], 2);
  EXPECT_EQ(readJ<NewOrders>(n.toJson()).vendorType, VendorType::GelAL);
  // An unknown channel is accepted as Undefined, whereas a number sent as text fails the body.
  EXPECT_EQ(readJ<NewOrders>(OJ{{"vendorTypeID", 8}}).vendorType, VendorType::Undefined);
  EXPECT_EQ(readJ<NewOrders>(OJ{{"vendorTypeID", 4}}).vendorType, VendorType::Paket);
  EXPECT_EQ(failure<NewOrders>(OJ{{"vendorTypeID", "4"}}), "NewOrders.vendorTypeID");
}

TEST(NewOrders, LinesAreNumberedAndSurviveTheRoundTrip) {
  NewOrders n;
  for (int i = 0; i < 3; ++i) {
    Order line;
    line.customerID = 100 + i;
    // Ids, customers and quantities differ from line to line, so lines that were swapped or merged
    // on the way would be noticed.
    line.product = product(40 + i, i == 1 ? "Ayran" : "Köfte", i + 1);
    n.append(line);
  }
  n.tableID = 14;
  n.checksID = 9001;
  n.invoiceNote = "şirket";
  n.scheduledDeliveryTime = makeLocal(2024, 3, 5, 19, 30, 0, 125000);
  const NewOrders back = readJ<NewOrders>(n.toJson());
  ASSERT_EQ(back.order.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    // orderID is not set in the loop above: append() numbers the lines by position, here 0, 1 and
    // 2.
    EXPECT_EQ(back.order[i].orderID, i);
    EXPECT_EQ(back.order[i].customerID, 100 + i);
    EXPECT_EQ(back.order[i].product.id, 40 + i);
    // The uuid of a product has to survive the round trip; a reader that made a new one would
    // break the link to the original line.
    EXPECT_EQ(back.order[i].product.uuid, n.order[i].product.uuid);
    EXPECT_EQ(back.order[i].product.quantity, i + 1.0);
  }
  EXPECT_EQ(back.order[1].product.name, "Ayran");
  EXPECT_EQ(back.tableID, 14);
  EXPECT_EQ(back.checksID, 9001);
  EXPECT_EQ(back.invoiceNote, "şirket");
  EXPECT_EQ(back.scheduledDeliveryTime, n.scheduledDeliveryTime);
  // Covers the fields that are not checked one by one, in their written form.
  EXPECT_EQ(back.toJson(), n.toJson());

  n.order.erase(n.order.begin());
  // Erasing from the vector does not touch the numbers, so renumber() has to follow. Products 41
  // and 42 then carry the numbers 0 and 1.
  n.renumber();
  EXPECT_EQ(n.order[0].orderID, 0);
  EXPECT_EQ(n.order[1].orderID, 1);
  EXPECT_EQ(n.order[1].product.id, 42);
}

TEST(NewOrders, CopyDropsThePoolMarkerAndSharesNothing) {
  NewOrders n;
  Order line;
  line.note = "az pişmiş";
  line.product = product(40, "Köfte", 2);
  n.append(line);
  n.isPoolOrder = true;
  n.vendorType = VendorType::Paket;
  n.paymentNote = "kart";
  n.paymentType.paymentTypeID = 3;
  n.paymentType.paymentTypeName = "Kredi Kartı";
  n.scheduledDeliveryTime = makeLocal(2024, 3, 5, 19, 30);

  NewOrders copy = n.copy();
  // The marker is cleared by the copy and is also not taken over when a body is read, although the
  // writer does emit it.
  EXPECT_FALSE(copy.isPoolOrder);
  EXPECT_FALSE(readJ<NewOrders>(n.toJson()).isPoolOrder);
  OJ expected = n.toJson();
  // The marker is the one permitted difference; the remaining keys of the copy have to equal the
  // original's.
  expected["isPoolOrder"] = false;
  EXPECT_EQ(copy.toJson(), expected);

  // Changes a value at each nested level of the copy: product, line and payment type. A member
  // shared between the two bodies would change the original as well.
  copy.order[0].product.quantity = 5;
  copy.order[0].note = "";
  copy.paymentType.paymentTypeName = "Nakit";
  EXPECT_EQ(n.order[0].product.quantity, 2.0);
  EXPECT_EQ(n.order[0].note, "az pişmiş");
  EXPECT_EQ(n.paymentType.paymentTypeName, "Kredi Kartı");
}

TEST(NewOrders, ToleratedAndRejectedValues) {
  EXPECT_EQ(failure<NewOrders>(OJ{{"isPrintBill", true}}), "");
  // isPrintBill is not among the keys the body writes, yet reading checks its type.
  EXPECT_EQ(failure<NewOrders>(OJ{{"isPrintBill", 1}}), "NewOrders.isPrintBill");
  EXPECT_EQ(failure<NewOrders>(OJ{{"checkID", "x"}}), "NewOrders.checkID");
  EXPECT_EQ(failure<NewOrders>(OJ{{"Order", OJ::array({OJ{{"Note", 5}}})}}), "NewOrders.Order[0].Order.Note");
  // rfind with position 0 gives 0 just when the path starts with this text, so the test pins the
  // way to the product's reader and leaves the rest open.
  EXPECT_EQ(failure<NewOrders>(OJ{{"Order", OJ::array({OJ{{"Product", OJ{{"id", "x"}}}}})}})
                .rfind("NewOrders.Order[0].Order.Product.Products", 0),
            0u);

  // An unreadable payment type or delivery time leaves the default; the rest
  // of the body is read.
  for (const OJ& payment : {OJ("nakit"), OJ{{"paymentTypeID", "x"}}, OJ(5)}) {
    // Both unreadable values stand between good keys, so the checks on checkID, tableID and
    // childQuantity show that the read carries on past them.
    const NewOrders n = readJ<NewOrders>(OJ{{"checkID", 12},
                                            {"paymentType", payment},
                                            {"scheduledDeliveryTime", 5},
                                            {"tableID", 14},
                                            {"childQuantity", 2}});
    EXPECT_EQ(n.paymentType.toJson(), PaymentTypes().toJson()) << payment.dump();
    EXPECT_FALSE(n.scheduledDeliveryTime.has_value());
    EXPECT_EQ(n.checkID, 12);
    EXPECT_EQ(n.tableID, 14);
    EXPECT_EQ(n.childQuantity, 2);
  }
  EXPECT_FALSE(readJ<NewOrders>(OJ{{"scheduledDeliveryTime", ""}}).scheduledDeliveryTime.has_value());
}

TEST(NewOrders, LineWithoutProductGetsANewOne) {
  const Order a = readJ<Order>(OJ{{"OrderID", 2}, {"Note", "x"}});
  const Order b = readJ<Order>(OJ{{"OrderID", 3}});
  EXPECT_EQ(a.orderID, 2);
  EXPECT_EQ(a.product.id, 0);
  EXPECT_FALSE(a.product.uuid.empty());
  // Each read without a product makes its own uuid, so two such lines can be told apart even
  // though both products have the id 0.
  EXPECT_NE(a.product.uuid, b.product.uuid);
  EXPECT_EQ(a.toJson()["Product"]["id"], 0);
}

// ------------------------------------------------------------ request bodies

TEST(RequestBodies, ExactJson) {
  // Some bodies take language and company from the user when they are written; 2 and 5 differ from
  // the defaults, so a value that was not taken over would show.
  Users user;
  user.languageID = 2;
  user.companyID = 5;
  // The expected text fixes key order and number format. Decimal fields keep a decimal part, so a
  // refund of 1 is written as 1.0. The factory functions leave what they do not set at blank
  // values: refundAll writes orderID 0, treat and wantage write checksID 0. cancelled() joins its
  // two note texts without a separator.
  const std::vector<std::pair<rec::Json, std::string>> cases = {
      {OrderChecksParameter{14, 9001}.toJson(), R"({"tableID":14,"checksID":9001})"},
      {UpdateTableActiveUserParameter{14}.toJson(), R"({"tableID":14})"},
      {UpdateOrderPaxQuantityParameter{9001, 2, 1}.toJson(user),
       R"({"checksID":9001,"adultQuantity":2,"childQuantity":1,"langID":2})"},
      {ChangeTableParameter{14, 15, 9001}.toJson(user),
       R"({"langID":2,"companyID":5,"fromTableID":14,"toTableID":15,"checksID":9001})"},
      {OrderItemTransferParamater{701, 9001, 15}.toJson(),
       R"({"orderItemID":701,"toTableID":15,"checksID":9001})"},
      {ChangeTempTableParameter{"Bahçe 3", 14, 0}.toJson(),
       R"({"name":"Bahçe 3","tableID":14,"checksID":0})"},
      {ChangeTempTableParameter{"", 14, 9001}.toJson(), R"({"name":"","tableID":14,"checksID":9001})"},
      {AddTempTableParameter{"Bahçe 3", 2}.toJson(), R"({"name":"Bahçe 3","parentTableID":2})"},
      {MergeTableByChecksIDParameter{9001, 9002}.toJson(), R"({"fromChecksID":9001,"toChecksID":9002})"},
      {changeordertypeParameter{4, 9001}.toJson(), R"({"vendorType":4,"checksID":9001})"},
      {SetOrderStatusParameter::paidByVendor(9001).toJson(user),
       R"({"langID":2,"vendorDeliveryStatus":3,"note":"","cancelReasonId":"","checksID":9001})"},
      {SetOrderStatusParameter::cancelled(9001, "Müşteri", "Vazgeçti", "12").toJson(user),
       R"({"langID":2,"vendorDeliveryStatus":6,"note":"MüşteriVazgeçti","cancelReasonId":"12","checksID":9001})"},
      {VendorChecksParameter::packageList(1).toJson(),
       R"({"pageIndex":1,"pageSize":99999,"companyID":0,"vendorTypeID":0,"vendorDeliveryStatusID":1,"vendorDeliveryUserID":0})"},
      {VendorChecksParameter::quickSaleList(2).toJson(),
       R"({"pageIndex":1,"pageSize":99999,"companyID":0,"vendorTypeID":3,"vendorDeliveryStatusID":2,"vendorDeliveryUserID":0})"},
      {VendorChecksParameter::courierPackages(9, 8).toJson(),
       R"({"pageIndex":1,"pageSize":99999,"companyID":0,"vendorTypeID":0,"vendorDeliveryStatusID":9,"vendorDeliveryUserID":8})"},
      {VendorChecksParameter{1, 20, 5, 4, 2, 3}.toJson(),
       R"({"pageIndex":1,"pageSize":20,"companyID":0,"vendorTypeID":4,"vendorDeliveryStatusID":2,"vendorDeliveryUserID":3})"},
      {OrderItemActions::priceUpdate(701, 12.5, 14, 9001, "indirim").toJson(),
       R"({"orderID":701,"reasonNote":"indirim","amount":12.5,"tableID":14,"quantity":0.0,"checksID":9001})"},
      {OrderItemActions::refund(701, 1, 14, 9001, "iade").toJson(),
       R"({"orderID":701,"reasonNote":"iade","amount":0.0,"tableID":14,"quantity":1.0,"checksID":9001})"},
      {OrderItemActions::refundAll(14, 9001, "hepsi").toJson(),
       R"({"orderID":0,"reasonNote":"hepsi","amount":0.0,"tableID":14,"quantity":0.0,"checksID":9001})"},
      {OrderItemActions::treat(701, 2, 14, "ikram").toJson(),
       R"({"orderID":701,"reasonNote":"ikram","amount":0.0,"tableID":14,"quantity":2.0,"checksID":0})"},
      {OrderItemActions::wantage(701, 0.5, 14, "zayi").toJson(),
       R"({"orderID":701,"reasonNote":"zayi","amount":0.0,"tableID":14,"quantity":0.5,"checksID":0})"},
  };
  for (const auto& [body, expected] : cases) EXPECT_EQ(body.dump(), expected);
}

TEST(RequestBodies, LanguageAndCompanyComeFromTheUserWritten) {
  // Both bodies are built once and written for two users, which shows that they hold no language
  // or company of their own.
  const UpdateOrderPaxQuantityParameter pax{9001, 2, 0};
  const ChangeTableParameter change{14, 15, 9001};
  for (const auto& [language, company] : std::vector<std::pair<int, int>>{{1, 5}, {2, 7}}) {
    Users user;
    user.languageID = language;
    user.companyID = company;
    EXPECT_EQ(pax.toJson(user)["langID"], language);
    EXPECT_EQ(change.toJson(user)["langID"], language);
    EXPECT_EQ(change.toJson(user)["companyID"], company);
    EXPECT_EQ(SetOrderStatusParameter::paidByVendor(1).toJson(user)["langID"], language);
  }
  // A blank user gives language 0; the key is still written.
  EXPECT_EQ(pax.toJson(Users())["langID"], 0);
}

TEST(RequestBodies, TypedPrice) {
  struct Case {
    std::string typed;
    std::string field;  // the field after reading
    std::optional<double> price;
  };
  // Commas become dots in the field even when the text is no price, as "1,000,5" shows with its
  // two separators. Spaces around a number are accepted and stay in the field. Text with a
  // remainder ("12a"), nan, inf, hexadecimal and the overflowing 1e400 give no price, although
  // functions like strtod would take most of them.
  const std::vector<Case> cases = {
      {"12,5", "12.5", 12.5},
      {"12", "12", 12.0},
      {"12a", "12a", std::nullopt},
      {" 7,25 ", " 7.25 ", 7.25},
      {"1,000,5", "1.000.5", std::nullopt},
      {"", "", std::nullopt},
      {",", ".", std::nullopt},
      {"nan", "nan", std::nullopt},
      {"inf", "inf", std::nullopt},
      {"1e400", "1e400", std::nullopt},
      {"0x10", "0x10", std::nullopt},
      {"0,5", "0.5", 0.5},
  };
  for (const auto& c : cases) {
    // readTypedPrice changes its argument, so it gets a copy and the typed text stays available
    // for the failure message.
    std::string field = c.typed;
    EXPECT_EQ(readTypedPrice(field), c.price) << c.typed;
    EXPECT_EQ(field, c.field) << c.typed;
  }
}

}  // namespace
