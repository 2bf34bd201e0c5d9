// The demo catalogue's products for the product page: a set menu with
// portions, extras, labels, members, tag groups and an additional-product
// offer, read from the seed file "product_page_demo.json" and added to the
// catalogue that "/api/product/getall" answers; the catalogue version that
// "/api/product/version" answers changes with them.
#pragma once

#include "FakeBackOffice.h"

struct ProductRoutes {
  int added = 0;  // how many products the seed file added
};

// Adds the products to `office`'s catalogue (call it once per office); the returned
// state lives as long as the office. A seed folder without the file adds none.
ProductRoutes& addProductRoutes(FakeBackOffice& office);
