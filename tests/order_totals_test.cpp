// The Order page's check list as data: sums, number texts, rows, and the
// decision after a load.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

#include "Data/NewOrder.h"
#include "Data/OrderFlow.h"
#include "Data/OrderTotals.h"
#include "Fixtures.h"
#include "routes_orders.h"

namespace {

// A sale given short in a fixture, completed to the back office's shape by
// the fake's own filler and read like an answer of "/api/order/get".
Checks saleFromFixture(const std::string& name) {
  OrderRoutes filler;
  return rec::read<Checks>(filler.completeSale(fixtures::json("order_page", name)).dump());
}

const CheckListTexts kTexts{"nolu sipariş",        "İKRAM",  "İPTAL", "ZAYİ", "Pişirme",
                            {"Az", "Orta", "İyi"}, "Adisyon"};

using Kind = CheckListRow::Kind;
using Bg = CheckListRow::Background;

std::string describe(const CheckListRow& r) {
  switch (r.kind) {
    case Kind::OrderHeader:
      return "H[" + r.text + "|" + r.amountText + "]";
    case Kind::Divider:
      return "-";
    case Kind::ItemCard:
      return "I[" + r.text + "|" + r.quantityText + "|" + r.amountText + (r.releaseButton ? "|R" : "") + "]";
    case Kind::NoteRow:
      return "N[" + r.text + "]";
    case Kind::LabelRow:
      return "L[" + r.text + "]";
    case Kind::ExtrasRow:
      return "E[" + r.text + "]";
    case Kind::CookRow:
      return "K[" + r.text + "]";
    case Kind::CheckHeader:
      return std::string(r.chosen ? "C*[" : "C[") + r.text + "|" + r.amountText + "]";
  }
  return "?";
}

}  // namespace

TEST(OrderText, FixedTwoDecimals) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0.00"},
      {12.5, "12.50"},
      {-3.456, "-3.46"},
      {1.005, "1.01"},  // rounded on its decimal text, as every money text on screen
      {2.675, "2.68"},
      {999999.999, "1000000.00"},
      {1e20, "100000000000000000000.00"},
      {1e21, "1e+21"},
      {-1.5e22, "-1.5e+22"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(ordertext::fixed2(c.value), c.text) << c.value;
}

TEST(OrderText, QuantityAndTime) {
  EXPECT_EQ(ordertext::shortest(2), "2.0");
  EXPECT_EQ(ordertext::shortest(0.5), "0.5");
  EXPECT_EQ(ordertext::shortest(0.1 + 0.2), "0.30000000000000004");
  EXPECT_EQ(ordertext::hourMinute(makeLocal(2026, 12, 17, 9, 5)), "9:05");
  EXPECT_EQ(ordertext::hourMinute(makeLocal(2026, 12, 17, 14, 0)), "14:00");
  EXPECT_EQ(ordertext::hourMinute(makeLocal(2026, 12, 17, 0, 0)), "0:00");
}

TEST(OrderTotals, ThreeLevelsCountAndTheFourthDoesNot) {
  const Checks sale = saleFromFixture("sale_three_levels.json");
  ASSERT_EQ(sale.check.size(), 2u);
  EXPECT_DOUBLE_EQ(OrderSub(sale.check[0].orders[0].ordersItem), 165.25);
  EXPECT_DOUBLE_EQ(OrderSub(sale.check[1].orders[0].ordersItem), 150);
  EXPECT_DOUBLE_EQ(OrderTotal(sale), 165.25 + 150 + 20 + 12.5);
  // Line by line the same: a line's total holds the two levels below it.
  for (const auto& [check, sum] : {std::pair{0, 165.25}, std::pair{1, 150.0}}) {
    double byLine = 0;
    for (const OrdersItem& line : sale.check[static_cast<std::size_t>(check)].orders[0].ordersItem)
      byLine += OrderLineTotal(line);
    EXPECT_DOUBLE_EQ(byLine, sum) << "check " << check;
  }
}

TEST(OrderTotals, SaleWithoutChecksIsTheServiceFee) {
  Checks sale;
  EXPECT_EQ(OrderTotal(sale), 0);
  EXPECT_EQ(totalBarText(sale, "Toplam", "Servis"), "Toplam");  // nothing loaded
  sale.id = 5;
  sale.serviceFee = 7.25;
  EXPECT_EQ(OrderTotal(sale), 7.25);
  EXPECT_EQ(totalBarText(sale, "Toplam", "Servis"), "Toplam + Servis 7.25");
  EXPECT_TRUE(buildCheckList(sale, kTexts).empty());
  sale.serviceFee = 0;
  EXPECT_EQ(totalBarText(sale, "Toplam", "Servis"), "Toplam");
  EXPECT_EQ(checkLabelText("Adisyon", 3, 7001), "Adisyon : 3 - 7001");
}

TEST(CheckList, RowsOfAThreeLevelSale) {
  const Checks sale = saleFromFixture("sale_three_levels.json");
  const std::vector<CheckListRow> rows = buildCheckList(sale, kTexts);
  std::vector<std::string> got;
  for (const auto& r : rows) got.push_back(describe(r));
  const std::vector<std::string> want = {
      // two checks: each check's orders under its own head
      "C[Adisyon 1 - Ali Kaya|165.25]",
      "H[1 - nolu sipariş 9:05 - Ali Kaya|165.25]",
      "-",
      "I[ Menü|2.0x Porsiyon|100.00|R]",
      "N[Acele]",
      "-",
      "I[ -- Patates|0.5x Büyük|10.25]",
      "L[Az tuzlu]",
      "I[ --- Sos|1.0x Adet|3.00]",
      // the separator: dividers and its note, no card
      "-",
      "N[Tatlılar sonra]",
      "-",
      "-",
      "I[ Kola / İKRAM|1.0x Kutu|30.00]",
      "-",
      "-",
      "I[ Su / İPTAL|3.0x Şişe|15.00]",
      "-",
      "-",
      "I[ Ekmek / ZAYİ|1.0x Adet|5.00]",
      "E[Kızarmış]",
      "-",
      // a line of another line at the top level: prefix, white card, no dividers
      "I[ - Soslar - Ketçap|1.0x Adet|2.00]",
      "C[Adisyon 2 - Can Öz|170.00]",
      "H[1 - nolu sipariş 14:00 - Can Öz|150.00]",
      "-",
      "I[ Künefe|1.0x Porsiyon|150.00]",
      "-",
      // an order without a date: the sum and no text
      "H[|20.00]",
      "-",
      "I[ Çay|2.0x Bardak|20.00]",
      "-",
  };
  EXPECT_EQ(got, want);

  // Looks and ownership of some rows.
  const auto find = [&](const std::string& d) -> const CheckListRow& {
    for (const auto& r : rows)
      if (describe(r) == d) return r;
    throw std::runtime_error("no row " + d);
  };
  const CheckListRow& menu = find("I[ Menü|2.0x Porsiyon|100.00|R]");
  EXPECT_EQ(menu.background, Bg::LightBlue);
  EXPECT_TRUE(menu.bold);
  EXPECT_TRUE(menu.gapBelow);
  EXPECT_EQ(menu.item.id, 1);
  EXPECT_TRUE(menu.item.ordersItems.empty());
  EXPECT_EQ(menu.checkId, 8300);
  EXPECT_EQ(find("N[Acele]").background, Bg::DeepOrange);  // a set menu's own rows
  EXPECT_EQ(find("L[Az tuzlu]").background, Bg::LightOrange);
  EXPECT_EQ(find("E[Kızarmış]").background, Bg::White);
  const CheckListRow& fries = find("I[ -- Patates|0.5x Büyük|10.25]");
  EXPECT_EQ(fries.background, Bg::White);
  EXPECT_FALSE(fries.bold);
  EXPECT_DOUBLE_EQ(fries.textOpacity, 0.54);
  EXPECT_DOUBLE_EQ(find("I[ --- Sos|1.0x Adet|3.00]").textOpacity, 0.45);
  EXPECT_EQ(find("I[ - Soslar - Ketçap|1.0x Adet|2.00]").background, Bg::White);
  const CheckListRow& dessert = find("I[ Künefe|1.0x Porsiyon|150.00]");
  EXPECT_EQ(dessert.checkId, 8301);
  EXPECT_EQ(dessert.checkNo, 2);
  EXPECT_EQ(dessert.checksId, 7300);
}

TEST(CheckList, TheChosenCheckIsMarkedAndOneCheckHasNoHead) {
  Checks sale = saleFromFixture("sale_three_levels.json");
  std::vector<std::string> heads;
  for (const auto& r : buildCheckList(sale, kTexts, 8301))
    if (r.kind == Kind::CheckHeader) heads.push_back(describe(r));
  EXPECT_EQ(heads,
            (std::vector<std::string>{"C[Adisyon 1 - Ali Kaya|165.25]", "C*[Adisyon 2 - Can Öz|170.00]"}));
  heads.clear();
  for (const auto& r : buildCheckList(sale, kTexts, 8300))
    if (r.kind == Kind::CheckHeader) heads.push_back(describe(r));
  EXPECT_EQ(heads,
            (std::vector<std::string>{"C*[Adisyon 1 - Ali Kaya|165.25]", "C[Adisyon 2 - Can Öz|170.00]"}));
  // A check without a user is headed by its number alone.
  sale.check[1].userName.reset();
  const std::vector<CheckListRow> rows = buildCheckList(sale, kTexts);
  EXPECT_EQ(std::count_if(rows.begin(), rows.end(),
                          [](const CheckListRow& r) { return r.kind == Kind::CheckHeader && r.chosen; }),
            0);
  EXPECT_TRUE(std::any_of(rows.begin(), rows.end(),
                          [](const CheckListRow& r) { return describe(r) == "C[Adisyon 2|170.00]"; }));
  // A sale of one check has no check head: its orders follow the total bar.
  sale.check.resize(1);
  for (const auto& r : buildCheckList(sale, kTexts, 8300)) EXPECT_NE(r.kind, Kind::CheckHeader);
}

TEST(CheckList, TheChosenCookingShowsUnderTheLine) {
  OrdersItem item;
  item.name = "Adana Kebap";
  item.quantity = 1;
  item.amount = 280;
  item.note = "acısız";
  item.extraProduct = "Ekstra Lavaş";
  struct Case {
    std::int64_t id;
    std::optional<std::string> name;
    const char* shown;  // "" without a cooking row
  } cases[] = {
      {2, std::string("Orta"), "Pişirme: Orta"},  // the office's name, as the kitchen slip prints it
      {3, std::nullopt, "Pişirme: İyi"},          // no name: the degree's text
      {1, std::string(""), "Pişirme: Az"},
      {0, std::string("Orta"), ""},  // no choice
      {7, std::nullopt, ""},         // a degree this station does not know, without a name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    item.cookTypeID = c.id;
    item.cookTypeName = c.name;
    std::vector<std::string> got;
    for (const auto& r : itemRows(item, 1, true, 1.0, "", kTexts)) got.push_back(describe(r));
    std::vector<std::string> want = {"-", "I[ Adana Kebap|1.0x |280.00]", "N[acısız]", "E[Ekstra Lavaş]"};
    if (*c.shown) want.push_back(std::string("K[") + c.shown + "]");
    want.push_back("-");
    EXPECT_EQ(got, want);
  }
}

// The demo office bills a cancelled or wasted line at nothing, as its cancel
// and waste actions leave such a line; what hangs under it still counts.
TEST(OrderTotals, TheDemoOfficeBillsNoCancelledOrWastedLine) {
  const rec::Json sale = rec::Json::parse(R"({"serviceFee": 5.0, "check": [{"orders": [{"ordersItem": [
      {"amount": 100.0},
      {"amount": 15.0, "orderItemStatusID": 1},
      {"amount": 12.5, "orderItemStatusID": 3, "ordersItems": [{"amount": 2.0}]},
      {"amount": 0.0, "orderItemStatusID": 2}
  ]}]}]})");
  EXPECT_DOUBLE_EQ(OrderRoutes::saleTotal(sale), 100.0 + 2.0 + 5.0);
  // The demo's first open sale (table 105) holds a cancelled and a wasted
  // line: they carry no amount, so the Order page's sum and the office's agree.
  std::ifstream seed(std::string(FAKE_BACKOFFICE_SEED_DIR) + "/orders.json");
  ASSERT_TRUE(seed.good());
  std::stringstream text;
  text << seed.rdbuf();
  const rec::Json sales = rec::Json::parse(text.str())["sales"];
  int marked = 0;
  for (const rec::Json& s : sales)
    for (const rec::Json& c : s["check"])
      for (const rec::Json& o : c["orders"])
        for (const rec::Json& l : o["ordersItem"]) {
          const int status = l.value("orderItemStatusID", 0);
          if (status != 1 && status != 3) continue;
          ++marked;
          EXPECT_EQ(l.value("amount", -1.0), 0.0) << l.dump();
        }
  EXPECT_EQ(marked, 2);
  OrderRoutes filler;
  for (const rec::Json& s : sales) {
    const Checks read = rec::read<Checks>(filler.completeSale(s).dump());
    EXPECT_DOUBLE_EQ(OrderTotal(read), OrderRoutes::saleTotal(filler.completeSale(s)));
  }
}

TEST(OrderFlow, DecisionAfterLoad) {
  Checks none;
  EXPECT_EQ(decideAfterLoad(none, true), OrderNext::PaxSheet);
  EXPECT_EQ(decideAfterLoad(none, false), OrderNext::NewOrderAtOnce);
  Checks empty;
  empty.id = 4;
  EXPECT_EQ(decideAfterLoad(empty, true), OrderNext::SaleWithoutCheck);
  Checks one = empty;
  one.check.resize(1);
  EXPECT_EQ(decideAfterLoad(one, false), OrderNext::OneCheck);
  Checks two = empty;
  two.check.resize(2);
  EXPECT_EQ(decideAfterLoad(two, true), OrderNext::ChooseCheck);
  two.check.resize(5);
  EXPECT_EQ(decideAfterLoad(two, false), OrderNext::ChooseCheck);
}

TEST(OrderFlow, ContextsCarryThePagesValuesOnly) {
  TableInfo page;
  page.customerID = 3;
  page.addressID = 4;
  page.tableId = 103;
  page.tableParentId = 1;
  page.tableName = "Salon 3";
  page.priceTagID = 2;
  page.tableStatusID = 2;
  page.vendorType = VendorType::Restaurant;
  page.checksId = 1;  // the page's context is not copied for these
  page.checkNo = 9;
  page.userID = 77;
  page.paymentAmount = 50;
  OrderPageValues v{7001, 8002, 2, 3, 1};
  const TableInfo e = orderEntryContext(page, v);
  EXPECT_EQ(e.customerID, 3);
  EXPECT_EQ(e.addressID, 4);
  EXPECT_EQ(e.tableId, 103);
  EXPECT_EQ(e.tableParentId, 1);
  EXPECT_EQ(e.tableName, "Salon 3");
  EXPECT_EQ(e.priceTagID, 2);
  EXPECT_EQ(e.tableStatusID, 2);
  EXPECT_EQ(e.vendorType, VendorType::Restaurant);
  EXPECT_EQ(e.checksId, 7001);
  EXPECT_EQ(e.checkId, 8002);
  EXPECT_EQ(e.adultQuantity, 3);
  EXPECT_EQ(e.childQuantity, 1);
  EXPECT_EQ(e.checkNo, 0);
  EXPECT_EQ(e.userID, 0);
  EXPECT_EQ(e.paymentAmount, 0);
  const TableInfo c = cashierContext(page, v);
  EXPECT_EQ(c.checksId, 7001);
  EXPECT_EQ(c.checkId, 0);
}

TEST(OrderFlow, CustomerDisplayAndNameForNewOrder) {
  const Checks sale = saleFromFixture("sale_three_levels.json");
  const auto items = customerDisplayItems(sale);
  ASSERT_EQ(items.size(), 8u);  // 6 + 1 + 1 top lines, each with its sub-lines
  EXPECT_EQ(items[0].name, "Menü");
  ASSERT_EQ(items[0].ordersItems.size(), 1u);
  EXPECT_EQ(items[0].ordersItems[0].name, "Patates");
  ASSERT_EQ(items[0].ordersItems[0].ordersItems.size(), 1u);
  EXPECT_EQ(items[0].ordersItems[0].ordersItems[0].name, "Sos");
  EXPECT_EQ(items[7].name, "Çay");
  // The customer display lists the sub-lines after their line, each after " - ".
  const std::string data = NewOrder::dualScreenTemplate(NewOrders{}, items).data;
  const auto menu = data.find("\"name\":\"Menü\"");
  const auto fries = data.find("\"name\":\" - Patates\"");
  const auto sauce = data.find("\"name\":\" - Sos\"");
  const auto fourth = data.find("\"name\":\" - Dördüncü\"");
  const auto cola = data.find("\"name\":\"Kola\"");
  ASSERT_NE(menu, std::string::npos) << data;
  ASSERT_NE(fries, std::string::npos) << data;
  ASSERT_NE(sauce, std::string::npos) << data;
  EXPECT_NE(fourth, std::string::npos) << data;
  EXPECT_LT(menu, fries);
  EXPECT_LT(fries, sauce);
  EXPECT_LT(sauce, cola);

  EXPECT_EQ(nameForNewOrder("   ", 7001, 41), "Adisyon No :41");
  EXPECT_EQ(nameForNewOrder("", 7001, 41), "Adisyon No :41");
  EXPECT_EQ(nameForNewOrder("", 0, 41), "");
  EXPECT_EQ(nameForNewOrder(" Salon ", 7001, 41), " Salon ");
}
