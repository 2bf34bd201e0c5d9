#include "Models/Stock/InventoryAndProductCategory.h"

InventoryAndProductCategory InventoryAndProductCategory::fromJson(rec::Element e) {
  rec::Reader r(e, "InventoryAndProductCategory");
  InventoryAndProductCategory c;
  r.req("id", c.id);
  r.nul("name", c.name);
  r.req("categoryType", c.categoryType);
  r.nul("categoryTypeName", c.categoryTypeName);
  return c;
}

rec::Json InventoryAndProductCategory::toJson() const {
  rec::Json j = rec::Json::object();
  j["id"] = id;
  j["name"] = name;
  j["categoryType"] = categoryType;
  j["categoryTypeName"] = categoryTypeName;
  return j;
}

InventoryAndProductCategory InventoryAndProductCategory::all(std::string n) {
  InventoryAndProductCategory c;
  c.name = std::move(n);
  return c;
}

WarehouseProductDemandCategoriesParameter WarehouseProductDemandCategoriesParameter::make(std::int64_t branchID,
                                                                                        std::int64_t categoryType,
                                                                                        std::int64_t wareHouseID) {
  WarehouseProductDemandCategoriesParameter p;
  p.branchID = branchID;
  p.categoryType = categoryType;
  p.wareHouseID = wareHouseID;
  return p;
}

rec::Json WarehouseProductDemandCategoriesParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["branchID"] = branchID;
  j["id"] = id;
  j["categoryType"] = categoryType;
  j["name"] = name;
  j["wareHouseID"] = wareHouseID;
  return j;
}
