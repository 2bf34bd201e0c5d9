#include "Models/ProductPrices.h"

#include "platform/json/Fields.h"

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

namespace {
constexpr auto kProductPriceFields = rec::fields<ProductPrice>(
    rec::req("id", &ProductPrice::id),
    rec::req("companyID", &ProductPrice::companyID),
    rec::req("amount", &ProductPrice::amount),
    rec::req("productPriceTagID", &ProductPrice::productPriceTagID),
    rec::req("productPriceMapID", &ProductPrice::productPriceMapID),
    rec::optNul("productPriceTagName", &ProductPrice::productPriceTagName));
}  // namespace

ProductPrice ProductPrice::fromJson(rec::Element e) {
  return rec::readFields(e, "ProductPrice", kProductPriceFields);
}

rec::Json ProductPrice::toJson() const {
  return rec::writeFields(*this, kProductPriceFields);
}

namespace {
constexpr auto kProductPriceMapFields = rec::fields<ProductPriceMap>(
    rec::opt("id", &ProductPriceMap::id),
    rec::opt("productID", &ProductPriceMap::productID),
    rec::opt("factor", &ProductPriceMap::factor),
    rec::opt("costAmount", &ProductPriceMap::costAmount),
    rec::opt("serviceTypeID", &ProductPriceMap::serviceTypeID),
    rec::opt("serviceTypeName", &ProductPriceMap::serviceTypeName),
    rec::opt("isMeasure", &ProductPriceMap::isMeasure),
    rec::opt("isDefault", &ProductPriceMap::isDefault),
    rec::opt("companyID", &ProductPriceMap::companyID),
    rec::opt("branchID", &ProductPriceMap::branchID),
    rec::opt("selected", &ProductPriceMap::selected),
    rec::opt("productPrice", &ProductPriceMap::productPrice),
    rec::opt("serviceType", &ProductPriceMap::serviceType));
}  // namespace

ProductPriceMap ProductPriceMap::fromJson(rec::Element e) {
  return rec::readFields(e, "ProductPriceMap", kProductPriceMapFields);
}

rec::Json ProductPriceMap::toJson() const {
  return rec::writeFields(*this, kProductPriceMapFields);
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
