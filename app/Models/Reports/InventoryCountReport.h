// One product of a stock count: its recorded stock and the counted quantity.
// Read from the count answer; written back as the body of the count update.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

struct InventoryCountReport {
  std::int64_t inventoryCategoryID = 0;
  std::string name;
  std::string categoryName;  // groups the printed count; not written back
  std::string inventoryProductTypeName;
  std::string baseUnitName;
  std::string transactionUnitName;
  std::int64_t inventoryProductID = 0;
  double quantity = 0;         // recorded stock in the base unit
  double update_quantity = 0;  // counted
  std::int64_t inventoryProductUnitTypeID = 0;
  double multipler = 0;
  std::int64_t warehouseID = 0;

  // Every key is optional; a value of the wrong type fails.
  static InventoryCountReport fromJson(rec::Element e);
  // "baseUnitName", "inventoryCategoryID", "name", "inventoryProductTypeName",
  // "transactionUnitName", "inventoryProductID", "quantity",
  // "update_quantity", "inventoryProductUnitTypeID", "multipler",
  // "warehouseID" (the numbers as reals).
  rec::Json toJson() const;
};
