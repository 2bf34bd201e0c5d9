// The kind of a catalogue product, carried in JSON as "productTypeID".
#pragma once

#include <cstdint>
#include <string>

enum class ProductTypes {
  Undefined,           // 0, and every number not listed below
  Product,             // 1: an ordinary product
  SetMenu,             // 2: a set menu; its choices are the product's subProduct list
  ExtraProduct,        // 3: an extra
  Label,               // 4: a label
  AdditionalProducts,  // 5: added as an additional product of another one
  Seperator,           // 6: separator line between the lines of an order
  SetMenuProduct,      // member of a set menu; has no number and is written as 0
};

// The number of a member; SetMenuProduct (which has none) gives 0.
inline int parseintProductTypes(ProductTypes t) {
  switch (t) {
    case ProductTypes::Undefined:
      return 0;
    case ProductTypes::Product:
      return 1;
    case ProductTypes::SetMenu:
      return 2;
    case ProductTypes::ExtraProduct:
      return 3;
    case ProductTypes::Label:
      return 4;
    case ProductTypes::AdditionalProducts:
      return 5;
    case ProductTypes::Seperator:
      return 6;
    case ProductTypes::SetMenuProduct:
      return 0;
  }
  return 0;
}

// A type number as read from the back office: 1 to 6 give their members, any
// other number gives Undefined.
inline ProductTypes productTypesFromInt(std::int64_t n) {
  switch (n) {
    case 1:
      return ProductTypes::Product;
    case 2:
      return ProductTypes::SetMenu;
    case 3:
      return ProductTypes::ExtraProduct;
    case 4:
      return ProductTypes::Label;
    case 5:
      return ProductTypes::AdditionalProducts;
    case 6:
      return ProductTypes::Seperator;
    default:
      return ProductTypes::Undefined;
  }
}

// The text of a member: "ProductTypes." followed by its name.
inline std::string productTypesText(ProductTypes t) {
  switch (t) {
    case ProductTypes::Undefined:
      return "ProductTypes.Undefined";
    case ProductTypes::Product:
      return "ProductTypes.Product";
    case ProductTypes::SetMenu:
      return "ProductTypes.SetMenu";
    case ProductTypes::ExtraProduct:
      return "ProductTypes.ExtraProduct";
    case ProductTypes::Label:
      return "ProductTypes.Label";
    case ProductTypes::AdditionalProducts:
      return "ProductTypes.AdditionalProducts";
    case ProductTypes::Seperator:
      return "ProductTypes.Seperator";
    case ProductTypes::SetMenuProduct:
      return "ProductTypes.SetMenuProduct";
  }
  return "ProductTypes.Undefined";
}
