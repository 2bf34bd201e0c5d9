// The cashier actions' rules: the action menu by register and remaining
// amount, the request bodies, the percent discount and the receipt cancel's
// second deletion pass; the price-list and payment-correction records.
#include <gtest/gtest.h>

#include "Data/CashierActions.h"
#include "Models/ChangePaymentType/ChangePaymentType.h"
#include "Models/ProductPriceTag.h"

using namespace CashierActions;

namespace {

// Flattens a menu into "key:span " pairs, with a blank after each pair including the last, so one
// string comparison checks the keys, their order and their widths together.
std::string menuText(const std::vector<MenuEntry>& m) {
  std::string out;
  for (const MenuEntry& e : m) out += e.key + ":" + std::to_string(e.span) + " ";
  return out;
}

// Leaves userGuid unset; a test that needs a holder sets it on the result.
CashRegister reg(std::int64_t id, std::string type, bool cordless) {
  CashRegister r;
  r.id = id;
  r.connectionType = std::move(type);
  r.isCordless = cordless;
  return r;
}

// The amount belongs to the whole quantity, not to one piece: 3 pieces with amount 90 cost 30
// each.
OrdersItem line(std::int64_t id, std::int64_t productId, double quantity, double amount, double selected) {
  OrdersItem l;
  l.id = id;
  l.productID = productId;
  l.quantity = quantity;
  l.amount = amount;
  l.selectedQuantity = selected;
  return l;
}

Payment payment(std::int64_t id) {
  Payment p;
  p.id = id;
  return p;
}

}  // namespace

// An id of 0 or -1 means no register unless the connection type is "p2p", which is looked at
// before the id. The cordless flag then splits the registers that have a real id.
TEST(CashierActionsRules, RegisterKinds) {
  EXPECT_EQ(registerKind(reg(0, "", false)), RegisterKind::None);
  EXPECT_EQ(registerKind(reg(-1, "tcp", false)), RegisterKind::None);
  EXPECT_EQ(registerKind(reg(0, "p2p", false)), RegisterKind::Terminal);  // p2p decides, whatever the id
  EXPECT_EQ(registerKind(reg(3, "tcp", false)), RegisterKind::Wired);
  EXPECT_EQ(registerKind(reg(3, "tcp", true)), RegisterKind::Cordless);
  // From here the register is a terminal, and the question is who holds it. The holder is matched
  // by userGuid, and two empty guids must not count as a match, or a terminal without a holder
  // would belong to any user without a guid.
  CashRegister t = reg(4, "p2p", false);
  t.userGuid = "g1";
  EXPECT_TRUE(holdsTerminal(t, "g1"));
  EXPECT_FALSE(holdsTerminal(t, "g2"));
  EXPECT_FALSE(holdsTerminal(t, ""));
  t.userGuid = "";
  EXPECT_FALSE(holdsTerminal(t, ""));  // nobody holds it: not this terminal either
}

// The remaining amount picks the buttons. At 0 the menu offers hesabi_kapat without parcali, at 1
// and above parcali without hesabi_kapat, and at 0.5 both, because a rest below 1 may be closed or
// still split.
TEST(CashierActionsRules, ActionMenuFillsTwelveColumns) {
  struct Case {
    RegisterKind kind;
    double remaining;
    const char* expected;
  } const cases[] = {
      {RegisterKind::None, 50, "fiyat_degistir:6 parcali:6 "},
      {RegisterKind::Wired, 0.5, "fis_cagir:2 fis_iptal:2 fiyat_degistir:4 hesabi_kapat:2 parcali:2 "},
      {RegisterKind::Cordless, 50, "fis_iptal:4 fiyat_degistir:4 parcali:4 "},
      {RegisterKind::Terminal, 50, "fis_cagir:3 fis_iptal:3 fiyat_degistir:3 parcali:3 "},
      {RegisterKind::None, 1, "fiyat_degistir:6 parcali:6 "},
      {RegisterKind::None, 0, "fiyat_degistir:6 hesabi_kapat:6 "},
      {RegisterKind::Wired, 0, "fis_cagir:3 fis_iptal:3 fiyat_degistir:3 hesabi_kapat:3 "},
  };
  // The spans share one row of twelve columns. Four buttons get 3 each; with five, fiyat_degistir
  // takes 4 and the others 2, so 2+2+4+2+2 is still 12. A new button needs its spans worked out
  // again, or the sum check below fails.
  for (const Case& c : cases) {
    const auto m = actionMenu(c.kind, c.remaining);
    EXPECT_EQ(menuText(m), c.expected) << c.remaining;
    int sum = 0;
    for (const auto& e : m) sum += e.span;
    EXPECT_EQ(sum, 12);
  }
}

// The step lies exactly at 768: a width of 767 still gives half a row of twelve, 768 gives a
// quarter.
TEST(CashierActionsRules, OpenDrawSpansByWidth) {
  EXPECT_EQ(openDrawSpan(400), 6);
  EXPECT_EQ(openDrawSpan(767), 6);
  EXPECT_EQ(openDrawSpan(768), 3);
  EXPECT_EQ(openDrawSpan(1400), 3);
}

TEST(CashierActionsRules, DivideBodyListsSelectedLinesWithUnitPrice) {
  const std::vector<OrdersItem> lines{line(501, 11, 3, 90, 2), line(502, 12, 1, 10, 0),
                                      line(503, 13, 0, 0, 1)};
  const divide_and_print_bill body = divideBody(345, lines);
  EXPECT_EQ(
      rec::dump(body.toJson()),
      R"({"checks_id":345,"table_id":0,"orders":[{"product_id":11,"order_item_id":501,"quantity":2.0,"amount":30.0},)"
      R"({"product_id":13,"order_item_id":503,"quantity":1.0,"amount":0.0}]})");
  EXPECT_TRUE(hasSelection(lines));
  EXPECT_FALSE(hasSelection({line(1, 1, 2, 20, 0)}));
  // Without a selection the body still carries "orders" as an empty array, not null and not a
  // missing key.
  EXPECT_EQ(rec::dump(divideBody(7, {line(1, 1, 2, 20, 0)}).toJson()),
            R"({"checks_id":7,"table_id":0,"orders":[]})");
}

// The comparison is on the dumped text, so the order in which toJson adds its keys is part of what
// is checked, not just the values.
TEST(CashierActionsRules, ServiceFeeBodyKeysInOrder) {
  UpdateServiceFeeParameter p;
  p.checksID = 345;
  p.tableID = 101;
  EXPECT_EQ(rec::dump(p.toJson()), R"({"checksID":345,"tableID":101})");
}

TEST(CashierActionsRules, PercentDiscountRoundsToTheCent) {
  EXPECT_EQ(percentDiscount("10", 80), std::optional<double>(8.0));
  EXPECT_EQ(percentDiscount("10", 33.35), std::optional<double>(3.34));  // 3.335 half away from zero
  EXPECT_EQ(percentDiscount("33.3", 100), std::optional<double>(33.3));
  EXPECT_EQ(percentDiscount("100", 45.5), std::optional<double>(45.5));
  // The percent comes in as typed text. Signs, letters and exponents are refused even where they
  // would make a usable number: "1e2" would be 100. Zero and anything over 100 give no discount
  // either.
  for (const char* bad : {"", ".", "0", "0.00", "-5", "abc", "1e2", "101"})
    EXPECT_FALSE(percentDiscount(bad, 80).has_value()) << bad;
  EXPECT_FALSE(percentDiscount("10", 0).has_value());      // nothing left: no discount
  // The limit applies to the rounded money, not to the percent: 0.01 % of 0.4 is 0.00004, which
  // rounds to nothing, so no discount comes back although the percent itself is valid.
  EXPECT_FALSE(percentDiscount("0.01", 0.4).has_value());  // rounds to 0.00
}

TEST(CashierActionsRules, DiscountType) {
  // The name and the check flag come from the caller; the type id 9 and the colour are fixed.
  // Bank, credit card and register ids stay 0, so the discount is tied to none of them.
  const PaymentTypes t = discountType("İndirim", true);
  EXPECT_EQ(t.paymentTypeID, 9);
  EXPECT_EQ(t.paymentTypeName, "İndirim");
  EXPECT_EQ(t.color, "#ffffff");
  EXPECT_EQ(t.bankID, 0);
  EXPECT_EQ(t.creditCardID, 0);
  EXPECT_EQ(t.cashregister_id, 0);
  EXPECT_TRUE(t.isShowDiscountsInCheck);
}

TEST(CashierActionsRules, ReceiptCancelDeletesEachPaymentOnce) {
  // The first argument is the list as read before the first pass, the second what is still there
  // after it. An id must be in both to be returned, and the double 2 must come out once, or the
  // second pass would delete the same payment twice.
  const std::vector<Payment> listed{payment(1), payment(2), payment(2), payment(3)};
  // The first pass deleted 1: only 2 and 3 are left, each once.
  EXPECT_EQ(paymentsLeftToDelete(listed, {payment(2), payment(3)}), (std::vector<std::int64_t>{2, 3}));
  // The first pass deleted everything: nothing more.
  EXPECT_TRUE(paymentsLeftToDelete(listed, {}).empty());
  // A payment added since the list was read is not the cancel's to delete.
  EXPECT_EQ(paymentsLeftToDelete({payment(1)}, {payment(1), payment(9)}), (std::vector<std::int64_t>{1}));
}

TEST(PriceListRecords, ChangeBodyInOrder) {
  // langID and tableID are left unset on purpose of the check: they are still written, as 0, in
  // their fixed places.
  ChangepricetagParameter p;
  p.priceTagID = 3;
  p.checkID = 12;
  p.checksID = 345;
  EXPECT_EQ(rec::dump(p.toJson()), R"({"priceTagID":3,"langID":0,"tableID":0,"checkID":12,"checksID":345})");
}

TEST(PriceListRecords, ReadsTagsAndRejectsMissingIntegers) {
  // An optional text may be null, like the first tag's code, or missing, like the second tag's
  // tag; both read as no value.
  const auto tags = rec::readList<ProductPriceTag>(
      R"([{"id":3,"tag":"Happy Hour","status":1,"companyID":2,"code":null,"branchID":5},)"
      R"({"id":4,"status":0,"companyID":2,"branchID":5}])");
  ASSERT_EQ(tags.size(), 2u);
  EXPECT_EQ(tags[0].tag, std::optional<std::string>("Happy Hour"));
  EXPECT_FALSE(tags[0].code.has_value());
  EXPECT_FALSE(tags[1].tag.has_value());
  // Writing back gives null for a text without a value, so the key stays in the body.
  EXPECT_EQ(rec::dump(tags[0].toJson()),
            R"({"id":3,"tag":"Happy Hour","status":1,"companyID":2,"code":null,"branchID":5})");
  // The integers have no such leniency: a null id and a missing branchID both fail the read. The
  // last case shows that optional does not mean untyped, since a number in place of the tag text
  // fails too.
  EXPECT_THROW(rec::read<ProductPriceTag>(R"({"id":null,"status":1,"companyID":2,"branchID":5})"),
               rec::ReadError);
  EXPECT_THROW(rec::read<ProductPriceTag>(R"({"id":1,"status":1,"companyID":2})"), rec::ReadError);
  EXPECT_THROW(rec::read<ProductPriceTag>(R"({"id":1,"tag":7,"status":1,"companyID":2,"branchID":5})"),
               rec::ReadError);
}

TEST(PaymentCorrectionRecords, BodiesAndAnswer) {
  // Only checkNo is set, yet checksID goes out as 0: the search body has both keys whichever one
  // is used.
  ChangePaymentTypeSearchParameter s;
  s.checkNo = 57;
  EXPECT_EQ(rec::dump(s.toJson()), R"({"checksID":0,"checkNo":57})");
  ChangePaymentTypeParameter u;
  u.id = 30100;
  u.checksID = 345;
  u.paymentTypeID = 2;
  u.bankID = 4;
  u.creditCardID = 6;
  EXPECT_EQ(rec::dump(u.toJson()),
            R"({"id":30100,"checksID":345,"paymentTypeID":2,"checkNo":0,"bankID":4,"creditCardID":6})");
  // A null list reads as an empty one and a null check as a default record with id 0, so callers
  // get usable fields without a null test.
  const ChangePaymentTypes empty = rec::read<ChangePaymentTypes>(R"({"payments":null,"checks":null})");
  EXPECT_TRUE(empty.payments.empty());
  EXPECT_EQ(empty.checks.id, 0);
  // Null is tolerated but a wrong shape is not: an array where the check object belongs fails the
  // whole read.
  EXPECT_THROW(rec::read<ChangePaymentTypes>(R"({"checks":[1]})"), rec::ReadError);
}
