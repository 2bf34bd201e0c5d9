// A catalogue category of the company and branch, with its sub-categories and
// its names per language.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/json/Record.h"

struct Categories {
  // The text of one column of one record in one language, with capitalised
  // keys. It belongs to categories; the product records keep their own
  // lower-case form of the same name.
  struct NameLangValue {
    int ID = 0;
    int RowID = 0;
    int Status = 0;
    std::string TableName;
    std::string ColumnName;
    int LanguageID = 0;
    std::string LanguageCode;
    std::string Value;
    int MainCategoryID = 0;
    int CompanyID = 0;

    static NameLangValue fromJson(rec::Element e);
    rec::Json toJson() const;
  };

  int id = 0;
  int status = 0;
  int parentID = 0;  // 0: top level
  int sort = 0;
  std::string name;
  std::optional<std::string> parentName;
  std::optional<std::string> pictureFile;
  int productCount = 0;
  int companyID = 0;
  std::vector<Categories> subCategory;
  std::vector<NameLangValue> categoryName;
  int branchID = 0;
  std::optional<std::string> color;  // hex colour; none or "" gives the default colour
  bool isStopSale = false;

  static Categories fromJson(rec::Element e);
  // Leaves out "isStopSale" and "categoryName".
  rec::Json toJson() const;
};

// Body of "/api/category/getall".
struct CategoryParameter {
  int pageIndex = 0;
  int pageSize = 0;
  int companyID = 0;
  int langID = 0;
  int status = 0;
  int branchID = 0;

  rec::Json toJson() const;
};
