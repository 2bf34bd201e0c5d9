// One stock row of a warehouse with its demanded quantities, and the body of
// a warehouse product demand.
//
//   InventoryAndProductList  a product or inventory item of a warehouse: its
//                            stock, its units and the quantity demanded in
//                            the base and in the transaction unit.
//   InventoryDemand          the rows demanded, the user's note, the branch's
//                            own warehouse (source) and the warehouse asked
//                            (target).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Models/Stock/InventoryAndProductCategory.h"
#include "platform/json/Record.h"

struct InventoryAndProductList {
  std::int64_t id = 0;
  double currentWarehouseQuantity = 0;
  double warehouseTransactionUnitQuantity = 0;
  double warehouseBaseUnitQuantity = 0;
  double demandBaseUnitQuantity = 0;
  std::int64_t demandBaseUnitID = 0;
  std::int64_t demandTransactionUnitID = 0;
  std::int64_t productInventoryType = 0;
  std::string name;
  std::int64_t categoryType = 0;
  std::int64_t categoryID = 0;
  std::int64_t serviceTypeID = 0;
  std::optional<std::string> transactionUnitName;
  std::optional<std::string> baseUnitName;
  double demandTransactionUnitQuantity = 0;

  // Every key is required but the three names: "name" missing or null reads
  // as "", the unit names as absent. The five quantities take any JSON
  // number; the ids need JSON integers (3.0 fails).
  static InventoryAndProductList fromJson(rec::Element e);
  // "id", "currentWarehouseQuantity", "warehouseTransactionUnitQuantity",
  // "warehouseBaseUnitQuantity", "productInventoryType", "name",
  // "serviceTypeID", "transactionUnitName", "baseUnitName",
  // "demandBaseUnitQuantity", "demandTransactionUnitQuantity",
  // "categoryType", "categoryID", "demandBaseUnitID",
  // "demandTransactionUnitID"; quantities with a fraction part (2.0),
  // absent unit names as null.
  rec::Json toJson() const;

  // The row has no transaction unit: its quantity is demanded in the base
  // unit.
  bool hasTransactionUnit() const { return transactionUnitName && !transactionUnitName->empty(); }
  // Something is demanded in either unit.
  bool isDemanded() const { return demandBaseUnitQuantity > 0 || demandTransactionUnitQuantity > 0; }
  // The row belongs to the category (same kind, same id).
  bool belongsTo(const InventoryAndProductCategory& c) const {
    return productInventoryType == c.categoryType && categoryID == c.id;
  }
};

struct InventoryDemand {
  std::vector<InventoryAndProductList> inventoryList;
  std::optional<std::string> note;
  std::int64_t sourceWarehouseID = 0;
  std::int64_t targetWarehouseID = 0;

  // {"inventoryList", "note", "sourceWarehouseID", "targetWarehouseID"}; an
  // absent note as null.
  rec::Json toJson() const;
};
