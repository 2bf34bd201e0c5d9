#include "Models/ProductPriceTag.h"

ProductPriceTag ProductPriceTag::fromJson(rec::Element e) {
  rec::Reader r(e, "ProductPriceTag");
  ProductPriceTag t;
  r.req("id", t.id);
  r.nul("tag", t.tag);
  r.req("status", t.status);
  r.req("companyID", t.companyID);
  r.nul("code", t.code);
  r.req("branchID", t.branchID);
  return t;
}

rec::Json ProductPriceTag::toJson() const {
  rec::Json j = rec::Json::object();
  j["id"] = id;
  j["tag"] = tag ? rec::Json(*tag) : rec::Json();
  j["status"] = status;
  j["companyID"] = companyID;
  j["code"] = code ? rec::Json(*code) : rec::Json();
  j["branchID"] = branchID;
  return j;
}

rec::Json ChangepricetagParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["priceTagID"] = priceTagID;
  j["langID"] = langID;
  j["tableID"] = tableID;
  j["checkID"] = checkID;
  j["checksID"] = checksID;
  return j;
}
