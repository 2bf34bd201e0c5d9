// The product page's working state: its own price arithmetic, the choice
// rules and limits, the additional-product merge, the checks on confirmation
// and the write-back by uuid, over a small catalogue (a set menu with extras,
// labels, members, tag groups and additional-product offers).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "Data/ProductPage.h"
#include "Fixtures.h"
#include "Models/NewOrders.h"
#include "Models/Products.h"
#include "Models/TableInfo.h"
#include "ProductPageCatalogue.h"

namespace {

using productfixture::catalogue;
using productfixture::item;
using productfixture::subIndex;

// An order with one line of `product` at quantity 1 priced with `tag`.
NewOrders orderWith(Products product, int tag) {
  NewOrders order;
  Order line;
  product.quantity = 1;
  line.productPriceTagID = tag;
  line.product = std::move(product);
  order.append(std::move(line));
  return order;
}

TableInfo context(int tag) {
  TableInfo info;
  info.priceTagID = tag;
  return info;
}

// A page opened on the line's own product.
ProductPage openLine(const NewOrders& order, int tag = 1) {
  ProductPage page;
  page.setUp(order, 0, order.order[0].product, context(tag));
  return page;
}

}  // namespace

// The total of the app bar for the set menu "Izgara Menü" (100 for tag 1, 110
// for tag 2) after the user's presses.
TEST(ProductPageArithmetic, TotalsOfTheAppBar) {
  struct Case {
    const char* what;
    int tag;
    std::function<void(Products&)> before;  // changes to the line before opening
    std::function<void(ProductPage&)> presses;
    const char* total;
  } cases[] = {
      {"the set alone", 1, nullptr, nullptr, "100.00"},
      {"members 10 and 5 that count", 1, nullptr,
       [](ProductPage& p) {
         p.pressSetMember(subIndex(p.product, 11));
         p.pressSetMember(subIndex(p.product, 13));
       },
       "115.00"},
      {"a member's selected child adds its amount", 1,
       [](Products& line) { line.subProduct[subIndex(line, 13)].subProduct[0].selected = true; },
       [](ProductPage& p) {
         p.pressSetMember(subIndex(p.product, 11));
         p.pressSetMember(subIndex(p.product, 13));
       },
       "117.00"},
      {"an unselected member adds nothing, whatever lies below it", 1,
       [](Products& line) { line.subProduct[subIndex(line, 13)].subProduct[0].selected = true; },
       [](ProductPage& p) { p.pressSetMember(subIndex(p.product, 11)); }, "110.00"},
      {"the surcharge is not counted", 1, nullptr,
       [](ProductPage& p) { p.pressSetMember(subIndex(p.product, 12)); }, "105.00"},
      {"a member without isCalculatePrice adds nothing", 1, nullptr,
       [](ProductPage& p) { p.pressSetMember(subIndex(p.product, 15)); }, "100.00"},
      {"extras count once per unit of the product", 1, nullptr,
       [](ProductPage& p) {
         p.pressExtra(71);
         p.quantityPlus();
         p.quantityPlus();
       },
       "312.00"},
      {"members follow the set's quantity", 1, nullptr,
       [](ProductPage& p) {
         p.pressSetMember(subIndex(p.product, 11));
         p.quantityPlus();
       },
       "220.00"},
      {"the other price tag", 2, nullptr,
       [](ProductPage& p) {
         p.pressSetMember(subIndex(p.product, 11));
         p.pressExtra(72);
       },
       "128.00"},
      {"tag-group products count with their quantity", 1, nullptr,
       [](ProductPage& p) {
         p.pressTag(1, 0);
         p.pressTag(1, 1);
       },
       "150.00"},
      {"the second portion", 1, nullptr, [](ProductPage& p) { p.pressPortion(2); }, "130.00"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Products line = item(10);
    if (c.before) c.before(line);
    NewOrders order = orderWith(line, c.tag);
    ProductPage page = openLine(order, c.tag);
    page.CalculatePrice();
    if (c.presses) c.presses(page);
    EXPECT_EQ(page.totalText(), c.total);
  }
}

TEST(ProductPageArithmetic, QuantityButtonsAndTypedQuantity) {
  NewOrders order = orderWith(item(10), 1);
  ProductPage page = openLine(order);
  EXPECT_EQ(page.quantityText, "1.0");
  page.quantityMinus();  // not above 1: nothing
  EXPECT_EQ(page.product.quantity, 1);
  page.product.quantity = 2.5;
  page.quantityMinus();
  EXPECT_EQ(page.product.quantity, 1.5);
  EXPECT_EQ(page.quantityText, "1.5");
  page.quantityTyped("3,5");
  EXPECT_EQ(page.product.quantity, 3.5);
  EXPECT_EQ(page.totalText(), "350.00");
  page.quantityTyped("abc");  // unreadable: the last good value stays
  EXPECT_EQ(page.product.quantity, 3.5);
}

TEST(ProductPageSetUp, CopiesAndStartingState) {
  Products line = item(10);
  line.releaseOrderMinute = 20;  // even a timed line starts at "by command"
  line.note = "acele";
  NewOrders order = orderWith(line, 1);
  ProductPage page = openLine(order);
  EXPECT_EQ(page.releaseHighlight(), 1);
  EXPECT_EQ(page.product.releaseMode, 1);
  EXPECT_EQ(page.noteText, "acele");
  EXPECT_EQ(page.product.uuid, order.order[0].product.uuid);
  EXPECT_TRUE(page.product.productPriceMap[0].selected);  // none selected: the first is
  EXPECT_FALSE(page.product.productPriceMap[1].selected);

  // Presses change the copies only.
  page.pressExtra(71);
  page.quantityPlus();
  EXPECT_FALSE(order.order[0].product.extraProduct[0].selected);
  EXPECT_EQ(order.order[0].product.quantity, 1);

  // A line priced without a portion (amount 0) shows the first portion's total.
  Products unpriced = item(10);
  unpriced.amount = 0;
  NewOrders unpricedOrder = orderWith(unpriced, 1);
  ProductPage fresh = openLine(unpricedOrder);
  EXPECT_EQ(fresh.totalText(), "100.00");
  // A line whose portion was chosen keeps its amount until a press.
  Products chosen = item(10);
  chosen.productPriceMap[1].selected = true;
  chosen.amount = 150;
  ProductPage kept = openLine(orderWith(chosen, 1));
  EXPECT_EQ(kept.totalText(), "150.00");

  Products typed = item(20);
  ProductPage pricePage = openLine(orderWith(typed, 1));
  EXPECT_EQ(pricePage.priceText, "");
  Products kilo = item(21);
  ProductPage qtyPage = openLine(orderWith(kilo, 1));
  EXPECT_EQ(qtyPage.quantityText, "");
  qtyPage.quantityPlus();  // typed quantities are not stepped
  EXPECT_EQ(qtyPage.product.quantity, 1);
}

TEST(ProductPageChoices, PortionsOfASetMenuLine) {
  Products line = item(10);
  line.productPriceMap[1].selected = true;
  ProductPage page = openLine(orderWith(line, 1));
  EXPECT_EQ(page.visiblePortions(), (std::vector<std::size_t>{1}));
  page.pressPortion(2);
  EXPECT_TRUE(page.product.productPriceMap[1].selected);
  EXPECT_EQ(ProductPage::portionName(page.product.productPriceMap[1], 2), "Büyük EN");

  // A plain product shows every portion.
  ProductPage drink = openLine(orderWith(item(601), 1));
  EXPECT_EQ(drink.visiblePortions().size(), 2u);
}

TEST(ProductPageChoices, SetMembersBySelectType) {
  ProductPage page = openLine(orderWith(item(10), 1));
  const std::size_t kofte = subIndex(page.product, 11), tavuk = subIndex(page.product, 12),
                    ayran = subIndex(page.product, 13);
  // Select type 2: one per category; a second press keeps it selected.
  page.pressSetMember(kofte);
  page.pressSetMember(tavuk);
  page.pressSetMember(tavuk);
  EXPECT_FALSE(page.product.subProduct[kofte].selected);
  EXPECT_TRUE(page.product.subProduct[tavuk].selected);
  // Select type 1: free choice; a second press unselects.
  page.pressSetMember(ayran);
  EXPECT_TRUE(page.product.subProduct[ayran].selected);
  page.pressSetMember(ayran);
  EXPECT_FALSE(page.product.subProduct[ayran].selected);

  // Groups in the order of their first members; labels get no button.
  auto groups = page.setMenuGroups();
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].title, "Ana Yemek");
  EXPECT_EQ(groups[1].title, "İçecek");
  EXPECT_EQ(groups[1].members.size(), 2u);  // the label member is left out
  EXPECT_EQ(ProductPage::setMemberText(page.product.subProduct[tavuk]), "Tavuk +7.50");

  // A held member: selected and every member's parent set, no quantity copy.
  page.product.quantity = 4;
  const std::size_t held = subIndex(page.product, 17);
  page.pressSetMember(held);
  EXPECT_TRUE(page.product.subProduct[held].selected);
  EXPECT_EQ(page.product.subProduct[held].quantity, 0);
  EXPECT_EQ(ProductPage::setMemberText(page.product.subProduct[held]), "Tatlı (sonra)");
}

TEST(ProductPageChoices, ExtrasAndLabels) {
  ProductPage page = openLine(orderWith(item(10), 2));
  // Before it is chosen an extra shows what choosing it costs (its first
  // map's price), not 0.00; the price stays when it is chosen and unchosen.
  EXPECT_FALSE(page.product.extraProduct[0].productPriceMap[0].selected);
  EXPECT_EQ(page.extraText(page.product.extraProduct[0]), "Acı Sos(5.00)");
  page.pressExtra(71);
  EXPECT_EQ(page.extraText(page.product.extraProduct[0]), "Acı Sos(5.00)");
  page.pressExtra(71);
  EXPECT_FALSE(page.product.extraProduct[0].selected);
  EXPECT_EQ(page.extraText(page.product.extraProduct[0]), "Acı Sos(5.00)");
  page.pressExtra(71);
  // An extra without a price map costs nothing.
  ExtraProduct free = page.product.extraProduct[0];
  free.productPriceMap.clear();
  EXPECT_EQ(ProductPage::extraText(free, 1), "Acı Sos(0.00)");
  page.pressLabel(82);
  EXPECT_TRUE(page.product.labelProduct[1].selected);
  page.pressLabel(82);
  EXPECT_FALSE(page.product.labelProduct[1].selected);
}

TEST(ProductPageTagGroups, GroupAndOwnLimits) {
  ProductPage page = openLine(orderWith(item(10), 1));
  auto& soslar = page.product.productTagGroup[0].product;
  // Limit 1: the second choice replaces the first; a repeat of it adds a unit.
  EXPECT_TRUE(page.pressTag(0, 0).added);
  EXPECT_TRUE(page.pressTag(0, 1).added);
  EXPECT_FALSE(soslar[0].selected);
  EXPECT_EQ(soslar[0].quantity, 0);
  EXPECT_TRUE(soslar[1].selected);
  EXPECT_EQ(soslar[1].quantity, 1);
  EXPECT_TRUE(page.pressTag(0, 1).added);
  EXPECT_EQ(soslar[1].quantity, 2);

  // Limit 3 with own limits of 5: the fourth press is refused.
  auto& tatlilar = page.product.productTagGroup[1].product;
  page.pressTag(1, 0);
  page.pressTag(1, 1);
  page.pressTag(1, 0);
  auto refused = page.pressTag(1, 1);
  EXPECT_FALSE(refused.added);
  EXPECT_EQ(refused.message, "3 den fazla seçim yapamazsınız");
  EXPECT_EQ(tatlilar[0].quantity, 2);
  EXPECT_EQ(tatlilar[1].quantity, 1);

  // Own limit reached.
  auto& yan = page.product.productTagGroup[2].product;
  page.pressTag(2, 0);
  page.pressTag(2, 0);
  auto own = page.pressTag(2, 0);
  EXPECT_FALSE(own.added);
  EXPECT_EQ(own.message, "Ürün adeti en fazla 2 olabilir");
  EXPECT_EQ(yan[0].quantity, 2);
  // Products without an own maximum are never stopped.
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(page.pressTag(2, 3).added);
  EXPECT_EQ(yan[3].quantity, 6);

  // Minus down to 0 unselects.
  page.pressTagMinus(2, 0);
  page.pressTagMinus(2, 0);
  EXPECT_FALSE(yan[0].selected);
  EXPECT_EQ(yan[0].quantity, 0);
  // 100 + Mayonez 2 x 2 + Sütlaç 2 x 20 + Künefe 30; "Hesapsız" is not calculated.
  EXPECT_EQ(page.totalText(), "174.00");
}

TEST(ProductPageTagGroups, HeadersAndButtonTexts) {
  ProductPage page = openLine(orderWith(item(10), 1));
  const auto& groups = page.product.productTagGroup;
  EXPECT_EQ(ProductPage::tagGroupHeader(groups[0]), "Soslar | Max. 1 seçim");
  EXPECT_EQ(ProductPage::tagGroupHeader(groups[2]), "Yanında | Sınırsız Seçim");
  page.pressTag(2, 0);
  EXPECT_EQ(page.tagProductText(groups[2].product[0]), "Patates Porsiyon 1.0 / 12.00");
  EXPECT_EQ(page.tagProductText(groups[2].product[1]), "Bol Peçete ");            // a label: no price
  EXPECT_EQ(page.tagProductText(groups[2].product[2]), "Gizli Fiyat Porsiyon ");  // price hidden
  EXPECT_EQ(page.tagProductText(groups[2].product[3]), "Hesapsız   / 0.00");      // not calculated
}

TEST(ProductPageConfirm, WritesBackByUuidAtAnyDepth) {
  Products line = item(10);
  line.productPriceMap[0].selected = true;  // as order entry adds the line
  NewOrders order = orderWith(line, 1);
  const NewOrders before = order.copy();

  // A direct child: the member is replaced and the line recalculated.
  Products kofte = order.order[0].product.subProduct[subIndex(line, 11)];
  ProductPage child;
  child.setUp(order, 0, kofte, context(1));
  child.noteText = "az pişmiş";
  child.pressExtra(0);  // no extras: nothing
  ASSERT_TRUE(child.confirm().ok);
  const Products& written = child.order.order[0].product.subProduct[subIndex(line, 11)];
  EXPECT_EQ(written.note, "az pişmiş");
  EXPECT_EQ(written.amount, 0);  // not selected and quantity 0
  EXPECT_EQ(child.order.order[0].product.amount, 100);

  // A grandchild (the member's own sub-product) is found too.
  const std::size_t ayran = subIndex(line, 13);
  Products nane = order.order[0].product.subProduct[ayran].subProduct[0];
  ProductPage deep;
  deep.setUp(order, 0, nane, context(1));
  deep.noteText = "bol nane";
  deep.quantityPlus();  // a child has no quantity row, but its state still follows
  ASSERT_TRUE(deep.confirm().ok);
  const Products& deepWritten = deep.order.order[0].product.subProduct[ayran].subProduct[0];
  EXPECT_EQ(deepWritten.note, "bol nane");
  EXPECT_EQ(deepWritten.uuid, nane.uuid);
  EXPECT_EQ(deepWritten.quantity, 2);
  EXPECT_EQ(deepWritten.amount, 4);

  // A tag-group product of the line.
  Products sos = order.order[0].product.productTagGroup[0].product[1];
  ProductPage tagged;
  tagged.setUp(order, 0, sos, context(1));
  tagged.noteText = "ayrı kapta";
  ASSERT_TRUE(tagged.confirm().ok);
  EXPECT_EQ(tagged.order.order[0].product.productTagGroup[0].product[1].note, "ayrı kapta");

  // A top-level product that is not the line's own is not written back.
  ProductPage stranger;
  stranger.setUp(order, 0, item(601), context(1));
  stranger.noteText = "x";
  ASSERT_TRUE(stranger.confirm().ok);
  EXPECT_EQ(stranger.order.order[0].product.toJson(), order.order[0].product.toJson());

  // The given order never changes.
  EXPECT_EQ(order.toJson(), before.toJson());
}

TEST(ProductPageConfirm, LineProductIsRecalculatedAndReturned) {
  NewOrders order = orderWith(item(10), 1);
  order.order[0].product.amount = 0;  // as order entry left it: anything
  ProductPage page = openLine(order);
  page.noteText = "not";
  page.pressSetMember(subIndex(page.product, 11));
  auto c = page.confirm();
  ASSERT_TRUE(c.ok);
  const Products& written = page.order.order[0].product;
  EXPECT_EQ(written.amount, 100);
  EXPECT_EQ(written.note, "not");
  EXPECT_TRUE(written.subProduct[subIndex(written, 11)].selected);
  EXPECT_EQ(written.subProduct[subIndex(written, 11)].amount, 10);
}

TEST(ProductPageConfirm, TypedPriceAndQuantity) {
  // "12,5" typed as the price: nothing while typing, 12.5 for the line's tag at
  // confirmation (the context's tag differs here).
  NewOrders order = orderWith(item(20), 2);
  ProductPage page;
  page.setUp(order, 0, order.order[0].product, context(1));
  page.priceTyped("12,5");
  EXPECT_EQ(page.product.productPriceMap[0].productPrice[1].amount, 0);
  auto c = page.confirm();
  ASSERT_TRUE(c.ok);
  EXPECT_EQ(page.priceText, "12.5");
  const Products& written = page.order.order[0].product;
  EXPECT_EQ(written.productPriceMap[0].productPrice[1].productPriceTagID, 2);
  EXPECT_EQ(written.productPriceMap[0].productPrice[1].amount, 12.5);
  EXPECT_EQ(written.productPriceMap[0].productPrice[0].amount, 0);
  EXPECT_EQ(written.amount, 12.5);

  // While typing a price without a comma, the context's tag takes it.
  ProductPage typing;
  typing.setUp(order, 0, order.order[0].product, context(2));
  typing.priceTyped("7.25");
  EXPECT_EQ(typing.product.productPriceMap[0].productPrice[1].amount, 7.25);
  EXPECT_EQ(typing.totalText(), "7.25");
  typing.priceTapped();
  EXPECT_EQ(typing.priceText, "");
  typing.priceFocusLost();
  EXPECT_EQ(typing.priceText, "0.00");

  struct Case {
    const char* what;
    int productID;
    std::string price, quantity;
    std::vector<std::string> failed;
    double quantityAfter;
  } cases[] = {
      {"empty quantity", 21, "", "", {"miktari_dogru_gir"}, 0},
      {"typed 0 becomes 1", 21, "", "0", {}, 1},
      {"comma quantity", 21, "", "1,25", {}, 1.25},
      {"two points", 21, "", "1..2", {"miktari_dogru_gir"}, 0},
      {"both unreadable, price first", 20, "abc", "", {"fiyati_dogru_gir"}, 1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    Products p = item(k.productID);
    if (k.productID == 20) p.isRequestQuantityChange = true;
    NewOrders o = orderWith(p, 1);
    ProductPage pp = openLine(o);
    pp.priceText = k.price;
    pp.quantityText = k.quantity;
    auto r = pp.confirm();
    std::vector<std::string> expected = k.failed;
    if (k.productID == 20) expected.push_back("miktari_dogru_gir");
    EXPECT_EQ(r.failedKeys, expected);
    EXPECT_EQ(r.ok, expected.empty());
    if (r.ok)
      EXPECT_EQ(pp.order.order[0].product.quantity, k.quantityAfter);
    else
      EXPECT_EQ(pp.order.toJson(), o.copy().toJson());  // nothing written back
  }
}

// Money on an order line is never 0 or negative: a typed price of -40 or 0
// and a typed quantity of -2 refuse the confirmation, write nothing back, and
// are not taken while typing either; a typed price is kept to the cent.
TEST(ProductPageConfirm, NoNegativeOrZeroAmounts) {
  struct Case {
    const char* what;
    int productID;  // 20: typed price; 21: typed quantity (200 a unit)
    std::string price, quantity;
    std::vector<std::string> failed;
    double amountAfter;
  } cases[] = {
      {"negative price", 20, "-40", "", {"fiyati_dogru_gir"}, 0},
      {"zero price", 20, "0", "", {"fiyati_dogru_gir"}, 0},
      {"zero price with a comma", 20, "0,00", "", {"fiyati_dogru_gir"}, 0},
      {"price to the cent", 20, "12,345", "", {}, 12.35},
      {"negative quantity", 21, "", "-2", {"miktari_dogru_gir"}, 0},
      {"quantity below 0 with a comma", 21, "", "-0,5", {"miktari_dogru_gir"}, 0},
      {"a quarter", 21, "", "0,25", {}, 50},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    NewOrders o = orderWith(item(k.productID), 1);
    ProductPage pp = openLine(o);
    pp.priceText = k.price;
    pp.quantityText = k.quantity;
    auto r = pp.confirm();
    EXPECT_EQ(r.failedKeys, k.failed);
    EXPECT_EQ(r.ok, k.failed.empty());
    if (r.ok) {
      EXPECT_DOUBLE_EQ(pp.order.order[0].product.amount, k.amountAfter);
      EXPECT_GT(pp.order.order[0].product.quantity, 0);
    } else {
      EXPECT_EQ(pp.order.toJson(), o.copy().toJson());  // nothing written back
    }
  }

  // While typing, the last good value stays.
  NewOrders priced = orderWith(item(20), 1);
  ProductPage typing = openLine(priced);
  typing.priceTyped("7.25");
  typing.priceTyped("-40");
  typing.priceTyped("0");
  EXPECT_EQ(typing.product.productPriceMap[0].productPrice[0].amount, 7.25);
  EXPECT_EQ(typing.totalText(), "7.25");

  NewOrders weighed = orderWith(item(21), 1);
  ProductPage quantity = openLine(weighed);
  quantity.quantityTyped("2");
  quantity.quantityTyped("-2");
  quantity.quantityTyped("0");
  EXPECT_EQ(quantity.product.quantity, 2);
  EXPECT_EQ(quantity.totalText(), "400.00");
}

TEST(ProductPageRelease, Choices) {
  ProductPage page = openLine(orderWith(item(10), 1));
  page.releaseNow();
  EXPECT_FALSE(page.product.isReleaseOrder);
  EXPECT_EQ(page.releaseHighlight(), 2);
  EXPECT_EQ(page.beginTimedRelease(), 0);
  EXPECT_TRUE(page.product.isReleaseOrder);
  page.applyTimedRelease(15);
  EXPECT_EQ(page.product.releaseOrderMinute, 15);
  EXPECT_EQ(page.releaseHighlight(), 3);
  page.releaseOnCommand();
  EXPECT_EQ(page.product.releaseOrderMinute, 0);
  EXPECT_TRUE(page.product.isReleaseOrder);
  page.setCookType(3);
  EXPECT_EQ(page.product.cookTypeID, 3);
  // The choice never travels as a key.
  ASSERT_TRUE(page.confirm().ok);
  Products back = page.order.order[0].product.copy();
  EXPECT_EQ(back.releaseMode, 0);
}

TEST(ProductPageAdditional, CandidatesMergeAndRestore) {
  ProductPage page = openLine(orderWith(item(10), 1));
  const AdditionalProducts byCategory = page.product.additionalProducts[0];
  const AdditionalProducts byType = page.product.additionalProducts[1];
  const std::size_t members = page.product.subProduct.size();
  ASSERT_GT(members, 0u);
  std::vector<int> memberIds;
  for (const auto& sub : page.product.subProduct) memberIds.push_back(sub.id);

  auto a = page.additionalCandidates(byCategory, catalogue());
  ASSERT_EQ(a.items.size(), 2u);  // the drinks of type Product in category 6
  EXPECT_EQ(a.items[0].id, 601);
  EXPECT_EQ(a.items[1].id, 602);
  EXPECT_EQ(a.items[0].productTypeID, ProductTypes::AdditionalProducts);
  EXPECT_EQ(a.items[0].color, std::optional<std::string>("#1F7A66"));
  EXPECT_TRUE(a.items[0].productPriceMap[0].selected);  // service type 0: the first map
  EXPECT_EQ(a.cells.size(), 2u);

  auto b = page.additionalCandidates(byType, catalogue());
  ASSERT_EQ(b.items.size(), 3u);  // Ayran by category, Kola by both, Soda by select type
  EXPECT_EQ(b.cells, (std::vector<std::size_t>{0, 1, 1, 2}));
  EXPECT_TRUE(b.items[1].productPriceMap[1].selected);  // the "Kutu" portion
  EXPECT_FALSE(b.items[1].productPriceMap[0].selected);

  // Choose 1 Ayran and 2 Kola from the first offer.
  a.items[0].quantity = 1;
  a.items[1].quantity = 2;
  EXPECT_EQ(a.quantitySum(), 3);
  page.mergeAdditional(a.list(), byCategory);
  auto chosen = page.chosenAdditional();
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(ProductPage::chosenAdditionalText(page.product.subProduct[chosen[1]]), "Kola / Porsiyon (2.0)");
  // The set's members stay, though none is chosen and all have quantity 0:
  // the choice can still be changed after the merge.
  EXPECT_EQ(page.product.subProduct.size(), members + 2);
  for (std::size_t i = 0; i < members; ++i) EXPECT_EQ(page.product.subProduct[i].id, memberIds[i]);
  EXPECT_EQ(page.totalText(), "155.00");  // 100 + 15 + 2 x 20

  // Reopen: current quantities; "kapat" answers the opening copy.
  auto again = page.additionalCandidates(byCategory, catalogue());
  EXPECT_EQ(again.items[1].quantity, 2);
  const std::vector<Products> opening = again.list();
  again.items[1].quantity = 5;
  again.items[0].quantity = 0;
  page.mergeAdditional(opening, byCategory);
  chosen = page.chosenAdditional();
  ASSERT_EQ(chosen.size(), 2u);
  EXPECT_EQ(page.product.subProduct[chosen[0]].quantity, 1);
  EXPECT_EQ(page.product.subProduct[chosen[1]].quantity, 2);

  // The product listed twice becomes one sub-product.
  b.items[1].quantity = 3;
  page.mergeAdditional(b.list(), byType);
  int kolaByType = 0;
  for (const auto& sub : page.product.subProduct)
    if (sub.id == 602 && sub.additionalProductID == byType.id) ++kolaByType;
  EXPECT_EQ(kolaByType, 1);

  // A set's quantity copy reaches the selected additional products.
  page.quantityPlus();
  for (std::size_t i : page.chosenAdditional()) EXPECT_EQ(page.product.subProduct[i].quantity, 2);

  // Removing one keeps it, unselected at 0; setting all to 0 removes them.
  const std::size_t first = page.chosenAdditional()[0];
  page.removeAdditional(first);
  EXPECT_EQ(page.product.subProduct[first].quantity, 0);
  EXPECT_FALSE(page.product.subProduct[first].selected);
  auto none = page.additionalCandidates(byCategory, catalogue());
  for (auto& c : none.items) c.quantity = 0;
  page.mergeAdditional(none.list(), byCategory);
  for (const auto& sub : page.product.subProduct) EXPECT_NE(sub.additionalProductID, byCategory.id);
  // After all these merges every member is still there to be chosen.
  for (std::size_t i = 0; i < members; ++i) EXPECT_EQ(page.product.subProduct[i].id, memberIds[i]);
  page.pressSetMember(0);
  EXPECT_TRUE(page.product.subProduct[0].selected);
}
