// The demo back office as one store: every route set of the demo run answers
// from the same sales, tables, payments, till and days.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Data/RestApi.h"
#include "FakeServerFixture.h"
#include "demo_routes.h"
#include "routes_couriers.h"
#include "routes_packages.h"
#include "routes_floor.h"

using namespace kestrun::test;
using Json = rec::Json;

namespace {

FakeReply answer(int n) { return FakeBackOffice::ok(n); }

class DemoStoreTest : public FakeServerTest {
 protected:
  // The demo run's wiring with the demo seed, logged in as the cashier.
  void SetUp() override {
    FakeServerTest::SetUp();
    addDemoRoutes(*office, /*packageOrders=*/true);
    login("kasa", "1234");
  }

  Json post(const char* path, const Json& body) {
    ApiResult r = run(RestApi().post(body, path));
    EXPECT_TRUE(r.ok()) << path << ": " << r.firstMessage();
    return r.result ? Json::parse(*r.result) : Json();
  }
  ApiResult postRaw(const char* path, const Json& body) { return run(RestApi().post(body, path)); }
  Json get(const std::string& path) {
    ApiResult r = run(RestApi().get(path));
    EXPECT_TRUE(r.ok()) << path << ": " << r.firstMessage();
    return r.result ? Json::parse(*r.result) : Json();
  }
};

}  // namespace

// ---- one route per path

TEST(DemoWiring, StartsWithoutAPathAnsweredTwice) {
  qtApp();
  FakeBackOffice office;
  EXPECT_NO_THROW(addDemoRoutes(office, true));
  FakeBackOffice withoutPackages;
  EXPECT_NO_THROW(addDemoRoutes(withoutPackages, false));
}

TEST(DemoWiring, TwoRouteSetsAnsweringOnePathFailAtStartUp) {
  qtApp();
  FakeBackOffice office;
  FloorRoutes& floor = addFloorRoutes(office);
  addPackageRoutes(office, floor);
  // The courier routes on their own list answer the same carrier actions.
  EXPECT_THROW(addCourierRoutes(office), std::logic_error);

  FakeBackOffice other;
  other.route("POST", "/api/x/y", [](const FakeRequest&, const FakeSession*) { return answer(1); });
  EXPECT_THROW(other.route("POST", "/API/X/Y", [](const FakeRequest&, const FakeSession*) { return answer(2); }),
               std::logic_error);
  // Another method on the same path is another route.
  EXPECT_NO_THROW(other.route("GET", "/api/x/y", [](const FakeRequest&, const FakeSession*) { return answer(3); }));
  // A route set may replace one of the office's own answers, once.
  EXPECT_NO_THROW(other.route("POST", "/api/message/count", [](const FakeRequest&, const FakeSession*) {
    return answer(4);
  }));
  EXPECT_THROW(other.route("POST", "/api/message/count", [](const FakeRequest&, const FakeSession*) {
    return answer(5);
  }), std::logic_error);
}

TEST(DemoWiring, ATestsOwnAnswerReplacesARoute) {
  qtApp();
  FakeBackOffice office;
  ASSERT_TRUE(office.start());
  office.route("POST", "/api/x/y", [](const FakeRequest&, const FakeSession*) { return answer(1); }, true);
  office.replaceRoute("POST", "/api/x/y", [](const FakeRequest&, const FakeSession*) { return answer(2); }, true);
  session().setApiBaseUrl(office.url().toStdString());
  ApiResult r = run(RestApi().post(Json::object(), "/api/x/y"));
  ASSERT_TRUE(r.ok()) << r.firstMessage();
  EXPECT_EQ(r.result.value_or(""), "2");
}

// The courier page, the package list and the Order page work on one list of
// vendor orders: a package made ready on the package list is taken over on
// the courier page, paid by the platform, and every page sees it.
TEST_F(DemoStoreTest, APackageOrderGoesFromThePackageListToTheCourierAndIsPaidByThePlatform) {
  // A ready package order of the courier page's seed.
  Json ready = post("/api/carrier/GetPackageAll", Json{{"vendorDeliveryStatusID", 9}, {"vendorDeliveryUserID", 0}});
  ASSERT_TRUE(ready.is_array());
  std::int64_t id = 0;
  for (const Json& o : ready)
    if (o["id"] == 9001) id = 9001;
  ASSERT_EQ(id, 9001) << ready.dump();

  ApiResult taken = postRaw("/api/Carrier/SetCarrierUser", Json{{"langID", 1}, {"userID", 1}, {"checksID", id}});
  ASSERT_TRUE(taken.ok()) << taken.firstMessage();
  Json onTheWay = post("/api/carrier/GetPackageAll", Json{{"vendorDeliveryStatusID", 2}, {"vendorDeliveryUserID", 1}});
  bool listed = false;
  for (const Json& o : onTheWay) listed = listed || o["id"] == id;
  EXPECT_TRUE(listed) << onTheWay.dump();

  ApiResult paid = postRaw("/api/Carrier/PaidByVendor", Json{{"checksID", id}});
  ASSERT_TRUE(paid.ok()) << paid.firstMessage();
  // The package list shows it delivered; a delivered order cannot be taken again.
  Json all = post("/api/order/GetVendorOrderAll", Json{{"vendorTypeID", 0}, {"vendorDeliveryStatusID", 3}});
  listed = false;
  for (const Json& o : all) listed = listed || o["id"] == id;
  EXPECT_TRUE(listed) << all.dump();
  ApiResult again = postRaw("/api/Carrier/SetCarrierUser", Json{{"langID", 1}, {"userID", 1}, {"checksID", id}});
  EXPECT_FALSE(again.ok());
  EXPECT_EQ(again.firstMessage(), "Sipariş teslim alınamaz");

  // One list of cancel reasons.
  Json reasons = post("/api/Carrier/VendorOrderCancelReasons", Json{{"vendorID", 2}});
  EXPECT_EQ(reasons, PackageRoutes::demoCancelCategories());
}

// ---- what a sale keeps

namespace {

// One line of a new-order body: a product with its price and quantity.
Json orderLine(std::int64_t productId, const char* name, double amount, double quantity = 1) {
  return Json{{"Product", Json{{"id", productId}, {"name", name}, {"quantity", quantity}, {"amount", amount},
                               {"categoryID", 2}}},
              {"Note", ""}};
}

Json newOrder(int tableId, int vendorType, const Json& lines) {
  return Json{{"tableID", tableId}, {"checksID", 0},     {"checkID", 0},       {"vendorTypeID", vendorType},
              {"adultQuantity", 2}, {"childQuantity", 1}, {"isPrintOrder", true}, {"Order", lines}};
}

// The queued print jobs of one kind ("Order", "Bill"), their payloads read.
std::vector<Json> jobsOf(const Json& queue, const std::string& kind) {
  std::vector<Json> out;
  for (const Json& j : queue)
    if (j.value("processValue", std::string()) == kind)
      for (const Json& o : Json::parse(j["jobs"].get<std::string>())) out.push_back(o);
  return out;
}

Json tableOf(const Json& floor, int id) {
  for (const Json& area : floor)
    for (const Json& t : area.value("parentTable", Json::array()))
      if (t.value("id", 0) == id) return t;
  return Json();
}

}  // namespace

TEST_F(DemoStoreTest, TheChosenCookingReachesTheSaleAndTheKitchenSlip) {
  Json line = orderLine(301, "Adana Kebap", 280.0);
  line["Product"]["cookTypeID"] = 2;
  ApiResult sent = postRaw("/api/order/new", newOrder(101, 1, Json::array({line})));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();

  const Json sale = post("/api/order/get", Json{{"tableID", 101}, {"checksID", 0}});
  const Json& stored = sale["check"][0]["orders"][0]["ordersItem"][0];
  EXPECT_EQ(stored["cookTypeID"], 2);
  EXPECT_EQ(stored["cookTypeName"], "Orta");

  const std::vector<Json> slips = jobsOf(post("/api/printer/jobs", Json::object()), "Order");
  ASSERT_FALSE(slips.empty());
  const Json& printed = slips.back()["orderItems"][0];
  EXPECT_EQ(printed["name"], "Adana Kebap");
  EXPECT_EQ(printed["cookTypeID"], 2);
  EXPECT_EQ(printed["cookTypeName"], "Orta");
}

TEST_F(DemoStoreTest, APackageBillNamesTheCustomerPhoneAndAddress) {
  Json body = newOrder(0, 4, Json::array({orderLine(301, "Adana Kebap", 280.0)}));
  body["customerID"] = 41;
  body["addressID"] = 501;
  ApiResult sent = postRaw("/api/order/new", body);
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();

  ApiResult bill = postRaw("/api/table/PrintBillV2",
                           Json{{"langID", 1}, {"vendorTypeID", 4}, {"tableID", 0}, {"checksID", sent.id}});
  ASSERT_TRUE(bill.ok()) << bill.firstMessage();
  const std::vector<Json> bills = jobsOf(post("/api/printer/jobs", Json::object()), "Bill");
  ASSERT_FALSE(bills.empty());
  const Json& printed = bills.back();
  EXPECT_EQ(printed["checksID"], sent.id);
  EXPECT_EQ(printed["customerName"], "Ayşe Yılmaz");
  EXPECT_EQ(printed["customerPhone"], "05321112233");
  EXPECT_EQ(printed["customerAddress"], "Moda Cad. 12 D:4 Kadıköy");
  EXPECT_EQ(printed["customerAddressDescription"], "Eczanenin üstü");

  // The package list shows the same customer and address.
  Json fresh = post("/api/order/GetVendorOrderAll", Json{{"vendorTypeID", 4}, {"vendorDeliveryStatusID", 1}});
  bool listed = false;
  for (const Json& row : fresh)
    if (row["id"] == sent.id) {
      listed = true;
      EXPECT_EQ(row["customerName"], "Ayşe Yılmaz");
      EXPECT_EQ(row["customerAddress"], "Moda Cad. 12 D:4 Kadıköy");
    }
  EXPECT_TRUE(listed);
}

TEST_F(DemoStoreTest, ADirectlyPaidQuickSaleClosesAndItsOrderPrintsByItsId) {
  Json body = newOrder(0, 3, Json::array({orderLine(602, "Ayran", 90.0, 2)}));
  body["isPrintOrder"] = false;  // the quick sale asks for its slip itself
  body["paymentType"] = Json{{"paymentTypeID", 1}, {"paymentTypeName", "Nakit"}};
  const std::size_t slipsBefore = jobsOf(post("/api/printer/jobs", Json::object()), "Order").size();
  ApiResult sent = postRaw("/api/order/new", body);
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  ASSERT_GT(sent.id, 0);
  // The answer names the new order.
  ASSERT_TRUE(sent.result.has_value());
  const std::int64_t orderId = std::stoll(*sent.result);
  EXPECT_GT(orderId, 0);

  // Paid in full: nothing remains and it no longer waits in the quick-sale list.
  const Json balance = post("/api/Cashier/getbalance", Json{{"checksID", sent.id}});
  EXPECT_EQ(balance["remainingAmount"], 0.0);
  ASSERT_EQ(balance["payment"].size(), 1u);
  EXPECT_EQ(balance["payment"][0]["amount"], 90.0);
  EXPECT_EQ(balance["payment"][0]["paymentTypeID"], 1);
  for (const Json& row : post("/api/order/GetVendorOrderAll", Json{{"vendorTypeID", 3}, {"vendorDeliveryStatusID", 2}}))
    EXPECT_NE(row["id"], sent.id);

  // No slip yet; the order's own print request queues it, once.
  EXPECT_EQ(jobsOf(post("/api/printer/jobs", Json::object()), "Order").size(), slipsBefore);
  ApiResult print = postRaw("/api/order/printorder", Json{{"checksID", sent.id}, {"orderID", orderId}, {"tableID", 0}});
  ASSERT_TRUE(print.ok()) << print.firstMessage();
  const std::vector<Json> slips = jobsOf(post("/api/printer/jobs", Json::object()), "Order");
  ASSERT_EQ(slips.size(), slipsBefore + 1);
  EXPECT_EQ(slips.back()["checksID"], sent.id);
  EXPECT_EQ(slips.back()["orderItems"][0]["name"], "Ayran");
}

TEST_F(DemoStoreTest, APaidTableIsFreeWithNoTimeOrPax) {
  ApiResult sent = postRaw("/api/order/new", newOrder(102, 1, Json::array({orderLine(301, "Adana Kebap", 280.0)})));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();
  const Json busy = tableOf(post("/api/table/getall", Json::object()), 102);
  ASSERT_TRUE(busy.is_object());
  EXPECT_EQ(busy["tableStatusID"], 2);
  EXPECT_EQ(busy["adultPax"], 2);
  EXPECT_FALSE(busy["tableCreateDate"].is_null());

  ApiResult paid = postRaw("/api/Cashier/pay", Json{{"checksID", sent.id}, {"amount", 280.0}, {"paymentTypeID", 1}});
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
