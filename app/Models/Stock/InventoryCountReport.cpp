#include "Models/Stock/InventoryCountReport.h"

InventoryCountReport InventoryCountReport::fromJson(rec::Element e) {
  rec::Reader r(e, "InventoryCountReport");
  InventoryCountReport c;
  r.opt("inventoryCategoryID", c.inventoryCategoryID);
  r.opt("name", c.name);
  r.opt("categoryName", c.categoryName);
  r.opt("inventoryProductTypeName", c.inventoryProductTypeName);
  r.opt("baseUnitName", c.baseUnitName);
  r.opt("transactionUnitName", c.transactionUnitName);
  r.opt("inventoryProductID", c.inventoryProductID);
  r.opt("quantity", c.quantity);
  r.opt("update_quantity", c.update_quantity);
  r.opt("inventoryProductUnitTypeID", c.inventoryProductUnitTypeID);
  r.opt("multipler", c.multipler);
  r.opt("warehouseID", c.warehouseID);
  return c;
}

rec::Json InventoryCountReport::toJson() const {
  rec::Json j = rec::Json::object();
  j["baseUnitName"] = baseUnitName;
  j["inventoryCategoryID"] = inventoryCategoryID;
  j["name"] = name;
  j["inventoryProductTypeName"] = inventoryProductTypeName;
  j["transactionUnitName"] = transactionUnitName;
  j["inventoryProductID"] = inventoryProductID;
  j["quantity"] = quantity;
  j["update_quantity"] = update_quantity;
  j["inventoryProductUnitTypeID"] = inventoryProductUnitTypeID;
  j["multipler"] = multipler;
  j["warehouseID"] = warehouseID;
  return j;
}
