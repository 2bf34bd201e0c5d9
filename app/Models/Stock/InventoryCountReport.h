// One product of a stock count: its recorded stock and the counted quantity.
// The stocktaking page reads a warehouse's count report as a list of these,
// saves it back and hands it to the count slip.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

struct InventoryCountReport {
  std::int64_t inventoryCategoryID = 0;
  std::string name;
  std::string categoryName;  // groups the count slip; not written back
  std::string inventoryProductTypeName;
  std::string baseUnitName;
  std::string transactionUnitName;
  std::int64_t inventoryProductID = 0;
  double quantity = 0;         // recorded stock in the base unit
  double update_quantity = 0;  // the counted quantity
  std::int64_t inventoryProductUnitTypeID = 0;
  double multipler = 0;  // unit multiplier, passed through
  std::int64_t warehouseID = 0;

  // Every key is optional: missing or null keeps the default. A value of
  // another JSON type fails (an integer key needs a JSON integer; the three
  // numbers take any JSON number).
  static InventoryCountReport fromJson(rec::Element e);
  // "baseUnitName", "inventoryCategoryID", "name", "inventoryProductTypeName",
  // "transactionUnitName", "inventoryProductID", "quantity",
  // "update_quantity", "inventoryProductUnitTypeID", "multipler",
  // "warehouseID"; numbers with a fraction part, no "categoryName".
  rec::Json toJson() const;
};
