/*
 * Serves the actions of the take-away and package list on the vendor order rows owned by the floor
 * routes, editing those rows in place. A local helper, `change`, wraps each POST action on an
 * order: it keeps the body, finds the row by "checksID", applies the edit, then calls `changed`
 * and pushes process type 6. Releasing a courier company, listing cancel reasons and reading the
 * history have handlers of their own. The state is deleted when the office is destroyed, so the
 * handlers hold a raw pointer to it. The demo seeding reads both `office` and `floor`, so it can
 * run only after the routes were added.
 */
#include "routes_packages.h"

#include <QDateTime>

#include "route_helpers.h"
#include "routes_floor.h"

using Json = rec::Json;

namespace {

// Local time to the second with no zone suffix, in the form 2024-03-05T09:07:00.
std::string nowText() {
  return QDateTime::currentDateTime().toString(Qt::ISODate).toStdString();
}
// The LL makes the product 64-bit before it reaches addSecs; a negative count would give a time in
// the future.
std::string minutesAgo(int m) {
  return QDateTime::currentDateTime().addSecs(-60LL * m).toString(Qt::ISODate).toStdString();
}

// The courier's name as the back office shows it: from the users' couriers.
std::string courierName(FakeBackOffice& office, std::int64_t userId) {
  // The first match wins, and a user's own id is tested before the ids of that user's couriers. A
  // missing name or surname reads as empty text, but the space between them stays.
  for (const SeedUser& u : office.seed().users) {
    if (u.id == userId)
      return u.user.value("name", std::string()) + " " + u.user.value("surname", std::string());
    // The rows are const here, and reading an absent key of a const Json is undefined, so the
    // contains test has to come first.
    if (!u.user.contains("carrierUsers") || !u.user["carrierUsers"].is_array()) continue;
    for (const Json& c : u.user["carrierUsers"])
      if (c.value("id", std::int64_t{0}) == userId)
        return c.value("name", std::string()) + " " + c.value("surname", std::string());
  }
  // An unknown id gives an empty name rather than a failure; SetCarrierUser then stores that empty
  // name with the id.
  return "";
}

}  // namespace

// Scans for the first row with this id and returns a pointer into the floor's own list, so writes
// through it change the stored order. Use the pointer at once and do not keep it across additions
// or removals in that list.
Json* PackageRoutes::order(std::int64_t id) {
  for (Json& o : floor->vendorOrders)
    if (o.value("id", std::int64_t{0}) == id) return &o;
  return nullptr;
}

Json PackageRoutes::demoCancelCategories() {
  return Json::parse(R"([
    {"id": 1, "name": "Restoran", "vendorOrderCancelReasons": [
      {"id": 11, "categoryID": 1, "vendorID": 2, "name": "Ürün kalmadı", "vendorCancelID": "RST-1"},
      {"id": 12, "categoryID": 1, "vendorID": 2, "name": "Yoğunluk", "vendorCancelID": "RST-2"}]},
    {"id": 2, "name": "Müşteri", "vendorOrderCancelReasons": [
      {"id": 21, "categoryID": 2, "vendorID": 2, "name": "Müşteri vazgeçti", "vendorCancelID": "CUS-1"}]}
  ])");
}

// Replaces the cancel reasons and every user's couriers, but appends to the history, so a second
// call would repeat the history entry.
void PackageRoutes::seedDemo() {
  cancelCategories = demoCancelCategories();
  // Couriers of every demo user: two people and a courier company.
  const Json couriers = Json::parse(R"([
    {"id": 701, "name": "Ahmet", "surname": "Kurye", "providerCourrierID": 0},
    {"id": 702, "name": "Zeynep", "surname": "Motor", "providerCourrierID": 1},
    {"id": 703, "name": "Hızlı", "surname": "Kargo", "providerCourrierID": 3}])");
  // Each courier is a whole user record of the back office (the login reads them).
  Json full = Json::array();
  // front() on an empty list is undefined; without users there is also no record to copy from.
  if (!office->seed().users.empty())
    for (const Json& c : couriers) {
      // The first user's record is the template: id, name, surname and providerCourrierID are
      // overwritten below, and the remaining fields stay those of that user.
      Json user = office->seed().users.front().user;
      // Emptied so that a courier does not carry a courier list copied from the template.
      user["carrierUsers"] = Json::array();
      for (auto it = c.begin(); it != c.end(); ++it) user[it.key()] = it.value();
      full.push_back(user);
    }
  for (SeedUser& u : office->seed().users) u.user["carrierUsers"] = full;
  // Seven orders in the statuses 1 (new), 9 (prepared), 2 (on the way), 3 (delivered) and 6
  // (cancelled). 8104 is on the way with courier 701 and already redirected, which the history
  // entry below goes with.
  const Json orders = Json::parse(R"([
    {"id": 8101, "checkNo": 301, "vendorTypeID": 4, "vendorDeliveryStatusID": 1, "vendorDeliveryTypeID": 1,
     "vendorID": 2, "vendorName": "YemekSepeti", "vendorShortName": "Merkez", "vendorCheckNo": "YS-5521",
     "customerName": "AYŞE YILMAZ", "customerAddress": "Bağdat Cad. No:12 Kadıköy", "navigationAddress": "40.9631,29.0634",
     "amount": 245.5, "netAmount": 220.0, "paymentRequestTypeName": "Online", "vendorNotes": "Zile basmayın",
     "tableID": 2, "orderCount": 3, "isVendorCollect": true, "eInvoiceNo": "KST2026000000123", "email": "ayse@example.com"},
    {"id": 8102, "checkNo": 302, "vendorTypeID": 4, "vendorDeliveryStatusID": 9, "vendorDeliveryTypeID": 2,
     "vendorID": 3, "vendorName": "Getir Yemek", "vendorShortName": "Merkez", "vendorCheckNo": "GT-0931",
     "customerName": "MEHMET KAYA", "customerAddress": "Moda Cad. 5", "amount": 130.0,
     "paymentRequestTypeName": "Online", "tableID": 2, "isVendorCollect": true},
    {"id": 8103, "checkNo": 303, "vendorTypeID": 2, "vendorDeliveryStatusID": 1, "vendorDeliveryTypeID": 1,
     "vendorShortName": "Merkez", "customerName": "CAN DEMİR", "amount": 88.0, "paymentRequestTypeName": "Nakit",
     "tableID": 3},
    {"id": 8104, "checkNo": 304, "vendorTypeID": 4, "vendorDeliveryStatusID": 2, "vendorDeliveryTypeID": 1,
     "vendorID": 4, "vendorName": "Trendyol", "vendorShortName": "Moda", "customerName": "ELİF ŞAHİN",
     "customerAddress": "Şair Nefi Sk. 3", "amount": 310.0, "paymentRequestTypeName": "Kredi Kartı",
     "vendorDeliveryUserID": 701, "vendorDeliveryUserName": "Ahmet Kurye", "tableID": 2, "orderRedirectByBranchID": 2},
    {"id": 8105, "checkNo": 305, "vendorTypeID": 4, "vendorDeliveryStatusID": 3, "vendorDeliveryTypeID": 1,
     "vendorID": 5, "vendorName": "MigrosYemek", "vendorShortName": "Merkez", "customerName": "ALİ VURAL",
     "customerAddress": "Caferağa Mah. 8", "amount": 99.9, "paymentRequestTypeName": "Nakit",
     "vendorDeliveryUserID": 702, "vendorDeliveryUserName": "Zeynep Motor", "closedUser": "Demo Kasiyer", "tableID": 2},
    {"id": 8106, "checkNo": 306, "vendorTypeID": 4, "vendorDeliveryStatusID": 6, "vendorDeliveryTypeID": 2,
     "vendorID": 6, "vendorName": "Fuudy", "vendorShortName": "Moda", "customerName": "DENİZ AK",
     "cancelReason": "Müşteri vazgeçti", "amount": 45.0, "paymentRequestTypeName": "Online", "tableID": 2},
    {"id": 8107, "checkNo": 307, "vendorTypeID": 4, "vendorDeliveryStatusID": 1, "vendorDeliveryTypeID": 1,
     "vendorID": 8, "vendorName": "DeliveryHero", "vendorShortName": "Merkez", "customerName": "SELİN ER",
     "customerAddress": "Kalamış Parkı yanı", "amount": 150.0, "paymentRequestTypeName": "Online",
     "isCourrierProviderAutoAssignment": true, "restaurantWebSiteID": 0, "paymentNote": "Kapıda kart", "tableID": 2}
  ])");
  for (Json o : orders) {
    // The age comes from the check number: 301 was created 11 minutes ago and 307 17 minutes ago.
    // The fixed offsets below (6, 3 and 1 minutes) must stay under 11, or an order would be
    // dispatched or closed before it was created.
    o["createDate"] = minutesAgo(o.value("checkNo", 300) - 290);
    if (o["vendorDeliveryStatusID"] == 2 || o["vendorDeliveryStatusID"] == 3)
      o["dispatchedDate"] = minutesAgo(6);
    if (o["vendorDeliveryStatusID"] == 3) o["closeDate"] = minutesAgo(1);
    if (o["vendorDeliveryStatusID"] == 9) o["preparedDate"] = minutesAgo(3);
    floor->addVendorOrder(o);
  }
  // "rowID" and "tag" are what /api/history/GetAll filters by. At 12 minutes ago the entry falls
  // between the creation of 8104 (14 minutes) and its dispatch (6 minutes).
  history.push_back(Json{{"rowID", 8104},
                         {"tableName", "Checks"},
                         {"tag", "PackageRedirectOrder"},
                         {"userName", "Demo Kasiyer"},
                         {"userID", 1},
                         {"comment", "Merkez şubesinden Moda şubesine atandı"},
                         {"createDate", minutesAgo(12)}});
}

// The returned reference is valid until the office is destroyed. The floor state is kept by
// address and must outlive the last request served here.
PackageRoutes& addPackageRoutes(FakeBackOffice& office, FloorRoutes& floor) {
  auto* state = new PackageRoutes;
  state->office = &office;
  state->floor = &floor;
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  // Runs a change on a known order, keeps the body, tells the hub.
  const auto change = [state](const char* path, auto apply) {
    // The handler keeps `path` as a bare pointer, so pass only string literals or other text that
    // lives as long as the office.
    state->office->route("POST", path, [state, path, apply](const FakeRequest& r, const FakeSession*) {
      const Json body = r.json();
      // Kept before the lookup and any refusal, so `bodies` also holds the requests that were
      // turned down.
      state->bodies[path].push_back(body);
      Json* o = state->order(body.value("checksID", std::int64_t{0}));
      if (!o) return FakeBackOffice::invalid("Sipariş bulunamadı", 200);
      // An empty result means the change was made; a reply means it was refused. Nothing is rolled
      // back, so an action has to refuse before its first write. It must not add or remove vendor
      // orders either, as `o` is used again below.
      std::optional<FakeReply> refused = apply(*o, body);
      if (refused) return *refused;
      // Runs before the push, so whatever the callback does to other state is done by the time
      // clients are told to look.
      if (state->changed) state->changed(*o);
      if (state->pushOnChange) state->floor->pushProcess(6);
      return FakeBackOffice::ok(true);
    });
  };
  using Result = std::optional<FakeReply>;

  change("/api/Carrier/SetCarrierUser", [state](Json& o, const Json& b) -> Result {
    const std::int64_t now = o.value("vendorDeliveryStatusID", std::int64_t{0});
    // Status 2 is let through, so an order already on the way can be handed to another courier.
    if (now == 3 || now == 6 || now == 7) return FakeBackOffice::invalid("Sipariş teslim alınamaz", 200);
    const std::int64_t user = b.value("userID", std::int64_t{0});
    o["vendorDeliveryUserID"] = user;
    // User 0 stands for the platform's own courier, so the platform's name is shown instead of a
    // person's.
    o["vendorDeliveryUserName"] =
        user == 0 ? o.value("vendorName", std::string()) : courierName(*state->office, user);
    o["vendorDeliveryStatusID"] = 2;
    o["dispatchedDate"] = nowText();
    return std::nullopt;
  });
  change("/api/Carrier/SetPackageReady", [](Json& o, const Json&) -> Result {
    o["vendorDeliveryStatusID"] = 9;
    o["preparedDate"] = nowText();
    return std::nullopt;
  });
  change("/api/Carrier/PaidByVendor", [](Json& o, const Json&) -> Result {
    o["vendorDeliveryStatusID"] = 3;
    o["closeDate"] = nowText();
    // Copied rather than taken from the clock again, so that the two times cannot differ by a
    // second.
    o["deliveredDate"] = o["closeDate"];
    return std::nullopt;
  });
  change("/api/Carrier/setorderstatus", [state](Json& o, const Json& b) -> Result {
    // Stays in force for each later request until the optional is reset; the row is left as it
    // was.
    if (state->cancelRefusal)
      return FakeBackOffice::invalid(QString::fromStdString(*state->cancelRefusal), 200);
    // The status is stored as sent, and 6 (cancelled) is used only when the body has none.
    o["vendorDeliveryStatusID"] = b.value("vendorDeliveryStatus", 6);
    o["cancelReason"] = b.value("note", std::string());
    return std::nullopt;
  });
  change("/api/Carrier/SetChecksStep", [](Json& o, const Json&) -> Result {
    o["vendorDeliveryStatusID"] = 1;
    o["vendorDeliveryUserID"] = 0;
    o["vendorDeliveryUserName"] = "";
    return std::nullopt;
  });
  change("/api/order/SetRedirectOrderToBranch", [state](Json& o, const Json& b) -> Result {
    o["orderRedirectByBranchID"] = b.value("toBranchID", std::int64_t{0});
    // Has the same tag as the seeded entry, so both come back from one history query. For
    // "toBranchID" 2 the comment reads "Şube 2 için atandı".
    state->history.push_back(
        Json{{"rowID", o["id"]},
             {"tableName", "Checks"},
             {"tag", "PackageRedirectOrder"},
             {"userName", "Demo"},
             {"userID", 0},
             {"comment", "Şube " + std::to_string(b.value("toBranchID", 0)) + " için atandı"},
             {"createDate", nowText()}});
    return std::nullopt;
  });
  change("/api/Carrier/change_courrier_provider_assignment", [](Json& o, const Json&) -> Result {
    o["isCourrierProviderAutoAssignment"] = false;
    return std::nullopt;
  });
  office.routePrefix("PUT", "/api/courierprovider/", [state](const FakeRequest& r, const FakeSession*) {
    // The leading slash yields no empty part: /api/courierprovider/8107/cancel gives four parts
    // with the order id at index 2. Text that is not a number converts to 0.
    const QStringList parts = r.path.split('/', Qt::SkipEmptyParts);  // api courierprovider <id> cancel
    // Filed under one fixed key, since the real path differs with each order; the id can be read
    // from the kept "path".
    state->bodies["/api/courierprovider/cancel"].push_back(Json{{"path", r.path.toStdString()}});
    Json* o = parts.size() == 4 ? state->order(parts[2].toLongLong()) : nullptr;
    // The null test comes first and also covers a path without exactly four parts, so parts[3] is
    // read only when it exists.
    if (!o || parts[3] != QStringLiteral("cancel")) return FakeBackOffice::invalid("Sipariş bulunamadı", 200);
    (*o)["courrierProviderOrderID"] = "";
    if (state->pushOnChange) state->floor->pushProcess(6);
    return FakeBackOffice::ok(true);
  });
  office.route("POST", "/api/Carrier/VendorOrderCancelReasons",
               [state](const FakeRequest& r, const FakeSession*) {
                 state->bodies["/api/Carrier/VendorOrderCancelReasons"].push_back(r.json());
                 return FakeBackOffice::ok(state->cancelCategories);
               });
  office.route("POST", "/api/history/GetAll", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    state->bodies["/api/history/GetAll"].push_back(body);
    // Matches on "rowID" and "tag" only and keeps insertion order; "tableName" in the body is not
    // compared. Without a match the answer is an empty list, not a refusal.
    Json list = Json::array();
    for (const Json& h : state->history)
      if (h.value("rowID", std::int64_t{0}) == body.value("rowID", std::int64_t{0}) &&
          h.value("tag", std::string()) == body.value("tag", std::string()))
        list.push_back(h);
    return FakeBackOffice::ok(list);
  });
  return *state;
}
