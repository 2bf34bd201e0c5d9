/*
 * Exercises a fake back-office server over real HTTP, then the same server as a separate program.
 * Requests take two ways: send() builds a raw exchange whose status and body are checked as they
 * come, and RestApi, driven by run(), goes through the app's own client, with the results read
 * into the app's model types. The tests share the office object, which answers requests, keeps
 * sessions, scripts, seed data and a log of what arrived. A session has to exist before the
 * protected routes answer, and tests that need the demo's orders, registers, messages or print
 * jobs call addDemoRoutes before their first request.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QUrlQuery>
#include <functional>
#include <set>

#include "Data/RestApi.h"
#include "FakeServerFixture.h"
#include "Models/AuthenticatedUser.h"
#include "Models/CashRegister/CashRegister.h"
#include "Models/Categories.h"
#include "Models/Message.h"
#include "Models/Products.h"
#include "Models/Tables.h"
#include "Models/ticket/Ticket.h"
#include "demo_routes.h"

using namespace kestrun::test;
using namespace std::chrono_literals;

namespace {

// Result of one raw exchange. status stays 0 when no HTTP answer came, because the missing
// attribute converts to 0; error then tells why. A 4xx answer fills both, so the tests compare
// status and leave error alone.
struct Answer {
  int status = 0;
  QByteArray body;
  QNetworkReply::NetworkError error = QNetworkReply::NoError;
};

// A plain HTTP exchange, as the login request makes it (no JSON headers).
Answer send(const QByteArray& method, const QString& url, const QByteArray& body = {},
            const QList<QPair<QByteArray, QByteArray>>& headers = {}) {
  // The manager is local to the call, so no connection or cookie carries over from one send() to
  // the next.
  QNetworkAccessManager nam;
  QNetworkRequest req{QUrl(url)};
  for (const auto& [k, v] : headers) req.setRawHeader(k, v);
  QNetworkReply* reply = nam.sendCustomRequest(req, method, body);
  // The reply finishes only while Qt's event loop runs, so the wait pumps events instead of
  // blocking the thread.
  pumpUntil([&] { return reply->isFinished(); });
  Answer a;
  a.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  a.body = reply->readAll();
  a.error = reply->error();
  // Status, body and error are copied out first, because the reply owns them. Deleting it here
  // also takes it off the manager before that goes out of scope.
  delete reply;
  return a;
}

// Builds the urlencoded login body with the five fields the app sends. The company is a string so
// that a test can send one that is no number.
QByteArray loginForm(const QString& user, const QString& password, const QString& company) {
  QUrlQuery f;
  // Encoded by hand because QUrlQuery leaves a '+' as it is, and a form reader takes that for a
  // blank. With this step "a+b" travels as "a%2Bb" and arrives as typed.
  f.addQueryItem("UserName", QString(QUrl::toPercentEncoding(user)));
  f.addQueryItem("Password", QString(QUrl::toPercentEncoding(password)));
  f.addQueryItem("CompanyID", company);
  f.addQueryItem("VersionNumber", "1.2.38");
  f.addQueryItem("DeviceTypeID", "3");
  return f.toString(QUrl::FullyEncoded).toUtf8();
}

// send() sets just the headers it is given, so each form post has to pass this one along.
const QList<QPair<QByteArray, QByteArray>> kForm = {{"Content-Type", "application/x-www-form-urlencoded"}};

// Adds a login over the wire to the shared fixture, for tests that look at the login answer
// itself.
class FakeBackOfficeTest : public FakeServerTest {
 protected:
  // This name hides the fixture's own login(), so tests that want that one must call it as
  // FakeServerTest::login. Nothing is asserted here, which lets refused logins use it too.
  Answer login(const QString& user, const QString& password, const QString& company = "1") {
    return send("POST", office->url() + "/api/Auth/Authenticate", loginForm(user, password, company), kForm);
  }
};

TEST_F(FakeBackOfficeTest, TheLoginAnswersASessionThatTheAppReads) {
  Answer a = login("admin", "1234");
  ASSERT_EQ(a.status, 200) << a.body.toStdString();
  // The body goes through the app's envelope parser, so the test fails if the server's envelope
  // and the app's reading of it drift apart.
  ApiResult env = ApiResult::parse(a.body.toStdString());
  ASSERT_TRUE(env.ok());
  ASSERT_TRUE(env.result);
  AuthenticatedUser session = rec::read<AuthenticatedUser>(*env.result);
  ASSERT_TRUE(session.sessionid);
  // isLiveSession takes the whole Authorization value, scheme included, not the bare session id.
  EXPECT_TRUE(office->isLiveSession(QByteArray("basic ") + session.sessionid->c_str()));
  EXPECT_EQ(session.user.userName, "admin");
  EXPECT_EQ(session.user.sessionID, *session.sessionid);
  EXPECT_TRUE(session.user.isActivePinPad);
  EXPECT_EQ(session.branch.name, "Merkez");
  EXPECT_EQ(session.company.name, "Demo Restoran");
  EXPECT_EQ(session.billPrinter.id, 1);
  EXPECT_FALSE(session.userRole.empty());
  // The demo's manager reaches the account settings (menu 113), where the
  // station's wide order screen is switched on.
  std::function<bool(const std::vector<MenuModel>&)> grants = [&](const std::vector<MenuModel>& menus) {
    // Depth-first search that stops at the first hit. It calls itself for the submenus, which is
    // why the lambda is held in a std::function: an auto variable could not be named inside its
    // own initializer.
    for (const MenuModel& m : menus)
      if (m.menuID == 113 || grants(m.subMenu)) return true;
    return false;
  };
  EXPECT_TRUE(grants(session.userRole));
  EXPECT_FALSE(session.paymentTypes.empty());
  EXPECT_FALSE(session.user.paymentTypes.empty());
  // The PIN users come as whole sessions, each with a live credential of its own.
  ASSERT_GE(session.servantUsers.size(), 2u);
  // Collected as a set and checked for two known PINs below, so further PIN users in the seed do
  // not break the test.
  std::set<std::string> pins;
  for (const auto& s : session.servantUsers) {
    ASSERT_TRUE(s.sessionid);
    // A PIN user sharing the manager's session id would make the two indistinguishable to the
    // server, since the id is the credential sent with a request.
    EXPECT_NE(*s.sessionid, *session.sessionid);
    EXPECT_EQ(s.user.sessionID, *s.sessionid);
    EXPECT_TRUE(office->isLiveSession(QByteArray("basic ") + s.sessionid->c_str())) << s.user.userName;
    // The nesting ends after one level: a PIN user's session lists no PIN users of its own.
    EXPECT_TRUE(s.servantUsers.empty());
    pins.insert(s.user.pin);
  }
  EXPECT_TRUE(pins.count("1111") && pins.count("2222"));

  // The print-server user and a user without the PIN pad.
  Answer kasa = login("kasa", "1234");
  ASSERT_EQ(kasa.status, 200);
  // The temporary ApiResult lives to the end of this statement, so its result can be dereferenced
  // inside the read. The status check above comes first because a refused login has no result.
  AuthenticatedUser k = rec::read<AuthenticatedUser>(*ApiResult::parse(kasa.body.toStdString()).result);
  EXPECT_TRUE(k.user.isPrintServer);
  EXPECT_TRUE(k.servantUsers.empty());
  // Every login is logged with its form.
  auto logged = office->requestsTo("/api/auth/authenticate");
  // Two logins make two entries, in order of arrival. The lookup path is lower case while login()
  // posts to /api/Auth/Authenticate, so this also shows that requestsTo ignores case.
  ASSERT_EQ(logged.size(), 2u);
  EXPECT_EQ(logged[0].form().queryItemValue("VersionNumber"), "1.2.38");
  EXPECT_EQ(logged[0].form().queryItemValue("DeviceTypeID"), "3");
}

// Wrong password, unknown user, other company, non-numeric company and blank fields all get the
// same 400 and the same message, so the answer does not tell which field was at fault.
TEST_F(FakeBackOfficeTest, ARefusedLoginCarriesItsMessage) {
  struct Case {
    QString user, password, company;
  };
  for (const auto& c : std::vector<Case>{{"admin", "yanlış", "1"},
                                         {"kimse", "1234", "1"},
                                         {"admin", "1234", "2"},
                                         {"admin", "1234", "bir"},
                                         {"", "1234", "1"},
                                         {"admin", "", "1"}}) {
    Answer a = login(c.user, c.password, c.company);
    // Names the failing case in the output, since the six cases share the same expectations.
    const std::string what = (c.user + "/" + c.password + "/" + c.company).toStdString();
    EXPECT_EQ(a.status, 400) << what;
    ApiResult env = ApiResult::parse(a.body.toStdString());
    EXPECT_EQ(env.firstMessage(), "Kullanıcı adı veya şifre hatalı") << what;
    EXPECT_FALSE(env.result) << what;
  }
  // Percent-encoded and '+' forms decode: a user name with a blank is looked up as typed.
  Answer spaced =
      send("POST", office->url() + "/api/Auth/Authenticate",
           "UserName=admin+&Password=1234&CompanyID=1&VersionNumber=1.2.38&DeviceTypeID=3", kForm);
  EXPECT_EQ(spaced.status, 400) << "\"admin \" is not \"admin\"";
  // %61 is the letter a, so this is "admin" once decoded. The body is written out by hand because
  // loginForm would encode the percent sign itself and send %2561.
  Answer encoded =
      send("POST", office->url() + "/api/Auth/Authenticate",
           "UserName=%61dmin&Password=1234&CompanyID=1&VersionNumber=1.2.38&DeviceTypeID=3", kForm);
  EXPECT_EQ(encoded.status, 200);
}

// Counts are mostly lower bounds, so the seed may grow; the price tags and areas are exact because
// they are compared as whole sets.
TEST_F(FakeBackOfficeTest, TheDemoCatalogueFloorAndPaymentTypesReadAsRecords) {
  kestrun::test::FakeServerTest::login("garson1", "1111");
  ApiResult p = run(RestApi().post(std::nullopt, "/api/product/getall"));
  ASSERT_TRUE(p.ok() && p.result) << p.firstMessage();
  auto products = rec::readList<Products>(*p.result);
  EXPECT_GE(products.size(), 24u);
  // The envelope's record count must agree with the list it carries.
  EXPECT_EQ(p.recordCount, int(products.size()));
  int setMenus = 0, withExtras = 0, withLabels = 0, scaled = 0;
  std::set<std::int64_t> tags;
  for (const auto& prod : products) {
    // A set menu without members does not count, as there would be nothing to choose from when
    // ordering it.
    if (prod.productTypeID == ProductTypes::SetMenu && !prod.subProduct.empty()) ++setMenus;
    if (!prod.extraProduct.empty()) ++withExtras;
    if (!prod.labelProduct.empty()) ++withLabels;
    if (prod.isScaled) ++scaled;
    // Gathers the distinct price tags over all portions of all products. A price with a third tag,
    // or a tag that no price uses, fails the exact comparison below.
    for (const auto& map : prod.productPriceMap)
      for (const auto& price : map.productPrice) tags.insert(price.productPriceTagID);
  }
  EXPECT_GE(setMenus, 2);
  EXPECT_GE(withExtras, 3);
  EXPECT_GE(withLabels, 2);
  EXPECT_GE(scaled, 1);
  EXPECT_EQ(tags, (std::set<std::int64_t>{1, 2}));

  ApiResult c = run(RestApi().post(rec::Json::object(), "/api/category/getall"));
  ASSERT_TRUE(c.result);
  auto cats = rec::readList<Categories>(*c.result);
  EXPECT_GE(cats.size(), 6u);
  for (const auto& prod : products) {
    // Checks the reference between two separately fetched lists: a product pointing at a category
    // id that is not in the list would be reachable from no category.
    bool known =
        std::any_of(cats.begin(), cats.end(), [&](const Categories& k) { return k.id == prod.categoryID; });
    EXPECT_TRUE(known) << prod.name << " lies in no category";
  }

  ApiResult t = run(RestApi().post(std::nullopt, "/api/table/getall"));
  ASSERT_TRUE(t.result);
  auto areas = rec::readList<Tables>(*t.result);
  ASSERT_EQ(areas.size(), 3u);
  int restaurant = 0, takeAway = 0;
  for (const auto& a : areas) {
    // A parent of 0 marks an area; its tables come nested inside it rather than as entries of the
    // list.
    EXPECT_EQ(a.parentID, 0);
    EXPECT_FALSE(a.parentTable.empty()) << a.name;
    if (a.vendorType == VendorType::Restaurant) ++restaurant;
    if (a.vendorType == VendorType::GelAL) ++takeAway;
  }
  // Two restaurant areas and one take-away area account for all three, so no area has another
  // type.
  EXPECT_EQ(restaurant, 2);
  EXPECT_EQ(takeAway, 1);

  ApiResult v = run(RestApi().get("/api/product/version?version="));
  EXPECT_EQ(v.resultString(), office->seed().productVersion().toStdString());
}

// Walks one route through its credential states: none, unknown, live, then closed.
TEST_F(FakeBackOfficeTest, RoutesWantALiveSessionAndMatchWithoutRegardToCase) {
  const QString url = office->url() + "/api/product/getall";
  EXPECT_EQ(send("POST", url).status, 401);
  EXPECT_EQ(send("POST", url, {}, {{"Authorization", "basic nope"}}).status, 401);
  // Opened directly on the server object, so no login request is involved.
  QString sid = office->openSession("admin", "1234", 1);
  EXPECT_EQ(send("POST", url, {}, {{"Authorization", "basic " + sid.toUtf8()}}).status, 200);
  // Both the path and the scheme word change case here, while the session id is sent unchanged.
  EXPECT_EQ(
      send("POST", office->url() + "/API/Product/GETALL", {}, {{"Authorization", "Basic " + sid.toUtf8()}})
          .status,
      200);
  // The header that was answered with 200 above must now get 401, so the session is looked up anew
  // for the request and not remembered from earlier ones.
  office->closeSession(sid);
  EXPECT_EQ(send("POST", url, {}, {{"Authorization", "basic " + sid.toUtf8()}}).status, 401);
  // Unknown paths and methods answer 404 with an envelope.
  Answer missing = send("DELETE", url);
  EXPECT_EQ(missing.status, 404);
  EXPECT_FALSE(ApiResult::parse(missing.body.toStdString()).ok());
}

// Scripts for one path and method are used up in the order they were added, and the real route
// answers again once they are spent.
TEST_F(FakeBackOfficeTest, ScriptedAnswersTakeTheRoutesPlaceAsOftenAsAsked) {
  const std::string sid = kestrun::test::FakeServerTest::login();
  // The third argument is how often the answer is given: 2 here, once when left out on the next
  // line, and 0 for as long as the scripts stand.
  office->script("/api/table/getall", FakeBackOffice::invalid("ilk", 500), 2);
  office->script("/api/table/getall", FakeBackOffice::invalid("sonra", 503));
  // Bound to GET, so the four POSTs below neither receive it nor use it up. The odd case in path
  // and method shows that both are matched without regard to it.
  office->script("/api/TABLE/getall", FakeBackOffice::ok("yalnız GET"), 0, "get");
  std::vector<std::string> seen;
  for (int i = 0; i < 4; ++i)
    seen.push_back(run(RestApi().post(std::nullopt, "/api/table/getall")).firstMessage());
  // For an HTTP failure RestApi's message is its error text, a dot and the raw body, so the
  // expected strings rebuild the envelope that invalid() sends. The last entry is empty because
  // the real route succeeds and has no message.
  EXPECT_EQ(seen,
            (std::vector<std::string>{RestApi::kErrorText + std::string(".") +
                                          FakeBackOffice::envelope(nullptr, {"ilk"}, 0, 500).toStdString(),
                                      RestApi::kErrorText + std::string(".") +
                                          FakeBackOffice::envelope(nullptr, {"ilk"}, 0, 500).toStdString(),
                                      RestApi::kErrorText + std::string(".") +
                                          FakeBackOffice::envelope(nullptr, {"sonra"}, 0, 503).toStdString(),
                                      ""}))
      << "two, then one, then the route";
  // Repeated to show that a count of 0 does not run out.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(run(RestApi().get("/api/table/getall")).resultString(), "yalnız GET");
  office->clearScripts();
  // Comparing find() with 0 checks that the message starts with the error text, leaving open the
  // body that follows.
  EXPECT_TRUE(run(RestApi().get("/api/table/getall")).firstMessage().find(RestApi::kErrorText) == 0)
      << "no GET route once the script is gone";

  // A delayed answer comes no earlier than asked; a dropped one never comes.
  FakeReply late = FakeBackOffice::ok(1);
  late.delay = 250ms;
  office->script("/api/late", late);
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(run(RestApi().get("/api/late")).ok());
  // Ten milliseconds less than the delay, to allow for timers that fire slightly early or round
  // down.
  EXPECT_GE(t.elapsed(), 240);
  FakeReply drop;
  drop.drop = true;
  office->script("/api/drop", drop, 0);  // the client tries an idempotent GET again once
  ApiResult dropped = run(RestApi().get("/api/drop"));
  // A lower bound, since the client may repeat the request; a count of 0 on the script drops the
  // repeat as well.
  EXPECT_GE(office->requestsTo("/api/drop").size(), 1u);
  // The repeated attempt must not leave a second message behind.
  ASSERT_EQ(dropped.valid.size(), 1u);
  EXPECT_NE(dropped.firstMessage(), RestApi::kErrorText) << "no HTTP answer, so the transport error shows";
}

TEST_F(FakeBackOfficeTest, TheRequestLogKeepsMethodPathQueryHeadersAndBody) {
  const std::string sid = kestrun::test::FakeServerTest::login();
  run(RestApi().post(rec::Json{{"latitude", 41.0}},
                     "/api/users/update_location"));  // no stored credential: not sent
  // With the credential stored, the call that was held back above is now sent.
  ASSERT_TRUE(SettingsStore::instance().setString("user_credentials", sid));
  run(RestApi().post(rec::Json{{"latitude", 41.0}}, "/api/users/update_location"));
  run(RestApi().get("/api/announcement/all?isNotRead=1"));
  const auto& log = office->requests();
  // Three calls and a login, but two entries: the first call never left the client and the
  // fixture's login leaves no trace in the log.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_EQ(log[0].method, "POST");
  EXPECT_EQ(log[0].path, "/api/users/update_location");
  // Compared as JSON values, so spacing and number formatting in the sent text do not matter.
  EXPECT_EQ(log[0].json(), rec::Json::parse(R"({"latitude":41.0})"));
  EXPECT_EQ(log[0].header("authorization").toStdString(), "basic " + sid);
  EXPECT_EQ(log[1].method, "GET");
  EXPECT_EQ(log[1].query.queryItemValue("isNotRead"), "1");
  // The request did more than get logged: its route recorded one location in the seed.
  ASSERT_EQ(office->seed().locations.size(), 1u);
  office->clearRequests();
  EXPECT_TRUE(office->requests().empty());
}

// The hub checks the same sessions as the API, at an address of its own.
TEST_F(FakeBackOfficeTest, TheHubAdmitsLiveSessionsOnly) {
  const QString negotiate = office->hubUrl() + "/myhub/negotiate?key=abc&negotiateVersion=1";
  EXPECT_EQ(send("POST", negotiate).status, 401);
  EXPECT_EQ(send("POST", negotiate, {}, {{"Authorization", "basic wrong"}}).status, 401);
  QString sid = office->openSession("admin", "1234", 1);
  QString guid;
  // The optional second argument receives the guid of the company that the session belongs to.
  ASSERT_TRUE(office->isLiveSession("basic " + sid.toUtf8(), &guid));
  EXPECT_EQ(guid, office->seed().companyGuid());
  Answer ok = send("POST", negotiate, {}, {{"Authorization", "basic " + sid.toUtf8()}});
  EXPECT_EQ(ok.status, 200) << ok.body.toStdString();
  EXPECT_NE(office->hub().url(), office->url());
}

// The demo catalogue's set menu and a plain product as order entry sends
// them: one member of each group chosen, the others not.
rec::Json demoProduct(const std::vector<Products>& catalogue, int id) {
  for (const auto& p : catalogue)
    if (p.id == id) return p.toJson();
  ADD_FAILURE() << "no product " << id;
  return rec::Json::object();
}

TEST_F(FakeBackOfficeTest, DemoQuickSaleWaitsInTheListAndOnlyChosenMembersAreOrdered) {
  addDemoRoutes(*office);
  kestrun::test::FakeServerTest::login("kasa", "1234");
  ApiResult p = run(RestApi().post(std::nullopt, "/api/product/getall"));
  ASSERT_TRUE(p.ok() && p.result);
  const auto catalogue = rec::readList<Products>(*p.result);

  // Every portion carries its name per language, for the portion buttons.
  for (const auto& prod : catalogue)
    for (const auto& map : prod.productPriceMap) {
      bool named = false;
      // The value is optional, so it is tested before it is dereferenced. One non-empty name in
      // language 1 is enough.
      for (const auto& n : map.serviceType)
        named = named || (n.languageID == 1 && n.value && !n.value->empty());
      EXPECT_TRUE(named) << prod.name << " / " << map.serviceTypeName;
    }

  rec::Json menu = demoProduct(catalogue, 810);  // Izgara Menü: Adana and Ayran chosen
  menu["quantity"] = 1.0;
  menu["amount"] = 320.0;
  int chosen = 0;
  for (const auto& sub : menu["subProduct"]) chosen += sub["selected"].get<bool>() ? 1 : 0;
  // Two chosen out of more than two: without an unchosen member, the check on the ordered members
  // further down could not show that any are left out.
  ASSERT_EQ(chosen, 2);
  ASSERT_GT(menu["subProduct"].size(), 2u);
  // Zero for tableID and checksID asks for a new sale at no table. The answer's id names that sale
  // and serves as checksID in the later requests.
  rec::Json body{{"tableID", 0},
                 {"checksID", 0},
                 {"checkID", 0},
                 {"vendorTypeID", 3},
                 {"paymentType", {{"paymentTypeName", "Nakit"}}},
                 {"Order", rec::Json::array({rec::Json{{"Product", menu}, {"Note", ""}}})}};
  ApiResult sent = run(RestApi().post(body, "/api/order/new"));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  ASSERT_GT(sent.id, 0);

  // The sale holds the set with its two chosen members only.
  ApiResult sale = run(RestApi().post(rec::Json{{"tableID", 0}, {"checksID", sent.id}}, "/api/order/get"));
  ASSERT_TRUE(sale.ok() && sale.result);
  const rec::Json got = rec::Json::parse(*sale.result);
  // The set is the first item of the first order on the first check; its members hang below it in
  // ordersItems.
  const rec::Json& item = got["check"][0]["orders"][0]["ordersItem"][0];
  EXPECT_EQ(item["name"], "Izgara Menü");
  std::vector<std::string> members;
  for (const auto& sub : item["ordersItems"]) members.push_back(sub["name"].get<std::string>());
  EXPECT_EQ(members, (std::vector<std::string>{"Adana Kebap", "Ayran"}));

  // The quick sale waits in the quick-sale list; a second order on it
  // changes its row, not the number of rows.
  auto waiting = [&] {
    // Fetches the list afresh on each call and keeps the rows of this sale, so other sales in the
    // list do not affect the counts. A missing result is read as an empty list, which lets the
    // failed expectation be reported instead of an exception.
    ApiResult l = run(RestApi().post(rec::Json{{"vendorTypeID", 3}, {"vendorDeliveryStatusID", 2}},
                                     "/api/order/GetVendorOrderAll"));
    EXPECT_TRUE(l.ok() && l.result);
    std::vector<rec::Json> rows;
    for (const auto& row : rec::Json::parse(l.result.value_or("[]")))
      if (row["id"].get<std::int64_t>() == sent.id) rows.push_back(row);
    return rows;
  };
  auto rows = waiting();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]["amount"].get<double>(), 320.0);
  EXPECT_EQ(rows[0]["paymentRequestTypeName"], "Nakit");
  // The same body is sent again, now with the sale's id, so the order joins that sale instead of
  // opening another.
  body["checksID"] = sent.id;
  // Replaces the whole product, so quantity and amount have to be set again.
  body["Order"][0]["Product"] = demoProduct(catalogue, 602);
  body["Order"][0]["Product"]["quantity"] = 1.0;
  body["Order"][0]["Product"]["amount"] = 45.0;
  ASSERT_TRUE(run(RestApi().post(body, "/api/order/new")).ok());
  rows = waiting();
  ASSERT_EQ(rows.size(), 1u);
  // 320 for the menu plus 45 for the second product. Whole numbers of this size are exact in a
  // double, so plain equality holds.
  EXPECT_EQ(rows[0]["amount"].get<double>(), 365.0);
}

// The demo lists the company's registers for the cash-register page: a wired
// one and a payment terminal, each readable as the page reads it.
TEST_F(FakeBackOfficeTest, DemoListsTheCashRegisters) {
  addDemoRoutes(*office);
  kestrun::test::FakeServerTest::login("admin", "1234");
  ApiResult r = run(RestApi().get("/api/CashRegister/gets"));
  ASSERT_TRUE(r.ok() && r.result);
  const auto registers = rec::readList<CashRegister>(*r.result);
  // Asserted before the indexing below; the order is part of the check, wired register first.
  ASSERT_EQ(registers.size(), 2u);
  EXPECT_EQ(registers[0].connectionType, "tcp");
  EXPECT_FALSE(registers[0].isCordless);
  EXPECT_EQ(registers[1].connectionType, "p2p");
  EXPECT_NE(registers[0].id, registers[1].id);
}

// The demo's inbox (one of two messages unread) and support conversation.
TEST_F(FakeBackOfficeTest, DemoHasMessagesAndTickets) {
  addDemoRoutes(*office);
  kestrun::test::FakeServerTest::login("admin", "1234");
  ApiResult list = run(RestApi().post(std::nullopt, "/api/message/GetAll"));
  ASSERT_TRUE(list.ok() && list.result);
  EXPECT_EQ(rec::readList<Message>(*list.result).size(), 2u);
  ApiResult count = run(RestApi().post(std::nullopt, "/api/message/count"));
  // The unread count comes as text, while the list above holds both messages.
  EXPECT_EQ(count.resultString(), std::optional<std::string>("1"));
  ApiResult tickets = run(RestApi().get("/api/ticket/gets"));
  ASSERT_TRUE(tickets.ok() && tickets.result);
  EXPECT_EQ(rec::readList<Ticket>(*tickets.result).size(), 2u);
}

// A test that moves the seed's printers to recording printers of its own
// finds the seed's queued jobs addressed to them: no job goes to the seed
// file's fixed address, where a demo running on the same machine listens.
TEST_F(FakeBackOfficeTest, DemoPrintJobsFollowTheirMovedPrinters) {
  // Guards the indexing below, which writes into the seed's JSON directly.
  ASSERT_TRUE(office->seed().printers.is_array());
  ASSERT_GE(office->seed().printers.size(), 2u);
  // Moved before the demo routes are added and before jobs are requested, so that the jobs come
  // out with the new addresses.
  office->seed().printers[0]["ipAddress"] = "127.0.0.1:40001";
  office->seed().printers[1]["ipAddress"] = "127.0.0.1:40002";
  addDemoRoutes(*office);
  kestrun::test::FakeServerTest::login("kasa", "1234");
  ApiResult r = run(RestApi().post(std::nullopt, "/api/printer/jobs"));
  ASSERT_TRUE(r.ok() && r.result);
  // With exceptions turned off, bad JSON gives a discarded value, which is no array and so fails
  // the next assertion with the raw text shown.
  const rec::Json jobs = rec::Json::parse(*r.result, nullptr, false);
  ASSERT_TRUE(jobs.is_array()) << *r.result;
  std::multiset<std::string> addresses;
  for (const rec::Json& job : jobs) {
    // The jobs field is itself JSON held in a string, so it needs a second parse. A job without
    // the field counts as an empty list.
    rec::Json payload = rec::Json::parse(job.value("jobs", std::string("[]")), nullptr, false);
    if (payload.is_object()) payload = rec::Json::array({payload});  // one slip's document
    ASSERT_TRUE(payload.is_array()) << job.dump();
    for (const rec::Json& o : payload) addresses.insert(o.value("printerIPAddress", std::string()));
  }
  // Without this check an empty job list would pass the next line, as zero addresses contain no
  // old one.
  ASSERT_FALSE(addresses.empty());
  EXPECT_EQ(addresses.count("127.0.0.1:9100") + addresses.count("127.0.0.1:9101"), 0u);
  EXPECT_GE(addresses.count("127.0.0.1:40001"), 1u);  // the bill printer's jobs
  EXPECT_GE(addresses.count("127.0.0.1:40002"), 1u);  // the kitchen printer's
}

// A plain TEST, because the server runs in its own process and the fixture's office is not needed.
TEST(FakeBackOfficeProgram, RunsStandaloneWithTheDemoSeed) {
  // The application object has to exist before QProcess and the network classes are used.
  qtApp();
  const QString program = QStringLiteral(KESTRUN_BIN_DIR "/fake-backoffice");
  ASSERT_TRUE(QFileInfo(program).isExecutable()) << "build the fake-backoffice target first";
  QProcess p;
  // Port 0 lets the system pick free ports, so the test can run beside another instance. The real
  // ports are read from the start line.
  p.start(program, {"--port", "0", "--hub-port", "0"});
  ASSERT_TRUE(p.waitForStarted(20000));
  QByteArray out;
  ASSERT_TRUE(pumpUntil(
      [&] {
        // Output may arrive in pieces, so it is gathered until a full line is there. The wait is
        // kept to 50 ms so that the overall limit of 20 s is checked often.
        p.waitForReadyRead(50);
        out += p.readAllStandardOutput();
        return out.contains('\n');
      },
      20s))
      << "no start line";
  // The first capture is the API's address, used for the login below; the second, the hub's, just
  // has to be there.
  QRegularExpressionMatch m =
      QRegularExpression("on (http://127\\.0\\.0\\.1:\\d+), hub on (http://127\\.0\\.0\\.1:\\d+)")
          .match(QString::fromUtf8(out));
  ASSERT_TRUE(m.hasMatch()) << out.toStdString();
  Answer a = send("POST", m.captured(1) + "/api/Auth/Authenticate", loginForm("admin", "1234", "1"), kForm);
  EXPECT_EQ(a.status, 200);
  EXPECT_TRUE(ApiResult::parse(a.body.toStdString()).result);
  // Asks the program to end and waits, so that it does not outlive the test and a program that
  // ignores the request is noticed.
  p.terminate();
  EXPECT_TRUE(p.waitForFinished(20000));
}

}  // namespace
