#include "routes_entry.h"

#include <string>

#include "routes_orders.h"

namespace {

using Json = rec::Json;

std::int64_t number(const Json& o, const char* key) {
  if (!o.is_object() || !o.contains(key) || !o[key].is_number()) return 0;
  return o[key].get<std::int64_t>();
}

std::string text(const Json& o, const char* key) {
  if (!o.is_object() || !o.contains(key) || !o[key].is_string()) return {};
  return o[key].get<std::string>();
}

// A customer in the shape the back office answers with.
Json customerRecord(const Json& body, std::int64_t id) {
  Json c = Json::object();
  c["id"] = id;
  c["name"] = text(body, "name");
  c["surname"] = text(body, "surname");
  c["companyName"] = text(body, "companyName");
  c["phone"] = text(body, "phone");
  c["gsm"] = text(body, "gsm");
  c["email"] = text(body, "email");
  c["customerTypeID"] = number(body, "customerTypeID");
  c["status"] = 1;
  c["customerAddress"] = Json::array();
  return c;
}

}  // namespace

void EntryRoutes::setPrintModes(int userId, const Json& rows) {
  Json filled = Json::array();
  int id = 1;
  for (const Json& row : rows) {
    Json r = row;
    if (!r.contains("id")) r["id"] = id;
    if (!r.contains("userID")) r["userID"] = userId;
    if (!r.contains("companyID")) r["companyID"] = office->seed().companyId();
    if (!r.contains("tableName")) r["tableName"] = nullptr;
    if (!r.contains("vendorTypeName")) r["vendorTypeName"] = nullptr;
    filled.push_back(std::move(r));
    ++id;
  }
  for (SeedUser& u : office->seed().users)
    if (u.id == userId) u.user["userPrintMode"] = filled;
}

EntryRoutes& addEntryRoutes(FakeBackOffice& office, OrderRoutes* orders, CustomerRoutes* customers) {
  auto* state = new EntryRoutes;
  state->office = &office;
  state->orders = orders;
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  office.route("POST", "/api/table/PrintBillV2", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    if (number(body, "checksID") <= 0)
      return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 200);
    state->bills.push_back(body);
    if (state->billRequested) state->billRequested(body);
    return FakeBackOffice::ok(nullptr);
  });

  if (!customers)
    office.route("POST", "/api/Customer/updatecustomer", [state](const FakeRequest& r, const FakeSession*) {
      const Json body = r.json();
      if (text(body, "name").empty())
        return FakeBackOffice::invalid(QStringLiteral("Müşteri adı boş olamaz"), 200);
      std::int64_t id = number(body, "id");
      if (id <= 0) id = state->nextCustomerId++;
      Json customer = customerRecord(body, id);
      bool replaced = false;
      for (Json& c : state->customers)
        if (number(c, "id") == id) {
          c = customer;
          replaced = true;
        }
      if (!replaced) state->customers.push_back(customer);
      return FakeBackOffice::ok(customer);
    });

  office.route("GET", "/api/order/movetotable", [state](const FakeRequest& r, const FakeSession*) {
    bool okChecks = false;
    bool okTable = false;
    const std::int64_t checksId = r.query.queryItemValue(QStringLiteral("checks_id")).toLongLong(&okChecks);
    const int tableId = r.query.queryItemValue(QStringLiteral("table_id")).toInt(&okTable);
    if (!okChecks || !okTable || checksId <= 0 || tableId <= 0)
      return FakeBackOffice::invalid(QStringLiteral("Geçersiz masa"), 200);
    OrderRoutes* orders = state->orders;
    if (!orders) return FakeBackOffice::ok(nullptr);
    Json* sale = orders->saleById(checksId);
    if (!sale) return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 200);
    if (!orders->table(tableId)) return FakeBackOffice::invalid(QStringLiteral("Masa bulunamadı"), 200);
    auto held = orders->saleOfTable.find(tableId);
    if (held != orders->saleOfTable.end() && held->second != checksId)
      return FakeBackOffice::invalid(QStringLiteral("Masa dolu"), 200);
    for (auto it = orders->saleOfTable.begin(); it != orders->saleOfTable.end();) {
      if (it->second == checksId) {
        orders->freeTable(it->first);
        it = orders->saleOfTable.erase(it);
      } else {
        ++it;
      }
    }
    (*sale)["tableID"] = tableId;
    (*sale)["vendorTypeID"] = 1;
    orders->seatSale(tableId, checksId);
    orders->pushTableStatus();
    return FakeBackOffice::ok(nullptr);
  });

  return *state;
}
