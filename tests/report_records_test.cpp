// Records of the till report and the product status report: the report body's
// keys and dates, the platforms, reading the status lines (a line that cannot
// be read ends the reading), the query text and the per-product totals.
#include <gtest/gtest.h>

#include "Models/Reports/CaseReport.h"
#include "Models/Reports/OrderStatusReport.h"
#include "Utulity/CustomDateTimeConvert.h"

namespace {

TEST(CaseReportParameter, KeysInOrderAndNullDates) {
  CaseReportParameter p;
  p.langID = 1;
  p.branchID = 7;
  p.startPeriodId = 101;
  p.endPeriodId = 102;
  p.paymentNote = "iade";
  EXPECT_EQ(
      p.toJson().dump(),
      R"({"langID":1,"userID":0,"sort":0,"branchID":7,"startPeriodId":101,"endPeriodId":102,"courierId":0,)"
      R"("paymentTypeId":0,"vendorId":0,"paymentNote":"iade","startDate":null,"endDate":null})");
  p.startDate = makeLocal(2024, 3, 5);
  p.endDate = makeLocal(2024, 3, 6, 0, 0, 39);
  const rec::Json j = p.toJson();
  EXPECT_EQ(j["startDate"], "2024-03-05T00:00:00.000");
  EXPECT_EQ(j["endDate"], "2024-03-06T00:00:39.000");
}

TEST(Vendors, MissingKeysGiveDefaults) {
  const auto list = rec::readList<vendors>(R"([{"id":3,"name":"Getir"},{}])");
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, 3);
  EXPECT_EQ(list[0].name, "Getir");
  EXPECT_EQ(list[1].id, 0);
  EXPECT_EQ(list[1].name, "");
}

struct LinesCase {
  const char* name;
  const char* json;
  std::size_t lines;
  bool complete;
};

class StatusLines : public ::testing::TestWithParam<LinesCase> {};

TEST_P(StatusLines, ReadUpToTheFirstUnreadableLine) {
  const LinesCase& c = GetParam();
  const OrderStatusLines read = readOrderStatusLines(c.json);
  EXPECT_EQ(read.lines.size(), c.lines);
  EXPECT_EQ(read.complete, c.complete);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StatusLines,
    ::testing::Values(LinesCase{"empty", "[]", 0, true},
                      LinesCase{"integers", R"([{"quantity":1,"amount":10,"checksID":4}])", 1, true},
                      LinesCase{"missing amount",
                                R"([{"quantity":1,"amount":10,"checksID":4},{"quantity":1,"checksID":4},
                                        {"quantity":1,"amount":10,"checksID":4}])",
                                1, false},
                      LinesCase{"table name not text",
                                R"([{"quantity":1,"amount":10,"checksID":4,"tableName":5}])", 0, false},
                      LinesCase{"null table name",
                                R"([{"quantity":1,"amount":10,"checksID":4,"tableName":null}])", 1, true},
                      LinesCase{"not an object", R"([{"quantity":1,"amount":10,"checksID":4},7])", 1, false}),
    [](const ::testing::TestParamInfo<LinesCase>& i) {
      std::string n = i.param.name;
      for (char& ch : n)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return n;
    });

TEST(StatusLines, NotAListFails) {
  EXPECT_THROW(readOrderStatusLines(R"({"quantity":1})"), rec::ReadError);
  EXPECT_THROW(readOrderStatusLines("null"), rec::ReadError);
}

TEST(StatusLines, MissingDateIsTheMomentOfReading) {
  const LocalDateTime before = localNow();
  const OrderStatusLines read = readOrderStatusLines(R"([{"quantity":1,"amount":1,"checksID":1}])");
  ASSERT_EQ(read.lines.size(), 1u);
  EXPECT_GE(read.lines[0].createDate, before);
  EXPECT_EQ(read.lines[0].reasonNote, "");
}

TEST(OrderStatusQuery, ByDatesAndByDays) {
  OrderStatusFilter f;
  f.beginDate = makeLocal(2024, 3, 5);
  f.endDate = makeLocal(2024, 3, 6);
  f.startPeriodId = 5;  // ignored for every branch
  EXPECT_EQ(
      orderStatusQuery(f),
      "beginDate=2024-03-05%2000:00:00.000&endDate=2024-03-06%2000:00:00.000&startPeriodId=0&endPeriodId=0"
      "&user_id=0&branch_id=0&order_status=1");
  f.branchId = 7;
  f.startPeriodId = -1;
  f.endPeriodId = -1;
  f.userId = 3;
  f.orderStatus = 3;
  EXPECT_EQ(
      orderStatusQuery(f),
      "beginDate=null&endDate=null&startPeriodId=-1&endPeriodId=-1&user_id=3&branch_id=7&order_status=3");
}

TEST(OrderStatusTotals, PerProductInFirstOccurrenceOrder) {
  std::vector<order_status_report_model> lines(4);
  lines[0].productName = "Kola";
  lines[0].quantity = 1;
  lines[0].amount = 10;
  lines[1].productName = "";
  lines[1].quantity = 1;
  lines[2].productName = "Kola";
  lines[2].quantity = 2.5;
  lines[2].amount = 20;
  lines[3].productName = "kola";  // names are compared exactly
  lines[3].quantity = 1;
  const auto totals = orderStatusTotals(lines);
  ASSERT_EQ(totals.size(), 3u);
  EXPECT_EQ(totals[0].productName, "Kola");
  EXPECT_DOUBLE_EQ(totals[0].quantity, 3.5);
  EXPECT_DOUBLE_EQ(totals[0].amount, 30);
  EXPECT_EQ(totals[1].productName, "");
  EXPECT_EQ(totals[2].productName, "kola");
  EXPECT_TRUE(orderStatusTotals({}).empty());
  EXPECT_STREQ(orderStatusTableKey(1), "iptal");
  EXPECT_STREQ(orderStatusTableKey(2), "ikram");
  EXPECT_STREQ(orderStatusTableKey(3), "zai");
}

}  // namespace
