// The records that give a catalogue product its price and its options:
// service types (portions) with their price per price tag, extras priced
// through their own price maps, and labels (no price).
//
// "selected" is set on an order line's own copy of the catalogue record: the
// chosen service types of the line, the chosen extras and labels. The price
// helpers (Data/Product.h) read it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Enums/ProductTypes.h"
#include "Models/ProductDetails.h"
#include "platform/json/Record.h"

// The price of one price map under one price tag.
struct ProductPrice {
  std::int64_t id = 0;
  std::int64_t companyID = 0;
  double amount = 0;  // unit price
  std::int64_t productPriceTagID = 0;
  std::int64_t productPriceMapID = 0;
  std::optional<std::string> productPriceTagName;

  static ProductPrice fromJson(rec::Element e);
  rec::Json toJson() const;
};

// One service type (portion) of a product or of an extra.
struct ProductPriceMap {
  std::int64_t id = 0;
  std::int64_t productID = 0;
  double factor = 0;
  double costAmount = 0;
  std::int64_t serviceTypeID = 0;
  std::string serviceTypeName;
  bool isMeasure = false;
  bool isDefault = false;
  std::int64_t companyID = 0;
  std::int64_t branchID = 0;
  bool selected = false;  // a chosen service type of the line
  std::vector<ProductPrice> productPrice;
  std::vector<NameLangValue> serviceType;  // service type name per language

  static ProductPriceMap fromJson(rec::Element e);
  rec::Json toJson() const;
};

// An extra that can be added to a product. Nearly every key is required and
// "quantity" must be a JSON real: an extra the back office sends with an
// integer quantity is refused, and with it the product that holds it.
struct ExtraProduct {
  double quantity = 0;
  std::int64_t releaseOrderMinute = 0;
  std::int64_t parentProductID = 0;
  std::int64_t id = 0;
  std::optional<std::string> note;
  std::int64_t categoryID = 0;
  std::optional<std::string> categoryName;
  std::int64_t status = 0;
  std::int64_t kdvRateID = 0;
  std::int64_t langID = 0;
  std::int64_t parentID = 0;
  std::int64_t companyID = 0;
  std::string name;
  std::optional<std::string> content;
  std::optional<std::string> menuID;
  std::optional<std::string> labelID;
  std::optional<std::string> extraProductID;
  std::optional<std::string> labelProductID;
  std::optional<std::string> setMenuProductID;
  std::optional<std::string> pictureFile;
  ProductTypes productTypeID = ProductTypes::Undefined;
  std::optional<std::string> productTypeName;
  bool isFastMenu = false;
  bool isMandortiyExtraProduct = false;
  bool isReleaseOrder = false;
  std::optional<std::string> addExtraProductID;
  std::optional<std::string> addLabelProductID;
  std::optional<std::string> preparationTime;
  bool isCookType = false;
  std::int64_t cookTypeID = 0;
  bool isDefault = false;
  bool selected = false;  // chosen for the line
  double amount = 0;
  std::vector<NameLangValue> nameLangValue;
  std::vector<ContentLangValue> contentLangValue;
  std::vector<ProductPriceMap> productPriceMap;
  std::vector<ProductSalesHours> productSalesHours;
  std::int64_t branchID = 0;

  static ExtraProduct fromJson(rec::Element e);
  rec::Json toJson() const;
};

// A label that can be attached to a line; adds nothing to the price. Read
// leniently: only "amount" and "branchID" are required, and a "quantity" that
// is not a JSON real is reported on the console and read as 0.
struct LabelProduct {
  double quantity = 0;
  std::int64_t releaseOrderMinute = 0;
  std::int64_t parentProductID = 0;
  std::int64_t id = 0;
  std::string note;
  std::int64_t categoryID = 0;
  std::string categoryName;
  std::int64_t status = 0;
  std::int64_t kdvRateID = 0;
  std::int64_t langID = 0;
  std::int64_t parentID = 0;
  std::int64_t companyID = 0;
  std::string name;
  std::string content;
  std::string menuID;
  std::string labelID;
  std::string extraProductID;
  std::string labelProductID;
  std::string setMenuProductID;
  std::string pictureFile;
  ProductTypes productTypeID = ProductTypes::Undefined;
  std::string productTypeName;
  bool isFastMenu = false;
  bool isMandortiyExtraProduct = false;
  bool isReleaseOrder = false;
  std::string addExtraProductID;
  std::string addLabelProductID;
  std::string preparationTime;
  bool isCookType = false;
  std::int64_t cookTypeID = 0;
  bool isDefault = false;
  bool selected = false;  // chosen for the line
  double amount = 0;
  std::vector<NameLangValue> nameLangValue;
  std::vector<ContentLangValue> contentLangValue;
  std::int64_t branchID = 0;

  static LabelProduct fromJson(rec::Element e);
  rec::Json toJson() const;
};
