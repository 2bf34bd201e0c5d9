// The routes the demo run serves beyond the office's defaults: every route set the
// screens talk to, added in one place so that `fake-backoffice` answers them all.
#include "demo_routes.h"

#include "routes_base.h"
#include "routes_config.h"
#include "routes_entry.h"
#include "routes_floor.h"
#include "routes_orders.h"
#include "routes_home.h"
#include "routes_product.h"
#include "routes_pavo.h"
#include "routes_day.h"

void addDemoRoutes(FakeBackOffice& office) {
  addBaseRoutes(office);
  addConfigRoutes(office);
  OrderRoutes& orders = addOrderRoutes(office);
  addHomeRoutes(office);
  addFloorRoutes(office);
  addEntryRoutes(office, &orders);
  addProductRoutes(office);
  addPavoRoutes(office);
  addDayRoutes(office);
}
