#include "routes_floor.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "route_helpers.h"

namespace {

using Json = rec::Json;

using fakeroutes::withDefaults;

int intOf(const Json& j, const char* key, int fallback = 0) {
  if (!j.is_object() || !j.contains(key) || !j[key].is_number_integer()) return fallback;
  return j[key].get<int>();
}

Json tableDefaults() {
  return Json{{"transferedTableName", ""},
              {"isPoolActive", false},
              {"id", 0},
              {"fireUpProductQuantity", 0},
              {"netAmount", 0.0},
              {"name", ""},
              {"adultPax", 0},
              {"childPax", 0},
              {"courrierProviderAutoAssignmentDuration", 0},
              {"orderUsers", ""},
              {"menuID", nullptr},
              {"guid", nullptr},
              {"companyID", 1},
              {"userID", 0},
              {"userName", ""},
              {"customerName", ""},
              {"capacity", 4},
              {"status", 1},
              {"isDefaultMenuID", 0},
              {"parentID", 0},
              {"productPriceTagID", 1},
              {"productPriceTagName", nullptr},
              {"pictureFile", nullptr},
              {"shortUrl", nullptr},
              {"tableStatusID", 1},
              {"activeUserName", nullptr},
              {"vendorTypeID", 1},
              {"branchID", 1},
              {"activeUserID", 0},
              {"tableCreateDate", nullptr},
              {"lastOrderDate", nullptr},
              {"parentTable", Json::array()}};
}

Json vendorOrderDefaults() {
  return Json{{"id", 0},
              {"checkNo", 0},
              {"createDate", QDateTime::currentDateTime().toString(Qt::ISODate).toStdString()},
              {"paymentRequestTypeName", ""},
              {"customerName", ""},
              {"amount", 0.0},
              {"netAmount", 0.0},
              {"vendorDeliveryStatusID", 2},
              {"customerID", 0},
              {"vendorTypeID", 3},
              {"vendorTypeName", ""},
              {"tableID", 0},
              {"orderCount", 1}};
}

// Times in a seed may be given as minutes before now ({"minutesAgo": 95}).
Json resolveDates(Json j) {
  for (const char* key : {"tableCreateDate", "lastOrderDate", "createDate"}) {
    if (!j.contains(key) || !j[key].is_object()) continue;
    const int minutes = intOf(j[key], "minutesAgo");
    j[key] = QDateTime::currentDateTime().addSecs(-60LL * minutes).toString(Qt::ISODate).toStdString();
  }
  return j;
}

}  // namespace

Json FloorRoutes::completeTable(const Json& table, int parentId) {
  Json t = withDefaults(tableDefaults(), resolveDates(table));
  if (parentId != 0) t["parentID"] = parentId;
  const int id = intOf(t, "id");
  if (intOf(t, "parentID") <= 0) {
    Json children = Json::array();
    for (const auto& c : t["parentTable"]) {
      Json child = completeTable(c, id);
      if (!c.contains("vendorTypeID")) child["vendorTypeID"] = t["vendorTypeID"];
      if (!c.contains("productPriceTagID")) child["productPriceTagID"] = t["productPriceTagID"];
      children.push_back(std::move(child));
    }
    t["parentTable"] = std::move(children);
  } else {
    t["parentTable"] = Json::array();
  }
  return t;
}

Json FloorRoutes::completeVendorOrder(const Json& row) {
  Json r = withDefaults(vendorOrderDefaults(), resolveDates(row));
  if (!row.contains("netAmount")) r["netAmount"] = r["amount"];
  return r;
}

Json* FloorRoutes::table(int id) {
  if (!office) return nullptr;
  for (auto& area : office->seed().tables) {
    if (intOf(area, "id") == id) return &area;
    if (!area.contains("parentTable") || !area["parentTable"].is_array()) continue;
    for (auto& t : area["parentTable"])
      if (intOf(t, "id") == id) return &t;
  }
  return nullptr;
}

bool FloorRoutes::setTableField(int tableId, const std::string& key, const Json& value) {
  Json* t = table(tableId);
  if (!t) return false;
  (*t)[key] = value;
  return true;
}

void FloorRoutes::setFloor(const Json& areas) {
  Json floor = Json::array();
  for (const auto& a : areas) floor.push_back(completeTable(a, intOf(a, "parentID")));
  office->seed().tables = std::move(floor);
}

Json FloorRoutes::addVendorOrder(const Json& row) {
  Json full = completeVendorOrder(row);
  if (intOf(full, "id") == 0) full["id"] = 5000 + static_cast<int>(vendorOrders.size());
  if (intOf(full, "checkNo") == 0) full["checkNo"] = 1 + static_cast<int>(vendorOrders.size());
  vendorOrders.push_back(full);
  return full;
}

Json FloorRoutes::putVendorOrder(const Json& row) {
  for (auto& existing : vendorOrders) {
    if (intOf(existing, "id") != intOf(row, "id")) continue;
    Json full = completeVendorOrder(row);
    full["vendorDeliveryStatusID"] = existing["vendorDeliveryStatusID"];
    existing = full;
    return full;
  }
  return addVendorOrder(row);
}

int FloorRoutes::pushProcess(int processType) {
  const Json message{{"UserGUID", ""},
                     {"CompanyGUID", office->seed().companyGuid().toStdString()},
                     {"ProcessType", processType},
                     {"ProcessValue", ""},
                     {"Values", ""},
                     {"sound_id", 2}};
  return office->hub().pushText("ReceiveMessage", message.dump());
}

FloorRoutes& addFloorRoutes(FakeBackOffice& office) {
  auto* state = new FloorRoutes;
  state->office = &office;
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  const Json seed = fakeroutes::optionalSeedFile(office, QStringLiteral("floor.json"));
  if (seed.is_object()) {
    if (seed.contains("areas") && seed["areas"].is_array())
      for (const auto& a : seed["areas"]) office.seed().tables.push_back(FloorRoutes::completeTable(a, 0));
    if (seed.contains("quickSales") && seed["quickSales"].is_array())
      for (const auto& r : seed["quickSales"]) state->addVendorOrder(r);
  }

  office.route("GET", "/api/drawer/open", [state](const FakeRequest&, const FakeSession*) {
    ++state->drawerOpens;
    return FakeBackOffice::ok(true);
  });
  office.route("POST", "/api/order/GetVendorOrderAll", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    const int type = intOf(body, "vendorTypeID");
    const int status = intOf(body, "vendorDeliveryStatusID");
    Json list = Json::array();
    for (const auto& row : state->vendorOrders) {
      const int rowType = intOf(row, "vendorTypeID");
      const int rowStatus = intOf(row, "vendorDeliveryStatusID");
      const bool typeOk = type == 0 ? rowType != 3 : rowType == type;
      // The new take-away and package orders come with the prepared and the
      // cancelled ones; the waiting quick sales with the cancelled ones.
      const bool cancelled = rowStatus == 6 || rowStatus == 7;
      const bool statusOk = rowStatus == status || (status == 2 && type == 3 && rowStatus == 6) ||
                            (status == 1 && type != 3 && (rowStatus == 9 || cancelled));
      if (typeOk && statusOk) list.push_back(row);
    }
    return FakeBackOffice::ok(list);
  });
  return *state;
}
