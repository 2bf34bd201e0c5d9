// Performance and order density reports: reading the answers, the request
// bodies, and what the tables and the chart show.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Models/Reports/CaseAndCarrierReports.h"
#include "Models/Reports/OrderDensityReport.h"
#include "Models/Reports/PerformanceReportView.h"
#include "RecordTestUtil.h"
#include "localization/AppLocalizations.h"

using recordtest::OJ;
using namespace perfreport;

namespace {

// Throws rec::ReadError when a field has the wrong type, which the refusal tests rely on.
CaseAndCarrierReports readPerf(const std::string& text) {
  return rec::read<CaseAndCarrierReports>(text);
}

// The program's own language files with Turkish loaded while it lives.
struct TurkishLoaded {
  // Uses EXPECT because gtest's ASSERT macros return from the function and so cannot stand in a
  // constructor.
  TurkishLoaded() {
    AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
    EXPECT_TRUE(AppLocalizations::instance().load("tr"));
  }
  // Runs on an early return from a failed ASSERT too, so the loaded language does not leak into
  // the next test.
  ~TurkishLoaded() { AppLocalizations::instance().clear(); }
};

// Hour h holds base + h, so each hour has its own value: with base 10, h0 is 10 and h23 is 33. The
// values are integers because the reader refuses a count such as 4.0.
OJ hoursJson(const std::string& branch, int base) {
  OJ row{{"branchName", branch}, {"dates", "2024-03-05T10:00:00.000"}};
  for (int h = 0; h < 24; ++h) row["h" + std::to_string(h)] = base + h;
  return row;
}

// A rate row has no date, and its hours are reals; tests overwrite single hours where they need a
// difference.
OJ rateJson(const std::string& branch, double value) {
  OJ row{{"branchName", branch}};
  for (int h = 0; h < 24; ++h) row["h" + std::to_string(h)] = value;
  return row;
}

CaseAndCarrierReports tillFixture() {
  // Ayşe has cash and card, Mehmet card before cash (another order), Can
  // only card and a meal card that nobody above him has.
  return readPerf(R"({"case":[
    {"userName":"Ayşe","userID":1,"amount":0,"checksQuantity":0,"cases":[
       {"paymentTypeName":"Nakit","amount":100.5,"checksQuantity":3},
       {"paymentTypeName":"Kart","amount":200,"checksQuantity":4}]},
    {"userName":"Mehmet","userID":2,"cases":[
       {"paymentTypeName":"Kart","amount":80,"checksQuantity":2},
       {"paymentTypeName":"Nakit","amount":50.25,"checksQuantity":1}]},
    {"userName":"Can","userID":3,"cases":[
       {"paymentTypeName":"Kart","amount":20,"checksQuantity":2},
       {"paymentTypeName":"Yemek","amount":7,"checksQuantity":1}]}]})");
}

const TillLabels kLabels{"Kullanıcı", "Ödeme Tipi", "Tutar", "Adet", "Genel Toplam", "TOPLAM"};

// Reduces cells to their texts, so a whole row can be compared at once.
std::vector<QString> texts(const std::vector<Cell>& cells) {
  std::vector<QString> out;
  for (const Cell& c : cells) out.push_back(c.text);
  return out;
}

}  // namespace

// A missing key, a null and an empty list must all read the same, and a missing parameter record
// falls back to zeros and no dates.
TEST(PerformanceRecords, EmptyAndNullListsReadEmpty) {
  for (const char* text : {"{}", R"({"case":null,"carrier":null})", R"({"case":[],"carrier":[]})"}) {
    const CaseAndCarrierReports r = readPerf(text);
    EXPECT_TRUE(r.case_.empty()) << text;
    EXPECT_TRUE(r.carrier.empty()) << text;
    EXPECT_EQ(r.parameter.beginPeriodID, 0);
    EXPECT_FALSE(r.parameter.beginDate.has_value());
  }
}

TEST(PerformanceRecords, NumbersReadAsTheyMust) {
  const auto r = readPerf(R"({"case":[{"amount":12,"cases":[]}],
      "carrier":[{"elapsedTime":30,"avg":5.5,"checksQuantity":3,"firstOrderTime":"2024-05-01T10:15:00"},
                 {"avg":5}]})");
  // The JSON holds the integer 12; an amount takes integers and fractions alike, unlike a
  // quantity.
  EXPECT_DOUBLE_EQ(r.case_[0].amount, 12.0);
  EXPECT_DOUBLE_EQ(r.carrier[0].elapsedTime, 30.0);
  EXPECT_DOUBLE_EQ(r.carrier[0].avg, 5.5);
  EXPECT_DOUBLE_EQ(r.carrier[1].avg, 5.0);
  EXPECT_TRUE(r.carrier[0].firstOrderTime.has_value());
  EXPECT_FALSE(r.carrier[0].lastOrderTime.has_value());  // missing key: no time
}

// Quantities are strict: even 3.0 is refused, though its value is whole. One bad field anywhere,
// also inside a nested list, throws for the whole answer instead of dropping the row.
TEST(PerformanceRecords, WrongTypesRefuseTheWholeAnswer) {
  for (const char* text :
       {R"({"carrier":[{"checksQuantity":3.0}]})", R"({"case":[{"checksQuantity":1.5}]})",
        R"({"case":[{"amount":"12"}]})", R"({"case":{"userName":"x"}})", R"({"case":[{"cases":[1]}]})"}) {
    EXPECT_THROW(readPerf(text), rec::ReadError) << text;
  }
}

TEST(PerformanceRecords, RequestBodyTakesRangeLanguageAndCompanyZero) {
  CaseAndCarrierReportsParameter page;
  page.userID = 4;
  page.branchID = 7;
  page.beginPeriodID = 811;
  page.endPeriodID = 812;
  page.langID = 99;
  page.companyID = 5;
  page.beginDate = makeLocal(2024, 5, 1);
  page.isPeriod = false;
  // The language is the argument 2, not the page's 99, and the company goes out as 0 instead of 5.
  // With isPeriod false both period ids are sent as 0. Comparing the dumped text fixes the key
  // order as well.
  OJ body = requestBody(page, 2).toJson();
  EXPECT_EQ(
      body.dump(),
      R"({"userID":4,"branchID":7,"beginPeriodID":0,"endPeriodID":0,"beginDate":"2024-05-01T00:00:00.000",)"
      R"("endDate":null,"langID":2,"companyID":0})");
  EXPECT_EQ(page.beginPeriodID, 811);  // the page's record keeps its periods
  page.isPeriod = true;
  body = requestBody(page, 2).toJson();
  EXPECT_EQ(body["beginPeriodID"], 811);
  EXPECT_EQ(body["endPeriodID"], 812);
  EXPECT_EQ(body["beginDate"], "2024-05-01T00:00:00.000");  // dates travel with periods too
}

// A column is one payment type: Mehmet's card (his first entry) stands
// under card and adds to card's total, never to cash's; a type that only a
// later user has gets a column of its own.
TEST(TillPerformanceTable, ColumnsAreKeyedByPaymentType) {
  const TillTable t = tillTable(tillFixture(), kLabels);
  // Columns stand in the order in which types are first met: Ayşe brings Nakit and Kart, Mehmet
  // nothing new, Can adds Yemek at the end.
  EXPECT_EQ(paymentColumns(tillFixture()), (std::vector<std::string>{"Nakit", "Kart", "Yemek"}));
  EXPECT_EQ(texts(t.header),
            (std::vector<QString>{"Kullanıcı", "Ödeme Tipi", "Tutar", "Adet", "Ödeme Tipi", "Tutar", "Adet",
                                  "Ödeme Tipi", "Tutar", "Adet", "Genel Toplam"}));
  // Three payment types at 320 each; the one-type table further down is 320 wide.
  EXPECT_EQ(t.scrollWidth, 960);
  EXPECT_EQ(t.firstColumn, (std::vector<QString>{"Ayşe", "Mehmet", "Can", "TOPLAM"}));
  // A type the user lacks is filled with 0.00 and 0, so the cells stay under their headings. The
  // last cell is the user's own total: 100.50 + 200.00 = 300.50.
  EXPECT_EQ(texts(t.rows[0]), (std::vector<QString>{"Nakit", "100.50", "3", "Kart", "200.00", "4", "Yemek",
                                                    "0.00", "0", "300.50"}));
  EXPECT_EQ(texts(t.rows[1]), (std::vector<QString>{"Nakit", "50.25", "1", "Kart", "80.00", "2", "Yemek",
                                                    "0.00", "0", "130.25"}));
  EXPECT_EQ(texts(t.rows[2]), (std::vector<QString>{"Nakit", "0.00", "0", "Kart", "20.00", "2", "Yemek",
                                                    "7.00", "1", "27.00"}));
  // The total row leaves the type names blank and sums downwards: 100.50 + 50.25 = 150.75 for
  // Nakit, 200 + 80 + 20 = 300 for Kart. The last cell is 150.75 + 300 + 7 = 457.75.
  EXPECT_EQ(texts(t.rows[3]),
            (std::vector<QString>{"", "150.75", "4", "", "300.00", "8", "", "7.00", "1", "457.75"}));
  EXPECT_DOUBLE_EQ(sumColumnAmount(tillFixture(), "Kart"), 300.0);
  EXPECT_EQ(sumColumnQty(tillFixture(), "Nakit"), 4);
  // A type that nobody has sums to zero instead of failing.
  EXPECT_DOUBLE_EQ(sumColumnAmount(tillFixture(), "Havale"), 0.0);
}

TEST(TillPerformanceTable, EmptyAndEntrylessUsers) {
  const TillTable empty = tillTable(CaseAndCarrierReports{}, kLabels);
  EXPECT_EQ(texts(empty.header), std::vector<QString>{"Kullanıcı"});
  EXPECT_EQ(empty.firstColumn, std::vector<QString>{"TOPLAM"});
  // The total row exists even without users, but has no cells, not even a grand total.
  EXPECT_TRUE(empty.rows.back().empty());
  // With no users the width is 150, whereas users without any payment type give 0, as checked at
  // the end of this test.
  EXPECT_EQ(empty.scrollWidth, 150);

  // A first user without entries no longer hides the others' columns.
  const TillTable noEntries = tillTable(readPerf(R"({"case":[{"userName":"A","cases":[]},
      {"userName":"B","cases":[{"paymentTypeName":"Nakit","amount":5,"checksQuantity":1}]}]})"),
                                        kLabels);
  EXPECT_EQ(texts(noEntries.header),
            (std::vector<QString>{"Kullanıcı", "Ödeme Tipi", "Tutar", "Adet", "Genel Toplam"}));
  EXPECT_EQ(noEntries.scrollWidth, 320);
  // User A has no entries, yet gets the Nakit column that B brought in, filled with zeros.
  EXPECT_EQ(texts(noEntries.rows[0]), (std::vector<QString>{"Nakit", "0.00", "0", "0.00"}));
  EXPECT_EQ(texts(noEntries.rows[1]), (std::vector<QString>{"Nakit", "5.00", "1", "5.00"}));
  EXPECT_EQ(texts(noEntries.rows[2]), (std::vector<QString>{"", "5.00", "1", "5.00"}));

  // Nobody has entries: the name heading only and a zero grand total.
  const TillTable none = tillTable(readPerf(R"({"case":[{"userName":"A","cases":[]}]})"), kLabels);
  EXPECT_EQ(texts(none.header), std::vector<QString>{"Kullanıcı"});
  EXPECT_EQ(none.scrollWidth, 0);
  EXPECT_TRUE(none.rows[0].empty());
  EXPECT_EQ(texts(none.rows[1]), std::vector<QString>{"0.00"});
}

// Two decimals without grouping or an exponent, even at a million; a value that is no number is
// shown as NaN.
TEST(TillPerformanceTable, AmountTexts) {
  EXPECT_EQ(amountText(1234.5), "1234.50");
  EXPECT_EQ(amountText(-12), "-12.00");
  EXPECT_EQ(amountText(1e6), "1000000.00");
  EXPECT_EQ(amountText(std::nan("")), "NaN");
}

// Elapsed time is rounded to whole minutes, while the average keeps its decimals and shows at
// least one, so 12 becomes 12.0.
TEST(CourierPerformance, Texts) {
  EXPECT_EQ(courierElapsedText(42.6), "43 dk");
  EXPECT_EQ(courierElapsedText(42.5), "43 dk");  // halves away from zero
  EXPECT_EQ(courierAvgText(12.5), "12.5 dk");
  EXPECT_EQ(courierAvgText(12), "12.0 dk");
  EXPECT_EQ(realText(0.1), "0.1");
  EXPECT_EQ(realText(1e21), "1e+21");
}

TEST(CourierPerformance, RowsAndMeans) {
  const auto r = readPerf(R"({"carrier":[
      {"userName":"Ali","firstOrderTime":"2024-05-01T10:15:00","elapsedTime":42.6,"avg":12.5,"checksQuantity":3},
      {"userName":"Veli","elapsedTime":30,"avg":12,"checksQuantity":4}]})");
  const auto rows = courierRows(r);
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], (std::vector<QString>{"Ali", "01.05.2024 10:15", "", "43 dk", "12.5 dk", "3"}));
  EXPECT_EQ(rows[1][1], "");  // no first-order time: empty cell
  // Plain means over the couriers: (42.6 + 30) / 2 = 36.30, (12.5 + 12) / 2 = 12.25 and (3 + 4) /
  // 2 = 3.50. The averages are not weighted by checks, which would give 12.21. Elapsed time is
  // averaged from the raw values, not from the rounded 43.
  EXPECT_EQ(rows[2], (std::vector<QString>{"ORTALAMA", "", "", "36.30", "12.25", "3.50"}));

  const auto empty = courierRows(CaseAndCarrierReports{});
  ASSERT_EQ(empty.size(), 1u);
  // Without couriers the means are 0.00, so the sums must not be divided by a count of zero.
  EXPECT_EQ(empty[0], (std::vector<QString>{"ORTALAMA", "", "", "0.00", "0.00", "0.00"}));
}

TEST(OrderDensityRecords, QueryBody) {
  OrderDensityReportByHoursParameter p;
  // Dates that are not set are sent as null, not left out.
  EXPECT_EQ(p.toJson().dump(), R"({"branchID":0,"beginDate":null,"endDate":null,"companyID":0})");
  p.branchID = 12;
  p.branchName = "Moda";
  p.companyID = 9;
  p.beginDate = makeLocal(2024, 5, 1);
  p.endDate = makeLocal(2024, 5, 7);
  // The branch name stays out of the body, and the company goes out as 0 although 9 was set.
  EXPECT_EQ(
      p.toJson().dump(),
      R"({"branchID":12,"beginDate":"2024-05-01T00:00:00.000","endDate":"2024-05-07T00:00:00.000","companyID":0})");
}

TEST(OrderDensityRecords, ReadsListsAndRefusesWrongTypes) {
  for (const char* text :
       {"{}", R"({"days":null,"totals":null,"rates":null})", R"({"days":[],"totals":[],"rates":[]})"}) {
    const OrderDensityReport r = readOrderDensityReport(text);
    EXPECT_TRUE(r.days.empty() && r.totals.empty() && r.rates.empty()) << text;
  }
  OJ rateRow = rateJson("Moda", 5);
  rateRow["h7"] = 4.0;
  rateRow["h8"] = 12.5;
  OJ good{{"days", {hoursJson("Moda", 0)}}, {"totals", {hoursJson("Moda", 10)}}, {"rates", {rateRow}}};
  const OrderDensityReport r = readOrderDensityReport(good.dump());
  EXPECT_EQ(r.days[0].h[23], 23);
  EXPECT_DOUBLE_EQ(r.rates[0].h[7], 4.0);
  EXPECT_DOUBLE_EQ(r.rates[0].h[0], 5.0);  // an integer rate reads as a real
  EXPECT_DOUBLE_EQ(r.rates[0].h[8], 12.5);

  // The ignored answers: an hour count with a fraction, null or missing; a
  // name that is not text; a missing rate.
  std::vector<OJ> bad;
  // Each case starts from a fresh copy of the good answer, so a single change must be enough to
  // refuse it. The 4.0 refused here as a count was accepted above as a rate.
  OJ b = good;
  b["days"][0]["h7"] = 4.0;
  bad.push_back(b);
  b = good;
  b["totals"][0]["h3"] = nullptr;
  bad.push_back(b);
  b = good;
  b["days"][0]["branchName"] = 5;
  bad.push_back(b);
  b = good;
  b["rates"][0].erase("h23");
  bad.push_back(b);
  b = good;
  b["rates"][0]["h1"] = "3";
  bad.push_back(b);
  for (const OJ& x : bad) EXPECT_THROW(readOrderDensityReport(x.dump()), rec::ReadError) << x.dump();
  // The top level must be an object. Any exception will do here, as the test does not fix its
  // type.
  EXPECT_ANY_THROW(readOrderDensityReport("[]"));
}

TEST(OrderDensityRecords, MissingOrBadDateIsNow) {
  OJ row = hoursJson("Moda", 0);
  row.erase("dates");
  // Taken before the read, so it is a lower bound for the time the reader puts in for the missing
  // date.
  const LocalDateTime before = localNow();
  const OrderDensityReport r = readOrderDensityReport(OJ{{"days", {row}}}.dump());
  EXPECT_GE(r.days[0].dates, before);
  EXPECT_EQ(tableFirstColumn(readOrderDensityReport(OJ{{"days", {hoursJson("Moda", 0)}}}.dump()).days[0]),
            "05.03.2024 / Moda");
}

TEST(OrderDensityChart, AxisStepAndMaximum) {
  OrderDensityReport r;
  EXPECT_EQ(maxRate(r), 0.0);
  r.rates.push_back(rate{"A", {}});
  r.rates[0].h[3] = 40;
  r.rates[0].h[4] = -12;
  EXPECT_EQ(maxRate(r), 40.0);
  // 40 is still within the small step; the first value above it, 40.01, moves the axis to steps of
  // 5.
  EXPECT_EQ(leftLabelStep(maxRate(r)), 2);
  r.rates[0].h[5] = 40.01;
  EXPECT_EQ(leftLabelStep(maxRate(r)), 5);
  r.rates[0].h[6] = std::numeric_limits<double>::quiet_NaN();
  // A NaN hour must not become the maximum or wipe it out, so the 40.01 found before it stands.
  EXPECT_DOUBLE_EQ(maxRate(r), 40.01);
  OrderDensityReport negative;
  negative.rates.push_back(rate{"B", {}});
  negative.rates[0].h.fill(-3);
  EXPECT_EQ(maxRate(negative), 0.0);  // never below 0
  // The percent sign goes before the number, as Turkish writes it, and the number is rounded to a
  // whole: 12.5 becomes 13.
  EXPECT_EQ(leftLabel(10), "%10");
  EXPECT_EQ(leftLabel(12.5), "%13");
}

// The list holds 11 colours and the index wraps around: 11 and 22 both come back to colour 0, and
// 12 to colour 1.
TEST(OrderDensityChart, ColourCycle) {
  EXPECT_EQ(lineColour(0), 0xFF5252u);
  EXPECT_EQ(lineColour(10), 0x64FFDAu);
  EXPECT_EQ(lineColour(11), lineColour(0));  // the 12th line as the 1st
  EXPECT_EQ(lineColour(12), lineColour(1));
  EXPECT_EQ(lineColour(22), lineColour(0));  // past the list the cycle goes on
}

TEST(OrderDensityChart, TooltipNamesAndLines) {
  // Has to live through the whole test, because the upper case in the names and lines below
  // follows the loaded language.
  const TurkishLoaded turkish;
  EXPECT_EQ(tooltipName("Kadıköy Rı"), "KADIKÖY RI");  // 10 units: whole
  EXPECT_EQ(tooltipName("Kadıköy Rıh"), "KADIKÖY R");  // 11 units: first 9
  EXPECT_EQ(tooltipName("istinye"), "İSTİNYE");        // Turkish keeps the dot

  OrderDensityReport r;
  hours moda{"MODA", localNow(), {}};
  moda.h[13] = 37;
  hours second = moda;
  second.h[13] = 99;
  // Two total rows share the name MODA and differ only at 13 hours, 37 against 99, so the tooltip
  // shows which one was picked.
  r.totals = {moda, second};
  rate line{"MODA", {}};
  line.h[13] = 12.5;
  rate average{"ORTALAMA", {}};
  average.h[13] = 9.75;
  rate lonely{"Beşiktaş", {}};
  lonely.h[13] = 10;
  r.rates = {line, average, lonely};
  EXPECT_EQ(tooltipLine(r, 0, 13, 12.5), "MODA: %12.5/37");  // first totals row wins
  EXPECT_EQ(tooltipLine(r, 1, 13, 9.75), "ORTALAMA: %9.75");
  EXPECT_EQ(tooltipLine(r, 2, 13, 10), "BEŞİKTAŞ: %10.0");  // no totals row: the rate alone
  // The branch is known but 13.5 is no whole hour, so the value is 0; a name without a row gives
  // nullopt instead. The tooltip needs that difference to leave out the slash and the count.
  EXPECT_EQ(totalsValue(r, "MODA", 13.5), 0);
  EXPECT_EQ(totalsValue(r, "moda", 13), std::nullopt);  // names match exactly
}

TEST(OrderDensityTable, HeaderAndFirstColumn) {
  {
    // Upper case as the user's language writes it.
    const TurkishLoaded turkish;
    EXPECT_EQ(tableHeader("Tarih", "Şubeler"), "TARİH/ŞUBELER");
    ASSERT_TRUE(AppLocalizations::instance().load("en"));
    EXPECT_EQ(tableHeader("Date", "Branches"), "DATE/BRANCHES");
    EXPECT_EQ(tooltipName("istinye"), "ISTINYE");
  }
  hours row{"Kadıköy Rı", makeLocal(2024, 3, 5), {}};
  // The table cuts names sooner than the tooltip: this 10-unit name is shortened here but stays
  // whole there.
  EXPECT_EQ(tableFirstColumn(row), "05.03.2024 / Kadıköy R");  // 10 units: first 9
  row.branchName = "Kadıköy R";
  EXPECT_EQ(tableFirstColumn(row), "05.03.2024 / Kadıköy R");  // exactly 9: whole
  row.branchName = "Moda Sahil Şb";
  // The cut counts units and ignores words: 13 units become the first 9, in the middle of "Sahil".
  EXPECT_EQ(tableFirstColumn(row), "05.03.2024 / Moda Sahi");
}
