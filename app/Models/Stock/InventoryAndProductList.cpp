#include "Models/Stock/InventoryAndProductList.h"

InventoryAndProductList InventoryAndProductList::fromJson(rec::Element e) {
  rec::Reader r(e, "InventoryAndProductList");
  InventoryAndProductList p;
  r.req("id", p.id);
  r.req("currentWarehouseQuantity", p.currentWarehouseQuantity);
  r.req("warehouseTransactionUnitQuantity", p.warehouseTransactionUnitQuantity);
  r.req("warehouseBaseUnitQuantity", p.warehouseBaseUnitQuantity);
  r.req("demandBaseUnitQuantity", p.demandBaseUnitQuantity);
  r.req("demandBaseUnitID", p.demandBaseUnitID);
  r.req("demandTransactionUnitID", p.demandTransactionUnitID);
  r.req("productInventoryType", p.productInventoryType);
  r.opt("name", p.name);
  r.req("categoryType", p.categoryType);
  r.req("categoryID", p.categoryID);
  r.req("serviceTypeID", p.serviceTypeID);
  r.nul("transactionUnitName", p.transactionUnitName);
  r.nul("baseUnitName", p.baseUnitName);
  r.req("demandTransactionUnitQuantity", p.demandTransactionUnitQuantity);
  return p;
}

rec::Json InventoryAndProductList::toJson() const {
  rec::Json j = rec::Json::object();
  j["id"] = id;
  j["currentWarehouseQuantity"] = currentWarehouseQuantity;
  j["warehouseTransactionUnitQuantity"] = warehouseTransactionUnitQuantity;
  j["warehouseBaseUnitQuantity"] = warehouseBaseUnitQuantity;
  j["productInventoryType"] = productInventoryType;
  j["name"] = name;
  j["serviceTypeID"] = serviceTypeID;
  j["transactionUnitName"] = transactionUnitName;
  j["baseUnitName"] = baseUnitName;
  j["demandBaseUnitQuantity"] = demandBaseUnitQuantity;
  j["demandTransactionUnitQuantity"] = demandTransactionUnitQuantity;
  j["categoryType"] = categoryType;
  j["categoryID"] = categoryID;
  j["demandBaseUnitID"] = demandBaseUnitID;
  j["demandTransactionUnitID"] = demandTransactionUnitID;
  return j;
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
