// A catalogue category of the company and branch, with its sub-categories and
// its names per language.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Record.h"

struct Categories {
  // The text of one column of one record in one language, with capitalised
  // keys. It belongs to categories; the product records keep their own
  // lower-case form of the same name.
  struct NameLangValue {
    std::int64_t ID = 0;
    std::int64_t RowID = 0;
    std::int64_t Status = 0;
    std::string TableName;
    std::string ColumnName;
    std::int64_t LanguageID = 0;
    std::string LanguageCode;
    std::string Value;
    std::int64_t MainCategoryID = 0;
    std::int64_t CompanyID = 0;

    static NameLangValue fromJson(rec::Element e);
    rec::Json toJson() const;
  };

  std::int64_t id = 0;
  std::int64_t status = 0;
  std::int64_t parentID = 0;  // 0: top level
  std::int64_t sort = 0;
  std::string name;
  std::optional<std::string> parentName;
  std::optional<std::string> pictureFile;
  std::int64_t productCount = 0;
  std::int64_t companyID = 0;
  std::vector<Categories> subCategory;
  std::vector<NameLangValue> categoryName;
  std::int64_t branchID = 0;
  std::optional<std::string> color;  // hex colour; none or "" gives the default colour
  bool isStopSale = false;

  static Categories fromJson(rec::Element e);
  // Leaves out "isStopSale" and "categoryName".
  rec::Json toJson() const;
};

// Body of "/api/category/getall".
struct CategoryParameter {
  std::int64_t pageIndex = 0;
  std::int64_t pageSize = 0;
  std::int64_t companyID = 0;
  std::int64_t langID = 0;
  std::int64_t status = 0;
  std::int64_t branchID = 0;

  rec::Json toJson() const;
};
