// Catalogue records: exact keys and key order, defaults, the reading rules of
// each record (strict extras, lenient labels, set-menu selection from
// isDefault), UUID identity and the copy that order entry takes.
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>
#include <QtGlobal>
#include <chrono>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Enums/ProductTypes.h"
#include "Fixtures.h"
#include "Models/AdditionalProducts.h"
#include "Models/Products.h"
#include "platform/Uuid.h"
#include "platform/json/Record.h"

namespace {

std::string fixture(const std::string& name) {
  return fixtures::text("catalogue", name);
}

// The text without the blanks between tokens.
std::string compact(const std::string& text) {
  std::string out;
  // inString is on from an opening quote to its closing one, and blanks in between belong to the
  // value and are copied. escaped covers just the one character after a backslash: in "a\" b" the
  // inner quote does not end the string, and after a doubled backslash the next quote does end it.
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      out += c;
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
      out += c;
    } else if (c != ' ' && c != '\n' && c != '\r' && c != '\t') {
      // Outside strings only the four blanks that JSON allows between tokens are dropped. Numbers
      // keep the form they have in the text, so 1 and 1.0 still compare as different.
      out += c;
    }
  }
  return out;
}

// Returns the keys as the object iterates them, which is the order the writer set them in.
// Comparing the whole vector therefore checks names, order and count in one go.
std::vector<std::string> keysOf(const rec::Json& j) {
  std::vector<std::string> keys;
  for (auto it = j.begin(); it != j.end(); ++it) keys.push_back(it.key());
  return keys;
}

// The writer's 70 keys in their order.
const std::vector<std::string> kProductKeys = {"uuid",
                                               "customer_name",
                                               "maxQuantity",
                                               "isFireUpNoDirectPrint",
                                               "orderItemStatusID",
                                               "fullCategoryName",
                                               "reasonNote",
                                               "isCalculatePrice",
                                               "isRequestPriceChange",
                                               "isRequestQuantityChange",
                                               "productChoiceDifferentPrice",
                                               "isPrintCategory",
                                               "selectTypeID",
                                               "additionalProductID",
                                               "staticOrderNote",
                                               "Index",
                                               "isWebSales",
                                               "quantity",
                                               "productTagPriceCalculateID",
                                               "color",
                                               "releaseOrderMinute",
                                               "parentProductID",
                                               "id",
                                               "note",
                                               "categoryID",
                                               "categoryName",
                                               "status",
                                               "kdvRateID",
                                               "langID",
                                               "parentID",
                                               "companyID",
                                               "name",
                                               "content",
                                               "menuID",
                                               "labelID",
                                               "extraProductID",
                                               "labelProductID",
                                               "setMenuProductID",
                                               "pictureFile",
                                               "productTypeID",
                                               "productTypeName",
                                               "isFastMenu",
                                               "isMandortiyExtraProduct",
                                               "isReleaseOrder",
                                               "addExtraProductID",
                                               "addLabelProductID",
                                               "preparationTime",
                                               "isCookType",
                                               "cookTypeID",
                                               "isDefault",
                                               "selected",
                                               "amount",
                                               "nameLangValue",
                                               "category",
                                               "productName",
                                               "contentLangValue",
                                               "productTagGroup",
                                               "additionalProducts",
                                               "productPriceMap",
                                               "setMenuProduct",
                                               "subProduct",
                                               "productSalesHours",
                                               "extraProduct",
                                               "labelProduct",
                                               "pictures",
                                               "branchID",
                                               "isScaled",
                                               "isStopSale",
                                               "isStopSaleQRMenu",
                                               "scaleDefault"};

// A product with the given members in front of the five required keys (the
// first of duplicate keys wins, so `more` may override a required one).
std::string product(const std::string& more) {
  // `more` is pasted in as raw JSON, so it must be complete members without a trailing comma; the
  // joining comma is added only when there is something to join, as "{," would not parse. For
  // example "id":"5" gives {"id":"5","categoryID":1, and so on.
  return "{" + (more.empty() ? std::string() : more + ",") +
         R"("categoryID":1,"status":1,"productTypeID":1,"amount":0,"branchID":3})";
}

// An extra with every required key; `more` goes in front (its keys win).
std::string extraJson(const std::string& more = "", const std::string& quantity = "1.0") {
  // The quantity is passed as JSON text and not as a double because its written form matters:
  // "1.0" reads, whereas "1" is an integer and fails at ExtraProduct.quantity.
  std::string head = more.empty() ? "" : more + ",";
  return "{" + head + R"("quantity":)" + quantity +
         R"(,"releaseOrderMinute":0,"parentProductID":0,"id":5,"categoryID":9,"status":1,)"
         R"("kdvRateID":0,"langID":1,"parentID":0,"companyID":7,"productTypeID":3,"isFastMenu":false,)"
         R"("isMandortiyExtraProduct":false,"isReleaseOrder":false,"isCookType":false,"cookTypeID":0,)"
         R"("isDefault":false,"selected":false,"amount":0,"branchID":3})";
}

TEST(CatalogueRecords, FullProductReadsAndWritesBackByteForByte) {
  const std::string text = fixture("product_full.json");
  ASSERT_FALSE(text.empty());
  Products p = rec::read<Products>(text);
  // The fixture has to use the writer's own keys, key order and number forms, since nothing but
  // the blanks is evened out before the comparison. A key added to toJson or moved there needs the
  // same change in product_full.json.
  EXPECT_EQ(rec::dump(p.toJson()), compact(text));

  // A few values at every depth, to be sure they were read and not only kept.
  EXPECT_EQ(p.uuid, "5b6d0c2e-3f1a-11ef-9a4b-d3c41e7f0a21");
  EXPECT_EQ(p.productTypeID, ProductTypes::SetMenu);
  EXPECT_FALSE(p.isCalculatePrice);
  // Sizes are asserted rather than expected before an element is used: on a shorter list the test
  // stops here instead of indexing past the end.
  ASSERT_EQ(p.productName.size(), 2u);
  EXPECT_FALSE(p.productName[1].value.has_value());
  ASSERT_EQ(p.productPriceMap.size(), 2u);
  EXPECT_EQ(p.productPriceMap[0].productPrice[1].amount, 27.5);
  EXPECT_FALSE(p.productPriceMap[0].productPrice[1].productPriceTagName.has_value());
  ASSERT_EQ(p.extraProduct.size(), 1u);
  EXPECT_EQ(p.extraProduct[0].productPriceMap[0].productPrice[0].amount, 1.5);
  EXPECT_EQ(p.labelProduct[0].name, "Soğansız");
  ASSERT_EQ(p.subProduct.size(), 1u);
  ASSERT_EQ(p.subProduct[0].subProduct.size(), 1u);
  EXPECT_EQ(p.subProduct[0].subProduct[0].name, "Sos");
  EXPECT_EQ(p.subProduct[0].subProduct[0].parentProductID, 100);
  ASSERT_EQ(p.productTagGroup.size(), 1u);
  EXPECT_EQ(p.productTagGroup[0].product[0].id, 103);
  EXPECT_EQ(p.scaleDefault[0].name, "Terazi");
}

// The text carries five keys, yet all seventy are written. The missing ones take one of several
// empty forms, and each must keep its own: null for color, content and fullCategoryName, "" for
// note and labelProductID, an empty list for subProduct. isCalculatePrice is a flag that starts as
// true.
TEST(CatalogueRecords, RequiredKeysAloneGiveDefaultsAndAllSeventyKeys) {
  Products p = rec::read<Products>(product(""));
  rec::Json j = p.toJson();
  EXPECT_EQ(keysOf(j), kProductKeys);
  EXPECT_TRUE(j["color"].is_null());
  EXPECT_EQ(j["note"], "");
  EXPECT_EQ(j["labelProductID"], "");
  EXPECT_TRUE(j["content"].is_null());
  EXPECT_TRUE(j["fullCategoryName"].is_null());
  EXPECT_EQ(j["isCalculatePrice"], true);
  EXPECT_TRUE(j["subProduct"].is_array() && j["subProduct"].empty());
  EXPECT_EQ(j["productTypeID"], 1);
  // Reals are written as reals even when the back office sent an integer.
  EXPECT_TRUE(j["amount"].is_number_float());
  // The text has no "uuid", so the one the record made for itself must still be there, in the
  // time-based form (version 1) with the RFC variant, whose top bits are binary 10, that is 2.
  auto parts = Uuid::parse(p.uuid);
  ASSERT_TRUE(parts.has_value()) << p.uuid;
  EXPECT_EQ(parts->version, 1);
  EXPECT_EQ(parts->variant, 2);

  // A new record has the same defaults and its own UUID.
  Products fresh;
  EXPECT_NE(fresh.uuid, p.uuid);
  rec::Json k = fresh.toJson();
  // The two UUIDs differ by design, so they are taken out of both sides before the dumps are
  // compared.
  k.erase("uuid");
  j.erase("uuid");
  // These are the values that product("") supplied to the other record. The fifth required key,
  // amount, is not listed because its default is already the 0 given in the text.
  k["categoryID"] = 1, k["status"] = 1, k["productTypeID"] = 1, k["branchID"] = 3;
  EXPECT_EQ(rec::dump(k), rec::dump(j));
}

TEST(CatalogueRecords, EveryReadingGivesItsOwnUuidAndACopyKeepsIt) {
  const std::string text = product(R"("subProduct":[)" + product("") + "," + product("") + "]");
  Products a = rec::read<Products>(text);
  Products b = rec::read<Products>(text);
  // Two readings of one text and two sub-products with identical text: the set reaches size 4 only
  // if no two of these UUIDs are equal, so neither the content nor the place in the text may
  // decide the UUID.
  std::set<std::string> ids = {a.uuid, b.uuid, a.subProduct[0].uuid, a.subProduct[1].uuid};
  EXPECT_EQ(ids.size(), 4u);
  Products c = a.copy();
  // The UUID is the identity of a product, so a copy carries it over at the top and in the
  // sub-products, although copying goes through the same reading rules that give a new one when
  // the key is missing.
  EXPECT_EQ(c.uuid, a.uuid);
  EXPECT_EQ(c.subProduct[1].uuid, a.subProduct[1].uuid);
  // A key "uuid" replaces the new one; a wrong type fails.
  EXPECT_EQ(rec::read<Products>(product(R"("uuid":"abc")")).uuid, "abc");
  EXPECT_THROW(rec::read<Products>(product(R"("uuid":5)")), rec::ReadError);
}

// Each text breaks a rule, and the path says which key has to be reported. Where several required
// keys are missing, the first one read decides: an extra with nothing but "quantity":1.0 points at
// releaseOrderMinute, and a tag-group product with only categoryID points at status. Changing the
// order of the reads in a record can therefore change these paths.
TEST(CatalogueRecords, ReadingFailsOnMissingRequiredOrWrongTypedValues) {
  struct Case {
    // Owning strings, because many rows are joined at run time from product() and extraJson(); a
    // pointer into such a temporary would dangle once the table is built.
    std::string json;
    std::string path;  // where the error points
  } cases[] = {
      {R"({"categoryID":1,"status":1,"productTypeID":1,"branchID":3})", "Products.amount"},
      {R"({"categoryID":null,"status":1,"productTypeID":1,"amount":0,"branchID":3})", "Products.categoryID"},
      {R"({"categoryID":1,"status":1,"productTypeID":1,"amount":0})", "Products.branchID"},
      {R"({"categoryID":1,"status":1,"amount":0,"branchID":3})", "Products.productTypeID"},
      {R"({"categoryID":1,"productTypeID":1,"amount":0,"branchID":3})", "Products.status"},
      {product(R"("id":"5")"), "Products.id"},
      {product(R"("quantity":"2")"), "Products.quantity"},
      {product(R"("isFastMenu":1)"), "Products.isFastMenu"},
      {product(R"("subProduct":{})"), "Products.subProduct"},
      {product(R"("subProduct":[null])"), "Products.subProduct[0].Products"},
      {product(R"("extraProduct":[)" + extraJson("", "1") + "]"),
       "Products.extraProduct[0].ExtraProduct.quantity"},
      {product(R"("extraProduct":[{"quantity":1.0}])"),
       "Products.extraProduct[0].ExtraProduct.releaseOrderMinute"},
      {product(R"("extraProduct":[)" + extraJson(R"("selected":null)") + "]"),
       "Products.extraProduct[0].ExtraProduct.selected"},
      {product(R"("extraProduct":[)" + extraJson(R"("menuID":5)") + "]"),
       "Products.extraProduct[0].ExtraProduct.menuID"},
      {product(R"("labelProduct":[{"branchID":3}])"), "Products.labelProduct[0].LabelProduct.amount"},
      {product(R"("labelProduct":[{"amount":0}])"), "Products.labelProduct[0].LabelProduct.branchID"},
      {product(R"("labelProduct":[{"amount":0,"branchID":3,"name":5}])"),
       "Products.labelProduct[0].LabelProduct.name"},
      {product(
           R"("productPriceMap":[{"productPrice":[{"companyID":7,"amount":1,"productPriceTagID":1,"productPriceMapID":1}]}])"),
       "Products.productPriceMap[0].ProductPriceMap.productPrice[0].ProductPrice.id"},
      {product(
           R"("productPriceMap":[{"productPrice":[{"id":1,"companyID":7,"amount":"1","productPriceTagID":1,"productPriceMapID":1}]}])"),
       "Products.productPriceMap[0].ProductPriceMap.productPrice[0].ProductPrice.amount"},
      {product(R"("productPriceMap":[{"factor":"1"}])"),
       "Products.productPriceMap[0].ProductPriceMap.factor"},
      {product(R"("productName":[{"id":1,"rowID":5,"status":1,"mainCategoryID":0,"companyID":3}])"),
       "Products.productName[0].NameLangValue.languageID"},
      {product(R"("contentLangValue":[{"id":1,"rowID":5,"status":1,"languageID":1,"mainCategoryID":0}])"),
       "Products.contentLangValue[0].ContentLangValue.companyID"},
      {product(
           R"("additionalProducts":[{"id":1,"parentProductID":1,"productID":1,"categoryID":1,"status":1,"companyID":1,"serviceTypeID":0,"quantity":2}])"),
       "Products.additionalProducts[0].AdditionalProducts.quantity"},
      {product(R"("pictures":[{"companyID":1,"isDefault":true,"id":1,"status":1,"rowID":1}])"),
       "Products.pictures[0].Pictures.mediaType"},
      {product(R"("productSalesHours":[{"id":1,"salesHours":9,"weekDaysID":1,"productID":1}])"),
       "Products.productSalesHours[0].ProductSalesHours.salesHours"},
      {product(R"("scaleDefault":[{"id":1,"branch_id":1,"product_id":1}])"),
       "Products.scaleDefault[0].ScaleDefault.scale_id"},
      {product(R"("setMenuProduct":[{"isDefault":"yes"}])"),
       "Products.setMenuProduct[0].SetMenuProduct.isDefault"},
      {product(R"("productTagGroup":[{"product":[{"categoryID":1}]}])"),
       "Products.productTagGroup[0].ProductTagGroup.product[0].Products.status"},
      // A failure deep down in the sub-products fails the whole product.
      {product(R"("subProduct":[)" +
               product(R"("subProduct":[{"categoryID":1,"status":1,"productTypeID":1,"amount":0}])") + "]"),
       "Products.subProduct[0].Products.subProduct[0].Products.branchID"},
  };
  for (const auto& c : cases) {
    try {
      rec::read<Products>(c.json);
      // Returning normally is the failure here. It is recorded without leaving the loop, so the
      // remaining rows are still checked.
      ADD_FAILURE() << "read without error: " << c.json;
    } catch (const rec::ReadError& e) {
      EXPECT_EQ(e.path(), c.path) << c.json << "\n -> " << e.what();
    }
  }
  // A whole catalogue with one bad product is not read at all.
  EXPECT_THROW(rec::readList<Products>("[" + product("") + "," + product(R"("amount":null)") + "]"),
               rec::ReadError);
}

// One written value of a record read from a text.
template <class T>
std::string written(const std::string& json, const char* key) {
  // dump() gives JSON text, so wanted values are spelled as JSON: an empty text is two quote
  // characters, a missing value is null, and a real keeps its point, as in 0.0.
  return rec::read<T>(json).toJson()[key].dump();
}

// Members without braces and without a quantity, so a row can append its own quantity or put a
// second offer inside the first.
const std::string kOffer =
    R"("id":1,"parentProductID":1,"productID":1,"categoryID":1,"status":1,"companyID":1,"serviceTypeID":0)";

// The records differ on purpose in how they take an integer quantity: a product turns 2 into 2.0,
// a label falls back to 0, while an extra and an additional offer refuse it with an error (see the
// failing reads above). Sharing one reading rule between them would break rows here or there.
TEST(CatalogueRecords, ReadingRulesOfTheSubRecords) {
  struct Case {
    const char* what;
    // The reads sit in functions so that they run in the loop below, one row at a time, and not
    // while the table is being built. Each row turns its result into text; std::to_string makes 1
    // or 0 of a bool, so "4 0" means a value of 4 and a key that is not contained.
    std::function<std::string()> got;
    std::string want;
  } cases[] = {
      {"extra quantity 1.0 reads", [] { return written<ExtraProduct>(extraJson(), "quantity"); }, "1.0"},
      {"extra without categoryName writes null",
       [] { return written<ExtraProduct>(extraJson(), "categoryName"); }, "null"},
      {"extra without note writes null", [] { return written<ExtraProduct>(extraJson(), "note"); }, "null"},
      {"extra without name writes empty text", [] { return written<ExtraProduct>(extraJson(), "name"); },
       "\"\""},
      {"extra type 9 is written 0",
       [] { return written<ExtraProduct>(extraJson(R"("productTypeID":9)"), "productTypeID"); }, "0"},
      {"extra writes 38 keys",
       [] { return std::to_string(rec::read<ExtraProduct>(extraJson()).toJson().size()); }, "38"},
      {"label writes 36 keys",
       [] { return std::to_string(rec::read<LabelProduct>(R"({"amount":0,"branchID":3})").toJson().size()); },
       "36"},
      {"label integer quantity reads as 0",
       [] { return written<LabelProduct>(R"({"quantity":1,"amount":0,"branchID":3})", "quantity"); }, "0.0"},
      {"label text quantity reads as 0",
       [] { return written<LabelProduct>(R"({"quantity":"1","amount":0,"branchID":3})", "quantity"); },
       "0.0"},
      {"label with bad quantity still reads the rest",
       [] {
         // The quantity is refused, but that must not unwind the whole label: the name after it is
         // still read.
         return written<LabelProduct>(R"({"quantity":1,"name":"Sade","amount":0,"branchID":3})", "name");
       },
       "\"Sade\""},
      {"label real quantity reads",
       [] { return written<LabelProduct>(R"({"quantity":2.5,"amount":0,"branchID":3})", "quantity"); },
       "2.5"},
      {"label without categoryName writes empty text",
       [] { return written<LabelProduct>(R"({"amount":0,"branchID":3})", "categoryName"); }, "\"\""},
      {"label null text keeps empty text",
       [] { return written<LabelProduct>(R"({"content":null,"amount":0,"branchID":3})", "content"); },
       "\"\""},
      {"empty price map writes 13 keys", [] { return rec::dump(rec::read<ProductPriceMap>("{}").toJson()); },
       R"({"id":0,"productID":0,"factor":0.0,"costAmount":0.0,"serviceTypeID":0,"serviceTypeName":"","isMeasure":false,)"
       R"("isDefault":false,"companyID":0,"branchID":0,"selected":false,"productPrice":[],"serviceType":[]})"},
      {"price tag name null stays null",
       [] {
         return rec::dump(
             rec::read<ProductPrice>(
                 R"({"id":1,"companyID":2,"amount":12,"productPriceTagID":3,"productPriceMapID":4,"productPriceTagName":null})")
                 .toJson());
       },
       R"({"id":1,"companyID":2,"amount":12.0,"productPriceTagID":3,"productPriceMapID":4,"productPriceTagName":null})"},
      {"name text without value writes null",
       [] {
         return written<NameLangValue>(
             R"({"id":1,"rowID":5,"status":1,"languageID":2,"mainCategoryID":0,"companyID":3})", "value");
       },
       "null"},
      {"content text writes the same ten keys",
       [] {
         // The input starts with companyID and the output ends with it, so the order comes from
         // the writer and not from the text. Seven keys go in; tableName, columnName and
         // languageCode are added as null.
         return rec::dump(
             rec::read<ContentLangValue>(
                 R"({"companyID":3,"id":1,"rowID":5,"status":1,"languageID":2,"mainCategoryID":0,"value":"x"})")
                 .toJson());
       },
       R"({"id":1,"rowID":5,"status":1,"tableName":null,"columnName":null,"languageID":2,"languageCode":null,)"
       R"("value":"x","mainCategoryID":0,"companyID":3})"},
      {"set-menu member default starts selected",
       [] { return written<SetMenuProduct>(R"({"isDefault":true,"selected":false})", "selected"); }, "true"},
      {"set-menu member without isDefault is not selected",
       [] { return written<SetMenuProduct>(R"({"selected":true})", "selected"); }, "false"},
      {"set-menu member factor integer is written as real",
       [] { return written<SetMenuProduct>(R"({"factor":2})", "factor"); }, "2.0"},
      {"additional offer quantity 2.0 reads",
       [] { return written<AdditionalProducts>("{" + kOffer + R"(,"quantity":2.0})", "quantity"); }, "2.0"},
      {"additional offer without quantity reads 0",
       [] { return written<AdditionalProducts>("{" + kOffer + "}", "quantity"); }, "0.0"},
      {"additional offer never writes nested offers",
       [] {
         // The reader takes the nested offer, hence the 1, and the writer leaves the key out,
         // hence the 0. This is also why nested offers do not survive a copy, which the copy test
         // relies on.
         auto a =
             rec::read<AdditionalProducts>("{" + kOffer + R"(,"additionalProducts":[{)" + kOffer + "}]}");
         return std::to_string(a.additionalProducts.size()) + " " +
                std::to_string(a.toJson().contains("additionalProducts"));
       },
       "1 0"},
      {"scale default without name writes empty text",
       [] { return written<ScaleDefault>(R"({"id":1,"branch_id":2,"product_id":3,"scale_id":4})", "name"); },
       "\"\""},
      {"product type 9 reads as Undefined and writes 0",
       [] { return written<Products>(product(R"("productTypeID":9)"), "productTypeID"); }, "0"},
      {"product type 0 writes 0",
       [] { return written<Products>(product(R"("productTypeID":0)"), "productTypeID"); }, "0"},
      {"product type 6 writes 6",
       [] { return written<Products>(product(R"("productTypeID":6)"), "productTypeID"); }, "6"},
      {"product quantity integer is written as real",
       [] { return written<Products>(product(R"("quantity":2)"), "quantity"); }, "2.0"},
      {"product choice difference integer is written as real",
       [] {
         return written<Products>(product(R"("productChoiceDifferentPrice":3)"),
                                  "productChoiceDifferentPrice");
       },
       "3.0"},
      {"scaledID is read and never written",
       [] {
         // scaledID lives in memory only: it is filled from the text but has no key among the
         // seventy, so a product that is written and read again has it back at 0.
         Products p = rec::read<Products>(product(R"("scaledID":4)"));
         return std::to_string(p.scaledID) + " " + std::to_string(p.toJson().contains("scaledID"));
       },
       "4 0"},
      {"null color stays none", [] { return written<Products>(product(R"("color":null)"), "color"); },
       "null"},
      {"null optional flag keeps its default",
       [] { return written<Products>(product(R"("isCalculatePrice":null)"), "isCalculatePrice"); }, "true"},
      {"tag group products are read by the product reader",
       [] {
         auto g = rec::read<ProductTagGroup>(R"({"name":"Sos","product":[)" + product(R"("selected":true)") +
                                             "]}");
         // The parts are the group's name, the flag of its product and the number of keys written
         // for that product. Seventy is the length of kProductKeys, so a product in a tag group is
         // written in full.
         return g.name + " " + std::to_string(g.product.at(0).selected) + " " +
                std::to_string(g.toJson()["product"][0].size());
       },
       "Sos 1 70"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got(), c.want) << c.what;
  // The table shows only that a type of 9 is written as 0. Here the value in memory is checked:
  // the 9 is already lost on reading and is not carried along until the writer runs.
  Products odd = rec::read<Products>(product(R"("productTypeID":9)"));
  EXPECT_EQ(odd.productTypeID, ProductTypes::Undefined);
}

// The console lines written while `read` runs, debug lines included (the
// test run switches them off by its logging rules).
std::vector<std::string> consoleLinesOf(const std::function<void()>& read) {
  // Qt takes plain function pointers for both the filter and the message handler, so the lambdas
  // below cannot capture anything and reach the vector and the earlier filter through these
  // statics. As a result calls must not be nested or run in parallel, since they would share one
  // pair of pointers.
  static std::vector<std::string>* lines = nullptr;
  static QLoggingCategory::CategoryFilter rules = nullptr;
  std::vector<std::string> out;
  lines = &out;
  rules = QLoggingCategory::installFilter([](QLoggingCategory* category) {
    // Qt may hand existing categories to the new filter while installFilter is still running,
    // before its return value has been stored, so `rules` can be null here. The earlier filter
    // runs first because it would otherwise switch off again what the next line switches on.
    if (rules) rules(category);
    // "default" is the category of messages logged without a category of their own. Only its debug
    // level is forced on; the other categories stay as the earlier filter left them.
    if (qstrcmp(category->categoryName(), "default") == 0) category->setEnabled(QtDebugMsg, true);
  });
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& text) {
        // The text is taken as it was logged, without type or position, so an expected line is
        // just the message.
        lines->push_back(text.toStdString());
      });
  read();
  qInstallMessageHandler(previous);
  QLoggingCategory::installFilter(rules);
  // `out` is about to leave this function, so the static must not go on pointing at it.
  lines = nullptr;
  return out;
}

// A label whose "quantity" is not a real reads with quantity 0, and the error
// of that one read goes to the console, for every such label; a real
// quantity or none writes nothing.
TEST(CatalogueRecords, LabelQuantityThatIsNoRealIsReportedOnTheConsole) {
  // `lines` is compared as a whole, so an extra message during the read fails the row just as a
  // missing one does, and an empty list stands for silence. Each expected line holds the key path,
  // the type that was wanted and the type that was found.
  struct Case {
    const char* json;
    std::vector<std::string> lines;
  } cases[] = {
      {R"({"quantity":1,"amount":0,"branchID":3})", {"LabelProduct.quantity: expected real, got integer"}},
      {R"({"quantity":"1","amount":0,"branchID":3})", {"LabelProduct.quantity: expected real, got text"}},
      {R"({"quantity":2.5,"amount":0,"branchID":3})", {}},
      {R"({"amount":0,"branchID":3})", {}},
  };
  for (const Case& c : cases) {
    // Read twice: the second label is reported as well as the first.
    for (int i = 0; i < 2; ++i) {
      LabelProduct l;
      // The label is assigned inside the captured call, so it outlives the capture and its
      // quantity can be checked afterwards, once the usual console output is back.
      EXPECT_EQ(consoleLinesOf([&] { l = rec::read<LabelProduct>(c.json); }), c.lines) << c.json;
      // Rows without a console line are left out here: one of them has a good quantity of 2.5,
      // which must not turn into 0.
      if (!c.lines.empty()) {
        EXPECT_EQ(l.quantity, 0.0) << c.json;
      }
    }
  }
  // The rest of the label is read after the line.
  LabelProduct sade;
  EXPECT_EQ(consoleLinesOf([&] {
              sade = rec::read<LabelProduct>(R"({"quantity":1,"name":"Sade","amount":0,"branchID":3})");
            }),
            std::vector<std::string>{"LabelProduct.quantity: expected real, got integer"});
  EXPECT_EQ(sade.name, "Sade");
  EXPECT_EQ(sade.branchID, 3);
}

TEST(CatalogueRecords, ProductTypeNumbersAndTexts) {
  struct Case {
    ProductTypes type;
    int number;
    const char* text;
  } cases[] = {
      {ProductTypes::Undefined, 0, "ProductTypes.Undefined"},
      {ProductTypes::Product, 1, "ProductTypes.Product"},
      {ProductTypes::SetMenu, 2, "ProductTypes.SetMenu"},
      {ProductTypes::ExtraProduct, 3, "ProductTypes.ExtraProduct"},
      {ProductTypes::Label, 4, "ProductTypes.Label"},
      {ProductTypes::AdditionalProducts, 5, "ProductTypes.AdditionalProducts"},
      {ProductTypes::Seperator, 6, "ProductTypes.Seperator"},
      {ProductTypes::SetMenuProduct, 0, "ProductTypes.SetMenuProduct"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseintProductTypes(c.type), c.number) << c.text;
    EXPECT_EQ(productTypesText(c.type), c.text);
    // 0 is the number of both Undefined and SetMenuProduct, and reading 0 gives Undefined.
    // SetMenuProduct therefore has no way back from its number, and the round trip is checked for
    // the other types only.
    if (c.type != ProductTypes::SetMenuProduct) {
      EXPECT_EQ(productTypesFromInt(c.number), c.type) << c.text;
    }
  }
  // -1 and 7 lie just outside the known range of 0 to 6, and 1 << 40 does not fit into 32 bits.
  for (std::int64_t n : {-1LL, 7LL, 9LL, 1LL << 40})
    EXPECT_EQ(productTypesFromInt(n), ProductTypes::Undefined) << n;
  // A type number wider than 32 bits is no error either.
  Products wide = rec::read<Products>(product(R"("productTypeID":4294967297)"));
  // 4294967297 is 2^32 + 1. Cut down to 32 bits it would be 1 and pass for ProductTypes::Product,
  // so Undefined shows that the full number is looked at.
  EXPECT_EQ(wide.productTypeID, ProductTypes::Undefined);
}

// What the writer leaves out is lost in a copy; everything else is kept.
TEST(CatalogueRecords, CopyIsWhatTheWriterAndReaderMake) {
  Products p = rec::read<Products>(fixture("product_full.json"));
  // scaledID and releaseMode have no key in the written product, so a copy starts with both at 0.
  // They are set below at several depths, in sub-products and in a tag group, because the loss has
  // to be the same wherever a product sits.
  p.scaledID = 4;
  p.releaseMode = 3;
  p.setMenuProduct[0].isDefault = false;  // selected stays true until a copy
  // The offer gets a copy of itself as a nested offer, something the reader accepts and the writer
  // leaves out.
  p.additionalProducts[0].additionalProducts.push_back(p.additionalProducts[0]);
  p.subProduct[0].scaledID = 2;
  p.subProduct[0].releaseMode = 1;
  // This has to come after the change of isDefault above: the member copied here must already be
  // one with isDefault false and selected still true. The offers in the next line likewise need
  // their nested offer first.
  p.subProduct[0].setMenuProduct.push_back(p.setMenuProduct[0]);
  p.subProduct[0].additionalProducts = p.additionalProducts;
  p.subProduct[0].subProduct[0].releaseMode = 2;
  p.productTagGroup[0].product[0].releaseMode = 2;
  p.productTagGroup[0].product[0].scaledID = 3;
  // Unlike the flag of a set-menu member, which is worked out from isDefault on reading, the
  // selected flags of extras, price maps and labels are read back as they were written, so the
  // choices made on a line last.
  p.extraProduct[0].selected = false;
  p.productPriceMap[1].selected = true;
  p.labelProduct[0].selected = true;

  Products c = p.copy();
  // Writing to text and reading it back is the yardstick for copy(). However copy() gets its
  // result, it has to reproduce both what the writer omits and what the reader works out anew.
  Products viaText = rec::read<Products>(rec::dump(p.toJson()));
  EXPECT_EQ(rec::dump(c.toJson()), rec::dump(viaText.toJson()));

  // Equal dumps cannot tell anything about values the writer leaves out, as those are missing from
  // both texts. They are therefore looked up in memory, in the copy and in the record read from
  // text alike.
  for (const Products* x : {&c, &viaText}) {
    EXPECT_EQ(x->uuid, p.uuid);
    EXPECT_EQ(x->scaledID, 0);
    EXPECT_EQ(x->releaseMode, 0);
    // The source still has selected true here; the copy follows isDefault, which was set to false.
    EXPECT_FALSE(x->setMenuProduct[0].selected);
    EXPECT_TRUE(x->additionalProducts[0].additionalProducts.empty());
    EXPECT_EQ(x->subProduct[0].scaledID, 0);
    EXPECT_EQ(x->subProduct[0].releaseMode, 0);
    EXPECT_EQ(x->subProduct[0].subProduct[0].releaseMode, 0);
    EXPECT_FALSE(x->subProduct[0].setMenuProduct[0].selected);
    EXPECT_TRUE(x->subProduct[0].additionalProducts[0].additionalProducts.empty());
    EXPECT_EQ(x->productTagGroup[0].product[0].releaseMode, 0);
    EXPECT_EQ(x->productTagGroup[0].product[0].scaledID, 0);
    // The selections of the line are kept.
    EXPECT_FALSE(x->extraProduct[0].selected);
    EXPECT_TRUE(x->productPriceMap[1].selected);
    EXPECT_TRUE(x->labelProduct[0].selected);
  }
  // Nothing is shared: changing the copy leaves the source as it was.
  c.productPriceMap[0].productPrice[0].amount = 99;
  c.subProduct[0].name = "changed";
  EXPECT_EQ(p.productPriceMap[0].productPrice[0].amount, 25.0);
  EXPECT_EQ(p.subProduct[0].name, "Pilav");
}

TEST(Uuid, TimeBasedTextsNeverRepeat) {
  // A clock that stands still, then is set back by an hour.
  std::uint64_t now = 0x01EF3F1A5B6D0C2EULL;
  // The clock, the node and the first clock sequence are handed in, so each field of the result
  // can be predicted. The lambda holds `now` by reference, so the change made to it further down
  // reaches the generator.
  Uuid::Generator g([&] { return now; }, 0x0A1B2C3D4E5FULL, 0x1234);
  std::set<std::string> seen;
  std::uint64_t lastTs = 0;
  // The clock does not move during the loop, so the generator has to count the timestamp up by
  // itself. The clock sequence must stay at 0x1234 meanwhile: it is kept for a clock that goes
  // backwards.
  for (int i = 0; i < 1000; ++i) {
    std::string s = g.next();
    ASSERT_TRUE(seen.insert(s).second) << s;
    auto parts = Uuid::parse(s);
    ASSERT_TRUE(parts);
    EXPECT_EQ(parts->version, 1);
    EXPECT_EQ(parts->variant, 2);
    EXPECT_EQ(parts->node, 0x0A1B2C3D4E5FULL);
    EXPECT_EQ(parts->clockSequence, 0x1234);
    EXPECT_GT(parts->timestamp, lastTs);
    lastTs = parts->timestamp;
  }
  // The steps are 100 ns long, so 36,000,000,000 of them are 3,600 seconds.
  now -= 36'000'000'000ULL;
  std::string afterSetBack = g.next();
  auto back = Uuid::parse(afterSetBack);
  ASSERT_TRUE(back);
  // After the step back the timestamp is the clock's own value again and not a continuation of the
  // old count. What keeps the new text apart from those already handed out is the clock sequence,
  // which goes from 0x1234 to 0x1235.
  EXPECT_EQ(back->timestamp, now);
  EXPECT_EQ(back->clockSequence, 0x1235);
  EXPECT_TRUE(seen.insert(afterSetBack).second);

  // The text layout of RFC 4122.
  EXPECT_EQ(Uuid::format(0x01EF3F1A5B6D0C2EULL, 0x1A4B, 0xD3C41E7F0A21ULL),
            "5b6d0c2e-3f1a-11ef-9a4b-d3c41e7f0a21");
  // Upper-case digits are accepted. The fourth group 9A4B comes back as 0x1A4B because its top two
  // bits are the variant and not part of the clock sequence.
  auto parsed = Uuid::parse("5B6D0C2E-3F1A-11EF-9A4B-D3C41E7F0A21");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->timestamp, 0x01EF3F1A5B6D0C2EULL);
  EXPECT_EQ(parsed->clockSequence, 0x1A4B);
  // The faulty texts are an empty one, one with the last digit missing, one with an underscore in
  // place of the first dash, and one that ends in g, which is no hexadecimal digit.
  for (const char* bad : {"", "5b6d0c2e-3f1a-11ef-9a4b-d3c41e7f0a2", "5b6d0c2e_3f1a-11ef-9a4b-d3c41e7f0a21",
                          "5b6d0c2e-3f1a-11ef-9a4b-d3c41e7f0a2g"})
    EXPECT_FALSE(Uuid::parse(bad)) << bad;
}

TEST(Uuid, ProcessGeneratorUsesTheSystemTime) {
  // Taken before the first UUID is made, so that one's timestamp must not lie earlier.
  const std::uint64_t before = Uuid::systemTimestamp();
  std::set<std::string> seen;
  std::set<std::uint64_t> nodes;
  // So many are drawn in a tight loop that several can fall into the same step of the system
  // clock; they still have to differ.
  for (int i = 0; i < 20000; ++i) {
    std::string s = Uuid::v1();
    ASSERT_TRUE(seen.insert(s).second) << "repeated " << s;
    auto parts = Uuid::parse(s);
    ASSERT_TRUE(parts);
    ASSERT_EQ(parts->version, 1);
    nodes.insert(parts->node);
    if (i == 0) {
      EXPECT_GE(parts->timestamp, before);
      // 100-ns intervals since 1582-10-15: after 2020 and within this century.
      const std::uint64_t y2020 = 0x01B21DD213814000ULL + 1577836800ULL * 10'000'000ULL;
      // 0x01B21DD213814000 is the distance from 1582-10-15 to 1970-01-01 in 100-ns steps, and
      // 1577836800 is the start of 2020 in Unix seconds.
      EXPECT_GT(parts->timestamp, y2020);
      // Eighty years of 365 days leave out 20 leap days, so the upper bound falls in December
      // 2099.
      EXPECT_LT(parts->timestamp, y2020 + 80ULL * 365 * 86400 * 10'000'000ULL);
      EXPECT_TRUE(parts->node & 0x010000000000ULL) << "the multicast bit marks a random node";
    }
  }
  // The node is chosen once and kept: all the UUIDs of this process carry the same one.
  EXPECT_EQ(nodes.size(), 1u);
}

// Objects read through the key index find the same values as the plain
// lookup, the first of duplicate keys included.
TEST(CatalogueRecords, KeyIndexFindsWhatThePlainLookupFinds) {
  std::string many = "{";
  // Keys k0 to k119, each with its own number as value, so a lookup that lands on a wrong key
  // shows up as a wrong number.
  for (int i = 0; i < 120; ++i) many += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
  many += R"("k5":"second","n":null})";
  rec::Document doc(many);
  rec::KeyIndex index(doc.root());
  ASSERT_TRUE(index.usable());
  rec::Reader plain(doc.root(), "Plain");
  rec::Reader indexed(doc.root(), "Indexed", index);
  // Runs past the last key on purpose: k120 to k124 do not exist, and both readers must say so.
  for (int i = 0; i < 125; ++i) {
    std::string key = "k" + std::to_string(i);
    auto a = plain.get(key), b = indexed.get(key);
    ASSERT_EQ(a.has_value(), b.has_value()) << key;
    if (a) {
      EXPECT_EQ(rec::minify(*a), rec::minify(*b)) << key;
    }
  }
  // "k5" stands in the object twice, first as 5 and at the end as "second". The index must not let
  // the later entry replace the earlier one.
  EXPECT_EQ(rec::minify(*indexed.get("k5")), "5");
  // The key "n" is there, but its value is null, and get() treats that like a missing key.
  EXPECT_FALSE(indexed.get("n").has_value());
  EXPECT_FALSE(indexed.get("").has_value());

  // More keys than the index holds: the plain lookup serves.
  std::string huge = "{";
  for (int i = 0; i < 200; ++i) huge += (i ? ",\"h" : "\"h") + std::to_string(i) + "\":" + std::to_string(i);
  huge += "}";
  rec::Document hugeDoc(huge);
  rec::KeyIndex hugeIndex(hugeDoc.root());
  // The 122 members of the first object fitted and these 200 do not, so the limit lies in between.
  // Going over it is no error; the index only reports that it cannot be used.
  EXPECT_FALSE(hugeIndex.usable());
  rec::Reader r(hugeDoc.root(), "Huge", hugeIndex);
  int v = 0;
  // h199 is the last key, so it would be missed if the reader relied on an index that had stopped
  // part of the way through.
  r.req("h199", v);
  EXPECT_EQ(v, 199);
}

}  // namespace
