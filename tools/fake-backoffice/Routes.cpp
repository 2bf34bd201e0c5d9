// The routes of the fake back office. Each route is a few lines over the seed
// state; later features add theirs here.
#include "FakeBackOffice.h"

namespace {

// A missing key, or one that holds null or a number, gives an empty string here, where value()
// would throw on a wrong type.
QString text(const rec::Json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

}  // namespace

// Builds the login reply for one user, and opens sessions as a side effect. With withServants set
// and a pin-pad user, it calls itself once for each matching colleague; that inner call passes
// false, so the recursion ends one level down and a servant's own "servantUsers" is an empty list.
rec::Json FakeBackOffice::sessionRecord(const SeedUser& u, const QString& sessionId, bool withServants) {
  rec::Json user = u.user;
  user["sessionID"] = sessionId.toStdString();
  rec::Json servants = rec::Json::array();
  if (withServants && u.pinPad) {
    const int company = user.value("companyID", 0);
    for (const auto& other : seed_.users) {
      // Skips users without a pin pad or PIN and those of another company. The user logging in is
      // not excluded, so a pin-pad user with a PIN is also in the list, under a second session id.
      if (!other.pinPad || other.pin.isEmpty() || other.user.value("companyID", 0) != company) continue;
      QString id = newSessionId();
      // Stored before the record is built, so the id handed to the client already belongs to a
      // known session.
      sessions_[id] = FakeSession{id, other.id, company, seed_.companyGuid(), text(other.user, "guid")};
      servants.push_back(sessionRecord(other, id, false));
    }
  }
  return rec::Json{
      {"cashRegister", u.cashRegister.is_object() ? u.cashRegister : rec::Json()},
      {"company", rec::Json{{"name", seed_.company.value("name", std::string())}}},
      {"user", user},
      {"branch", seed_.branch},
      {"billPrinter", seed_.printer(user.value("billPrinterID", 0))},
      {"labelPrinter", nullptr},
      {"branches", rec::Json::array({seed_.branch})},
      {"sessionid", sessionId.toStdString()},
      {"userRole", seed_.roleMenus(u.roleId)},
      {"servantUsers", servants},
      {"tableTag", seed_.settings.value("tableTags", rec::Json::array())},
      {"deliveryTag", seed_.settings.value("deliveryTags", rec::Json::array())},
      {"paymentTypes", seed_.settings.value("paymentRequestTypes", rec::Json::array())},
  };
}

// Registers the handlers. They capture this and read seed_ when a request arrives, so a test that
// changes the seed afterwards sees the change in the next reply. Login is the one route here
// registered as open, since the caller has no session yet.
void FakeBackOffice::addDefaultRoutes() {
  // Login: a form, no credential.
  route(
      "POST", "/api/Auth/Authenticate",
      [this](const FakeRequest& r, const FakeSession*) {
        QUrlQuery form = r.form();
        const QString userName = form.queryItemValue("UserName", QUrl::FullyDecoded);
        const QString password = form.queryItemValue("Password", QUrl::FullyDecoded);
        // toInt() clears the flag for an empty or malformed CompanyID, which tells a missing
        // company from a genuine 0.
        bool numeric = false;
        const int company = form.queryItemValue("CompanyID", QUrl::FullyDecoded).toInt(&numeric);
        if (!numeric || userName.isEmpty() || password.isEmpty())
          return invalid(QStringLiteral("Kullanıcı adı veya şifre hatalı"), 400);
        QString sid = openSession(userName, password, company);
        if (sid.isEmpty()) return invalid(QStringLiteral("Kullanıcı adı veya şifre hatalı"), 400);
        // Looked up with the same name and company as openSession and used without a null check:
        // it relies on a non-empty session id meaning that the user exists in the seed.
        const SeedUser* u = seed_.userByName(userName, company);
        return ok(sessionRecord(*u, sid, true), 0);
      },
      /*open=*/true);

  // Catalogue.
  route("GET", "/api/product/version",
        [this](const FakeRequest&, const FakeSession*) { return ok(seed_.productVersion().toStdString()); });
  route("POST", "/api/product/getall", [this](const FakeRequest&, const FakeSession*) {
    // A prepared catalogue goes out as its stored bytes, without passing through ok(), and takes
    // precedence over seed_.products.
    if (preparedCatalogue_) {
      FakeReply r;
      r.body = *preparedCatalogue_;
      return r;
    }
    return ok(seed_.products);
  });
  route("POST", "/api/category/getall",
        [this](const FakeRequest&, const FakeSession*) { return ok(seed_.categories); });

  // Floor.
  route("POST", "/api/table/getall",
        [this](const FakeRequest&, const FakeSession*) { return ok(seed_.tables); });

  // Reports from the app: error logs, push ids, locations.
  route("POST", "/api/errorlog/add", [this](const FakeRequest& r, const FakeSession*) {
    // Kept in arrival order in the seed state, so what the app reported can be read back later.
    seed_.errorLogs.push_back(r.json());
    return ok(nullptr);
  });
  route("POST", "/api/users/updatepushid",
        [](const FakeRequest&, const FakeSession*) { return ok(nullptr); });
  route("POST", "/api/users/update_location", [this](const FakeRequest& r, const FakeSession*) {
    seed_.locations.push_back(r.json());
    return ok(nullptr);
  });

  // Print jobs of the print-server station.
  route("POST", "/api/printer/jobs",
        [this](const FakeRequest&, const FakeSession*) { return ok(seed_.printJobs); });
  route("POST", "/api/printer/printers",
        [this](const FakeRequest&, const FakeSession*) { return ok(seed_.printers); });

  // Start-up reads of the Home page and the login's data load.
  route("GET", "/api/version/get", [this](const FakeRequest&, const FakeSession*) {
    // The fallback applies when the settings have no "appVersion"; one that is present but not a
    // string makes value() throw.
    return ok(seed_.settings.value("appVersion", std::string("1.2.38")));
  });
  route("GET", "/api/callerid/gets",
        [](const FakeRequest&, const FakeSession*) { return ok(rec::Json::array()); });
  route("GET", "/api/branch/DualScreenSlider",
        [](const FakeRequest&, const FakeSession*) { return ok(rec::Json::array()); });
  route("GET", "/api/announcement/all",
        [](const FakeRequest&, const FakeSession*) { return ok(rec::Json::array()); });
  route("POST", "/api/message/count", [](const FakeRequest&, const FakeSession*) { return ok(0); });
  // The branches every branch picker and report filter offers.
  route("POST", "/api/branch/getall",
        [this](const FakeRequest&, const FakeSession*) { return ok(branches()); });
}

rec::Json FakeBackOffice::branches() const {
  rec::Json list = rec::Json::array();
  if (!seed_.branch.is_object()) return list;
  list.push_back(seed_.branch);
  rec::Json second = seed_.branch;
  // The second branch is a copy of the seeded one with the next id, so 1 gives 2; without an id
  // the default of 1 also gives 2. Every field but id and name stays the same.
  second["id"] = seed_.branch.value("id", 1) + 1;
  second["name"] = "Kadıköy";
  list.push_back(second);
  return list;
}
