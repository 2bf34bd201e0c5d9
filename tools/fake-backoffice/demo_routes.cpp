// The routes the demo run serves beyond the office's defaults: every route set the
// screens talk to, added in one place so that `fake-backoffice` answers them all.
#include "demo_routes.h"

#include "routes_config.h"

void addDemoRoutes(FakeBackOffice& office) {
  addConfigRoutes(office);
}
