#include "Models/Products.h"

#include "platform/Uuid.h"

using rec::Need;

Products::Products() : uuid(Uuid::v1()) {}
Products::Products(NoUuid) {}
Products::Products(const Products&) = default;
Products::Products(Products&&) noexcept = default;
Products& Products::operator=(const Products&) = default;
Products& Products::operator=(Products&&) noexcept = default;
Products::~Products() = default;

Products Products::fromJson(rec::Element e) {
  rec::KeyIndex index(e);
  rec::Reader r(e, "Products", index);
  Products p{NoUuid{}};
  r.opt("maxQuantity", p.maxQuantity);
  r.opt("isStopSaleQRMenu", p.isStopSaleQRMenu);
  r.opt("isStopSale", p.isStopSale);
  // Every new record has its own UUID; "uuid" replaces it when present.
  if (r.has("uuid"))
    r.req("uuid", p.uuid);
  else
    p.uuid = Uuid::v1();
  r.opt("customer_name", p.customer_name);
  r.opt("productTagPriceCalculateID", p.productTagPriceCalculateID);
  r.opt("scaledID", p.scaledID);
  r.opt("reasonNote", p.reasonNote);
  r.opt("productChoiceDifferentPrice", p.productChoiceDifferentPrice);
  r.opt("orderItemStatusID", p.orderItemStatusID);
  r.opt("isFireUpNoDirectPrint", p.isFireUpNoDirectPrint);
  r.opt("isCalculatePrice", p.isCalculatePrice);
  r.opt("isRequestPriceChange", p.isRequestPriceChange);
  r.opt("isScaled", p.isScaled);
  r.opt("isWebSales", p.isWebSales);
  r.opt("isRequestQuantityChange", p.isRequestQuantityChange);
  r.optNul("fullCategoryName", p.fullCategoryName);
  r.opt("isPrintCategory", p.isPrintCategory);
  r.opt("selectTypeID", p.selectTypeID);
  r.optNul("staticOrderNote", p.staticOrderNote);
  r.opt("Index", p.Index);
  r.nul("color", p.color);
  r.opt("additionalProductID", p.additionalProductID);
  r.opt("quantity", p.quantity);
  r.opt("releaseOrderMinute", p.releaseOrderMinute);
  r.opt("parentProductID", p.parentProductID);
  r.opt("id", p.id);
  r.opt("note", p.note);
  r.req("categoryID", p.categoryID);
  r.opt("categoryName", p.categoryName);
  r.req("status", p.status);
  r.opt("kdvRateID", p.kdvRateID);
  r.opt("langID", p.langID);
  r.opt("parentID", p.parentID);
  r.opt("companyID", p.companyID);
  r.opt("name", p.name);
  r.optNul("content", p.content);
  r.optNul("menuID", p.menuID);
  r.optNul("labelID", p.labelID);
  r.opt("extraProductID", p.extraProductID);
  r.opt("labelProductID", p.labelProductID);
  r.nul("setMenuProductID", p.setMenuProductID);
  r.nul("pictureFile", p.pictureFile);
  std::int64_t type = 0;
  r.req("productTypeID", type);
  p.productTypeID = productTypesFromInt(type);
  r.opt("productTypeName", p.productTypeName);
  r.opt("isFastMenu", p.isFastMenu);
  r.opt("isMandortiyExtraProduct", p.isMandortiyExtraProduct);
  r.opt("isReleaseOrder", p.isReleaseOrder);
  r.optNul("addExtraProductID", p.addExtraProductID);
  r.optNul("addLabelProductID", p.addLabelProductID);
  r.optNul("preparationTime", p.preparationTime);
  r.opt("isCookType", p.isCookType);
  r.opt("cookTypeID", p.cookTypeID);
  r.opt("isDefault", p.isDefault);
  r.opt("selected", p.selected);
  r.list("scaleDefault", p.scaleDefault, Need::Optional);
  r.list("productTagGroup", p.productTagGroup, Need::Optional);
  r.req("amount", p.amount);
  r.list("nameLangValue", p.nameLangValue, Need::Optional);
  r.list("category", p.category, Need::Optional);
  r.list("productName", p.productName, Need::Optional);
  r.list("additionalProducts", p.additionalProducts, Need::Optional);
  r.list("contentLangValue", p.contentLangValue, Need::Optional);
  r.list("productPriceMap", p.productPriceMap, Need::Optional);
  r.list("setMenuProduct", p.setMenuProduct, Need::Optional);
  r.list("subProduct", p.subProduct, Need::Optional);
  r.list("productSalesHours", p.productSalesHours, Need::Optional);
  r.list("extraProduct", p.extraProduct, Need::Optional);
  r.list("labelProduct", p.labelProduct, Need::Optional);
  r.list("pictures", p.pictures, Need::Optional);
  r.req("branchID", p.branchID);
  return p;
}

rec::Json Products::toJson() const {
  rec::Json j;
  j["uuid"] = uuid;
  j["customer_name"] = customer_name;
  j["maxQuantity"] = maxQuantity;
  j["isFireUpNoDirectPrint"] = isFireUpNoDirectPrint;
  j["orderItemStatusID"] = orderItemStatusID;
  j["fullCategoryName"] = fullCategoryName;
  j["reasonNote"] = reasonNote;
  j["isCalculatePrice"] = isCalculatePrice;
  j["isRequestPriceChange"] = isRequestPriceChange;
  j["isRequestQuantityChange"] = isRequestQuantityChange;
  j["productChoiceDifferentPrice"] = productChoiceDifferentPrice;
  j["isPrintCategory"] = isPrintCategory;
  j["selectTypeID"] = selectTypeID;
  j["additionalProductID"] = additionalProductID;
  j["staticOrderNote"] = staticOrderNote;
  j["Index"] = Index;
  j["isWebSales"] = isWebSales;
  j["quantity"] = quantity;
  j["productTagPriceCalculateID"] = productTagPriceCalculateID;
  j["color"] = color;
  j["releaseOrderMinute"] = releaseOrderMinute;
  j["parentProductID"] = parentProductID;
  j["id"] = id;
  j["note"] = note;
  j["categoryID"] = categoryID;
  j["categoryName"] = categoryName;
  j["status"] = status;
  j["kdvRateID"] = kdvRateID;
  j["langID"] = langID;
  j["parentID"] = parentID;
  j["companyID"] = companyID;
  j["name"] = name;
  j["content"] = content;
  j["menuID"] = menuID;
  j["labelID"] = labelID;
  j["extraProductID"] = extraProductID;
  j["labelProductID"] = labelProductID;
  j["setMenuProductID"] = setMenuProductID;
  j["pictureFile"] = pictureFile;
  j["productTypeID"] = parseintProductTypes(productTypeID);
  j["productTypeName"] = productTypeName;
  j["isFastMenu"] = isFastMenu;
  j["isMandortiyExtraProduct"] = isMandortiyExtraProduct;
  j["isReleaseOrder"] = isReleaseOrder;
  j["addExtraProductID"] = addExtraProductID;
  j["addLabelProductID"] = addLabelProductID;
  j["preparationTime"] = preparationTime;
  j["isCookType"] = isCookType;
  j["cookTypeID"] = cookTypeID;
  j["isDefault"] = isDefault;
  j["selected"] = selected;
  j["amount"] = amount;
  j["nameLangValue"] = nameLangValue;
  j["category"] = category;
  j["productName"] = productName;
  j["contentLangValue"] = contentLangValue;
  j["productTagGroup"] = productTagGroup;
  j["additionalProducts"] = additionalProducts;
  j["productPriceMap"] = productPriceMap;
  j["setMenuProduct"] = setMenuProduct;
  j["subProduct"] = subProduct;
  j["productSalesHours"] = productSalesHours;
  j["extraProduct"] = extraProduct;
  j["labelProduct"] = labelProduct;
  j["pictures"] = pictures;
  j["branchID"] = branchID;
  j["isScaled"] = isScaled;
  j["isStopSale"] = isStopSale;
  j["isStopSaleQRMenu"] = isStopSaleQRMenu;
  j["scaleDefault"] = scaleDefault;
  return j;
}

Products Products::copy() const {
  Products c(*this);
  c.releaseMode = 0;
  c.scaledID = 0;
  for (auto& offer : c.additionalProducts) offer.additionalProducts.clear();
  for (auto& member : c.setMenuProduct) member.selected = member.isDefault;
  for (auto& sub : c.subProduct) sub = sub.copy();
  for (auto& group : c.productTagGroup) group = group.copy();
  return c;
}

ProductTagGroup ProductTagGroup::fromJson(rec::Element e) {
  rec::Reader r(e, "ProductTagGroup");
  ProductTagGroup g;
  r.opt("id", g.id);
  r.opt("name", g.name);
  r.opt("companyID", g.companyID);
  r.opt("branchID", g.branchID);
  r.opt("maxQuantity", g.maxQuantity);
  r.opt("status", g.status);
  r.opt("productTypeName", g.productTypeName);
  r.opt("choiceOptionName", g.choiceOptionName);
  r.opt("productTagPriceCalculateID", g.productTagPriceCalculateID);
  r.list("product", g.product, Need::Optional);
  return g;
}

rec::Json ProductTagGroup::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["name"] = name;
  j["companyID"] = companyID;
  j["branchID"] = branchID;
  j["maxQuantity"] = maxQuantity;
  j["status"] = status;
  j["productTypeName"] = productTypeName;
  j["choiceOptionName"] = choiceOptionName;
  j["productTagPriceCalculateID"] = productTagPriceCalculateID;
  j["product"] = product;
  return j;
}

ProductTagGroup ProductTagGroup::copy() const {
  ProductTagGroup c(*this);
  for (auto& p : c.product) p = p.copy();
  return c;
}
