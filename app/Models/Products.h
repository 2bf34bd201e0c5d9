// A catalogue product, and the product of one order line.
//
// The back office sends one Products record for every product of the company
// and branch. Order entry takes a copy of a catalogue record (copy()), sets
// the line's quantity, service type, extras, labels, set-menu choices, notes
// and fire-up settings on it, the price helpers (Data/Product.h) compute its
// amount, and the new-order body writes the whole record.
//
// Identity: every new record gets a version-1 UUID; reading replaces it with
// "uuid" when that key is present. The catalogue carries no "uuid", so each
// catalogue record and each of its sub-products gets its own at reading, and
// every line copied from one catalogue record carries that record's "uuid".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Enums/ProductTypes.h"
#include "Models/AdditionalProducts.h"
#include "Models/ProductDetails.h"
#include "Models/ProductPrices.h"
#include "platform/json/Record.h"

struct ProductTagGroup;

struct Products {
  std::string uuid;  // identity of this record instance
  std::int64_t id = 0;
  std::string name;
  std::vector<NameLangValue> productName;  // name per language (order-entry buttons)
  std::vector<NameLangValue> nameLangValue;
  std::vector<NameLangValue> category;  // category name per language
  std::vector<ContentLangValue> contentLangValue;
  std::optional<std::string> content;
  std::int64_t categoryID = 0;
  std::string categoryName;
  std::optional<std::string> fullCategoryName;
  std::int64_t parentID = 0;  // 0 for a top-level catalogue product
  std::int64_t parentProductID = 0;
  std::int64_t companyID = 0;
  std::int64_t branchID = 0;
  std::int64_t status = 0;
  std::int64_t kdvRateID = 0;
  std::int64_t langID = 0;
  ProductTypes productTypeID = ProductTypes::Undefined;
  std::string productTypeName;
  std::optional<std::string> menuID;
  std::optional<std::string> labelID;  // order entry puts an existing item's label text here
  std::string extraProductID;          // order entry puts an existing item's extra text here
  std::string labelProductID;
  std::optional<std::string> setMenuProductID;
  std::optional<std::string> addExtraProductID;
  std::optional<std::string> addLabelProductID;
  std::optional<std::string> pictureFile;
  std::vector<Pictures> pictures;
  std::optional<std::string> color;  // hex colour text of the button
  std::optional<std::string> preparationTime;
  std::optional<std::string> staticOrderNote;
  bool isFastMenu = false;
  bool isMandortiyExtraProduct = false;
  bool isReleaseOrder = false;
  std::int64_t releaseOrderMinute = 0;
  bool isFireUpNoDirectPrint = false;
  bool isCookType = false;
  std::int64_t cookTypeID = 0;
  bool isRequestQuantityChange = false;
  bool isRequestPriceChange = false;
  bool isScaled = false;
  std::int64_t scaledID = 0;  // read, never written: a copy has 0
  std::vector<ScaleDefault> scaleDefault;
  bool isCalculatePrice = true;  // false: the product's own price counts as 0
  bool isDefault = false;
  bool isPrintCategory = false;
  bool isWebSales = false;
  bool isStopSale = false;
  bool isStopSaleQRMenu = false;
  bool selected = false;          // a chosen set-menu choice or choice-group product
  std::int64_t selectTypeID = 0;  // 2: one per category, 3: one among all of select type 3
  double productChoiceDifferentPrice = 0;
  std::int64_t maxQuantity = 0;
  std::int64_t productTagPriceCalculateID = 0;
  std::int64_t additionalProductID = 0;
  std::vector<AdditionalProducts> additionalProducts;
  std::vector<ProductPriceMap> productPriceMap;
  std::vector<ExtraProduct> extraProduct;
  std::vector<LabelProduct> labelProduct;
  std::vector<SetMenuProduct> setMenuProduct;
  std::vector<Products> subProduct;  // set-menu choices and sub-products of the line
  std::vector<ProductTagGroup> productTagGroup;
  std::vector<ProductSalesHours> productSalesHours;
  double quantity = 0;
  double amount = 0;
  std::string note;
  std::string reasonNote;
  std::int64_t orderItemStatusID = 0;  // 2: treat
  std::string customer_name;
  std::int64_t Index = 0;
  // Fire-up choice of the product page (no key): 0 none yet, 1 on command,
  // 2 now, 3 timed.
  int releaseMode = 0;

  // A new record with its defaults and a new UUID.
  Products();
  Products(const Products&);
  Products(Products&&) noexcept;
  Products& operator=(const Products&);
  Products& operator=(Products&&) noexcept;
  ~Products();

  static Products fromJson(rec::Element e);
  rec::Json toJson() const;

  // The copy that giving toJson()'s object to fromJson() makes: the same
  // "uuid", no list shared with this record, and what the writer leaves out
  // reset: releaseMode and scaledID 0, no nested additional-product offers,
  // set-menu members selected again by their isDefault.
  Products copy() const;

 private:
  struct NoUuid {};
  explicit Products(NoUuid);
};

// A choice group of a product; its products' "selected" marks the choices.
struct ProductTagGroup {
  std::int64_t id = 0;
  std::string name;
  std::int64_t companyID = 0;
  std::int64_t branchID = 0;
  std::int64_t maxQuantity = 0;
  std::int64_t status = 0;
  std::string productTypeName;
  std::string choiceOptionName;
  std::int64_t productTagPriceCalculateID = 0;
  std::vector<Products> product;

  static ProductTagGroup fromJson(rec::Element e);
  rec::Json toJson() const;
  // As Products::copy() for every product of the group.
  ProductTagGroup copy() const;
};
