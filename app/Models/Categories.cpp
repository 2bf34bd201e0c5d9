#include "Models/Categories.h"

Categories::NameLangValue Categories::NameLangValue::fromJson(rec::Element e) {
  rec::Reader r(e, "NameLangValue");
  NameLangValue v;
  r.opt("ID", v.ID);
  r.opt("RowID", v.RowID);
  r.opt("Status", v.Status);
  r.opt("TableName", v.TableName);
  r.opt("ColumnName", v.ColumnName);
  r.opt("LanguageID", v.LanguageID);
  r.opt("LanguageCode", v.LanguageCode);
  r.opt("Value", v.Value);
  r.opt("MainCategoryID", v.MainCategoryID);
  r.opt("CompanyID", v.CompanyID);
  return v;
}

rec::Json Categories::NameLangValue::toJson() const {
  rec::Json j;
  j["ID"] = ID;
  j["RowID"] = RowID;
  j["Status"] = Status;
  j["TableName"] = TableName;
  j["ColumnName"] = ColumnName;
  j["LanguageID"] = LanguageID;
  j["LanguageCode"] = LanguageCode;
  j["Value"] = Value;
  j["MainCategoryID"] = MainCategoryID;
  j["CompanyID"] = CompanyID;
  return j;
}

Categories Categories::fromJson(rec::Element e) {
  rec::Reader r(e, "Categories");
  Categories c;
  r.req("isStopSale", c.isStopSale);
  r.req("id", c.id);
  r.req("status", c.status);
  r.nul("color", c.color);
  r.req("parentID", c.parentID);
  r.req("sort", c.sort);
  r.opt("name", c.name);
  r.nul("parentName", c.parentName);
  r.nul("pictureFile", c.pictureFile);
  r.req("productCount", c.productCount);
  r.req("companyID", c.companyID);
  r.list("subCategory", c.subCategory, rec::Need::Optional);
  r.list("categoryName", c.categoryName, rec::Need::Optional);
  r.req("branchID", c.branchID);
  return c;
}

rec::Json Categories::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["status"] = status;
  j["parentID"] = parentID;
  j["sort"] = sort;
  j["name"] = name;
  j["parentName"] = parentName;
  j["pictureFile"] = pictureFile;
  j["productCount"] = productCount;
  j["color"] = color;
  j["companyID"] = companyID;
  j["subCategory"] = subCategory;
  j["branchID"] = branchID;
  return j;
}

rec::Json CategoryParameter::toJson() const {
  rec::Json j;
  j["id"] = 0;
  j["pageIndex"] = pageIndex;
  j["pageSize"] = pageSize;
  j["companyID"] = companyID;
  j["parentID"] = nullptr;
  j["langID"] = langID;
  j["status"] = status;
  j["branchID"] = branchID;
  return j;
}
