/*
 * Serves the administration pages from memory: users, roles and products are copied out of the
 * seed at start, and edits change those copies and not the seed. The handlers share one
 * AdminRoutes, so a saved user or product shows in the next read. Saving products raises a pending
 * flag that the publish route lowers again.
 */
#include "routes_admin.h"

// The pointer leads into `users` and is good until a user is added, which may move the array's
// elements.
rec::Json* AdminRoutes::user(std::int64_t id) {
  for (auto& u : users)
    if (u.value("id", std::int64_t{0}) == id) return &u;
  return nullptr;
}

AdminRoutes& addAdminRoutes(FakeBackOffice& office) {
  auto* state = new AdminRoutes;
  // The handlers keep the bare pointer, so the state is freed with the office and by nothing else.
  QObject::connect(&office, &QObject::destroyed, [state] { delete state; });
  const SeedData& seed = office.seed();
  for (const auto& u : seed.users) {
    rec::Json user = u.user;
    // Blanked in the copy before it is stored, so no read can hand out the seed's password.
    user["password"] = "";
    state->users.push_back(user);
  }
  if (seed.roles.is_array())
    for (const auto& r : seed.roles)
      state->roles.push_back({{"id", r.value("id", 0)},
                              {"roleName", r.value("roleName", std::string())},
                              {"companyID", r.value("companyID", 0)}});
  state->callerIds = rec::Json::array({{{"id", 1}, {"name", "Salon Hattı"}, {"companyID", 1}},
                                       {{"id", 11}, {"name", "Paket Hattı"}, {"companyID", 1}}});
  // The fallback to an empty array lets the handlers loop over products without testing the type.
  state->products = seed.products.is_array() ? seed.products : rec::Json::array();

  office.route("GET", "/api/users/roles",
               [state](const FakeRequest&, const FakeSession*) { return FakeBackOffice::ok(state->roles); });
  office.route("GET", "/api/printer/printers", [&office](const FakeRequest&, const FakeSession*) {
    return FakeBackOffice::ok(office.seed().printers);
  });
  office.route("POST", "/api/users/getall",
               [state](const FakeRequest&, const FakeSession*) { return FakeBackOffice::ok(state->users); });
  office.route("POST", "/api/users/updatestatus", [state](const FakeRequest& r, const FakeSession*) {
    const rec::Json body = r.json();
    if (!body.is_object()) return FakeBackOffice::invalid("Geçersiz istek");
    rec::Json* u = state->user(body.value("userid", std::int64_t{0}));
    if (!u) return FakeBackOffice::invalid("Kullanıcı bulunamadı", 200);
    (*u)["status"] = body.value("status", 0);
    return FakeBackOffice::ok(nullptr);
  });
  office.route("GET", "/api/Users/get", [state](const FakeRequest& r, const FakeSession*) {
    // A missing or unreadable user_id turns into 0, which ends in the refusal below unless a user
    // has that id.
    rec::Json* u = state->user(r.query.queryItemValue("user_id").toLongLong());
    if (!u) return FakeBackOffice::invalid("Kullanıcı bulunamadı", 200);
    return FakeBackOffice::ok(*u);
  });
  office.route("GET", "/api/Users/callerid_devices", [state](const FakeRequest&, const FakeSession*) {
    return FakeBackOffice::ok(state->callerIds);
  });
  office.route("POST", "/api/users/update", [state](const FakeRequest& r, const FakeSession*) {
    rec::Json body = r.json();
    if (!body.is_object()) return FakeBackOffice::invalid("Geçersiz istek");
    if (body.value("userName", std::string()).empty())
      return FakeBackOffice::invalid("Kullanıcı adı boş olamaz", 200);
    // The back office keeps the password and the PIN when none is sent and
    // never hands a password out again.
    const std::int64_t id = body.value("id", std::int64_t{0});
    // Done before the two branches, so neither a new nor a saved user stores the password that was
    // sent.
    body["password"] = "";
    // An id of 0, or none, means a new user. Ids are given out from nextUserId, so the first gets
    // 1000 and the next 1001.
    if (id == 0) {
      body["id"] = state->nextUserId++;
      body["unReadMessageCount"] = 0;
      body["isResponsibleContact"] = false;
      state->users.push_back(body);
      return FakeBackOffice::ok(nullptr);
    }
    rec::Json* u = state->user(id);
    if (!u) return FakeBackOffice::invalid("Kullanıcı bulunamadı", 200);
    // An empty or missing PIN is replaced by the stored one before the merge, which would
    // otherwise overwrite it.
    if (body.value("pin", std::string()).empty()) body["pin"] = u->value("pin", std::string());
    // Merges key by key: what the body leaves out keeps its stored value.
    for (auto it = body.begin(); it != body.end(); ++it) (*u)[it.key()] = it.value();
    return FakeBackOffice::ok(nullptr);
  });

  office.route("GET", "/api/product/search", [state](const FakeRequest& r, const FakeSession*) {
    // A missing type reads as 0, which matches the products that have no type or type 0.
    const int type = r.query.queryItemValue("product_type_id").toInt();
    rec::Json list = rec::Json::array();
    for (const auto& p : state->products)
      if (p.value("productTypeID", 0) == type) list.push_back(p);
    return FakeBackOffice::ok(list);
  });
  office.route(
      "GET", "/api/product/isproduct_pending_cache",
      [state](const FakeRequest&, const FakeSession*) { return FakeBackOffice::ok(state->pendingCache); });
  office.route("POST", "/api/product/product_update", [state](const FakeRequest& r, const FakeSession*) {
    const rec::Json body = r.json();
    if (!body.is_array()) return FakeBackOffice::invalid("Geçersiz istek");
    // The two defaults differ on purpose of the comparison: with 0 against -1, a product without
    // an id does not match an entry without one. A match replaces the whole product, unlike the
    // merge for users, and an entry with an unknown id is passed over.
    for (const auto& changed : body)
      for (auto& p : state->products)
        if (p.value("id", std::int64_t{0}) == changed.value("id", std::int64_t{-1})) p = changed;
    // Set even when no product matched. The search route ignores this flag and shows saved
    // products at once.
    state->pendingCache = true;
    return FakeBackOffice::ok(nullptr);
  });
  office.route("GET", "/api/product/update_cache", [state](const FakeRequest&, const FakeSession*) {
    // A GET that changes state: it lowers the flag and counts the publish, while the products stay
    // as they are.
    state->pendingCache = false;
    ++state->cacheUpdates;
    return FakeBackOffice::ok(nullptr);
  });
  return *state;
}
