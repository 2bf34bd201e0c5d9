// The small records that a catalogue product, its price maps and its extras
// carry: texts per language, pictures, sales hours, the default scale per
// branch and the set-menu members as the catalogue lists them.
//
// NameLangValue here is the product records' form (lower-case keys); the
// category records have their own form with capitalised keys.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Record.h"

// The text of one column of one record in one language. NameLangValue and
// ContentLangValue share fields, keys, reader and writer.
struct ProductLangText {
  std::int64_t id = 0;
  std::int64_t rowID = 0;
  std::int64_t status = 0;
  std::optional<std::string> tableName;
  std::optional<std::string> columnName;
  std::int64_t languageID = 0;  // the price helpers pick the entry of the user's language by it
  std::optional<std::string> languageCode;
  std::optional<std::string> value;
  std::int64_t mainCategoryID = 0;
  std::int64_t companyID = 0;

  rec::Json toJson() const;

 protected:
  void read(const rec::Reader& r);
};

struct NameLangValue : ProductLangText {
  static NameLangValue fromJson(rec::Element e);
};

struct ContentLangValue : ProductLangText {
  static ContentLangValue fromJson(rec::Element e);
};

struct Pictures {
  std::int64_t companyID = 0;
  bool isDefault = false;
  std::int64_t id = 0;
  std::int64_t status = 0;
  std::optional<std::string> tableName;
  std::int64_t rowID = 0;
  std::optional<std::string> fileName;
  std::int64_t mediaType = 0;

  static Pictures fromJson(rec::Element e);
  rec::Json toJson() const;
};

struct ProductSalesHours {
  std::int64_t id = 0;
  std::string salesHours;
  std::int64_t weekDaysID = 0;
  std::int64_t productID = 0;

  static ProductSalesHours fromJson(rec::Element e);
  rec::Json toJson() const;
};

// The scale that a product is weighed on at a branch.
struct ScaleDefault {
  std::int64_t id = 0;
  std::int64_t branch_id = 0;
  std::int64_t product_id = 0;
  std::int64_t scale_id = 0;
  std::string name;

  static ScaleDefault fromJson(rec::Element e);
  rec::Json toJson() const;
};

// A member of a set menu as the catalogue lists it. The reader takes the
// selection from "isDefault" (a member starts selected when it is the
// default); "selected" is written but never read.
struct SetMenuProduct {
  std::int64_t id = 0;
  std::int64_t productID = 0;
  std::int64_t parentProductID = 0;
  std::optional<std::string> productName;
  std::int64_t serviceTypeID = 0;
  std::int64_t selectTypeID = 0;
  std::optional<std::string> serviceTypeName;
  std::int64_t categoryID = 0;
  double factor = 0;
  double productChoiceDifferentPrice = 0;
  bool isDefault = false;
  bool selected = false;
  std::int64_t status = 0;

  static SetMenuProduct fromJson(rec::Element e);
  rec::Json toJson() const;
};
