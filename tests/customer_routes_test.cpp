// The fake back office's customers in the demo run: the seed customers, a new
// customer with its address, and a package order for it waiting in the
// package list with the customer's name and address.
#include <gtest/gtest.h>

#include "Data/RestApi.h"
#include "FakeServerFixture.h"
#include "demo_routes.h"

using kestrun::test::FakeServerTest;
using kestrun::test::run;
using Json = rec::Json;

// Runs customer search, customer saving, package ordering and deletion through the fake back
// office's demo routes, each test starting from a logged-in session. Requests go out through
// RestApi, run() returns the ApiResult, and result() turns its text into Json for the checks. The
// second test is one chain: the ids given to the saved customer and its address go into the order,
// the list row is matched to the order's id, and the same ids drive the deletions at the end.
class CustomerRoutesTest : public FakeServerTest {
 protected:
  // The base set-up comes first because office is dereferenced right after it; the demo routes are
  // added before the login.
  void SetUp() override {
    FakeServerTest::SetUp();
    addDemoRoutes(*office);
    login();
  }
  // A reply without a result is parsed as the text "null", so a caller gets a null Json of size 0
  // and its size check fails instead of the parse throwing.
  Json result(const ApiResult& r) { return Json::parse(r.result.value_or("null")); }
};

TEST_F(CustomerRoutesTest, SearchFindsSeedCustomersByWordOrId) {
  Json byWord = result(run(RestApi().post(Json{{"word", "0532"}, {"isAddresses", true}, {"customerId", 0}},
                                          "/api/Customer/search")));
  EXPECT_EQ(byWord.size(), 2u);
  Json byId = result(run(
      RestApi().post(Json{{"word", ""}, {"isAddresses", true}, {"customerId", 41}}, "/api/Customer/search")));
  ASSERT_EQ(byId.size(), 1u);
  EXPECT_EQ(byId[0]["customerAddress"].size(), 2u);
  // With an empty word and customer id 0 there is no criterion, and the search gives nothing
  // rather than every customer.
  Json none = result(run(
      RestApi().post(Json{{"word", ""}, {"isAddresses", true}, {"customerId", 0}}, "/api/Customer/search")));
  EXPECT_TRUE(none.empty());
}

TEST_F(CustomerRoutesTest, NewCustomerPackageOrderWaitsInThePackageList) {
  Json customer{{"id", 0},
                {"name", "Zeynep"},
                {"surname", ""},
                {"gsm", "05551234567"},
                {"customerAddress", Json::array({Json{{"id", 0},
                                                      {"companyID", 0},
                                                      {"customerID", 0},
                                                      {"name", "Ev Adresi"},
                                                      {"address", "Çiçek Sk. 3"}}})}};
  ApiResult saved = run(RestApi().post(customer, "/api/Customer/updatecustomer"));
  ASSERT_TRUE(saved.ok());
  const Json c = result(saved);
  const std::int64_t id = c["id"].get<std::int64_t>();
  const std::int64_t addressId = c["addressID"].get<std::int64_t>();
  EXPECT_GT(id, 0);
  // The ids were sent as 0, so the reply's addressID must be the id newly given to the nested
  // address.
  EXPECT_EQ(c["customerAddress"][0]["id"], addressId);

  Json order{{"checksID", 0},
             {"checkID", 0},
             {"tableID", 6},
             {"customerID", id},
             {"addressID", addressId},
             {"vendorTypeID", 4},
             {"paymentNote", "Zili çalmayın"},
             {"Order", Json::array({Json{{"Product", Json{{"id", 1}, {"name", "Lahmacun"}, {"price", 10.0}}},
                                         {"Note", ""}}})}};
  ApiResult sent = run(RestApi().post(order, "/api/order/new"));
  ASSERT_TRUE(sent.ok()) << sent.firstMessage();

  // The order never sent a delivery status; finding it under status 1 shows that a new order is
  // filed there.
  Json list = result(run(RestApi().post(Json{{"vendorTypeID", 4}, {"vendorDeliveryStatusID", 1}},
                                        "/api/order/GetVendorOrderAll")));
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(list[0]["customerName"], "Zeynep");
  EXPECT_EQ(list[0]["customerAddress"], "Çiçek Sk. 3");
  EXPECT_EQ(list[0]["id"], sent.id);

  // Deleting the address, then the customer.
  EXPECT_TRUE(run(RestApi().get("/api/customeraddress/delete?address_id=" + std::to_string(addressId))).ok());
  // The same request is refused the second time, because the address is already gone.
  EXPECT_FALSE(
      run(RestApi().get("/api/customeraddress/delete?address_id=" + std::to_string(addressId))).ok());
  EXPECT_TRUE(run(RestApi().get("/api/customer/delete?customer_id=" + std::to_string(id))).ok());
}
