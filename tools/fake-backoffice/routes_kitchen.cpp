#include "routes_kitchen.h"

#include <QDateTime>
#include <QTimer>
#include <algorithm>

#include "route_helpers.h"
#include "routes_orders.h"
#include "routes_print.h"

using rec::Json;

namespace {

std::string nowText() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString();
}

using fakeroutes::idOf;
using fakeroutes::textOf;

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

Json message(const FakeBackOffice& office, int processType, const std::string& values) {
  return fakeroutes::hubMessage(office, processType, values);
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
  // Open sales and sales already paid: the kitchen cooks until it marks them ready.
  std::vector<std::pair<std::int64_t, const Json*>> cooking;
  for (const auto& [checksId, sale] : orders->sales) cooking.emplace_back(checksId, &sale);
  for (const auto& [checksId, sale] : orders->closedSales) cooking.emplace_back(checksId, &sale);
  for (const auto& [checksId, salePtr] : cooking) {
    const Json& sale = *salePtr;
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
    out["checks"].push_back(
        Json{{"id", checksId},
             {"vendorTypeID", idOf(sale, "vendorTypeID") == 0 ? 1 : idOf(sale, "vendorTypeID")},
             {"checkNo", std::to_string(idOf(sale, "checkNo"))},
             {"customerName", customerNameOf ? customerNameOf(sale) : std::string()},
             {"tableName", tableNameOf(o.seed().tables, sale)},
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

std::string KitchenRoutes::checkNumber(std::int64_t checkId) const {
  for (const Json& c : checks)
    if (idOf(c, "id") == checkId) {
      const auto it = c.find("checkNo");
      if (it == c.end()) return {};
      return it->is_string() ? it->get<std::string>() : it->dump();
    }
  if (orders) {
    auto open = orders->sales.find(checkId);
    const Json* sale = open != orders->sales.end() ? &open->second : nullptr;
    if (!sale)
      if (auto closed = orders->closedSales.find(checkId); closed != orders->closedSales.end())
        sale = &closed->second;
    if (sale) return std::to_string(idOf(*sale, "checkNo"));
  }
  return {};
}

bool KitchenRoutes::setReady(std::int64_t checkId, std::optional<std::int64_t> lineId, bool ready) {
  bool known = false;
  for (Json& c : checks) {
    if (idOf(c, "id") != checkId) continue;
    for (Json& l : c["orderItems"]) {
      if (lineId && idOf(l, "id") != *lineId) continue;
      l["isready"] = ready;
      known = true;
    }
  }
  // The display lists paid sales too (a paid take-away or package order
  // still cooks): they are marked ready alike.
  if (orders)
    if (const Json* sale = orders->anySale(checkId)) {
      if (!lineId) {
        known = true;
      } else {
        for (const Json& check : listOf(*sale, "check"))
          for (const Json& order : listOf(check, "orders"))
            for (const Json& line : listOf(order, "ordersItem"))
              if (idOf(line, "id") == *lineId) known = true;
      }
    }
  if (!known) return false;
  if (!lineId) {
    readyChecks.insert(checkId);
  } else if (ready) {
    readyLines.insert(*lineId);
  } else {
    readyLines.erase(*lineId);
  }
  return true;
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
            c[key] = QDateTime::currentDateTime()
                         .addSecs(60 * c[key].get<int>())
                         .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
                         .toStdString();
  }

  office.route("GET", "/api/kitchendisplay/gets", [state](const FakeRequest&, const FakeSession*) {
    return FakeBackOffice::ok(state->display());
  });

  // PUT .../update_orderstatus/{check} and .../update_orderstatus/{check}/{line}/{1|0}
  office.routePrefix(
      "PUT", "/api/kitchendisplay/update_orderstatus/", [state](const FakeRequest& r, const FakeSession*) {
        const QStringList parts = r.path.split(QLatin1Char('/'), Qt::SkipEmptyParts).mid(3);
        std::vector<std::int64_t> ids;
        for (const QString& p : parts) {
          bool ok = false;
          ids.push_back(p.toLongLong(&ok));
          if (!ok) return FakeBackOffice::invalid(QStringLiteral("Geçersiz istek"));
        }
        bool known = false;
        if (ids.size() == 1) {
          known = state->setReady(ids[0], std::nullopt, true);
        } else if (ids.size() == 3 && (ids[2] == 0 || ids[2] == 1)) {
          known = state->setReady(ids[0], ids[1], ids[2] == 1);
        } else {
          return FakeBackOffice::invalid(QStringLiteral("Geçersiz istek"));
        }
        if (!known) return FakeBackOffice::invalid(QStringLiteral("Sipariş bulunamadı"), 200);
        if (state->pushOnChange) {
          // A whole check ready is called on the order-ready board by its number.
          const std::string number = ids.size() == 1 ? state->checkNumber(ids[0]) : std::string();
          QTimer::singleShot(0, state->office, [state, number] {
            state->pushKitchen(16);
            if (!number.empty()) state->pushSequence(number);
          });
        }
        return FakeBackOffice::ok(true);
      });
  office.routePrefix("PUT", "/api/kitchendisplay/call_waiter/",
                     [state](const FakeRequest& r, const FakeSession*) {
                       const std::int64_t user = lastId(r.path);
                       if (user < 0) return FakeBackOffice::invalid(QStringLiteral("Geçersiz istek"));
                       state->waiterCalls.push_back(user);
                       // The waiter's own terminals hear the call.
                       if (state->pushOnChange)
                         if (const SeedUser* u = state->office->seed().userById(static_cast<int>(user))) {
                           const std::string guid = textOf(u->user, "guid");
                           if (!guid.empty())
                             state->office->hub().pushText(QStringLiteral("ReceiveMessage"),
                                                           message(*state->office, 5, "").dump(),
                                                           QString::fromStdString(guid));
                         }
                       return FakeBackOffice::ok(true);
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
    std::set<std::int64_t> listed;
    for (const Json& t : state->fireUp)
      for (const Json& c : listOf(t, "fireUpCategory"))
        for (const Json& f : listOf(c, "fireUp")) {
          if (!fired.count(idOf(f, "orderItemID"))) continue;
          if (idOf(f, "orderID") != order || idOf(f, "checksID") != check)
            return FakeBackOffice::invalid(QStringLiteral("Ürün bu siparişe ait değil"));
          listed.insert(idOf(f, "orderItemID"));
        }
    // The others are held lines of the open sales (the Order page's release).
    std::vector<Json*> held;
    for (std::int64_t id : fired) {
      if (listed.count(id)) continue;
      Json* line = state->orders ? state->orders->findLine(check, id) : nullptr;
      if (!line) return FakeBackOffice::invalid(QStringLiteral("Ürün bulunamadı"));
      held.push_back(line);
    }
    for (Json* line : held) (*line)["isReleaseOrder"] = false;
    if (!held.empty()) {
      const Json tables{
          {"UserGUID", ""},   {"CompanyGUID", state->office->seed().companyGuid().toStdString()},
          {"ProcessType", 2}, {"ProcessValue", ""},
          {"Values", ""},     {"sound_id", 2}};
      state->office->hub().pushText("ReceiveMessage", tables.dump());
    }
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
        if (state->pushOnChange) state->pushKitchen(16);
      });
    });
  }
  return *state;
}
