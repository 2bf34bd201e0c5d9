// The price rule of an order line, the selection setters of the product page,
// the catalogue finders and the category lookups, over a small catalogue as
// the back office sends it and over a generated 5,000-product one.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "../bench/CatalogueGenerator.h"
#include "Data/Category.h"
#include "Data/Product.h"
#include "Fixtures.h"
#include "Models/Categories.h"
#include "Models/Products.h"
#include "Models/TableInfo.h"
#include "Session/Session.h"
#include "platform/Uuid.h"

namespace {

const std::vector<Products>& catalogue() {
  static const std::vector<Products> list =
      rec::readList<Products>(fixtures::text("catalogue", "pricing_catalogue.json"));
  return list;
}

Products& subById(Products& line, int id) {
  for (auto& s : line.subProduct)
    if (s.id == id) return s;
  throw std::runtime_error("no sub-product " + std::to_string(id));
}

// One order line: a copy of a catalogue product, the user's taps, then the
// price for the order's tag. The expected amounts follow the line rule: (own
// unit price + selected extras + selected extras of the sub-products) times
// the line's quantity.
TEST(PriceHelpers, LineAmountsOfTheCatalogue) {
  ASSERT_EQ(catalogue().size(), 13u);
  Product helper;
  struct Case {
    const char* what;
    int productID;
    int tag;
    double quantity;
    std::function<void(Products&)> taps;
    double amount;
  } cases[] = {
      {"lone price map is selected and priced", 1, 2, 2, nullptr, 50},
      {"same product under another tag", 1, 1, 1.5, nullptr, 30},
      {"a tag without entries gives 0", 1, 9, 2, nullptr, 0},
      {"two maps, none chosen: nothing counts", 2, 2, 2, nullptr, 0},
      {"service type 7 under tag 2", 2, 2, 2,
       [&](Products& p) { helper.setProductItemSelectedProductPriceMap(p, 7); }, 39},
      {"service type 5 under tag 3", 2, 3, 1,
       [&](Products& p) { helper.setProductItemSelectedProductPriceMap(p, 5); }, 35},
      {"service type 0 takes the first map", 2, 1, 1,
       [&](Products& p) { helper.setProductItemSelectedProductPriceMap(p, 0); }, 30},
      {"a map without a tag-3 price counts 0", 2, 3, 1,
       [&](Products& p) { helper.setProductItemSelectedProductPriceMap(p, 7); }, 0},
      {"own price off, one chosen extra", 3, 2, 2,
       [&](Products& p) { helper.setProductItemSelectedExtra(p, 31); }, 3},
      {"extra priced by its first map only", 3, 2, 1,
       [&](Products& p) { helper.setProductItemSelectedExtra(p, 32); }, 2},
      {"extra with both maps selected", 3, 2, 1,
       [&](Products& p) {
         helper.setProductItemSelectedExtra(p, 32);
         p.extraProduct[1].productPriceMap[1].selected = true;
       },
       2.75},
      {"extra without price maps adds nothing", 3, 2, 4,
       [&](Products& p) { helper.setProductItemSelectedExtra(p, 33); }, 0},
      {"extras and labels, quantity 3", 4, 2, 3,
       [&](Products& p) {
         helper.setProductItemSelectedExtra(p, 41);
         helper.setProductItemSelectedExtra(p, 42);
         helper.setProductItemSelectedLabel(p, 41);
       },
       57.75},
      {"an extra's own quantity is not used", 4, 2, 1,
       [&](Products& p) {
         helper.setProductItemSelectedExtra(p, 41);
         p.extraProduct[0].quantity = 5;
       },
       15},
      {"an unchosen extra adds nothing", 4, 1, 1, nullptr, 0},
      {"extra under tag 1", 4, 1, 2, [&](Products& p) { helper.setProductItemSelectedExtra(p, 42); }, 8},
      {"set menu: choices' own prices add nothing, their extras do", 5, 2, 2,
       [&](Products& p) {
         helper.setProductItemSelectedSetMenu(p.subProduct, 1, 51, 2);
         helper.setProductItemSelectedExtra(subById(p, 51), 511);
         helper.setProductItemSelectedExtra(subById(p, 52), 521);  // on a choice that is not selected
         helper.setProductItemSelectedExtra(subById(p, 51).subProduct[0],
                                            519);  // a choice's choice: not counted
       },
       106.5},
      {"set menu without extras is its own price", 5, 2, 1,
       [&](Products& p) { helper.setProductItemSelectedSetMenu(p.subProduct, 2, 53, 2); }, 50},
      {"no rounding", 6, 2, 3, nullptr, 0.30000000000000004},
      {"two selected maps add up", 7, 2, 1, nullptr, 14},
      {"a typed price replaces the tag price", 1, 2, 2,
       [&](Products& p) {
         helper.setProductItemSelectedProductPriceMap(p, 0);
         helper.setProductItemSelectedProductPrice(p, 2, 40);
       },
       80},
  };
  for (const auto& c : cases) {
    Products line = helper.getProductItem(c.productID, catalogue());
    ASSERT_EQ(line.id, c.productID) << c.what;
    line.quantity = c.quantity;
    if (c.taps) c.taps(line);
    TableInfo context;
    context.priceTagID = c.tag;
    Products& same = helper.CalculatePrice(line, context);
    EXPECT_EQ(&same, &line);
    EXPECT_EQ(line.amount, c.amount) << c.what;
  }
  // The catalogue records keep what the back office sent.
  EXPECT_FALSE(catalogue()[0].productPriceMap[0].selected);
  EXPECT_FALSE(catalogue()[3].extraProduct[0].selected);
}

TEST(PriceHelpers, UnitPriceMarksALoneMapEvenWhenPricesAreOff) {
  Product helper;
  Products tea = helper.getProductItem(3, catalogue());
  ASSERT_FALSE(tea.isCalculatePrice);
  EXPECT_EQ(helper.getProductItemSelectedProductPrice(tea, 2), 0);
  EXPECT_TRUE(tea.productPriceMap[0].selected);
  tea.isCalculatePrice = true;
  EXPECT_EQ(helper.getProductItemSelectedProductPrice(tea, 2), 7);

  // Two maps are never marked by the price getter.
  Products lahmacun = helper.getProductItem(2, catalogue());
  EXPECT_EQ(helper.getProductItemSelectedProductPrice(lahmacun, 1), 0);
  EXPECT_FALSE(lahmacun.productPriceMap[0].selected || lahmacun.productPriceMap[1].selected);

  // The extra getter tests no flag and marks nothing.
  ExtraProduct e = tea.extraProduct[0];
  e.productPriceMap[0].selected = true;
  EXPECT_EQ(helper.getProductItemSelectedExtraProductPrice(e, 2), 1.5);
  e.productPriceMap[0].selected = false;
  EXPECT_EQ(helper.getProductItemSelectedExtraProductPrice(e, 2), 0);
  EXPECT_FALSE(e.productPriceMap[0].selected);
}

TEST(PriceHelpers, ServiceTypeSelection) {
  Product helper;
  Products p = helper.getProductItem(2, catalogue());  // service types 5 and 7
  auto selected = [&] {
    std::string s;
    for (const auto& m : p.productPriceMap) s += m.selected ? '1' : '0';
    return s;
  };
  helper.setProductItemSelectedProductPriceMap(p, 0);
  EXPECT_EQ(selected(), "10");
  helper.setProductItemSelectedProductPriceMap(p, 7);
  EXPECT_EQ(selected(), "01");
  helper.setProductItemSelectedProductPriceMap(p, 99);
  EXPECT_EQ(selected(), "00");
  EXPECT_EQ(helper.GetProductServiceTypeName(p), "");
  helper.setProductItemSelectedProductPriceMap(p, 7);
  EXPECT_EQ(helper.GetProductServiceTypeName(p), "Yarım");
  EXPECT_EQ(helper.getServiceTypeName(1, p.productPriceMap[1].serviceType), "Yarım tr");
  EXPECT_EQ(helper.getServiceTypeName(2, p.productPriceMap[1].serviceType), "");
  // The tag setter changes nothing.
  helper.setProductItemSelectedProductPriceTagID(p, 3);
  EXPECT_EQ(selected(), "01");

  // The first selected map that has a price names the service type.
  p.productPriceMap[0].selected = true;
  p.productPriceMap[0].productPrice.clear();
  EXPECT_EQ(helper.GetProductServiceTypeName(p), "Yarım");

  // A product without price maps: service type 0 has nothing to mark.
  Products none;
  helper.setProductItemSelectedProductPriceMap(none, 0);
  EXPECT_TRUE(none.productPriceMap.empty());
}

TEST(PriceHelpers, NameTextsTakeTheLastEntryWithAValue) {
  Product helper;
  auto name = [](int lang, std::optional<std::string> v) {
    NameLangValue n;
    n.languageID = lang;
    n.value = std::move(v);
    return n;
  };
  std::vector<NameLangValue> names = {name(1, "bir"), name(2, "two"), name(1, "iki"), name(1, std::nullopt)};
  EXPECT_EQ(helper.getServiceTypeName(1, names), "iki");
  EXPECT_EQ(helper.getServiceTypeName(2, names), "two");
  EXPECT_EQ(helper.getServiceTypeName(3, names), "");
  EXPECT_EQ(helper.getServiceTypeName(1, {}), "");
}

Products choice(int id, int categoryID, int selectTypeID, bool selected, bool withMap = true) {
  Products p;
  p.id = id;
  p.categoryID = categoryID;
  p.selectTypeID = selectTypeID;
  p.selected = selected;
  if (withMap) p.productPriceMap.resize(2);
  return p;
}

std::string selection(const std::vector<Products>& choices) {
  std::string s;
  for (const auto& c : choices) s += c.selected ? '1' : '0';
  return s;
}

TEST(PriceHelpers, SetMenuChoices) {
  Product helper;
  struct Case {
    const char* what;
    std::vector<Products> choices;
    int categoryID, choiceID, selectTypeID;
    std::string want;
  } cases[] = {
      // A, B in category 1, C in category 2, all of select type 2, A selected.
      {"one per category: B replaces A, C stays",
       {choice(1, 1, 2, true), choice(2, 1, 2, false), choice(3, 2, 2, true)},
       1,
       2,
       2,
       "011"},
      {"one per category: tapping the selected one keeps it",
       {choice(1, 1, 2, true), choice(2, 1, 2, false)},
       1,
       1,
       2,
       "10"},
      {"one among all of type 3, whatever the category",
       {choice(1, 1, 3, true), choice(2, 5, 3, false), choice(3, 2, 2, true)},
       5,
       2,
       3,
       "011"},
      {"other types toggle: a selected one goes off",
       {choice(1, 1, 1, true), choice(2, 1, 1, true)},
       1,
       1,
       1,
       "01"},
      {"other types toggle: an unselected one comes on",
       {choice(1, 1, 1, true), choice(2, 1, 1, false)},
       1,
       2,
       1,
       "11"},
      {"every choice with the tapped id toggles",
       {choice(4, 1, 1, true), choice(4, 1, 1, false)},
       1,
       4,
       1,
       "01"},
      {"id 0 selects the first choice and stops",
       {choice(1, 1, 1, false), choice(2, 1, 1, false)},
       1,
       0,
       1,
       "10"},
      {"id 0 toggles choices whose id is 0 and selects the next",
       {choice(0, 1, 1, false), choice(2, 1, 1, false), choice(3, 1, 1, false)},
       1,
       0,
       1,
       "110"},
      {"a choice without price maps is still selected", {choice(1, 1, 2, false, false)}, 1, 1, 2, "1"},
  };
  for (auto& c : cases) {
    auto& same = helper.setProductItemSelectedSetMenu(c.choices, c.categoryID, c.choiceID, c.selectTypeID);
    EXPECT_EQ(&same, &c.choices);
    EXPECT_EQ(selection(c.choices), c.want) << c.what;
    // A choice that came on has its first price map marked.
    for (const auto& ch : c.choices) {
      if (ch.selected && !ch.productPriceMap.empty() && ch.id == c.choiceID && ch.selectTypeID != 1) {
        EXPECT_TRUE(ch.productPriceMap[0].selected) << c.what;
      }
    }
  }
  std::vector<Products> one = {choice(7, 1, 1, false)};
  helper.setProductItemSelectedSetMenu(one, 1, 7, 1);
  EXPECT_TRUE(one[0].productPriceMap[0].selected);
  EXPECT_FALSE(one[0].productPriceMap[1].selected);
}

TEST(PriceHelpers, ExtrasAndLabelsToggle) {
  Product helper;
  Products p = helper.getProductItem(4, catalogue());  // extras 41, 42; labels 41, 42
  helper.setProductItemSelectedExtra(p, 42);
  EXPECT_TRUE(p.extraProduct[1].selected);
  EXPECT_TRUE(p.extraProduct[1].productPriceMap[0].selected);
  // A second tap unselects it and still marks its first price map.
  p.extraProduct[1].productPriceMap[0].selected = false;
  helper.setProductItemSelectedExtra(p, 42);
  EXPECT_FALSE(p.extraProduct[1].selected);
  EXPECT_TRUE(p.extraProduct[1].productPriceMap[0].selected);
  EXPECT_FALSE(p.extraProduct[0].selected);
  // Extra id 0 selects the first extra and stops.
  helper.setProductItemSelectedExtra(p, 0);
  EXPECT_TRUE(p.extraProduct[0].selected);
  EXPECT_FALSE(p.extraProduct[1].selected);

  helper.setProductItemSelectedLabel(p, 42);
  EXPECT_EQ(std::string() + char('0' + p.labelProduct[0].selected) + char('0' + p.labelProduct[1].selected),
            "01");
  helper.setProductItemSelectedLabel(p, 42);
  EXPECT_FALSE(p.labelProduct[1].selected);
  helper.setProductItemSelectedLabel(p, 0);
  EXPECT_EQ(std::string() + char('0' + p.labelProduct[0].selected) + char('0' + p.labelProduct[1].selected),
            "10");
  // An unknown id changes nothing.
  helper.setProductItemSelectedLabel(p, 99);
  helper.setProductItemSelectedExtra(p, 99);
  EXPECT_TRUE(p.labelProduct[0].selected && p.extraProduct[0].selected);
  EXPECT_FALSE(p.labelProduct[1].selected || p.extraProduct[1].selected);
  // An extra without price maps toggles without failing.
  Products tea = helper.getProductItem(3, catalogue());
  helper.setProductItemSelectedExtra(tea, 33);
  EXPECT_TRUE(tea.extraProduct[2].selected);
}

TEST(PriceHelpers, CatalogueFinders) {
  Product helper;
  std::vector<Products> list = catalogue();
  auto ids = [](const std::vector<Products*>& v) {
    std::vector<int> out;
    for (auto* p : v) out.push_back(p->id);
    return out;
  };
  EXPECT_EQ(ids(helper.getProduct(Product::kFastMenuCategoryId, list)), (std::vector<int>{4, 6}));
  EXPECT_EQ(ids(helper.getProduct(11, list)), (std::vector<int>{4, 5}));
  EXPECT_EQ(ids(helper.getProduct(12, list)), (std::vector<int>{20, 20, 30, 30, 30}));
  EXPECT_TRUE(helper.getProduct(404, list).empty());
  // The same instances, not copies.
  auto found = helper.getProduct(11, list);
  EXPECT_EQ(found[0], &list[3]);

  // The last top-level product with the id.
  EXPECT_EQ(helper.getProductItem(20, list).name, "son");
  EXPECT_EQ(helper.getProductItem(1, list).name, "ayran");  // the later id 1 is a sub-product (parentID 5)
  Products missing = helper.getProductItem(404, list);
  EXPECT_EQ(missing.id, 0);
  EXPECT_EQ(missing.categoryID, 0);
  EXPECT_TRUE(missing.productPriceMap.empty());
  EXPECT_TRUE(Uuid::parse(missing.uuid).has_value());
  // A copy: same uuid, nothing shared.
  Products copy = helper.getProductItem(2, list);
  EXPECT_EQ(copy.uuid, list[1].uuid);
  copy.productPriceMap[0].selected = true;
  EXPECT_FALSE(list[1].productPriceMap[0].selected);

  EXPECT_EQ(helper.getProductItemByProductType(30, 3, list).name, "patates");
  EXPECT_EQ(helper.getProductItemByProductType(30, 4, list).name, "patates büyük");
  EXPECT_EQ(helper.getProductItemByProductType(30, 5, list).id, 0);
  EXPECT_EQ(helper.getProductItemByProductType(1, 0, list).id, 0);
}

TEST(PriceHelpers, ProductButtonText) {
  Product helper;
  auto make = [](std::vector<std::pair<int, std::optional<std::string>>> names, double price) {
    Products p;
    for (auto& [lang, value] : names) {
      NameLangValue n;
      n.languageID = lang;
      n.value = value;
      p.productName.push_back(n);
    }
    ProductPriceMap m;
    ProductPrice pr;
    pr.productPriceTagID = 2;
    pr.amount = price;
    m.productPrice.push_back(pr);
    p.productPriceMap.push_back(m);
    return p;
  };
  struct Case {
    const char* what;
    Products product;
    int language;
    bool showPrice;
    std::string want;
  } cases[] = {
      {"Turkish letters upper-cased without a locale", make({{1, "şiş"}}, 12), 1, true, "ŞIŞ\n12.00"},
      {"dotless and dotted i", make({{1, "ıspanaklı içli"}}, 12.5), 1, true, "ISPANAKLI IÇLI\n12.50"},
      {"no name in the language", make({{2, "kebab"}}, 7), 1, true, "\n7.00"},
      {"the last name with a value", make({{1, "eski"}, {1, "yeni"}, {1, std::nullopt}}, 3), 1, false,
       "YENI"},
      {"prices hidden", make({{1, "çay"}}, 12), 1, false, "ÇAY"},
      {"the shown price in the money text", make({{1, "a"}}, 0.1 * 3), 1, true, "A\n0.30"},
  };
  for (auto& c : cases)
    EXPECT_EQ(helper.getProductButtonText(c.language, c.product, 2, c.showPrice), c.want) << c.what;
  // Showing the price selects a lone price map, as the price getter does.
  Products p = make({{1, "x"}}, 1);
  helper.getProductButtonText(1, p, 2, false);
  EXPECT_FALSE(p.productPriceMap[0].selected);
  helper.getProductButtonText(1, p, 2, true);
  EXPECT_TRUE(p.productPriceMap[0].selected);
}

TEST(PriceHelpers, TypedDecimalTexts) {
  struct Case {
    std::string text;
    std::optional<double> value;
    std::string shown;  // the field's text after the comma rule
  } cases[] = {
      {"12,5", 12.5, "12.5"},
      {"12.5", 12.5, "12.5"},
      {"7", 7, "7"},
      {",5", 0.5, ".5"},
      {"5,", 5, "5."},
      {"-3,25", -3.25, "-3.25"},
      {"+2", 2, "+2"},
      {" 4 ", 4, " 4 "},
      {"1e3", 1000, "1e3"},
      {"1,2,3", std::nullopt, "1.2.3"},
      {"", std::nullopt, ""},
      {".", std::nullopt, "."},
      {"-", std::nullopt, "-"},
      {"abc", std::nullopt, "abc"},
      {"12a", std::nullopt, "12a"},
      {"1e", std::nullopt, "1e"},
      {"NaN", std::nullopt, "NaN"},
      {"Infinity", std::nullopt, "Infinity"},
      {"1e999", std::nullopt, "1e999"},
  };
  for (auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(Product::readDecimalText(text), c.value) << "'" << c.text << "'";
    EXPECT_EQ(text, c.shown);
  }
}

TEST(PriceHelpers, RealTexts) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {{12, "12.0"},
               {12.5, "12.5"},
               {0, "0.0"},
               {-4, "-4.0"},
               {0.1 + 0.2, "0.30000000000000004"},
               {1234567.25, "1234567.25"},
               {1e21, "1e+21"}};
  for (const auto& c : cases) EXPECT_EQ(Product::realText(c.value), c.text);
}

Categories cat(int id, int parentID, const std::string& name) {
  Categories c;
  c.id = id;
  c.parentID = parentID;
  c.name = name;
  return c;
}

Products inCategory(int id, int categoryID) {
  Products p;
  p.id = id;
  p.categoryID = categoryID;
  return p;
}

TEST(CategoryLookups, OverGivenLists) {
  Category helper;
  Categories drinksChild = cat(21, 2, "sub");
  Categories drinks = cat(2, 0, "içecek");
  drinks.subCategory.push_back(drinksChild);
  std::vector<Categories> list = {cat(1, 0, "yemek"),    drinks,
                                  cat(11, 10, "ızgara"), cat(12, 10, "pide"),
                                  cat(1, 0, "yemek 2"),  cat(13, 5, "boş")};
  std::vector<Products> items = {inCategory(100, 10), inCategory(101, 10), inCategory(102, 11)};

  EXPECT_EQ(helper.getCategoryItem(1, list).name, "yemek 2");  // the later of two
  EXPECT_EQ(helper.getCategoryItem(11, list).parentID, 10);
  Categories none = helper.getCategoryItem(21, list);  // only a sub-category has it
  EXPECT_EQ(none.id, 0);
  EXPECT_EQ(none.parentID, 0);
  EXPECT_TRUE(none.name.empty());

  auto names = [](const std::vector<const Categories*>& v) {
    std::string s;
    for (auto* c : v) s += c->name + ";";
    return s;
  };
  EXPECT_EQ(names(helper.getCategories(0, list)), "yemek;içecek;yemek 2;");
  EXPECT_EQ(names(helper.getCategories(10, list)), "ızgara;pide;");
  EXPECT_TRUE(helper.getCategories(99, list).empty());
  EXPECT_EQ(helper.getCategories(10, list)[0], &list[2]);

  EXPECT_EQ(helper.getTopCategoryProductCountByCatID(11, list, items), 10);  // parent 10 holds two products
  EXPECT_EQ(helper.getTopCategoryProductCountByCatID(13, list, items), 0);   // parent 5 holds none
  EXPECT_EQ(helper.getTopCategoryProductCountByCatID(2, list, items), 0);    // top level: parent 0 holds none
  EXPECT_EQ(helper.getTopCategoryProductCountByCatID(77, list, items), 0);   // no such category
  items.push_back(inCategory(103, 0));
  EXPECT_EQ(helper.getTopCategoryProductCountByCatID(2, list, items), 0);  // parent 0 gives 0 either way
}

// The session forms read the globals as they are at the call.
TEST(CategoryLookups, SessionFormsReadTheGlobals) {
  session().setCategories({cat(11, 10, "ızgara"), cat(12, 10, "pide")});
  session().setProducts({inCategory(100, 10)});
  Category c;
  EXPECT_EQ(c.getCategoryItem(12).name, "pide");
  EXPECT_EQ(c.getCategories(10).size(), 2u);
  EXPECT_EQ(c.getTopCategoryProductCountByCatID(11), 10);
  session().editProducts()->clear();
  EXPECT_EQ(c.getTopCategoryProductCountByCatID(11), 0);

  session().setProducts(catalogue());
  Product p;
  EXPECT_EQ(p.getProductItem(20).name, "son");
  EXPECT_EQ(p.getProductItemByProductType(30, 4).name, "patates büyük");
  EXPECT_EQ(p.getProduct(Product::kFastMenuCategoryId).size(), 2u);
  Products ayran = p.getProductItem(1);
  session().editUser()->branch.isShowPriceOnButton = true;
  EXPECT_EQ(p.getProductButtonText(1, ayran, 2), "AYRAN\n25.00");
  session().editUser()->branch.isShowPriceOnButton = false;
  EXPECT_EQ(p.getProductButtonText(2, ayran, 2), "AYRAN EN");
  session().editProducts()->clear();
  session().editCategories()->clear();
  EXPECT_EQ(p.getProductItem(20).id, 0);
}

// The generated catalogue reads and every product prices to the amount the
// generator worked out for it.
TEST(PriceHelpers, GeneratedCatalogueReadsAndPrices) {
  const int count = 600;
  catalogue_gen::Catalogue gen = catalogue_gen::generate(count);
  std::vector<Products> list = rec::readList<Products>(gen.json);
  ASSERT_EQ(list.size(), std::size_t(count));
  ASSERT_EQ(gen.expected.size(), std::size_t(count));
  Product helper;
  std::set<std::string> uuids;
  int setMenus = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const auto& want = gen.expected[i];
    Products& p = list[i];
    ASSERT_EQ(p.id, want.id);
    EXPECT_EQ(int(p.extraProduct.size()), want.extras) << p.id;
    EXPECT_EQ(int(p.subProduct.size()), want.subProducts) << p.id;
    setMenus += p.productTypeID == ProductTypes::SetMenu;
    uuids.insert(p.uuid);
    for (const auto& s : p.subProduct) uuids.insert(s.uuid);
    helper.CalculatePrice(p, want.priceTagID);
    EXPECT_EQ(p.amount, want.amount) << "product " << p.id << " tag " << want.priceTagID;
  }
  EXPECT_EQ(setMenus, (count + 11) / 12);
  EXPECT_EQ(uuids.size(), std::size_t(count) + std::size_t(setMenus) * 2);
}

}  // namespace
