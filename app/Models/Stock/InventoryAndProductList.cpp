#include "Models/Stock/InventoryAndProductList.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kInventoryAndProductListFields = rec::fields<InventoryAndProductList>(
    rec::req("id", &InventoryAndProductList::id).at(0),
    rec::req("currentWarehouseQuantity", &InventoryAndProductList::currentWarehouseQuantity).at(1),
    rec::req("warehouseTransactionUnitQuantity", &InventoryAndProductList::warehouseTransactionUnitQuantity)
        .at(2),
    rec::req("warehouseBaseUnitQuantity", &InventoryAndProductList::warehouseBaseUnitQuantity).at(3),
    rec::req("demandBaseUnitQuantity", &InventoryAndProductList::demandBaseUnitQuantity).at(9),
    rec::req("demandBaseUnitID", &InventoryAndProductList::demandBaseUnitID).at(13),
    rec::req("demandTransactionUnitID", &InventoryAndProductList::demandTransactionUnitID).at(14),
    rec::req("productInventoryType", &InventoryAndProductList::productInventoryType).at(4),
    rec::opt("name", &InventoryAndProductList::name).at(5),
    rec::req("categoryType", &InventoryAndProductList::categoryType).at(11),
    rec::req("categoryID", &InventoryAndProductList::categoryID).at(12),
    rec::req("serviceTypeID", &InventoryAndProductList::serviceTypeID).at(6),
    rec::nul("transactionUnitName", &InventoryAndProductList::transactionUnitName).at(7),
    rec::nul("baseUnitName", &InventoryAndProductList::baseUnitName).at(8),
    rec::req("demandTransactionUnitQuantity", &InventoryAndProductList::demandTransactionUnitQuantity)
        .at(10));
}  // namespace

InventoryAndProductList InventoryAndProductList::fromJson(rec::Element e) {
  return rec::readFields(e, "InventoryAndProductList", kInventoryAndProductListFields);
}

rec::Json InventoryAndProductList::toJson() const {
  return rec::writeFields(*this, kInventoryAndProductListFields);
}

rec::Json InventoryDemand::toJson() const {
  rec::Json j = rec::Json::object();
  rec::Json rows = rec::Json::array();
  for (const auto& row : inventoryList) rows.push_back(row.toJson());
  j["inventoryList"] = std::move(rows);
  j["note"] = note;
  j["sourceWarehouseID"] = sourceWarehouseID;
  j["targetWarehouseID"] = targetWarehouseID;
  return j;
}
