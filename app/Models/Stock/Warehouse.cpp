#include "Models/Stock/Warehouse.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kWarehouseFields = rec::fields<Warehouse>(
    rec::req("id", &Warehouse::id), rec::req("isMainWarehouse", &Warehouse::isMainWarehouse),
    rec::nul("name", &Warehouse::name), rec::req("status", &Warehouse::status),
    rec::req("sort", &Warehouse::sort), rec::req("companyID", &Warehouse::companyID),
    rec::req("branchID", &Warehouse::branchID));
}  // namespace

Warehouse Warehouse::fromJson(rec::Element e) {
  return rec::readFields(e, "Warehouse", kWarehouseFields);
}

rec::Json Warehouse::toJson() const {
  return rec::writeFields(*this, kWarehouseFields);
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
