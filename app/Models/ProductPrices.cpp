#include "Models/ProductPrices.h"

#include <QDebug>

#include "platform/json/Fields.h"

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

template <class P>
void readRequiredType(const rec::Reader& r, std::string_view, P& p) {
  p.productTypeID = readType(r, Need::Required, p.productTypeID);
}
template <class P>
void readOptionalType(const rec::Reader& r, std::string_view, P& p) {
  p.productTypeID = readType(r, Need::Optional, p.productTypeID);
}
template <class P>
rec::Json writeType(const P& p) {
  return parseintProductTypes(p.productTypeID);
}

// The back office sends whole-number label quantities now and then; the
// label is still usable: the quantity reads as 0 and the error of that one
// read goes to the console, for every such label.
void readLabelQuantity(const rec::Reader& r, std::string_view key, double& out) {
  try {
    r.realOnly(key, out, Need::Optional);
  } catch (const rec::ReadError& e) {
    qDebug().noquote() << e.what();
    out = 0;
  }
}

}  // namespace

namespace {
constexpr auto kProductPriceFields = rec::fields<ProductPrice>(
    rec::req("id", &ProductPrice::id), rec::req("companyID", &ProductPrice::companyID),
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
    rec::opt("id", &ProductPriceMap::id), rec::opt("productID", &ProductPriceMap::productID),
    rec::opt("factor", &ProductPriceMap::factor), rec::opt("costAmount", &ProductPriceMap::costAmount),
    rec::opt("serviceTypeID", &ProductPriceMap::serviceTypeID),
    rec::opt("serviceTypeName", &ProductPriceMap::serviceTypeName),
    rec::opt("isMeasure", &ProductPriceMap::isMeasure), rec::opt("isDefault", &ProductPriceMap::isDefault),
    rec::opt("companyID", &ProductPriceMap::companyID), rec::opt("branchID", &ProductPriceMap::branchID),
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

namespace {
constexpr auto kExtraProductFields = rec::fields<ExtraProduct>(
    rec::realReq("quantity", &ExtraProduct::quantity),
    rec::req("releaseOrderMinute", &ExtraProduct::releaseOrderMinute),
    rec::req("parentProductID", &ExtraProduct::parentProductID), rec::req("id", &ExtraProduct::id),
    rec::optNul("note", &ExtraProduct::note), rec::req("categoryID", &ExtraProduct::categoryID),
    rec::nul("categoryName", &ExtraProduct::categoryName), rec::req("status", &ExtraProduct::status),
    rec::req("kdvRateID", &ExtraProduct::kdvRateID), rec::req("langID", &ExtraProduct::langID),
    rec::req("parentID", &ExtraProduct::parentID), rec::req("companyID", &ExtraProduct::companyID),
    rec::opt("name", &ExtraProduct::name), rec::nul("content", &ExtraProduct::content),
    rec::nul("menuID", &ExtraProduct::menuID), rec::nul("labelID", &ExtraProduct::labelID),
    rec::nul("extraProductID", &ExtraProduct::extraProductID),
    rec::nul("labelProductID", &ExtraProduct::labelProductID),
    rec::nul("setMenuProductID", &ExtraProduct::setMenuProductID),
    rec::nul("pictureFile", &ExtraProduct::pictureFile),
    rec::custom<ExtraProduct>("productTypeID", readRequiredType<ExtraProduct>, writeType<ExtraProduct>),
    rec::nul("productTypeName", &ExtraProduct::productTypeName),
    rec::req("isFastMenu", &ExtraProduct::isFastMenu),
    rec::req("isMandortiyExtraProduct", &ExtraProduct::isMandortiyExtraProduct),
    rec::req("isReleaseOrder", &ExtraProduct::isReleaseOrder),
    rec::nul("addExtraProductID", &ExtraProduct::addExtraProductID),
    rec::nul("addLabelProductID", &ExtraProduct::addLabelProductID),
    rec::nul("preparationTime", &ExtraProduct::preparationTime),
    rec::req("isCookType", &ExtraProduct::isCookType), rec::req("cookTypeID", &ExtraProduct::cookTypeID),
    rec::req("isDefault", &ExtraProduct::isDefault), rec::req("selected", &ExtraProduct::selected),
    rec::req("amount", &ExtraProduct::amount), rec::opt("nameLangValue", &ExtraProduct::nameLangValue),
    rec::opt("contentLangValue", &ExtraProduct::contentLangValue),
    rec::opt("productPriceMap", &ExtraProduct::productPriceMap),
    rec::opt("productSalesHours", &ExtraProduct::productSalesHours),
    rec::req("branchID", &ExtraProduct::branchID));
}  // namespace

ExtraProduct ExtraProduct::fromJson(rec::Element e) {
  return rec::readIndexed(e, "ExtraProduct", kExtraProductFields);
}

rec::Json ExtraProduct::toJson() const {
  return rec::writeFields(*this, kExtraProductFields);
}

namespace {
constexpr auto kLabelProductFields = rec::fields<LabelProduct>(
    rec::by("quantity", &LabelProduct::quantity, readLabelQuantity),
    rec::opt("releaseOrderMinute", &LabelProduct::releaseOrderMinute),
    rec::opt("parentProductID", &LabelProduct::parentProductID), rec::opt("id", &LabelProduct::id),
    rec::opt("note", &LabelProduct::note), rec::opt("categoryID", &LabelProduct::categoryID),
    rec::opt("categoryName", &LabelProduct::categoryName), rec::opt("status", &LabelProduct::status),
    rec::opt("kdvRateID", &LabelProduct::kdvRateID), rec::opt("langID", &LabelProduct::langID),
    rec::opt("parentID", &LabelProduct::parentID), rec::opt("companyID", &LabelProduct::companyID),
    rec::opt("name", &LabelProduct::name), rec::opt("content", &LabelProduct::content),
    rec::opt("menuID", &LabelProduct::menuID), rec::opt("labelID", &LabelProduct::labelID),
    rec::opt("extraProductID", &LabelProduct::extraProductID),
    rec::opt("labelProductID", &LabelProduct::labelProductID),
    rec::opt("setMenuProductID", &LabelProduct::setMenuProductID),
    rec::opt("pictureFile", &LabelProduct::pictureFile),
    rec::custom<LabelProduct>("productTypeID", readOptionalType<LabelProduct>, writeType<LabelProduct>),
    rec::opt("productTypeName", &LabelProduct::productTypeName),
    rec::opt("isFastMenu", &LabelProduct::isFastMenu),
    rec::opt("isMandortiyExtraProduct", &LabelProduct::isMandortiyExtraProduct),
    rec::opt("isReleaseOrder", &LabelProduct::isReleaseOrder),
    rec::opt("addExtraProductID", &LabelProduct::addExtraProductID),
    rec::opt("addLabelProductID", &LabelProduct::addLabelProductID),
    rec::opt("preparationTime", &LabelProduct::preparationTime),
    rec::opt("isCookType", &LabelProduct::isCookType), rec::opt("cookTypeID", &LabelProduct::cookTypeID),
    rec::opt("isDefault", &LabelProduct::isDefault), rec::opt("selected", &LabelProduct::selected),
    rec::req("amount", &LabelProduct::amount), rec::opt("nameLangValue", &LabelProduct::nameLangValue),
    rec::opt("contentLangValue", &LabelProduct::contentLangValue),
    rec::req("branchID", &LabelProduct::branchID));
}  // namespace

LabelProduct LabelProduct::fromJson(rec::Element e) {
  return rec::readIndexed(e, "LabelProduct", kLabelProductFields);
}

rec::Json LabelProduct::toJson() const {
  return rec::writeFields(*this, kLabelProductFields);
}
