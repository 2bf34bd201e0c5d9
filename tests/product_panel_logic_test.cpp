// The wide order screen's product panel without widgets: its own price
// arithmetic (a sub-product's amount carries what lies below it, the header
// counts every product once, tag groups are not priced), the typed price and
// quantity, the release choices and the set-menu portions, over the product
// page's small catalogue (a set menu with extras, members, a member with a
// sub-product of its own, and tag groups).
#include <gtest/gtest.h>

#include <functional>

#include "Data/OrderEntry.h"
#include "Data/Product.h"
#include "Data/ProductPanel.h"
#include "Fixtures.h"
#include "Models/NewOrders.h"
#include "Models/Products.h"
#include "Models/TableInfo.h"
#include "ProductPageCatalogue.h"

using productpanel::ProductPanel;

namespace {

using productfixture::catalogue;
using productfixture::item;
using productfixture::subIndex;

// The panel over one line of `product` at quantity 1 priced with `tag`; the
// selected product is the line's own unless `sub` names a sub-product.
struct Bench {
  NewOrders order;
  TableInfo info;
  std::string quantity, price, note;
  int sub = 0;

  Bench(Products product, int tag, int contextTag = 0) {
    Order line;
    product.quantity = 1;
    // As a press puts it on the order: in its default portion.
    Product::selectDefaultPriceMap(product);
    line.productPriceTagID = tag;
    line.product = std::move(product);
    order.order.push_back(std::move(line));
    info.priceTagID = contextTag ? contextTag : tag;
  }
  Products& lineProduct() { return order.order[0].product; }
  ProductPanel panel() {
    Products& selected = sub ? lineProduct().subProduct[subIndex(lineProduct(), sub)] : lineProduct();
    return ProductPanel(order.order[0], selected, info, productpanel::Fields{&quantity, &price, &note});
  }
  double header() { return productpanel::lineTotal(lineProduct()); }
};

}  // namespace

// The header's total of the set menu "Izgara Menü" (portion 1: 100 for tag 1,
// 110 for tag 2; portion 2: 130) after the user's presses in the panel.
TEST(ProductPanelArithmetic, HeaderTotals) {
  struct Case {
    const char* what;
    int tag;
    std::function<void(Products&)> before;  // the line before the panel works on it
    std::function<void(Bench&)> presses;
    double header;
  } cases[] = {
      {"the set alone", 1, nullptr, [](Bench& b) { b.panel().pressPortion(1); }, 100},
      {"the other portion", 1, nullptr, [](Bench& b) { b.panel().pressPortion(2); }, 130},
      {"price tag 2", 2, nullptr,
       [](Bench& b) {
         b.panel().pressPortion(1);
         b.panel().pressSetMember(subIndex(b.lineProduct(), 11));
       },
       121},
      {"a member at the set's quantity", 1, nullptr,
       [](Bench& b) {
         b.panel().pressPortion(1);
         b.panel().pressSetMember(subIndex(b.lineProduct(), 11));
       },
       110},
      // Ayran (5) carries its Nane (2): the member's amount is 7, and the
      // header counts Nane once, through its member.
      {"a member with a sub-product of its own", 1,
       [](Products& line) { line.subProduct[subIndex(line, 13)].subProduct[0].quantity = 1; },
       [](Bench& b) {
         b.panel().pressPortion(1);
         b.panel().pressSetMember(subIndex(b.lineProduct(), 13));
       },
       107},
      // As in the screen's total, a sub-product counts whether its member is
      // chosen or not.
      {"a sub-product under a member not chosen", 1,
       [](Products& line) { line.subProduct[subIndex(line, 13)].subProduct[0].quantity = 1; },
       [](Bench& b) { b.panel().pressPortion(1); }, 102},
      {"a member without isCalculatePrice", 1, nullptr,
       [](Bench& b) {
         b.panel().pressPortion(1);
         b.panel().pressSetMember(subIndex(b.lineProduct(), 15));
       },
       100},
      {"an extra once per unit, at quantity 2", 1, nullptr,
       [](Bench& b) {
         b.panel().pressPortion(1);
         b.panel().pressSetMember(subIndex(b.lineProduct(), 11));
         b.panel().pressExtra(71);
         b.panel().plus();
       },
       2 * 100 + 2 * 4 + 2 * 10},
      // Tag-group choices are neither shown nor priced by the panel.
      {"a chosen tag-group product adds nothing", 1,
       [](Products& line) {
         line.productTagGroup[1].product[0].selected = true;
         line.productTagGroup[1].product[0].quantity = 2;
         line.productTagGroup[1].product[0].amount = 40;
       },
       [](Bench& b) { b.panel().pressPortion(1); }, 100},
  };
  for (const auto& c : cases) {
    Products set = item(10);
    set.subProduct[subIndex(set, 13)].subProduct[0].quantity = 0;  // Nane, not yet taken
    if (c.before) c.before(set);
    Bench b(std::move(set), c.tag);
    c.presses(b);
    EXPECT_DOUBLE_EQ(b.header(), c.header) << c.what;
  }
}

// Every product holds its own share only, and the header counts what the
// order's total counts: a set member's own sub-product once, not again
// inside its member.
TEST(ProductPanelArithmetic, EachProductHoldsItsOwnShareAndTheHeaderIsTheOrdersTotal) {
  Products set = item(10);
  set.subProduct[subIndex(set, 13)].subProduct[0].quantity = 1;
  set.productTagGroup[0].product[0].amount = 99;  // not touched by the panel
  Bench b(std::move(set), 1);
  b.panel().pressPortion(1);
  b.panel().pressSetMember(subIndex(b.lineProduct(), 13));
  const Products& member = b.lineProduct().subProduct[subIndex(b.lineProduct(), 13)];
  EXPECT_DOUBLE_EQ(member.amount, 5);
  EXPECT_DOUBLE_EQ(member.subProduct[0].amount, 2);
  EXPECT_DOUBLE_EQ(b.lineProduct().amount, 100);
  EXPECT_DOUBLE_EQ(productpanel::UpdateProductSubAmount(b.lineProduct()), 7);
  EXPECT_DOUBLE_EQ(b.lineProduct().productTagGroup[0].product[0].amount, 99);
  EXPECT_DOUBLE_EQ(OrderEntry::CalculatePriceTotal(b.order.order, OrderEntry::Layout::Wide), b.header());
}

// The panel shows the member itself: recalculating it keeps its sub-product
// in its amount, so the line's header does not lose it.
TEST(ProductPanelArithmetic, SelectedMemberKeepsItsSubProductInTheHeader) {
  Products set = item(10);
  set.subProduct[subIndex(set, 13)].subProduct[0].quantity = 1;
  Bench b(std::move(set), 1);
  b.panel().pressPortion(1);
  b.panel().pressSetMember(subIndex(b.lineProduct(), 13));
  b.sub = 13;
  b.panel().CalculatePrice();
  EXPECT_DOUBLE_EQ(b.header(), 107);
  b.panel().plus();  // the member at 2: Ayran 10, Nane still 1 x 2
  EXPECT_DOUBLE_EQ(b.header(), 112);
}

TEST(ProductPanelInputs, TypedPriceWithACommaIsStoredForTheContextsTag) {
  Bench b(item(20), 1);
  ProductPanel p = b.panel();
  EXPECT_TRUE(p.priceTapped());
  EXPECT_EQ(b.price, "");
  EXPECT_TRUE(p.priceTyped("12,5"));
  EXPECT_EQ(b.price, "12,5");  // the field keeps what was typed
  EXPECT_DOUBLE_EQ(b.lineProduct().productPriceMap[0].productPrice[0].amount, 12.5);
  EXPECT_DOUBLE_EQ(b.lineProduct().amount, 12.5);
  EXPECT_DOUBLE_EQ(b.header(), 12.5);
  // Not a number: the last good price stays.
  EXPECT_FALSE(p.priceTyped("12,5x"));
  EXPECT_DOUBLE_EQ(b.lineProduct().amount, 12.5);
}

// The typed price goes to the context's tag; the line keeps its own tag's price.
TEST(ProductPanelInputs, TypedPriceForAnotherTagLeavesTheLinesPrice) {
  Bench b(item(20), 1, 2);
  b.lineProduct().productPriceMap[0].productPrice[0].amount = 7;
  b.panel().priceTyped("30");
  EXPECT_DOUBLE_EQ(b.lineProduct().productPriceMap[0].productPrice[1].amount, 30);
  EXPECT_DOUBLE_EQ(b.lineProduct().amount, 7);
}

TEST(ProductPanelInputs, EmptiedPriceLeftBecomesZero) {
  Bench b(item(20), 1);
  b.price = "";
  EXPECT_TRUE(b.panel().priceLeft());
  EXPECT_EQ(b.price, "0.00");
  b.price = "4";
  EXPECT_FALSE(b.panel().priceLeft());
  EXPECT_EQ(b.price, "4");
}

TEST(ProductPanelInputs, QuantitySteps) {
  struct Case {
    double start;
    bool typed;
    bool up;
    double expected;
    const char* field;
  } cases[] = {
      {1, false, false, 1, ""},  // minus at 1: nothing
      {2.5, false, false, 1.5, "1.5"}, {1, false, true, 2, "2.0"},
      {3, true, true, 3, ""},  // a typed quantity does not step
      {3, true, false, 3, ""},
  };
  for (const auto& c : cases) {
    Products p = item(601);
    p.isRequestQuantityChange = c.typed;
    Bench b(std::move(p), 1);
    b.lineProduct().quantity = c.start;
    if (c.up)
      b.panel().plus();
    else
      b.panel().minus();
    EXPECT_DOUBLE_EQ(b.lineProduct().quantity, c.expected) << c.start << (c.up ? " +" : " -");
    EXPECT_EQ(b.quantity, c.field) << c.start << (c.up ? " +" : " -");
  }
}

TEST(ProductPanelInputs, TypedQuantity) {
  Bench b(item(21), 1);
  b.panel().quantityTyped("1,25");
  EXPECT_DOUBLE_EQ(b.lineProduct().quantity, 1.25);
  EXPECT_DOUBLE_EQ(b.lineProduct().amount, 250);
  b.panel().quantityTyped("abc");
  EXPECT_DOUBLE_EQ(b.lineProduct().quantity, 1.25);
  EXPECT_EQ(b.quantity, "abc");
  // 0 or a negative quantity never reaches the line: no line of 0.00 or -400.00.
  for (const char* typed : {"0", "-2", "-0,5"}) {
    b.panel().quantityTyped(typed);
    EXPECT_DOUBLE_EQ(b.lineProduct().quantity, 1.25) << typed;
    EXPECT_DOUBLE_EQ(b.lineProduct().amount, 250) << typed;
  }
}

// A typed price of 0 or below never reaches the line; a good one is kept to
// the cent.
TEST(ProductPanelInputs, TypedPriceIsAboveZeroToTheCent) {
  Bench b(item(20), 1);
  ProductPanel p = b.panel();
  EXPECT_TRUE(p.priceTyped("12,345"));
  EXPECT_DOUBLE_EQ(b.lineProduct().amount, 12.35);
  for (const char* typed : {"-40", "0", "0,00", "-0.01"}) {
    EXPECT_FALSE(p.priceTyped(typed)) << typed;
    EXPECT_DOUBLE_EQ(b.lineProduct().amount, 12.35) << typed;
    EXPECT_DOUBLE_EQ(b.lineProduct().productPriceMap[0].productPrice[0].amount, 12.35) << typed;
  }
}

TEST(ProductPanelInputs, NoteGoesToTheLineWhileTypingAndToTheProductOnLeaving) {
  Bench b(item(601), 1);
  b.panel().noteTyped("az buzlu");
  EXPECT_EQ(b.order.order[0].note, "az buzlu");
  EXPECT_EQ(b.lineProduct().note, "");
  b.panel().noteLeft();
  EXPECT_EQ(b.lineProduct().note, "az buzlu");
}

TEST(ProductPanelRelease, Choices) {
  struct Case {
    const char* what;
    std::int64_t mode;  // before
    std::function<void(ProductPanel&)> press;
    std::int64_t releaseMode;
    bool held;
    std::int64_t minutes;
  } cases[] = {
      {"by command", 3, [](ProductPanel& p) { p.releaseOnCommand(); }, 1, true, 0},
      {"now", 1, [](ProductPanel& p) { p.releaseNow(); }, 2, false, 0},
      {"timed, 30 picked", 1,
       [](ProductPanel& p) {
         EXPECT_EQ(p.beginTimedRelease(), 0);
         p.applyTimedRelease(30);
       },
       3, true, 30},
      // The picker's back arrow answers the 0 it was given: held, 0 minutes,
      // the previous mode.
      {"timed, left with 0", 2,
       [](ProductPanel& p) {
         p.beginTimedRelease();
         p.applyTimedRelease(0);
       },
       2, true, 0},
  };
  for (const auto& c : cases) {
    Bench b(item(10), 1);
    b.lineProduct().releaseMode = c.mode;
    b.lineProduct().releaseOrderMinute = 15;
    b.lineProduct().isReleaseOrder = false;
    ProductPanel p = b.panel();
    c.press(p);
    EXPECT_EQ(b.lineProduct().releaseMode, c.releaseMode) << c.what;
    EXPECT_EQ(b.lineProduct().isReleaseOrder, c.held) << c.what;
    EXPECT_EQ(b.lineProduct().releaseOrderMinute, c.minutes) << c.what;
  }
}

// Only a set menu shown in the panel limits its portions to the chosen one; a
// member shown in the panel offers all of its own.
TEST(ProductPanelChoices, PortionsOfASetMenuAndOfItsMember) {
  Products set = item(10);
  // A member with two portions of its own.
  Products& member = set.subProduct[subIndex(set, 11)];
  member.productPriceMap.push_back(member.productPriceMap[0]);
  member.productPriceMap[1].serviceTypeID = 2;
  Bench b(std::move(set), 1);
  EXPECT_EQ(b.panel().visiblePortions(), (std::vector<std::size_t>{0}));  // the default portion
  b.panel().pressPortion(2);
  EXPECT_EQ(b.panel().visiblePortions(), (std::vector<std::size_t>{1}));
  b.sub = 11;
  b.panel().pressPortion(1);
  EXPECT_EQ(b.panel().visiblePortions(), (std::vector<std::size_t>{0, 1}));
}

TEST(ProductPanelChoices, SetQuantityDetailCopiesToSelectedMembersAndExtras) {
  Bench b(item(10), 1);
  b.panel().pressPortion(1);
  b.panel().pressSetMember(subIndex(b.lineProduct(), 11));
  b.panel().pressExtra(72);
  b.lineProduct().quantity = 0;
  b.panel().SetQuantityDetail();
  EXPECT_DOUBLE_EQ(b.lineProduct().quantity, 1);  // 0 becomes 1
  b.panel().plus();
  EXPECT_DOUBLE_EQ(b.lineProduct().subProduct[subIndex(b.lineProduct(), 11)].quantity, 2);
  EXPECT_DOUBLE_EQ(b.lineProduct().subProduct[subIndex(b.lineProduct(), 12)].quantity, 0);
  EXPECT_DOUBLE_EQ(b.lineProduct().extraProduct[1].quantity, 2);
  EXPECT_EQ(b.quantity, "2.0");
}
