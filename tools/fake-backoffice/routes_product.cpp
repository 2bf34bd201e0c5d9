#include "routes_product.h"

#include <QFile>

ProductRoutes& addProductRoutes(FakeBackOffice& office) {
  auto* state = new ProductRoutes;
  // The state dies with the office.
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });
  QFile file(office.seed().folder + QStringLiteral("/product_page_demo.json"));
  if (!file.open(QIODevice::ReadOnly)) return *state;
  const rec::Json list = rec::Json::parse(file.readAll().toStdString(), nullptr, false);
  if (!list.is_array()) return *state;
  if (!office.seed().products.is_array()) office.seed().products = rec::Json::array();
  for (const auto& p : list) {
    office.seed().products.push_back(p);
    ++state->added;
  }
  return *state;
}
