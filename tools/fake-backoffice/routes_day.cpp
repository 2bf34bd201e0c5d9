/*
 * Plays the business-day part of a back office over HTTP, with all its data held as JSON in one
 * DayRoutes. Every handler works on that shared state, so what one request changes, or what a
 * caller changes through the returned reference, shows in the next answer. Platforms and checks
 * are filled up to their full shape when they are added, which lets handlers index their keys
 * directly. A check belongs to a day through its "periodsID", and at most one day is meant to be
 * open: opening, closing and dividing all start from openPeriod().
 */
#include "routes_day.h"

#include <QDateTime>

#include "route_helpers.h"

namespace {

using Json = rec::Json;
using fakeroutes::withDefaults;

std::string now() {
  // Local time with milliseconds, so that records made within the same second can still be put in
  // order.
  return QDateTime::currentDateTime().toString(Qt::ISODateWithMs).toStdString();
}

// Falls back for a non-object, a missing key and a value of another type alike: the text "7" or
// the number 7.0 gives the fallback, not 7. The contains test has to come before the indexing,
// because indexing a const object needs the key to exist.
std::int64_t int64Of(const Json& j, const char* key, std::int64_t fallback = 0) {
  if (!j.is_object() || !j.contains(key) || !j[key].is_number_integer()) return fallback;
  return j[key].get<std::int64_t>();
}

bool isInt(const Json& j, const char* key) {
  return j.is_object() && j.contains(key) && j[key].is_number_integer();
}

// A date text of the fake's own shape as a comparable value (invalid for none).
QDateTime when(const Json& j, const char* key) {
  // The default QDateTime is invalid, which is how the report route notices a missing or non-text
  // date.
  if (!j.is_object() || !j.contains(key) || !j[key].is_string()) return {};
  return QDateTime::fromString(QString::fromStdString(j[key].get<std::string>()), Qt::ISODate);
}

// A refusal as the back office sends it: 200 with a validation message.
FakeReply refuse(const QString& message) {
  return FakeBackOffice::invalid(message, 200);
}

}  // namespace

// Finds the first day with a non-empty start and a null or empty end. Indexing adds a null for a
// missing key here, so a period given without "workEnd" counts as open. The pointer goes into
// `periods` and is no longer good once a day is appended.
Json* DayRoutes::openPeriod() {
  for (auto& p : periods)
    if (p["workBegin"].is_string() && !p["workBegin"].get<std::string>().empty() &&
        (p["workEnd"].is_null() || p["workEnd"] == ""))
      return &p;
  return nullptr;
}

// Appends without looking for a day that is already open: the handlers below call it only when
// none is open or straight after closing one. The returned reference holds until the next append.
Json& DayRoutes::openDay(const std::string& note) {
  std::int64_t next = 1;
  // One more than the highest id, whatever the order: ids 3 and 8 give 9, and an empty list gives
  // 1.
  for (const auto& p : periods) next = std::max(next, int64Of(p, "id") + 1);
  periods.push_back(Json{{"workBegin", now()},
                         {"id", next},
                         {"workEnd", nullptr},
                         {"companyID", office ? office->seed().companyId() : 1},
                         {"createUserID", 1},
                         {"workBeginNote", note},
                         {"workEndNote", nullptr}});
  return periods.back();
}

// Does nothing when no day is open. Start and start note are left as they were.
void DayRoutes::closeDay(const std::string& note) {
  if (Json* p = openPeriod()) {
    (*p)["workEnd"] = now();
    (*p)["workEndNote"] = note;
  }
}

// The ids come from the vendor, so they differ between vendors: vendor 3 gets 31 and 32. Exactly
// one entry starts selected, and the status routes keep it that way when they switch.
Json DayRoutes::defaultStatuses(std::int64_t vendorID) {
  return Json::array({Json{{"id", vendorID * 10 + 1},
                           {"vendorID", vendorID},
                           {"vendorStatus", "OPEN"},
                           {"vendorRestaurantStatusName", "Açık"},
                           {"vendorRestaurantStatus", 1},
                           {"selected", true}},
                      Json{{"id", vendorID * 10 + 2},
                           {"vendorID", vendorID},
                           {"vendorStatus", "CLOSED"},
                           {"vendorRestaurantStatusName", "Kapalı"},
                           {"vendorRestaurantStatus", 2},
                           {"selected", false}}});
}

Json DayRoutes::completePlatform(const Json& s) {
  // Read before the defaults are built, because the vendor also goes into the ids of the default
  // statuses. A short form without a vendor counts as vendor 2 in both places.
  const std::int64_t vendorID = int64Of(s, "vendorID", 2);
  Json defaults{{"preparationTime", 0},
                {"vendorIntegrationID", 0},
                {"vendorID", vendorID},
                {"status", 1},
                {"guid", nullptr},
                {"vendorName", nullptr},
                {"vendorTypeID", 4},
                {"name", ""},
                {"isAutoConfirm", false},
                {"changeable", true},
                {"isRestaurantCourierAvailable", false},
                {"vendorRestaurantStatusMap", defaultStatuses(vendorID)}};
  return withDefaults(defaults, s);
}

// The 0 for "id", "checkNo" and "periodsID" stands for not given; addCheck replaces it where it
// can. "createDate" becomes the moment of the call, so a check that has to fall before or after
// another needs its own date.
Json DayRoutes::completeCheck(const Json& s) {
  Json defaults{{"id", 0},
                {"checkNo", 0},
                {"periodsID", 0},
                {"createDate", now()},
                {"closeDate", nullptr},
                {"amount", 0.0},
                {"companyID", 1},
                {"userID", 1},
                {"customerID", 0},
                {"vendorID", 1},
                {"vendorTypeID", 1},
                {"vendorDeliveryTypeID", 0},
                {"checksTable", Json::array()},
                {"check", Json::array()}};
  return withDefaults(defaults, s);
}

Json& DayRoutes::addPlatform(const Json& shortForm) {
  Json full = completePlatform(shortForm);
  // An id of 0 means none was given. The number is taken before the append, so the first platform
  // gets 100 and the third 102.
  if (int64Of(full, "vendorIntegrationID") == 0)
    full["vendorIntegrationID"] = 100 + std::int64_t(platforms.size());
  platforms.push_back(full);
  return platforms.back();
}

// Null when no platform has the id. Handlers pass 0 for a body without an id, and since
// addPlatform replaces 0, such a request matches none of the platforms added through it.
Json* DayRoutes::platform(std::int64_t id) {
  for (auto& p : platforms)
    if (int64Of(p, "vendorIntegrationID") == id) return &p;
  return nullptr;
}

Json& DayRoutes::addCheck(const Json& shortForm) {
  Json full = completeCheck(shortForm);
  // Both numbers come from the list's length before the append: the first check gets id 7000 and
  // number 1, the second 7001 and 2. Values given in the short form are kept.
  if (int64Of(full, "id") == 0) full["id"] = 7000 + std::int64_t(checks.size());
  if (int64Of(full, "checkNo") == 0) full["checkNo"] = 1 + std::int64_t(checks.size());
  // Looks at the short form, since the completed check has a "periodsID" in any case. An explicit
  // 0 therefore stays 0, and so does the default when no day is open.
  if (!shortForm.contains("periodsID"))
    if (Json* p = openPeriod()) full["periodsID"] = (*p)["id"];
  checks.push_back(full);
  return checks.back();
}

// Gives pointers, not copies, so that dividing a day can move the checks in place. Those into
// `checks` hold only until a check is added.
std::vector<Json*> DayRoutes::allChecks() {
  std::vector<Json*> out;
  for (auto& c : checks) out.push_back(&c);
  if (sales)
    for (Json* s : sales()) out.push_back(s);
  return out;
}

DayRoutes& addDayRoutes(FakeBackOffice& office) {
  auto* state = new DayRoutes;
  state->office = &office;
  // The handlers keep the raw pointer, so the state must not go before the office; its destroyed
  // signal frees it.
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });

  const Json seed = fakeroutes::optionalSeedFile(office, QStringLiteral("day.json"));
  if (seed.is_object()) {
    // Periods come first because addCheck looks for the open day when a seeded check names none;
    // loaded later, those checks would keep 0. Periods and rates are taken as they stand, while
    // platforms and checks are completed.
    if (seed.contains("periods") && seed["periods"].is_array()) state->periods = seed["periods"];
    if (seed.contains("platforms") && seed["platforms"].is_array())
      for (const auto& p : seed["platforms"]) state->addPlatform(p);
    if (seed.contains("rates") && seed["rates"].is_array()) state->rates = seed["rates"];
    if (seed.contains("autoRates") && seed["autoRates"].is_object()) state->autoRates = seed["autoRates"];
    if (seed.contains("checks") && seed["checks"].is_array())
      for (const auto& c : seed["checks"]) state->addCheck(c);
  }

  // ---- days
  office.route("POST", "/api/periods/get", [state](const FakeRequest&, const FakeSession*) {
    if (Json* open = state->openPeriod()) return FakeBackOffice::ok(*open);
    return FakeBackOffice::ok(nullptr);
  });
  office.route("POST", "/api/periods/getall", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    // The body must hold these two integers and nothing else, with "branchID" as the first key.
    if (!isInt(body, "branchID") || !isInt(body, "langID") || body.size() != 2 ||
        body.begin().key() != "branchID")
      return refuse(QStringLiteral("Geçersiz istek"));
    auto other = state->periodsByBranch.find(body["branchID"].get<std::int64_t>());
    return FakeBackOffice::ok(other != state->periodsByBranch.end() ? other->second : state->periods);
  });
  office.route("POST", "/api/periods/set", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    if (!isInt(body, "langID") || !body.contains("note") || !body["note"].is_string())
      return refuse(QStringLiteral("Geçersiz istek"));
    const std::string note = body["note"].get<std::string>();
    // A toggle: the request does not say which way to go, so two calls in a row open a day and
    // close it again. The note becomes the closing note or the opening one accordingly.
    if (state->openPeriod())
      state->closeDay(note);
    else
      state->openDay(note);
    return FakeBackOffice::ok(nullptr);
  });

  // ---- online platforms
  office.route("POST", "/api/periods/RestaurantState", [state](const FakeRequest&, const FakeSession*) {
    return FakeBackOffice::ok(state->platforms);
  });
  // Selects the platform's status of that value; false when it offers none.
  auto select = [state](std::int64_t integration, std::int64_t value) {
    Json* p = state->platform(integration);
    if (!p) return false;
    bool found = false;
    for (const auto& s : (*p)["vendorRestaurantStatusMap"])
      if (int64Of(s, "vendorRestaurantStatus") == value) found = true;
    // Checked before any flag is touched, so a value the platform does not offer leaves its
    // present selection alone.
    if (!found) return false;
    // Rewrites each flag instead of setting just one, which clears the former choice: value 2 on
    // the default statuses turns 1 off and 2 on.
    for (auto& s : (*p)["vendorRestaurantStatusMap"])
      s["selected"] = int64Of(s, "vendorRestaurantStatus") == value;
    return true;
  };
  office.route("POST", "/api/periods/UpdateRestaurantState",
               [select](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 if (!isInt(body, "restaurantStatus") || !isInt(body, "vendorIntegrationID"))
                   return refuse(QStringLiteral("Geçersiz istek"));
                 if (!select(int64Of(body, "vendorIntegrationID"), int64Of(body, "restaurantStatus")))
                   return refuse(QStringLiteral("Platform bu durumu desteklemiyor"));
                 return FakeBackOffice::ok(true);
               });
  office.route("POST", "/api/periods/updatebatchrestaurantstate",
               [select](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 const std::int64_t value = int64Of(body, "restaurantStatus");
                 // A missing or non-integer status arrives here as 0 and is refused. A body that
                 // is no object is stopped by the same test, before contains and the indexing.
                 if ((value != 1 && value != 2) || !body.contains("vendorIntegrationID") ||
                     !body["vendorIntegrationID"].is_array())
                   return refuse(QStringLiteral("Geçersiz istek"));
                 // One failure does not end the loop. With 100 known and 999 unknown, [999, 100]
                 // still switches 100, and the answer is a refusal that speaks of some stores.
                 bool all = true;
                 for (const auto& id : body["vendorIntegrationID"])
                   if (!id.is_number_integer() || !select(id.get<std::int64_t>(), value)) all = false;
                 if (!all) return refuse(QStringLiteral("Bazı mağazaların durumu değiştirilemedi"));
                 return FakeBackOffice::ok(true);
               });
  office.route("POST", "/api/periods/UpdateRestaurantCourierState",
               [state](const FakeRequest& r, const FakeSession*) {
                 const Json body = r.json();
                 Json* p = state->platform(int64Of(body, "vendorIntegrationID"));
                 if (!p || !body.contains("isRestaurantCourierAvailable") ||
                     !body["isRestaurantCourierAvailable"].is_boolean())
                   return refuse(QStringLiteral("Geçersiz istek"));
                 // Only platforms of vendor 3 can switch this flag; the others are refused,
                 // whatever value is sent.
                 if (int64Of(*p, "vendorID") != 3)
                   return refuse(QStringLiteral("Bu platformda restoran kuryesi yok"));
                 (*p)["isRestaurantCourierAvailable"] = body["isRestaurantCourierAvailable"];
                 return FakeBackOffice::ok(true);
               });
  office.route("POST", "/api/periods/orderautoconfirm", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    Json* p = state->platform(int64Of(body, "vendorIntegrationID"));
    if (!p || !body.contains("isAutoConfirm") || !body["isAutoConfirm"].is_boolean())
      return refuse(QStringLiteral("Geçersiz istek"));
    (*p)["isAutoConfirm"] = body["isAutoConfirm"];
    return FakeBackOffice::ok(true);
  });
  office.route("GET", "/api/vendor/update_delivery_time", [state](const FakeRequest& r, const FakeSession*) {
    bool number = false;
    const int minutes = r.query.queryItemValue("delivery_time", QUrl::FullyDecoded).toInt(&number);
    // Text that is not a whole number, such as "15.5", fails in toInt. 1 and 180 are accepted, 0
    // and 181 are not.
    if (!number || minutes < 1 || minutes > 180) return refuse(QStringLiteral("Geçersiz teslimat süresi"));
    // The request names no platform, so the time goes to all of them.
    for (auto& p : state->platforms) p["preparationTime"] = minutes;
    return FakeBackOffice::ok(true);
  });

  // ---- currency rates
  office.route("GET", "/api/currency/get",
               [state](const FakeRequest&, const FakeSession*) { return FakeBackOffice::ok(state->rates); });
  office.route("POST", "/api/currency/update", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    if (!isInt(body, "currencyTypeId") || !body.contains("value") || !body["value"].is_number())
      return refuse(QStringLiteral("Geçersiz istek"));
    const double value = body["value"].get<double>();
    // Refuses zero and negative rates, and the negated form would refuse a NaN too.
    if (!(value > 0)) return refuse(QStringLiteral("Kur sıfırdan büyük olmalıdır"));
    // A rate without "currencyTypeId" is matched by its "id". The first match is updated and ends
    // the search.
    for (auto& c : state->rates)
      if (int64Of(c, "currencyTypeId", int64Of(c, "id")) == int64Of(body, "currencyTypeId")) {
        c["value"] = value;
        return FakeBackOffice::ok(true);
      }
    return refuse(QStringLiteral("Döviz bulunamadı"));
  });
  office.route("GET", "/api/currency/auto_update", [state](const FakeRequest&, const FakeSession*) {
    // Currencies whose code is not in `autoRates` keep their present value, and the answer is true
    // even if none changed.
    for (auto& c : state->rates) {
      const std::string code = c.value("code", std::string());
      if (state->autoRates.contains(code)) c["value"] = state->autoRates[code];
    }
    return FakeBackOffice::ok(true);
  });

  // ---- checks of a day
  // PUT /api/periods/divide_day/<checks id>: the checks after that one (of
  // the open day) move into a new day.
  office.routePrefix("PUT", "/api/periods/divide_day/", [state](const FakeRequest& r, const FakeSession*) {
    if (!r.body.isEmpty()) return refuse(QStringLiteral("Gövde beklenmiyor"));
    bool numeric = false;
    // Takes the last path segment. When it is no number, no check is chosen and the refusal below
    // answers.
    const std::int64_t id = r.path.section(QLatin1Char('/'), -1).toLongLong(&numeric);
    Json* open = state->openPeriod();
    if (!open) return refuse(QStringLiteral("Açık gün yok"));
    Json* chosen = nullptr;
    for (Json* c : state->allChecks())
      if (numeric && int64Of(*c, "id") == id) chosen = c;
    if (!chosen || (*chosen)["periodsID"] != (*open)["id"])
      return refuse(QStringLiteral("Adisyon açık güne ait değil"));
    // The cut and the old id are copied first, because openDay appends to `periods` and `open` may
    // then point nowhere. Closing has to come before opening: with two open days, openPeriod would
    // go on finding the older one.
    const QDateTime cut = when(*chosen, "createDate");
    const Json oldId = (*open)["id"];
    state->closeDay("gün bölme");
    const Json newId = state->openDay("gün bölme")["id"];
    // Strictly later, so the chosen check and any made at the same instant stay. With checks at
    // 10:00, 11:00 and 12:00, dividing after the 11:00 one moves only the last.
    for (Json* c : state->allChecks())
      if ((*c)["periodsID"] == oldId && when(*c, "createDate") > cut) (*c)["periodsID"] = newId;
    state->divisions.push_back(id);
    return FakeBackOffice::ok(true);
  });

  office.route("POST", "/api/report/checks", [state](const FakeRequest& r, const FakeSession*) {
    const Json body = r.json();
    const QDateTime start = when(body, "start");
    const QDateTime end = when(body, "end");
    if (!start.isValid() || !end.isValid() || !isInt(body, "period_id") || !isInt(body, "branchid"))
      return refuse(QStringLiteral("Geçersiz istek"));
    Json list = Json::array();
    for (const Json* c : state->allChecks()) {
      const QDateTime created = when(*c, "createDate");
      // The day and the time span must both match, and a check created exactly at "start" or "end"
      // is listed.
      if ((*c)["periodsID"] == body["period_id"] && created >= start && created <= end) list.push_back(*c);
    }
    return FakeBackOffice::ok(list);
  });
  return *state;
}
