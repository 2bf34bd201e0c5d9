// The product page's sample catalogue (tests/fixtures/product_page) and the
// lookups its tests share: a product by id, a sub-product's position.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <vector>

#include "Fixtures.h"
#include "Models/Products.h"

namespace productfixture {

inline const std::vector<Products>& catalogue() {
  static const std::vector<Products> list =
      rec::readList<Products>(fixtures::text("product_page", "catalogue.json"));
  return list;
}

// A fresh copy of the catalogue's product `id`.
inline Products item(int id) {
  for (const auto& p : catalogue())
    if (p.id == id) return p.copy();
  throw std::runtime_error("no product " + std::to_string(id));
}

inline std::size_t subIndex(const Products& p, int id) {
  for (std::size_t i = 0; i < p.subProduct.size(); ++i)
    if (p.subProduct[i].id == id) return i;
  throw std::runtime_error("no sub-product " + std::to_string(id));
}

}  // namespace productfixture
