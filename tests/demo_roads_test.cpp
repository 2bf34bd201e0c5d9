// Demo roads that start on a command of this machine, walked to their end in
// the one store: the new platform order (POST "/demo/platform-order") names
// a product and a category of the catalogue, its confirm and reject answer
// on it, a rejected one leaves the kitchen display and a second answer is
// refused; a cash-in's approval request (POST "/demo/till-approval", what
// scripts/approve.sh hands to a station) names the pending cash-in, whose
// approval the till then counts once.
#include <gtest/gtest.h>

#include "Data/RestApi.h"
#include "FakeServerFixture.h"
#include "demo_routes.h"

using namespace kestrun::test;
using Json = rec::Json;

namespace {

class DemoRoadsTest : public FakeServerTest {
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
  // The "KitchenDisplay" reloads (process type 16) pushed so far.
  std::size_t kitchenReloads() const {
    std::size_t n = 0;
    for (const auto& p : office->hub().pushed())
      if (p.method == QLatin1String("KitchenDisplay") &&
          Json::parse(p.arguments.at(0).get<std::string>()).value("ProcessType", 0) == 16)
        ++n;
    return n;
  }
  // The platform's row in the package list's new orders, or null.
  Json newOrderRow(std::int64_t id) {
    ApiResult r =
        post("/api/order/GetVendorOrderAll", Json{{"vendorTypeID", 0}, {"vendorDeliveryStatusID", 1}});
    EXPECT_TRUE(r.ok()) << r.firstMessage();
    for (const Json& o : r.result ? Json::parse(*r.result) : Json::array())
      if (o.value("id", std::int64_t{0}) == id) return o;
    return Json();
  }
};

}  // namespace

TEST_F(DemoRoadsTest, AConfirmedOrderGoesOnToTheKitchenAndCannotBeAnsweredTwice) {
  const std::int64_t id = announce();
  ASSERT_GT(id, 0);
  EXPECT_TRUE(kitchenLines(id).empty()) << "not the kitchen's before it is confirmed";
  const std::size_t pushedBefore = kitchenReloads();

  ApiResult confirmed =
      post("/api/order/OrderConfirmation", Json{{"checksID", id}, {"isConfirm", true}, {"reason", ""}});
  ASSERT_TRUE(confirmed.ok()) << confirmed.firstMessage();  // was "Sipariş bulunamadı"
  // The displays are told to reload, as for a sent order.
  EXPECT_TRUE(pumpUntil([&] { return kitchenReloads() > pushedBefore; }))
      << "no \"KitchenDisplay\" reload was pushed";
  const Json row = newOrderRow(id);
  ASSERT_TRUE(row.is_object());
  EXPECT_EQ(row.value("isVendorConfirm", Json()), Json(true));
  EXPECT_EQ(row.value("vendorDeliveryStatusID", 0), 1);  // new: the kitchen and the courier go on
  // The kitchen sees a product of the catalogue, with its category.
  const std::vector<Json> lines = kitchenLines(id);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].value("productName", std::string()), "Kebap Menü");
  EXPECT_EQ(lines[0].value("productID", std::int64_t{0}), 801);
  EXPECT_FALSE(lines[0].value("categoryName", std::string()).empty()) << lines[0].dump();
  const Json detail = Json::parse(*post("/api/order/GetVendorOrderDetail", Json{{"checksID", id}}).result);
  EXPECT_EQ(detail["checksVendor"]["isVendorConfirm"], Json(true));

  ApiResult again =
      post("/api/order/OrderConfirmation", Json{{"checksID", id}, {"isConfirm", false}, {"reason", "R-1"}});
  EXPECT_FALSE(again.ok());
  EXPECT_EQ(again.firstMessage(), "Sipariş zaten yanıtlanmış");
}

TEST_F(DemoRoadsTest, ARejectedOrderIsCancelledWithItsReasonAndNeverReachesTheKitchen) {
  const std::int64_t id = announce();
  EXPECT_TRUE(kitchenLines(id).empty());
  ApiResult rejected =
      post("/api/order/OrderConfirmation", Json{{"checksID", id}, {"isConfirm", false}, {"reason", "RST-2"}});
  ASSERT_TRUE(rejected.ok()) << rejected.firstMessage();
  const Json row = newOrderRow(id);
  ASSERT_TRUE(row.is_object());
  EXPECT_EQ(row.value("vendorDeliveryStatusID", 0), 6);             // cancelled
  EXPECT_EQ(row.value("cancelReason", std::string()), "Yoğunluk");  // the reason's text, not its code
  EXPECT_EQ(row.value("isVendorConfirm", Json()), Json(false));
  EXPECT_TRUE(kitchenLines(id).empty());
  // The order's record says it was answered (another station learns it there).
  ApiResult held = post("/api/order/GetVendorOrderDetail", Json{{"checksID", id}});
  ASSERT_TRUE(held.ok() && held.result) << held.firstMessage();
  const Json detail = Json::parse(*held.result);
  EXPECT_EQ(detail["checksVendor"]["isVendorConfirm"], Json(false));
  EXPECT_EQ(detail["checksVendor"].value("vendorDeliveryStatusID", 0), 6);
  // An order nobody announced is none of the platform's.
  ApiResult unknown =
      post("/api/order/OrderConfirmation", Json{{"checksID", 424242}, {"isConfirm", true}, {"reason", ""}});
  EXPECT_FALSE(unknown.ok());
  EXPECT_EQ(unknown.firstMessage(), "Sipariş bulunamadı");
}

// Two orders that arrive together are two orders on every station: each
// announcement names its platform id in the sale, where the back office
// puts it, and the payment the customer asked for.
TEST_F(DemoRoadsTest, EachAnnouncedOrderNamesItsPlatformIdInItsSale) {
  const std::size_t before = office->hub().pushed().size();
  const std::int64_t first = announce();
  const std::int64_t second = announce();
  ASSERT_NE(first, second);
  std::vector<std::string> ids;
  const auto& pushed = office->hub().pushed();
  for (std::size_t i = before; i < pushed.size(); ++i) {
    if (pushed[i].method != QLatin1String("ReceiveMessage")) continue;
    const Json envelope = Json::parse(pushed[i].arguments.at(0).get<std::string>());
    if (envelope.value("ProcessType", 0) != 8) continue;
    const Json message = Json::parse(envelope.value("Values", std::string()));
    const Json detail = Json::parse(message.value("data", std::string()));
    ids.push_back(detail["checksVendor"].value("vendorOrderID", std::string()));
    EXPECT_EQ(detail["checksVendor"]["isVendorConfirm"], Json()) << "asked, not answered";
    EXPECT_FALSE(detail.value("paymentRequestTypeName", std::string()).empty());
  }
  EXPECT_EQ(ids, (std::vector<std::string>{"PLT-" + std::to_string(first), "PLT-" + std::to_string(second)}));
}

TEST_F(DemoRoadsTest, ACashInsApprovalRequestNamesItAndItsApprovalIsCountedOnce) {
  auto handOver = [&] {
    ApiResult r = post("/api/CaseTransaction/GetMyReconciliations", Json{{"sort", 0}, {"paymentTypeID", 0}});
    EXPECT_TRUE(r.ok()) << r.firstMessage();
    double collections = 0;
    for (const Json& t : Json::parse(*r.result).value("caseTransaction", Json::array()))
      if (t.value("isApprove", -1) == 1 && t.value("transactionTypeID", 0) == 2)
        collections += t.value("amount", 0.0);
    return collections;
  };
  const double before = handOver();
  // A cash-in entered at the till: it waits for the approver's phone.
  ApiResult types = post("/api/CaseTransaction/CaseTransactionItemTypes", Json{{"caseTransactionTypeID", 2}});
  ASSERT_TRUE(types.ok() && types.result) << types.firstMessage();
  const Json list = Json::parse(*types.result);
  ASSERT_FALSE(list.empty());
  ApiResult added = post("/api/CaseTransaction/add", Json{{"transactionTypeID", 2},
                                                          {"caseTransactionItemTypeID", list[0]["id"]},
                                                          {"paymentTypeID", 1},
                                                          {"amount", 50.0},
                                                          {"name", "Kasa avansi"},
                                                          {"isApprove", 0}});
  ASSERT_TRUE(added.ok()) << added.firstMessage();
  EXPECT_EQ(handOver(), before) << "a pending cash-in counts in no figure";

  ApiResult push = post("/demo/till-approval", Json::object());
  ASSERT_TRUE(push.ok()) << push.firstMessage();
  const Json data = Json::parse(*push.result);
  EXPECT_EQ(data.value("screen", std::string()), "CaseTransactionRequestConfirmation");
  const std::string id = data.value("value", std::string());
  ASSERT_FALSE(id.empty());
  // What the approver's station asks with the push, and its decision.
  ApiResult asked = post("/api/CaseTransaction/get", Json{{"isConfirm", false}, {"id", std::stoll(id)}});
  ASSERT_TRUE(asked.ok()) << asked.firstMessage();
  EXPECT_EQ(Json::parse(*asked.result).value("name", std::string()), "Kasa avansi");
  ApiResult approved =
      post("/api/CaseTransaction/confirmation", Json{{"isConfirm", true}, {"id", std::stoll(id)}});
  ASSERT_TRUE(approved.ok()) << approved.firstMessage();
  EXPECT_EQ(handOver(), before + 50.0);
  (void)post("/api/CaseTransaction/confirmation", Json{{"isConfirm", true}, {"id", std::stoll(id)}});
  EXPECT_EQ(handOver(), before + 50.0) << "counted once";
}
