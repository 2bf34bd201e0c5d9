#include "routes_product.h"

#include "route_helpers.h"

ProductRoutes& addProductRoutes(FakeBackOffice& office) {
  auto* state = new ProductRoutes;
  // The state dies with the office.
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });
  const rec::Json list = fakeroutes::optionalSeedFile(office, QStringLiteral("product_page_demo.json"));
  if (!list.is_array()) return *state;
  if (!office.seed().products.is_array()) office.seed().products = rec::Json::array();
  for (const auto& p : list) {
    office.seed().products.push_back(p);
    ++state->added;
  }
  // The catalogue changed: a terminal that cached the seed's catalogue
  // downloads it again.
  if (state->added > 0 && office.seed().settings.is_object()) {
    const std::string version = office.seed().settings.value("productVersion", std::string());
    office.seed().settings["productVersion"] = version + "-pp";
  }
  return *state;
}
