// The demo's new platform order (POST "/demo/platform-order") walks its
// whole road in the one store: the announced order names a product and a
// category of the catalogue, its confirm and reject answer on it, a rejected
// one leaves the kitchen display and a second answer is refused.
#include <gtest/gtest.h>

#include "Data/RestApi.h"
#include "FakeServerFixture.h"
#include "demo_routes.h"

using namespace kestrun::test;
using Json = rec::Json;

namespace {

class DemoPlatformOrdersTest : public FakeServerTest {
 protected:
  void SetUp() override {
    FakeServerTest::SetUp();
    addDemoRoutes(*office, /*packageOrders=*/true);
    login("admin", "1234");
  }
  ApiResult post(const char* path, const Json& body) { return run(RestApi().post(body, path)); }
  std::int64_t announce() {
    ApiResult r = post("/demo/platform-order", Json::object());
    EXPECT_TRUE(r.ok()) << r.firstMessage();
    return r.result ? Json::parse(*r.result).get<std::int64_t>() : 0;
  }
  // The kitchen display's lines of the sale `id`.
  std::vector<Json> kitchenLines(std::int64_t id) {
    ApiResult r = run(RestApi().get("/api/kitchendisplay/gets"));
    EXPECT_TRUE(r.ok()) << r.firstMessage();
    std::vector<Json> out;
    const Json display = r.result ? Json::parse(*r.result) : Json();
    for (const Json& sale : display.value("checks", Json::array()))
      if (sale.value("id", std::int64_t{0}) == id)
        for (const Json& line : sale.value("orderItems", Json::array())) out.push_back(line);
    return out;
  }
  // The platform's row in the package list's new orders, or null.
  Json newOrderRow(std::int64_t id) {
    ApiResult r = post("/api/order/GetVendorOrderAll", Json{{"vendorTypeID", 0}, {"vendorDeliveryStatusID", 1}});
    EXPECT_TRUE(r.ok()) << r.firstMessage();
    for (const Json& o : r.result ? Json::parse(*r.result) : Json::array())
      if (o.value("id", std::int64_t{0}) == id) return o;
    return Json();
  }
};

}  // namespace

TEST_F(DemoPlatformOrdersTest, AConfirmedOrderGoesOnToTheKitchenAndCannotBeAnsweredTwice) {
  const std::int64_t id = announce();
  ASSERT_GT(id, 0);
  // The kitchen sees a product of the catalogue, with its category.
  const std::vector<Json> lines = kitchenLines(id);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].value("productName", std::string()), "Kebap Menü");
  EXPECT_EQ(lines[0].value("productID", std::int64_t{0}), 801);
  EXPECT_FALSE(lines[0].value("categoryName", std::string()).empty()) << lines[0].dump();

  ApiResult confirmed = post("/api/order/OrderConfirmation", Json{{"checksID", id}, {"isConfirm", true}, {"reason", ""}});
  ASSERT_TRUE(confirmed.ok()) << confirmed.firstMessage();  // was "Sipariş bulunamadı"
  const Json row = newOrderRow(id);
  ASSERT_TRUE(row.is_object());
  EXPECT_EQ(row.value("isVendorConfirm", Json()), Json(true));
  EXPECT_EQ(row.value("vendorDeliveryStatusID", 0), 1);  // new: the kitchen and the courier go on
  EXPECT_EQ(kitchenLines(id).size(), 1u);
  const Json detail = Json::parse(*post("/api/order/GetVendorOrderDetail", Json{{"checksID", id}}).result);
  EXPECT_EQ(detail["checksVendor"]["isVendorConfirm"], Json(true));

  ApiResult again = post("/api/order/OrderConfirmation", Json{{"checksID", id}, {"isConfirm", false}, {"reason", "R-1"}});
  EXPECT_FALSE(again.ok());
  EXPECT_EQ(again.firstMessage(), "Sipariş zaten yanıtlanmış");
}

TEST_F(DemoPlatformOrdersTest, ARejectedOrderIsCancelledWithItsReasonAndLeavesTheKitchen) {
  const std::int64_t id = announce();
  ASSERT_EQ(kitchenLines(id).size(), 1u);
  ApiResult rejected =
      post("/api/order/OrderConfirmation", Json{{"checksID", id}, {"isConfirm", false}, {"reason", "R-11"}});
  ASSERT_TRUE(rejected.ok()) << rejected.firstMessage();
  const Json row = newOrderRow(id);
  ASSERT_TRUE(row.is_object());
  EXPECT_EQ(row.value("vendorDeliveryStatusID", 0), 6);  // cancelled
  EXPECT_EQ(row.value("cancelReason", std::string()), "R-11");
  EXPECT_EQ(row.value("isVendorConfirm", Json()), Json(false));
  EXPECT_TRUE(kitchenLines(id).empty());
  // An order nobody announced is none of the platform's.
  ApiResult unknown = post("/api/order/OrderConfirmation", Json{{"checksID", 424242}, {"isConfirm", true}, {"reason", ""}});
  EXPECT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.firstMessage(), "Sipariş bulunamadı");
}
