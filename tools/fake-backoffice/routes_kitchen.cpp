#include "routes_kitchen.h"

#include <algorithm>

#include <QDateTime>
#include <QTimer>

#include "route_helpers.h"
#include "routes_orders.h"

using rec::Json;

namespace {

std::string nowText() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
}

std::int64_t idOf(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number_integer() ? it->get<std::int64_t>() : 0;
}

std::string textOf(const Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const Json& listOf(const Json& j, const char* key) {
  static const Json empty = Json::array();
  auto it = j.find(key);
  return it != j.end() && it->is_array() ? *it : empty;
}

// The name of a category of the seed catalogue (nested categories included).
std::string categoryName(const Json& categories, std::int64_t id) {
  for (const Json& c : categories) {
    if (idOf(c, "id") == id) return textOf(c, "name");
    std::string inner = categoryName(listOf(c, "subCategory"), id);
    if (!inner.empty()) return inner;
  }
  return {};
}

std::string tableName(const FakeBackOffice& office, std::int64_t tableId) {
  for (const Json& area : office.seed().tables) {
    if (idOf(area, "id") == tableId) return textOf(area, "name");
    for (const Json& t : listOf(area, "parentTable"))
      if (idOf(t, "id") == tableId) return textOf(t, "name");
  }
  return {};
}

Json message(const FakeBackOffice& office, int processType, const std::string& values) {
  return Json{{"UserGUID", ""},
              {"CompanyGUID", office.seed().companyGuid().toStdString()},
              {"ProcessType", processType},
              {"ProcessValue", ""},
              {"Values", values},
              {"sound_id", 2}};
}

// The last path segment as an id; -1 when it is none.
std::int64_t lastId(const QString& path) {
  bool ok = false;
  const std::int64_t v = path.section(QLatin1Char('/'), -1).toLongLong(&ok);
  return ok ? v : -1;
}

}  // namespace

Json KitchenRoutes::display() {
  Json out{{"checks", checks}, {"cancel_checks", cancelChecks}};
  if (!orders) return out;
  const FakeBackOffice& o = *office;
  for (const auto& [checksId, sale] : orders->sales) {
    if (readyChecks.count(checksId)) continue;
    Json items = Json::array();
    std::string lastOrder;
    for (const Json& check : listOf(sale, "check")) {
      for (const Json& order : listOf(check, "orders")) {
        const std::int64_t ordersId = idOf(order, "id");
        auto seen = firstSeen.find(ordersId);
        if (seen == firstSeen.end()) seen = firstSeen.emplace(ordersId, nowText()).first;
        lastOrder = std::max(lastOrder, seen->second);
        for (const Json& line : listOf(order, "ordersItem")) {
          std::string category = categoryName(o.seed().categories, idOf(line, "categoryID"));
          items.push_back(Json{{"id", idOf(line, "id")},
                               {"orderItemStatusID", idOf(line, "orderItemStatusID")},
                               {"user_id", idOf(order, "userID")},
                               {"isready", readyLines.count(idOf(line, "id")) != 0},
                               {"checksID", checksId},
                               {"note", textOf(line, "note")},
                               {"createDate", seen->second},
                               {"productID", idOf(line, "productID")},
                               {"quantity", line.value("quantity", 1.0)},
                               {"productName", textOf(line, "name")},
                               {"categoryName", category},
                               {"serviceTypeName", textOf(line, "serviceTypeName")}});
        }
      }
    }
    if (items.empty()) continue;
    out["checks"].push_back(Json{{"id", checksId},
                                 {"vendorTypeID", idOf(sale, "vendorTypeID") == 0 ? 1 : idOf(sale, "vendorTypeID")},
                                 {"checkNo", std::to_string(idOf(sale, "checkNo"))},
                                 {"customerName", ""},
                                 {"tableName", tableName(o, idOf(sale, "tableID"))},
                                 {"vendorNotes", textOf(sale, "vendorNotes")},
                                 {"lastOrderDate", lastOrder},
                                 {"orderDate", lastOrder},
                                 {"orderItems", items}});
  }
  return out;
}

void KitchenRoutes::pushKitchen(int processType, const std::string& values) {
  office->hub().pushText(QStringLiteral("KitchenDisplay"), message(*office, processType, values).dump());
}

void KitchenRoutes::pushSequence(const std::string& text) {
  office->hub().pushText(QStringLiteral("SequenceMatic"), message(*office, 19, text).dump());
}

void KitchenRoutes::refreshRoutes() {
  KitchenRoutes* state = this;
  auto changed = [state] {
    state->refreshRoutes();
    if (state->pushOnChange) state->pushKitchen(16);
  };
  const Json shown = display();
  for (const Json& check : listOf(shown, "checks")) {
    const std::int64_t checkId = idOf(check, "id");
    const QString base = QStringLiteral("/api/kitchendisplay/update_orderstatus/%1").arg(checkId);
    office->route("PUT", base, [state, checkId, changed](const FakeRequest&, const FakeSession*) {
      for (Json& c : state->checks)
        if (idOf(c, "id") == checkId)
          for (Json& line : c["orderItems"]) line["isready"] = true;
      state->readyChecks.insert(checkId);
      QTimer::singleShot(0, state->office, changed);
      return FakeBackOffice::ok(true);
    });
    for (const Json& line : listOf(check, "orderItems")) {
      const std::int64_t lineId = idOf(line, "id");
      for (int ready : {0, 1}) {
        office->route("PUT", base + QStringLiteral("/%1/%2").arg(lineId).arg(ready),
                      [state, checkId, lineId, ready, changed](const FakeRequest&, const FakeSession*) {
                        for (Json& c : state->checks)
                          if (idOf(c, "id") == checkId)
                            for (Json& l : c["orderItems"])
                              if (idOf(l, "id") == lineId) l["isready"] = ready == 1;
                        if (ready) {
                          state->readyLines.insert(lineId);
                        } else {
                          state->readyLines.erase(lineId);
                        }
                        QTimer::singleShot(0, state->office, changed);
                        return FakeBackOffice::ok(true);
                      });
      }
      const std::int64_t user = idOf(line, "user_id");
      office->route("PUT", QStringLiteral("/api/kitchendisplay/call_waiter/%1").arg(user),
                    [state](const FakeRequest& r, const FakeSession*) {
                      state->waiterCalls.push_back(lastId(r.path));
                      return FakeBackOffice::ok(true);
                    });
    }
  }
}

KitchenRoutes& addKitchenRoutes(FakeBackOffice& office, OrderRoutes* orders) {
  auto* state = new KitchenRoutes;
  state->office = &office;
  state->orders = orders;
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  const Json seed = fakeroutes::optionalSeedFile(office, QStringLiteral("kitchen.json"));
  if (seed.is_object()) {
    state->checks = listOf(seed, "checks");
    state->cancelChecks = listOf(seed, "cancel_checks");
    state->fireUp = listOf(seed, "fireUp");
    // The demo's dates are relative: "-12" is twelve minutes ago.
    for (Json* list : {&state->checks, &state->cancelChecks})
      for (Json& c : *list)
        for (const char* key : {"lastOrderDate", "orderDate"})
          if (c.contains(key) && c[key].is_number_integer())
            c[key] = QDateTime::currentDateTime().addSecs(60 * c[key].get<int>())
                         .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
                         .toStdString();
  }

  office.route("GET", "/api/kitchendisplay/gets", [state](const FakeRequest&, const FakeSession*) {
    state->refreshRoutes();
    return FakeBackOffice::ok(state->display());
  });

  office.route("POST", "/api/fireup/gets", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    if (!body.is_object()) return FakeBackOffice::invalid(QStringLiteral("Geçersiz istek"));
    const std::int64_t user = idOf(body, "userID");
    const std::int64_t table = idOf(body, "tableID");
    Json out = Json::array();
    for (const Json& t : state->fireUp) {
      if (table != 0 && idOf(t, "tableID") != table) continue;
      Json cats = Json::array();
      for (const Json& c : listOf(t, "fireUpCategory")) {
        Json items = Json::array();
        for (const Json& f : listOf(c, "fireUp"))
          if (user == 0 || idOf(f, "userID") == user) items.push_back(f);
        if (items.empty()) continue;
        Json cat = c;
        cat["fireUp"] = items;
        cats.push_back(cat);
      }
      if (cats.empty()) continue;
      Json copy = t;
      copy["fireUpCategory"] = cats;
      out.push_back(copy);
    }
    return FakeBackOffice::ok(out);
  });

  office.route("POST", "/api/fireup/set", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    if (!body.is_object() || !body.contains("orderItemID") || !body["orderItemID"].is_array())
      return FakeBackOffice::invalid(QStringLiteral("Geçersiz istek"));
    std::set<std::int64_t> fired;
    for (const Json& id : body["orderItemID"])
      if (id.is_number_integer()) fired.insert(id.get<std::int64_t>());
    // Every item must be one of the order and check named in the body.
    const std::int64_t order = idOf(body, "orderID");
    const std::int64_t check = idOf(body, "checksID");
    for (const Json& t : state->fireUp)
      for (const Json& c : listOf(t, "fireUpCategory"))
        for (const Json& f : listOf(c, "fireUp"))
          if (fired.count(idOf(f, "orderItemID")) && (idOf(f, "orderID") != order || idOf(f, "checksID") != check))
            return FakeBackOffice::invalid(QStringLiteral("Ürün bu siparişe ait değil"));
    state->fireUpSets.push_back(body);
    // Fired items leave the list; so do categories and tables left empty.
    Json tables = Json::array();
    for (Json t : state->fireUp) {
      Json cats = Json::array();
      for (Json c : listOf(t, "fireUpCategory")) {
        Json items = Json::array();
        for (const Json& f : listOf(c, "fireUp"))
          if (!fired.count(idOf(f, "orderItemID"))) items.push_back(f);
        if (items.empty()) continue;
        c["fireUp"] = items;
        cats.push_back(c);
      }
      if (cats.empty()) continue;
      t["fireUpCategory"] = cats;
      tables.push_back(t);
    }
    state->fireUp = tables;
    return FakeBackOffice::ok(true);
  });

  // A new order reaches the kitchen: the displays reload once it is stored.
  if (orders) {
    QObject::connect(&office, &FakeBackOffice::requestLogged, &office, [state](const QString& path) {
      if (path.compare(QStringLiteral("/api/order/new"), Qt::CaseInsensitive) != 0) return;
      QTimer::singleShot(0, state->office, [state] {
        state->refreshRoutes();
        if (state->pushOnChange) state->pushKitchen(16);
      });
    });
  }
  state->refreshRoutes();
  return *state;
}
