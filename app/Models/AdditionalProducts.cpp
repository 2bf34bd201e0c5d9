#include "Models/AdditionalProducts.h"

using rec::Need;

AdditionalProducts AdditionalProducts::fromJson(rec::Element e) {
  rec::Reader r(e, "AdditionalProducts");
  AdditionalProducts a;
  r.req("id", a.id);
  r.req("parentProductID", a.parentProductID);
  r.opt("color", a.color);
  r.opt("productName", a.productName);
  r.req("productID", a.productID);
  r.req("categoryID", a.categoryID);
  r.opt("categoryName", a.categoryName);
  r.req("status", a.status);
  r.req("companyID", a.companyID);
  r.req("serviceTypeID", a.serviceTypeID);
  r.opt("serviceTypeName", a.serviceTypeName);
  r.realOnly("quantity", a.quantity, Need::Optional);
  r.list("additionalProducts", a.additionalProducts, Need::Optional);
  return a;
}

rec::Json AdditionalProducts::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["parentProductID"] = parentProductID;
  j["productName"] = productName;
  j["productID"] = productID;
  j["color"] = color;
  j["categoryID"] = categoryID;
  j["categoryName"] = categoryName;
  j["status"] = status;
  j["companyID"] = companyID;
  j["serviceTypeID"] = serviceTypeID;
  j["serviceTypeName"] = serviceTypeName;
  j["quantity"] = quantity;
  return j;
}
