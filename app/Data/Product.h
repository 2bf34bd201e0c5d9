// The rules by which an order line gets its amount for a price tag, by which
// a line's service type, extras, labels and set-menu choices are selected,
// and by which order entry finds products in the catalogue.
//
// Product holds no state: callers create one where they need it and call the
// operations on copies of catalogue records (Products::copy()); the catalogue
// records keep what the back office sent. Amounts are reals and nothing
// rounds: quantity 3 at 0.1 gives 0.30000000000000004.
//
// The price of a line is always worked out here, from the catalogue's price
// lists and the price tag of the order's context; the amount travels to the
// back office inside the line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Models/Products.h"
#include "Models/TableInfo.h"

class Product {
 public:
  // The category id that stands for the products marked isFastMenu.
  static constexpr std::int64_t kFastMenuCategoryId = -999999;

  // The line's amount for the price tag: (own unit price + unit price of each
  // selected extra + unit price of each selected extra of every sub-product,
  // selected or not) times the line's quantity. The sub-products' own price
  // maps and quantities, the extras' quantities and the labels add nothing.
  // Stores it in line.amount and returns the line.
  Products& CalculatePrice(Products& line, const TableInfo& context) const;
  Products& CalculatePrice(Products& line, std::int64_t priceTagID) const;

  // The product's unit price for the tag: the sum of the tag prices of its
  // selected price maps; 0 when isCalculatePrice is false. A product with
  // exactly one price map gets that map selected first (even when the result
  // is 0).
  double getProductItemSelectedProductPrice(Products& product, std::int64_t priceTagID) const;
  // The extra's unit price for the tag; marks nothing, tests no flag.
  double getProductItemSelectedExtraProductPrice(const ExtraProduct& extra, std::int64_t priceTagID) const;

  // The products of a category, in list order (the same instances, valid
  // until the list changes); the fast menu category gives every product
  // marked isFastMenu.
  std::vector<Products*> getProduct(std::int64_t categoryID, std::vector<Products>& products) const;
  // A copy of the last top-level product (parentID 0) with that id, or a new
  // record with its defaults.
  Products getProductItem(std::int64_t productID, const std::vector<Products>& products) const;
  // A copy of the last product of type AdditionalProducts with that id and
  // additionalProductID, or a new record with its defaults.
  Products getProductItemByProductType(std::int64_t productID, std::int64_t additionalProductID,
                                       const std::vector<Products>& products) const;

  // The same three finders over the session's catalogue (global `products`);
  // these and the button text below that reads the session are defined with
  // the session (Session/CatalogueLookups.cpp).
  std::vector<const Products*> getProduct(std::int64_t categoryID) const;
  Products getProductItem(std::int64_t productID) const;
  Products getProductItemByProductType(std::int64_t productID, std::int64_t additionalProductID) const;

  // The text of a product button: the name in the user's language upper-cased
  // (locale-independent: a Turkish dotted i becomes I), and when prices are
  // shown a line feed and the unit price for the tag (12 shows as 12.0).
  std::string getProductButtonText(std::int64_t languageID, Products& product, std::int64_t priceTagID,
                                   bool showPriceOnButton) const;
  // The same, with prices shown when the session branch's isShowPriceOnButton
  // is on. The screens put it into a centred white button text.
  std::string getProductButtonText(std::int64_t languageID, Products& product, std::int64_t priceTagID) const;
  // The value of the last entry of that language that has a value; "".
  std::string getServiceTypeName(std::int64_t languageID, const std::vector<NameLangValue>& names) const;
  // The serviceTypeName of the first selected price map that has a price; "".
  std::string GetProductServiceTypeName(const Products& product) const;

  // The default portion of a product whose portions are all unselected: the
  // first price map marked isDefault, else the first map, becomes selected.
  // A product with a selected portion, or without portions, is left as it is.
  // Answers whether a map was selected.
  static bool selectDefaultPriceMap(Products& product);

  // Selects the price maps of a service type (0: also the first map).
  Products& setProductItemSelectedProductPriceMap(Products& product, std::int64_t serviceTypeID) const;
  // Kept for callers that set the tag on a product: changes nothing.
  Products& setProductItemSelectedProductPriceTagID(Products& product, std::int64_t priceTagID) const;
  // A tap on a set-menu choice: select type 2 keeps one choice per category,
  // 3 one among all choices of select type 3, any other type toggles.
  // Choice id 0 selects the first choice whose id is not 0.
  std::vector<Products>& setProductItemSelectedSetMenu(std::vector<Products>& choices,
                                                       std::int64_t categoryID, std::int64_t choiceID,
                                                       std::int64_t selectTypeID) const;
  // A tap on a label: toggles it; label id 0 selects the first label whose id
  // is not 0.
  Products& setProductItemSelectedLabel(Products& product, std::int64_t labelID) const;
  // A tap on an extra: toggles it and marks its first price map selected
  // (whichever way it toggled); extra id 0 selects the first extra whose id is
  // not 0.
  Products& setProductItemSelectedExtra(Products& product, std::int64_t extraID) const;
  // A typed-in price: every tag price of the tag in the product's selected
  // price maps gets the amount.
  void setProductItemSelectedProductPrice(Products& product, std::int64_t priceTagID, double amount) const;

  // A price or quantity as typed: every "," in the text becomes "." (the
  // field shows the replaced text), then the text is read as a decimal
  // number. Nothing (nullopt) when it is not one, or not a finite one.
  static std::optional<double> readDecimalText(std::string& text);
  // The same for an amount typed on an order line (a unit price, a
  // quantity): only a number above 0 reads; 0, a negative number or a text
  // that is no number gives nothing.
  static std::optional<double> readPositiveDecimalText(std::string& text);
  // A real in the shortest form that reads back as the same value, with at
  // least one digit after the point (12 gives "12.0").
  static std::string realText(double value);
};
