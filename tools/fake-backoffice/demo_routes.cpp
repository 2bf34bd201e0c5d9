// The routes the demo run serves beyond the office's defaults: every route set the
// screens talk to, added in one place so that `fake-backoffice` answers them all.
#include "demo_routes.h"

#include "routes_base.h"
#include "routes_cashier.h"
#include "routes_config.h"
#include "routes_entry.h"
#include "routes_floor.h"
#include "routes_orders.h"
#include "routes_print.h"
#include "routes_home.h"
#include "routes_product.h"
#include "routes_pavo.h"
#include "routes_till.h"
#include "routes_day.h"
#include "routes_kitchen.h"
#include "routes_stock.h"

void addDemoRoutes(FakeBackOffice& office) {
  addBaseRoutes(office);
  addConfigRoutes(office);
  OrderRoutes& orders = addOrderRoutes(office);
  addHomeRoutes(office);
  FloorRoutes& floor = addFloorRoutes(office);
  // A quick sale that was sent waits in the quick-sale list, and every POS
  // page showing it reloads.
  orders.quickSaleChanged = [&floor](const rec::Json& row) {
    floor.putVendorOrder(row);
    floor.pushQuickSaleReload();
  };
  addEntryRoutes(office, &orders);
  addProductRoutes(office);
  addPavoRoutes(office);
  addPrintRoutes(office);
  addTillRoutes(office);
  addDayRoutes(office);
  addCashierRoutes(office, orders, &floor);
  addKitchenRoutes(office, &orders);
  addStockRoutes(office);
}
