#include "Models/Stock/InventoryAndProductCategory.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kInventoryAndProductCategoryFields = rec::fields<InventoryAndProductCategory>(
    rec::req("id", &InventoryAndProductCategory::id), rec::nul("name", &InventoryAndProductCategory::name),
    rec::req("categoryType", &InventoryAndProductCategory::categoryType),
    rec::nul("categoryTypeName", &InventoryAndProductCategory::categoryTypeName));
}  // namespace

InventoryAndProductCategory InventoryAndProductCategory::fromJson(rec::Element e) {
  return rec::readFields(e, "InventoryAndProductCategory", kInventoryAndProductCategoryFields);
}

rec::Json InventoryAndProductCategory::toJson() const {
  return rec::writeFields(*this, kInventoryAndProductCategoryFields);
}

InventoryAndProductCategory InventoryAndProductCategory::all(std::string n) {
  InventoryAndProductCategory c;
  c.name = std::move(n);
  return c;
}

WarehouseProductDemandCategoriesParameter WarehouseProductDemandCategoriesParameter::make(
    std::int64_t branchID, std::int64_t categoryType, std::int64_t wareHouseID) {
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
