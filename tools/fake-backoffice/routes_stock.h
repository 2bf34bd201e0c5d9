// Routes of the stock pages: warehouses, inventory categories, the stock rows
// of each warehouse, stock counts (read and saved) and warehouse product
// demands (recorded).
//
//   StockRoutes& stock = addStockRoutes(office);
//   stock.addWarehouse({{"id", 2}, {"name", "Ana Depo"}, {"isMainWarehouse", true}});
//   stock.addCategory({{"id", 4}, {"name", "İçecek"}, {"categoryType", 1}});
//   stock.addProduct(2, {{"id", 11}, {"name", "Ayran"}, {"categoryID", 4}, {"productInventoryType", 1}});
//   stock.addCount(2, {{"inventoryProductID", 11}, {"name", "Ayran"}, {"quantity", 12}});
//
// POST /api/inventory/warehouses, /api/inventory/Warehouse/gets
//      {"id", "pageIndex", "pageSize", "branchID", "status"}: the warehouses
//      of that status (every branch's: the branch's own one among them)
// POST /api/inventory/categories {"branchID", "id", "categoryType", "name",
//      "wareHouseID"}: every category
// POST /api/inventory/products (same body): the rows of "wareHouseID", each
//      with the stock of the branch's own warehouse (the one of "branchID")
//      as "currentWarehouseQuantity" and the main warehouse's as
//      "warehouseBaseUnitQuantity"
// POST /api/inventory/inventory_count_report (same body): the count rows of
//      "wareHouseID"; "categoryType" other than 0 keeps the rows whose
//      "inventoryCategoryID" is that number
// POST /api/inventory/inventory_count_update: a list of count rows; each
//      row's counted quantity becomes the product's stock in its warehouse
//      (the count and the demand rows read it)
// POST /api/inventory/WarehouseProductDemand/getcategories: records the
//      demand ({"inventoryList", "note", "sourceWarehouseID",
//      "targetWarehouseID"}); refuses one without rows or target, or whose
//      target is its source
//
// Every body is checked key by key (types and the fixed values); a body that
// is not of its shape is refused with "Geçersiz istek". seed/stock.json of
// the office's seed folder, when it exists, gives the starting state:
// {"warehouses", "categories", "products": {"<warehouse id>": [...]},
//  "counts": {"<warehouse id>": [...]}} (short forms allowed).
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "FakeBackOffice.h"

struct StockRoutes {
  FakeBackOffice* office = nullptr;

  rec::Json warehouses = rec::Json::array();   // `Warehouse` objects
  rec::Json categories = rec::Json::array();   // `InventoryAndProductCategory` objects
  std::map<std::int64_t, rec::Json> products;  // warehouse id -> `InventoryAndProductList` rows
  std::map<std::int64_t, rec::Json> counts;    // warehouse id -> count report rows
  std::vector<rec::Json> savedCounts;          // every saved count list, in arrival order
  std::vector<rec::Json> demands;              // every recorded demand body

  rec::Json& addWarehouse(const rec::Json& shortForm);
  rec::Json& addCategory(const rec::Json& shortForm);
  rec::Json& addProduct(std::int64_t warehouseID, const rec::Json& shortForm);
  // A count row of that warehouse (its "warehouseID" set to it).
  rec::Json& addCount(std::int64_t warehouseID, const rec::Json& shortForm);

  // A product's stock in a warehouse, as a saved count records it: the count
  // rows and the demand rows of that warehouse read it, and the main
  // warehouse's is every warehouse's "Ana Depo" figure.
  void setStock(std::int64_t warehouseID, std::int64_t productID, double quantity);
  // The branch's own warehouse (not the main one); 0 when it has none.
  std::int64_t ownWarehouse(std::int64_t branchID) const;

  // The back office's shapes with every key.
  static rec::Json completeWarehouse(const rec::Json& shortForm);
  static rec::Json completeCategory(const rec::Json& shortForm);
  static rec::Json completeProduct(const rec::Json& shortForm);
  static rec::Json completeCount(const rec::Json& shortForm);
};

// Adds the routes and the state of seed/stock.json (when the seed folder has
// one); the returned state lives as long as the office.
StockRoutes& addStockRoutes(FakeBackOffice& office);
