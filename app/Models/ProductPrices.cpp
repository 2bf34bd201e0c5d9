#include "Models/ProductPrices.h"

#include <set>

#include <QDebug>

using rec::Need;

namespace {

// A type number: 1 to 6 give their members, any other number Undefined.
ProductTypes readType(const rec::Reader& r, Need need, ProductTypes current) {
  std::int64_t n = 0;
  if (need == Need::Required) {
    r.req("productTypeID", n);
  } else {
    if (!r.has("productTypeID")) return current;
    r.req("productTypeID", n);
  }
  return productTypesFromInt(n);
}

}  // namespace

ProductPrice ProductPrice::fromJson(rec::Element e) {
  rec::Reader r(e, "ProductPrice");
  ProductPrice p;
  r.req("id", p.id);
  r.req("companyID", p.companyID);
  r.req("amount", p.amount);
  r.req("productPriceTagID", p.productPriceTagID);
  r.req("productPriceMapID", p.productPriceMapID);
  r.optNul("productPriceTagName", p.productPriceTagName);
  return p;
}

rec::Json ProductPrice::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["companyID"] = companyID;
  j["amount"] = amount;
  j["productPriceTagID"] = productPriceTagID;
  j["productPriceMapID"] = productPriceMapID;
  j["productPriceTagName"] = productPriceTagName;
  return j;
}

ProductPriceMap ProductPriceMap::fromJson(rec::Element e) {
  rec::Reader r(e, "ProductPriceMap");
  ProductPriceMap m;
  r.opt("id", m.id);
  r.opt("productID", m.productID);
  r.opt("factor", m.factor);
  r.opt("costAmount", m.costAmount);
  r.opt("serviceTypeID", m.serviceTypeID);
  r.opt("serviceTypeName", m.serviceTypeName);
  r.opt("isMeasure", m.isMeasure);
  r.opt("isDefault", m.isDefault);
  r.opt("companyID", m.companyID);
  r.opt("branchID", m.branchID);
  r.opt("selected", m.selected);
  r.list("productPrice", m.productPrice, Need::Optional);
  r.list("serviceType", m.serviceType, Need::Optional);
  return m;
}

rec::Json ProductPriceMap::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["productID"] = productID;
  j["factor"] = factor;
  j["costAmount"] = costAmount;
  j["serviceTypeID"] = serviceTypeID;
  j["serviceTypeName"] = serviceTypeName;
  j["isMeasure"] = isMeasure;
  j["isDefault"] = isDefault;
  j["companyID"] = companyID;
  j["branchID"] = branchID;
  j["selected"] = selected;
  j["productPrice"] = productPrice;
  j["serviceType"] = serviceType;
  return j;
}

ExtraProduct ExtraProduct::fromJson(rec::Element e) {
  rec::KeyIndex index(e);
  rec::Reader r(e, "ExtraProduct", index);
  ExtraProduct x;
  r.realOnly("quantity", x.quantity, Need::Required);
  r.req("releaseOrderMinute", x.releaseOrderMinute);
  r.req("parentProductID", x.parentProductID);
  r.req("id", x.id);
  r.optNul("note", x.note);
  r.req("categoryID", x.categoryID);
  r.nul("categoryName", x.categoryName);
  r.req("status", x.status);
  r.req("kdvRateID", x.kdvRateID);
  r.req("langID", x.langID);
  r.req("parentID", x.parentID);
  r.req("companyID", x.companyID);
  r.opt("name", x.name);
  r.nul("content", x.content);
  r.nul("menuID", x.menuID);
  r.nul("labelID", x.labelID);
  r.nul("extraProductID", x.extraProductID);
  r.nul("labelProductID", x.labelProductID);
  r.nul("setMenuProductID", x.setMenuProductID);
  r.nul("pictureFile", x.pictureFile);
  x.productTypeID = readType(r, Need::Required, x.productTypeID);
  r.nul("productTypeName", x.productTypeName);
  r.req("isFastMenu", x.isFastMenu);
  r.req("isMandortiyExtraProduct", x.isMandortiyExtraProduct);
  r.req("isReleaseOrder", x.isReleaseOrder);
  r.nul("addExtraProductID", x.addExtraProductID);
  r.nul("addLabelProductID", x.addLabelProductID);
  r.nul("preparationTime", x.preparationTime);
  r.req("isCookType", x.isCookType);
  r.req("cookTypeID", x.cookTypeID);
  r.req("isDefault", x.isDefault);
  r.req("selected", x.selected);
  r.req("amount", x.amount);
  r.list("nameLangValue", x.nameLangValue, Need::Optional);
  r.list("contentLangValue", x.contentLangValue, Need::Optional);
  r.list("productPriceMap", x.productPriceMap, Need::Optional);
  r.list("productSalesHours", x.productSalesHours, Need::Optional);
  r.req("branchID", x.branchID);
  return x;
}

namespace {
// The keys an extra and a label write alike, in their order.
template <class P>
void writeCommonKeys(rec::Json& j, const P& p) {
  j["quantity"] = p.quantity;
  j["releaseOrderMinute"] = p.releaseOrderMinute;
  j["parentProductID"] = p.parentProductID;
  j["id"] = p.id;
  j["note"] = p.note;
  j["categoryID"] = p.categoryID;
  j["categoryName"] = p.categoryName;
  j["status"] = p.status;
  j["kdvRateID"] = p.kdvRateID;
  j["langID"] = p.langID;
  j["parentID"] = p.parentID;
  j["companyID"] = p.companyID;
  j["name"] = p.name;
  j["content"] = p.content;
  j["menuID"] = p.menuID;
  j["labelID"] = p.labelID;
  j["extraProductID"] = p.extraProductID;
  j["labelProductID"] = p.labelProductID;
  j["setMenuProductID"] = p.setMenuProductID;
  j["pictureFile"] = p.pictureFile;
  j["productTypeID"] = parseintProductTypes(p.productTypeID);
  j["productTypeName"] = p.productTypeName;
  j["isFastMenu"] = p.isFastMenu;
  j["isMandortiyExtraProduct"] = p.isMandortiyExtraProduct;
  j["isReleaseOrder"] = p.isReleaseOrder;
  j["addExtraProductID"] = p.addExtraProductID;
  j["addLabelProductID"] = p.addLabelProductID;
  j["preparationTime"] = p.preparationTime;
  j["isCookType"] = p.isCookType;
  j["cookTypeID"] = p.cookTypeID;
  j["isDefault"] = p.isDefault;
  j["selected"] = p.selected;
  j["amount"] = p.amount;
  j["nameLangValue"] = p.nameLangValue;
  j["contentLangValue"] = p.contentLangValue;
}
}  // namespace

rec::Json ExtraProduct::toJson() const {
  rec::Json j;
  writeCommonKeys(j, *this);
  j["productPriceMap"] = productPriceMap;
  j["productSalesHours"] = productSalesHours;
  j["branchID"] = branchID;
  return j;
}

LabelProduct LabelProduct::fromJson(rec::Element e) {
  rec::KeyIndex index(e);
  rec::Reader r(e, "LabelProduct", index);
  LabelProduct l;
  // The back office sends whole-number label quantities now and then; the
  // label is still usable, so only the console hears of it, once per kind of
  // fault (a catalogue has thousands of labels).
  auto quantity = r.get("quantity");
  if (quantity && quantity->type() != simdjson::dom::element_type::DOUBLE) {
    static std::set<std::string> reported;
    const std::string text = std::string("LabelProduct.quantity: expected real, got ") + rec::typeName(*quantity);
    if (reported.insert(text).second)
      qDebug().noquote() << QString::fromStdString(text) << "(read as 0; not repeated for further labels)";
    l.quantity = 0;
  } else if (quantity) {
    l.quantity = quantity->get_double().value_unsafe();
  }
  r.opt("releaseOrderMinute", l.releaseOrderMinute);
  r.opt("parentProductID", l.parentProductID);
  r.opt("id", l.id);
  r.opt("note", l.note);
  r.opt("categoryID", l.categoryID);
  r.opt("categoryName", l.categoryName);
  r.opt("status", l.status);
  r.opt("kdvRateID", l.kdvRateID);
  r.opt("langID", l.langID);
  r.opt("parentID", l.parentID);
  r.opt("companyID", l.companyID);
  r.opt("name", l.name);
  r.opt("content", l.content);
  r.opt("menuID", l.menuID);
  r.opt("labelID", l.labelID);
  r.opt("extraProductID", l.extraProductID);
  r.opt("labelProductID", l.labelProductID);
  r.opt("setMenuProductID", l.setMenuProductID);
  r.opt("pictureFile", l.pictureFile);
  l.productTypeID = readType(r, Need::Optional, l.productTypeID);
  r.opt("productTypeName", l.productTypeName);
  r.opt("isFastMenu", l.isFastMenu);
  r.opt("isMandortiyExtraProduct", l.isMandortiyExtraProduct);
  r.opt("isReleaseOrder", l.isReleaseOrder);
  r.opt("addExtraProductID", l.addExtraProductID);
  r.opt("addLabelProductID", l.addLabelProductID);
  r.opt("preparationTime", l.preparationTime);
  r.opt("isCookType", l.isCookType);
  r.opt("cookTypeID", l.cookTypeID);
  r.opt("isDefault", l.isDefault);
  r.opt("selected", l.selected);
  r.req("amount", l.amount);
  r.list("nameLangValue", l.nameLangValue, Need::Optional);
  r.list("contentLangValue", l.contentLangValue, Need::Optional);
  r.req("branchID", l.branchID);
  return l;
}

rec::Json LabelProduct::toJson() const {
  rec::Json j;
  writeCommonKeys(j, *this);
  j["branchID"] = branchID;
  return j;
}
