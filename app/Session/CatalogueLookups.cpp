// The forms of the category and product lookups (Data/Category.h,
// Data/Product.h) that read the signed-in session's catalogue. They live with
// the session so that Data/ never reads the layer above it.
#include "Data/Category.h"
#include "Data/Product.h"
#include "Session/Session.h"

Categories Category::getCategoryItem(std::int64_t id) const {
  return getCategoryItem(id, session().categories());
}

std::vector<const Categories*> Category::getCategories(std::int64_t parentID) const {
  return getCategories(parentID, session().categories());
}

std::int64_t Category::getTopCategoryProductCountByCatID(std::int64_t id) const {
  return getTopCategoryProductCountByCatID(id, session().categories(), session().products());
}

std::vector<const Products*> Product::getProduct(std::int64_t categoryID) const {
  std::vector<const Products*> out;
  for (const auto& p : session().products()) {
    bool match = categoryID == kFastMenuCategoryId ? p.isFastMenu : p.categoryID == categoryID;
    if (match) out.push_back(&p);
  }
  return out;
}

Products Product::getProductItem(std::int64_t productID) const {
  return getProductItem(productID, session().products());
}

Products Product::getProductItemByProductType(std::int64_t productID,
                                              std::int64_t additionalProductID) const {
  return getProductItemByProductType(productID, additionalProductID, session().products());
}

std::string Product::getProductButtonText(std::int64_t languageID, Products& product,
                                          std::int64_t priceTagID) const {
  return getProductButtonText(languageID, product, priceTagID, session().user().branch.isShowPriceOnButton);
}
