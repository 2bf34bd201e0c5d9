// The rules of the order-entry screens without their widgets: keypad and
// product press, repeat of a check line, category browser and search, the
// rows of the order lines, swipe actions, totals and the value of leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "Data/Money.h"
#include "Data/OrderEntry.h"
#include "Data/Product.h"
#include "OrderBuilders.h"

using namespace OrderEntry;

namespace {

using build::priceMap;

Products product(int id, const std::string& name, int categoryID, double price, int tag = 2) {
  return build::product(id, name, categoryID, price, tag);
}

Categories cat(int id, int parentID, const std::string& name, bool stopSale = false) {
  return build::category(id, parentID, name, stopSale);
}

ExtraProduct extra(int id, const std::string& name, int tag, double price, bool selected) {
  ExtraProduct e;
  e.id = id;
  e.name = name;
  e.selected = selected;
  e.quantity = 1;
  e.productPriceMap.push_back(priceMap(1, "Porsiyon", tag, price, true));
  return e;
}

TableInfo table() {
  TableInfo t;
  t.tableId = 12;
  t.checkId = 77;
  t.customerID = 5;
  t.priceTagID = 2;
  t.vendorType = VendorType::Restaurant;
  return t;
}

NewOrders single(const Products& p) {
  NewOrders order;
  Order o;
  o.product = p;
  order.order.push_back(o);
  return order;
}

std::vector<int> ids(const std::vector<const Products*>& list) {
  std::vector<int> out;
  for (const Products* p : list) out.push_back(p->id);
  return out;
}

std::vector<int> ids(const std::vector<const Categories*>& list) {
  std::vector<int> out;
  for (const Categories* c : list) out.push_back(c->id);
  return out;
}

}  // namespace

TEST(OrderEntryKeys, QuantityTextsAndTheLinesAPressAdds) {
  Products burger = product(1, "Burger", 10, 20);
  burger.extraProduct.push_back(extra(31, "Peynir", 2, 4, true));
  burger.extraProduct.push_back(extra(32, "Sos", 2, 1, false));
  Products side = product(90, "Patates", 10, 0);
  side.parentID = 1;
  side.selected = true;
  burger.subProduct.push_back(side);
  Products unselectedSide = product(91, "Salata", 10, 0);
  unselectedSide.parentID = 1;
  burger.subProduct.push_back(unselectedSide);
  const std::vector<Products> catalogue{burger};

  struct Case {
    const char* keys;  // typed on the keypad, "<" is the delete key
    bool added;
    double quantity;
    double amount;
    const char* textAfter;
  } cases[] = {
      {"", true, 1, 24, ""},   {"2.5", true, 2.5, (20 + 4) * 2.5, ""},
      {"0", true, 0, 0, ""},   {"1.2.3", false, 0, 0, "1.2.3"},
      {".", false, 0, 0, "."}, {"9<3", true, 3, 72, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    std::string text;
    for (const char* k = c.keys; *k; ++k) pressKey(text, *k == '<' ? std::string() : std::string(1, *k));
    NewOrders order;
    const auto index =
        productPress(order, catalogue[0], text, table(), Layout::Compact, PressSource::Browser, catalogue);
    EXPECT_EQ(text, c.textAfter);
    if (!c.added) {
      EXPECT_FALSE(index);
      EXPECT_TRUE(order.order.empty());
      continue;
    }
    ASSERT_TRUE(index);
    ASSERT_EQ(order.order.size(), 1u);
    const Products& line = order.order[0].product;
    EXPECT_DOUBLE_EQ(line.quantity, c.quantity);
    EXPECT_DOUBLE_EQ(line.amount, c.amount);
    EXPECT_TRUE(line.selected);
    EXPECT_DOUBLE_EQ(line.extraProduct[0].quantity, c.quantity);  // selected extra follows
    EXPECT_DOUBLE_EQ(line.extraProduct[1].quantity, 1);           // unselected keeps its own
    EXPECT_DOUBLE_EQ(line.subProduct[0].quantity, c.quantity);
    EXPECT_DOUBLE_EQ(line.subProduct[1].quantity, 0);
    EXPECT_NE(line.uuid, "");
  }
  // The catalogue record itself is never changed by a press.
  EXPECT_DOUBLE_EQ(catalogue[0].amount, 0);
}

TEST(OrderEntryKeys, LineNumbersContextAndCustomerOfEachSource) {
  const std::vector<Products> catalogue{product(1, "Çay", 10, 10), product(2, "Kahve", 10, 25)};
  struct Case {
    Layout layout;
    PressSource source;
    int customer;
  } cases[] = {{Layout::Compact, PressSource::Browser, 0},
               {Layout::Compact, PressSource::Search, 5},
               {Layout::Wide, PressSource::Browser, 0},
               {Layout::Wide, PressSource::Search, 0}};
  for (const Case& c : cases) {
    NewOrders order;
    std::string text;
    for (int k = 0; k < 3; ++k)
      productPress(order, catalogue[static_cast<std::size_t>(k % 2)], text, table(), c.layout, c.source,
                   catalogue);
    ASSERT_EQ(order.order.size(), 3u);
    for (int k = 0; k < 3; ++k) {
      const Order& o = order.order[static_cast<std::size_t>(k)];
      EXPECT_EQ(o.orderID, k);
      EXPECT_EQ(o.checkID, 77);
      EXPECT_EQ(o.productPriceTagID, 2);
      EXPECT_EQ(o.parentOrderID, 0);
      EXPECT_EQ(o.ordersID, 0);
      EXPECT_EQ(o.customerID, c.customer);
      EXPECT_EQ(o.note, "");
    }
    EXPECT_DOUBLE_EQ(order.order[1].product.amount, 25);
  }
}

TEST(OrderEntryKeys, WhichPressesOpenTheProductPage) {
  struct Case {
    const char* what;
    void (*set)(Products&);
    bool fromBrowser;
    bool fromSearch;
  } cases[] = {
      {"plain", [](Products&) {}, false, false},
      {"mandatory extra", [](Products& p) { p.isMandortiyExtraProduct = true; }, true, true},
      {"release", [](Products& p) { p.isReleaseOrder = true; }, true, true},
      {"cook type", [](Products& p) { p.isCookType = true; }, true, true},
      {"asks quantity", [](Products& p) { p.isRequestQuantityChange = true; }, false, true},
      {"asks price", [](Products& p) { p.isRequestPriceChange = true; }, false, true},
      // Weighed: the page reads the scale; a press never charges one unit unweighed.
      {"weighed", [](Products& p) { p.isScaled = true; }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Products p = product(1, "X", 1, 1);
    c.set(p);
    EXPECT_EQ(needsProductPage(p, PressSource::Browser), c.fromBrowser);
    EXPECT_EQ(needsProductPage(p, PressSource::Search), c.fromSearch);
  }
}

TEST(OrderEntryRepeat, RepeatsACheckLineOnce) {
  Products tea = product(7, "Çay", 10, 10);
  tea.productPriceMap.push_back(priceMap(3, "Duble", 2, 15));
  const std::vector<Products> catalogue{tea};
  OrdersItem item;
  item.id = 501;
  item.productID = 7;
  item.note = "az şekerli";
  item.labelProduct = "Sıcak";
  item.extraProduct = "Limon";
  item.serviceTypeID = 3;
  item.amount = 30;
  item.quantity = 2;

  NewOrders order;
  const auto index = repeatLine(order, item, table(), catalogue);
  ASSERT_TRUE(index);
  EXPECT_EQ(item.id, 0);
  const Order& o = order.order[0];
  EXPECT_EQ(o.customerID, 5);
  EXPECT_EQ(o.orderID, 0);
  EXPECT_EQ(o.checkID, 77);
  EXPECT_EQ(o.product.note, "az şekerli");
  EXPECT_EQ(o.product.labelID.value_or(""), "Sıcak");
  EXPECT_EQ(o.product.extraProductID, "Limon");
  EXPECT_FALSE(o.product.productPriceMap[0].selected);
  EXPECT_TRUE(o.product.productPriceMap[1].selected);
  EXPECT_DOUBLE_EQ(o.product.amount, 30);
  EXPECT_DOUBLE_EQ(o.product.quantity, 2);
  EXPECT_TRUE(o.product.selected);
  EXPECT_EQ(o.product.uuid, catalogue[0].uuid);

  // Once only; and a product no longer sold adds nothing.
  EXPECT_FALSE(repeatLine(order, item, table(), catalogue));
  OrdersItem gone;
  gone.id = 9;
  gone.productID = 999;
  EXPECT_FALSE(repeatLine(order, gone, table(), catalogue));
  EXPECT_EQ(order.order.size(), 1u);
}

TEST(OrderEntryBrowser, CategoriesProductsFallbackAndFastMenu) {
  // 1 Yemek ─ 11 Kebap (products), 12 Pide (none, no children)
  // 2 İçecek (products of its own, no children)   3 Boş (nothing at all)
  const std::vector<Categories> cats{cat(1, 0, "Yemek"), cat(11, 1, "Kebap"), cat(12, 1, "Pide"),
                                     cat(2, 0, "İçecek"), cat(3, 0, "Boş")};
  std::vector<Products> catalogue{product(101, "Adana", 11, 100), product(102, "Urfa", 11, 100),
                                  product(201, "Ayran", 2, 15)};
  catalogue[2].isFastMenu = true;
  catalogue[0].isFastMenu = true;
  Products extraType = product(103, "Sos", 11, 1);
  extraType.productTypeID = ProductTypes::ExtraProduct;
  catalogue.push_back(extraType);
  Products set = product(104, "Menü", 11, 150);
  set.productTypeID = ProductTypes::SetMenu;
  catalogue.push_back(set);

  BrowserView top = browse(0, cats, catalogue);
  EXPECT_TRUE(top.topLevel);
  EXPECT_EQ(ids(top.categories), (std::vector<int>{1, 2, 3}));

  BrowserView kebap = browse(11, cats, catalogue);  // no children: itself and its siblings
  EXPECT_FALSE(kebap.topLevel);
  EXPECT_EQ(ids(kebap.categories), (std::vector<int>{11, 12}));
  EXPECT_EQ(ids(kebap.products), (std::vector<int>{101, 102, 104}));  // no button for an extra
  EXPECT_EQ(kebap.selectedCategoryID, 11);

  BrowserView yemek = browse(1, cats, catalogue);  // no products of its own: its first child's
  EXPECT_EQ(ids(yemek.categories), (std::vector<int>{11, 12}));
  EXPECT_EQ(ids(yemek.products), (std::vector<int>{101, 102, 104}));
  EXPECT_EQ(yemek.selectedCategoryID, 1);  // the first child's parent

  BrowserView pide = browse(12, cats, catalogue);  // no products: the first sibling's
  EXPECT_EQ(ids(pide.products), (std::vector<int>{101, 102, 104}));
  EXPECT_EQ(pide.selectedCategoryID, 1);

  BrowserView fast = browse(kFastMenuCategoryId, cats, catalogue);
  EXPECT_EQ(ids(fast.products), (std::vector<int>{101, 201}));
  EXPECT_EQ(ids(fast.categories), (std::vector<int>{1, 2, 3}));  // unknown id: the top level in the bar
}

TEST(OrderEntryBrowser, BackArrowPerLayout) {
  // 1 ─ 11 ─ 111 ; products in 1 (directly) and 111; 2 ─ 21 ; products only in 21
  const std::vector<Categories> cats{cat(1, 0, "A"), cat(11, 1, "AB"), cat(111, 11, "ABC"), cat(2, 0, "B"),
                                     cat(21, 2, "BA")};
  const std::vector<Products> catalogue{product(1, "a", 1, 1), product(2, "abc", 111, 1),
                                        product(3, "ba", 21, 1)};
  struct Case {
    int from;
    int compact;
    int wide;
  } cases[] = {
      {11, 1, 1},   // parent 1 holds products / has children: its parent
      {111, 0, 0},  // parent 11 holds none, no children: top level
      {21, 0, 0},   // parent 2 holds none, no children
      {2, 0, 0},    // has children: its parent (0)
      {1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    EXPECT_EQ(backArrowTarget(c.from, Layout::Compact, cats, catalogue), c.compact);
    EXPECT_EQ(backArrowTarget(c.from, Layout::Wide, cats, catalogue), c.wide);
  }
  // The compact arrow goes to a parent that holds products even from a leaf;
  // the wide one goes to the top.
  const std::vector<Categories> cats2{cat(1, 0, "A"), cat(11, 1, "AB")};
  const std::vector<Products> catalogue2{product(1, "a", 1, 1), product(2, "ab", 11, 1)};
  EXPECT_EQ(backArrowTarget(11, Layout::Compact, cats2, catalogue2), 1);
  EXPECT_EQ(backArrowTarget(11, Layout::Wide, cats2, catalogue2), 0);
}

TEST(OrderEntryBrowser, StartCategoryAndColours) {
  const std::vector<Categories> cats{cat(5, 3, "Alt"), cat(3, 0, "Üst")};
  EXPECT_EQ(firstCategory(true, cats), 5);  // the first delivered, whatever its level
  EXPECT_EQ(firstCategory(false, cats), 0);
  EXPECT_EQ(firstCategory(true, {}), 0);
  Categories c = cat(1, 0, "x");
  EXPECT_EQ(categoryColour(c), kDefaultCategoryColour);
  c.color = "";
  EXPECT_EQ(categoryColour(c), kDefaultCategoryColour);
  c.color = "#10A020";
  EXPECT_EQ(categoryColour(c), 0xFF10A020u);
  c.color = "kırmızı";
  EXPECT_EQ(categoryColour(c), kDefaultCategoryColour);
}

TEST(OrderEntrySearch, CompactFiltersWideDoesNotTurkishLettersAndCaseFold) {
  const std::vector<Categories> cats{cat(1, 0, "Pizza"), cat(2, 0, "Kapalı", true)};
  std::vector<Products> catalogue{product(1, "Pizza Margherita", 1, 1),
                                  product(2, "pizza stop", 2, 1),
                                  product(3, "Pizza other branch", 1, 1),
                                  product(4, "pizza no category", 0, 1),
                                  product(5, "Pide", 1, 1),
                                  product(6, "PIZZA of a missing category", 77, 1)};
  catalogue[2].branchID = 8;
  const int branch = 4;
  EXPECT_EQ(ids(searchResults("PIZZA", Layout::Compact, catalogue, cats, branch)), (std::vector<int>{1, 6}));
  EXPECT_EQ(ids(searchResults("PIZZA", Layout::Wide, catalogue, cats, branch)),
            (std::vector<int>{1, 2, 3, 4, 6}));
  // Both sides are folded: Turkish letters, dotted and dotless i and the case
  // of a letter do not matter.
  const std::vector<Products> turkish{product(10, "Şiş Kebap", 1, 1), product(11, "Kısır", 1, 1),
                                      product(12, "İŞKEMBE ÇORBASI", 1, 1), product(13, "IZGARA MENÜ", 1, 1)};
  struct Case {
    const char* search;
    std::vector<int> found;
  } cases[] = {
      {"ŞIŞ", {10}},         {"KIS", {11}},     {"kıs", {11}},   {"kis", {11}},
      {"işkem", {12}},       {"ISKEMBE", {12}}, {"çorba", {12}}, {"ızg", {13}},
      {"izgara menu", {13}}, {"menü", {13}},    {"kebab", {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ids(searchResults(c.search, Layout::Compact, turkish, cats, branch)), c.found) << c.search;
  EXPECT_EQ(upper("şiş"), "ŞIŞ");
  EXPECT_EQ(lower("KISIR"), "kisir");
}

namespace {

// A line whose main product has a selected sub-product with a selected extra,
// an unselected sub-product holding a selected one, and a tag group.
NewOrders richOrder() {
  NewOrders order;
  Products main = product(1, "Menü", 1, 100);
  main.productTypeID = ProductTypes::SetMenu;
  main.selected = true;
  main.quantity = 2;
  main.amount = 200;
  main.productChoiceDifferentPrice = 5;
  main.productPriceMap[0].selected = true;

  Products fries = product(2, "Patates", 1, 0);
  fries.parentID = 1;
  fries.selected = true;
  fries.amount = 10;
  fries.quantity = 2;
  fries.extraProduct.push_back(extra(3, "Ketçap", 2, 1, true));

  Products hidden = product(4, "Gizli", 1, 0);
  hidden.parentID = 1;
  hidden.selected = false;
  hidden.amount = 50;
  Products under = product(5, "Alt", 1, 0);
  under.parentID = 4;
  under.selected = true;
  under.amount = 7;
  hidden.subProduct.push_back(under);

  main.subProduct = {fries, hidden};
  ProductTagGroup g;
  g.name = "Sos seçimi";
  Products sauce = product(6, "Acı", 1, 0);
  sauce.selected = true;
  sauce.amount = 3;
  Products mild = product(7, "Tatlı", 1, 0);
  g.product = {sauce, mild};
  main.productTagGroup.push_back(g);

  Order o;
  o.product = main;
  order.order.push_back(o);
  return order;
}

// Rows kept and made again against rows made whole.
void expectSame(const std::vector<LineRow>& got, const std::vector<LineRow>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(sameOnScreen(got[i], want[i]));
    EXPECT_EQ(got[i].plainText(), want[i].plainText());
    EXPECT_EQ(got[i].colour, want[i].colour);
    // Pointed into the order as it is now, not where its lines were.
    EXPECT_EQ(got[i].product, want[i].product);
    EXPECT_EQ(got[i].group, want[i].group);
  }
}

}  // namespace

TEST(OrderEntryRows, CompactRowsFromKeepsTheLinesBeforeAndMatchesAFullBuild) {
  const RowTexts texts{"Not", "İkram"};
  NewOrders order = richOrder();
  order.order.push_back(separatorLine(order, table(), 1));
  std::vector<LineRow> rows = compactRows(order, 1, texts);
  ASSERT_EQ(rows.size(), 4u);
  // A line appended; the order's lines move to new storage.
  order.order.shrink_to_fit();
  order.order.push_back(richOrder().order[0]);
  ASSERT_TRUE(compactRowsFrom(rows, order, 2, 1, texts));
  expectSame(rows, compactRows(order, 1, texts));

  // From the first line: every row made anew.
  std::vector<LineRow> none;
  ASSERT_TRUE(compactRowsFrom(none, order, 0, 1, texts));
  expectSame(none, compactRows(order, 1, texts));

  // Kept rows that are not those of the lines before: a full build is needed.
  std::vector<LineRow> stale = compactRows(order, 1, texts);
  order.order[0].product.subProduct[0].selected = false;  // one row less on line 0
  EXPECT_FALSE(compactRowsFrom(stale, order, 2, 1, texts));
  stale = compactRows(order, 1, texts);
  order.order[0].product.subProduct[0].selected = true;  // one row more on line 0
  EXPECT_FALSE(compactRowsFrom(stale, order, 2, 1, texts));
  std::vector<LineRow> empty;
  EXPECT_FALSE(compactRowsFrom(empty, order, 1, 1, texts));
  EXPECT_FALSE(compactRowsFrom(empty, order, 4, 1, texts));
}

TEST(OrderEntryRows, WideRowsFromKeepsTheLinesBeforeTheSelectionAndMatchesAFullBuild) {
  const RowTexts texts{"Not", "İkram"};
  NewOrders order = richOrder();
  order.order.push_back(separatorLine(order, table(), 1));
  order.order.push_back(richOrder().order[0]);
  constexpr std::int64_t kCategory = 5;
  // Line 2 selected; a line appended and selected: drawn anew from line 2,
  // which loses the selection's colours.
  std::vector<LineRow> rows = wideRows(order, 1, texts, 2, kCategory);
  order.order.shrink_to_fit();
  order.order.push_back(richOrder().order[0]);
  const std::vector<LineRow> want = wideRows(order, 1, texts, 3, kCategory);
  ASSERT_GT(want.size(), rows.size());
  std::vector<LineRow> kept = rows;
  ASSERT_TRUE(wideRowsFrom(kept, order, 2, 1, texts, 3, kCategory));
  expectSame(kept, want);
  // The selected line's rows differ from the same line unselected (the
  // reason the line selected before is drawn anew).
  const std::vector<LineRow> before = wideRows(order, 1, texts, 2, kCategory);
  EXPECT_NE(before[rows.size() - 1].colour, want[rows.size() - 1].colour);

  // From the first line: every row made anew.
  std::vector<LineRow> none;
  ASSERT_TRUE(wideRowsFrom(none, order, 0, 1, texts, 3, kCategory));
  expectSame(none, want);

  // Kept rows that are not those of the lines before: a full build is needed.
  std::vector<LineRow> stale = want;
  order.order[0].product.subProduct[0].selected = false;  // one row less on line 0
  EXPECT_FALSE(wideRowsFrom(stale, order, 2, 1, texts, 3, kCategory));
  stale = wideRows(order, 1, texts, 3, kCategory);
  order.order[0].product.subProduct[0].selected = true;  // one row more on line 0
  EXPECT_FALSE(wideRowsFrom(stale, order, 2, 1, texts, 3, kCategory));
  std::vector<LineRow> empty;
  EXPECT_FALSE(wideRowsFrom(empty, order, 1, 1, texts, 3, kCategory));
  EXPECT_FALSE(wideRowsFrom(empty, order, 5, 1, texts, 3, kCategory));
}

TEST(OrderEntryRows, CompactRowsTextsAndColours) {
  NewOrders order = richOrder();
  const RowTexts texts{"Not", "İkram"};
  std::vector<LineRow> rows = compactRows(order, 1, texts);
  // Main, its selected sub-product, the tag group's selected product; the
  // unselected sub-product and everything under it give no row.
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].plainText(), "Menü");
  EXPECT_EQ(rows[0].quantity, "2.0x Porsiyon");
  EXPECT_DOUBLE_EQ(rows[0].amount, 205);
  EXPECT_EQ(rows[0].colour, kRowOrange);
  EXPECT_EQ(rows[1].plainText(), "  Patates\n  Ketçap,");
  EXPECT_EQ(rows[1].head, "  ");
  EXPECT_EQ(rows[1].colour, kRowWhite);
  EXPECT_EQ(rows[2].small, "Sos seçimi");
  EXPECT_EQ(rows[2].body, "\n-Acı");
  EXPECT_EQ(rows[2].group, &order.order[0].product.productTagGroup[0]);
  for (const LineRow& r : rows) EXPECT_EQ(r.lineIndex, 0);

  // The compact total counts the selected leaf under the unselected sub-product.
  EXPECT_DOUBLE_EQ(CalculatePriceTotal(order.order, Layout::Compact), 205 + 10 + 7 + 3);
  // The wide total counts the line's surcharge as the compact one does.
  EXPECT_DOUBLE_EQ(CalculatePriceTotal(order.order, Layout::Wide), 205 + 10 + 50 + 7);

  // A main row with no category, one extra, one label and a note.
  Products p = product(9, "Tost", 1, 10);
  p.selected = true;
  p.quantity = 1;
  p.extraProduct.push_back(extra(1, "E", 2, 1, true));
  LabelProduct l;
  l.name = "L";
  l.selected = true;
  p.labelProduct.push_back(l);
  p.note = "N";
  EXPECT_EQ(compactRows(single(p), 1, texts)[0].plainText(), "Tost\nE,L, \nNot: N");
  // A category printed in front; a treat mark.
  p.extraProduct.clear();
  p.labelProduct.clear();
  p.note.clear();
  p.isPrintCategory = true;
  p.fullCategoryName = "Sıcak > Tost";
  p.orderItemStatusID = 2;
  EXPECT_EQ(compactRows(single(p), 1, texts)[0].plainText(), "Sıcak > Tost Tost / İkram");
  // Only a note: no line break in front of it.
  p.isPrintCategory = false;
  p.orderItemStatusID = 0;
  p.note = "az";
  EXPECT_EQ(compactRows(single(p), 1, texts)[0].plainText(), "Tost\nNot: az");
}

TEST(OrderEntryRows, TheChosenCookingReadsOnTheLineOnBothScreens) {
  RowTexts texts{"Not", "İkram"};
  texts.cooking = "Pişirme";
  texts.cookNames = {"Az", "Orta", "İyi"};
  Products p = product(9, "Köfte", 1, 10);
  p.selected = true;
  p.quantity = 1;
  p.isCookType = true;
  struct Case {
    std::int64_t cook;
    bool extra;
    const char* note;
    const char* shown;
  } cases[] = {
      {2, false, "", "Köfte\nPişirme: Orta"},
      {3, false, "acısız", "Köfte\nPişirme: İyi\nNot: acısız"},
      {1, true, "", "Köfte\nE,\nPişirme: Az"},
      {0, false, "", "Köfte"},  // nothing chosen: no cooking text
      {4, false, "", "Köfte"},  // no such degree
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    p.cookTypeID = c.cook;
    p.note = c.note;
    p.extraProduct.clear();
    if (c.extra) p.extraProduct.push_back(extra(1, "E", 2, 1, true));
    EXPECT_EQ(compactRows(single(p), 1, texts)[0].plainText(), c.shown);
    EXPECT_EQ(wideRows(single(p), 1, texts, 0, 0)[0].plainText(), c.shown);
  }
  // A set member's cooking is indented with its row.
  Products set = product(20, "Menü", 1, 100);
  set.selected = true;
  set.quantity = 1;
  Products member = p;
  member.parentID = 20;
  member.cookTypeID = 2;
  member.note.clear();
  member.extraProduct.clear();
  set.subProduct.push_back(member);
  EXPECT_EQ(compactRows(single(set), 1, texts)[1].plainText(), "  Köfte\n  Pişirme: Orta");
}

TEST(OrderEntryRows, WideRowsSelectionSubIndexAndTexts) {
  NewOrders order = richOrder();
  order.order.push_back(order.order[0]);
  const RowTexts texts{"Not", "İkram"};
  std::vector<LineRow> rows = wideRows(order, 1, texts, 1, 0);
  // Per line: main and fries (tag groups are not listed on the wide screen).
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].colour, kRowOrange);  // has a selected sub-product
  EXPECT_EQ(rows[1].colour, kRowWhite);
  EXPECT_EQ(rows[2].colour, kRowSelected);
  EXPECT_EQ(rows[3].colour, kRowWhite);  // selected line's sub row, no category chosen
  EXPECT_EQ(wideRows(order, 1, texts, 1, 5)[3].colour, kRowSelectedSub);
  EXPECT_DOUBLE_EQ(rows[0].amount, 205);  // the choice surcharge, as on the compact screen
  EXPECT_TRUE(rows[0].offersPriceAndRemove);
  EXPECT_FALSE(rows[1].offersPriceAndRemove);
  EXPECT_EQ(rows[1].subIndex, 0);
  EXPECT_EQ(rows[1].plainText(), "  Patates\n  Ketçap,");
  // A tap on a sub row selects the line's sub-product at its sub index.
  order.order[1].product.subProduct[1].selected = true;  // now listed, sub index 1
  rows = wideRows(order, 1, texts, 0, 0);
  ASSERT_EQ(rows.size(), 6u);
  const LineRow& hiddenRow = rows[4];
  EXPECT_EQ(hiddenRow.product->name, "Gizli");
  EXPECT_EQ(hiddenRow.subIndex, 1);
  EXPECT_EQ(rows[5].product->name, "Alt");
  EXPECT_EQ(rows[5].subIndex, 0);  // under an indented product
  Selection s = selectionForRow(order, hiddenRow);
  EXPECT_EQ(selectedProduct(order, s)->name, "Gizli");
  s = selectionForRow(order, rows[2]);
  EXPECT_EQ(selectedProduct(order, s), &order.order[1].product);
  // No treat mark and no tag-group prefix on the wide screen.
  order.order[0].product.orderItemStatusID = 2;
  EXPECT_EQ(wideRows(order, 1, texts, 0, 0)[0].plainText(), "Menü");
}

TEST(OrderEntryRows, SetMenuSurchargeCountsTheSameOnBothScreens) {
  // A set menu of 400 whose chosen drink costs 10 more ("Kola +10.00"), a
  // side of 20, and a drink not chosen with a surcharge of its own.
  Products menu = product(1, "Menü", 1, 400);
  menu.productTypeID = ProductTypes::SetMenu;
  menu.selected = true;
  menu.amount = 400;
  Products cola = product(2, "Kola", 1, 0);
  cola.parentID = 1;
  cola.selected = true;
  cola.productChoiceDifferentPrice = 10;
  Products fanta = product(3, "Fanta", 1, 0);
  fanta.parentID = 1;
  fanta.selected = false;
  fanta.productChoiceDifferentPrice = 15;
  Products fries = product(4, "Patates", 1, 0);
  fries.parentID = 1;
  fries.selected = true;
  fries.amount = 20;
  menu.subProduct = {cola, fanta, fries};
  const NewOrders order = single(menu);
  EXPECT_DOUBLE_EQ(CalculatePriceTotal(order.order, Layout::Compact), 430);
  EXPECT_DOUBLE_EQ(CalculatePriceTotal(order.order, Layout::Wide), 430);
  // The member's row shows its surcharge on both screens.
  const RowTexts texts{"Not", "İkram"};
  for (const std::vector<LineRow>& rows : {compactRows(order, 1, texts), wideRows(order, 1, texts, 0, 0)}) {
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].product->name, "Kola");
    EXPECT_DOUBLE_EQ(rows[1].amount, 10);
  }
  // A surcharge on the line itself counts on both, chosen or not.
  Products plain = product(5, "Tost", 1, 50);
  plain.selected = true;
  plain.amount = 50;
  plain.productChoiceDifferentPrice = 5;
  EXPECT_DOUBLE_EQ(CalculatePriceTotal(single(plain).order, Layout::Compact), 55);
  EXPECT_DOUBLE_EQ(CalculatePriceTotal(single(plain).order, Layout::Wide), 55);
}

TEST(OrderEntryRows, SeparatorListedMovedAndTotalled) {
  NewOrders order;
  std::string text;
  const std::vector<Products> catalogue{product(1, "A", 1, 10), product(2, "B", 1, 20)};
  productPress(order, catalogue[0], text, table(), Layout::Compact, PressSource::Browser, catalogue);
  order.order.push_back(separatorLine(order, table(), 1));
  productPress(order, catalogue[1], text, table(), Layout::Compact, PressSource::Browser, catalogue);
  const Order& sep = order.order[1];
  EXPECT_EQ(sep.orderID, 1);
  EXPECT_EQ(sep.checkID, 77);
  EXPECT_EQ(sep.productPriceTagID, 0);
  EXPECT_EQ(sep.product.productTypeID, ProductTypes::Seperator);
  EXPECT_DOUBLE_EQ(sep.product.quantity, 1);
  EXPECT_FALSE(sep.product.selected);
  EXPECT_EQ(sep.product.langID, 1);
  EXPECT_TRUE(sep.product.isCalculatePrice);
  EXPECT_EQ(order.order[2].orderID, 2);

  std::vector<LineRow> rows = compactRows(order, 1, RowTexts{"n", "t"});
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_TRUE(rows[1].separator);
  EXPECT_EQ(rows[1].plainText(), kSeparatorText);
  EXPECT_DOUBLE_EQ(CalculatePriceTotal(order.order, Layout::Compact), 30);

  spliceup(order.order, 0);    // nothing at the top
  splicedown(order.order, 2);  // nothing at the bottom
  EXPECT_EQ(order.order[0].product.name, "A");
  EXPECT_EQ(order.order[2].product.name, "B");
  spliceup(order.order, 1);
  EXPECT_EQ(order.order[0].product.productTypeID, ProductTypes::Seperator);
  EXPECT_EQ(order.order[0].orderID, 1);  // moves keep the numbers
  splicedown(order.order, 1);
  EXPECT_EQ(order.order[2].product.name, "A");
  EXPECT_EQ(order.order[2].orderID, 0);
}

namespace {

// Each row's key with the plain text the row shows.
std::map<std::string, std::string> textByKey(const std::vector<LineRow>& rows) {
  const std::vector<std::string> keys = rowKeys(rows);
  EXPECT_EQ(keys.size(), rows.size());
  std::map<std::string, std::string> out;
  for (std::size_t i = 0; i < rows.size() && i < keys.size(); ++i) {
    const bool fresh = out.emplace(keys[i], rows[i].plainText()).second;
    EXPECT_TRUE(fresh) << "key " << keys[i] << " repeats";
  }
  return out;
}

}  // namespace

TEST(OrderEntryRows, RowKeysStayWithTheirProductsAndNeverRepeat) {
  const RowTexts texts{"Not", "İkram"};
  // Two lines of one catalogue product (one "uuid"), a set menu with rows
  // of its own, a separator between them.
  NewOrders order = richOrder();
  Products cola = product(8, "Kola", 1, 15);
  cola.selected = true;
  cola.quantity = 1;
  order.order.push_back(Order{});
  order.order.back().product = cola.copy();
  order.order.push_back(separatorLine(order, table(), 1));
  order.order.push_back(Order{});
  order.order.back().product = cola.copy();
  order.renumber();
  ASSERT_EQ(order.order[1].product.uuid, order.order[3].product.uuid);

  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wide" : "compact");
    auto rowsOf = [&](const NewOrders& o) {
      return wide ? wideRows(o, 1, texts, 0, 0) : compactRows(o, 1, texts);
    };
    const std::vector<LineRow> rows = rowsOf(order);
    const std::map<std::string, std::string> before = textByKey(rows);
    ASSERT_EQ(before.size(), rows.size());

    // A line added at the end: the rows before it keep their keys.
    NewOrders more = order;
    more.order.push_back(Order{});
    more.order.back().product = cola.copy();
    const std::vector<std::string> was = rowKeys(rows);
    const std::vector<std::string> now = rowKeys(rowsOf(more));
    ASSERT_EQ(now.size(), was.size() + 1);
    EXPECT_TRUE(std::equal(was.begin(), was.end(), now.begin()));

    // Worked out from the keys drawn before (a line added, one gone, one
    // gone in the middle, the separator moved up): the keys made afresh, each
    // marked where it differs from the key that was in its place.
    NewOrders up = order;
    spliceup(up.order, 2);
    NewOrders fewer = more;
    fewer.order.erase(fewer.order.begin() + 1);
    fewer.renumber();
    // The set menu's second line, and a row more inside it.
    NewOrders twice = order;
    twice.order.push_back(Order{});
    twice.order.back().product = order.order[0].product.copy();
    twice.renumber();
    NewOrders twiceGrown = twice;
    twiceGrown.order.back().product.productTagGroup[0].product[1].selected = true;
    twiceGrown.order.back().product.subProduct[1].selected = true;
    ASSERT_GT(rowsOf(twiceGrown).size(), rowsOf(twice).size());
    const std::vector<const NewOrders*> orders{&order, &more, &fewer, &up, &twice, &twiceGrown};
    for (const NewOrders* drawn : orders) {
      for (const NewOrders* next : orders) {
        RowKeys k;
        rowKeys(rowsOf(*drawn), k);
        const std::vector<std::string> before = k.keys;
        rowKeys(rowsOf(*next), k);
        // And again from there: the counts it keeps are those of `next`.
        RowKeys again = k;
        rowKeys(rowsOf(more), again);
        EXPECT_EQ(again.keys, rowKeys(rowsOf(more)));
        const std::vector<std::string> fresh = rowKeys(rowsOf(*next));
        EXPECT_EQ(k.keys, fresh);
        ASSERT_EQ(k.changed.size(), fresh.size());
        for (std::size_t i = 0; i < fresh.size(); ++i)
          EXPECT_EQ(k.changed[i] != 0, i >= before.size() || before[i] != fresh[i]) << i;
      }
    }

    // The separator moved up: every row keeps its key with what it shows.
    NewOrders moved = order;
    spliceup(moved.order, 2);
    ASSERT_EQ(moved.order[1].product.productTypeID, ProductTypes::Seperator);
    EXPECT_EQ(textByKey(rowsOf(moved)), before);

    // A row more inside the first line: the other rows keep their keys.
    NewOrders grown = order;
    grown.order[0].product.productTagGroup[0].product[1].selected = true;
    grown.order[0].product.subProduct[1].selected = true;
    const std::map<std::string, std::string> after = textByKey(rowsOf(grown));
    EXPECT_GT(after.size(), before.size());
    for (const auto& [key, text] : before) {
      const auto it = after.find(key);
      ASSERT_NE(it, after.end()) << key;
      EXPECT_EQ(it->second, text) << key;
    }
  }

  // Keys made of texts that look like keys still differ (a "uuid" read from
  // an answer may hold any text).
  Products a = product(20, "A", 1, 1);
  a.selected = true;
  a.uuid = "a#0/b";
  Products b = product(21, "B", 1, 1);
  b.selected = true;
  b.uuid = "a";
  Products sub = product(22, "C", 1, 1);
  sub.selected = true;
  sub.parentID = 21;
  sub.uuid = "b#0/a#0/b";
  b.subProduct.push_back(sub);
  NewOrders tricky;
  tricky.append(Order{});
  tricky.order.back().product = a;
  tricky.append(Order{});
  tricky.order.back().product = b;
  EXPECT_EQ(textByKey(compactRows(tricky, 1, texts)).size(), 3u);
  // Rows without a product (none in an order) still get keys of their own.
  std::vector<LineRow> bare(3);
  bare[1].lineIndex = 1;
  bare[2].lineIndex = 1;
  EXPECT_EQ(textByKey(bare).size(), 3u);
}

// Two rows show the same when they differ only in where their product and
// tag group lie; any other member tells them apart.
TEST(OrderEntryRows, SameOnScreenLooksAtEveryMemberButThePointers) {
  LineRow base;
  base.head = "  ";
  base.small = "Sos ";
  base.body = "Ayran";
  base.quantity = "2x";
  base.amount = 12.5;
  const Products somewhere;
  const ProductTagGroup group;
  LineRow moved = base;
  moved.product = &somewhere;
  moved.group = &group;
  EXPECT_TRUE(sameOnScreen(base, moved));
  const std::vector<std::function<void(LineRow&)>> changes = {
      [](LineRow& r) { r.separator = true; },
      [](LineRow& r) { r.lineIndex = 3; },
      [](LineRow& r) { r.subIndex = 1; },
      [](LineRow& r) { r.head = ""; },
      [](LineRow& r) { r.small = "Ek "; },
      [](LineRow& r) { r.body = "Kola"; },
      [](LineRow& r) { r.quantity = "3x"; },
      [](LineRow& r) { r.amount = 12.51; },
      [](LineRow& r) { r.colour = kProductColour; },
      [](LineRow& r) { r.offersPriceAndRemove = false; },
  };
  for (std::size_t i = 0; i < changes.size(); ++i) {
    LineRow other = moved;
    changes[i](other);
    EXPECT_FALSE(sameOnScreen(base, other)) << "change " << i;
    EXPECT_FALSE(other == base) << "change " << i;
  }
}

TEST(OrderEntryActions, PriceCanOnlyGoUp) {
  struct Case {
    const char* text;
    PriceOutcome outcome;
    double amount;
  } cases[] = {
      {"12,5", PriceOutcome::Applied, 25},  // unit 10 → 12.5 × 2
      {"10", PriceOutcome::TooLow, 20},     // equal to the unit amount
      {"9.99", PriceOutcome::TooLow, 20},  {"abc", PriceOutcome::NotANumber, 20},
      {"", PriceOutcome::NotANumber, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Products line = product(1, "A", 1, 10);
    line.quantity = 2;
    line.amount = 20;
    EXPECT_EQ(applyUnitPrice(line, c.text), c.outcome);
    EXPECT_DOUBLE_EQ(line.amount, c.amount);
  }
}

TEST(OrderEntryActions, TreatMarksTheLineAndTheSwipedRow) {
  NewOrders order = richOrder();
  Products& main = order.order[0].product;
  Products* sauce = &main.productTagGroup[0].product[0];
  applyTreat(main, sauce, "doğum günü");
  EXPECT_EQ(main.reasonNote, "doğum günü");
  EXPECT_EQ(main.orderItemStatusID, 2);
  EXPECT_DOUBLE_EQ(main.amount, 0);
  EXPECT_DOUBLE_EQ(main.productChoiceDifferentPrice, 5);
  EXPECT_EQ(main.subProduct[0].orderItemStatusID, 2);
  EXPECT_EQ(main.subProduct[1].subProduct[0].orderItemStatusID, 2);
  EXPECT_DOUBLE_EQ(main.subProduct[0].amount, 10);
  EXPECT_EQ(sauce->orderItemStatusID, 2);
  EXPECT_EQ(main.productTagGroup[0].product[1].orderItemStatusID, 0);
  // The row shows the surcharge; the total is that plus the selected leaves.
  std::vector<LineRow> rows = compactRows(order, 1, RowTexts{"n", "ikram"});
  EXPECT_EQ(rows[0].plainText(), "Menü / ikram");
  EXPECT_DOUBLE_EQ(rows[0].amount, 5);
  EXPECT_DOUBLE_EQ(CalculatePriceTotal(order.order, Layout::Compact), 5 + 10 + 7 + 3);
}

TEST(OrderEntryActions, CompactRemovalRenumbers) {
  NewOrders order;
  std::string text;
  const std::vector<Products> catalogue{product(1, "A", 1, 10)};
  for (int k = 0; k < 4; ++k)
    productPress(order, catalogue[0], text, table(), Layout::Compact, PressSource::Browser, catalogue);
  removeLineCompact(order, 1);
  removeLineCompact(order, 7);  // no such line
  ASSERT_EQ(order.order.size(), 3u);
  for (int k = 0; k < 3; ++k) EXPECT_EQ(order.order[static_cast<std::size_t>(k)].orderID, k);
}

TEST(OrderEntryActions, WideRemovalKeepsTheSelectionInsideTheList) {
  const std::vector<Products> catalogue{product(1, "A", 1, 10), product(2, "B", 1, 10),
                                        product(3, "C", 1, 10)};
  auto threeLines = [&] {
    NewOrders order;
    std::string text;
    for (const Products& p : catalogue)
      productPress(order, p, text, table(), Layout::Wide, PressSource::Browser, catalogue);
    return order;
  };
  struct Case {
    const char* what;
    int selected;
    bool sub;
    int removed;
    int selectedAfter;
    const char* shown;
  } cases[] = {
      {"an earlier line goes: the selection follows its line", 2, false, 0, 1, "C"},
      {"a later line goes: nothing moves", 0, false, 2, 0, "A"},
      {"the selected middle line goes: the one before", 1, true, 1, 0, "A"},
      {"the selected first line goes: the new first, never -1", 0, false, 0, 0, "B"},
      {"the selected last line goes", 2, false, 2, 1, "B"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    NewOrders order = threeLines();
    Selection s{c.selected, 0, c.sub};
    removeLineWide(order, c.removed, s);
    EXPECT_EQ(s.lineIndex, c.selectedAfter);
    ASSERT_NE(selectedProduct(order, s), nullptr);
    EXPECT_EQ(selectedProduct(order, s)->name, c.shown);
    EXPECT_EQ(order.order[0].orderID, c.removed == 0 ? 1 : 0);  // numbers stay
  }
  NewOrders one;
  std::string text;
  productPress(one, catalogue[0], text, table(), Layout::Wide, PressSource::Browser, catalogue);
  Selection s{0, 0, false};
  removeLineWide(one, 0, s);
  EXPECT_EQ(s.lineIndex, 0);
  EXPECT_EQ(selectedProduct(one, s), nullptr);
}

TEST(OrderEntryLeave, BackResultPerVendorType) {
  EXPECT_EQ(backResult(VendorType::Restaurant), 0);
  EXPECT_EQ(backResult(VendorType::GelAL), 0);
  EXPECT_EQ(backResult(VendorType::Paket), 0);
  EXPECT_EQ(backResult(VendorType::HizliSatis), -1);
  EXPECT_EQ(backResult(VendorType::Undefined), 0);  // till and report pages: can be left
}

// ---- default portion ------------------------------------------------------------

namespace {

Products portions(std::vector<ProductPriceMap> maps) {
  Products p = build::product(7, "Ayran", 6, 0, 2);
  p.productPriceMap = std::move(maps);
  return p;
}

ProductPriceMap portion(int serviceTypeID, double price, bool isDefault, bool selected = false) {
  ProductPriceMap m = priceMap(serviceTypeID, "P" + std::to_string(serviceTypeID), 2, price, selected);
  m.isDefault = isDefault;
  return m;
}

std::vector<Products> seedCatalogue() {
  std::vector<Products> out;
  for (const char* file : {"products.json", "product_page_demo.json"}) {
    std::ifstream in(std::string(FAKE_BACKOFFICE_SEED_DIR) + "/" + file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    for (Products& p : rec::readList<Products>(ss.str())) out.push_back(std::move(p));
  }
  return out;
}

}  // namespace

// A product of several portions goes on the order in its default portion:
// the first marked isDefault, else the first; a portion already chosen stays.
TEST(OrderEntryPress, SeveralPortionsGoOnTheOrderInTheDefaultOne) {
  struct Case {
    const char* what;
    Products product;
    double want;
  } cases[] = {
      {"the default is the second portion", portions({portion(3, 30, false), portion(4, 40, true)}), 40},
      {"the default is the first portion", portions({portion(3, 30, true), portion(4, 40, false)}), 30},
      {"no portion is marked default", portions({portion(3, 30, false), portion(4, 40, false)}), 30},
      {"two defaults: the first of them",
       portions({portion(3, 30, false), portion(4, 40, true), portion(5, 50, true)}), 40},
      {"a chosen portion stays", portions({portion(3, 30, true), portion(4, 40, false, true)}), 40},
      {"a lone portion", portions({portion(3, 30, false)}), 30},
  };
  for (auto& c : cases) {
    const std::vector<Products> catalogue{c.product};
    NewOrders order;
    std::string text = "2";
    ASSERT_TRUE(
        productPress(order, catalogue[0], text, table(), Layout::Compact, PressSource::Browser, catalogue));
    const Products& line = order.order.back().product;
    EXPECT_EQ(line.amount, 2 * c.want) << c.what;
    int chosen = 0;
    for (const ProductPriceMap& m : line.productPriceMap) chosen += m.selected ? 1 : 0;
    EXPECT_EQ(chosen, 1) << c.what;
    // The button shows the price the press puts on the order, and leaves the
    // catalogue record's portions as the back office sent them.
    Products shown = c.product;
    EXPECT_EQ(Product().getProductButtonText(1, shown, 2, true), "AYRAN\n" + money::text(c.want)) << c.what;
    if (c.product.productPriceMap.size() > 1) {
      for (std::size_t i = 0; i < shown.productPriceMap.size(); ++i) {
        EXPECT_EQ(shown.productPriceMap[i].selected, c.product.productPriceMap[i].selected) << c.what;
      }
    }
  }
}

// Every product of the demo catalogue that has a price for the table's tag
// goes on the order with that price, on both layouts, and its button shows it.
TEST(OrderEntryPress, NoPricedProductOfTheDemoCatalogueGoesOnAtZero) {
  const std::vector<Products> catalogue = seedCatalogue();
  ASSERT_GT(catalogue.size(), 30u);
  int checked = 0;
  for (int tag : {1, 2}) {
    TableInfo info = table();
    info.priceTagID = tag;
    for (const Products& p : catalogue) {
      if (!hasButton(p)) continue;
      bool priced = false;
      for (const ProductPriceMap& m : p.productPriceMap)
        for (const ProductPrice& price : m.productPrice)
          priced = priced || (price.productPriceTagID == tag && price.amount > 0);
      if (!priced || !p.isCalculatePrice) continue;
      for (Layout layout : {Layout::Compact, Layout::Wide}) {
        NewOrders order;
        std::string text;
        ASSERT_TRUE(productPress(order, p, text, info, layout, PressSource::Browser, catalogue));
        EXPECT_GT(order.order.back().product.amount, 0) << p.name << " tag " << tag;
        ++checked;
      }
      Products shown = p;
      const std::string button = Product().getProductButtonText(1, shown, tag, true);
      EXPECT_EQ(button.substr(button.find('\n') + 1) == "0.00", false) << p.name << " tag " << tag;
    }
  }
  EXPECT_GT(checked, 60);
}
