#include "Models/Stock/Warehouse.h"

Warehouse Warehouse::fromJson(rec::Element e) {
  rec::Reader r(e, "Warehouse");
  Warehouse w;
  r.req("id", w.id);
  r.req("isMainWarehouse", w.isMainWarehouse);
  r.nul("name", w.name);
  r.req("status", w.status);
  r.req("sort", w.sort);
  r.req("companyID", w.companyID);
  r.req("branchID", w.branchID);
  return w;
}

rec::Json Warehouse::toJson() const {
  rec::Json j = rec::Json::object();
  j["id"] = id;
  j["isMainWarehouse"] = isMainWarehouse;
  j["name"] = name;
  j["status"] = status;
  j["sort"] = sort;
  j["companyID"] = companyID;
  j["branchID"] = branchID;
  return j;
}

Warehouse Warehouse::named(std::string n) {
  Warehouse w;
  w.name = std::move(n);
  return w;
}

WarehouseParamater WarehouseParamater::forBranch(std::int64_t branch) {
  WarehouseParamater p;
  p.branchID = branch;
  return p;
}

rec::Json WarehouseParamater::toJson() const {
  rec::Json j = rec::Json::object();
  j["id"] = id;
  j["pageIndex"] = pageIndex;
  j["pageSize"] = pageSize;
  j["branchID"] = branchID;
  j["status"] = status;
  return j;
}
