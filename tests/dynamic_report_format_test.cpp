// The report table format that the back office lays out: defaults of every
// optional key, colour texts, wrong types failing the whole answer, a
// byte-equal round trip; the bars of a graphic table; the drill-down path.
#include <gtest/gtest.h>

#include <string>

#include "Models/Reports/DynamicReport.h"
#include "Models/Reports/DynamicReportLayout.h"

namespace {

dynamic_report one(const std::string& text) {
  return rec::read<dynamic_report>(text);
}

TEST(DynamicReportFormat, EmptyObjectIsAPlainHorizontalTable) {
  const dynamic_report r = one("{}");
  EXPECT_TRUE(r.title.empty());
  EXPECT_TRUE(r.headers.empty() && r.body.empty() && r.footer.empty());
  EXPECT_FALSE(r.vertical());
  EXPECT_TRUE(r.report_type.empty());
  EXPECT_FALSE(dynreport::detailPath(r.report_type).has_value());  // no drill-down
  // Nulls count as missing.
  const dynamic_report n = one(R"({"title":null,"headers":null,"body":null,"footer":null})");
  EXPECT_TRUE(n.title.empty() && n.headers.empty());
}

TEST(DynamicReportFormat, CellWithoutOptionIsPlainBlackLeftWidthOne) {
  const dynamic_report r = one(R"({"headers":[{"value_str":"A"}],"body":[{"values":[{}]}]})");
  const dynamic_report_option& o = r.headers[0].option;
  EXPECT_FALSE(o.bold);
  EXPECT_EQ(o.color, 0xff000000u);
  EXPECT_EQ(o.column_size, 1);
  EXPECT_EQ(o.align, 1);
  EXPECT_EQ(o.font_size, 1);
  EXPECT_EQ(r.body[0].color, 0xffffffffu);  // a row without colour is white
  EXPECT_EQ(r.body[0].values[0].value, 0.0);
}

struct ColourCase {
  const char* text;
  Argb read;
  const char* written;
};

TEST(DynamicReportFormat, ColourTexts) {
  const ColourCase cases[] = {
      {"#00ff00", 0xff00ff00u, "#ff00ff00"},  // six digits are opaque
      {"", 0xff000000u, "#ff000000"},         // empty: black
      {"12345", 0xff000000u, "#ff000000"},    // five digits: black
      {"80,11,22,33", 0x80112233u, "#80112233"},
      {"#FFFFFF", 0xffffffffu, "#ffffffff"},
  };
  for (const ColourCase& c : cases) {
    const std::string text = std::string(R"({"option":{"color":")") + c.text + R"("}})";
    const dynamic_report_cell cell = rec::read<dynamic_report_cell>(text);
    EXPECT_EQ(cell.option.color, c.read) << c.text;
    EXPECT_EQ(cell.toJson()["option"]["color"], c.written) << c.text;
  }
  // Not hex: the answer is unreadable.
  EXPECT_THROW(rec::read<dynamic_report_cell>(R"({"option":{"color":"#zz00ff"}})"), std::exception);
}

TEST(DynamicReportFormat, WrongTypesMakeTheAnswerUnreadable) {
  const char* bad[] = {
      R"([{"title":5}])",  // number where text is expected
      R"([{"headers":[{"value_str":3}]}])",
      R"([{"body":[5]}])",    // a row that is not an object
      R"([{"headers":{}}])",  // not an array
      R"([{"body":[{"values":[{"option":{"bold":1}}]}]}])",
      R"([{"footer":[{"color":7}]}])",
      R"([{}, {"report_type":[]}])",  // one bad table fails the whole list
  };
  for (const char* text : bad) EXPECT_THROW(rec::readList<dynamic_report>(text), std::exception) << text;
}

TEST(DynamicReportFormat, IntegerValueReadsAsRealAndIsWrittenAsReal) {
  const dynamic_report_cell c = rec::read<dynamic_report_cell>(R"({"value":3})");
  EXPECT_EQ(c.value, 3.0);
  EXPECT_TRUE(c.toJson()["value"].is_number_float());
}

TEST(DynamicReportFormat, VerticalComparisonIsExact) {
  EXPECT_TRUE(one(R"({"table_position":"vertical"})").vertical());
  EXPECT_FALSE(one(R"({"table_position":"Vertical"})").vertical());
}

TEST(DynamicReportFormat, ByteEqualRoundTripInWriterOrder) {
  const std::string canonical =
      R"({"title":"Satış","parent_title":"Üst","description":"açıklama","table_position":"vertical",)"
      R"("report_type":"product_sales","type":"","parameters":"{\"b\":2}",)"
      R"("headers":[{"value_str":"A","value":0.0,"option":{"bold":true,"font_size":2,"column_size":6,"align":2,"color":"#ff112233"}}],)"
      R"("body":[{"color":"#ffe3f2fd","values":[{"value_str":"30","value":30.5,"option":{"bold":false,"font_size":1,"column_size":6,"align":0,"color":"#ff000000"}}]}],)"
      R"("footer":[{"color":"#ffffffff","values":[]}]})";
  const dynamic_report r = one(canonical);
  EXPECT_EQ(r.toJson().dump(), canonical);
  // Keys in any order and short colours come back in the writer's form.
  const dynamic_report shuffled = one(R"({"footer":[],"title":"T","body":[{"values":[],"color":"fff"}]})");
  EXPECT_EQ(
      shuffled.toJson().dump(),
      R"({"title":"T","parent_title":"","description":"","table_position":"","report_type":"","type":"",)"
      R"("parameters":"","headers":[],"body":[{"color":"#ff000000","values":[]}],"footer":[]})");
  const dynamic_report_param p{"x", "y"};
  EXPECT_EQ(p.toJson().dump(), R"({"param":"x","report_type":"y"})");
}

TEST(DynamicReportLayout, GraphicSharesAndBarWidths) {
  const dynamic_report r = one(R"({"type":"graphic","headers":[{"value_str":"A"},{"value_str":"B"}],)"
                               R"("body":[{"values":[{"value":30}]},{"values":[{"value":10}]}]})");
  const auto bars = dynreport::graphicBars(r);
  ASSERT_EQ(bars.size(), 2u);
  EXPECT_EQ(bars[0].label, "A");
  EXPECT_EQ(bars[0].percent, "75");
  EXPECT_EQ(bars[0].amount, "30.00");
  EXPECT_DOUBLE_EQ(bars[0].fraction, 0.75);
  EXPECT_EQ(bars[0].color, 0xffff5252u);  // red accent
  EXPECT_EQ(bars[1].label, "B");
  EXPECT_EQ(bars[1].percent, "25");
  EXPECT_EQ(bars[1].amount, "10.00");
  EXPECT_DOUBLE_EQ(bars[1].fraction, 0.25);
  EXPECT_EQ(bars[1].color, 0xff607d8bu);  // blue grey
}

TEST(DynamicReportLayout, GraphicEdges) {
  // A second cell counts into the sum but is not shown.
  auto bars = dynreport::graphicBars(
      one(R"({"headers":[{"value_str":"A"}],"body":[{"values":[{"value":10},{"value":30}]}]})"));
  ASSERT_EQ(bars.size(), 1u);
  EXPECT_EQ(bars[0].percent, "25");
  EXPECT_EQ(bars[0].amount, "10.00");
  // A sum of 0, a row without cells and a missing header draw empty bars.
  bars = dynreport::graphicBars(one(R"({"body":[{"values":[]},{"values":[{"value":0}]}]})"));
  ASSERT_EQ(bars.size(), 2u);
  for (const auto& b : bars) {
    EXPECT_EQ(b.percent, "0");
    EXPECT_EQ(b.fraction, 0.0);
    EXPECT_EQ(b.label, "");
  }
}

TEST(DynamicReportLayout, PaletteRuns) {
  EXPECT_EQ(dynreport::barColor(8), 0xff607d8bu);  // a run of nine ends in blue grey
  EXPECT_EQ(dynreport::barColor(9), 0xffff5252u);
  EXPECT_EQ(dynreport::barColor(34), 0xff2196f3u);  // a run of eight ends in blue
  EXPECT_EQ(dynreport::barColor(35), 0xffff5252u);
  EXPECT_EQ(dynreport::barColor(69), 0xff2196f3u);
  EXPECT_EQ(dynreport::barColor(70), 0xffff5252u);  // starts over
}

TEST(DynamicReportLayout, DrillDownKeyStaysOnePathSegment) {
  EXPECT_EQ(dynreport::detailPath("product_sales-2"), "/api/report/product_sales-2/sales_report_detail");
  for (const char* key : {"", "../users", "..", "a/b", "a%2Fb", "a b", "a?x=1", "a#b", "ürün", "a.b"})
    EXPECT_FALSE(dynreport::detailPath(key).has_value()) << key;
}

}  // namespace
