// Inventory and product categories, and the query body of categories, stock
// rows and count reports.
//
// A category comes in a kind (`categoryType`); the same id can stand for two
// categories of different kinds. A stock row belongs to a category when the
// row's `productInventoryType` equals the category's `categoryType` and its
// `categoryID` equals the category's `id` (see belongsTo in
// InventoryAndProductList.h). A category with id 0 stands for all of them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Record.h"

struct InventoryAndProductCategory {
  std::int64_t id = 0;
  std::optional<std::string> name;
  std::int64_t categoryType = 0;
  std::optional<std::string> categoryTypeName;

  // "id" and "categoryType" required integers; the two names texts, null or
  // missing.
  static InventoryAndProductCategory fromJson(rec::Element e);
  // {"id", "name", "categoryType", "categoryTypeName"}
  rec::Json toJson() const;

  // A category of id 0 and kind 0 with that name (the pages' "all" choice).
  static InventoryAndProductCategory all(std::string name);
  std::string shownName() const { return name.value_or(std::string()); }
};

// The back office spells the warehouse key "wareHouseID" here.
struct WarehouseProductDemandCategoriesParameter {
  std::int64_t branchID = 0;
  std::int64_t id = 0;
  std::int64_t categoryType = 0;
  std::optional<std::string> name;  // never set: written as null
  std::int64_t wareHouseID = 0;

  static WarehouseProductDemandCategoriesParameter make(std::int64_t branchID, std::int64_t categoryType,
                                                        std::int64_t wareHouseID);
  // {"branchID", "id", "categoryType", "name", "wareHouseID"}
  rec::Json toJson() const;
};
