/*
 * Keeps restaurant sales in memory as nested JSON (sale, check, order, line) and answers order
 * requests from them. Sales and orders, whether from the seed file or a request, pass through the
 * complete... methods, which fill in defaults and number ids from the counters in OrderRoutes, so
 * later code can rely on full shapes. A posted order goes through lineFromProduct, completeOrder
 * and saleTotal; the floor tables, the hooks and the reply are then fed from the stored sale.
 * Floor tables are edited in place inside the office's seed, and `saleOfTable` ties them to sales.
 * Pointers to an open sale point into `sales` and end with closeSale.
 */
#include "routes_orders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "route_helpers.h"

namespace {

using Json = rec::Json;

using fakeroutes::withDefaults;

using fakeroutes::idOf;

// Answers a copy, so this is for reading only: a change made to the result never reaches `j`. A
// missing key, a wrong type or a non-object gives an empty array, which lets callers loop without
// checking first.
Json list(const Json& j, const char* key) {
  if (j.is_object() && j.contains(key) && j[key].is_array()) return j[key];
  return Json::array();
}

// Numbers and null are not converted: anything but a JSON string gives an empty text.
std::string text(const Json& j, const char* key) {
  if (j.is_object() && j.contains(key) && j[key].is_string()) return j[key].get<std::string>();
  return {};
}

// Accepts whole and decimal numbers alike; a number sent as text counts as missing and gives the
// fallback.
double number(const Json& j, const char* key, double fallback = 0) {
  if (j.is_object() && j.contains(key) && j[key].is_number()) return j[key].get<double>();
  return fallback;
}

// Only a real JSON true counts. A 1 or the text "true" reads as false, so such an entry is not
// taken as selected.
bool flag(const Json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_boolean() && j[key].get<bool>();
}

// A cancelled (1) or wasted (3) line is billed at nothing, whatever amount it
// was stored with; the lines under it still count as they are.
double billedAmount(const Json& line) {
  const std::int64_t status = idOf(line, "orderItemStatusID");
  return status == 1 || status == 3 ? 0.0 : number(line, "amount");
}

// Adds a line and everything under it. A cancelled line of 100 with a sub-line of 20 gives 0 + 20
// = 20. Callers start at depth 1, so three levels are summed, the same three that lineIn searches;
// the two limits belong together.
double linesTotal(const Json& lines, int depth) {
  double sum = 0;
  if (depth > 3) return 0;
  for (const auto& l : lines) sum += billedAmount(l) + linesTotal(list(l, "ordersItems"), depth + 1);
  return sum;
}

// The names of the selected entries of a product's list, joined by ", ".
std::string selectedNames(const Json& product, const char* key) {
  std::string out;
  for (const auto& e : list(product, key)) {
    if (!flag(e, "selected")) continue;
    if (!out.empty()) out += ", ";
    out += text(e, "name");
  }
  return out;
}

// Local time to the second, without a zone offset.
std::string nowText() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")).toStdString();
}

// Gives an empty name when there is no session or its user is not in the seed, so routes can call
// it without checking the session.
std::string sessionUserName(FakeBackOffice& office, const FakeSession* s) {
  if (!s) return {};
  const SeedUser* u = office.seed().userById(s->userId);
  if (!u) return {};
  return text(u->user, "name") + " " + text(u->user, "surname");
}

// The catalogue product of an id, or null.
const Json* catalogueProduct(const Json& products, std::int64_t id) {
  // Id 0 stands for "no product" and matches nothing. The pointer answered leads into `products`,
  // so the caller must keep that array alive and unchanged while using it.
  if (id == 0 || !products.is_array()) return nullptr;
  for (const Json& p : products)
    if (idOf(p, "id") == id) return &p;
  return nullptr;
}

// The usual success envelope, but with "id" set. The result is null here; "/api/order/new" puts
// the order's id there afterwards.
FakeReply okWithId(std::int64_t id) {
  FakeReply r;
  Json env{{"result", nullptr}, {"valid", Json::array()}, {"id", id}, {"recordCount", 0}, {"status", 200}};
  r.body = QByteArray::fromStdString(env.dump());
  return r;
}

// Tells every hub client that tables changed, as the back office does after
// an order on a table or a table's release: the floors reload.
void pushTableStatusOf(FakeBackOffice& office) {
  const Json message{{"UserGUID", ""},   {"CompanyGUID", office.seed().companyGuid().toStdString()},
                     {"ProcessType", 2}, {"ProcessValue", ""},
                     {"Values", ""},     {"sound_id", 2}};
  office.hub().pushText("ReceiveMessage", message.dump());
}

}  // namespace

// ------------------------------------------------------------------ shapes

Json OrderRoutes::completeItem(Json item, std::int64_t ordersId, std::int64_t checkId,
                               std::int64_t parentId) {
  // Zero and empty text among these defaults double as "not given": the checks further down
  // replace exactly those values with real ids and a key. A default other than 0 for an id would
  // switch its numbering off.
  static const Json defaults = {{"categoryID", 0},
                                {"orderItemStatusID", 0},
                                {"orderItemStatusName", nullptr},
                                {"printerDeviceName", nullptr},
                                {"printerIPAddress", nullptr},
                                {"staticOrderNote", nullptr},
                                {"langID", 1},
                                {"id", 0},
                                {"ordersID", 0},
                                {"checkID", 0},
                                {"name", ""},
                                {"serviceTypeName", ""},
                                {"companyID", 1},
                                {"productID", 0},
                                {"productPriceID", 0},
                                {"parentID", 0},
                                {"quantity", 1.0},
                                {"status", 1},
                                {"note", ""},
                                {"labelProduct", ""},
                                {"fullCategoryName", ""},
                                {"isPrintCategory", false},
                                {"extraProduct", ""},
                                {"setMenuProduct", ""},
                                {"cookTypeID", 0},
                                {"cookTypeName", nullptr},
                                {"productTypeID", 1},
                                {"tableGUID", nullptr},
                                {"createDate", nullptr},
                                {"amount", 0.0},
                                {"serviceTypeID", 0},
                                {"costAmount", 0.0},
                                {"taxAmount", 0.0},
                                {"productPriceTagID", 1},
                                {"isReleaseOrder", false},
                                {"releaseOrderMinute", 0},
                                {"orderItemKey", ""},
                                {"ordersItems", Json::array()},
                                {"taxRate", 0.0}};
  // `item` is left as it was given because the next test needs it: `out` already carries the
  // default "taxRate" of 0.0 and could no longer show whether a rate was sent.
  Json out = withDefaults(defaults, item);
  // A line given without its VAT rate (a seed's, a test's) sells at its product's.
  if (!item.contains("taxRate")) {
    // Without an office, or for a product the catalogue does not hold, the rate is looked up for
    // rate id 0.
    const Json* product =
        office ? catalogueProduct(office->seed().products, idOf(item, "productID")) : nullptr;
    out["taxRate"] = fakeroutes::vatRate(product ? idOf(*product, "kdvRateID") : 0);
  }
  // The line's own id must be settled first, since its key and its sub-lines' "parentID" are built
  // from it. From a counter at 20100, a line without id becomes 20100 with the key "k20100", and
  // its first sub-line becomes 20101 with "parentID" 20100.
  if (idOf(out, "id") == 0) out["id"] = nextItemId++;
  if (idOf(out, "ordersID") == 0) out["ordersID"] = ordersId;
  if (idOf(out, "checkID") == 0) out["checkID"] = checkId;
  // Top-level lines are completed with parent 0 and so keep "parentID" 0; a parent already given
  // is kept too.
  if (idOf(out, "parentID") == 0 && parentId != 0) out["parentID"] = parentId;
  if (text(out, "orderItemKey").empty()) out["orderItemKey"] = "k" + std::to_string(idOf(out, "id"));
  // Sub-lines go through this same method, so each level gets defaults, ids and keys. They share
  // the order and check ids passed in; only the parent changes from level to level.
  Json subs = Json::array();
  for (const auto& s : list(out, "ordersItems"))
    subs.push_back(completeItem(s, ordersId, checkId, idOf(out, "id")));
  out["ordersItems"] = subs;
  return out;
}

Json OrderRoutes::completeOrder(Json order, std::int64_t checkId) {
  static const Json defaults = {{"orderNo", 1},          {"id", 0},        {"checkID", 0},
                                {"userID", 0},           {"companyID", 1}, {"guid", nullptr},
                                {"createDate", nullptr}, {"userName", ""}, {"ordersItem", Json::array()}};
  Json out = withDefaults(defaults, order);
  // Numbered before the loop below, because each line takes this id as its "ordersID".
  if (idOf(out, "id") == 0) out["id"] = nextOrdersId++;
  if (idOf(out, "checkID") == 0) out["checkID"] = checkId;
  Json items = Json::array();
  for (const auto& i : list(out, "ordersItem")) items.push_back(completeItem(i, idOf(out, "id"), checkId, 0));
  out["ordersItem"] = items;
  return out;
}

Json OrderRoutes::completeCheck(Json check, std::int64_t checksId) {
  static const Json defaults = {{"checkNo", 1},
                                {"printBillUserID", 0},
                                {"printBillUserName", nullptr},
                                {"userName", ""},
                                {"id", 0},
                                {"checksID", 0},
                                {"companyID", 1},
                                {"userID", 0},
                                {"createDate", nullptr},
                                {"closeDate", nullptr},
                                {"orders", Json::array()}};
  Json out = withDefaults(defaults, check);
  if (idOf(out, "id") == 0) out["id"] = nextCheckId++;
  if (idOf(out, "checksID") == 0) out["checksID"] = checksId;
  Json orders = Json::array();
  // Orders without a number are counted here, before completeOrder sees them: its default would
  // make each of them number 1. Two unnumbered orders become 1 and 2, while a number already given
  // stays.
  int n = 0;
  for (const auto& o : list(out, "orders")) {
    Json c = o;
    if (!c.contains("orderNo")) c["orderNo"] = ++n;
    orders.push_back(completeOrder(c, idOf(out, "id")));
  }
  out["orders"] = orders;
  return out;
}

Json OrderRoutes::completeSale(Json sale) {
  static const Json defaults = {{"invoiceNote", ""},
                                {"invoiceNo", ""},
                                {"amount", 0.0},
                                {"adultPax", 0},
                                {"childPax", 0},
                                {"id", 0},
                                {"periodsID", 1},
                                {"isVendorConfirm", nullptr},
                                {"createDate", nullptr},
                                {"closeDate", nullptr},
                                {"serviceFee", 0.0},
                                {"companyID", 1},
                                {"userID", 0},
                                {"customerID", 0},
                                {"vendorID", 0},
                                {"vendorTypeID", 1},
                                {"paymentRequestTypeID", 0},
                                {"vendorDeliveryStatusID", 0},
                                {"vendorNotes", ""},
                                {"paymentNote", ""},
                                {"vendorOrderSourcaData", nullptr},
                                {"vendorDeliveryUserID", 0},
                                {"vendorDeliveryTypeID", 0},
                                {"checkNo", 0},
                                {"checksTable", Json::array()},
                                {"check", Json::array()}};
  Json out = withDefaults(defaults, sale);
  if (idOf(out, "id") == 0) out["id"] = nextChecksId++;
  // This number runs across all sales, starting at 100. It is separate from the "checkNo" inside
  // each check, which counts from 1 within its sale.
  if (idOf(out, "checkNo") == 0) out["checkNo"] = nextCheckNo++;
  const std::int64_t checksId = idOf(out, "id");
  Json checks = Json::array();
  // As with the orders of a check, the numbering has to come before completeCheck, whose default
  // would give every unnumbered check the number 1.
  int n = 0;
  for (const auto& c : list(out, "check")) {
    Json k = c;
    if (!k.contains("checkNo")) k["checkNo"] = ++n;
    checks.push_back(completeCheck(k, checksId));
  }
  out["check"] = checks;
  // "tableID" has no default above, so a sale without a table simply reads as 0 here and gets no
  // table row.
  const int tableId = static_cast<int>(idOf(out, "tableID"));
  // Rows that came with the sale are kept. Otherwise one occupied row is made for the table, and
  // it reuses the sale's id as its own.
  if (list(out, "checksTable").empty() && tableId != 0) {
    out["checksTable"] = Json::array({Json{{"id", checksId},
                                           {"tableID", tableId},
                                           {"guid", nullptr},
                                           {"recentTableID", 0},
                                           {"companyID", 1},
                                           {"checksID", checksId},
                                           {"tableStatusID", 2},
                                           {"status", 1}}});
  }
  // Comes last because it sums the completed lines. An amount given with the sale is overwritten,
  // so a seed cannot set a total that disagrees with its lines.
  out["amount"] = saleTotal(out);
  return out;
}

// Recounts from nothing on each call instead of adding to the stored amount. A service fee of 10,
// a line of 50 and a wasted line of 30 give 60. Missing levels count as empty, so a short form may
// be passed as well.
double OrderRoutes::saleTotal(const Json& sale) {
  double sum = number(sale, "serviceFee");
  for (const auto& c : list(sale, "check"))
    for (const auto& o : list(c, "orders")) sum += linesTotal(list(o, "ordersItem"), 1);
  return sum;
}

// ------------------------------------------------------------------ state

rec::Json* OrderRoutes::table(int tableId) {
  // Areas and the tables inside them share one lookup, and an area's own id is compared before its
  // tables. The pointer leads into the seed itself, so writing through it changes the floor that
  // the office holds.
  if (!office) return nullptr;
  for (auto& area : office->seed().tables) {
    if (idOf(area, "id") == tableId) return &area;
    // The key is tested first because `[]` on a changeable JSON object would insert a missing
    // "parentTable" as null and so alter the seed.
    if (!area.contains("parentTable") || !area["parentTable"].is_array()) continue;
    for (auto& t : area["parentTable"])
      if (idOf(t, "id") == tableId) return &t;
  }
  return nullptr;
}

void OrderRoutes::setTableStatus(int tableId, int status) {
  if (Json* t = table(tableId)) (*t)["tableStatusID"] = status;
}

void OrderRoutes::seatSale(int tableId, std::int64_t checksId) {
  // Both the table and an open sale must exist, otherwise nothing changes. The sale's former table
  // is not touched: a caller that moves a sale has to drop the old entry from `saleOfTable` and
  // free that table, or both will lead to the same sale.
  Json* t = table(tableId);
  const Json* sale = saleById(checksId);
  if (!t || !sale) return;
  saleOfTable[tableId] = checksId;
  (*t)["tableStatusID"] = 2;
  (*t)["netAmount"] = (*sale)["amount"];
  (*t)["adultPax"] = sale->value("adultPax", Json(0));
  (*t)["childPax"] = sale->value("childPax", Json(0));
  (*t)["tableCreateDate"] = sale->value("createDate", Json(nowText()));
  (*t)["lastOrderDate"] = nowText();
}

// Separate from the methods that change a table, none of which notify anyone. A caller can make
// several changes and then push once.
void OrderRoutes::pushTableStatus() {
  if (office) pushTableStatusOf(*office);
}

void OrderRoutes::freeTable(int tableId) {
  // Resets only what the floor shows. The entry in `saleOfTable` stays, so while the sale is open
  // saleOfTableId still finds it; closeSale does both steps together.
  Json* t = table(tableId);
  if (!t) return;
  (*t)["tableStatusID"] = 1;
  (*t)["netAmount"] = 0.0;
  (*t)["tableCreateDate"] = nullptr;
  (*t)["lastOrderDate"] = nullptr;
  (*t)["adultPax"] = 0;
  (*t)["childPax"] = 0;
  (*t)["customerName"] = "";
}

std::int64_t OrderRoutes::addSale(Json sale, int tableId) {
  // Must happen before completeSale, which builds the "checksTable" row from "tableID". A table id
  // passed as an argument wins over the one in the sale.
  if (tableId != 0) sale["tableID"] = tableId;
  Json full = completeSale(std::move(sale));
  const std::int64_t id = idOf(full, "id");
  const int table = static_cast<int>(idOf(full, "tableID"));
  // Take-away, package and quick sales share their service table: only a
  // table-service sale owns its table.
  if (table != 0 && idOf(full, "vendorTypeID") <= 1) {
    saleOfTable[table] = id;
    // `this->` is needed because the local number `table` hides the method of that name.
    if (Json* t = this->table(table)) {
      (*t)["tableStatusID"] = 2;
      (*t)["netAmount"] = full["amount"];
      // A table that already shows an opening time keeps it; only the time of the last order moves
      // on.
      if ((*t)["tableCreateDate"].is_null()) (*t)["tableCreateDate"] = nowText();
      (*t)["lastOrderDate"] = nowText();
      (*t)["adultPax"] = full["adultPax"];
      (*t)["childPax"] = full["childPax"];
    }
  }
  // Stored at the end because the table above still reads from `full`, which is empty of use once
  // moved. A sale already held under the same id is replaced.
  sales[id] = std::move(full);
  return id;
}

// Finds open sales only. Since `sales` is a std::map, the pointer stays good while other sales are
// added or removed, and ends when this one is erased by closeSale.
rec::Json* OrderRoutes::saleById(std::int64_t checksId) {
  auto it = sales.find(checksId);
  return it == sales.end() ? nullptr : &it->second;
}

namespace {
// Looks at a line before the lines under it and goes three levels deep at most. It works on
// references, so the caller can change the line it gets.
Json* lineIn(Json& lines, std::int64_t id, int depth) {
  if (!lines.is_array() || depth > 3) return nullptr;
  for (Json& l : lines) {
    if (idOf(l, "id") == id) return &l;
    if (l.contains("ordersItems"))
      if (Json* inner = lineIn(l["ordersItems"], id, depth + 1)) return inner;
  }
  return nullptr;
}
// Walks the arrays directly instead of using list(), whose copies would swallow any change the
// caller makes to the line. The contains() tests keep `[]` from adding keys to the sale.
Json* lineOfSale(Json& sale, std::int64_t id) {
  if (!sale.contains("check") || !sale["check"].is_array()) return nullptr;
  for (Json& c : sale["check"]) {
    if (!c.contains("orders") || !c["orders"].is_array()) continue;
    for (Json& o : c["orders"])
      if (o.contains("ordersItem"))
        if (Json* l = lineIn(o["ordersItem"], id, 1)) return l;
  }
  return nullptr;
}
}  // namespace

// The named sale is tried first, so a line id that occurs in several sales resolves to the
// expected one. After that the open sales are searched by rising id. When nothing is found
// `saleId` keeps its old value; closed sales are not searched.
rec::Json* OrderRoutes::findLine(std::int64_t checksId, std::int64_t lineId, std::int64_t* saleId) {
  if (Json* sale = saleById(checksId))
    if (Json* l = lineOfSale(*sale, lineId)) {
      if (saleId) *saleId = checksId;
      return l;
    }
  for (auto& [id, sale] : sales)
    if (Json* l = lineOfSale(sale, lineId)) {
      if (saleId) *saleId = id;
      return l;
    }
  return nullptr;
}

rec::Json* OrderRoutes::saleOfTableId(int tableId) {
  // An entry whose sale is no longer open gives null as well, because the id is looked up again in
  // `sales`.
  auto it = saleOfTable.find(tableId);
  return it == saleOfTable.end() ? nullptr : saleById(it->second);
}

void OrderRoutes::closeSale(std::int64_t checksId) {
  // A sale may hold more than one table, so the whole map is walked. erase() hands back the next
  // position, as stepping on from an erased entry is not allowed. Tables are released even when
  // the sale itself is not among the open ones.
  for (auto it = saleOfTable.begin(); it != saleOfTable.end();) {
    if (it->second == checksId) {
      freeTable(it->first);
      it = saleOfTable.erase(it);
    } else {
      ++it;
    }
  }
  auto open = sales.find(checksId);
  if (open == sales.end()) return;
  // A closing time already set by the caller is kept.
  if (open->second.value("closeDate", Json()).is_null()) open->second["closeDate"] = nowText();
  // From here on pointers from saleById or findLine into this sale must not be used; anySale finds
  // it in its new place.
  closedSales[checksId] = std::move(open->second);
  sales.erase(open);
}

rec::Json* OrderRoutes::anySale(std::int64_t checksId) {
  if (Json* s = saleById(checksId)) return s;
  auto it = closedSales.find(checksId);
  return it == closedSales.end() ? nullptr : &it->second;
}

// ------------------------------------------------------------------ routes

namespace {

// One line of the new-order body to a line of the sale. A set member's
// priced choice ("Kola +10.00") is part of what the line sells for, as the
// order screen sums it; the line's VAT rate is its product's.
Json lineFromProduct(const Json& product, const std::string& orderNote, const Json& catalogue) {
  // Sets what the request knows and leaves ids, keys and the remaining fields to completeItem. It
  // calls itself for chosen sub-products, so a set menu becomes a line with lines under it.
  Json item = Json::object();
  item["productID"] = idOf(product, "id");
  item["name"] = text(product, "name");
  item["fullCategoryName"] = text(product, "fullCategoryName");
  item["isPrintCategory"] = flag(product, "isPrintCategory");
  item["categoryID"] = idOf(product, "categoryID");
  item["quantity"] = number(product, "quantity", 1);
  // With an amount of 40 and a choice of +10 the line holds 50. The quantity is not multiplied in,
  // here or in linesTotal, so this figure enters the total as it stands.
  item["amount"] = number(product, "amount") + number(product, "productChoiceDifferentPrice");
  // The catalogue is asked only when the key is absent; a rate id that was sent counts, even 0.
  std::int64_t vatRateId = idOf(product, "kdvRateID");
  if (!product.contains("kdvRateID"))
    if (const Json* known = catalogueProduct(catalogue, idOf(product, "id")))
      vatRateId = idOf(*known, "kdvRateID");
  item["taxRate"] = fakeroutes::vatRate(vatRateId);
  item["productTypeID"] = idOf(product, "productTypeID");
  item["isReleaseOrder"] = flag(product, "isReleaseOrder");
  item["releaseOrderMinute"] = idOf(product, "releaseOrderMinute");
  // A note typed for the order line replaces the product's own. Sub-lines are built with an empty
  // order note and therefore keep theirs.
  item["note"] = orderNote.empty() ? text(product, "note") : orderNote;
  // The chosen cooking, by its name on the Order page and the kitchen slip.
  const std::int64_t cook = idOf(product, "cookTypeID");
  static const char* const cookNames[] = {"", "Az", "Orta", "İyi"};
  item["cookTypeID"] = cook;
  // Only 1 to 3 have a name: 3 gives "İyi", while 0 or 4 gives null. The range test also keeps the
  // index inside the array.
  item["cookTypeName"] = cook >= 1 && cook <= 3 ? Json(cookNames[cook]) : Json();
  // The first selected price entry decides the service type. With none selected both keys stay
  // unset, and completeItem fills in 0 and an empty name.
  for (const auto& m : list(product, "productPriceMap")) {
    if (!flag(m, "selected")) continue;
    item["serviceTypeName"] = text(m, "serviceTypeName");
    item["serviceTypeID"] = idOf(m, "serviceTypeID");
    break;
  }
  item["extraProduct"] = selectedNames(product, "extraProduct");
  item["labelProduct"] = selectedNames(product, "labelProduct");
  Json subs = Json::array();
  // Only the chosen sub-products: a set menu's members that were not chosen
  // and additional products taken away again are not ordered.
  for (const auto& s : list(product, "subProduct")) {
    if (!flag(s, "selected")) continue;
    subs.push_back(lineFromProduct(s, {}, catalogue));
  }
  // The chosen products of the tag groups (a set menu's dessert, sauce) are
  // lines of their own and count in the sale's total.
  for (const auto& group : list(product, "productTagGroup"))
    for (const auto& tagged : list(group, "product"))
      if (flag(tagged, "selected")) subs.push_back(lineFromProduct(tagged, {}, catalogue));
  // Only product type 2 gets this text, and it names the chosen sub-products alone; chosen
  // tag-group products appear just as sub-lines.
  if (idOf(product, "productTypeID") == 2) item["setMenuProduct"] = selectedNames(product, "subProduct");
  item["ordersItems"] = subs;
  return item;
}

}  // namespace

OrderRoutes& addOrderRoutes(FakeBackOffice& office) {
  // The route lambdas and the caller share this one object, which is deleted on the office's
  // destroyed signal. Qt sends that signal from the QObject destructor, when the FakeBackOffice
  // part is already gone, so OrderRoutes must not touch `office` while being destroyed.
  auto* state = new OrderRoutes;
  state->office = &office;
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  // The demo sales.
  for (const auto& s : list(fakeroutes::optionalSeedFile(office, QStringLiteral("orders.json")), "sales"))
    state->addSale(s);

  office.route("POST", "/api/order/get", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    const std::int64_t checksId = idOf(body, "checksID");
    const int tableId = static_cast<int>(idOf(body, "tableID"));
    // A sale id above 0 decides alone and the table id is then ignored, even if that sale is not
    // open.
    Json* sale = checksId > 0 ? state->saleById(checksId) : state->saleOfTableId(tableId);
    // Having no open sale is a normal state of a table, so the answer is a success with a null
    // result, not an error.
    if (!sale) return FakeBackOffice::ok(nullptr);
    return FakeBackOffice::ok(*sale);
  });

  office.route("POST", "/api/table/UpdateTableActiveUser",
               [state](const FakeRequest& r, const FakeSession* s) {
                 const int tableId = static_cast<int>(idOf(r.json(), "tableID"));
                 // An unknown table is passed over and still answered with success. Without a
                 // session the user id becomes 0, the same value a released table has.
                 if (Json* t = state->table(tableId)) {
                   state->activeUsers[tableId] = s ? s->userId : 0;
                   (*t)["activeUserID"] = s ? s->userId : 0;
                   (*t)["activeUserName"] = sessionUserName(*state->office, s);
                 }
                 return FakeBackOffice::ok(nullptr);
               });

  office.route("POST", "/api/table/RemoveTableActiveUser", [state](const FakeRequest& r, const FakeSession*) {
    const int tableId = static_cast<int>(idOf(r.json(), "tableID"));
    // The entry is dropped even for a table the floor does not know; clients are told only when a
    // table really changed.
    state->activeUsers.erase(tableId);
    if (Json* t = state->table(tableId)) {
      (*t)["activeUserID"] = 0;
      (*t)["activeUserName"] = nullptr;
      pushTableStatusOf(*state->office);
    }
    return FakeBackOffice::ok(nullptr);
  });

  office.route("POST", "/api/order/UpdateOrderPaxQuantity",
               [state](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 Json* sale = state->saleById(idOf(body, "checksID"));
                 if (!sale) return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 200);
                 (*sale)["adultPax"] = idOf(body, "adultQuantity");
                 (*sale)["childPax"] = idOf(body, "childQuantity");
                 return FakeBackOffice::ok(nullptr);
               });

  office.route("POST", "/api/order/new", [state](const FakeRequest& r, const FakeSession* s) {
    const Json body = r.json();
    const Json lines = list(body, "Order");
    // This and the open-day test come before any sale is looked up or made, so an order refused
    // here leaves no trace.
    if (lines.empty()) return FakeBackOffice::invalid(QStringLiteral("Sipariş boş olamaz"), 200);
    // With the days wired, an order needs an open day.
    if (state->openPeriodId && state->openPeriodId() == 0)
      return FakeBackOffice::invalid(QStringLiteral("Açık gün yok, gün başı yapılmadan sipariş alınamaz"),
                                     200);
    const int tableId = static_cast<int>(idOf(body, "tableID"));
    const std::int64_t checksId = idOf(body, "checksID");

    Json* sale = nullptr;
    // There are three ways to a sale. A given id must be an open sale; otherwise a table-service
    // order joins the sale on its table; everything else starts a new one. An order of vendor type
    // 3 on an occupied table without a sale id therefore gets its own sale.
    if (checksId > 0) {
      sale = state->saleById(checksId);
      if (!sale) return FakeBackOffice::invalid(QStringLiteral("Adisyon bulunamadı"), 200);
    } else if (tableId != 0 && idOf(body, "vendorTypeID") <= 1) {
      sale = state->saleOfTableId(tableId);  // a table has one open sale
    }
    if (!sale) {
      Json fresh{{"tableID", tableId},
                 {"vendorTypeID", idOf(body, "vendorTypeID")},
                 {"adultPax", idOf(body, "adultQuantity")},
                 {"childPax", idOf(body, "childQuantity")},
                 {"customerID", idOf(body, "customerID")},
                 {"customerAddressID", idOf(body, "addressID")},
                 {"userID", s ? s->userId : 0},
                 {"createDate", nowText()},
                 {"periodsID", state->openPeriodId ? state->openPeriodId() : 1},
                 {"check", Json::array({Json{{"checkNo", 1},
                                             {"userName", sessionUserName(*state->office, s)},
                                             {"userID", s ? s->userId : 0},
                                             {"createDate", nowText()}}})}};
      // The sale is fetched back by id because `fresh` is only the short form; the stored one has
      // its ids, defaults and table, and later changes must land there.
      sale = state->saleById(state->addSale(fresh));
    }

    // The check the order goes to: the one named, else the first.
    Json& checks = (*sale)["check"];
    const std::int64_t checkId = idOf(body, "checkID");
    Json* check = nullptr;
    for (auto& c : checks)
      if (checkId > 0 && idOf(c, "id") == checkId) check = &c;
    if (!check && checkId > 0) return FakeBackOffice::invalid(QStringLiteral("Hesap bulunamadı"), 200);
    if (!check) {
      if (checks.empty())
        checks.push_back(state->completeCheck(
            Json{{"checkNo", 1}, {"userName", sessionUserName(*state->office, s)}}, idOf(*sale, "id")));
      // Taken only after the push above, since adding to the array may move its elements and leave
      // an earlier pointer dangling.
      check = &checks[0];
    }

    Json items = Json::array();
    for (const auto& line : lines)
      items.push_back(lineFromProduct(line.value("Product", Json::object()), text(line, "Note"),
                                      state->office->seed().products));
    // The number follows from the orders already on this check: with two present, the new one is
    // 3.
    Json order{{"orderNo", static_cast<int>(list(*check, "orders").size()) + 1},
               {"userID", s ? s->userId : 0},
               {"createDate", nowText()},
               {"userName", sessionUserName(*state->office, s)},
               {"ordersItem", items}};
    (*check)["orders"].push_back(state->completeOrder(order, idOf(*check, "id")));
    // Read back from the check so that it carries the ids completeOrder gave it. Being a copy, it
    // also outlives the sale should payment close it below.
    const Json sentOrder = (*check)["orders"].back();
    (*sale)["amount"] = OrderRoutes::saleTotal(*sale);

    const std::int64_t saleId = idOf(*sale, "id");
    bool tableChanged = false;
    // Each table that holds the sale is brought up to date. Quick, take-away and package sales own
    // no table through addSale, so for them the loop normally finds nothing and no push goes out.
    for (const auto& [table, id] : state->saleOfTable) {
      if (id != saleId) continue;
      if (Json* t = state->table(table)) {
        (*t)["tableStatusID"] = 2;
        (*t)["netAmount"] = (*sale)["amount"];
        (*t)["lastOrderDate"] = nowText();
        tableChanged = true;
      }
    }
    if (tableChanged) pushTableStatusOf(*state->office);
    // A quick sale sent with a payment type is paid at once, in full.
    const Json payment = body.value("paymentType", Json::object());
    // All four conditions must hold: vendor type 3, a payment object, a payment type id above 0
    // and a `payInFull` hook. The row below then says status 3 instead of 2, although the payment
    // itself is made only at the end.
    const bool paidAtOnce = idOf(body, "vendorTypeID") == 3 && payment.is_object() &&
                            idOf(payment, "paymentTypeID") > 0 && state->payInFull;
    if (idOf(body, "vendorTypeID") == 3 && state->quickSaleChanged) {
      Json row{
          {"id", saleId},
          {"checkNo", idOf(*sale, "checkNo")},
          {"createDate", (*sale).value("createDate", Json(nowText()))},
          {"paymentRequestTypeName", payment.is_object() ? text(payment, "paymentTypeName") : std::string()},
          {"customerName", text(body, "customerName")},
          {"amount", (*sale)["amount"]},
          {"vendorDeliveryStatusID", paidAtOnce ? 3 : 2},
          {"vendorTypeID", 3},
          {"tableID", tableId},
          {"customerID", idOf(body, "customerID")}};
      state->quickSaleChanged(row);
    }
    const std::int64_t kind = idOf(body, "vendorTypeID");
    if ((kind == 2 || kind == 4) && state->deliveryOrderSent) {
      // The payment the customer asked for, by the name the branch gives it.
      std::string requested;
      // An id that the settings do not list leaves the name empty; the order is still reported.
      for (const Json& t : state->office->seed().settings.value("paymentRequestTypes", Json::array()))
        if (idOf(t, "id") == idOf(body, "paymentRequestTypeID")) requested = text(t, "name");
      state->deliveryOrderSent(Json{{"id", saleId},
                                    {"checkNo", idOf(*sale, "checkNo")},
                                    {"createDate", (*sale).value("createDate", Json(nowText()))},
                                    {"paymentNote", text(body, "paymentNote")},
                                    {"paymentRequestTypeID", idOf(body, "paymentRequestTypeID")},
                                    {"paymentRequestTypeName", requested},
                                    {"amount", (*sale)["amount"]},
                                    {"vendorDeliveryStatusID", 1},
                                    {"vendorTypeID", kind},
                                    {"tableID", tableId},
                                    {"customerID", idOf(body, "customerID")},
                                    {"customerAddressID", idOf(body, "addressID")}});
    }
    // A quick sale's kitchen slip waits for its own print request when the
    // order asks for none ("/api/order/printorder").
    const bool slip = idOf(body, "vendorTypeID") != 3 || body.value("isPrintOrder", true);
    // With "isPrintOrder" false a quick sale skips this, but a table order ignores that key and is
    // still passed on. The hook gets the whole sale and, apart from it, just the order added now.
    if (state->orderSent && slip) state->orderSent(*sale, sentOrder);
    // Kept after the other uses of `sale`, because paying may close the sale and end that pointer.
    // The reply below needs only `saleId` and the copied order.
    if (paidAtOnce) state->payInFull(saleId, payment, s);
    // The answer names the sale ("id") and the new order (the result).
    FakeReply reply = okWithId(saleId);
    // The envelope is opened again to add the order's id. With no demo sales loaded, the first
    // order is answered with "id" 7100 and the result 9100.
    Json env = Json::parse(reply.body.toStdString());
    env["result"] = idOf(sentOrder, "id");
    reply.body = QByteArray::fromStdString(env.dump());
    return reply;
  });

  return *state;
}
