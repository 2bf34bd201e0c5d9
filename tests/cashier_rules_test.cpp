// The cashier's rules without a screen: the payment record, the balance, the
// order-item key, money the page takes or makes, the print policy, the
// customer display text, the road of a payment and relayed requests.
#include <gtest/gtest.h>

#include "Data/Cashier.h"
#include "Data/CashierPayment.h"
#include "Models/Balance.h"
#include "Models/CashierParameter.h"
#include "Models/Payment/Payment.h"
#include "Utulity/CustomDateTimeConvert.h"

namespace {

// The amount is for the whole quantity, so the selected part costs amount / quantity * selected.
OrdersItem line(const std::string& key, double amount, double quantity, double selected) {
  OrdersItem i;
  i.orderItemKey = key;
  i.amount = amount;
  i.quantity = quantity;
  i.selectedQuantity = selected;
  return i;
}

// Holds the keys without the braces around them, so a test can append more keys after a comma and
// close the object itself. The amount is written as the integer 25 although the field is a double.
constexpr const char* kRequired =
    R"("id":7,"amount":25,"checksID":3,"checkNo":4,"paymentTypeID":1,"status":1,"bankID":0,"userID":2,)"
    R"("approval":false,"companyID":1,"creditCardID":0,"currencyTypeID":1,"customerID":0,"cashregister_index":0)";

}  // namespace

TEST(PaymentRecord, RequiredKeysOnlyGiveDefaults) {
  // Two kinds of absence are checked: the plain texts, numbers and flags fall back to "", 0 and
  // false, while paymentDate and userName stay without a value.
  const Payment p = rec::read<Payment>(std::string("{") + kRequired + "}");
  EXPECT_EQ(p.payNote, "");
  EXPECT_EQ(p.refCode, "");
  EXPECT_EQ(p.paymentTypeName, "");
  EXPECT_EQ(p.package_delivered_username, "");
  EXPECT_EQ(p.accounting_transactions_type_id, 0);
  EXPECT_FALSE(p.isShowDiscountsInCheck);
  EXPECT_FALSE(p.paymentDate.has_value());
  EXPECT_FALSE(p.userName.has_value());
  EXPECT_DOUBLE_EQ(p.amount, 25.0);
}

TEST(PaymentRecord, WrittenBackWithTwentyFourKeys) {
  // refCode and tableName are given in the input so that their absence from the output means
  // something: they are read but not written back.
  const Payment p =
      rec::read<Payment>(std::string("{") + kRequired +
                         R"(,"refCode":"R1","tableName":"Salon","package_delivered_username":"Ali"})");
  const rec::Json j = p.toJson();
  EXPECT_EQ(j.size(), 24u);
  // The writer has its own key order, since the input starts with "id".
  EXPECT_EQ(j.begin().key(), "accounting_transactions_type_id");
  EXPECT_FALSE(j.contains("refCode"));
  EXPECT_FALSE(j.contains("tableName"));
  // A missing date is written as null and its key is kept, which the count of 24 relies on.
  EXPECT_TRUE(j["paymentDate"].is_null());
  // The amount came in as the integer 25 and goes out as a double, with its decimal.
  EXPECT_EQ(rec::dump(j["amount"]), "25.0");
}

TEST(PaymentRecord, DateFailuresNeverFailTheRead) {
  // A number where the date text belongs leaves the date empty. Were it to throw like the other
  // mistyped keys, one bad date would lose the whole payment.
  const Payment bad = rec::read<Payment>(std::string("{") + kRequired + R"(,"paymentDate":12})");
  EXPECT_FALSE(bad.paymentDate.has_value());
  const Payment good =
      rec::read<Payment>(std::string("{") + kRequired + R"(,"paymentDate":"2025-03-05T09:07:00"})");
  // The display form is day first and drops the seconds.
  EXPECT_EQ(DateToString(good.paymentDate), "05.03.2025 09:07");
}

TEST(PaymentRecord, RequiredKeyMissingOrMistypedFails) {
  EXPECT_THROW(rec::read<Payment>(R"({"id":7})"), rec::ReadError);
  // The second case changes one value and keeps the rest valid, so the failure can come from
  // nothing else. The six replaced characters are "id":7 with its quotes; 7.0 equals 7, but an
  // integer key refuses a number written with a decimal point.
  std::string text = std::string("{") + kRequired + "}";
  text.replace(text.find("\"id\":7"), 6, "\"id\":7.0");
  EXPECT_THROW(rec::read<Payment>(text), rec::ReadError);
}

TEST(BalanceRecord, ReadsAndNeedsChecksAndAmounts) {
  // The nested check is dumped from a real record instead of being typed out, so it has the keys
  // its own reader needs and follows that record when it changes.
  Checks c;
  c.id = 5;
  const std::string checks = rec::dump(c.toJson());
  // A null table and a missing payment list do not stop the read.
  const Balance b = rec::read<Balance>(
      R"({"checks":)" + checks +
      R"(,"table":null,"remainingAmount":150,"totalAmount":150,)"
      R"("paymentTypes":[{"paymentTypeID":1,"paymentTypeName":"Nakit","bankID":0,"creditCardID":0}]})");
  EXPECT_EQ(b.checks.id, 5);
  EXPECT_DOUBLE_EQ(b.remainingAmount, 150.0);
  ASSERT_EQ(b.paymentTypes.size(), 1u);
  // Each of the two failing texts lacks one required part: the first has no remainingAmount, the
  // second no checks.
  EXPECT_THROW(rec::read<Balance>(R"({"checks":)" + checks + R"(,"totalAmount":1})"), rec::ReadError);
  EXPECT_THROW(rec::read<Balance>(R"({"remainingAmount":1,"totalAmount":1})"), rec::ReadError);
  // The written form has exactly these six keys in this order. "payment" appears although the
  // input had none, and the record's ordersItem list is not among them.
  const rec::Json j = b.toJson();
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"checks", "table", "remainingAmount", "totalAmount", "payment",
                                            "paymentTypes"}));
}

TEST(CashierParameterBody, KeysInOrder) {
  // The values are given by position, so the order of the fields in the struct matters as much as
  // the order of the keys: swapping two fields would still compile and send 101 under another
  // name.
  CashierParameter p{2, 101, 0, 7100};
  EXPECT_EQ(rec::dump(p.toJson()), R"({"langID":2,"tableID":101,"checkID":0,"checksID":7100})");
}

TEST(CashierRules, OrderItemKeyAndSelectedSum) {
  // K1 has 1 of 2 selected, K3 nothing and K7 2 of 3. The key names the selected lines as
  // key[quantity] with a comma after each, the last one included, and skips K3. The sum is 30 / 2
  // * 1 = 15 plus 10 / 3 * 2 = 6.67.
  std::vector<OrdersItem> lines{line("K1", 30, 2, 1), line("K3", 5, 1, 0), line("K7", 10, 3, 2)};
  EXPECT_EQ(Cashier::getOrderItemKey(lines), "K1[1.0],K7[2.0],");
  EXPECT_NEAR(Cashier::sumSelectedProductAmount(lines), 15 + 20.0 / 3, 1e-9);
  EXPECT_EQ(Cashier::getOrderItemKey({line("K1", 1, 1, 0)}), "");
  // The amount text after a tap is the 2-decimal form; it still matches the sum.
  const double sum = Cashier::sumSelectedProductAmount({line("K7", 10, 3, 1)});
  // The sum is 3.3333..., the text 3.33. An exact comparison would call them different and lose
  // the link between the amount and the selected lines; comparing by the cent keeps it, while 3.32
  // is still told apart.
  EXPECT_EQ(Cashier::fixedText(sum), "3.33");
  EXPECT_TRUE(Cashier::sameCent(sum, 3.33));
  EXPECT_FALSE(Cashier::sameCent(sum, 3.32));
}

// A set with a priced choice, its choice's own extra and a cooking choice:
// the line bills its sub-lines too, and the list says what they are.
TEST(CashierRules, SetLineBillsItsPricedChoices) {
  // The set's own amount of 340 does not include its choices; they are added from the sub-lines
  // below.
  OrdersItem set = line("K2", 340, 1, 1);
  set.name = "Kebap Menü";
  set.cookTypeID = 3;
  set.cookTypeName = "Orta";
  OrdersItem drink;
  drink.name = "Kola";
  drink.quantity = 1;
  drink.amount = 10;
  // Has no amount, so it adds nothing to the total and is listed without a price, but its own
  // extra below it still counts.
  OrdersItem ice;
  ice.name = "Buz";
  ice.quantity = 1;
  OrdersItem lemon;
  lemon.name = "Limon";
  lemon.quantity = 1;
  lemon.amount = 2.5;
  OrdersItem fourth;  // a fourth level is neither billed nor shown
  fourth.name = "Derin";
  fourth.amount = 100;
  // Sub-lines are copied into their parent, so the tree is filled from the innermost level
  // outwards. A change to lemon after this block would not reach the set.
  lemon.ordersItems = {fourth};
  ice.ordersItems = {lemon};
  set.ordersItems = {drink, ice};
  // 340 + 10 + 0 + 2.5 = 352.5. The 100 on the fourth level would show up here at once if the walk
  // went one level deeper.
  EXPECT_DOUBLE_EQ(Cashier::lineTotal(set), 352.5);
  EXPECT_DOUBLE_EQ(Cashier::sumSelectedProductAmount({set}), 352.5);
  // The cooking choice comes first under the label the caller passes in, then the choices in
  // order. A choice's own extra follows it, indented by two blanks.
  EXPECT_EQ(Cashier::lineDetails(set, "Pişirme"),
            (std::vector<std::string>{"Pişirme: Orta", "Kola +10.00", "Buz", "  Limon +2.50"}));
  OrdersItem plain = line("K1", 30, 2, 1);
  plain.cookTypeName = "Az";  // no cooking chosen (id 0): not shown
  EXPECT_TRUE(Cashier::lineDetails(plain, "Pişirme").empty());
  // Two pieces with amount 30 total 30, not 60: the line amount already covers the quantity.
  EXPECT_DOUBLE_EQ(Cashier::lineTotal(plain), 30);
}

// A relayed request pays the lines its requester chose; a relayed discount
// names only the lines chosen on the page that records it.
TEST(CashierRules, ARelayedDiscountNamesOnlyThisPagesLines) {
  // K9 is the line the requester chose. It is not among the lines shown on this page, so the two
  // sources cannot be confused in the results.
  TableInfo relayed;
  relayed.checksId = 7;
  relayed.paymentOrderItemKey = "K9[1.0],";
  Balance shown;
  shown.checks.id = 7;
  // One line is selected and it costs 30, which makes 30 the amount that matches the selection and
  // 5 one that does not.
  shown.ordersItem = {line("K1", 30, 1, 1), line("K2", 20, 1, 0)};
  PaymentTypes cash;
  cash.paymentTypeID = Cashier::kCash;
  PaymentTypes discount;
  discount.paymentTypeID = Cashier::kDiscount;
  // Cash keeps the requester's K9 and pays no attention to the K1 selected here.
  EXPECT_EQ(Cashier::paymentRequest(relayed, shown, 30, cash, "", 2).orderItemKey, "K9[1.0],");
  // The same amount as a discount names K1 from this page and drops K9.
  EXPECT_EQ(Cashier::paymentRequest(relayed, shown, 30, discount, "", 2).orderItemKey, "K1[1.0],");
  // A discount of 5 differs from the selected 30, so it belongs to no particular line. The key is
  // empty and does not fall back to K9.
  EXPECT_EQ(Cashier::paymentRequest(relayed, shown, 5, discount, "", 2).orderItemKey, "");
  // The empty key becomes no value at all in the pay parameter, not an empty text.
  EXPECT_FALSE(
      Cashier::payParameter(Cashier::paymentRequest(relayed, shown, 5, discount, "", 2), RoadOutcome{}, 1, 9)
          .orderItemKey.has_value());
}

TEST(CashierRules, AmountsTypedOrMade) {
  // Having no value covers both unreadable text and amounts that cannot be paid, such as zero.
  // More than two decimals are refused, not rounded: "45.001" gives nothing instead of 45.
  struct Case {
    const char* text;
    std::optional<double> value;
  } cases[] = {{"150.0", 150.0},
               {"12", 12.0},
               {".5", 0.5},
               {"0.25", 0.25},
               {"", std::nullopt},
               {".", std::nullopt},
               {"0.00", std::nullopt},
               {"0", std::nullopt},
               {"-3", std::nullopt},
               {"1e3", std::nullopt},
               {"12.345", std::nullopt},
               {"1.2.3", std::nullopt},
               {"45.001", std::nullopt}};
  for (const Case& c : cases) EXPECT_EQ(Cashier::parseAmount(c.text), c.value) << c.text;
  // 1.005 has no exact binary form and is stored slightly below, so plain scaling and rounding
  // would give 1.00. The expected 1.01 needs that error made up for. Halves go away from zero,
  // also below it: -2.675 becomes -2.68.
  EXPECT_DOUBLE_EQ(Cashier::roundMoney(1.005), 1.01);
  EXPECT_DOUBLE_EQ(Cashier::roundMoney(0.125), 0.13);
  EXPECT_DOUBLE_EQ(Cashier::roundMoney(-2.675), -2.68);
  // The last share takes what rounding leaves over: 33.33 + 33.33 = 66.66, and 100 - 66.66 =
  // 33.34. The shares therefore add up to the amount again.
  EXPECT_EQ(Cashier::shares(100, 3), (std::vector<double>{33.33, 33.33, 33.34}));
  EXPECT_EQ(Cashier::shares(100, 4), (std::vector<double>{25, 25, 25, 25}));
  // No people or no money gives an empty list, so there is no division by zero and no payment of
  // 0.
  EXPECT_TRUE(Cashier::shares(100, 0).empty());
  EXPECT_TRUE(Cashier::shares(0, 2).empty());
  // Money shows 2 decimals, and the amount field reads back what it shows.
  EXPECT_EQ(Cashier::amountText(150), "150.00");
  EXPECT_EQ(Cashier::amountText(12.5), "12.50");
  EXPECT_EQ(Cashier::amountText(100.0 / 3), "33.33");
  EXPECT_EQ(Cashier::parseAmount(Cashier::amountText(815)), 815.0);
}

// Each refused amount says what is wrong with it.
TEST(CashierRules, AmountFaultsSayWhatIsWrong) {
  using F = Cashier::AmountFault;
  // The order of the tests inside amountFault shows in the pairs: "0.00" is Zero and "-0.5"
  // Negative, not NotANumber, and sixteen digits are TooLong although they form a number. A text
  // without a fault has an empty message key.
  struct Case {
    const char* text;
    F fault;
    const char* key;
  } cases[] = {{"12.5", F::None, ""},
               {"", F::Empty, "tutar_gir"},
               {"0", F::Zero, "sifir_olamaz"},
               {"0.00", F::Zero, "sifir_olamaz"},
               {"-3", F::Negative, "tutar_sifirdan_buyuk"},
               {"-0.5", F::Negative, "tutar_sifirdan_buyuk"},
               {"1234567890123456", F::TooLong, "tutar_cok_uzun"},
               {"12.345", F::TooManyDecimals, "tutar_en_fazla_iki_ondalik"},
               {".", F::NotANumber, "gecersiz_tutar"},
               {"1.2.3", F::NotANumber, "gecersiz_tutar"},
               {"abc", F::NotANumber, "gecersiz_tutar"},
               {"1e3", F::NotANumber, "gecersiz_tutar"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Cashier::amountFault(c.text), c.fault) << c.text;
    // The keys are C strings, so they are compared by content; EXPECT_EQ would compare the
    // pointers.
    EXPECT_STREQ(Cashier::amountFaultKey(Cashier::amountFault(c.text)), c.key) << c.text;
  }
  // "150" has no fault of its own, and its fault key would be empty. The refusal falls back to the
  // general key so that the user still gets a message.
  EXPECT_STREQ(Cashier::amountRefusalKey("150"), "gecersiz_tutar");  // reads, but the step refuses it
  EXPECT_STREQ(Cashier::amountRefusalKey("-3"), "tutar_sifirdan_buyuk");
}

// Cash over the balance records the balance and gives change; any other type
// over it is refused; rounding takes the amount as typed.
TEST(CashierRules, PaymentNeverRecordsMoreThanTheBalance) {
  // The arguments are the typed amount, the balance and the payment type. 99999 against 100
  // records 100 and returns 99999 - 100 = 99899 as change.
  const Cashier::PaymentAmount cash = Cashier::paymentAmount(99999, 100, Cashier::kCash);
  EXPECT_FALSE(cash.refused);
  EXPECT_DOUBLE_EQ(cash.recorded, 100);
  EXPECT_DOUBLE_EQ(cash.change, 99899);
  const Cashier::PaymentAmount exact = Cashier::paymentAmount(100, 100, Cashier::kCash);
  EXPECT_DOUBLE_EQ(exact.recorded, 100);
  EXPECT_DOUBLE_EQ(exact.change, 0);
  EXPECT_DOUBLE_EQ(Cashier::paymentAmount(40, 100, Cashier::kCard).recorded, 40);
  // The bare 7 stands for a type without a rule of its own: it is refused over the balance like
  // the named ones. The cast gives it the same type as the constants, which the braced list needs.
  for (std::int64_t type : {Cashier::kCard, Cashier::kOpenAccount, Cashier::kDiscount, std::int64_t(7)})
    EXPECT_TRUE(Cashier::paymentAmount(100.01, 100, type).refused) << type;
  EXPECT_FALSE(Cashier::paymentAmount(100.004, 100, Cashier::kCard).refused);  // the same to the cent
  EXPECT_TRUE(Cashier::paymentAmount(5, 0, Cashier::kCash).refused);           // nothing left to pay
  // Rounding is exempt from the limit in both directions: 500 against 100 is recorded as 500.
  for (std::int64_t type : {Cashier::kRoundDown, Cashier::kRoundUp}) {
    EXPECT_FALSE(Cashier::paymentAmount(500, 100, type).refused);
    EXPECT_DOUBLE_EQ(Cashier::paymentAmount(500, 100, type).recorded, 500);
  }
}

TEST(CashierRules, DiscountWithinTheUsersRight) {
  // The arguments are the discount, the amount it is taken from and the user's right in percent.
  // The limit itself is allowed, and one cent over 10 % of 100 is not.
  EXPECT_TRUE(Cashier::discountAllowed(10, 100, 10));
  EXPECT_FALSE(Cashier::discountAllowed(10.01, 100, 10));
  EXPECT_FALSE(Cashier::discountAllowed(50, 100, 10));
  // The right is measured on what is left, so 8 passes on 80 but would not pass on a smaller rest.
  EXPECT_TRUE(Cashier::discountAllowed(8, 80, 10));  // 10 % of what is left
  EXPECT_TRUE(Cashier::discountAllowed(100, 100, 100));
  // A right above 100 still allows the full amount, while a right of 0 refuses even a discount of
  // 1.
  EXPECT_TRUE(Cashier::discountAllowed(100, 100, 150));
  EXPECT_FALSE(Cashier::discountAllowed(1, 100, 0));
}

TEST(CashierRules, NothingRemainsIsDecidedOnTheNumber) {
  // The server's answer is text and may come in quotes. Comparing it with "0.0" would miss "0",
  // "-0.0" and the overpaid "-5", so it is read as a number, and less than a cent counts as
  // nothing.
  for (const char* paid : {"0.0", "0.00", "0", "-0.0", "-5", "0.004", "\"0.0\""})
    EXPECT_TRUE(Cashier::nothingRemains(paid)) << paid;
  // Text that is no number counts as still open, so an unreadable answer cannot close a bill.
  for (const char* open : {"12.5", "0.01", "abc", ""}) EXPECT_FALSE(Cashier::nothingRemains(open)) << open;
}

TEST(CashierRules, PrintPolicyByVendorTypeAndMode) {
  using A = Cashier::PrintAction;
  using V = VendorType;
  // Of the vendor types, HizliSatis follows the print mode, and a relayed request turns its Ask
  // into Print. Undefined asks for type 9 whatever the mode, even None, and prints type 1 unless
  // the status is 6. The other three give no bill.
  struct Case {
    V vt;
    std::int64_t type;
    std::int64_t status;
    PrintMode mode;
    bool relayed;
    A bill;
  } cases[] = {
      {V::Restaurant, 1, 2, PrintMode::Direct, false, A::None},
      {V::Paket, 1, 2, PrintMode::Direct, false, A::None},
      {V::GelAL, 1, 2, PrintMode::Ask, false, A::None},
      {V::HizliSatis, 1, 2, PrintMode::Direct, false, A::Print},
      {V::HizliSatis, 1, 2, PrintMode::Ask, false, A::Ask},
      {V::HizliSatis, 1, 2, PrintMode::Ask, true, A::Print},
      {V::HizliSatis, 1, 2, PrintMode::None, false, A::None},
      {V::HizliSatis, 9, 2, PrintMode::Direct, false, A::None},
      {V::Undefined, 9, 2, PrintMode::Direct, false, A::Ask},
      {V::Undefined, 9, 2, PrintMode::None, false, A::Ask},
      {V::Undefined, 1, 6, PrintMode::Direct, false, A::None},
      {V::Undefined, 1, 2, PrintMode::Direct, false, A::Print},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Cashier::billAction(c.vt, c.type, c.status, c.mode, c.relayed), c.bill)
        << static_cast<int>(c.vt) << " type " << c.type << " mode " << static_cast<int>(c.mode);
  // The order slip follows the mode for HizliSatis too, but a third argument of 12.5 holds it back
  // even in Direct mode, and so does type 9.
  EXPECT_EQ(Cashier::orderSlipAction(V::HizliSatis, 1, 0, PrintMode::Ask), A::Ask);
  EXPECT_EQ(Cashier::orderSlipAction(V::HizliSatis, 1, 12.5, PrintMode::Direct), A::None);
  EXPECT_EQ(Cashier::orderSlipAction(V::HizliSatis, 9, 0, PrintMode::Direct), A::None);
  EXPECT_EQ(Cashier::orderSlipAction(V::Restaurant, 1, 0, PrintMode::Direct), A::None);
}

TEST(CashierRules, CustomerDisplayText) {
  EXPECT_EQ(Cashier::dualScreenTemplate({}).data, "[]");
  // One product with every kind of addition: an extra, a label and a sub-product. Each becomes an
  // entry of its own after the product, in that order.
  OrdersItem parent = line("K1", 30, 2, 0);
  parent.name = "Köfte";
  parent.serviceTypeName = "Salon";
  parent.extraProduct = "Acılı";
  parent.labelProduct = "Az pişmiş";
  OrdersItem child = line("K2", 0, 1, 0);
  child.name = "Ayran";
  child.parentID = 1;
  // The child is copied in, so its name and parentID have to be set before this.
  parent.ordersItems.push_back(child);
  const DualScreenTemplate t = Cashier::dualScreenTemplate({parent});
  EXPECT_EQ(t.template_, "NewOrder");
  // Quantities are texts while amounts stay numbers. Real quantities carry a decimal, as in "2.0";
  // the extra and the label get a plain "1" and "0" and an amount of 0.0, so the 30.0 is shown
  // once.
  EXPECT_EQ(t.data,
            R"([{"name":"Köfte","quantity":"2.0","amount":30.0,"servicetype":"Salon"},)"
            R"({"name":"&nbsp&nbspAcılı","quantity":"1","amount":0.0,"servicetype":"Acılı"},)"
            R"({"name":"&nbsp&nbsp Özellikler : Az pişmiş","quantity":"0","amount":0.0,"servicetype":""},)"
            R"({"name":" - Ayran","quantity":"1.0","amount":0.0,"servicetype":""},])");
}

TEST(CashierRules, ClosingResultAndRoad) {
  // The flag matters for Restaurant alone: the three types in the loop give true even with false,
  // and Undefined gives false even with true.
  EXPECT_FALSE(Cashier::actionBackResult(VendorType::Restaurant, false));
  EXPECT_TRUE(Cashier::actionBackResult(VendorType::Restaurant, true));
  for (VendorType v : {VendorType::Paket, VendorType::GelAL, VendorType::HizliSatis})
    EXPECT_TRUE(Cashier::actionBackResult(v, false));
  EXPECT_FALSE(Cashier::actionBackResult(VendorType::Undefined, true));

  CashRegister none;
  EXPECT_EQ(Cashier::roadFor(none, 1), Cashier::Road::RecordOnly);
  // The same register is changed step by step, and each change is kept for the next one. With id
  // 3, type 1 goes over the bridge while types 4 and 9 are just recorded.
  CashRegister wired;
  wired.id = 3;
  EXPECT_EQ(Cashier::roadFor(wired, 1), Cashier::Road::Bridge);
  EXPECT_EQ(Cashier::roadFor(wired, 4), Cashier::Road::RecordOnly);
  EXPECT_EQ(Cashier::roadFor(wired, 9), Cashier::Road::RecordOnly);
  // Model 3 moves type 9 to the bridge as well.
  wired.modelID = 3;
  EXPECT_EQ(Cashier::roadFor(wired, 9), Cashier::Road::Bridge);
  // Cordless outweighs both the id and the model: even type 1 is now just recorded.
  wired.isCordless = true;
  EXPECT_EQ(Cashier::roadFor(wired, 1), Cashier::Road::RecordOnly);
  // A "p2p" register takes type 4 to the terminal, the type a wired one merely records.
  CashRegister terminal;
  terminal.id = 4;
  terminal.connectionType = "p2p";
  EXPECT_EQ(Cashier::roadFor(terminal, 4), Cashier::Road::Terminal);
}

TEST(CashierRules, RelayedRequestsOnlyForThisHolder) {
  // The user's guid and the register's holder differ in letter case on purpose, so each accepted
  // request below also proves that guids are compared without regard to case.
  AuthenticatedUser me;
  me.user.guid = "AAAA-1";
  me.user.companyGuid = "C-1";
  me.cashRegister.id = 4;
  me.cashRegister.connectionType = "p2p";
  me.cashRegister.userGuid = "aaaa-1";
  // Builds a request that is valid apart from the holder and company passed in. The table info
  // travels as JSON text inside Values, so relayedRequest has to parse it before it can see the
  // holder.
  auto message = [](const std::string& holder, std::optional<std::string> company) {
    MessagingData m;
    m.ProcessType = ProcessTypes::P2PPaymentRequest;
    m.CompanyGUID = std::move(company);
    TableInfo t;
    t.checksId = 7;
    t.paymentProcessType = "payment";
    t.cashRegisterUserGuid = holder;
    m.Values = rec::dump(t.toJson());
    return m;
  };
  std::optional<TableInfo> ok = Cashier::relayedRequest(message("aaaa-1", "C-1"), me);
  ASSERT_TRUE(ok.has_value());
  // The builder does not set this flag, yet the accepted request has it on.
  EXPECT_TRUE(ok->isShowDiscountsInCheck);
  // A message without a company is accepted; one that names a company must name the user's own.
  EXPECT_TRUE(Cashier::relayedRequest(message("AAAA-1", std::nullopt), me).has_value());
  EXPECT_FALSE(Cashier::relayedRequest(message("BBBB-2", "C-1"), me).has_value());  // another holder
  EXPECT_FALSE(Cashier::relayedRequest(message("AAAA-1", "C-2"), me).has_value());  // another company
  EXPECT_FALSE(Cashier::relayedRequest(message("", "C-1"), me).has_value());
  // The message still names this user, but the register now belongs to someone else. Both must
  // agree, so the request is refused, and the end of day follows the same holder rule.
  AuthenticatedUser notHolder = me;
  notHolder.cashRegister.userGuid = "BBBB-2";
  EXPECT_FALSE(Cashier::relayedRequest(message("AAAA-1", "C-1"), notHolder).has_value());
  EXPECT_FALSE(Cashier::acceptsRelayedZReport(notHolder));
  EXPECT_TRUE(Cashier::acceptsRelayedZReport(me));
  // Being the holder is not enough: without the "p2p" connection there is no terminal to serve the
  // request.
  AuthenticatedUser wired = me;
  wired.cashRegister.connectionType = "";
  EXPECT_FALSE(Cashier::relayedRequest(message("AAAA-1", "C-1"), wired).has_value());
  // The amount may equal the balance but must be above zero, and 0.02 over 50 is already too much.
  EXPECT_TRUE(Cashier::relayedAmountAllowed(50, 50));
  EXPECT_FALSE(Cashier::relayedAmountAllowed(0, 50));
  EXPECT_FALSE(Cashier::relayedAmountAllowed(50.02, 50));
}

// A relayed end of day names its requester in its TableInfo; anything else
// names nobody (a failure is then shown on the holder's own screen).
TEST(CashierRules, EndOfDayRequesterComesFromTheRelayedTableInfo) {
  MessagingData m;
  m.ProcessType = ProcessTypes::P2PZReport;
  m.Values = R"({"cashRegisterDemandingUserGuid":"a1000000-0000-4000-8000-000000000003"})";
  EXPECT_EQ(Cashier::zReportRequester(m), "a1000000-0000-4000-8000-000000000003");
  // Empty text, an array, broken JSON and an object without the key all end in an empty requester.
  // None of them may throw, since this is asked when a failure has to be reported.
  for (const char* values : {"", "[1,2]", "{", R"({"tableId":1})"}) {
    m.Values = values;
    EXPECT_EQ(Cashier::zReportRequester(m), "") << values;
  }
  // Values is optional, and a message without it is treated like one with empty text.
  m.Values.reset();
  EXPECT_EQ(Cashier::zReportRequester(m), "");
}
