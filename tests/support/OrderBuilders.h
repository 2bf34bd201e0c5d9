// Small records of the order road built for tests (logic and screen tests
// alike): a catalogue product with one portion, its categories, an order line.
#pragma once

#include <string>

#include "Models/Categories.h"
#include "Models/NewOrders.h"
#include "Models/ProductPrices.h"
#include "Models/Products.h"

namespace build {

// A portion (`serviceTypeID`, `name`) priced `amount` for price tag `tag`.
inline ProductPriceMap priceMap(int serviceTypeID, const std::string& name, int tag, double amount,
                                bool selected = false) {
  ProductPriceMap m;
  m.serviceTypeID = serviceTypeID;
  m.serviceTypeName = name;
  m.selected = selected;
  ProductPrice p;
  p.productPriceTagID = tag;
  p.amount = amount;
  m.productPrice.push_back(p);
  NameLangValue n;
  n.languageID = 1;
  n.value = name;
  m.serviceType.push_back(n);
  return m;
}

// A plain product of a category with one portion ("Porsiyon") priced for `tag`.
inline Products product(int id, const std::string& name, int categoryID, double price, int tag) {
  Products p;
  p.id = id;
  p.name = name;
  p.categoryID = categoryID;
  p.productTypeID = ProductTypes::Product;
  p.productPriceMap.push_back(priceMap(1, "Porsiyon", tag, price));
  NameLangValue n;
  n.languageID = 1;
  n.value = name;
  p.productName.push_back(n);
  return p;
}

inline Categories category(int id, int parentID, const std::string& name, bool stopSale = false) {
  Categories c;
  c.id = id;
  c.parentID = parentID;
  c.name = name;
  c.isStopSale = stopSale;
  return c;
}

// A selected order line of one product (id 1) at quantity 1.
inline Order line(const char* name, double amount) {
  Order o;
  o.product.id = 1;
  o.product.name = name;
  o.product.quantity = 1;
  o.product.amount = amount;
  o.product.selected = true;
  return o;
}

}  // namespace build
