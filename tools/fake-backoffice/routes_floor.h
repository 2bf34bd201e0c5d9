// The floor's routes beyond the office's default "/api/table/getall":
//   "/api/drawer/open"              opens the cash drawer (counted)
//   "/api/order/GetVendorOrderAll"  the vendor-order list, filtered by the body's
//                                   "vendorTypeID" (0: every kind but quick sales)
//                                   and "vendorDeliveryStatusID"; cancelled quick
//                                   sales (6) are listed with the waiting ones (2),
//                                   prepared (9) and cancelled (6, 7) package
//                                   orders with the new ones (1)
// and hooks for tests to change the floor and push the hub's "ReceiveMessage"
// messages that make every POS page reload (`TableStatus`, `HizliSatisReload`).
//
// seed/floor.json of the office's seed folder, when it exists, adds areas to
// the office's floor ({"areas": [...]}: a terrace with tables of every status
// and a quick-sale area) and gives the quick sales ({"quickSales": [...]}).
// Tables and rows may be given short: every missing key takes the back
// office's default.
#pragma once

#include <optional>

#include "FakeBackOffice.h"

struct FloorRoutes {
  FakeBackOffice* office = nullptr;

  // Every vendor-order row the list route serves (`ChecksVendor` shape).
  rec::Json vendorOrders = rec::Json::array();
  // Requests to "/api/drawer/open" that got an answer.
  int drawerOpens = 0;

  // A table or area of the floor (the office's seed tables), or null.
  rec::Json* table(int id);
  // Changes one key of a table (e.g. "tableStatusID"); false when the table is unknown.
  bool setTableField(int tableId, const std::string& key, const rec::Json& value);
  // Replaces the whole floor (areas with their tables, short forms allowed).
  void setFloor(const rec::Json& areas);
  // Adds a vendor-order row (short form allowed) and answers it complete.
  rec::Json addVendorOrder(const rec::Json& row);
  // Adds the row, or replaces the row with the same "id" (keeping its
  // status), and answers it complete.
  rec::Json putVendorOrder(const rec::Json& row);

  // Pushes a "ReceiveMessage" of a process type to every hub client, as the
  // back office does; answers how many clients got it.
  int pushProcess(int processType);
  int pushTableStatus() { return pushProcess(2); }
  int pushQuickSaleReload() { return pushProcess(15); }

  // The back office's shapes with every key, from a short form.
  static rec::Json completeTable(const rec::Json& table, int parentId);
  static rec::Json completeVendorOrder(const rec::Json& row);
};

// Adds the routes to `office` and the areas of seed/floor.json (when the seed
// folder has one); the returned state lives as long as the office.
FloorRoutes& addFloorRoutes(FakeBackOffice& office);
