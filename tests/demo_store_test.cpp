// The demo back office as one store: every route set of the demo run answers
// from the same sales, tables, payments, till and days.
#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>

#include "Auth/PermissionControl.h"
#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "Data/Cashier.h"
#include "Data/CashierActions.h"
#include "Data/RestApi.h"
#include "Data/ScaleChoice.h"
#include "FakeServerFixture.h"
#include "Models/AuthenticatedUser.h"
#include "Models/CallerId.h"
#include "Models/Customers.h"
#include "Models/Print/ReconciliationsPrint.h"
#include "Models/Reconciliations.h"
#include "Models/Reports/CaseAndCarrierReports.h"
#include "Workbook.h"
#include "demo_routes.h"
#include "routes_couriers.h"
#include "routes_floor.h"
#include "routes_packages.h"

using namespace kestrun::test;
using Json = rec::Json;

namespace {

// Wraps a bare number as a successful reply, so a test can tell by the number which of several
// registered handlers answered.
FakeReply answer(int n) {
  return FakeBackOffice::ok(n);
}

// GoogleTest builds a new fixture object for each TEST_F and runs SetUp before its body. The
// helpers below all go through the app's own RestApi client, so a test exercises the same request
// path as a screen and not the route functions directly.
class DemoStoreTest : public FakeServerTest {
 protected:
  // The demo run's wiring with the demo seed, logged in as the cashier.
  void SetUp() override {
    // The base set-up has to come first: `office`, which the next line dereferences, is not
    // declared here and belongs to the base fixture.
    FakeServerTest::SetUp();
    addDemoRoutes(*office, /*packageOrders=*/true);
    // The tests that ask for `office->session(...)->userId` mean this login. Changing the user
    // here changes whose till, register and performance figures they compare.
    login("kasa", "1234");
  }

  // For calls that are meant to succeed. The result is JSON text and is parsed here; an answer
  // with no result gives a null Json. A failed call is recorded with EXPECT, because ASSERT cannot
  // be used in a function that returns a value, so the caller goes on with whatever came back.
  Json post(const char* path, const Json& body) {
    ApiResult r = run(RestApi().post(body, path));
    EXPECT_TRUE(r.ok()) << path << ": " << r.firstMessage();
    return r.result ? Json::parse(*r.result) : Json();
  }
  // Hands back the whole ApiResult. It is for calls where a refusal is a legitimate outcome, or
  // where the test needs `id`, the message or the unparsed result text, which post() drops.
  ApiResult postRaw(const char* path, const Json& body) { return run(RestApi().post(body, path)); }
  // The GET twin of post(). Query parameters are part of `path`, already encoded by the caller.
  Json get(const std::string& path) {
    ApiResult r = run(RestApi().get(path));
    EXPECT_TRUE(r.ok()) << path << ": " << r.firstMessage();
    return r.result ? Json::parse(*r.result) : Json();
  }
};

}  // namespace

// ---- one route per path

TEST(DemoWiring, StartsWithoutAPathAnsweredTwice) {
  // These wiring tests use plain TEST, so no fixture prepares anything for them: each one makes
  // this call itself and builds its own FakeBackOffice.
  qtApp();
  FakeBackOffice office;
  EXPECT_NO_THROW(addDemoRoutes(office, true));
  FakeBackOffice withoutPackages;
  EXPECT_NO_THROW(addDemoRoutes(withoutPackages, false));
}

// Registering a method and path that another route set already holds must throw std::logic_error
// while the routes are being added. Otherwise two sets could answer one path and the registration
// order would silently decide which store a page reads.
TEST(DemoWiring, TwoRouteSetsAnsweringOnePathFailAtStartUp) {
  qtApp();
  FakeBackOffice office;
  FloorRoutes& floor = addFloorRoutes(office);
  // The package routes are given the floor routes that were just added to the same office, so the
  // floor has to be registered first.
  addPackageRoutes(office, floor);
  // The courier routes on their own list answer the same carrier actions.
  EXPECT_THROW(addCourierRoutes(office), std::logic_error);

  // A second office keeps this part independent of the routes added above, so a throw can come
  // only from the paths registered here.
  FakeBackOffice other;
  other.route("POST", "/api/x/y", [](const FakeRequest&, const FakeSession*) { return answer(1); });
  // The path differs from the one above only in letter case. Paths are compared without regard to
  // case, which matters because the callers mix forms such as /api/carrier/ and /api/Carrier/.
  EXPECT_THROW(
      other.route("POST", "/API/X/Y", [](const FakeRequest&, const FakeSession*) { return answer(2); }),
      std::logic_error);
  // Another method on the same path is another route.
  EXPECT_NO_THROW(
      other.route("GET", "/api/x/y", [](const FakeRequest&, const FakeSession*) { return answer(3); }));
  // A route set may replace one of the office's own answers, once.
  EXPECT_NO_THROW(other.route("POST", "/api/message/count",
                              [](const FakeRequest&, const FakeSession*) { return answer(4); }));
  // The replacement that answers 4 was the one allowed for this built-in path. A second one is a
  // collision between two route sets and is refused like any other.
  EXPECT_THROW(other.route("POST", "/api/message/count",
                           [](const FakeRequest&, const FakeSession*) { return answer(5); }),
               std::logic_error);
}

// replaceRoute() is the deliberate way past the duplicate check. It registers the same method and
// path without throwing, and the later handler answers: 2 comes back, not 1.
TEST(DemoWiring, ATestsOwnAnswerReplacesARoute) {
  qtApp();
  FakeBackOffice office;
  // The office has to be listening before its url() is handed to the client below.
  ASSERT_TRUE(office.start());
  office.route(
      "POST", "/api/x/y", [](const FakeRequest&, const FakeSession*) { return answer(1); }, true);
  office.replaceRoute(
      "POST", "/api/x/y", [](const FakeRequest&, const FakeSession*) { return answer(2); }, true);
  // RestApi is given only a path; it takes the host from the session. Without this line the
  // request would not reach the office built in this test.
  session().setApiBaseUrl(office.url().toStdString());
  ApiResult r = run(RestApi().post(Json::object(), "/api/x/y"));
  ASSERT_TRUE(r.ok()) << r.firstMessage();
  // The result is kept as JSON text, so the integer 2 is compared as the string "2". value_or
  // turns an absent result into an ordinary mismatch.
  EXPECT_EQ(r.result.value_or(""), "2");
}

// The courier page, the package list and the Order page work on one list of
// vendor orders: a package made ready on the package list is taken over on
// the courier page, paid by the platform, and every page sees it.
TEST_F(DemoStoreTest, APackageOrderGoesFromThePackageListToTheCourierAndIsPaidByThePlatform) {
  // A ready package order of the courier page's seed.
  Json ready =
      post("/api/carrier/GetPackageAll", Json{{"vendorDeliveryStatusID", 9}, {"vendorDeliveryUserID", 0}});
  // Checked before the loop, since the loop reads `id` from each element and needs a list of
  // orders.
  ASSERT_TRUE(ready.is_array());
  std::int64_t id = 0;
  // `id` stays 0 unless order 9001 is in the list, so the ASSERT below stops the test and prints
  // the list. Everything after it works on this one order.
  for (const Json& o : ready)
    if (o["id"] == 9001) id = 9001;
  ASSERT_EQ(id, 9001) << ready.dump();

  // Taking the order over moves it from delivery status 9 with user 0 to status 2 with user 1,
  // which is the pair the next query asks for.
  ApiResult taken =
      postRaw("/api/Carrier/SetCarrierUser", Json{{"langID", 1}, {"userID", 1}, {"checksID", id}});
  ASSERT_TRUE(taken.ok()) << taken.firstMessage();
  Json onTheWay =
      post("/api/carrier/GetPackageAll", Json{{"vendorDeliveryStatusID", 2}, {"vendorDeliveryUserID", 1}});
  bool listed = false;
  for (const Json& o : onTheWay) listed = listed || o["id"] == id;
  EXPECT_TRUE(listed) << onTheWay.dump();

  // Payment by the platform also ends the delivery: the order is next looked up under status 3 and
  // can no longer be given to a courier.
  ApiResult paid = postRaw("/api/Carrier/PaidByVendor", Json{{"checksID", id}});
  ASSERT_TRUE(paid.ok()) << paid.firstMessage();
  // The package list shows it delivered; a delivered order cannot be taken again.
  Json all = post("/api/order/GetVendorOrderAll", Json{{"vendorTypeID", 0}, {"vendorDeliveryStatusID", 3}});
  listed = false;
  for (const Json& o : all) listed = listed || o["id"] == id;
  EXPECT_TRUE(listed) << all.dump();
  // Repeats the call that succeeded above. Only the state of the order has changed, so the refusal
  // and its exact message come from the delivered status and not from the request.
  ApiResult again =
      postRaw("/api/Carrier/SetCarrierUser", Json{{"langID", 1}, {"userID", 1}, {"checksID", id}});
  EXPECT_FALSE(again.ok());
  EXPECT_EQ(again.firstMessage(), "Sipariş teslim alınamaz");

  // The Order page's detail of the delivered order: its sale, closed.
  const Json detail = post("/api/order/GetVendorOrderDetail", Json{{"checksID", id}});
  EXPECT_EQ(detail["checksVendor"]["id"], id);
  EXPECT_FALSE(detail["checksVendor"]["closeDate"].is_null());
  // So has an order of the package list's opening state.
  EXPECT_EQ(post("/api/order/GetVendorOrderDetail", Json{{"checksID", 8101}})["checksVendor"]["amount"],
            245.5);

  // One list of cancel reasons.
  Json reasons = post("/api/Carrier/VendorOrderCancelReasons", Json{{"vendorID", 2}});
  // Compared with the constant the package routes expose, not with a copy of the list, so a
  // courier route keeping reasons of its own would fail here.
  EXPECT_EQ(reasons, PackageRoutes::demoCancelCategories());
}

// ---- what a sale keeps

namespace {

// One line of a new-order body: a product with its price and quantity.
Json orderLine(std::int64_t productId, const char* name, double amount, double quantity = 1) {
  // `amount` is the price of the whole line, not of one piece: 560.0 with a quantity of 2 adds 560
  // to the sale, not 1120. The category is fixed at 2 whatever the product, so tests about
  // categories cannot rely on lines built here.
  return Json{
      {"Product",
       Json{
           {"id", productId}, {"name", name}, {"quantity", quantity}, {"amount", amount}, {"categoryID", 2}}},
      {"Note", ""}};
}

// `checksID` 0 means no sale is named; on a table that already has an open sale the order joins
// that sale. `vendorType` is 1 for a table, 3 for a quick sale and 4 for a package, and orders
// without a table pass table 0. The two adults and one child are what the floor and till tests
// later expect to read back.
Json newOrder(int tableId, int vendorType, const Json& lines) {
  return Json{{"tableID", tableId},         {"checksID", 0},      {"checkID", 0},
              {"vendorTypeID", vendorType}, {"adultQuantity", 2}, {"childQuantity", 1},
              {"isPrintOrder", true},       {"Order", lines}};
}

// The queued print jobs of one kind ("Order", "Bill"), their payloads read.
std::vector<Json> jobsOf(const Json& queue, const std::string& kind) {
  // A queue entry holds its payload as a JSON string inside JSON, hence the second parse. A
  // payload may be one document or an array of them; both are flattened into one list. Queue order
  // is kept, and callers rely on it when they take back() as the latest job.
  std::vector<Json> out;
  for (const Json& j : queue)
    if (j.value("processValue", std::string()) == kind) {
      const Json payload = Json::parse(j["jobs"].get<std::string>());
      if (payload.is_array())
        for (const Json& o : payload) out.push_back(o);
      else
        out.push_back(payload);
    }
  return out;
}

// Searches the tables of every area. An unknown id gives a null Json, so callers check is_object()
// before they index into the answer.
Json tableOf(const Json& floor, int id) {
  for (const Json& area : floor)
    for (const Json& t : area.value("parentTable", Json::array()))
      if (t.value("id", 0) == id) return t;
  return Json();
}

}  // namespace

// The order carries only the cooking's id. The office has to look up the name itself, so finding
// "Orta" in the stored line shows that id 2 was resolved and not merely echoed.
TEST_F(DemoStoreTest, TheChosenCookingReachesTheSaleAndTheKitchenSlip) {
  Json line = orderLine(301, "Adana Kebap", 280.0);
  line["Product"]["cookTypeID"] = 2;
  ApiResult sent = postRaw("/api/order/new", newOrder(101, 1, Json::array({line})));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();

  // Asked for by table with `checksID` 0, the way a screen opens the sale of a table whose sale id
  // it does not know.
  const Json sale = post("/api/order/get", Json{{"tableID", 101}, {"checksID", 0}});
  const Json& stored = sale["check"][0]["orders"][0]["ordersItem"][0];
  EXPECT_EQ(stored["cookTypeID"], 2);
  EXPECT_EQ(stored["cookTypeName"], "Orta");

  const std::vector<Json> slips = jobsOf(post("/api/printer/jobs", Json::object()), "Order");
  // back() is undefined on an empty vector, so the test has to stop here if no slip was queued.
  ASSERT_FALSE(slips.empty());
  // The slip prints the stored lines as they are.
  EXPECT_EQ(slips.back()["orderItems"], sale["check"][0]["orders"][0]["ordersItem"]);
  EXPECT_EQ(slips.back()["orderNo"], sale["check"][0]["orders"][0]["orderNo"]);
}

TEST_F(DemoStoreTest, APackageBillNamesTheCustomerPhoneAndAddress) {
  // The body names the customer and the address by id alone. The texts on the bill must therefore
  // come from the store's customer list.
  Json body = newOrder(0, 4, Json::array({orderLine(301, "Adana Kebap", 280.0)}));
  body["customerID"] = 41;
  body["addressID"] = 501;
  ApiResult sent = postRaw("/api/order/new", body);
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();

  // A package has no table, so the bill is found by the sale id; `tableID` is 0.
  ApiResult bill = postRaw("/api/table/PrintBillV2",
                           Json{{"langID", 1}, {"vendorTypeID", 4}, {"tableID", 0}, {"checksID", sent.id}});
  ASSERT_TRUE(bill.ok()) << bill.firstMessage();
  const std::vector<Json> bills = jobsOf(post("/api/printer/jobs", Json::object()), "Bill");
  ASSERT_FALSE(bills.empty());
  const Json& printed = bills.back();
  EXPECT_EQ(printed["checksID"], sent.id);
  // The four fields are gathered into one object so that a failure prints them together. A field
  // that is absent becomes null and fails the comparison instead of throwing on access.
  const Json customerBlock{
      {"customerName", printed.value("customerName", Json())},
      {"customerPhone", printed.value("customerPhone", Json())},
      {"customerAddress", printed.value("customerAddress", Json())},
      {"customerAddressDescription", printed.value("customerAddressDescription", Json())}};
  EXPECT_EQ(customerBlock, (Json{{"customerName", "Ayşe Yılmaz"},
                                 {"customerPhone", "05321112233"},
                                 {"customerAddress", "Moda Cad. 12 D:4 Kadıköy"},
                                 {"customerAddressDescription", "Eczanenin üstü"}}));

  // The package list shows the same customer and address.
  Json fresh = post("/api/order/GetVendorOrderAll", Json{{"vendorTypeID", 4}, {"vendorDeliveryStatusID", 1}});
  // Without this flag the loop would pass when the order is not in the list at all, because its
  // checks run only on a matching row.
  bool listed = false;
  for (const Json& row : fresh)
    if (row["id"] == sent.id) {
      listed = true;
      EXPECT_EQ(row["customerName"], "Ayşe Yılmaz");
      EXPECT_EQ(row["customerAddress"], "Moda Cad. 12 D:4 Kadıköy");
    }
  EXPECT_TRUE(listed);
}

// A quick sale whose body already names a payment type is paid and closed by the order request
// itself. The test then covers two follow-up requests that arrive after closing: a repeated
// payment and the print of the order slip.
TEST_F(DemoStoreTest, ADirectlyPaidQuickSaleClosesAndItsOrderPrintsByItsId) {
  Json body = newOrder(0, 3, Json::array({orderLine(602, "Ayran", 90.0, 2)}));
  body["isPrintOrder"] = false;  // the quick sale asks for its slip itself
  body["paymentType"] = Json{{"paymentTypeID", 1}, {"paymentTypeName", "Nakit"}};
  // The queue may already hold slips, so the later checks compare against this count and not
  // against zero.
  const std::size_t slipsBefore = jobsOf(post("/api/printer/jobs", Json::object()), "Order").size();
  ApiResult sent = postRaw("/api/order/new", body);
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  ASSERT_GT(sent.id, 0);
  // The answer names the new order.
  ASSERT_TRUE(sent.result.has_value());
  // Two ids are in play: `sent.id` is the sale, while the result text is the order within it. The
  // print request below needs both.
  const std::int64_t orderId = std::stoll(*sent.result);
  EXPECT_GT(orderId, 0);

  // Paid in full: nothing remains and it no longer waits in the quick-sale list.
  const Json balance = post("/api/Cashier/getbalance", Json{{"checksID", sent.id}});
  // The two Ayran cost 90 as a line, and one payment of 90 was recorded from `paymentType`, so
  // nothing is left to pay.
  EXPECT_EQ(balance["remainingAmount"], 0.0);
  ASSERT_EQ(balance["payment"].size(), 1u);
  EXPECT_EQ(balance["payment"][0]["amount"], 90.0);
  EXPECT_EQ(balance["payment"][0]["paymentTypeID"], 1);
  for (const Json& row :
       post("/api/order/GetVendorOrderAll", Json{{"vendorTypeID", 3}, {"vendorDeliveryStatusID", 2}}))
    EXPECT_NE(row["id"], sent.id);

  // The compact order screen posts the payment itself after the order: it
  // is answered as paid and not taken twice.
  ApiResult again =
      postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 90.0}, {"paymentTypeID", 1}});
  // The first repeat is accepted without being stored: it answers that 0.0 remains and the balance
  // still lists one payment. The second repeat is refused. Both halves matter, since the compact
  // screen needs the first and the till must not count 90 twice.
  ASSERT_TRUE(again.ok()) << again.firstMessage();
  // What remains is answered as a JSON string, so the raw result keeps its quotation marks.
  EXPECT_EQ(again.result.value_or(""), "\"0.0\"");
  EXPECT_EQ(post("/api/Cashier/getbalance", Json{{"checksID", sent.id}})["payment"].size(), 1u);
  EXPECT_FALSE(
      postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 90.0}, {"paymentTypeID", 1}}).ok())
      << "a closed sale takes no more payments";

  // No slip yet; the order's own print request queues it, once.
  EXPECT_EQ(jobsOf(post("/api/printer/jobs", Json::object()), "Order").size(), slipsBefore);
  // The order went out with `isPrintOrder` false, so this request is what puts the slip in the
  // queue, even though the sale is already closed.
  ApiResult print =
      postRaw("/api/order/printorder", Json{{"checksID", sent.id}, {"orderID", orderId}, {"tableID", 0}});
  ASSERT_TRUE(print.ok()) << print.firstMessage();
  const std::vector<Json> slips = jobsOf(post("/api/printer/jobs", Json::object()), "Order");
  // Exactly one more than before: neither the order nor the repeated payments may have queued a
  // slip of their own.
  ASSERT_EQ(slips.size(), slipsBefore + 1);
  EXPECT_EQ(slips.back()["checksID"], sent.id);
  EXPECT_EQ(slips.back()["orderItems"][0]["name"], "Ayran");
}

// Reads the same table before and after the payment. Status 2 is an occupied table and 1 a free
// one; the first read proves that the time and pax were really set, so the empty values afterwards
// are a reset and not a default.
TEST_F(DemoStoreTest, APaidTableIsFreeWithNoTimeOrPax) {
  ApiResult sent =
      postRaw("/api/order/new", newOrder(102, 1, Json::array({orderLine(301, "Adana Kebap", 280.0)})));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  const Json busy = tableOf(post("/api/table/getall", Json::object()), 102);
  ASSERT_TRUE(busy.is_object());
  EXPECT_EQ(busy["tableStatusID"], 2);
  EXPECT_EQ(busy["adultPax"], 2);
  EXPECT_FALSE(busy["tableCreateDate"].is_null());

  // 280 is the full amount of the sale, and reaching it is what closes the sale and frees the
  // table. A smaller payment leaves the sale open.
  ApiResult paid =
      postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 280.0}, {"paymentTypeID", 1}});
  ASSERT_TRUE(paid.ok()) << paid.firstMessage();
  const Json freed = tableOf(post("/api/table/getall", Json::object()), 102);
  ASSERT_TRUE(freed.is_object());
  EXPECT_EQ(freed["tableStatusID"], 1);
  EXPECT_EQ(freed["netAmount"], 0.0);
  EXPECT_TRUE(freed["tableCreateDate"].is_null());
  EXPECT_TRUE(freed["lastOrderDate"].is_null());
  EXPECT_EQ(freed["adultPax"], 0);
  EXPECT_EQ(freed["childPax"], 0);
}

TEST_F(DemoStoreTest, ASaleMovedToAnotherTableTakesItsTimeAndPaxAlong) {
  ApiResult sent =
      postRaw("/api/order/new", newOrder(113, 1, Json::array({orderLine(301, "Adana Kebap", 280.0)})));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  // pushed() is a growing log of the hub's messages. Remembering its size first limits the search
  // below to what the move itself caused.
  const std::size_t mark = office->hub().pushed().size();
  ASSERT_TRUE(
      run(RestApi().get("/api/order/movetotable?checks_id=" + std::to_string(sent.id) + "&table_id=114"))
          .ok());
  // Both tables are taken from one floor answer, so the check sees a single state in which the
  // sale stands on the new table and has left the old one.
  const Json floor = post("/api/table/getall", Json::object());
  const Json from = tableOf(floor, 113);
  const Json to = tableOf(floor, 114);
  EXPECT_EQ(from["tableStatusID"], 1);
  EXPECT_TRUE(from["tableCreateDate"].is_null());
  EXPECT_EQ(from["adultPax"], 0);
  EXPECT_EQ(from["netAmount"], 0.0);
  EXPECT_EQ(to["tableStatusID"], 2);
  EXPECT_EQ(to["adultPax"], 2);
  EXPECT_EQ(to["childPax"], 1);
  EXPECT_EQ(to["netAmount"], 280.0);
  EXPECT_FALSE(to["tableCreateDate"].is_null());
  bool told = false;
  // A pushed message carries its content as JSON text in the first argument. Type 2 is the table
  // status message that makes the floor plans reload.
  for (std::size_t i = mark; i < office->hub().pushed().size(); ++i)
    told = told || Json::parse(office->hub().pushed()[i].arguments[0].get<std::string>())["ProcessType"] == 2;
  EXPECT_TRUE(told) << "the floors are told";
}

// Two tables merged: the sale lists both checks, numbered 1 and 2 (the
// check chooser tells them apart), and the merged table is free.
TEST_F(DemoStoreTest, AMergedTableNumbersItsChecksOneAfterTheOther) {
  // This sale is the target of the merge and keeps its id; the second one is dissolved into it.
  ApiResult first =
      postRaw("/api/order/new", newOrder(113, 1, Json::array({orderLine(301, "Adana Kebap", 280.0)})));
  ASSERT_TRUE(first.ok()) << first.firstMessage();
  ApiResult second = postRaw("/api/order/new", newOrder(114, 1, Json::array({orderLine(302, "Kola", 40.0)})));
  ASSERT_TRUE(second.ok()) << second.firstMessage();
  post("/api/table/MergeTableByChecksID", Json{{"fromChecksID", second.id}, {"toChecksID", first.id}});
  const Json sale = post("/api/order/get", Json{{"tableID", 113}, {"checksID", first.id}});
  std::vector<std::int64_t> numbers;
  for (const Json& c : sale["check"]) numbers.push_back(c["checkNo"].get<std::int64_t>());
  // The comparison includes the order: the target's own check comes first as 1 and the merged one
  // follows as 2. Keeping the number each check had in its own sale could give two checks numbered
  // 1.
  EXPECT_EQ(numbers, (std::vector<std::int64_t>{1, 2}));
  EXPECT_EQ(tableOf(post("/api/table/getall", Json::object()), 114)["tableStatusID"], 1);
}

// ---- figures summed from what the demo did

namespace {

// The body of the cashiers' performance report of the day that starts at
// `day` (every user, branch 1, no period).
Json performanceOfDay(const std::string& day) {
  // Period ids of 0 leave the period out of the filter. The same value as begin and end selects
  // that one day, so `day` has to be a midnight timestamp such as 2030-05-01T00:00:00.
  return Json{{"userID", 0},      {"branchID", 1},  {"beginPeriodID", 0}, {"endPeriodID", 0},
              {"beginDate", day}, {"endDate", day}, {"langID", 1},        {"companyID", 1}};
}

// The amount per payment type name of a `Reconciliations` answer's summary.
std::map<std::string, double> summaryOf(const Json& reconciliation) {
  // Amounts are added per name, so the result is the same whether a payment type arrives as one
  // row or split over several.
  std::map<std::string, double> out;
  for (const Json& s : reconciliation["summaryPayment"])
    out[s["paymentTypeName"].get<std::string>()] += s["amount"].get<double>();
  return out;
}

// Sorted, so that tests compare which payments are there and not the order the report lists them
// in.
std::vector<double> paymentAmounts(const Json& reconciliation) {
  std::vector<double> out;
  for (const Json& p : reconciliation["payment"]) out.push_back(p["amount"].get<double>());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

// One sale paid in two parts is followed through the till, the hand-over, the till report, the
// sales report and the performance report. Each must show the same 500 in cash and 315 by card,
// which holds only if they sum the same stored payments.
TEST_F(DemoStoreTest, A815PaymentInCashAndCardShowsInEveryTillAndReport) {
  // The numeric user id is looked up in the office's own session for the credentials the client
  // holds, because the till queries filter by it.
  const int userId = office->session(QString::fromStdString(session().userCredentials()))->userId;
  // The lines add up to 560 + 180 + 75 = 815; the quantities 2 and 3 do not multiply the amounts.
  ApiResult sent =
      postRaw("/api/order/new",
              newOrder(104, 1,
                       Json::array({orderLine(301, "Adana Kebap", 560.0, 2), orderLine(401, "Künefe", 180.0),
                                    orderLine(602, "Ayran", 75.0, 3)})));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  EXPECT_EQ(post("/api/Cashier/getbalance", Json{{"checksID", sent.id}})["remainingAmount"], 815.0);

  ApiResult cash =
      postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 500.0}, {"paymentTypeID", 1}});
  ASSERT_TRUE(cash.ok()) << cash.firstMessage();
  // A payment answers what is still owed, as a JSON string: 815 - 500 = 315.
  EXPECT_EQ(cash.result.value_or(""), "\"315.0\"");  // what remains
  ApiResult card =
      postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 315.0}, {"paymentTypeID", 2}});
  ASSERT_TRUE(card.ok()) << card.firstMessage();
  EXPECT_EQ(card.result.value_or(""), "\"0.0\"");

  // The expected split, keyed by the payment type's display name. The reports name types by text,
  // so ids 2 and 1 appear here as their names.
  const std::map<std::string, double> paid{{"Kredi Kartı", 315.0}, {"Nakit", 500.0}};
  const std::vector<double> amounts{315.0, 500.0};
  // The till filters take a day as its midnight timestamp, here the same value for start and end.
  const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString() + "T00:00:00";
  const Json parameter{{"langID", 1},       {"userID", userId},   {"branchID", 1},      {"sort", 0},
                       {"paymentNote", ""}, {"paymentTypeID", 0}, {"startDate", today}, {"endDate", today}};

  // The till page's movements of the cashier.
  const Json till = post("/api/CaseTransaction/GetMyReconciliations", parameter);
  // Reading the answer into the app's own model checks that its fields have the types the page
  // expects. The value checks below would not notice a field of the wrong type that they do not
  // touch.
  EXPECT_NO_THROW(rec::read<Reconciliations>(till.dump()));
  EXPECT_EQ(summaryOf(till), paid);
  EXPECT_EQ(paymentAmounts(till), amounts);
  EXPECT_EQ(till["totalChecks"], 1);
  EXPECT_EQ(till["tableAdultQuantity"], 2);
  EXPECT_EQ(till["tableChildQuantity"], 1);

  // The hand-over figures of the cashier's till.
  const Json handOver = post("/api/takepaymenttransaction/GetMyReconciliations", parameter);
  EXPECT_EQ(summaryOf(handOver), paid);
  // User 0, period ids of 0 and null dates leave those filters open. The totals still equal this
  // one sale, so the opening state must bring no payments of its own into this report.
  EXPECT_EQ(paymentAmounts(handOver), amounts);

  // The till report of every user.
  const Json report = post("/api/casereport/report", Json{{"langID", 1},
                                                          {"userID", 0},
                                                          {"sort", 0},
                                                          {"branchID", 1},
                                                          {"startPeriodId", 0},
                                                          {"endPeriodId", 0},
                                                          {"courierId", 0},
                                                          {"paymentTypeId", 0},
                                                          {"vendorId", 0},
                                                          {"paymentNote", ""},
                                                          {"startDate", nullptr},
                                                          {"endDate", nullptr}});
  EXPECT_NO_THROW(rec::read<Reconciliations>(report.dump()));
  EXPECT_EQ(summaryOf(report), paid);
  EXPECT_EQ(paymentAmounts(report), amounts);

  // The sales report: the payment distribution and the day's total.
  const Json tables =
      get("/api/report/sales_reports?user_id=0&branch_id=1&begin_period_id=0&end_period_id=0"
          "&begin_date=&end_date=");
  // The report is a fixed sequence of three tables that are read by position below: the payment
  // distribution, the sold products with a footer, and the summary of the day.
  ASSERT_TRUE(tables.is_array() && tables.size() == 3u) << tables.dump();
  std::map<std::string, double> distribution;
  // In the distribution table header i and body row i belong together: the header names the
  // payment type and the row's first value is its amount.
  for (std::size_t i = 0; i < tables[0]["headers"].size(); ++i)
    distribution[tables[0]["headers"][i]["value_str"].get<std::string>()] =
        tables[0]["body"][i]["values"][0]["value"].get<double>();
  EXPECT_EQ(distribution, paid);
  // In the products table's footer, value 2 is the total amount; value 1 is the total quantity,
  // which another test reads.
  EXPECT_EQ(tables[1]["footer"][0]["values"][2]["value"], 815.0);
  EXPECT_EQ(tables[2]["body"][2]["values"][0]["value_str"], "815.00");

  // The performance report of the cashier.
  const Json perf = post("/api/report/CasePerformanceReport", performanceOfDay(today));
  // Exactly one row, since the cashier who took both payments is the only one with takings today.
  ASSERT_EQ(perf["case"].size(), 1u) << perf.dump();
  EXPECT_NO_THROW(rec::read<CaseAndCarrierReports>(perf.dump()));
  EXPECT_EQ(perf["case"][0]["userID"], userId);
  EXPECT_EQ(perf["case"][0]["amount"], 815.0);

  // The table is free again, with no time or pax.
  const Json table = tableOf(post("/api/table/getall", Json::object()), 104);
  EXPECT_EQ(table["tableStatusID"], 1);
  EXPECT_EQ(table["netAmount"], 0.0);
  EXPECT_TRUE(table["tableCreateDate"].is_null());
  EXPECT_EQ(table["adultPax"], 0);
  EXPECT_EQ(table["childPax"], 0);
}

// Follows payments that are taken back or owed. A deleted payment has to vanish from both the list
// and the summary of the till, and an account payment has to raise the customer's balance until it
// is collected.
TEST_F(DemoStoreTest, ADeletedPaymentLeavesTheTillAndAnAccountPaymentIsTheCustomersDebt) {
  const int userId = office->session(QString::fromStdString(session().userCredentials()))->userId;
  Json body = newOrder(105, 1, Json::array({orderLine(301, "Adana Kebap", 280.0)}));
  // Table 105 holds a seeded sale: the order joins it.
  ApiResult sent = postRaw("/api/order/new", body);
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  // The dates stay null, so the till is filtered by the user alone.
  const Json parameter{
      {"langID", 1},       {"userID", userId},   {"branchID", 1},        {"sort", 0},
      {"paymentNote", ""}, {"paymentTypeID", 0}, {"startDate", nullptr}, {"endDate", nullptr}};

  ApiResult part =
      postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 100.0}, {"paymentTypeID", 1}});
  ASSERT_TRUE(part.ok()) << part.firstMessage();
  Json till = post("/api/CaseTransaction/GetMyReconciliations", parameter);
  ASSERT_EQ(till["payment"].size(), 1u);
  // The pay call answers what remains and not the new payment's id, so the id for the deletion is
  // read from the till.
  const std::int64_t paymentId = till["payment"][0]["id"].get<std::int64_t>();
  ApiResult gone = postRaw("/api/Cashier/deletepayment", Json{{"checksID", sent.id}, {"id", paymentId}});
  ASSERT_TRUE(gone.ok()) << gone.firstMessage();
  till = post("/api/CaseTransaction/GetMyReconciliations", parameter);
  EXPECT_TRUE(till["payment"].empty()) << till.dump();
  EXPECT_TRUE(till["summaryPayment"].empty());

  // On account: the check's customer owes it, in the account report and the
  // cashier's balance read.
  // Mehmet Demir (42) starts the day with a clear account.
  ApiResult onAccount =
      postRaw("/api/Cashier/pay",
              Json{{"checksID", sent.id}, {"amount", 50.0}, {"paymentTypeID", 4}, {"customerID", 42}});
  ASSERT_TRUE(onAccount.ok()) << onAccount.firstMessage();
  const Json balance = get("/api/report/balancereportsummary?customerID=42");
  // This endpoint answers a bare number, which is compared directly. It equals 50 only because
  // this customer's account starts at zero.
  EXPECT_EQ(balance, 50.0);
  bool listed = false;
  for (const Json& row : post("/api/report/balancereport", Json{{"customerName", ""}, {"customerTypeID", 0}}))
    if (row["customerID"] == 42) {
      listed = true;
      EXPECT_EQ(row["amount"], 50.0);
    }
  EXPECT_TRUE(listed);

  // A payment on account collected: the account owes less, the till holds it.
  ApiResult collected =
      postRaw("/api/Cashier/forbalancepay",
              Json{{"customerID", 42}, {"amount", 20.0}, {"paymentTypeID", 1}, {"payNote", ""}});
  ASSERT_TRUE(collected.ok()) << collected.firstMessage();
  EXPECT_EQ(get("/api/report/balancereportsummary?customerID=42"), 30.0);
  till = post("/api/CaseTransaction/GetMyReconciliations", parameter);
  std::vector<double> held;
  for (const Json& p : till["payment"]) held.push_back(p["amount"].get<double>());
  std::sort(held.begin(), held.end());
  // The till lists the account payment of 50 and the collected 20 side by side; the 100 deleted
  // earlier stays out.
  EXPECT_EQ(held, (std::vector<double>{20.0, 50.0}));
}

// Walks the business day through its states: open, closed with no day open at all, and a new day.
// A sale has to stay with the day in which it was made.
TEST_F(DemoStoreTest, AClosedDayIsClosedForTheDayPagesAndTheReports) {
  const Json open = post("/api/periods/get", Json::object());
  ASSERT_TRUE(open.is_object()) << "the demo opens with a day";
  // A sale of the day is one of its checks.
  ApiResult sent =
      postRaw("/api/order/new", newOrder(110, 1, Json::array({orderLine(301, "Adana Kebap", 280.0)})));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  // The time range is far wider than needed on purpose, so that the period id alone decides which
  // checks are listed.
  const auto checksOf = [&](const Json& period) {
    std::vector<std::int64_t> ids;
    for (const Json& c : post("/api/report/checks", Json{{"period_id", period["id"]},
                                                         {"branchid", 1},
                                                         {"start", "2000-01-01T00:00:00"},
                                                         {"end", "2100-01-01T00:00:00"}}))
      ids.push_back(c["id"].get<std::int64_t>());
    return ids;
  };
  std::vector<std::int64_t> ids = checksOf(open);
  // Searched for and not compared as a whole list, because the opening day can hold checks other
  // than this one.
  EXPECT_NE(std::find(ids.begin(), ids.end(), sent.id), ids.end());

  // Naming the open day's id closes it. No new day starts by itself, which is why the next read
  // answers null.
  ASSERT_TRUE(postRaw("/api/periods/set",
                      Json{{"periodsID", open["id"]}, {"langID", 1}, {"companyID", 1}, {"note", "gün sonu"}})
                  .ok());
  EXPECT_TRUE(post("/api/periods/get", Json::object()).is_null());
  // The report filters list the same days, that one closed.
  const Json days = post("/api/periods/getall", Json{{"branchID", 1}, {"langID", 1}});
  // The day is matched by id and counts as closed once `workEnd` is filled. If the day is not
  // listed at all, the flag stays false and the check fails too.
  bool closed = false;
  for (const Json& d : days)
    if (d["id"] == open["id"]) closed = !d["workEnd"].is_null();
  EXPECT_TRUE(closed) << days.dump();

  // The next day's sale is the next day's.
  ASSERT_TRUE(
      postRaw("/api/periods/set", Json{{"periodsID", 0}, {"langID", 1}, {"companyID", 1}, {"note", ""}})
          .ok());
  const Json next = post("/api/periods/get", Json::object());
  ASSERT_TRUE(next.is_object());
  ApiResult later =
      postRaw("/api/order/new", newOrder(111, 1, Json::array({orderLine(301, "Adana Kebap", 280.0)})));
  ASSERT_TRUE(later.ok());
  ids = checksOf(next);
  // Here the whole list is compared: the new day must hold this sale and nothing carried over from
  // the day before.
  EXPECT_EQ(ids, std::vector<std::int64_t>{later.id});
  ids = checksOf(open);
  EXPECT_EQ(std::find(ids.begin(), ids.end(), later.id), ids.end());
}

TEST_F(DemoStoreTest, TheTillAndPerformancePrintRequestsQueueTheirJobs) {
  const std::string today = QDate::currentDate().toString(Qt::ISODate).toStdString() + "T00:00:00";
  // Some takings are needed first, so that the two print jobs have a figure to carry.
  ApiResult sent =
      postRaw("/api/order/new", newOrder(106, 1, Json::array({orderLine(301, "Adana Kebap", 280.0)})));
  ASSERT_TRUE(sent.ok());
  ASSERT_TRUE(
      postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 280.0}, {"paymentTypeID", 1}}).ok());

  // The print request takes the same filter body as the page's read. User 0 asks for every
  // cashier's payments.
  ApiResult till = postRaw("/api/CaseTransaction/GetMyReconciliationsPrint", Json{{"langID", 1},
                                                                                  {"userID", 0},
                                                                                  {"branchID", 1},
                                                                                  {"sort", 0},
                                                                                  {"paymentNote", ""},
                                                                                  {"paymentTypeID", 0},
                                                                                  {"startDate", today},
                                                                                  {"endDate", today}});
  ASSERT_TRUE(till.ok()) << till.firstMessage();
  ApiResult perf = postRaw("/api/report/CasePerformanceReportPrint", performanceOfDay(today));
  ASSERT_TRUE(perf.ok()) << perf.firstMessage();

  const Json queue = post("/api/printer/jobs", Json::object());
  const std::vector<Json> tills = jobsOf(queue, "ReconciliationsPrint");
  // One request must queue exactly one job of its kind; the count would also reveal a second copy.
  ASSERT_EQ(tills.size(), 1u);
  EXPECT_EQ(tills[0]["reconciliations"]["payment"].size(), 1u);
  EXPECT_EQ(tills[0]["reconciliations"]["payment"][0]["amount"], 280.0);
  // The print server reads both payloads.
  EXPECT_NO_THROW(rec::read<ReconciliationsPrint>(tills[0].dump()));
  // The job's kind in the queue is the report's name without the Print ending that the request
  // path has.
  const std::vector<Json> perfs = jobsOf(queue, "CasePerformanceReport");
  ASSERT_EQ(perfs.size(), 1u);
  EXPECT_EQ(perfs[0]["case"][0]["amount"], 280.0);
  EXPECT_NO_THROW(rec::read<CaseAndCarrierReports>(perfs[0].dump()));
}

// ---- an order sent is on every page, and the hub tells them

namespace {

// The process types the hub pushed with `method` from the `from`-th push on.
std::vector<int> pushedTypes(const FakeHub& hub, std::size_t from, const char* method,
                             std::optional<QString> key = std::nullopt) {
  // Collects message types in push order, starting at index `from`, which callers take from
  // pushed().size() just before the action under test. Without `key` the addressee is ignored;
  // with it, pushes to other users are dropped. The method is filtered before the text is parsed,
  // so messages of other hub methods are not read here.
  std::vector<int> out;
  const auto& all = hub.pushed();
  for (std::size_t i = from; i < all.size(); ++i) {
    if (all[i].method != QLatin1String(method)) continue;
    if (key && all[i].key != key) continue;
    const Json message = Json::parse(all[i].arguments[0].get<std::string>());
    out.push_back(message["ProcessType"].get<int>());
  }
  return out;
}

// For checks where other messages may lawfully be pushed as well. Tests that allow no extra
// message compare the whole list instead.
bool has(const std::vector<int>& types, int type) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// The display lists sales by their sale id, so the `id` a new order answers can be looked up here
// directly.
bool onKitchen(const Json& display, std::int64_t checksId) {
  for (const Json& c : display["checks"])
    if (c["id"] == checksId) return true;
  return false;
}

}  // namespace

// Sends a table order, a quick sale and a package in turn. After each it checks the pages that
// must list the order and the hub message that makes them reload; the kitchen then finishes the
// first one.
TEST_F(DemoStoreTest, AnOrderSentIsOnEveryPageThatShowsItAndTheHubTellsThem) {
  FakeHub& hub = office->hub();

  // A table order: the floor, the kitchen, a kitchen slip.
  std::size_t mark = hub.pushed().size();
  // `mark` is taken again before each step, so a message of the same type from an earlier step
  // cannot satisfy a later check.
  ApiResult table =
      postRaw("/api/order/new", newOrder(109, 1, Json::array({orderLine(301, "Adana Kebap", 280.0)})));
  ASSERT_TRUE(table.ok()) << table.firstMessage();
  EXPECT_EQ(tableOf(post("/api/table/getall", Json::object()), 109)["tableStatusID"], 2);
  EXPECT_TRUE(onKitchen(get("/api/kitchendisplay/gets"), table.id));
  EXPECT_TRUE(has(pushedTypes(hub, mark, "ReceiveMessage"), 2));  // TableStatus
  EXPECT_TRUE(has(pushedTypes(hub, mark, "ReceiveMessage"), 1));  // PrintJob
  // The ReceiveMessage pushes are expected by the time the order has been answered, but this one
  // is waited for with the event loop running, as it may follow later. The lambda reads the log
  // afresh on each turn.
  EXPECT_TRUE(pumpUntil([&] { return has(pushedTypes(hub, mark, "KitchenDisplay"), 16); }))
      << "the kitchen displays are told to reload";

  // A quick sale waits in the quick-sale list and is cooked.
  mark = hub.pushed().size();
  // A quick sale has no table. It is listed under vendor type 3 with delivery status 2, unlike a
  // package, which starts at status 1.
  ApiResult quick = postRaw("/api/order/new", newOrder(0, 3, Json::array({orderLine(602, "Ayran", 25.0)})));
  ASSERT_TRUE(quick.ok()) << quick.firstMessage();
  bool waiting = false;
  for (const Json& row :
       post("/api/order/GetVendorOrderAll", Json{{"vendorTypeID", 3}, {"vendorDeliveryStatusID", 2}}))
    waiting = waiting || row["id"] == quick.id;
  EXPECT_TRUE(waiting);
  EXPECT_TRUE(onKitchen(get("/api/kitchendisplay/gets"), quick.id));
  EXPECT_TRUE(has(pushedTypes(hub, mark, "ReceiveMessage"), 15));  // HizliSatisReload

  // A package order: the package list, the kitchen, then ready for the couriers.
  Json body = newOrder(0, 4, Json::array({orderLine(301, "Adana Kebap", 280.0)}));
  body["customerID"] = 42;
  mark = hub.pushed().size();
  ApiResult package = postRaw("/api/order/new", body);
  ASSERT_TRUE(package.ok()) << package.firstMessage();
  bool listed = false;
  for (const Json& row :
       post("/api/order/GetVendorOrderAll", Json{{"vendorTypeID", 4}, {"vendorDeliveryStatusID", 1}}))
    if (row["id"] == package.id) {
      listed = true;
      EXPECT_EQ(row["customerName"], "Mehmet Demir");
    }
  EXPECT_TRUE(listed);
  EXPECT_TRUE(onKitchen(get("/api/kitchendisplay/gets"), package.id));
  EXPECT_TRUE(has(pushedTypes(hub, mark, "ReceiveMessage"), 6));  // VendorStatus
  // Marking the package ready moves it to status 9 with no courier assigned, the state in which
  // the courier page offers it for taking over.
  ASSERT_TRUE(postRaw("/api/Carrier/SetPackageReady", Json{{"checksID", package.id}}).ok());
  bool ready = false;
  for (const Json& row :
       post("/api/carrier/GetPackageAll", Json{{"vendorDeliveryStatusID", 9}, {"vendorDeliveryUserID", 0}}))
    ready = ready || row["id"] == package.id;
  EXPECT_TRUE(ready) << "the courier page lists the ready package";

  // The kitchen marks the table's check ready: the board calls its number;
  // a waiter call reaches that waiter's terminals.
  mark = hub.pushed().size();
  // The check's id is part of the path and the request has no body.
  ApiResult done =
      run(RestApi().put(std::nullopt, "/api/kitchendisplay/update_orderstatus/" + std::to_string(table.id)));
  ASSERT_TRUE(done.ok()) << done.firstMessage();
  EXPECT_FALSE(onKitchen(get("/api/kitchendisplay/gets"), table.id));
  // Type 19 goes out under the order board's own hub method, and it is waited for like the
  // kitchen's reload message.
  EXPECT_TRUE(pumpUntil([&] { return has(pushedTypes(hub, mark, "SequenceMatic"), 19); }));
  const int userId = office->session(QString::fromStdString(session().userCredentials()))->userId;
  // The hub addresses a user by guid and not by the numeric id, so the guid is looked up in the
  // seed.
  const QString guid =
      QString::fromStdString(office->seed().userById(userId)->user.value("guid", std::string()));
  mark = hub.pushed().size();
  ASSERT_TRUE(
      run(RestApi().put(std::nullopt, "/api/kitchendisplay/call_waiter/" + std::to_string(userId))).ok());
  // The list must be exactly one message of type 5: the call is pushed once to that user, and
  // nothing else reaches them from it.
  EXPECT_EQ(pushedTypes(hub, mark, "ReceiveMessage", guid), std::vector<int>{5});  // CallStaff, to that user
}

// Gives one of three Ayran away and checks that it moves from the sold figures into the status
// report, at a third of the line's price.
TEST_F(DemoStoreTest, TheOrderStatusAndDensityReportsFollowTheDemo) {
  ApiResult sent = postRaw(
      "/api/order/new",
      newOrder(112, 1,
               Json::array({orderLine(301, "Adana Kebap", 280.0), orderLine(602, "Ayran", 75.0, 3)})));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  const Json sale = post("/api/order/get", Json{{"tableID", 0}, {"checksID", sent.id}});
  // Lines are stored in the order they were sent, so index 1 is the Ayran line.
  const std::int64_t ayran = sale["check"][0]["orders"][0]["ordersItem"][1]["id"].get<std::int64_t>();
  // Despite its name, `orderID` takes the id of a single line here, while `quantity` says how many
  // of that line's three pieces are given away.
  ApiResult treat = postRaw(
      "/api/order/SaveTreat",
      Json{{"checksID", sent.id}, {"orderID", ayran}, {"quantity", 1.0}, {"reasonNote", "Müdür ikramı"}});
  ASSERT_TRUE(treat.ok()) << treat.firstMessage();

  // The status number picks the kind of line: 2 lists treats and 3 wasted goods. The remaining
  // filters are left open.
  const auto statusReport = [&](int status) {
    return get(
        "/api/report/order_status_report?beginDate=&endDate=&startPeriodId=0&endPeriodId=0&user_id=0"
        "&branch_id=1&order_status=" +
        std::to_string(status));
  };
  const Json treated = statusReport(2);
  ASSERT_EQ(treated.size(), 1u) << treated.dump();
  EXPECT_EQ(treated[0]["productName"], "Ayran");
  EXPECT_EQ(treated[0]["quantity"], 1.0);
  // The line cost 75 for three pieces, so the one treated piece is reported at 25.
  EXPECT_EQ(treated[0]["amount"], 25.0);
  EXPECT_EQ(treated[0]["reasonNote"], "Müdür ikramı");
  EXPECT_EQ(treated[0]["checksID"], sent.id);
  EXPECT_EQ(treated[0]["tableName"], "Bahçe 4");
  EXPECT_TRUE(statusReport(3).empty()) << "nothing was wasted";

  // Paid, the sale's sold lines are the Adana Kebap and the two Ayran left:
  // the treated Ayran is neither revenue nor a sold quantity.
  ApiResult paid =
      postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 330.0}, {"paymentTypeID", 1}});
  ASSERT_TRUE(paid.ok()) << paid.firstMessage();
  const Json tables =
      get("/api/report/sales_reports?user_id=0&branch_id=1&begin_period_id=0&end_period_id=0"
          "&begin_date=&end_date=");
  ASSERT_TRUE(tables.is_array() && tables.size() == 3u) << tables.dump();
  // One kebab and two Ayran make 3 sold pieces; the treated one would have made it 4.
  EXPECT_EQ(tables[1]["footer"][0]["values"][1]["value"], 3.0) << tables[1].dump();
  EXPECT_EQ(tables[1]["footer"][0]["values"][2]["value"], 330.0) << tables[1].dump();

  const Json density =
      post("/api/OrderDensityReport/OrderDensityReportByHours",
           Json{{"branchID", 1}, {"beginDate", nullptr}, {"endDate", nullptr}, {"companyID", 1}});
  // The columns are named after the hour without a leading zero, for example h9 or h14.
  const std::string hour = "h" + std::to_string(QTime::currentTime().hour());
  int counted = 0;
  for (const Json& t : density["totals"]) counted += t[hour].get<int>();
  // At least one and not exactly one, because the check is meant to hold whatever else was counted
  // in the same hour.
  EXPECT_GE(counted, 1) << density.dump();
}

TEST_F(DemoStoreTest, AWaitingQuickSaleOfTheOpeningStateIsPaidAtTheCashierAndLeavesTheList) {
  // The status is checked again on each row, so that only sales that are really waiting are
  // collected, whatever else the list carries.
  const auto waiting = [&] {
    std::vector<std::int64_t> ids;
    for (const Json& row :
         post("/api/order/GetVendorOrderAll", Json{{"vendorTypeID", 3}, {"vendorDeliveryStatusID", 2}}))
      if (row["vendorDeliveryStatusID"] == 2) ids.push_back(row["id"].get<std::int64_t>());
    return ids;
  };
  std::vector<std::int64_t> ids = waiting();
  // Sale 6001 comes from the seed. If it were not waiting at the start, its absence after the
  // payment would prove nothing.
  ASSERT_NE(std::find(ids.begin(), ids.end(), 6001), ids.end());
  const Json balance = post("/api/Cashier/getbalance", Json{{"checksID", 6001}});
  EXPECT_EQ(balance["remainingAmount"], 145.5);
  const std::size_t mark = office->hub().pushed().size();
  // 145.5 is exactly the balance read above, so this single payment closes the sale and takes it
  // off the waiting list.
  ApiResult paid =
      postRaw("/api/Cashier/pay", Json{{"checksID", 6001}, {"amount", 145.5}, {"paymentTypeID", 1}});
  ASSERT_TRUE(paid.ok()) << paid.firstMessage();
  ids = waiting();
  EXPECT_EQ(std::find(ids.begin(), ids.end(), 6001), ids.end());
  bool told = false;
  for (std::size_t i = mark; i < office->hub().pushed().size(); ++i)
    told =
        told || Json::parse(office->hub().pushed()[i].arguments[0].get<std::string>())["ProcessType"] == 15;
  EXPECT_TRUE(told) << "the quick-sale lists reload";
}

// ---- the devices of the demo restaurant

namespace {

// The session a demo user's login answers, as the app reads it.
AuthenticatedUser loginAs(FakeBackOffice& office, const QString& user, const QString& password) {
  // Sends the login form over a network manager of its own instead of the app's client. It returns
  // the user it read and does not store it, so the fixture's own login stays in use and a test can
  // hold several users side by side. A refused login throws with the server's answer in the text.
  QUrlQuery form;
  form.addQueryItem("UserName", user);
  form.addQueryItem("Password", password);
  form.addQueryItem("CompanyID", "1");
  QNetworkAccessManager nam;
  QNetworkRequest req(QUrl(office.url() + "/api/Auth/Authenticate"));
  req.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
  QNetworkReply* reply = nam.post(req, form.toString(QUrl::FullyEncoded).toUtf8());
  pumpUntil([&] { return reply->isFinished(); });
  // The body is copied out before the reply is deleted, and everything below works on the copy.
  const QByteArray body = reply->readAll();
  delete reply;
  ApiResult env = ApiResult::parse(body.toStdString());
  // An accepted answer without a result is treated as a failure as well, because the next line
  // dereferences it.
  if (!env.ok() || !env.result)
    throw std::runtime_error("login of " + user.toStdString() + ": " + body.toStdString());
  return rec::read<AuthenticatedUser>(*env.result);
}

}  // namespace

// `kasa` holds a wired fiscal register behind the bridge and the branch has
// an e-bill provider: cash and card go the bridge road, the register's
// cashier actions (receipt recall and cancel) show, and a user without a
// register is asked for the receipt information of an e-bill.
TEST_F(DemoStoreTest, TheCashierHoldsARegisterAndTheBranchAnEBillProvider) {
  const AuthenticatedUser kasa = loginAs(*office, "kasa", "1234");
  // The id alone is not enough: the user record has to point at the same register, and the
  // register has to name this user as its holder. A station that merely shares a register carries
  // another user's guid there.
  EXPECT_GT(kasa.cashRegister.id, 0);
  EXPECT_EQ(kasa.user.cash_Register_ID, kasa.cashRegister.id);
  EXPECT_EQ(kasa.cashRegister.userGuid, kasa.user.guid);
  EXPECT_TRUE(kasa.cashRegister.isConnected);
  EXPECT_EQ(Cashier::roadFor(kasa.cashRegister, Cashier::kCash), Cashier::Road::Bridge);
  EXPECT_EQ(Cashier::roadFor(kasa.cashRegister, Cashier::kCard), Cashier::Road::Bridge);
  // A set of keys, so the test does not depend on the order in which the action menu lists its
  // entries.
  std::set<std::string> keys;
  for (const auto& e : CashierActions::actionMenu(CashierActions::registerKind(kasa.cashRegister), 100.0))
    keys.insert(e.key);
  EXPECT_TRUE(keys.count("fis_cagir") && keys.count("fis_iptal")) << keys.size();
  EXPECT_GT(kasa.branch.eBill_EDocumentProviderSettingID, 0);

  // The administrator holds no register: the record-only road, asked for
  // the e-bill's receipt information.
  const AuthenticatedUser admin = loginAs(*office, "admin", "1234");
  EXPECT_EQ(admin.cashRegister.id, 0);
  EXPECT_EQ(admin.user.cash_Register_ID, 0);
  // With no register (id 0) there is no device to send a payment to, so it is only recorded.
  EXPECT_EQ(Cashier::roadFor(admin.cashRegister, Cashier::kCash), Cashier::Road::RecordOnly);
  EXPECT_GT(admin.branch.eBill_EDocumentProviderSettingID, 0);
}

// `garson2` holds the network scale that scripts/run.sh starts (127.0.0.1:7003),
// and the demo catalogue sells a product by weight.
TEST_F(DemoStoreTest, AWaiterHoldsTheNetworkScaleAndAProductIsSoldByWeight) {
  const AuthenticatedUser waiter = loginAs(*office, "garson2", "2222");
  // This has to stop the test on a mismatch, since front() on an empty list is undefined.
  ASSERT_EQ(waiter.user.scales.size(), 1u);
  const Scale& scale = waiter.user.scales.front();
  EXPECT_EQ(scale.connectionTypeID, scalechoice::kNetwork);
  EXPECT_EQ(scale.ipAddress, "127.0.0.1");
  EXPECT_EQ(scale.port, 7003);
  // The one scale this user holds is also the chosen one, so `scaleID` equals its id; the user
  // with two scales below has 0 here.
  EXPECT_EQ(waiter.user.scaleID, scale.id);
  bool weighed = false;
  // Both the flag and the name must match on the same product; a weighed product under another
  // name does not count.
  for (const rec::Json& p : office->seed().products)
    weighed = weighed || (p.value("isScaled", false) && p.value("name", std::string()) == "Baklava (kg)");
  EXPECT_TRUE(weighed);
  // `garson1` holds both, none chosen: weighing there asks which; the
  // others hold none.
  const AuthenticatedUser other = loginAs(*office, "garson1", "1111");
  EXPECT_EQ(other.user.scales.size(), 2u);
  EXPECT_EQ(other.user.scaleID, 0);
  for (const rec::Json& p : office->seed().products) {
    if (p.value("name", std::string()) == "Baklava (kg)") {
      // The product is read into the app's model and run through the product page's own rule. Two
      // scales with none chosen must lead to a question and not to a default.
      EXPECT_EQ(scalechoice::forProductPage(rec::read<Products>(p.dump()), other.user).kind,
                scalechoice::Kind::Ask);
    }
  }
  EXPECT_TRUE(loginAs(*office, "kasa", "1234").user.scales.empty());
}

// `garson1` holds the payment terminal "Ödeme Cihazı": its station sends the
// terminal's intents (to the stand-in scripts/run.sh names in
// KESTRUN_PAYMENT_TERMINAL); another user's requests are relayed to it.
TEST_F(DemoStoreTest, AWaiterHoldsThePaymentTerminal) {
  const AuthenticatedUser holder = loginAs(*office, "garson1", "1111");
  // The terminal session is derived from what the login answered, so this checks the seed's user
  // and register data and needs no terminal.
  const PavoSession session = PavoSession::of(holder, "demo");
  EXPECT_TRUE(session.isPavoRegister());
  EXPECT_TRUE(session.holdsRegister());
  // The link has to agree in both places: the user's register id and the register that came with
  // the login.
  EXPECT_EQ(holder.user.cash_Register_ID, holder.cashRegister.id);
  EXPECT_TRUE(holder.cashRegister.isConnected);
  const AuthenticatedUser admin = loginAs(*office, "admin", "1234");
  EXPECT_FALSE(PavoSession::of(admin, "demo").holdsRegister());
}

// `garson3` works with `garson1`'s terminal from another station: its
// register names the holder, so its terminal steps are relayed to the
// holder's station (the hub key of the holder), and the holder's reports
// come back to it as a hub message.
TEST_F(DemoStoreTest, ASecondStationRelaysItsTerminalStepsToTheHolder) {
  const AuthenticatedUser holder = loginAs(*office, "garson1", "1111");
  const AuthenticatedUser relay = loginAs(*office, "garson3", "3333");
  const PavoSession terminal = PavoSession::of(relay, "demo");
  EXPECT_TRUE(terminal.isPavoRegister());
  // Both users log in with the same register. What separates them is the guid it names: the
  // holder's, which is not this user's own. That is why the terminal is recognised here but not
  // held.
  EXPECT_FALSE(terminal.holdsRegister());
  EXPECT_EQ(relay.cashRegister.id, holder.cashRegister.id);
  EXPECT_EQ(relay.user.cash_Register_ID, holder.user.cash_Register_ID);
  EXPECT_GT(relay.user.cash_Register_ID, 0);
  EXPECT_EQ(relay.cashRegister.userGuid, holder.user.guid);
  EXPECT_NE(relay.user.guid, holder.user.guid);
  EXPECT_FALSE(relay.user.isActivePinPad);

  FakeHub& hub = office->hub();
  std::size_t mark = hub.pushed().size();
  // The two guids set the direction: `cashRegisterUserGuid` is the station that holds the
  // terminal, and `cashRegisterDemandingUserGuid` is the one that asks and is to get the report.
  TableInfo info;
  info.checksId = 1201;
  info.paymentAmount = 50.0;
  info.paymentType = 2;
  info.paymentUserID = relay.user.id;
  info.cashRegisterUserGuid = relay.cashRegister.userGuid;
  info.cashRegisterDemandingUserGuid = relay.user.guid;
  ApiResult sent = run(RestApi().put(info.toJson(), "/api/payment/payment_request/p2p_communication"));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  // Filtered by the holder's key and compared as a whole list, so the request must arrive there
  // once and with nothing beside it.
  EXPECT_EQ(pushedTypes(hub, mark, "ReceiveMessage", QString::fromStdString(holder.user.guid)),
            std::vector<int>{21});
  // The holder's report reaches the requester's station.
  mark = hub.pushed().size();
  // The way back is an ordinary text message. Its addressee is the guid in the path, which is the
  // value the request carried as the demanding user.
  ApiResult told = run(RestApi().put(Json{{"message", "Ödeme alınamadı"}},
                                     "/api/instantmessaging/" + relay.user.guid + "/sent_message"));
  ASSERT_TRUE(told.ok()) << told.firstMessage();
  EXPECT_EQ(pushedTypes(hub, mark, "ReceiveMessage", QString::fromStdString(relay.user.guid)),
            std::vector<int>{8});
}

// A package order sent from the POS is listed with the payment the customer
// asked for, and once paid with the user who closed it; the payment-type
// correction names its order type, table and courier.
TEST_F(DemoStoreTest, APackageRowNamesItsPaymentAndClosingUserAndTheCorrectionItsTypeAndCourier) {
  Json body = newOrder(0, 4, Json::array({orderLine(301, "Adana Kebap", 280.0)}));
  body["customerID"] = 42;
  // This is the payment the customer announced, not one that was taken. The row shows it by name
  // while the sale is still unpaid.
  body["paymentRequestTypeID"] = 2;
  ApiResult package = postRaw("/api/order/new", body);
  ASSERT_TRUE(package.ok()) << package.firstMessage();
  // Looks the order up under one delivery status and gives a null Json if it is not there, so the
  // same helper also tells which status the order is in.
  const auto rowOf = [&](int status) {
    for (const Json& row :
         post("/api/order/GetVendorOrderAll", Json{{"vendorTypeID", 4}, {"vendorDeliveryStatusID", status}}))
      if (row["id"] == package.id) return row;
    return Json();
  };
  ASSERT_TRUE(rowOf(1).is_object());
  EXPECT_EQ(rowOf(1).value("paymentRequestTypeName", std::string()), "Kredi Kartı");
  // Assigning courier 701 here is what later gives the correction page a delivery user to name.
  ASSERT_TRUE(
      postRaw("/api/Carrier/SetCarrierUser", Json{{"langID", 1}, {"userID", 701}, {"checksID", package.id}})
          .ok());
  ApiResult paid = postRaw("/api/Cashier/pay", Json{{"checksID", package.id},
                                                    {"amount", 280.0},
                                                    {"paymentTypeID", 1},
                                                    {"currencyTypeID", 1},
                                                    {"userID", 0},
                                                    {"tableID", 0}});
  ASSERT_TRUE(paid.ok()) << paid.firstMessage();
  // The test does not fix which status a paid package ends in: it tries each and keeps the row it
  // finds. Only the closing user's name on that row matters.
  Json closed;
  for (int status : {1, 2, 3})
    if (rowOf(status).is_object()) closed = rowOf(status);
  ASSERT_TRUE(closed.is_object());
  EXPECT_FALSE(closed.value("closedUser", std::string()).empty()) << closed.dump();
  // The search goes by sale id; a `checkNo` of 0 leaves the printed number out of it.
  const Json found = post("/api/ChangePaymentType/search", Json{{"checksID", package.id}, {"checkNo", 0}});
  ASSERT_TRUE(found.is_object()) << found.dump();
  EXPECT_EQ(found["checks"].value("vendorTypeName", std::string()), "Paket");
  EXPECT_FALSE(found["checks"].value("vendorDeliveryUserName", std::string()).empty()) << found.dump();
}

// The caller-ID device list names a line the administrator listens to, and
// a test call of that device rings as a call on the hub.
TEST_F(DemoStoreTest, TheCallerIdLineIsListedAndTheAdministratorListensToIt) {
  const AuthenticatedUser admin = loginAs(*office, "admin", "1234");
  ApiResult r = run(RestApi().get("/api/callerid/gets"));
  ASSERT_TRUE(r.ok() && r.result) << r.firstMessage();
  const std::vector<CallerIdGroup> devices = r.result.readList<CallerIdGroup>();
  // The exact size also guards the indexing of `devices[0]` in the lines that follow.
  ASSERT_EQ(devices.size(), 1u);
  EXPECT_EQ(devices[0].name, "Salon Hattı");
  EXPECT_TRUE(CallerId::assigned(admin.user.callerID, 1)) << admin.user.callerID;
  // The call names the device by the `ncid` that the list just answered, so a device that is
  // listed but not known to the call endpoint would fail here.
  ApiResult call = run(RestApi().get("/api/callerid/callrequest?CompanyID=1&NCID=" + devices[0].ncid +
                                     "&CD=05321112233&LINENUMBER=1"));
  EXPECT_TRUE(call.ok()) << call.firstMessage();
  ApiResult history = run(RestApi().get("/api/callerid/callhistory"));
  ASSERT_TRUE(history.ok() && history.result);
  // The number is searched for in the raw text, so the check does not depend on the shape of a
  // history entry.
  EXPECT_NE(history.result->find("05321112233"), std::string::npos) << *history.result;
}

// One store: the account report's customers are the customer list's, and the
// kitchen's and the seeded sales' lines are the catalogue's products.
TEST_F(DemoStoreTest, TheAccountsAndTheKitchenNameTheStoresCustomersAndProducts) {
  const Json rows = post("/api/report/balancereport", Json{{"customerName", ""}, {"customerTypeID", 0}});
  // A loop over an empty report would pass without checking anything, so the report must have
  // rows.
  ASSERT_FALSE(rows.empty());
  for (const Json& row : rows) {
    // Each customer is fetched by the id the account row carries. An invented id would give no
    // object and stops the test at that row.
    const Json listed = post("/api/Customer/getcustomer", Json{{"id", row["customerID"]}});
    ASSERT_TRUE(listed.is_object()) << "customer " << row["customerID"]
                                    << " of the account report is not in the list";
    EXPECT_EQ(listed["name"], row["name"]) << row.dump();
    EXPECT_EQ(listed["surname"], row["surname"]) << row.dump();
    EXPECT_EQ(listed["gsm"], row["gsm"]) << row.dump();
  }
  // Indexed by id, so that the kitchen's lines and the seeded sale's lines can both be held
  // against the same products.
  std::map<std::int64_t, Json> catalogue;
  for (const Json& p : office->seed().products) catalogue[p["id"].get<std::int64_t>()] = p;
  std::map<std::int64_t, std::string> categories;
  for (const Json& c : office->seed().categories)
    categories[c["id"].get<std::int64_t>()] = c["name"].get<std::string>();
  // Counts the lines that were really compared. If the display held nothing but separators, the
  // loop would pass without a check, and the count below catches that.
  int lines = 0;
  for (const Json& check : get("/api/kitchendisplay/gets").value("checks", Json::array()))
    for (const Json& line : check.value("orderItems", Json::array())) {
      if (line.value("productName", std::string()) == "-----") continue;  // the cook's separator, no product
      ++lines;
      const auto found = catalogue.find(line.value("productID", std::int64_t{0}));
      ASSERT_NE(found, catalogue.end()) << "a kitchen line of no product: " << line.dump();
      EXPECT_EQ(line["productName"], found->second["name"]) << line.dump();
      // The kitchen line carries its category as text, so the name is reached through the
      // product's `categoryID` and not from an id on the line.
      EXPECT_EQ(line["categoryName"], categories[found->second["categoryID"].get<std::int64_t>()])
          << line.dump();
    }
  EXPECT_GT(lines, 0);
  // The seeded table's sale: every line names its product and category.
  const Json sale = post("/api/order/get", Json{{"checksID", 7001}});
  int saleLines = 0;
  for (const Json& check : sale.value("check", Json::array()))
    for (const Json& order : check.value("orders", Json::array()))
      for (const Json& line : order.value("ordersItem", Json::array())) {
        // In a sale the separator is recognised by its product type; the kitchen loop above knows
        // it by its text.
        if (line.value("productTypeID", 0) == 6) continue;  // a separator line
        ++saleLines;
        const auto found = catalogue.find(line.value("productID", std::int64_t{0}));
        ASSERT_NE(found, catalogue.end()) << "a sale line of no product: " << line.dump();
        EXPECT_EQ(line["name"], found->second["name"]) << line.dump();
        EXPECT_EQ(line["categoryID"], found->second["categoryID"]) << line.dump();
      }
  EXPECT_GT(saleLines, 0);
}

// A package order of the opening state names its customer and address in
// its detail: the customer is one of the store's.
TEST_F(DemoStoreTest, APackageOrdersDetailNamesItsCustomerAndAddress) {
  const Json detail = post("/api/order/GetVendorOrderDetail", Json{{"checksID", 9001}});
  EXPECT_EQ(detail["customer"].value("name", std::string()), "Ayla");
  EXPECT_EQ(detail["customer"].value("surname", std::string()), "Demir");
  EXPECT_EQ(detail["customerAddress"].value("address", std::string()), "Moda Cd. 12 Kadıköy");
  // The detail has to carry a real customer id. Looking that id up in the customer list shows that
  // the name belongs to a stored customer and was not just written into the order.
  const std::int64_t id = detail["customer"].value("id", std::int64_t{0});
  ASSERT_GT(id, 0);
  EXPECT_EQ(post("/api/Customer/getcustomer", Json{{"id", id}}).value("name", std::string()), "Ayla");
}

// ---- every road ends as a real back office ends it

namespace {

// A set menu of 400 with "Kola +10.00" chosen (and "Su" not): the order
// screen sums 410.
Json setMenuLine() {
  // The members have a price of 0 because the set covers them; only `productChoiceDifferentPrice`
  // is added, and only for a selected member. That gives 400 + 10 = 410. The second member is sent
  // unselected on purpose, so tests can see that it is left out.
  Json line = orderLine(801, "Kebap Menü", 400.0);
  line["Product"]["productTypeID"] = 2;
  line["Product"]["subProduct"] = Json::array({Json{{"id", 602},
                                                    {"name", "Kola"},
                                                    {"amount", 0.0},
                                                    {"productChoiceDifferentPrice", 10.0},
                                                    {"selected", true},
                                                    {"categoryID", 6}},
                                               Json{{"id", 603},
                                                    {"name", "Su"},
                                                    {"amount", 0.0},
                                                    {"productChoiceDifferentPrice", 0.0},
                                                    {"selected", false},
                                                    {"categoryID", 6}}});
  return line;
}

// Rows without the key count as 0, and an empty list sums to 0. The amounts are doubles, so sums
// of fractions are better compared with EXPECT_DOUBLE_EQ.
double sumOf(const Json& rows, const char* key) {
  double sum = 0;
  for (const Json& r : rows) sum += r.value(key, 0.0);
  return sum;
}

// A GET without a session (the storage host's links), its body.
QByteArray download(const std::string& address) {
  // Takes a full address and sends no login. It throws if no answer comes or the status is not
  // 200, so that an error page is not mistaken for a file by the workbook reader.
  QNetworkAccessManager nam;
  QNetworkReply* reply = nam.get(QNetworkRequest(QUrl(QString::fromStdString(address))));
  if (!pumpUntil([&] { return reply->isFinished(); })) throw std::runtime_error("no answer from " + address);
  const QByteArray body = reply->readAll();
  // The status belongs to the reply object and has to be read before the reply is deleted.
  const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  delete reply;
  if (status != 200) throw std::runtime_error(address + " answered " + std::to_string(status));
  return body;
}

// A workbook read back with a spreadsheet reader (python3-openpyxl):
// {"sheet name": [[cell, ...], ...]}, numbers as numbers, empty cells null,
// trailing empty cells of a row left off.
Json readWorkbook(const QByteArray& bytes) {
  // The directory is removed when this object goes out of scope, so the workbook has to be read
  // completely before the function returns.
  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("report.xlsx"));
  QFile file(path);
  // write() may store fewer bytes than it was given. The count is compared so that a cut-off file
  // is reported here and not as a reader failure.
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    throw std::runtime_error("cannot keep the spreadsheet");
  // Closing flushes what is still buffered. The reader opens the file by its path and would
  // otherwise see an incomplete workbook.
  file.close();
  QString error;
  const std::optional<Json> book = workbook::read(path, &error);
  if (!book) throw std::runtime_error("the spreadsheet reader failed: " + error.toStdString());
  return *book;
}

// What a report table's sheet holds, as the screen lays the table out: a
// graphic's header and first value per row; a vertical table's header and
// body row per row, then its footer rows after an empty cell; a horizontal
// table's header row, body rows and footer rows. A number cell holds the
// number its text shows.
std::vector<std::vector<Json>> sheetOfTable(const Json& table) {
  const auto cell = [](const Json& c) -> Json {
    const std::string text = c.value("value_str", std::string());
    bool ok = false;
    const double v = QString::fromStdString(text).toDouble(&ok);
    if (text.empty()) return Json();
    return ok ? Json(v) : Json(text);
  };
  const auto cells = [&](const Json& row) {
    std::vector<Json> out;
    for (const Json& c : row.value("values", Json::array())) out.push_back(cell(c));
    return out;
  };
  std::vector<std::vector<Json>> rows;
  const Json headers = table.value("headers", Json::array());
  const Json body = table.value("body", Json::array());
  const bool graphic = table.value("type", std::string()) == "graphic";
  // In this layout each header starts a row of its own and the body row with the same index
  // continues it. A graphic is laid out this way whatever its `table_position` says.
  if (graphic || table.value("table_position", std::string()) == "vertical") {
    for (std::size_t i = 0; i < headers.size(); ++i) {
      std::vector<Json> row{cell(headers[i])};
      // There may be fewer body rows than headers; such a header then stands alone in its row.
      if (i < body.size()) {
        std::vector<Json> values = cells(body[i]);
        // A graphic's further values are not part of the sheet, so only the first one is kept.
        if (graphic && values.size() > 1) values.resize(1);
        row.insert(row.end(), values.begin(), values.end());
      }
      rows.push_back(row);
    }
    for (const Json& f : table.value("footer", Json::array())) {
      // The first column holds the headers, so a footer row starts with an empty cell to keep its
      // values under the value columns.
      std::vector<Json> row{Json()};
      for (const Json& c : cells(f)) row.push_back(c);
      rows.push_back(row);
    }
  } else {
    std::vector<Json> head;
    for (const Json& h : headers) head.push_back(cell(h));
    rows.push_back(head);
    for (const Json& b : body) rows.push_back(cells(b));
    for (const Json& f : table.value("footer", Json::array())) rows.push_back(cells(f));
  }
  // The reader leaves trailing empty cells off, so they are removed here too; otherwise equal rows
  // would differ in length. Empty cells inside a row stay, because they hold the position of the
  // cells after them.
  for (auto& row : rows)
    while (!row.empty() && row.back().is_null()) row.pop_back();
  return rows;
}

// Brings the sheet into the same nested vectors that sheetOfTable() builds, so the two can be
// compared with one equality check.
std::vector<std::vector<Json>> rowsOf(const Json& sheet) {
  std::vector<std::vector<Json>> rows;
  for (const Json& r : sheet) rows.push_back(std::vector<Json>(r.begin(), r.end()));
  return rows;
}

}  // namespace

TEST_F(DemoStoreTest, ASetMenusPricedChoiceIsInTheStoredCheckTheBalanceAndTheReceipt) {
  ApiResult sent = postRaw("/api/order/new", newOrder(102, 1, Json::array({setMenuLine()})));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  const Json sale = post("/api/order/get", Json{{"checksID", sent.id}});
  EXPECT_EQ(sale["amount"], 410.0);
  const Json& line = sale["check"][0]["orders"][0]["ordersItem"][0];
  // The set was sent with two members, one selected. The unselected one must not be stored, as it
  // would show on the kitchen slip and the bill.
  ASSERT_EQ(line["ordersItems"].size(), 1u) << "only the chosen member is a line";
  EXPECT_EQ(line["ordersItems"][0]["name"], "Kola");
  EXPECT_EQ(line["ordersItems"][0]["amount"], 10.0);
  EXPECT_EQ(post("/api/Cashier/getbalance", Json{{"checksID", sent.id}})["remainingAmount"], 410.0);
  // The register's receipt sells the set at 410, at its VAT rate.
  const Json receipt = get("/api/edocument/invoice_orderitems?checks_id=" + std::to_string(sent.id));
  // The receipt gets the set as a single line that includes the surcharge. A separate line for the
  // member would sell the 10 twice.
  ASSERT_EQ(receipt.size(), 1u) << receipt.dump();
  EXPECT_EQ(receipt[0]["amount"], 410.0);
  EXPECT_EQ(receipt[0]["taxRate"], 10.0);
  // The opening state's sale too: its lines sell at their products' rate.
  const Json seeded = get("/api/edocument/invoice_orderitems?checks_id=7001");
  // Guards the loop below, which would pass on an empty receipt.
  ASSERT_FALSE(seeded.empty());
  for (const Json& l : seeded) EXPECT_EQ(l["taxRate"], 10.0) << l.dump();
  // Goods only: the separator, the cancelled water and the wasted baklava
  // of the second open check are not sold to the register.
  const Json second = get("/api/edocument/invoice_orderitems?checks_id=7002");
  ASSERT_FALSE(second.empty());
  // A positive check comes first, so the exclusions below are made on a receipt that does hold
  // this sale's goods.
  EXPECT_EQ(second[0]["name"], "Kebap Menü");
  for (const Json& l : second) {
    EXPECT_NE(l["name"], "-----") << second.dump();
    EXPECT_NE(l["name"], "Su") << second.dump();
    EXPECT_NE(l["name"], "Baklava (kg)") << second.dump();
  }
}

TEST_F(DemoStoreTest, TheBillShowsItsDiscountAndAnAccountPaymentNamesItsCustomer) {
  // 1030 of lines, 30 off as a discount shown on the bill, 1000 in cash.
  ApiResult sent = postRaw(
      "/api/order/new",
      newOrder(106, 1,
               Json::array({orderLine(201, "Adana Kebap", 850.0, 2), orderLine(701, "Künefe", 180.0)})));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  // Payment type 9 is a discount, booked as a payment of its own. It lowers what is owed to 1000
  // and leaves the lines at their price.
  ASSERT_TRUE(postRaw("/api/Cashier/pay", Json{{"checksID", sent.id},
                                               {"amount", 30.0},
                                               {"paymentTypeID", 9},
                                               {"isShowDiscountsInCheck", true}})
                  .ok());
  ASSERT_TRUE(
      postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 1000.0}, {"paymentTypeID", 1}})
          .ok());
  // The sale is already closed by the two payments above. The bill can still be printed and finds
  // the sale by its id.
  ASSERT_TRUE(postRaw("/api/table/PrintBillV2",
                      Json{{"langID", 1}, {"vendorTypeID", 1}, {"tableID", 106}, {"checksID", sent.id}})
                  .ok());
  const std::vector<Json> bills = jobsOf(post("/api/printer/jobs", Json::object()), "Bill");
  ASSERT_FALSE(bills.empty());
  const Json& bill = bills.back();
  EXPECT_EQ(bill["checksID"], sent.id);
  // The lines keep their undiscounted 1030; the discount shows up only in the payment block.
  EXPECT_EQ(sumOf(bill["orderItems"], "amount"), 1030.0);
  const Json& items = bill["payment"]["paymentItem"];
  ASSERT_EQ(items.size(), 2u) << "a paid bill lists every payment: " << bill["payment"].dump();
  // The payments are listed in the order they were taken: the discount first, then the cash.
  EXPECT_EQ(items[0]["paymentTypeID"], 9);
  EXPECT_EQ(items[0]["amount"], 30.0);
  EXPECT_EQ(items[0]["isShowDiscountsInCheck"], true);
  EXPECT_EQ(items[1]["amount"], 1000.0);
  EXPECT_EQ(bill["payment"]["remainingAmount"], 0.0);
  // The VAT rows are of what was owed after the discount.
  EXPECT_DOUBLE_EQ(sumOf(bill["checkSummaryProductGroup"], "totalAmount"), 1000.0);

  // On account: the payment, the balance's payment list and the bill name the customer.
  ApiResult other =
      postRaw("/api/order/new", newOrder(107, 1, Json::array({orderLine(201, "Adana Kebap", 280.0)})));
  ASSERT_TRUE(other.ok()) << other.firstMessage();
  ASSERT_TRUE(
      postRaw("/api/Cashier/pay",
              Json{{"checksID", other.id}, {"amount", 80.0}, {"paymentTypeID", 4}, {"customerID", 42}})
          .ok());
  const Json balance = post("/api/Cashier/getbalance", Json{{"checksID", other.id}});
  ASSERT_EQ(balance["payment"].size(), 1u);
  // The request sent customer 42 by id only, so the name is one the office looked up for this
  // payment.
  EXPECT_EQ(balance["payment"][0]["customerName"], "Mehmet Demir");
  ASSERT_TRUE(postRaw("/api/table/PrintBillV2",
                      Json{{"langID", 1}, {"vendorTypeID", 1}, {"tableID", 107}, {"checksID", other.id}})
                  .ok());
  // Copied into a value and not bound as a reference: the vector that jobsOf() returns is gone at
  // the end of this statement, and its last element with it.
  const Json account = jobsOf(post("/api/printer/jobs", Json::object()), "Bill").back();
  ASSERT_EQ(account["payment"]["paymentItem"].size(), 1u);
  EXPECT_EQ(account["payment"]["paymentItem"][0]["customerName"], "Mehmet Demir");
  EXPECT_EQ(account["payment"]["paymentItem"][0]["customerPhone"],
            post("/api/Customer/getcustomer", Json{{"id", 42}})["gsm"]);
  // 280 less the 80 put on account leaves 200, so this bill is of a sale that is still open.
  EXPECT_EQ(account["payment"]["remainingAmount"], 200.0);
}

// A check closed on the register's receipt gets its e-bill: its lines, fee,
// discount, VAT and total are the check's; the register's receipt lines sum
// to the check and carry the lines' VAT rates; the receipt information the
// cashier typed comes back with the check.
TEST_F(DemoStoreTest, TheEBillAndTheReceiptAgreeWithTheCheck) {
  // Water at the general rate of 20 %, the rest at the restaurant rate.
  Json water = orderLine(603, "Su", 50.5);
  // Overrides the rate for this one line. Without it all lines would share a rate and the split of
  // the VAT over two rates would not be tested.
  water["Product"]["kdvRateID"] = 2;
  ApiResult sent =
      postRaw("/api/order/new",
              newOrder(108, 1, Json::array({setMenuLine(), orderLine(201, "Adana Kebap", 300.0), water})));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  // Rates are collected by product name, which works because the three lines have different names.
  std::map<std::string, double> rates;
  const Json stored = post("/api/order/get", Json{{"checksID", sent.id}});
  for (const Json& l : stored["check"][0]["orders"][0]["ordersItem"])
    rates[l["name"].get<std::string>()] = l["taxRate"].get<double>();
  EXPECT_EQ(rates,
            (std::map<std::string, double>{{"Adana Kebap", 10.0}, {"Kebap Menü", 10.0}, {"Su", 20.0}}));
  // The fee has to be added before the balance is read; it is part of the 773 and of the receipt
  // lines below.
  ASSERT_TRUE(postRaw("/api/table/updateservicefee", Json{{"checksID", sent.id}}).ok());
  // 410 + 300 + 50.5 of lines and a fee of 12.5.
  const double owed = 773.0;
  ASSERT_EQ(post("/api/Cashier/getbalance", Json{{"checksID", sent.id}})["remainingAmount"], owed);

  const Json receipt = get("/api/edocument/invoice_orderitems?checks_id=" + std::to_string(sent.id));
  EXPECT_DOUBLE_EQ(sumOf(receipt, "amount"), owed) << receipt.dump();
  // The service fee is sent to the register as a line of its own at 10 %. Adding it to the
  // expected map lets the receipt be compared with the stored lines in one step.
  rates["Servis Ücreti"] = 10.0;
  std::map<std::string, double> sentRates;
  for (const Json& l : receipt) sentRates[l["name"].get<std::string>()] = l["taxRate"].get<double>();
  EXPECT_EQ(sentRates, rates) << receipt.dump();

  const std::string id = std::to_string(sent.id);
  // The serial number is sent with its space encoded as %20, and the check below expects it back
  // decoded as "AB 123". The numbers come back as integers.
  ASSERT_TRUE(run(RestApi().get("/api/cashregister/update_checks_cash_receipt?checks_id=" + id +
                                "&receipt_no=17&receipt_zno=3&receipt_serial_no=AB%20123"))
                  .ok());
  const Json check = post("/api/Cashier/getbalance", Json{{"checksID", sent.id}})["checks"];
  EXPECT_EQ(check["cashRegisterReceiptNo"], 17);
  EXPECT_EQ(check["cashRegisterReceiptZNo"], 3);
  EXPECT_EQ(check["cashRegisterSerialNo"], "AB 123");

  // This records the register's receipt on the sale before it is paid; the e-bill is then looked
  // for once the payments have closed the sale.
  ASSERT_TRUE(run(RestApi().get("/api/cashregister/update_receiptno?checks_id=" + id +
                                "&receipt_no=17&date=19.12.2026&time=12:00&z_no=3&okc_serial_no=AB123"))
                  .ok());
  // The discount of 50 goes in first, so that 773 - 50 = 723 is exactly the cash that closes the
  // sale.
  ASSERT_TRUE(
      postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 50.0}, {"paymentTypeID", 9}}).ok());
  ASSERT_TRUE(
      postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 723.0}, {"paymentTypeID", 1}}).ok());
  const std::vector<Json> ebills = jobsOf(post("/api/printer/jobs", Json::object()), "EBill");
  ASSERT_FALSE(ebills.empty());
  const Json& ebill = ebills.back();
  // The item texts are ready for printing: quantity, name and a decimal comma. The set stands at
  // 410 with its surcharge, and the service fee is not an item but a row of the totals.
  EXPECT_EQ(ebill["items"],
            (Json::array({"1 x Kebap Menü 410,00", "1 x Adana Kebap 300,00", "1 x Su 50,50"})));
  // The discount shared over the rates by their share of 773: 675.77 owed at
  // 10 % (VAT 61.43) and 47.23 at 20 % (VAT 7.87).
  EXPECT_EQ(ebill["items_sub_total"],
            (Json::array({"Ara Toplam 760,50", "Servis Ücreti 12,50", "İndirim 50,00", "KDV %10 61,43",
                          "KDV %20 7,87", "Toplam 723,00"})));
}

TEST_F(DemoStoreTest, GarsonOneTakesATablesPaymentOnTheTerminal) {
  const AuthenticatedUser waiter = loginAs(*office, "garson1", "1111");
  const PermissionControl control;
  // The permission and the road are checked together because both are needed: without the first
  // the waiter cannot reach the cashier page, and without the second the payment would not go to
  // the terminal.
  EXPECT_TRUE(control.isPermission(waiter.userRole, Permission::TakePayment))
      << "the table's payment button opens the cashier page";
  EXPECT_EQ(Cashier::roadFor(waiter.cashRegister, Cashier::kCard), Cashier::Road::Terminal);
  // Cash goes to the terminal too. The cashier's wired register, by contrast, takes both kinds
  // over the bridge.
  EXPECT_EQ(Cashier::roadFor(waiter.cashRegister, Cashier::kCash), Cashier::Road::Terminal);
}

TEST_F(DemoStoreTest, APaidTakeAwayIsReadiedOnTheKitchenDisplay) {
  // Two order types without a table are tried, 2 and 4. For both, paying in full must not count as
  // cooked.
  for (const int kind : {2, 4}) {
    Json body = newOrder(0, kind, Json::array({orderLine(401, "Hamburger", 220.0)}));
    body["customerID"] = 42;
    ApiResult sent = postRaw("/api/order/new", body);
    ASSERT_TRUE(sent.ok()) << sent.firstMessage();
    ASSERT_TRUE(
        postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 220.0}, {"paymentTypeID", 1}})
            .ok());
    // Reads the display anew on each call, so the same helper serves before and after the order is
    // marked ready.
    const auto onDisplay = [&] {
      const Json display = get("/api/kitchendisplay/gets");
      for (const Json& c : display["checks"])
        if (c["id"] == sent.id) return true;
      return false;
    };
    ASSERT_TRUE(onDisplay()) << "a paid order still cooks (kind " << kind << ")";
    ApiResult ready =
        run(RestApi().put(std::nullopt, "/api/kitchendisplay/update_orderstatus/" + std::to_string(sent.id)));
    ASSERT_TRUE(ready.ok()) << ready.firstMessage();
    EXPECT_FALSE(onDisplay()) << "kind " << kind;
  }
}

TEST_F(DemoStoreTest, ANewBusinessDayReportsOnlyItsOwnSales) {
  // The same period as begin and end limits the report to one business day; user 0 and the empty
  // dates leave the other filters open.
  const auto report = [&](std::int64_t day) {
    const std::string id = std::to_string(day);
    return get("/api/report/sales_reports?user_id=0&branch_id=1&begin_period_id=" + id +
               "&end_period_id=" + id + "&begin_date=&end_date=");
  };
  // The amount collected is the third row of the day summary, the third table of the report.
  const auto collected = [](const Json& tables) { return tables[2]["body"][2]["values"][0]["value"]; };
  const Json first = post("/api/periods/get", Json::object());
  ApiResult sent =
      postRaw("/api/order/new", newOrder(109, 1, Json::array({orderLine(201, "Adana Kebap", 280.0)})));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  ASSERT_TRUE(
      postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 280.0}, {"paymentTypeID", 1}}).ok());
  EXPECT_EQ(collected(report(first["id"].get<std::int64_t>())), 280.0);

  // Both calls send period id 0, and the endpoint acts on the current state: the first closes the
  // open day, the second finds none open and starts the next. The order of the notes is therefore
  // the order of the two steps.
  for (const char* note : {"gün sonu", ""})
    ASSERT_TRUE(
        postRaw("/api/periods/set", Json{{"periodsID", 0}, {"langID", 1}, {"companyID", 1}, {"note", note}})
            .ok());
  const Json second = post("/api/periods/get", Json::object());
  ASSERT_TRUE(second.is_object());
  // Without a different id the two reports below would be of the same day and the zero would mean
  // nothing.
  ASSERT_NE(second["id"], first["id"]);
  EXPECT_EQ(collected(report(second["id"].get<std::int64_t>())), 0.0) << "yesterday's sales are yesterday's";
  ApiResult today =
      postRaw("/api/order/new", newOrder(110, 1, Json::array({orderLine(701, "Künefe", 180.0)})));
  ASSERT_TRUE(today.ok());
  ASSERT_TRUE(
      postRaw("/api/Cashier/pay", Json{{"checksID", today.id}, {"amount", 180.0}, {"paymentTypeID", 2}})
          .ok());
  EXPECT_EQ(collected(report(second["id"].get<std::int64_t>())), 180.0);
  // The first day is read again after the second day's sale, to show that a closed day's figure
  // does not grow.
  EXPECT_EQ(collected(report(first["id"].get<std::int64_t>())), 280.0);
  // Both days together.
  const std::string both = "/api/report/sales_reports?user_id=0&branch_id=1&begin_period_id=" +
                           std::to_string(first["id"].get<std::int64_t>()) +
                           "&end_period_id=" + std::to_string(second["id"].get<std::int64_t>()) +
                           "&begin_date=&end_date=";
  // The range includes both of its ends: 280 of the first day and 180 of the second make 460.
  EXPECT_EQ(collected(get(both)), 460.0);
}

// Two package orders of the day are told apart by their number on the list,
// the bill, the kitchen slip and the kitchen display.
TEST_F(DemoStoreTest, TwoPackageOrdersAreToldApartOnEverySlipAndList) {
  std::vector<ApiResult> sent;
  // Two customers order the same product at the same price, so their slips can be told apart only
  // by number and customer.
  for (std::int64_t customer : {41, 42}) {
    Json body = newOrder(0, 4, Json::array({orderLine(401, "Hamburger", 220.0)}));
    body["customerID"] = customer;
    sent.push_back(postRaw("/api/order/new", body));
    ASSERT_TRUE(sent.back().ok()) << sent.back().firstMessage();
    // The kitchen slip is queued by the order itself, since newOrder() sets `isPrintOrder`. The
    // bill needs this request of its own.
    ASSERT_TRUE(
        postRaw("/api/table/PrintBillV2",
                Json{{"langID", 1}, {"vendorTypeID", 4}, {"tableID", 0}, {"checksID", sent.back().id}})
            .ok());
  }
  const Json queue = post("/api/printer/jobs", Json::object());
  const std::vector<Json> slips = jobsOf(queue, "Order");
  const std::vector<Json> bills = jobsOf(queue, "Bill");
  const Json display = get("/api/kitchendisplay/gets");
  const Json list =
      post("/api/order/GetVendorOrderAll", Json{{"vendorTypeID", 4}, {"vendorDeliveryStatusID", 1}});
  // Sets drop duplicates, so a size of 2 at the end proves that the two orders share neither a
  // number nor a slip title.
  std::set<std::string> tableNames;
  std::set<std::int64_t> numbers;
  for (const ApiResult& order : sent) {
    const std::int64_t number =
        post("/api/order/get", Json{{"checksID", order.id}})["checkNo"].get<std::int64_t>();
    numbers.insert(number);
    // Picks the job that belongs to this order by its sale id and gives a null Json if there is
    // none, which the ASSERT below turns into a failure.
    const auto of = [&](const std::vector<Json>& jobs) {
      for (const Json& j : jobs)
        if (j["checksID"] == order.id) return j;
      return Json();
    };
    const Json slip = of(slips), bill = of(bills);
    ASSERT_TRUE(slip.is_object() && bill.is_object());
    EXPECT_EQ(slip["checkNo"], number);
    EXPECT_EQ(bill["checkNo"], number);
    // A package has no table, so the slip's table name is built from the order's number, for
    // example "Paket #12" for number 12.
    EXPECT_EQ(slip["tableName"], "Paket #" + std::to_string(number));
    EXPECT_FALSE(slip.value("customerName", std::string()).empty());
    tableNames.insert(slip["tableName"].get<std::string>());
    bool listed = false;
    // The flag takes the result of the number comparison, so it stays false both when the row is
    // absent and when it shows another number.
    for (const Json& row : list)
      if (row["id"] == order.id) listed = row["checkNo"] == number;
    EXPECT_TRUE(listed) << "the package list shows #" << number;
    bool shown = false;
    for (const Json& c : display["checks"])
      if (c["id"] == order.id) {
        // The display carries the number as text while the list and the slips carry it as an
        // integer, hence the conversion. The names are compared with the slip's, so the cook's
        // screen and the paper agree.
        shown = c["checkNo"] == std::to_string(number) && c["tableName"] == slip["tableName"] &&
                c["customerName"] == slip["customerName"];
      }
    EXPECT_TRUE(shown) << display.dump();
  }
  EXPECT_EQ(numbers.size(), 2u);
  EXPECT_EQ(tableNames.size(), 2u);
}

TEST_F(DemoStoreTest, TheSpreadsheetsOpenInASpreadsheetReaderWithTheReportsRows) {
  // The lines make 560 + 75 = 635, paid below as 600 in cash and 35 by card, so the payment table
  // has two rows to export.
  ApiResult sent = postRaw(
      "/api/order/new",
      newOrder(111, 1,
               Json::array({orderLine(201, "Adana Kebap", 560.0, 2), orderLine(601, "Ayran", 75.0, 3)})));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  ASSERT_TRUE(
      postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 600.0}, {"paymentTypeID", 1}}).ok());
  ASSERT_TRUE(
      postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 35.0}, {"paymentTypeID", 2}}).ok());
  const Json tables =
      get("/api/report/sales_reports?user_id=0&branch_id=1&begin_period_id=0&end_period_id=0"
          "&begin_date=&end_date=");
  ASSERT_EQ(tables.size(), 3u);
  // The export takes the tables the page already holds and sends them back to be written as a
  // workbook, so the file must match what the screen showed.
  ApiResult exported = run(RestApi().patch(tables, "/api/report/dynamic_report_excel", nullptr));
  ASSERT_TRUE(exported.ok() && exported.result) << exported.firstMessage();
  // The answer is not the file but a JSON string with a link to it: the string is parsed first,
  // then the file is fetched and read.
  const Json book = readWorkbook(download(Json::parse(*exported.result).get<std::string>()));
  ASSERT_EQ(book.size(), tables.size()) << book.dump();
  for (const Json& table : tables) {
    const std::string title = table["title"].get<std::string>();
    // Each table has a sheet named after its title. The names are looked up one by one, so the
    // order of the sheets does not matter.
    ASSERT_TRUE(book.contains(title)) << title << " in " << book.dump();
    EXPECT_EQ(rowsOf(book[title]), sheetOfTable(table)) << title << ": " << book[title].dump();
  }
  // The figures are the sale's.
  EXPECT_EQ(book["Gün Özeti"][2][1], 635.0);

  // The product status report's download: its lines.
  const Json sale = post("/api/order/get", Json{{"checksID", 7001}});
  const Json line = sale["check"][0]["orders"][0]["ordersItem"][0];
  // The whole quantity of the line is given away, which gives the status report one row to export.
  ASSERT_TRUE(postRaw("/api/order/SaveTreat", Json{{"checksID", 7001},
                                                   {"orderID", line["id"]},
                                                   {"quantity", line["quantity"]},
                                                   {"reasonNote", "Müdür ikramı"}})
                  .ok());
  // The page's read and its download take the same query, so both must select the same lines.
  const std::string query =
      "?beginDate=&endDate=&startPeriodId=0&endPeriodId=0&user_id=0&branch_id=1&order_status=2";
  const Json lines = get("/api/report/order_status_report" + query);
  ASSERT_EQ(lines.size(), 1u);
  const Json status = get("/api/report/order_status_report_excel" + query);
  const Json sheet = readWorkbook(download(status.get<std::string>()))["Ürün Durum Raporu"];
  // One header row and one line.
  ASSERT_EQ(sheet.size(), 2u) << sheet.dump();
  EXPECT_EQ(sheet[0][3], "Ürün");
  EXPECT_EQ(sheet[1][3], lines[0]["productName"]);
  EXPECT_EQ(sheet[1][5], "Müdür ikramı");
  EXPECT_EQ(sheet[1][6], "İkram");
  EXPECT_EQ(sheet[1][7], lines[0]["quantity"]);
  EXPECT_EQ(sheet[1][8], lines[0]["amount"]);
  EXPECT_EQ(sheet[1][9], 7001);
}

TEST_F(DemoStoreTest, ASavedCountIsTheStockTheDemandPageReads) {
  // Builds the one filter body that both the count report and the demand page take, so only the
  // warehouse differs between the calls.
  const auto query = [](std::int64_t warehouse) {
    return Json{
        {"branchID", 1}, {"id", 0}, {"categoryType", 0}, {"name", nullptr}, {"wareHouseID", warehouse}};
  };
  // Follows a single product, number 11, through both answers. The name of the id field is passed
  // in because the count report calls it `inventoryProductID` and the demand page `id`. A product
  // that is not listed gives -1.
  const auto quantityOf = [](const Json& rows, const char* idKey, const char* key) {
    for (const Json& r : rows)
      if (r[idKey] == 11) return r[key].get<double>();
    return -1.0;
  };
  // The demand page's "Depo Stok" is the branch's own stock (warehouse 1),
  // whichever warehouse it asks: before any count, the own count's figure.
  const double ownCount =
      quantityOf(post("/api/inventory/inventory_count_report", query(1)), "inventoryProductID", "quantity");
  for (const std::int64_t warehouse : {1, 2})
    EXPECT_EQ(quantityOf(post("/api/inventory/products", query(warehouse)), "id", "currentWarehouseQuantity"),
              ownCount)
        << "warehouse " << warehouse;

  // Two clearly different counts, 22 for warehouse 1 and 230 for warehouse 2, so that a figure
  // read from the other warehouse is noticed below.
  for (const auto& [warehouse, counted] : {std::pair<std::int64_t, double>{1, 22.0}, {2, 230.0}}) {
    Json row = post("/api/inventory/inventory_count_report", query(warehouse))[0];
    // The row sent back is simply the first of the report, so it has to be checked that it is the
    // product quantityOf() follows.
    ASSERT_EQ(row["inventoryProductID"], 11);
    row.erase("categoryName");
    // The row is returned as it was read, without its category name and with the new count in a
    // field of its own; the old `quantity` still travels with it.
    row["update_quantity"] = counted;
    ASSERT_TRUE(postRaw("/api/inventory/inventory_count_update", Json::array({row})).ok());
    // Read back from the report, where the counted value has now become `quantity`.
    EXPECT_EQ(quantityOf(post("/api/inventory/inventory_count_report", query(warehouse)),
                         "inventoryProductID", "quantity"),
              counted);
  }
  // The own count (22) is the page's "Depo Stok" when it asks the main
  // warehouse, not the main warehouse's 230; the main warehouse's count is
  // every warehouse's main-warehouse figure.
  for (const std::int64_t warehouse : {1, 2}) {
    const Json rows = post("/api/inventory/products", query(warehouse));
    EXPECT_EQ(quantityOf(rows, "id", "currentWarehouseQuantity"), 22.0) << "warehouse " << warehouse;
    EXPECT_EQ(quantityOf(rows, "id", "warehouseBaseUnitQuantity"), 230.0) << "warehouse " << warehouse;
  }
}

TEST_F(DemoStoreTest, ARefundQueuesTheKitchensReturnSlip) {
  ApiResult sent =
      postRaw("/api/order/new",
              newOrder(112, 1, Json::array({orderLine(201, "Adana Kebap", 560.0, 2), setMenuLine()})));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  const Json sale = post("/api/order/get", Json{{"checksID", sent.id}});
  const Json& lines = sale["check"][0]["orders"][0]["ordersItem"];
  // Counts the return slips afresh on each call. The checks below compare with `before`, so each
  // refund must add exactly one slip.
  const auto returns = [&] { return jobsOf(post("/api/printer/jobs", Json::object()), "ReturnOrder"); };
  const std::size_t before = returns().size();

  // One of the two kebabs.
  ASSERT_TRUE(postRaw("/api/order/SaveRefound", Json{{"checksID", sent.id},
                                                     {"orderID", lines[0]["id"]},
                                                     {"quantity", 1.0},
                                                     {"reasonNote", "Yanlış sipariş"}})
                  .ok());
  std::vector<Json> slips = returns();
  ASSERT_EQ(slips.size(), before + 1);
  const Json& slip = slips.back();
  EXPECT_EQ(slip["checksID"], sent.id);
  EXPECT_EQ(slip["tableName"], "Bahçe 4");
  // The slip goes to the second printer of the seed; the address is read from there, so a change
  // in the seed does not break the test.
  EXPECT_EQ(slip["printerIPAddress"], office->seed().printers[1]["ipAddress"]);
  ASSERT_EQ(slip["orderItems"].size(), 1u);
  EXPECT_EQ(slip["orderItems"][0]["name"], "Adana Kebap");
  EXPECT_EQ(slip["orderItems"][0]["quantity"], 1.0);

  // The whole set goes back with its chosen member.
  ASSERT_TRUE(
      postRaw("/api/order/SaveRefound",
              Json{{"checksID", sent.id}, {"orderID", lines[1]["id"]}, {"quantity", 1.0}, {"reasonNote", ""}})
          .ok());
  slips = returns();
  ASSERT_EQ(slips.size(), before + 2);
  EXPECT_EQ(slips.back()["orderItems"][0]["name"], "Kebap Menü");
  // The chosen member is nested under the set's line, as in the stored sale, and does not get a
  // slip line of its own.
  EXPECT_EQ(slips.back()["orderItems"][0]["ordersItems"][0]["name"], "Kola");

  // The whole sale: every line left.
  ASSERT_TRUE(postRaw("/api/order/refound_all", Json{{"checksID", sent.id}}).ok());
  slips = returns();
  ASSERT_EQ(slips.size(), before + 3);
  ASSERT_EQ(slips.back()["orderItems"].size(), 1u);
  EXPECT_EQ(slips.back()["orderItems"][0]["quantity"], 1.0);
}
