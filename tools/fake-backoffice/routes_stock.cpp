#include "routes_stock.h"

#include <string>

#include "route_helpers.h"

namespace {

using Json = rec::Json;
using fakeroutes::withDefaults;

bool isInt(const Json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_number_integer();
}
std::int64_t int64Of(const Json& j, const char* key, std::int64_t fallback = 0) {
  return isInt(j, key) ? j[key].get<std::int64_t>() : fallback;
}

FakeReply refuse(const QString& message) {
  return FakeBackOffice::invalid(message, 200);
}
FakeReply badRequest() {
  return refuse(QStringLiteral("Geçersiz istek"));
}

// {"id": 0, "pageIndex", "pageSize", "branchID", "status"} in this order.
bool isWarehouseQuery(const Json& b) {
  static const char* keys[] = {"id", "pageIndex", "pageSize", "branchID", "status"};
  if (!b.is_object() || b.size() != 5) return false;
  std::size_t i = 0;
  for (auto it = b.begin(); it != b.end(); ++it, ++i)
    if (it.key() != keys[i] || !it.value().is_number_integer()) return false;
  return b["id"] == 0 && b["pageIndex"].get<std::int64_t>() >= 1 && b["pageSize"].get<std::int64_t>() >= 1;
}

// {"branchID", "id": 0, "categoryType", "name": null, "wareHouseID"} in this order.
bool isCategoryQuery(const Json& b) {
  static const char* keys[] = {"branchID", "id", "categoryType", "name", "wareHouseID"};
  if (!b.is_object() || b.size() != 5) return false;
  std::size_t i = 0;
  for (auto it = b.begin(); it != b.end(); ++it, ++i) {
    if (it.key() != keys[i]) return false;
    if (it.key() == std::string("name") ? !it.value().is_null() : !it.value().is_number_integer())
      return false;
  }
  return b["id"] == 0;
}

Json listOf(const std::map<std::int64_t, Json>& m, std::int64_t key) {
  auto it = m.find(key);
  return it == m.end() ? Json::array() : it->second;
}

}  // namespace

Json StockRoutes::completeWarehouse(const Json& s) {
  return withDefaults(Json{{"id", 0},
                           {"isMainWarehouse", false},
                           {"name", nullptr},
                           {"status", 1},
                           {"sort", 0},
                           {"companyID", 1},
                           {"branchID", 1}},
                      s);
}

Json StockRoutes::completeCategory(const Json& s) {
  return withDefaults(Json{{"id", 0}, {"name", nullptr}, {"categoryType", 1}, {"categoryTypeName", nullptr}},
                      s);
}

Json StockRoutes::completeProduct(const Json& s) {
  return withDefaults(Json{{"id", 0},
                           {"currentWarehouseQuantity", 0.0},
                           {"warehouseTransactionUnitQuantity", 0.0},
                           {"warehouseBaseUnitQuantity", 0.0},
                           {"productInventoryType", 1},
                           {"name", ""},
                           {"serviceTypeID", 1},
                           {"transactionUnitName", nullptr},
                           {"baseUnitName", "Adet"},
                           {"demandBaseUnitQuantity", 0.0},
                           {"demandTransactionUnitQuantity", 0.0},
                           {"categoryType", 1},
                           {"categoryID", 0},
                           {"demandBaseUnitID", 1},
                           {"demandTransactionUnitID", 0}},
                      s);
}

Json StockRoutes::completeCount(const Json& s) {
  return withDefaults(Json{{"inventoryCategoryID", 0},
                           {"name", ""},
                           {"categoryName", ""},
                           {"inventoryProductTypeName", "Stok"},
                           {"baseUnitName", "Adet"},
                           {"transactionUnitName", ""},
                           {"inventoryProductID", 0},
                           {"quantity", 0.0},
                           {"update_quantity", 0.0},
                           {"inventoryProductUnitTypeID", 1},
                           {"multipler", 1.0},
                           {"warehouseID", 0}},
                      s);
}

Json& StockRoutes::addWarehouse(const Json& shortForm) {
  Json full = completeWarehouse(shortForm);
  if (int64Of(full, "id") == 0) full["id"] = 100 + std::int64_t(warehouses.size());
  warehouses.push_back(full);
  return warehouses.back();
}

Json& StockRoutes::addCategory(const Json& shortForm) {
  Json full = completeCategory(shortForm);
  if (int64Of(full, "id") == 0) full["id"] = 200 + std::int64_t(categories.size());
  categories.push_back(full);
  return categories.back();
}

Json& StockRoutes::addProduct(std::int64_t warehouseID, const Json& shortForm) {
  Json& rows = products.try_emplace(warehouseID, Json::array()).first->second;
  Json full = completeProduct(shortForm);
  if (int64Of(full, "id") == 0) full["id"] = 300 + std::int64_t(rows.size());
  rows.push_back(full);
  return rows.back();
}

Json& StockRoutes::addCount(std::int64_t warehouseID, const Json& shortForm) {
  Json& rows = counts.try_emplace(warehouseID, Json::array()).first->second;
  Json full = completeCount(shortForm);
  full["warehouseID"] = warehouseID;
  if (int64Of(full, "inventoryProductID") == 0) full["inventoryProductID"] = 400 + std::int64_t(rows.size());
  if (!shortForm.contains("update_quantity")) full["update_quantity"] = full["quantity"];
  rows.push_back(full);
  return rows.back();
}

void StockRoutes::setStock(std::int64_t warehouseID, std::int64_t productID, double quantity) {
  bool main = false;
  for (const auto& w : warehouses)
    if (int64Of(w, "id") == warehouseID) main = w.value("isMainWarehouse", false);
  auto count = counts.find(warehouseID);
  if (count != counts.end())
    for (auto& stored : count->second)
      if (int64Of(stored, "inventoryProductID") == productID) {
        stored["quantity"] = quantity;
        stored["update_quantity"] = quantity;
      }
  for (auto& [warehouse, rows] : products)
    for (auto& row : rows) {
      if (int64Of(row, "id") != productID) continue;
      if (warehouse == warehouseID) row["currentWarehouseQuantity"] = quantity;
      if (main) row["warehouseBaseUnitQuantity"] = quantity;
    }
}

std::int64_t StockRoutes::ownWarehouse(std::int64_t branchID) const {
  for (const auto& w : warehouses)
    if (int64Of(w, "branchID") == branchID && !w.value("isMainWarehouse", false)) return int64Of(w, "id");
  return 0;
}

StockRoutes& addStockRoutes(FakeBackOffice& office) {
  auto* state = new StockRoutes;
  state->office = &office;
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  const Json seed = fakeroutes::optionalSeedFile(office, QStringLiteral("stock.json"));
  if (seed.is_object()) {
    if (seed.contains("warehouses") && seed["warehouses"].is_array())
      for (const auto& w : seed["warehouses"]) state->addWarehouse(w);
    if (seed.contains("categories") && seed["categories"].is_array())
      for (const auto& c : seed["categories"]) state->addCategory(c);
    for (const char* part : {"products", "counts"}) {
      if (!seed.contains(part) || !seed[part].is_object()) continue;
      for (auto it = seed[part].begin(); it != seed[part].end(); ++it) {
        const std::int64_t warehouse = std::stoll(it.key());
        if (!it.value().is_array()) continue;
        for (const auto& row : it.value()) {
          if (std::string(part) == "products")
            state->addProduct(warehouse, row);
          else
            state->addCount(warehouse, row);
        }
      }
    }
  }

  auto warehouses = [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    if (!isWarehouseQuery(body)) return badRequest();
    Json list = Json::array();
    for (const auto& w : state->warehouses)
      if (w["status"] == body["status"]) list.push_back(w);
    return FakeBackOffice::ok(list);
  };
  office.route("POST", "/api/inventory/warehouses", warehouses);
  office.route("POST", "/api/inventory/Warehouse/gets", warehouses);

  office.route("POST", "/api/inventory/categories", [state](const FakeRequest& r, const FakeSession*) {
    if (!isCategoryQuery(r.json())) return badRequest();
    return FakeBackOffice::ok(state->categories);
  });
  office.route("POST", "/api/inventory/products", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    if (!isCategoryQuery(body)) return badRequest();
    // The rows of the warehouse asked, each with the asking branch's own
    // stock as its "currentWarehouseQuantity" (the demand page's
    // "Depo Stok"): what the branch holds beside what it may ask for.
    const std::int64_t asked = int64Of(body, "wareHouseID");
    const std::int64_t own = state->ownWarehouse(int64Of(body, "branchID"));
    Json rows = listOf(state->products, asked);
    if (own != 0 && own != asked) {
      const Json ownRows = listOf(state->products, own);
      for (Json& row : rows) {
        double held = 0;
        for (const Json& o : ownRows)
          if (int64Of(o, "id") == int64Of(row, "id")) held = o.value("currentWarehouseQuantity", 0.0);
        row["currentWarehouseQuantity"] = held;
      }
    }
    return FakeBackOffice::ok(rows);
  });
  office.route("POST", "/api/inventory/inventory_count_report",
               [state](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 if (!isCategoryQuery(body)) return badRequest();
                 const std::int64_t category = int64Of(body, "categoryType");
                 Json list = Json::array();
                 for (const auto& row : listOf(state->counts, int64Of(body, "wareHouseID")))
                   if (category == 0 || int64Of(row, "inventoryCategoryID") == category) list.push_back(row);
                 return FakeBackOffice::ok(list);
               });
  office.route("POST", "/api/inventory/inventory_count_update",
               [state](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 if (!body.is_array()) return badRequest();
                 for (const auto& row : body)
                   if (!row.is_object() || !isInt(row, "warehouseID") || !isInt(row, "inventoryProductID") ||
                       !row.contains("update_quantity") || !row["update_quantity"].is_number_float() ||
                       row.contains("categoryName"))
                     return badRequest();
                 state->savedCounts.push_back(body);
                 for (const auto& row : body)
                   state->setStock(int64Of(row, "warehouseID"), int64Of(row, "inventoryProductID"),
                                   row["update_quantity"].get<double>());
                 return FakeBackOffice::ok(true);
               });
  office.route("POST", "/api/inventory/WarehouseProductDemand/getcategories",
               [state](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 if (!body.is_object() || !body.contains("inventoryList") ||
                     !body["inventoryList"].is_array() || !body.contains("note") ||
                     !(body["note"].is_string() || body["note"].is_null()) ||
                     !isInt(body, "sourceWarehouseID") || !isInt(body, "targetWarehouseID"))
                   return badRequest();
                 if (body["inventoryList"].empty()) return refuse(QStringLiteral("Talep listesi boş"));
                 if (int64Of(body, "targetWarehouseID") == 0)
                   return refuse(QStringLiteral("Hedef depo seçilmedi"));
                 if (int64Of(body, "targetWarehouseID") == int64Of(body, "sourceWarehouseID"))
                   return refuse(QStringLiteral("Kaynak ve hedef depo aynı"));
                 state->demands.push_back(body);
                 return FakeBackOffice::ok(nullptr);
               });
  return *state;
}
