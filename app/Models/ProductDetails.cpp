#include "Models/ProductDetails.h"

using rec::Need;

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

Pictures Pictures::fromJson(rec::Element e) {
  rec::Reader r(e, "Pictures");
  Pictures p;
  r.req("companyID", p.companyID);
  r.req("isDefault", p.isDefault);
  r.req("id", p.id);
  r.req("status", p.status);
  r.nul("tableName", p.tableName);
  r.req("rowID", p.rowID);
  r.nul("fileName", p.fileName);
  r.req("mediaType", p.mediaType);
  return p;
}

rec::Json Pictures::toJson() const {
  rec::Json j;
  j["companyID"] = companyID;
  j["isDefault"] = isDefault;
  j["id"] = id;
  j["status"] = status;
  j["tableName"] = tableName;
  j["rowID"] = rowID;
  j["fileName"] = fileName;
  j["mediaType"] = mediaType;
  return j;
}

ProductSalesHours ProductSalesHours::fromJson(rec::Element e) {
  rec::Reader r(e, "ProductSalesHours");
  ProductSalesHours h;
  r.req("id", h.id);
  r.req("salesHours", h.salesHours);
  r.req("weekDaysID", h.weekDaysID);
  r.req("productID", h.productID);
  return h;
}

rec::Json ProductSalesHours::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["salesHours"] = salesHours;
  j["weekDaysID"] = weekDaysID;
  j["productID"] = productID;
  return j;
}

ScaleDefault ScaleDefault::fromJson(rec::Element e) {
  rec::Reader r(e, "ScaleDefault");
  ScaleDefault s;
  r.req("id", s.id);
  r.req("branch_id", s.branch_id);
  r.req("product_id", s.product_id);
  r.req("scale_id", s.scale_id);
  r.opt("name", s.name);
  return s;
}

rec::Json ScaleDefault::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["branch_id"] = branch_id;
  j["product_id"] = product_id;
  j["scale_id"] = scale_id;
  j["name"] = name;
  return j;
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
