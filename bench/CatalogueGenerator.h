// A generated product catalogue as the back office sends it: N products with
// names per language, price maps by price tag, extras with their own price
// maps, labels, set menus with choices (and choices of choices), catalogue
// set-menu members, additional-product offers, choice groups, pictures,
// sales hours and scale defaults. 5,000 products give about 36 MB of JSON.
//
// Some records carry the selections of an order line (selected service
// types, extras and choices, a quantity), so that every product has a known
// amount for its price tag. All prices are multiples of 0.25 and quantities
// multiples of 0.5, so the expected amounts are exact whatever the order of
// the additions.
//
// Used by the catalogue benchmark and by the catalogue tests; header-only and
// independent of the records it feeds.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace catalogue_gen {

struct Expected {
  int id = 0;           // product id
  int priceTagID = 0;   // the tag to price it with
  double amount = 0;    // CalculatePrice's amount for that tag
  int extras = 0;       // extras of the product
  int subProducts = 0;  // choices of a set menu
};

struct Catalogue {
  std::string json;
  std::vector<Expected> expected;
};

class Writer {
 public:
  std::string out;
  void open() {
    comma();
    out += '{';
    first_ = true;
  }
  void close() {
    out += '}';
    first_ = false;
  }
  void openList(const char* k) {
    key(k);
    out += '[';
    first_ = true;
  }
  void closeList() {
    out += ']';
    first_ = false;
  }
  void key(const char* k) {
    comma();
    out += '"';
    out += k;
    out += "\":";
    first_ = true;  // the value follows without a comma
  }
  void i(const char* k, long long v) {
    key(k);
    out += std::to_string(v);
    first_ = false;
  }
  void b(const char* k, bool v) {
    key(k);
    out += v ? "true" : "false";
    first_ = false;
  }
  void nul(const char* k) {
    key(k);
    out += "null";
    first_ = false;
  }
  void s(const char* k, const std::string& v) {
    key(k);
    out += '"';
    out += v;  // generated texts need no escaping
    out += '"';
    first_ = false;
  }
  // A real always written with a point (2 gives 2.0).
  void r(const char* k, double v) {
    key(k);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    out += buf;
    first_ = false;
  }
  // A number as the back office writes it: whole values as integers.
  void n(const char* k, double v) {
    if (v == static_cast<double>(static_cast<long long>(v)))
      i(k, static_cast<long long>(v));
    else
      r(k, v);
  }

 private:
  void comma() {
    if (!first_) out += ',';
  }
  bool first_ = true;
};

inline void langValues(Writer& w, const char* listKey, int rowID, const char* table, const char* column,
                       const std::string& text, int count) {
  static const char* codes[] = {"tr", "en", "de", "ru"};
  w.openList(listKey);
  for (int l = 0; l < count; ++l) {
    w.open();
    w.i("id", rowID * 10 + l);
    w.i("rowID", rowID);
    w.i("status", 1);
    w.s("tableName", table);
    w.s("columnName", column);
    w.i("languageID", l + 1);
    w.s("languageCode", codes[l % 4]);
    w.s("value", text + " " + codes[l % 4]);
    w.i("mainCategoryID", 0);
    w.i("companyID", 7);
    w.close();
  }
  w.closeList();
}

// One price map with prices for tags 1 and 2 (and 3 unless skipTag3).
// Returns the price under `tag`, 0 when the map has none for it.
inline double priceMap(Writer& w, int id, int productID, int serviceType, double base, bool selected,
                       bool skipTag3, int tag, int names = 2) {
  double found = 0;
  w.open();
  w.i("id", id);
  w.i("productID", productID);
  w.n("factor", 1.0);
  w.n("costAmount", base / 2);
  w.i("serviceTypeID", serviceType);
  w.s("serviceTypeName", "Porsiyon " + std::to_string(serviceType));
  w.b("isMeasure", false);
  w.b("isDefault", serviceType == 1);
  w.i("companyID", 7);
  w.i("branchID", 3);
  w.b("selected", selected);
  w.openList("productPrice");
  for (int t = 1; t <= 3; ++t) {
    if (t == 3 && skipTag3) continue;
    double amount = base + 0.25 * t;
    if (t == tag) found += amount;
    w.open();
    w.i("id", id * 10 + t);
    w.i("companyID", 7);
    w.n("amount", amount);
    w.i("productPriceTagID", t);
    w.i("productPriceMapID", id);
    if (t == 2)
      w.nul("productPriceTagName");
    else
      w.s("productPriceTagName", "Fiyat " + std::to_string(t));
    w.close();
  }
  w.closeList();
  langValues(w, "serviceType", serviceType, "ServiceType", "Name", "Porsiyon", names);
  w.close();
  return found;
}

// An extra with one or two price maps; returns its unit price for `tag`
// (0 when it is not selected).
inline double extra(Writer& w, int id, int parentID, int k, bool selected, int tag) {
  double unit = 0;
  w.open();
  w.r("quantity", 1.0);
  w.i("releaseOrderMinute", 0);
  w.i("parentProductID", parentID);
  w.i("id", id);
  w.nul("note");
  w.i("categoryID", 90);
  w.s("categoryName", "Ekstralar");
  w.i("status", 1);
  w.i("kdvRateID", 2);
  w.i("langID", 1);
  w.i("parentID", 0);
  w.i("companyID", 7);
  w.s("name", "Ekstra " + std::to_string(id));
  w.nul("content");
  w.nul("menuID");
  w.nul("labelID");
  w.nul("extraProductID");
  w.nul("labelProductID");
  w.nul("setMenuProductID");
  w.s("pictureFile", "extra" + std::to_string(id) + ".png");
  w.i("productTypeID", 3);
  w.s("productTypeName", "Ekstra");
  w.b("isFastMenu", false);
  w.b("isMandortiyExtraProduct", false);
  w.b("isReleaseOrder", false);
  w.nul("addExtraProductID");
  w.nul("addLabelProductID");
  w.nul("preparationTime");
  w.b("isCookType", false);
  w.i("cookTypeID", 0);
  w.b("isDefault", false);
  w.b("selected", selected);
  w.n("amount", 0);
  langValues(w, "nameLangValue", id, "Product", "Name", "Ekstra", 1);
  w.openList("productPriceMap");
  const int maps = 1 + (k % 3 == 1);
  for (int m = 0; m < maps; ++m) {
    // A chosen extra has its first map selected; some have both.
    bool mapSelected = m == 0 || (k % 4 == 1);
    double p = priceMap(w, id * 10 + m, id, m + 1, 1.0 + 0.5 * ((id + m) % 5), mapSelected, false, tag, 0);
    if (selected && mapSelected) unit += p;
  }
  w.closeList();
  w.i("branchID", 3);
  w.close();
  return unit;
}

inline void label(Writer& w, int id, int parentID, bool selected, bool wholeQuantity) {
  w.open();
  if (wholeQuantity)
    w.i("quantity", 1);  // read as 0, reported on the console
  else
    w.r("quantity", 1.0);
  w.i("releaseOrderMinute", 0);
  w.i("parentProductID", parentID);
  w.i("id", id);
  w.s("note", "");
  w.i("categoryID", 91);
  w.nul("categoryName");
  w.i("status", 1);
  w.i("kdvRateID", 0);
  w.i("langID", 1);
  w.i("parentID", 0);
  w.i("companyID", 7);
  w.s("name", "Etiket " + std::to_string(id));
  w.i("productTypeID", 4);
  w.s("productTypeName", "Etiket");
  w.b("isDefault", false);
  w.b("selected", selected);
  w.n("amount", 0);
  langValues(w, "nameLangValue", id, "Product", "Name", "Etiket", 2);
  w.i("branchID", 3);
  w.close();
}

// The keys every product of the catalogue carries, before its lists.
inline void productHead(Writer& w, int id, int parentID, int parentProductID, int type, int categoryID,
                        double quantity, bool calculate, bool selected, int selectTypeID, int i) {
  w.i("id", id);
  w.s("name", "Urun " + std::to_string(id));
  w.nul("content");
  w.i("categoryID", categoryID);
  w.s("categoryName", "Kategori " + std::to_string(categoryID));
  w.s("fullCategoryName", "Ana > Kategori " + std::to_string(categoryID));
  w.i("parentID", parentID);
  w.i("parentProductID", parentProductID);
  w.i("companyID", 7);
  w.i("status", 1);
  w.i("kdvRateID", 2);
  w.i("langID", 1);
  w.i("productTypeID", type);
  w.s("productTypeName", type == 2 ? "Menu" : "Urun");
  w.nul("menuID");
  w.nul("labelID");
  w.s("extraProductID", "");
  w.s("labelProductID", "");
  w.nul("setMenuProductID");
  w.nul("addExtraProductID");
  w.nul("addLabelProductID");
  w.s("pictureFile", "p" + std::to_string(id) + ".jpg");
  if (i % 3 == 0)
    w.s("color", "#FF8800");
  else
    w.nul("color");
  w.s("preparationTime", "10");
  w.nul("staticOrderNote");
  w.b("isFastMenu", i % 10 == 0);
  w.b("isMandortiyExtraProduct", false);
  w.b("isReleaseOrder", false);
  w.i("releaseOrderMinute", 0);
  w.b("isFireUpNoDirectPrint", false);
  w.b("isCookType", i % 7 == 0);
  w.i("cookTypeID", 0);
  w.b("isRequestQuantityChange", false);
  w.b("isRequestPriceChange", false);
  w.b("isScaled", i % 11 == 0);
  w.i("scaledID", 0);
  w.b("isCalculatePrice", calculate);
  w.b("isDefault", false);
  w.b("isPrintCategory", true);
  w.b("isWebSales", true);
  w.b("isStopSale", false);
  w.b("isStopSaleQRMenu", false);
  w.b("selected", selected);
  w.i("selectTypeID", selectTypeID);
  w.n("productChoiceDifferentPrice", 0);
  w.i("maxQuantity", 0);
  w.i("productTagPriceCalculateID", 1);
  w.i("additionalProductID", 0);
  w.n("quantity", quantity);
  w.n("amount", 0);
  w.s("note", "");
  w.s("reasonNote", "");
  w.i("orderItemStatusID", 0);
  w.s("customer_name", "");
  w.i("Index", 0);
}

// A product's price maps: 1 to 3 maps; a lone map is left unselected (the
// price helpers select it). Returns the unit price for `tag`.
inline double productMaps(Writer& w, int id, int i, int tag) {
  double unit = 0;
  const int maps = 1 + (i % 2);
  w.openList("productPriceMap");
  for (int m = 0; m < maps; ++m) {
    bool selected = maps > 1 && (i + m) % 2 == 0;
    double p = priceMap(w, id * 10 + m, id, m + 1, 10.0 + (i % 40) * 0.5 + m * 2, selected,
                        m == 1 && i % 5 == 1, tag, 1);
    if (selected || maps == 1) unit += p;
  }
  w.closeList();
  return unit;
}

// Sub-products are the choices of a set menu; their own prices add nothing,
// only their selected extras, at the menu line's quantity. A choice's own
// choices add nothing either. Returns the extras' unit sum.
inline double subProduct(Writer& w, int id, int parentID, int k, int i, int tag, int depth) {
  double extrasUnit = 0;
  w.open();
  productHead(w, id, 0, parentID, 1, 200 + k, 1.0, true, k % 2 == 0, k == 2 ? 3 : 2, i + k);
  productMaps(w, id, i + k, tag);
  w.openList("extraProduct");
  for (int e = 0; e < 1; ++e) {
    bool sel = (i + k + e) % 2 == 0;
    extrasUnit += extra(w, id * 10 + e, id, e, sel, tag);
  }
  w.closeList();
  w.openList("subProduct");
  if (depth == 0 && k == 0) subProduct(w, id * 10 + 9, id, 1, i, tag, depth + 1);  // not counted
  w.closeList();
  w.i("branchID", 3);
  w.close();
  return extrasUnit;
}

inline Catalogue generate(int count) {
  Catalogue c;
  Writer w;
  w.out.reserve(std::size_t(count) * 7600);
  w.out += '[';
  bool firstProduct = true;
  for (int i = 0; i < count; ++i) {
    const int id = 1000 + i;
    const int tag = 1 + i % 3;
    const bool setMenu = i % 12 == 0;
    const bool calculate = i % 17 != 5;
    const double quantity = 0.5 * (1 + i % 4);
    Expected ex;
    ex.id = id;
    ex.priceTagID = tag;

    if (!firstProduct) w.out += ',';
    firstProduct = false;
    w.out += '{';
    // The writer starts inside an object here.
    Writer body;
    body.out.reserve(8192);
    body.out += '{';
    productHead(body, id, 0, 0, setMenu ? 2 : 1, 10 + i % 25, quantity, calculate, false, 0, i);
    langValues(body, "productName", id, "Product", "Name", i % 2 ? "şiş kebap" : "ayran", 2);
    langValues(body, "nameLangValue", id, "Product", "Name", "Urun", 1);
    langValues(body, "category", 10 + i % 25, "Category", "Name", "Kategori", 1);
    langValues(body, "contentLangValue", id, "Product", "Content", "Aciklama", 1);
    double unit = productMaps(body, id, i, tag);
    double extras = 0;
    const int nExtras = 1 + (i % 3 == 0);
    ex.extras = nExtras;
    body.openList("extraProduct");
    for (int e = 0; e < nExtras; ++e) extras += extra(body, id * 100 + e, id, e, (i + e) % 3 == 0, tag);
    body.closeList();
    body.openList("labelProduct");
    // Real quantities, as the back office sends them: a run prints nothing
    // (the whole-number case is read by the catalogue record tests).
    label(body, id * 100 + 50, id, i % 2 == 0, false);
    body.closeList();
    double subExtras = 0;
    body.openList("subProduct");
    if (setMenu) {
      ex.subProducts = 2;
      for (int k = 0; k < 2; ++k) subExtras += subProduct(body, id * 100 + 70 + k, id, k, i, tag, 0);
    }
    body.closeList();
    body.openList("setMenuProduct");
    if (setMenu) {
      for (int k = 0; k < 3; ++k) {
        body.open();
        body.i("id", id * 10 + k);
        body.i("productID", id * 100 + 70 + k);
        body.i("parentProductID", id);
        body.s("productName", "Secim " + std::to_string(k));
        body.i("serviceTypeID", 1);
        body.i("selectTypeID", 2);
        body.nul("serviceTypeName");
        body.i("categoryID", 200 + k);
        body.n("factor", 1);
        body.n("productChoiceDifferentPrice", 0.5 * k);
        body.b("isDefault", k == 0);
        body.b("selected", false);
        body.i("status", 1);
        body.close();
      }
    }
    body.closeList();
    body.openList("additionalProducts");
    if (i % 5 == 0) {
      body.open();
      body.i("id", id);
      body.i("parentProductID", id);
      body.s("productName", "Yan urun");
      body.i("productID", id + 1);
      body.s("color", "#00AA00");
      body.i("categoryID", 40);
      body.s("categoryName", "Icecek");
      body.i("status", 1);
      body.i("companyID", 7);
      body.i("serviceTypeID", 0);
      body.s("serviceTypeName", "");
      body.r("quantity", 1.0);
      body.openList("additionalProducts");
      body.closeList();
      body.close();
    }
    body.closeList();
    body.openList("productTagGroup");
    if (i % 12 == 1) {
      body.open();
      body.i("id", id);
      body.s("name", "Sos secimi");
      body.i("companyID", 7);
      body.i("branchID", 3);
      body.i("maxQuantity", 1);
      body.i("status", 1);
      body.s("productTypeName", "Urun");
      body.s("choiceOptionName", "Tek");
      body.i("productTagPriceCalculateID", 1);
      body.openList("product");
      for (int k = 0; k < 2; ++k) {
        body.open();
        productHead(body, id * 100 + 90 + k, 0, id, 1, 300, 0, true, false, 0, i);
        body.i("branchID", 3);
        body.close();
      }
      body.closeList();
      body.close();
    }
    body.closeList();
    body.openList("productSalesHours");
    for (int d = 1; d <= 1 + (i % 2); ++d) {
      body.open();
      body.i("id", id * 10 + d);
      body.s("salesHours", "09:00-23:00");
      body.i("weekDaysID", d);
      body.i("productID", id);
      body.close();
    }
    body.closeList();
    body.openList("pictures");
    body.open();
    body.i("companyID", 7);
    body.b("isDefault", true);
    body.i("id", id);
    body.i("status", 1);
    body.s("tableName", "Product");
    body.i("rowID", id);
    body.s("fileName", "p" + std::to_string(id) + ".jpg");
    body.i("mediaType", 1);
    body.close();
    body.closeList();
    body.openList("scaleDefault");
    if (i % 11 == 0) {
      body.open();
      body.i("id", id);
      body.i("branch_id", 3);
      body.i("product_id", id);
      body.i("scale_id", 2);
      body.close();
    }
    body.closeList();
    body.i("branchID", 3);
    body.out += '}';
    w.out.append(body.out, 1, std::string::npos);  // without its opening brace

    ex.amount = (calculate ? unit : 0) * quantity + extras * quantity + subExtras * quantity;
    c.expected.push_back(ex);
  }
  w.out += ']';
  c.json = std::move(w.out);
  return c;
}

}  // namespace catalogue_gen
