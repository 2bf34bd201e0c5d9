// The business day's requests against the fake back office on 127.0.0.1:
// days that open and close, the platform status changes, the delivery time,
// the rates and the division of a day.
#include <gtest/gtest.h>

#include "Data/BusinessDay.h"
#include "FakeServerFixture.h"
#include "routes_day.h"

namespace {

using kestrun::test::run;
using Json = rec::Json;

// The office server comes from FakeServerTest, so the base SetUp has to run before the day routes
// can be added to it. A test then drives the client through run(businessday::...) and checks both
// the client's answer and the state behind `day`.
class BusinessDayApiTest : public kestrun::test::FakeServerTest {
 protected:
  void SetUp() override {
    FakeServerTest::SetUp();
    // The fixture keeps a plain pointer to the object addDayRoutes returns by reference, and it
    // never deletes it.
    day = &addDayRoutes(*office);
    // Each test sets the state it needs over the demo seed's.
    day->periods = Json::array();
    day->platforms = Json::array();
    day->rates = Json::array();
    login();
  }
  DayRoutes* day = nullptr;

  // periodsID and companyID keep their defaults; the first test sees both go out as 0 in the body.
  PeriodsParameter note(const std::string& text) {
    PeriodsParameter p;
    p.langID = 1;
    p.note = text;
    return p;
  }
};

}  // namespace

// Opening and closing use the same setPeriod call with nothing in the body to tell them apart.
// Whether a day is already open decides which of the two happens, so the order of the two calls
// matters here.
TEST_F(BusinessDayApiTest, TheSameSetOpensAndClosesTheDay) {
  day->periods = Json::array();
  auto none = run(businessday::getCurrentPeriod());
  EXPECT_TRUE(none.ok());
  EXPECT_FALSE(none.value);  // a null result: no day

  ASSERT_TRUE(run(businessday::setPeriod(note("açılış"))).ok());
  auto open = run(businessday::getCurrentPeriod());
  // The lines below dereference value, so a missing day has to end the test here instead of just
  // being recorded.
  ASSERT_TRUE(open.value);
  EXPECT_TRUE(open.value->workBegin);
  EXPECT_FALSE(open.value->workEnd);
  EXPECT_EQ(open.value->workBeginNote, "açılış");

  ASSERT_TRUE(run(businessday::setPeriod(note("kapanış"))).ok());
  // Closing empties the current period again, the same answer as before the first open. The closed
  // day is then found through getAllPeriods.
  EXPECT_FALSE(run(businessday::getCurrentPeriod()).value);

  GetAllPeriodsParameter all;
  all.branchID = 1;
  all.langID = 1;
  auto days = run(businessday::getAllPeriods(all));
  ASSERT_TRUE(days.value);
  // Two sets leave one record: the second set wrote its end note into the open day and did not add
  // another day.
  ASSERT_EQ(days.value->size(), 1u);
  EXPECT_EQ((*days.value)[0].workEndNote, "kapanış");

  const auto sets = office->requestsTo(businessday::kPeriodSet);
  ASSERT_EQ(sets.size(), 2u);
  // The whole text is compared, so the key order counts, and so does the fact that zero ids are
  // written out and not left away.
  EXPECT_EQ(sets[0].body, R"({"periodsID":0,"langID":1,"companyID":0,"note":"açılış"})");
  // The reads carry no body.
  EXPECT_TRUE(office->requestsTo(businessday::kPeriodGet)[0].body.isEmpty());
  EXPECT_EQ(office->requestsTo(businessday::kPeriodGetAll)[0].body, R"({"branchID":1,"langID":1})");
}

// A read can fail in two places: the back office refuses it, or it answers well with a record that
// cannot be read. The result keeps the two apart through api.ok() and unreadable.
TEST_F(BusinessDayApiTest, RefusalsAndUnreadableDays) {
  office->script(businessday::kPeriodGet, FakeBackOffice::invalid("Yetkiniz yok", 200));
  auto refused = run(businessday::getCurrentPeriod());
  EXPECT_FALSE(refused.ok());
  EXPECT_EQ(refused.api.firstMessage(), "Yetkiniz yok");

  // A day without its user is no day record: unreadable, not "no day".
  office->script(businessday::kPeriodGet,
                 FakeBackOffice::ok(Json{{"workBegin", "2024-03-05T08:00:00"}, {"id", 3}, {"companyID", 1}}));
  auto unreadable = run(businessday::getCurrentPeriod());
  // The request itself succeeded, so api.ok() is true while ok() is false. A caller that looked at
  // api and the empty value alone would take this answer for "no day".
  EXPECT_TRUE(unreadable.api.ok());
  EXPECT_TRUE(unreadable.unreadable);
  EXPECT_FALSE(unreadable.ok());
  EXPECT_FALSE(unreadable.value);
}

// Each change is sent by integration id and then checked on a list read anew, not on the reply to
// the change. The list keeps the order of adding, so index 0 is integration 11 and index 1 is
// integration 12.
TEST_F(BusinessDayApiTest, PlatformStatusChanges) {
  day->addPlatform({{"vendorIntegrationID", 11}, {"vendorID", 2}, {"name", "YemekSepeti Merkez"}});
  day->addPlatform({{"vendorIntegrationID", 12}, {"vendorID", 3}, {"name", "Getir Çarşı"}});
  auto list = run(businessday::getRestaurantState());
  ASSERT_TRUE(list.value);
  ASSERT_EQ(list.value->size(), 2u);
  // The platforms were added without a status and start at 1, which is the baseline for the checks
  // after the batch.
  EXPECT_EQ((*list.value)[1].selectedStatus().vendorRestaurantStatus, 1);

  batchVendorRestaurantStatusParameter batch;
  batch.langID = 1;
  batch.restaurantStatus = 2;
  // Integration 11 is left out on purpose: its status must still be 1 after the batch has set 12
  // to 2.
  batch.vendorIntegrationID = {12};
  ASSERT_TRUE(run(businessday::updateBatchRestaurantState(batch)).ok());
  list = run(businessday::getRestaurantState());
  EXPECT_EQ((*list.value)[0].selectedStatus().vendorRestaurantStatus, 1);  // not listed: unchanged
  EXPECT_EQ((*list.value)[1].selectedStatus().vendorRestaurantStatus, 2);

  VendorRestaurantStatus one;
  one.langID = 1;
  one.restaurantStatus = 9;  // a status the platform does not offer
  one.vendorIntegrationID = 11;
  EXPECT_EQ(run(businessday::updateRestaurantState(one)).firstMessage(), "Platform bu durumu desteklemiyor");

  RestaurantCourierStatus courier;
  courier.vendorIntegrationID = 12;
  courier.isRestaurantCourierAvailable = true;
  ASSERT_TRUE(run(businessday::updateCourierState(courier)).ok());
  OrderAutoConfirmParameter autoConfirm;
  autoConfirm.vendorIntegrationID = 12;
  autoConfirm.isAutoConfirm = true;
  ASSERT_TRUE(run(businessday::orderAutoConfirm(autoConfirm)).ok());
  // Both switches were sent for integration 12, so a fresh read must show them at index 1.
  list = run(businessday::getRestaurantState());
  EXPECT_TRUE((*list.value)[1].isRestaurantCourierAvailable);
  EXPECT_TRUE((*list.value)[1].isAutoConfirm);
}

// The path is checked twice: as text, and as the fake server takes it apart after a real request.
TEST_F(BusinessDayApiTest, DeliveryTimeGoesAsTypedAndEncoded) {
  EXPECT_EQ(businessday::deliveryTimePath("45"), "/api/vendor/update_delivery_time?delivery_time=45");
  // Whatever is typed stays one query value.
  EXPECT_EQ(businessday::deliveryTimePath("30&x=1 dk"),
            "/api/vendor/update_delivery_time?delivery_time=30%26x%3D1%20dk");

  day->addPlatform({{"vendorIntegrationID", 11}});
  ASSERT_TRUE(run(businessday::updateDeliveryTime("45")).ok());
  // The typed text "45" ends up as the number 45 in the fake's platform record.
  EXPECT_EQ(day->platforms[0]["preparationTime"], 45);
  const ApiResult bad = run(businessday::updateDeliveryTime("30&x=1"));
  EXPECT_EQ(bad.firstMessage(), "Geçersiz teslimat süresi");
  const auto sent = office->requestsTo(businessday::kDeliveryTime);
  // The refused value was sent as well: the client passes the text on, and the refusal comes from
  // the server.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[1].method, QByteArray("GET"));
  // Without encoding, "30&x=1" would arrive as delivery_time=30 plus a second item x=1. One
  // decoded value and no item "x" rule that out.
  EXPECT_EQ(sent[1].query.queryItemValue("delivery_time", QUrl::FullyDecoded), QStringLiteral("30&x=1"));
  EXPECT_FALSE(sent[1].query.hasQueryItem("x"));
}

TEST_F(BusinessDayApiTest, RatesUpdateOneByOneAndAutomatically) {
  day->rates = Json::array({Json{{"id", 1}, {"currencyTypeId", 1}, {"code", "TRY"}, {"value", 1}},
                            Json{{"id", 5}, {"currencyTypeId", 2}, {"code", "USD"}, {"value", 32.15}}});
  day->autoRates = Json{{"USD", 32.42}};
  auto rates = run(businessday::getCurrencies());
  ASSERT_TRUE(rates.value);
  ASSERT_EQ(rates.value->size(), 2u);
  // The seeded USD rate has id 5 and currencyTypeId 2, and the listed id is 2. The update below
  // addresses the same rate by that type id.
  EXPECT_EQ((*rates.value)[1].id, 2);

  Currencys body;
  body.value = 34.5;
  body.currencyTypeId = 2;
  ASSERT_TRUE(run(businessday::updateCurrency(body)).ok());
  EXPECT_EQ(day->rates[1]["value"], 34.5);
  // No seeded rate has type 99, so the update must be refused and not add a rate.
  body.currencyTypeId = 99;
  EXPECT_EQ(run(businessday::updateCurrency(body)).firstMessage(), "Döviz bulunamadı");

  ASSERT_TRUE(run(businessday::autoUpdateCurrencies()).ok());
  // The automatic rate replaces the 34.5 that was set by hand a moment ago.
  EXPECT_EQ((*run(businessday::getCurrencies()).value)[1].value, 32.42);
  EXPECT_EQ(office->requestsTo(businessday::kCurrencyAutoUpdate)[0].method, QByteArray("GET"));
}

// Three checks go into the open day and one into another. Dividing at check 57 must then leave 57
// in the old day and move 58 and 59 into a new one, so 3 becomes 1 + 2.
TEST_F(BusinessDayApiTest, ChecksOfTheDayAndItsDivision) {
  day->periods = Json::array();
  day->openDay("açılış");
  const std::int64_t first = (*day->openPeriod())["id"].get<std::int64_t>();
  const QDateTime now = QDateTime::currentDateTime();
  // Gives a time some minutes before now: at(30) is 1800 seconds back and so older than at(20).
  // The clock is read once, which keeps the checks exactly ten minutes apart.
  auto at = [&](int minutes) { return now.addSecs(-60 * minutes).toString(Qt::ISODate).toStdString(); };
  // No periodsID is given for this check and the next two; the count of 3 below shows that they
  // belong to the open day.
  day->addCheck({{"id", 57}, {"checkNo", 3}, {"createDate", at(30)}});
  day->addCheck({{"id", 58}, {"checkNo", 4}, {"createDate", at(20)}});
  day->addCheck({{"id", 59}, {"checkNo", 5}, {"createDate", at(10)}});
  day->addCheck({{"id", 60}, {"checkNo", 1}, {"periodsID", first + 100}});  // another day

  auto checks = run(businessday::getChecks(checks_report::forPeriod(first, 1)));
  ASSERT_TRUE(checks.value);
  ASSERT_EQ(checks.value->size(), 3u);
  EXPECT_EQ((*checks.value)[0].id, 57);
  EXPECT_EQ((*checks.value)[0].checkNo, 3);

  ASSERT_TRUE(run(businessday::divideDay(57)).ok());
  const auto put = office->requestsTo("/api/periods/divide_day/57");
  ASSERT_EQ(put.size(), 1u);
  EXPECT_EQ(put[0].method, QByteArray("PUT"));
  EXPECT_TRUE(put[0].body.isEmpty());
  EXPECT_EQ(day->divisions, std::vector<std::int64_t>{57});
  // The checks after 57 moved into the new day.
  EXPECT_EQ(run(businessday::getChecks(checks_report::forPeriod(first, 1))).value->size(), 1u);
  // The division changed which day is open, so the id has to be read again; `first` still names
  // the old day.
  const std::int64_t second = (*day->openPeriod())["id"].get<std::int64_t>();
  EXPECT_EQ(run(businessday::getChecks(checks_report::forPeriod(second, 1))).value->size(), 2u);
}
