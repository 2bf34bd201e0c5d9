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
  // The demo wiring with the demo seed, logged in as the cashier.
  void SetUp() override {
    FakeServerTest::SetUp();
    addDemoRoutes(*office);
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
