/*
 * Answers the Order page's line, sale and table actions by editing, in place, the JSON of the open
 * sales that OrderRoutes holds. A line action reads the body, finds the line with saleWithLine,
 * checks the request, edits the line and hands the sale to `changed`, which renews the totals and
 * tells the hub. Actions that end a sale call `closeAndTell` for it. The handlers share one
 * ActionRoutes, which holds the status log and the refund callback. Places found in a sale go
 * stale once its lists grow or shrink, so the handlers read what they need first.
 */
#include "routes_actions.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

#include "route_helpers.h"
#include "routes_floor.h"
#include "routes_orders.h"

namespace {

using Json = rec::Json;

using fakeroutes::idOf;

// A missing key, another type or a body that is no object gives the fallback instead of an
// exception. Callers pick a fallback their own check deals with: UpdatePrice passes -1, which it
// then refuses as a price.
double number(const Json& j, const char* key, double fallback = 0) {
  if (j.is_object() && j.contains(key) && j[key].is_number()) return j[key].get<double>();
  return fallback;
}

std::string text(const Json& j, const char* key) {
  if (j.is_object() && j.contains(key) && j[key].is_string()) return j[key].get<std::string>();
  return {};
}

// The result is a copy, so edits to it do not reach the sale. A missing list comes back as an
// empty array, and a loop over it does not run.
Json list(const Json& j, const char* key) {
  if (j.is_object() && j.contains(key) && j[key].is_array()) return j[key];
  return Json::array();
}

// A refusal: HTTP 200, one validation message, envelope status 400.
FakeReply refused(const QString& message) {
  FakeReply r;
  r.body = FakeBackOffice::envelope(nullptr, {message}, 0, 400);
  return r;
}

// Where a line sits: its list and index within it.
struct LinePlace {
  // `list` and `index` hold until that list next grows or shrinks; after that line() may give
  // another line or run past the end.
  Json* list = nullptr;
  std::size_t index = 0;
  // The order in which the search began, also when the line was found deeper, in a member list of
  // another line.
  Json* order = nullptr;
  Json& line() const { return (*list)[index]; }
};

// Searches depth first: a line is compared before its members, the first match wins, and `out`
// stays untouched when nothing matches. `order` is passed down unchanged, so a nested line still
// knows its order.
bool findIn(Json& lines, std::int64_t id, Json* order, LinePlace& out) {
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (idOf(lines[i], "id") == id) {
      out = LinePlace{&lines, i, order};
      return true;
    }
    // contains() comes first because [] on a non-const object would add a null "ordersItems" to
    // each line the search passes.
    if (lines[i].contains("ordersItems") && lines[i]["ordersItems"].is_array() &&
        findIn(lines[i]["ordersItems"], id, order, out))
      return true;
  }
  return false;
}

// The sale is taken by reference because the place found points into it; a place in a copy would
// dangle, and edits through it would be lost.
bool findLine(Json& sale, std::int64_t id, LinePlace& out) {
  if (!sale.contains("check")) return false;
  for (auto& c : sale["check"])
    for (auto& o : c["orders"])
      if (findIn(o["ordersItem"], id, &o, out)) return true;
  return false;
}

// The sale holding a line: the given sale first, then every open sale.
Json* saleWithLine(OrderRoutes& orders, std::int64_t checksId, std::int64_t lineId, LinePlace& place) {
  // A checksID that does not hold the line is no error while some open sale does. Callers must
  // therefore go on with the sale returned here and not with the id from the body.
  if (Json* s = orders.saleById(checksId); s && findLine(*s, lineId, place)) return s;
  for (auto& [id, sale] : orders.sales)
    if (findLine(sale, lineId, place)) return &sale;
  return nullptr;
}

// Removes the line and every line of its order that hangs below it by "parentID".
void removeWithSubLines(LinePlace place) {
  // The id is read before the erase, which moves the next line into `index`.
  const std::int64_t id = idOf(place.line(), "id");
  place.list->erase(place.list->begin() + static_cast<std::ptrdiff_t>(place.index));
  if (!place.order) return;
  Json& top = (*place.order)["ordersItem"];
  std::vector<std::int64_t> gone{id};
  for (std::size_t k = 0; k < gone.size(); ++k) {
    for (std::size_t i = 0; i < top.size();) {
      // After an erase the next line has slid into `i`, so the index stays. The second test keeps
      // a line that names itself as its parent from counting as its own sub-line.
      if (idOf(top[i], "parentID") == gone[k] && idOf(top[i], "id") != gone[k]) {
        gone.push_back(idOf(top[i], "id"));
        top.erase(top.begin() + static_cast<std::ptrdiff_t>(i));
      } else {
        ++i;
      }
    }
  }
}

// Quantities are doubles, so 0.1 + 0.2 has to count as 0.3, which == would deny.
bool eq(double a, double b) {
  return std::fabs(a - b) < 1e-9;
}

}  // namespace

// Must run before the line is changed or removed, as the names are read from it. `quantity` and
// `amount` describe the part acted on, not the whole line. Without a session the user name stays
// empty, and without a known table so does the table name.
void ActionRoutes::logStatus(int status, const Json& sale, const Json& line, double quantity, double amount,
                             const Json& body, const FakeSession* s) {
  std::string user;
  if (const SeedUser* u = s ? office->seed().userById(s->userId) : nullptr) user = text(u->user, "userName");
  std::string tableName;
  if (const Json* t = orders->table(static_cast<int>(idOf(sale, "tableID")))) tableName = text(*t, "name");
  std::string note = text(body, "reasonNote");
  if (note.empty()) note = text(body, "note");
  // The amount is rounded to two decimals here: one piece out of three that cost 10 together is
  // logged as 3.33.
  statusLog.push_back(
      Json{{"status", status},
           {"createDate",
            QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")).toStdString()},
           {"quantity", quantity},
           {"amount", std::round(amount * 100.0) / 100.0},
           {"branchName", text(office->seed().branch, "name")},
           {"userName", user},
           {"serviceTypeName", text(line, "serviceTypeName")},
           {"productName", text(line, "name")},
           {"checksID", idOf(sale, "id")},
           {"reasonNote", note},
           {"tableName", tableName}});
}

ActionRoutes& addActionRoutes(FakeBackOffice& office, OrderRoutes& orders, bool fireUp) {
  auto* state = new ActionRoutes;
  state->office = &office;
  state->orders = &orders;
  // The handlers hold the bare pointer, so the state has to last as long as the office. QObject
  // emits destroyed from its own destructor, when the FakeBackOffice part is already gone, so this
  // lambda touches the state alone.
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  // After a change of a sale: its total, its tables' amounts, the floors.
  auto changed = [state](Json& sale) {
    OrderRoutes& o = *state->orders;
    // The total is set first because the tables below copy it. More than one table may map to the
    // sale, so the loop goes on after a match.
    sale["amount"] = OrderRoutes::saleTotal(sale);
    for (const auto& [table, id] : o.saleOfTable)
      if (id == idOf(sale, "id"))
        if (Json* t = o.table(table)) (*t)["netAmount"] = sale["amount"];
    const Json message{{"UserGUID", ""},   {"CompanyGUID", state->office->seed().companyGuid().toStdString()},
                       {"ProcessType", 2}, {"ProcessValue", ""},
                       {"Values", ""},     {"sound_id", 2}};
    state->office->hub().pushText("ReceiveMessage", message.dump());
  };
  // Takes an id and not a reference, because the sale is closed in here; a caller should not use
  // its own pointer to that sale afterwards.
  auto closeAndTell = [state](std::int64_t checksId) {
    state->orders->closeSale(checksId);
    const Json message{{"UserGUID", ""},   {"CompanyGUID", state->office->seed().companyGuid().toStdString()},
                       {"ProcessType", 2}, {"ProcessValue", ""},
                       {"Values", ""},     {"sound_id", 2}};
    state->office->hub().pushText("ReceiveMessage", message.dump());
  };

  office.route("POST", "/api/order/UpdatePrice", [state, changed](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    const double price = number(body, "amount", -1);
    if (!(price > 0)) return refused(QStringLiteral("Geçersiz fiyat"));
    LinePlace place;
    Json* sale = saleWithLine(*state->orders, idOf(body, "checksID"), idOf(body, "orderID"), place);
    if (!sale) return refused(QStringLiteral("Ürün bulunamadı"));
    Json& line = place.line();
    // The line's amount covers its whole quantity: a price of 12.5 on a quantity of 2 gives 25. A
    // line without a quantity counts as 1.
    line["amount"] = price * number(line, "quantity", 1);
    if (!text(body, "reasonNote").empty()) line["note"] = text(body, "reasonNote");
    changed(*sale);
    return FakeBackOffice::ok(nullptr);
  });

  // Treat and waste: the quantity taken from the line becomes a line of its
  // own with the status and no amount; the whole line simply changes.
  auto markLine = [state, changed](const FakeRequest& r, const FakeSession* s, int status) {
    const Json body = r.json();
    const double q = number(body, "quantity");
    LinePlace place;
    Json* sale = saleWithLine(*state->orders, idOf(body, "checksID"), idOf(body, "orderID"), place);
    if (!sale) return refused(QStringLiteral("Ürün bulunamadı"));
    Json& line = place.line();
    // A line that already carries a status is refused, so it cannot be treated or wasted twice.
    if (idOf(line, "orderItemStatusID") != 0) return refused(QStringLiteral("Ürün üzerinde işlem yapılamaz"));
    const double have = number(line, "quantity", 1);
    // The small margin lets a quantity through that exceeds the line's by rounding alone; eq()
    // below then takes it as the whole line.
    if (!(q > 0) || q > have + 1e-9) return refused(QStringLiteral("Miktar hatalı"));
    // Logged before the edit, since the amount is about to become 0. For a line of 3 at 30 and a
    // quantity of 1 the log gets 30 / 3 * 1 = 10.
    state->logStatus(status, *sale, line, q, number(line, "amount") / have * q, body, s);
    if (eq(q, have)) {
      line["orderItemStatusID"] = status;
      line["amount"] = 0.0;
    } else {
      // The unit price is worked out while quantity and amount still belong together. Taking 1
      // from a line of 3 at 30 gives a unit of 10, a new line of 1 at 0, and leaves 2 at 20.
      const double unit = number(line, "amount") / have;
      Json part = line;
      // The copy needs an id of its own, or findIn would keep returning the first of the two
      // lines. Its member list is emptied below, so the members stay with the original line.
      part["id"] = state->orders->nextItemId++;
      part["orderItemKey"] = "k" + std::to_string(idOf(part, "id"));
      part["quantity"] = q;
      part["amount"] = 0.0;
      part["orderItemStatusID"] = status;
      part["ordersItems"] = Json::array();
      line["quantity"] = have - q;
      line["amount"] = unit * (have - q);
      // The insert comes last because it may move the array's elements, after which `line`
      // dangles. `sale` stays good, as the list lies inside it.
      place.list->insert(place.list->begin() + static_cast<std::ptrdiff_t>(place.index) + 1, part);
    }
    changed(*sale);
    return FakeBackOffice::ok(nullptr);
  };
  office.route("POST", "/api/order/SaveTreat",
               [markLine](const FakeRequest& r, const FakeSession* s) { return markLine(r, s, 2); });
  office.route("POST", "/api/order/SaveWantage",
               [markLine](const FakeRequest& r, const FakeSession* s) { return markLine(r, s, 3); });

  office.route(
      "POST", "/api/order/SaveRefound", [state, changed](const FakeRequest& r, const FakeSession* s) {
        const Json body = r.json();
        const double q = number(body, "quantity");
        LinePlace place;
        Json* sale = saleWithLine(*state->orders, idOf(body, "checksID"), idOf(body, "orderID"), place);
        if (!sale) return refused(QStringLiteral("Ürün bulunamadı"));
        Json& line = place.line();
        const double have = number(line, "quantity", 1);
        if (!(q > 0) || q > have + 1e-9) return refused(QStringLiteral("Miktar hatalı"));
        state->logStatus(1, *sale, line, q, number(line, "amount") / have * q, body, s);
        // A line with members is not split: refunding 1 of 3 then takes the whole line. If
        // "ordersItems" is absent, [] adds it as null, and null counts as empty.
        const bool whole = eq(q, have) || !line["ordersItems"].empty();
        // The kitchen hears what was taken back: the line with the quantity
        // returned (and its members when it leaves whole).
        if (state->refunded) {
          // The callback gets a copy with the returned share, while the sale still holds the line
          // as it was. Refunding 1 from 3 at 30 reports 1 at 10, and the sale keeps 2 at 20.
          Json returned = line;
          returned["quantity"] = whole ? have : q;
          returned["amount"] = whole ? number(line, "amount") : number(line, "amount") / have * q;
          if (!whole) returned["ordersItems"] = Json::array();
          state->refunded(*sale, place.order ? *place.order : Json::object(), Json::array({returned}));
        }
        if (whole) {
          // From here `line` and `place` are stale; just the sale itself is used below.
          removeWithSubLines(place);
        } else {
          const double unit = number(line, "amount") / have;
          line["quantity"] = have - q;
          line["amount"] = unit * (have - q);
        }
        changed(*sale);
        return FakeBackOffice::ok(nullptr);
      });

  office.route("POST", "/api/order/refound_all",
               [state, closeAndTell](const FakeRequest& r, const FakeSession*) {
                 const std::int64_t checksId = idOf(r.json(), "checksID");
                 const Json* sale = state->orders->saleById(checksId);
                 if (!sale) return refused(QStringLiteral("Adisyon bulunamadı"));
                 // Every order of the sale goes back to the kitchen.
                 if (state->refunded)
                   for (const Json& check : list(*sale, "check"))
                     for (const Json& order : list(check, "orders"))
                       if (!list(order, "ordersItem").empty())
                         state->refunded(*sale, order, list(order, "ordersItem"));
                 // Closing comes after the callbacks, which are given the sale and its orders;
                 // `sale` is not used after it.
                 closeAndTell(checksId);
                 return FakeBackOffice::ok(nullptr);
               });

  office.route("POST", "/api/order/productTransferToTable",
               [state, changed](const FakeRequest& r, const FakeSession* s) {
                 const Json body = r.json();
                 OrderRoutes& o = *state->orders;
                 const int toTable = static_cast<int>(idOf(body, "toTableID"));
                 Json* target = o.table(toTable);
                 // Tables and areas come from the same lookup, and an entry with "parentID" 0 is
                 // an area, which cannot hold a sale.
                 if (!target || idOf(*target, "parentID") == 0)
                   return refused(QStringLiteral("Masa bulunamadı"));
                 LinePlace place;
                 Json* from = saleWithLine(o, idOf(body, "checksID"), idOf(body, "orderItemID"), place);
                 if (!from) return refused(QStringLiteral("Ürün bulunamadı"));
                 // Compares the sales and not the tables, so two tables that share one sale count
                 // as the same place. A free table gives null and passes.
                 if (o.saleOfTableId(toTable) == from) return refused(QStringLiteral("Ürün zaten bu masada"));
                 // The line with the lines of its order that hang below it.
                 Json moved = Json::array({place.line()});
                 // The copies and this id are taken before removeWithSubLines, which erases the
                 // originals and leaves `place` stale.
                 const std::int64_t lineId = idOf(place.line(), "id");
                 if (place.order)
                   for (const auto& l : (*place.order)["ordersItem"])
                     if (idOf(l, "parentID") == lineId && idOf(l, "id") != lineId) moved.push_back(l);
                 // Kept so that the source sale can be looked up afresh after addSale, which may
                 // change the collection that `from` points into.
                 const std::int64_t fromId = idOf(*from, "id");
                 removeWithSubLines(place);
                 Json* to = o.saleOfTableId(toTable);
                 if (!to) {
                   // A free table gets a new sale with one check in it, which is what the [0]
                   // below relies on.
                   to = o.saleById(o.addSale(Json{{"check", Json::array({Json{{"checkNo", 1}}})}}, toTable));
                   from = o.saleById(fromId);
                 }
                 Json& check = (*to)["check"][0];
                 // The moved lines arrive as an order of their own, numbered after those present:
                 // with two orders in the check, the new one is number 3.
                 check["orders"].push_back(
                     o.completeOrder(Json{{"orderNo", static_cast<int>(check["orders"].size()) + 1},
                                          {"userID", s ? s->userId : 0},
                                          {"ordersItem", moved}},
                                     idOf(check, "id")));
                 changed(*to);
                 if (from) changed(*from);
                 return FakeBackOffice::ok(nullptr);
               });

  if (fireUp)
    office.route("POST", "/api/fireup/set", [state, changed](const FakeRequest& r, const FakeSession*) {
      const Json body = r.json();
      if (!body.contains("orderItemID") || !body["orderItemID"].is_array())
        return refused(QStringLiteral("Ürün bulunamadı"));
      // Each id is looked up separately, as the lines of one request may sit in different sales;
      // that is why the totals and the message follow per line.
      for (const auto& id : body["orderItemID"]) {
        LinePlace place;
        Json* sale = saleWithLine(*state->orders, idOf(body, "checksID"),
                                  id.is_number_integer() ? id.get<std::int64_t>() : 0, place);
        if (!sale) return refused(QStringLiteral("Ürün bulunamadı"));
        place.line()["isReleaseOrder"] = false;
        changed(*sale);
      }
      return FakeBackOffice::ok(nullptr);
    });

  office.route("POST", "/api/table/addtemptable", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    const int areaId = static_cast<int>(idOf(body, "parentTableID"));
    Json* area = state->orders->table(areaId);
    // The reverse of the test for tables: a new table may hang below an area, not below another
    // table.
    if (!area || idOf(*area, "parentID") != 0) return refused(QStringLiteral("Bölüm bulunamadı"));
    Json table =
        FloorRoutes::completeTable(Json{{"id", state->nextTableId++},
                                        {"name", text(body, "name")},
                                        {"tableStatusID", 1},
                                        {"vendorTypeID", (*area).value("vendorTypeID", Json(1))},
                                        {"productPriceTagID", (*area).value("productPriceTagID", Json(1))}},
                                   areaId);
    (*area)["parentTable"].push_back(table);
    return FakeBackOffice::ok(table);
  });

  office.route("POST", "/api/table/ChangeTableName", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    Json* table = state->orders->table(static_cast<int>(idOf(body, "tableID")));
    // Areas are refused here too. A body without a name is accepted and leaves the table with an
    // empty one.
    if (!table || idOf(*table, "parentID") == 0) return refused(QStringLiteral("Masa bulunamadı"));
    (*table)["name"] = text(body, "name");
    return FakeBackOffice::ok(*table);
  });

  office.route("POST", "/api/table/tables_not_empty", [state](const FakeRequest&, const FakeSession*) {
    Json out = Json::array();
    // One entry per table, so a sale that spans two tables appears twice under the same checksID.
    for (const auto& [table, checksId] : state->orders->saleOfTable) {
      const Json* t = state->orders->table(table);
      out.push_back(
          Json{{"checksID", checksId}, {"tableID", table}, {"name", t ? text(*t, "name") : std::string()}});
    }
    return FakeBackOffice::ok(out);
  });

  office.route("POST", "/api/table/MergeTableByChecksID",
               [state, changed, closeAndTell](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 const std::int64_t fromId = idOf(body, "fromChecksID");
                 const std::int64_t toId = idOf(body, "toChecksID");
                 Json* from = state->orders->saleById(fromId);
                 Json* to = state->orders->saleById(toId);
                 // A sale merged into itself would append to the list it is walking and then be
                 // closed, so equal ids are refused.
                 if (!from || !to || fromId == toId) return refused(QStringLiteral("Adisyon bulunamadı"));
                 // The checks brought over are numbered after the target's own,
                 // so that the merged sale lists 1, 2, ... and never two "1".
                 std::int64_t lastNo = 0;
                 for (const auto& c : (*to)["check"]) lastNo = std::max(lastNo, idOf(c, "checkNo"));
                 // Each check is a copy, so the source stays unchanged until it closes. If the
                 // target has checks 1 and 2, the source's check 1 arrives as 3.
                 for (auto c : (*from)["check"]) {
                   c["checksID"] = toId;
                   c["checkNo"] = ++lastNo;
                   (*to)["check"].push_back(c);
                 }
                 // The target is finished while its pointer is fresh; the source is closed last,
                 // by id.
                 changed(*to);
                 closeAndTell(fromId);
                 return FakeBackOffice::ok(nullptr);
               });

  return *state;
}
