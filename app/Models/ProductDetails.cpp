#include "Models/ProductDetails.h"

#include "platform/json/Fields.h"

void ProductLangText::read(const rec::Reader& r) {
  r.req("id", id);
  r.req("rowID", rowID);
  r.req("status", status);
  r.nul("tableName", tableName);
  r.nul("columnName", columnName);
  r.req("languageID", languageID);
  r.nul("languageCode", languageCode);
  r.nul("value", value);
  r.req("mainCategoryID", mainCategoryID);
  r.req("companyID", companyID);
}

rec::Json ProductLangText::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["rowID"] = rowID;
  j["status"] = status;
  j["tableName"] = tableName;
  j["columnName"] = columnName;
  j["languageID"] = languageID;
  j["languageCode"] = languageCode;
  j["value"] = value;
  j["mainCategoryID"] = mainCategoryID;
  j["companyID"] = companyID;
  return j;
}

NameLangValue NameLangValue::fromJson(rec::Element e) {
  rec::Reader r(e, "NameLangValue");
  NameLangValue v;
  v.read(r);
  return v;
}

ContentLangValue ContentLangValue::fromJson(rec::Element e) {
  rec::Reader r(e, "ContentLangValue");
  ContentLangValue v;
  v.read(r);
  return v;
}

namespace {
constexpr auto kPicturesFields = rec::fields<Pictures>(
    rec::req("companyID", &Pictures::companyID), rec::req("isDefault", &Pictures::isDefault),
    rec::req("id", &Pictures::id), rec::req("status", &Pictures::status),
    rec::nul("tableName", &Pictures::tableName), rec::req("rowID", &Pictures::rowID),
    rec::nul("fileName", &Pictures::fileName), rec::req("mediaType", &Pictures::mediaType));
}  // namespace

Pictures Pictures::fromJson(rec::Element e) {
  return rec::readFields(e, "Pictures", kPicturesFields);
}

rec::Json Pictures::toJson() const {
  return rec::writeFields(*this, kPicturesFields);
}

namespace {
constexpr auto kProductSalesHoursFields = rec::fields<ProductSalesHours>(
    rec::req("id", &ProductSalesHours::id), rec::req("salesHours", &ProductSalesHours::salesHours),
    rec::req("weekDaysID", &ProductSalesHours::weekDaysID),
    rec::req("productID", &ProductSalesHours::productID));
}  // namespace

ProductSalesHours ProductSalesHours::fromJson(rec::Element e) {
  return rec::readFields(e, "ProductSalesHours", kProductSalesHoursFields);
}

rec::Json ProductSalesHours::toJson() const {
  return rec::writeFields(*this, kProductSalesHoursFields);
}

namespace {
constexpr auto kScaleDefaultFields = rec::fields<ScaleDefault>(
    rec::req("id", &ScaleDefault::id), rec::req("branch_id", &ScaleDefault::branch_id),
    rec::req("product_id", &ScaleDefault::product_id), rec::req("scale_id", &ScaleDefault::scale_id),
    rec::opt("name", &ScaleDefault::name));
}  // namespace

ScaleDefault ScaleDefault::fromJson(rec::Element e) {
  return rec::readFields(e, "ScaleDefault", kScaleDefaultFields);
}

rec::Json ScaleDefault::toJson() const {
  return rec::writeFields(*this, kScaleDefaultFields);
}

SetMenuProduct SetMenuProduct::fromJson(rec::Element e) {
  rec::Reader r(e, "SetMenuProduct");
  SetMenuProduct m;
  r.opt("id", m.id);
  r.opt("productID", m.productID);
  r.opt("parentProductID", m.parentProductID);
  r.optNul("productName", m.productName);
  r.opt("serviceTypeID", m.serviceTypeID);
  r.opt("selectTypeID", m.selectTypeID);
  r.optNul("serviceTypeName", m.serviceTypeName);
  r.opt("categoryID", m.categoryID);
  r.opt("factor", m.factor);
  r.opt("productChoiceDifferentPrice", m.productChoiceDifferentPrice);
  r.opt("isDefault", m.isDefault);
  r.opt("isDefault", m.selected);  // a member starts selected when it is the default
  r.opt("status", m.status);
  return m;
}

rec::Json SetMenuProduct::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["productID"] = productID;
  j["parentProductID"] = parentProductID;
  j["productName"] = productName;
  j["serviceTypeID"] = serviceTypeID;
  j["selectTypeID"] = selectTypeID;
  j["serviceTypeName"] = serviceTypeName;
  j["categoryID"] = categoryID;
  j["factor"] = factor;
  j["productChoiceDifferentPrice"] = productChoiceDifferentPrice;
  j["isDefault"] = isDefault;
  j["selected"] = selected;
  j["status"] = status;
  return j;
}
