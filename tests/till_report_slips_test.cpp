// The report slips of the print service decoded back to text (goldens), the
// report records they read, and the report jobs against the fake back office
// and recording printers on 127.0.0.1.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numeric>

#include "Data/Stock.h"
#include "EscPosReader.h"
#include "FakePrinter.h"
#include "FakeServerFixture.h"
#include "Models/Print/ReconciliationsPrint.h"
#include "Models/Reports/BalanceReports.h"
#include "Models/Reports/CaseAndCarrierReports.h"
#include "Models/Reports/DynamicReport.h"
#include "Models/Stock/InventoryCountReport.h"
#include "PrintJobFixture.h"
#include "PrinterServices/PrinterService.h"
#include "PrinterServices/Reports/BalanceReportSlips.h"
#include "PrinterServices/Reports/CasePerformanceReport.h"
#include "PrinterServices/Reports/CaseReportPrint.h"
#include "PrinterServices/Reports/DynamicReportPrint.h"
#include "PrinterServices/Reports/InventoryCountReports.h"
#include "PrinterServices/Reports/ReconciliationsSlip.h"
#include "PrinterServices/Reports/ReportText.h"
#include "PrinterServices/SlipOutput.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "routes_print.h"

using namespace kestrun::test;
using fakeprinter::FakePrinter;

namespace {

// Stands in for the clock: slip builders that print a time take it as an argument, so the goldens
// can hold the fixed text "05.03.2024 09:07". The arguments run year, month, day, hour, minute.
const LocalDateTime kNow = makeLocal(2024, 3, 5, 9, 7);

// Two overloads because the bytes come from two sources: a slip builder returns escpos::Bytes,
// while a recording printer hands back what it received as a QByteArray. Both are copied into the
// plain byte vector the reader takes.
fakeprinter::EscPosReading decode(const escpos::Bytes& b) {
  return fakeprinter::readEscPos(std::vector<std::uint8_t>(b.begin(), b.end()));
}
fakeprinter::EscPosReading decode(const QByteArray& b) {
  return fakeprinter::readEscPos(std::vector<std::uint8_t>(b.begin(), b.end()));
}
// The slip's lines as they look on paper: each column's text at the
// character position its dot position gives in its own font (a blank kept
// between columns that touch), trailing blanks removed.
std::vector<std::string> linesOf(const fakeprinter::EscPosReading& r,
                                 escpos::PaperSize paper = escpos::PaperSize::mm80) {
  // The paper has to be the one the slip was built for. The same dot position on another width
  // gives another character column, so the caller passes the size along whenever it is not 80 mm.
  const escpos::PaperGeometry geo = escpos::geometry(paper);
  std::vector<std::string> out;
  for (const auto& l : r.lines) {
    std::string t;
    for (const auto& seg : l.segments) {
      // A segment with a negative position has no column of its own and is simply appended to the
      // text before it.
      if (seg.position >= 0) {
        // Dots taken by one character of this segment: paper width over the characters per line of
        // its font, times the width multiplier. On 80 mm paper a line holds 48 characters of font
        // A or 64 of font B, so a segment starting halfway across lands at column 24 in font A and
        // at column 32 in font B.
        const double cw = static_cast<double>(geo.widthDots) /
                          (seg.font == 'B' ? geo.charsFontB : geo.charsFontA) * seg.width;
        // Rounded to the nearest column, since a character's width in dots need not divide the
        // position evenly; cutting the fraction off could move a column one place to the left.
        const auto col = static_cast<std::size_t>(std::lround(seg.position / cw));
        // Pads up to the column when the line is still short of it. If the text already reaches
        // the column, one blank keeps the two values from reading as one word, which moves the
        // later text right of its true place.
        if (t.size() < col)
          t.append(col - t.size(), ' ');
        else if (!t.empty() && t.back() != ' ')
          t += ' ';
      }
      t += seg.text;
    }
    while (!t.empty() && t.back() == ' ') t.pop_back();
    // Empty lines are kept as empty strings, so feeds and blank rows count in the goldens and in
    // the line indexes the tests use.
    out.push_back(t);
  }
  return out;
}
// Shortcut for tests that look at the text alone. Those that also check events, bold or alignment
// call decode themselves and keep the reading.
std::vector<std::string> linesOf(const escpos::Bytes& b, escpos::PaperSize paper = escpos::PaperSize::mm80) {
  return linesOf(decode(b), paper);
}

// Builds a record by writing the JSON out and parsing it again, so the fixtures pass through the
// same text reader as a payload string, including its checks for required keys and types.
template <class T>
T readJson(const rec::Json& j) {
  return rec::read<T>(j.dump());
}

// A payment as the back office sends it (its required keys), with `more`.
rec::Json payment(rec::Json more) {
  // These defaults exist because reading a payment without its required keys raises
  // rec::ReadError. A test then names just the fields it cares about.
  rec::Json p{{"id", 1},
              {"amount", 0},
              {"checksID", 1},
              {"checkNo", 0},
              {"paymentTypeID", 1},
              {"status", 0},
              {"bankID", 0},
              {"userID", 1},
              {"approval", false},
              {"companyID", 1},
              {"creditCardID", 0},
              {"currencyTypeID", 1},
              {"customerID", 0},
              {"cashregister_index", 0}};
  // Keys in `more` replace the default of the same name and new keys are added, so {"amount", 100}
  // overrides the 0 above.
  for (auto it = more.begin(); it != more.end(); ++it) p[it.key()] = it.value();
  return p;
}

// A till whose numbers tell right from wrong sums. Transactions 1 to 3 are approved, 4 waits and 5
// is rejected, with amounts of 1000 and 999 that would stand out in a total. Cash is payment type
// 1: sales 300, approved cash in 50 (the 70 is by card), cash out 20, so the amount to hand over
// is 300 + 50 - 20 = 330.
rec::Json tillJson() {
  // The type names follow from the ids: transaction type 1 is labelled "Gider" and others "Gelir";
  // payment type 1 is "Nakit" and others the card.
  auto tx = [](int id, int approve, int type, int paymentType, double amount, const char* name) {
    return rec::Json{{"id", id},
                     {"isApprove", approve},
                     {"transactionTypeID", type},
                     {"paymentTypeID", paymentType},
                     {"amount", amount},
                     {"paymentTypeName", paymentType == 1 ? "Nakit" : "Kredi Kartı"},
                     {"caseTransactionItemTypeName", "Tedarikçi"},
                     {"transactionTypeName", type == 1 ? "Gider" : "Gelir"},
                     {"name", name},
                     {"createDate", "2024-03-05T10:00:00"}};
  };
  // Serves both summary lists. Sales rows leave `tt` empty, while the summary of till movements
  // passes the name of the movement type.
  auto sum = [](int paymentType, const char* name, double amount, const char* tt = "") {
    return rec::Json{{"amount", amount},
                     {"paymentTypeID", paymentType},
                     {"transactionTypeID", 0},
                     {"paymentTypeName", name},
                     {"transactionTypeName", tt}};
  };
  return rec::Json{{"userName", "Ayşe Kaya"},
                   {"totalChecks", 12},
                   {"totalDeliveryChecks", 3},
                   {"tableAdultQuantity", 20},
                   {"tableChildQuantity", 4},
                   {"payment", {payment({{"amount", 300.0}, {"checkNo", 7}, {"paymentTypeName", "Nakit"}})}},
                   {"summaryPayment", {sum(1, "Nakit", 300.0), sum(2, "Kredi Kartı", 100.0)}},
                   {"caseTransaction",
                    {tx(1, 1, 2, 1, 50.0, "Kasa açılışı"), tx(2, 1, 2, 2, 70.0, ""), tx(3, 1, 1, 1, 20.0, ""),
                     tx(4, 0, 2, 1, 1000.0, "bekliyor"), tx(5, 2, 1, 1, 999.0, "reddedildi")}},
                   {"summaryCaseTransaction", {sum(1, "Nakit", 30.0, "Gelir")}}};
}

// The first user's own amount of 9999 contradicts the rows on purpose: the slip's total is the sum
// of the rows, 10.50 + 4.25 = 14.75. The second user's 0.125 and 1.005 exercise the rounding to
// two decimals.
rec::Json perfJson() {
  auto row = [](const char* name, int checks, double amount) {
    return rec::Json{{"paymentTypeName", name}, {"checksQuantity", checks}, {"amount", amount}};
  };
  return rec::Json{
      {"case",
       {{{"userName", "Şükrü"},
         {"amount", 9999},
         {"cases", {row("Nakit", 3, 10.5), row("Kredi Kartı", 2, 4.25)}}},
        {{"userName", "Ali"}, {"cases", {row("Nakit", 1, 0.125), row("Yemek Çeki", 1, 1.005)}}}}},
      {"carrier", rec::Json::array()}};
}

// One horizontal and one vertical table. Sizes are twelfths of the paper: 6 + 3 + 3 fills a
// horizontal row, and in the vertical table a header of 4 and a value of 8 do. Align 1 prints
// left, 2 right and 0 centred; the 5 in the last vertical row is no known value and prints left.
// The vertical table's footer "yok" does not appear on the slip.
rec::Json dynJson() {
  auto c = [](const char* text, int width, int align) {
    return rec::Json{{"value_str", text}, {"option", {{"column_size", width}, {"align", align}}}};
  };
  return rec::Json::array(
      {{{"title", "Satışlar"},
        {"headers", {c("Ürün", 6, 1), c("Adet", 3, 2), c("Tutar", 3, 2)}},
        {"body",
         {{{"values", {c("Ayran", 6, 1), c("2", 3, 2), c("30.00", 3, 2)}}},
          {{"values", {c("Çay", 6, 1), c("10", 3, 0), c("50.00", 3, 2)}}}}},
        {"footer", {{{"values", {c("Toplam", 6, 1), c("12", 3, 2), c("80.00", 3, 2)}}}}}},
       {{"title", "Özet"},
        {"table_position", "vertical"},
        {"headers", {c("Ciro", 4, 2), c("Adisyon", 4, 2), c("Kişi", 4, 2)}},
        {"body",
         {{{"values", {c("80.00", 8, 2)}}}, {{"values", {c("5", 8, 0)}}}, {{"values", {c("9", 8, 5)}}}}},
        {"footer", {{{"values", {c("yok", 12, 1)}}}}}}});
}

// The first category comes back in the third row after another one, so the grouping has to collect
// rows that are not neighbours. The last row has an empty category, and a negative quantity checks
// that the sign is kept.
rec::Json invJson() {
  auto r = [](const char* cat, const char* name, double q, double u) {
    return rec::Json{{"categoryName", cat}, {"name", name}, {"quantity", q}, {"update_quantity", u}};
  };
  return rec::Json::array({r("İçecek", "Ayran", 12.5, 12), r("Et", "Kıyma", -3, 0),
                           r("İçecek", "Şalgam", 4, 4), r("", "Tuz", 1, 1)});
}

// The balance column runs on from row to row: 100.00, then 150.00, then 150 - 30 = 120.00, which
// closes on the "BORC" side. Payment 42 has no type name, so no name line follows it and its rule
// is the 64-character one of the small font; the others print the name and a 48-character rule.
const std::vector<std::string> kDetailGolden{
    "Cari Detay Raporu",
    "",
    "05.03.2024 09:07",
    "",
    "Ayse Yilmaz",
    "",
    "0555 111 22 33",
    "",
    "Ads     Tarih          Borc   Alacak     Bakiye",
    "------------------------------------------------",
    "41         01.03.2024          100.00                    100.00",
    "Acik Hesap",
    "------------------------------------------------",
    "42         02.03.2024           50.00                    150.00",
    "----------------------------------------------------------------",
    "43         03.03.2024                     30.00          120.00",
    "Nakit",
    "------------------------------------------------",
    "                            BAKIYE : 120.00 BORC",
    "",
    "",
    "",
    "",
    "",
    "",
};

// Shares are taken of the sales total: 300 of 400 gives %75.00. The movements list holds the three
// approved transactions, and the reconciliation counts cash alone, hence 330.00 to hand over.
// Turkish letters come out as plain ASCII ones, and the branch name in capitals.
const std::vector<std::string> kTillGolden{
    "Kasa Raporu",
    "",
    "Ayse Kaya",
    "KADIKOY",
    "",
    "05.03.2024 09:07",
    "",
    "",
    "Satis Hareketleri",
    "",
    "Odeme Tipi                                                Tutar",
    "----------------------------------------------------------------",
    "Nakit                %75.00                              300.00",
    "Kredi Karti          %25.00                              100.00",
    "Toplam               %100                                400.00",
    "",
    "Kasa Hareketleri",
    "",
    "Odeme Tipi      Tarih      Hareket Tipi    Tipi           Tutar",
    "----------------------------------------------------------------",
    "Nakit           05.03.2024 Tedarikci       Gelir          50.00",
    "   Aciklama : Kasa acilisi",
    "----------------------------------------------------------------",
    "Kredi Karti     05.03.2024 Tedarikci       Gelir          70.00",
    "----------------------------------------------------------------",
    "Nakit           05.03.2024 Tedarikci       Gider          20.00",
    "----------------------------------------------------------------",
    "",
    "Kasa Hareketi Ozeti",
    "",
    "Odeme Tipi           Islem Tipi                           Tutar",
    "----------------------------------------------------------------",
    "Nakit                Gelir                                30.00",
    "",
    "Mutabakat",
    "",
    "Toplam Nakit Satislar :                  300.00",
    "Toplam Nakit Tahsilatlar                  50.00",
    "Toplam Nakit Kasa Cikislari               20.00",
    "Teslim Edilecek Tutar :                  330.00",
    "Toplam Adisyon :                              12",
    "Toplam Tasidigi Adisyon:                      3",
    "================================================",
    "",
    "",
    "",
    "",
    "",
    "",
};

// User totals are summed from unrounded amounts: 0.125 + 1.005 = 1.13, and the grand total is
// 15.88 over 3 + 2 + 1 + 1 = 7 checks. The 9999 from the payload appears nowhere.
const std::vector<std::string> kPerfGolden{
    "Kasa Performans Raporu",
    "Sukru",
    "Nakit                             3       10.50",
    "................................................",
    "Kredi Karti                       2         4.25",
    "................................................",
    "TOPLAM                            5       14.75",
    "Ali",
    "Nakit                             1         0.13",
    "................................................",
    "Yemek Ceki                        1         1.00",
    "................................................",
    "TOPLAM                            2         1.13",
    "G.TOPLAM                          7       15.88",
    "",
    "",
    "",
    "",
    "",
};

// Titles are printed in capitals over a 64-character double rule. The vertical table turns its
// headers into row labels, one header beside each body row, and has no rules between rows.
const std::vector<std::string> kDynGolden{
    "",
    "SATISLAR",
    "================================================================",
    "Urun                           Adet       Tutar",
    "------------------------------------------------",
    "Ayran                             2       30.00",
    "Cay                          10           50.00",
    "------------------------------------------------",
    "Toplam                           12       80.00",
    "",
    "OZET",
    "================================================================",
    "Ciro                                      80.00",
    "Adisyon                        5",
    "Kisi            9",
    "",
    "",
    "05.03.2024 09:07",
    "",
    "",
    "",
    "",
    "",
};

// The two rows of the first category stand together although another category lies between them in
// the payload. A row without a category still gets a heading, a bare "#".
const std::vector<std::string> kInvGolden{
    "Sayim Raporu",
    "Ayse Kaya",
    "Ana Depo",
    "05.03.2024 09:07",
    "",
    "STOK                    MIKTAR      SAYIM",
    "",
    "#Icecek",
    "Ayran                   12.50       12.00",
    "Salgam                  4.00        4.00",
    "",
    "#Et",
    "Kiyma                   -3.00       0.00",
    "",
    "#",
    "Tuz                     1.00        1.00",
    "",
    "",
    "",
    "",
    "",
    "",  // the feeds of the cut
    "",
    "",
    "",
    "",
};

// The helper returns void because ASSERT_TRUE needs that. In a plain TEST a failure here leaves
// just this helper and the test body runs on, so later mismatches may follow from texts that did
// not load.
void loadTurkish() {
  AppLocalizations::setAssetRoot(QString(KESTRUN_SOURCE_DIR) + "/app/assets");
  ASSERT_TRUE(AppLocalizations::instance().load("tr"));
}

// Type 1 entries raise the customer's debt and the type 2 entry lowers it: 100 + 50 - 30 = 120.
// The second payment leaves out paymentTypeName to get the row without a name line.
rec::Json detailJson() {
  return rec::Json{{"customer", {{"name", "Ayşe"}, {"surname", "Yılmaz"}, {"gsm", "0555 111 22 33"}}},
                   {"payments",
                    {payment({{"accounting_transactions_type_id", 1},
                              {"amount", 100},
                              {"checkNo", 41},
                              {"paymentDate", "2024-03-01T12:00:00"},
                              {"paymentTypeName", "Açık Hesap"}}),
                     payment({{"accounting_transactions_type_id", 1},
                              {"amount", 50},
                              {"checkNo", 42},
                              {"paymentDate", "2024-03-02T12:00:00"}}),
                     payment({{"accounting_transactions_type_id", 2},
                              {"amount", 30},
                              {"checkNo", 43},
                              {"paymentDate", "2024-03-03T12:00:00"},
                              {"paymentTypeName", "Nakit"}})}}};
}

}  // namespace

// ---- goldens ---------------------------------------------------------------

TEST(ReportSlipGoldens, BalanceDetailRunsTheBalanceWithTwoDecimalsAndClosesWithItsSide) {
  // Keeps the decoded reading rather than just its lines, because the beep, the cut and the style
  // of the closing line are not visible in the text.
  const auto slip =
      decode(balanceDetailSlip(readJson<BalanceReportDetails>(detailJson()), escpos::PaperSize::mm80, kNow));
  EXPECT_EQ(linesOf(slip), kDetailGolden);
  EXPECT_EQ(slip.events.front(), "beep 1 1");
  EXPECT_EQ(slip.events.back(), "cut partial");
  // Index 18 is the "BAKIYE" line of the golden above. Adding a line to the slip before it moves
  // this index as well.
  const auto& closing = slip.lines[18].segments.at(0);
  EXPECT_TRUE(closing.bold);
  EXPECT_EQ(closing.align, 'R');
}

TEST(ReportSlipGoldens, BalanceDetailEdges) {
  // No payments: heading row, one rule and a zero balance on the credit side.
  const auto empty =
      linesOf(balanceDetailSlip(readJson<BalanceReportDetails>(rec::Json{{"customer", rec::Json::object()}}),
                                escpos::PaperSize::mm80, kNow));
  // Fatal on purpose: with fewer than 11 lines the indexes below would read past the end of the
  // vector.
  ASSERT_GE(empty.size(), 11u);
  EXPECT_EQ(empty[9], "------------------------------------------------");
  EXPECT_EQ(empty[10], "                            BAKIYE : 0.00 ALACAK");
  // A balance that is zero only after rounding to the cent reads "ALACAK".
  rec::Json cents{{"customer", rec::Json::object()},
                  {"payments",
                   {payment({{"accounting_transactions_type_id", 1}, {"amount", 0.1}}),
                    payment({{"accounting_transactions_type_id", 1}, {"amount", 0.2}}),
                    payment({{"accounting_transactions_type_id", 2}, {"amount", 0.3}})}}};
  // In doubles 0.1 + 0.2 - 0.3 leaves about 5.6e-17, not 0. A side chosen from the raw sum would
  // be the debt side, so this holds the slip to choosing it from the amount rounded to cents.
  const auto c =
      linesOf(balanceDetailSlip(readJson<BalanceReportDetails>(cents), escpos::PaperSize::mm80, kNow));
  EXPECT_NE(
      std::find_if(c.begin(), c.end(),
                   [](const std::string& l) { return l.find("BAKIYE : 0.00 ALACAK") != std::string::npos; }),
      c.end());
  // Any other type counts as a credit and shows its amount under "Alacak"
  // only, as the screen does.
  rec::Json other{
      {"customer", rec::Json::object()},
      {"payments", {payment({{"accounting_transactions_type_id", 7}, {"amount", 5}, {"checkNo", 1}})}}};
  // A type 7 entry of 5 is subtracted from the running balance: 0 - 5 = -5.00.
  const auto o =
      linesOf(balanceDetailSlip(readJson<BalanceReportDetails>(other), escpos::PaperSize::mm80, kNow));
  // With an empty customer the header block keeps its blank lines, so the first payment row sits
  // at index 10, just as in the full golden.
  EXPECT_EQ(o[10], "1                                          5.00           -5.00");
}

TEST(ReportSlipGoldens, BalanceDetailPaperFollowsThePrintersColumnSize) {
  // Each pair is a column size id and the number of font B characters expected per line. Ids 1 and
  // 3 choose the 58 mm and 72 mm papers; 2 and the ids without a paper of their own, here 0 and 5,
  // give 80 mm.
  for (const auto& [id, chars] :
       std::vector<std::pair<int, std::size_t>>{{3, 64}, {2, 64}, {0, 64}, {5, 64}, {1, 42}}) {
    const auto paper = escpos::paperForColumnSizeId(id);
    const auto slip = balanceDetailSlip(readJson<BalanceReportDetails>(detailJson()), paper, kNow);
    EXPECT_EQ(paper, id == 3   ? escpos::PaperSize::mm72
                     : id == 1 ? escpos::PaperSize::mm58
                               : escpos::PaperSize::mm80);
    const auto lines = linesOf(slip, paper);
    // Compares whole lines, so a rule that is a character too long or too short for the paper is
    // not found and the check fails.
    EXPECT_NE(std::find(lines.begin(), lines.end(), std::string(chars, '-')), lines.end())
        << "font B rule of column size " << id;
  }
}

TEST(ReportSlipGoldens, BalanceListShowsEachCustomersOwnBalance) {
  // Covers the three signs of a balance and null texts. A null surname leaves no trailing blank
  // after the name, and a null phone leaves its column empty.
  rec::Json rows =
      rec::Json::array({{{"name", "Ayşe"}, {"surname", "Kaya"}, {"gsm", "0555"}, {"amount", 100}},
                        {{"name", "Can"}, {"surname", nullptr}, {"gsm", nullptr}, {"amount", -40}},
                        {{"name", "Ece"}, {"surname", "Su"}, {"gsm", "0544"}, {"amount", 0}}});
  // The sign picks the column: 100 goes under "Borc", -40 under "Alacak" with its minus kept. Zero
  // goes under "Borc" here, whereas the detail slip closes a zero balance as "ALACAK".
  const auto lines = linesOf(balanceListSlip(rec::readList<BalanceReports>(rows.dump()), kNow));
  const std::vector<std::string> expected{"Cari Raporu",
                                          "",
                                          "05.03.2024 09:07",
                                          "",
                                          "Musteri         Telefon               Borc     Alacak    Bakiye",
                                          "----------------------------------------------------------------",
                                          "Ayse Kaya       0555                100.00               100.00",
                                          "Can                                            -40.00    -40.00",
                                          "Ece Su          0544                  0.00                 0.00",
                                          "",
                                          "",
                                          "",
                                          "",
                                          "",
                                          ""};
  EXPECT_EQ(lines, expected);
}

// The waiting 1000 and the rejected 999 must stay out of both the list and the sums, and the 70
// paid by card must stay out of the cash lines.
TEST(ReportSlipGoldens, TillJobSlipCountsCashOnlyAndApprovedOnly) {
  loadTurkish();
  EXPECT_EQ(linesOf(reconciliationsSlip(readJson<Reconciliations>(tillJson()), "Kadıköy", kNow)),
            kTillGolden);
}

TEST(ReportSlipGoldens, TillJobSlipWithoutSalesPrintsAZeroShareTotal) {
  loadTurkish();
  // Changes a copy of the shared payload so that just the sales summary differs from the golden
  // case.
  rec::Json j = tillJson();
  j["summaryPayment"] = {
      {{"amount", 0.0}, {"paymentTypeID", 1}, {"transactionTypeID", 0}, {"paymentTypeName", "Nakit"}},
      {{"amount", 0.0}, {"paymentTypeID", 2}, {"transactionTypeID", 0}, {"paymentTypeName", "Kart"}}};
  // The sum of the sales is 0 here, so dividing by it to get a share must not happen or must not
  // show: the rows read %0.00. The total line reads %100 whatever the sum is.
  const auto lines = linesOf(reconciliationsSlip(readJson<Reconciliations>(j), "", kNow));
  // Index 12 is the first payment row, as in the till golden. The empty branch name still takes up
  // its line, otherwise the rows would move up by one.
  EXPECT_EQ(lines[12], "Nakit                %0.00                                 0.00");
  EXPECT_EQ(lines[14], "Toplam               %100                                  0.00");
  j["summaryPayment"] = rec::Json::array();
  const auto none = linesOf(reconciliationsSlip(readJson<Reconciliations>(j), "", kNow));
  // With no sales rows the total follows the heading rule directly and takes the place of the
  // first row.
  EXPECT_EQ(none[12], "Toplam               %100                                  0.00");
}

// 0.125 is stored exactly, a true half, and goes up to 0.13. The double nearest to 1.005 lies
// slightly below it and prints 1.00.
TEST(ReportSlipGoldens, CasePerformanceRoundsHalvesAwayFromZero) {
  loadTurkish();
  const auto slip = decode(casePerformanceSlip(readJson<CaseAndCarrierReports>(perfJson())));
  EXPECT_EQ(linesOf(slip), kPerfGolden);
  EXPECT_EQ(slip.events.front(), "reset");
  // Counts the reader's "feed 2" events over the whole slip, since linesOf alone would not show
  // which command made the blank lines.
  EXPECT_EQ(std::count(slip.events.begin(), slip.events.end(), std::string("feed 2")), 0)
      << "no feed before the cut";
  // No users: the heading, a zero grand total and the cut. A job's payload
  // carries no filter: the slip prints no empty " /" and "0 / 0" for it.
  const auto empty = linesOf(casePerformanceSlip(readJson<CaseAndCarrierReports>(rec::Json::object())));
  EXPECT_EQ(std::vector<std::string>(empty.begin(), empty.begin() + 2),
            (std::vector<std::string>{"Kasa Performans Raporu",
                                      "G.TOPLAM                          0         0.00"}));
  // A filter that has a range and periods prints them.
  CaseAndCarrierReports withFilter = readJson<CaseAndCarrierReports>(rec::Json::object());
  // The filter is set on the record in code because the JSON read above leaves it at its defaults,
  // with empty dates and period ids of 0.
  withFilter.parameter.beginDate = makeLocal(2024, 3, 5, 8, 0, 0);
  withFilter.parameter.endDate = makeLocal(2024, 3, 5, 23, 30, 0);
  withFilter.parameter.beginPeriodID = 4;
  withFilter.parameter.endPeriodID = 4;
  const auto filtered = linesOf(casePerformanceSlip(withFilter));
  // Skips the heading and compares the next two lines, the place where "G.TOPLAM" stood in the
  // slip without a filter.
  EXPECT_EQ(std::vector<std::string>(filtered.begin() + 1, filtered.begin() + 3),
            (std::vector<std::string>{"05.03.2024 08:00 / 05.03.2024 23:30", "4 / 4"}));
}

TEST(ReportSlipGoldens, DynamicReportHorizontalAndVerticalTables) {
  // Built from the list reader, since a report is an array of tables and they print one after the
  // other on the same slip.
  const auto slip = decode(DynamicReportPrint::slip(rec::readList<dynamic_report>(dynJson().dump()),
                                                    escpos::PaperSize::mm80, kNow));
  EXPECT_EQ(linesOf(slip), kDynGolden);
  // The order matters at the start: the printer is reset first and beeps afterwards.
  EXPECT_EQ(slip.events[0], "reset");
  EXPECT_EQ(slip.events[1], "beep 1 1");
  EXPECT_EQ(slip.events.back(), "cut partial");
  // Header bold in font A, body plain, footer bold; the vertical header left whatever its align.
  EXPECT_TRUE(slip.lines[3].segments[0].bold);
  EXPECT_FALSE(slip.lines[5].segments[0].bold);
  EXPECT_TRUE(slip.lines[8].segments[0].bold);
  EXPECT_EQ(slip.lines[12].segments[0].align, 'L');
  EXPECT_TRUE(slip.lines[12].segments[0].bold);
}

TEST(ReportSlipGoldens, DynamicReportRowsMustFillTheWidth) {
  // Leaves align out, so the cells also use the option's default, which prints left.
  auto c = [](int width) { return rec::Json{{"value_str", "x"}, {"option", {{"column_size", width}}}}; };
  rec::Json ok = rec::Json::array(
      {{{"table_position", "vertical"}, {"headers", {c(4)}}, {"body", {{{"values", {c(4), c(4)}}}}}}});
  EXPECT_NO_THROW(
      DynamicReportPrint::slip(rec::readList<dynamic_report>(ok.dump()), escpos::PaperSize::mm80, kNow));
  // Sizes that do not fill the paper (the server's sales report sent 4 + 4)
  // are scaled to it: the row prints instead of failing the whole report.
  rec::Json bad = rec::Json::array(
      {{{"table_position", "vertical"}, {"headers", {c(4)}}, {"body", {{{"values", {c(4)}}}}}}});
  // A header of 4 and a value of 4 make 8 twelfths and are stretched to 6 + 6. The search wants
  // one line that starts with "x" and has another "x" after a blank, which proves both cells share
  // a row.
  const auto scaled = linesOf(
      DynamicReportPrint::slip(rec::readList<dynamic_report>(bad.dump()), escpos::PaperSize::mm80, kNow));
  EXPECT_NE(std::find_if(scaled.begin(), scaled.end(),
                         [](const std::string& l) { return l.rfind("x", 0) == 0 && l.find(" x") != l.npos; }),
            scaled.end());
  // More cells than twelfths: no row can hold them; the failure says why.
  rec::Json many = rec::Json::array({{{"headers", rec::Json::array()}}});
  // Thirteen cells of the smallest size, 1, still need 13 of the 12 units, so no scaling can make
  // them fit.
  for (int i = 0; i < 13; ++i) many[0]["headers"].push_back(c(1));
  // Caught by hand instead of with EXPECT_THROW because the message is checked too; ADD_FAILURE
  // covers the case where nothing is thrown.
  try {
    DynamicReportPrint::slip(rec::readList<dynamic_report>(many.dump()), escpos::PaperSize::mm80, kNow);
    ADD_FAILURE() << "a row of 13 cells printed";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "bir satırda 13 sütun var, kağıda en fazla 12 sütun sığar");
  }
  // A header without a body row prints across the full width.
  rec::Json lone = rec::Json::array(
      {{{"table_position", "vertical"}, {"headers", {c(4), c(4)}}, {"body", {{{"values", {c(8)}}}}}}});
  // Two headers but one body row: the first header shares a line with the value, the second has no
  // value to stand beside.
  EXPECT_NO_THROW(
      DynamicReportPrint::slip(rec::readList<dynamic_report>(lone.dump()), escpos::PaperSize::mm80, kNow));
  // No tables: beep, an empty line, the time and the cut.
  EXPECT_EQ(linesOf(DynamicReportPrint::slip({}, escpos::PaperSize::mm80, kNow))[1], "05.03.2024 09:07");
  EXPECT_EQ(DynamicReportPrint::paperFor(1), escpos::PaperSize::mm58);
  EXPECT_EQ(DynamicReportPrint::paperFor(2), escpos::PaperSize::mm80);
  EXPECT_EQ(DynamicReportPrint::paperFor(3), escpos::PaperSize::mm72);
  // An id without a paper of its own gives 72 mm here, while escpos::paperForColumnSizeId gives 80
  // mm for 0. The two mappings are not interchangeable.
  EXPECT_EQ(DynamicReportPrint::paperFor(0), escpos::PaperSize::mm72);
}

TEST(ReportSlipGoldens, DynamicReportBarsAndShortRowsPrintUnderTheirOwnHeads) {
  // Sets both the printed text and the number, because bars show the text as the amount but work
  // out the percentage from the number.
  auto c = [](const char* text, double value, int width, int align) {
    return rec::Json{
        {"value_str", text}, {"value", value}, {"option", {{"column_size", width}, {"align", align}}}};
  };
  // The sales report's payment table: one header per payment type, one body
  // row of one cell per header. Printed as a table it stacked "390.00" and
  // "315.00" under "Nakit"; as bars each stands beside its own type.
  const rec::Json bars = rec::Json::array(
      {{{"title", "Ödeme Dağılımı"},
        {"type", "graphic"},
        {"headers", {c("Nakit", 0, 4, 1), c("Kredi Kartı", 0, 4, 1), c("Açık Hesap", 0, 4, 1)}},
        {"body",
         {{{"values", {c("390.00", 390, 4, 1)}}},
          {{"values", {c("315.00", 315, 4, 1)}}},
          {{"values", {c("0.00", 0, 4, 1)}}}}}},
       // A horizontal table whose rows hold fewer cells than its head.
       {{"title", "Kısa"},
        {"headers", {c("Tip", 0, 6, 1), c("Adet", 0, 3, 2), c("Tutar", 0, 3, 2)}},
        {"body", {{{"values", {c("Nakit", 0, 6, 1), c("3", 0, 3, 2)}}}}},
        // A footer of one cell across the paper (a note) stays across it.
        {"footer",
         {{{"values", {c("Toplam", 0, 6, 1)}}},
          {{"values", {c("Not: ikinci kat mutfağı bugün kapalı kaldı", 0, 12, 1)}}}}}},
       // Bars of a sum of 0 print no "inf" or "nan".
       {{"title", "Boş"},
        {"type", "graphic"},
        {"headers", {c("Nakit", 0, 4, 1)}},
        {"body", {{{"values", {c("0.00", 0, 4, 1)}}}}}}});
  // The shares come from 390 + 315 + 0 = 705: 390 / 705 is 55.3 and prints %55, 315 / 705 is 44.7
  // and prints %45. In the short table the cells 6 + 3 are not stretched to 12, since that would
  // push the "3" out from under "Adet".
  const auto lines = linesOf(
      DynamicReportPrint::slip(rec::readList<dynamic_report>(bars.dump()), escpos::PaperSize::mm80, kNow));
  // The first 18 lines reach up to the title of the third table; its single row is checked
  // separately below.
  const std::vector<std::string> head(lines.begin(), lines.begin() + 18);
  EXPECT_EQ(head, (std::vector<std::string>{
                      "",
                      "ODEME DAGILIMI",
                      "================================================================",
                      "Nakit                                  %55               390.00",
                      "Kredi Karti                            %45               315.00",
                      "Acik Hesap                              %0                 0.00",
                      "",
                      "",
                      "KISA",
                      "================================================================",
                      "Tip                            Adet       Tutar",
                      "------------------------------------------------",
                      "Nakit                             3",
                      "------------------------------------------------",
                      "Toplam",
                      "Not: ikinci kat mutfagi bugun kapali kaldi",
                      "",
                      "BOS",
                  }));
  // Index 18 is the rule under the title, so 19 is the bar itself. Its share is 0 of 0 and has to
  // print as %0.
  EXPECT_EQ(lines[19], "Nakit                                   %0                 0.00");
  // Looks at the complete slip, not just the bar, so a division by zero anywhere would show. The
  // match is on plain substrings: a text added to this fixture must not contain "inf" or "nan"
  // itself.
  for (const std::string& l : lines) {
    EXPECT_EQ(l.find("inf"), std::string::npos) << l;
    EXPECT_EQ(l.find("nan"), std::string::npos) << l;
  }
}

TEST(ReportSlipGoldens, DemandSlipNamesBothWarehousesAndKeepsQuantityAndUnitApart) {
  // One product is asked for in its transaction unit, 2 of "Koli", the other in its base unit,
  // 12.5 of "Kg". Each quantity must print with the unit it was entered in: "2.0 Koli" and "12.5
  // Kg".
  InventoryDemand d;
  InventoryAndProductList ayran;
  ayran.name = "Ayran";
  ayran.transactionUnitName = "Koli";
  ayran.baseUnitName = "Adet";
  ayran.demandTransactionUnitQuantity = 2;
  InventoryAndProductList rice;
  rice.name = "Pirinç";
  rice.baseUnitName = "Kg";
  rice.demandBaseUnitQuantity = 12.5;
  d.inventoryList = {ayran, rice};
  d.note = "Acil";
  d.sourceWarehouseID = 1;
  d.targetWarehouseID = 2;
  // The names are given in the order source, target: the source warehouse prints as "Talep Eden
  // Depo" and the target as "Hedef Depo".
  const auto lines = linesOf(DynamicReportPrint::slip(stock::demandSlip(d, {"Merkez Depo", "Ana Depo"}),
                                                      escpos::PaperSize::mm80, kNow));
  // Stops before the printed time and the final feeds, which the dynamic report goldens cover.
  const std::vector<std::string> head(lines.begin(), lines.begin() + 16);
  EXPECT_EQ(head, (std::vector<std::string>{
                      "",
                      "DEPO URUN TALEBI",
                      "================================================================",
                      "Talep Eden Depo     Merkez Depo",
                      "Hedef Depo          Ana Depo",
                      "",
                      "",
                      "TALEP EDILEN URUNLER",
                      "================================================================",
                      "Urun                                     Miktar",
                      "------------------------------------------------",
                      "Ayran                                  2.0 Koli",
                      "Pirinc                                   12.5 Kg",
                      "------------------------------------------------",
                      "Not: Acil",
                      "",
                  }));
  // Without names the warehouses are named by their numbers.
  const auto numbered =
      linesOf(DynamicReportPrint::slip(stock::demandSlip(d), escpos::PaperSize::mm80, kNow));
  // The target id is 2, so its line falls back to "#2".
  EXPECT_NE(std::find(numbered.begin(), numbered.end(), "Hedef Depo          #2"), numbered.end());
}

TEST(ReportSlipGoldens, DynamicReportColumnSizesAreFittedToThePaper) {
  // `sent` is 64-bit like the sizes read from a payload, and may hold zero, negative or oversized
  // values; `printed` holds the twelfths used on paper.
  struct Case {
    std::vector<std::int64_t> sent;
    std::vector<int> printed;
  };
  const std::vector<Case> cases{
      {{4, 4, 4}, {4, 4, 4}},                    // already 12: as sent
      {{6, 3, 3}, {6, 3, 3}},                    //
      {{4, 4}, {6, 6}},                          // 8: scaled up
      {{3, 3, 3, 3, 3, 3}, {2, 2, 2, 2, 2, 2}},  // 18: scaled down
      {{1, 1, 1}, {4, 4, 4}},                    // the option's default of 1
      {{0, -2, 2}, {3, 3, 6}},                   // below 1 counts as 1
      {{12, 12}, {6, 6}},                        // each within 1..12, too many together
      {{10, 1, 1}, {10, 1, 1}},                  //
      {{20, 1, 1}, {10, 1, 1}},                  // a size above 12; none below 1
      {{5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5}, std::vector<int>(12, 1)},
      {{7}, {12}},  // one cell: the whole line
      {{}, {}},
  };
  for (const Case& c : cases) {
    // Sizes are first raised to at least 1, then scaled by 12 over their sum. {0, -2, 2} becomes
    // {1, 1, 2} with sum 4, so times 3 it is {3, 3, 6}. In {20, 1, 1} the small ones scale to
    // about 0.5 and are lifted to 1, which leaves 10 for the large one.
    const std::vector<int> got = DynamicReportPrint::fittedWidths(c.sent);
    EXPECT_EQ(got, c.printed) << ::testing::PrintToString(c.sent);
    // The widths of a row must add up to exactly 12. An empty row is the exception: it has nothing
    // to spread and stays empty.
    if (!got.empty()) {
      EXPECT_EQ(std::accumulate(got.begin(), got.end(), 0), 12);
    }
  }
  // Thirteen columns cannot each get at least one twelfth, so this throws instead of returning a
  // row that is too wide.
  EXPECT_THROW(DynamicReportPrint::fittedWidths(std::vector<std::int64_t>(13, 1)), std::runtime_error);
}

TEST(ReportSlipGoldens, InventoryCountGroupedByFirstOccurrenceOfItsCategory) {
  loadTurkish();
  // The slip takes the user's name from the shared session, not from an argument; this is what
  // prints as "Ayse Kaya".
  session().editUser()->user.name = "Ayşe";
  session().editUser()->user.surname = "Kaya";
  const auto slip = decode(
      InventoryCountReports::slip(rec::readList<InventoryCountReport>(invJson().dump()), "Ana Depo", kNow));
  // Put back before the checks, because a failing ASSERT leaves the test at once and the user
  // would otherwise remain in the session for the tests after it.
  session().setUser(AuthenticatedUser());
  EXPECT_EQ(linesOf(slip), kInvGolden);
  // Torn off after its five empty lines, as every report slip is.
  ASSERT_FALSE(slip.events.empty());
  EXPECT_EQ(slip.events.back(), "cut partial");
  EXPECT_TRUE(slip.lines[7].segments[0].bold);  // "#Icecek"
}

// This slip lists what the job slip leaves out, namely movements that are not approved, and prints
// its texts in capitals on narrow paper of 42 characters a line.
TEST(ReportSlipGoldens, TillPageSlip) {
  Reconciliations r = readJson<Reconciliations>(tillJson());
  // Two changes to the shared till: a note of a single character, which must not be printed, and a
  // payment type name longer than its column.
  r.payment[0].payNote = "x";
  r.summaryPayment[1].paymentTypeName = "Yemek Kartı Sodexo";
  const auto lines =
      linesOf(CaseReportPrint::slip(r, {"Tarih: 05.03.2024", "Kullanıcı: ayşe"}, escpos::PaperSize::mm58),
              escpos::PaperSize::mm58);
  ASSERT_GE(lines.size(), 10u);
  // With two extra heading lines the first rule is at index 4; these indexes depend on how many
  // such lines are passed in.
  EXPECT_EQ(lines[0], "KASA RAPORU");
  EXPECT_EQ(lines[2], "TARIH: 05.03.2024");
  EXPECT_EQ(lines[3], "KULLANICI: AYSE");
  EXPECT_EQ(lines[4], std::string(42, '-'));
  EXPECT_EQ(lines[6], "KASA HAREKETLERI");
  // The first movement takes three lines: date, payment type and amount, then the movement's type
  // and item, then its description. A rule closes it.
  EXPECT_EQ(lines[8], "05.03.2024        Nakit             50.00");
  EXPECT_EQ(lines[9], "Gelir / Tedarikci");
  EXPECT_EQ(lines[10], "Kasa acilisi");
  EXPECT_EQ(lines[11], std::string(42, '-'));
  // Every transaction, approved or not; one not approved says so on its
  // line, since the totals below count only approved ones.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "reddedildi"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Gelir / Tedarikci (ONAY BEKLIYOR)"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Gider / Tedarikci (REDDEDILDI)"), lines.end());
  // Exactly two of the five movements are marked, the waiting one and the rejected one. The state
  // is searched for by the start of its text, so the wording after it is not checked here.
  EXPECT_EQ(std::count_if(
                lines.begin(), lines.end(),
                [](const std::string& l) { return l.find("(ONAY") != l.npos || l.find("(RED") != l.npos; }),
            2)
      << "approved movements carry no state";
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Yemek Kart        100.00"), lines.end())
      << "names cut to 10";
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "x"), lines.end()) << "a one-character note is left out";
  EXPECT_NE(std::find(lines.begin(), lines.end(), "TOPLAM ADISYON            : 12"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "TOPLAM TASINAN ADISYON    : 3"), lines.end());
  // Without heading lines the rule moves up to index 2, and on 72 mm paper it is 64 characters
  // long.
  const auto wide = linesOf(CaseReportPrint::slip(r, {}, escpos::PaperSize::mm72), escpos::PaperSize::mm72);
  EXPECT_EQ(wide[2], std::string(64, '-'));
}

// ---- numbers and records ------------------------------------------------------

TEST(ReportNumbers, FixedRoundsTheExactValueHalfAwayFromZero) {
  // Halves are judged on the stored double, not on the decimal as written: 0.125 is a true half,
  // 1.005 is not. A negative value that rounds to zero loses its sign, so -0.001 gives "0.00", and
  // a very large value such as 1e21 comes out in exponent form.
  const std::vector<std::pair<double, std::string>> cases{
      {0.125, "0.13"},    {1.005, "1.00"}, {-0.125, "-0.13"},           {2.5, "2.50"},   {-0.001, "0.00"},
      {99.995, "100.00"}, {0, "0.00"},     {1234567.891, "1234567.89"}, {1e21, "1e+21"}, {-3, "-3.00"}};
  for (const auto& [v, text] : cases) EXPECT_EQ(reportslip::fixed(v), text) << v;
  EXPECT_EQ(reportslip::fixed(std::nan("")), "NaN");
  // Widths count characters, not bytes. These two letters take four bytes in UTF-8, so padding by
  // bytes to 4 would add nothing, and cutting at 11 bytes below would split the last letter.
  EXPECT_EQ(reportslip::padRight("İŞ", 4), "İŞ  ");
  EXPECT_EQ(reportslip::firstChars("Yemek Kartı Sodexo", 11), "Yemek Kartı");
}

TEST(ReportRecords, DynamicReportDefaultsAndColours) {
  // An empty object is a valid table: horizontal, with no headers. A server may therefore leave
  // out whatever equals the default.
  const auto t = rec::read<dynamic_report>("{}");
  EXPECT_FALSE(t.vertical());
  EXPECT_TRUE(t.headers.empty());
  const auto cell = rec::read<dynamic_report_cell>(R"({"value": 3})");
  EXPECT_EQ(cell.option.column_size, 1);
  EXPECT_EQ(cell.option.align, 1);
  // Compares the written text as a whole, so the order of the keys and the form of the numbers
  // count too: the 3 is read into a floating-point field and written as 3.0.
  EXPECT_EQ(
      cell.toJson().dump(),
      R"({"value_str":"","value":3.0,"option":{"bold":false,"font_size":1,"column_size":1,"align":1,"color":"#ff000000"}})");
  const auto row = rec::read<dynamic_report_body>(R"({"color": "#00ff00"})");
  // Six digits are a colour without transparency: "ff" is put in front, and "#00ff00" becomes
  // "#ff00ff00". A row without a colour defaults to white, while a cell's option above defaults to
  // black.
  EXPECT_EQ(row.toJson()["color"], "#ff00ff00");
  EXPECT_EQ(rec::read<dynamic_report_body>("{}").toJson()["color"], "#ffffffff");
  // The table position is compared with its exact lower-case spelling; anything else leaves the
  // table horizontal instead of failing.
  EXPECT_FALSE(rec::read<dynamic_report>(R"({"table_position": "Vertical"})").vertical());
  // A wrong type or an unreadable colour is an error for the whole record, unlike a missing key,
  // which takes its default.
  EXPECT_THROW(rec::read<dynamic_report>(R"({"title": 5})"), rec::ReadError);
  EXPECT_THROW(rec::read<dynamic_report_body>(R"({"color": "zzzzzz"})"), rec::ReadError);
}

TEST(ReportRecords, BalancePerformanceCountAndTillPayloads) {
  // A null list reads as an empty one. An entry inside the list is still held to its own required
  // keys.
  const auto d = rec::read<BalanceReportDetails>(R"({"payments": null})");
  EXPECT_TRUE(d.payments.empty());
  EXPECT_THROW(rec::read<BalanceReportDetails>(R"({"payments": [{"amount": 1}]})"), rec::ReadError)
      << "a payment needs its required keys";
  // Optional fields are lenient: a number where a date belongs, or a null name, leaves the field
  // unset without an error. The whole number 12 is accepted for a floating-point amount.
  const auto b = rec::read<BalanceReports>(R"({"amount": 12, "paymentDate": 5, "name": null})");
  EXPECT_EQ(b.amount, 12.0);
  EXPECT_FALSE(b.paymentDate);
  EXPECT_FALSE(b.name);

  // Null is accepted for a list, but another type in its place, such as the object tested below,
  // raises the error.
  const auto perf = rec::read<CaseAndCarrierReports>(
      R"({"case": [{"userName": "a", "cases": [{"amount": 1, "checksQuantity": 2}]}], "carrier": null})");
  ASSERT_EQ(perf.case_.size(), 1u);
  EXPECT_EQ(perf.case_[0].cases[0].checksQuantity, 2);
  // The payload has no filter, so the ids remain 0, which the slip takes as nothing to print.
  EXPECT_EQ(perf.parameter.beginPeriodID, 0);
  EXPECT_THROW(rec::read<CaseAndCarrierReports>(R"({"case": {}})"), rec::ReadError);
  CaseAndCarrierReportsParameter filter;
  // Unset dates are written as null rather than left out, so the keys stay the same whether or not
  // a range is chosen.
  EXPECT_EQ(
      filter.toJson().dump(),
      R"({"userID":0,"branchID":0,"beginPeriodID":0,"endPeriodID":0,"beginDate":null,"endDate":null,"langID":0,"companyID":0})");

  const auto count = rec::read<InventoryCountReport>(R"({"quantity": 3, "categoryName": "Et"})");
  EXPECT_EQ(count.quantity, 3.0);
  // The category name is read from the payload, where the slip needs it for grouping, but it is
  // not written back.
  EXPECT_FALSE(count.toJson().contains("categoryName"));

  // The till inside the job must be an object: an empty one will do, while null or an array fails.
  // The printer name may be null, and the timeout must be a number, not a numeric text.
  EXPECT_NO_THROW(
      rec::read<ReconciliationsPrint>(R"({"printerName": null, "timeOut": 5, "reconciliations": {}})"));
  EXPECT_THROW(rec::read<ReconciliationsPrint>(R"({"timeOut": "5", "reconciliations": {}})"), rec::ReadError);
  EXPECT_THROW(rec::read<ReconciliationsPrint>(R"({"reconciliations": null})"), rec::ReadError);
  EXPECT_THROW(rec::read<ReconciliationsPrint>(R"({"reconciliations": []})"), rec::ReadError);
}

// ---- the report jobs in the print service ---------------------------------------

namespace {

// The print queue of the shared fixture, with the Turkish texts loaded; the
// user's own printer (A) is the report printer.
class ReportJobsTest : public PrintJobTest {
 protected:
  // The base fixture is set up first. As the text check now runs within SetUp, a fatal failure in
  // it makes googletest skip the test body, unlike in the plain tests above.
  void SetUp() override {
    PrintJobTest::SetUp();
    loadTurkish();
  }
  // A reference to the fixture's printer, not a second one, so it sees the same port and the same
  // received bytes.
  FakePrinter& printer = printerA;
};

}  // namespace

TEST_F(ReportJobsTest, EveryReportKindPrintsOnceAndIsConfirmedOnce) {
  // One job of each kind, with the payloads of the goldens where there is one, so the job path and
  // the slip builders are checked on the same data.
  queue_->queue(61, "BalanceReportDetail", detailJson());
  queue_->queue(62, "BalanceReport", rec::Json::array({{{"name", "Ayşe"}, {"amount", 10}}}));
  queue_->queue(63, "ReconciliationsPrint",
                rec::Json{{"printerName", "Kasa"}, {"reconciliations", tillJson()}});
  queue_->queue(64, "CasePerformanceReport", perfJson());
  // None of these waits for the one before. Jobs already taken up by an earlier trigger must not
  // be printed again by a later one.
  for (int i = 0; i < 3; ++i) message();  // overlapping triggers
  // Waiting stops as soon as four jobs are confirmed; waitIdle then lets remaining work finish, so
  // that a surplus confirmation would still be seen in the comparison that follows.
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 4; }));
  waitIdle();
  EXPECT_EQ(queue_->completions, (std::vector<std::int64_t>{61, 62, 63, 64}));
  EXPECT_TRUE(queue_->queued().empty());
  // A confirmation does not prove that the recording printer has already read the last bytes. This
  // waits for the closing line of the fourth job, after which the complete output can be counted.
  ASSERT_TRUE(pumpUntil([&] {
    const auto r = linesOf(decode(printer.received()));
    return std::count(r.begin(), r.end(), std::string("G.TOPLAM                          7       15.88")) ==
           1;
  }));
  const auto lines = linesOf(decode(printer.received()));
  // The whole output is decoded as one stream, and a title occurring once means its slip was
  // printed once. The comparison is on full lines, so "Kasa Raporu" does not match the performance
  // report's title.
  for (const char* title : {"Cari Detay Raporu", "Cari Raporu", "Kasa Raporu", "Kasa Performans Raporu"})
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(title)), 1) << title;
  EXPECT_TRUE(office->seed().errorLogs.empty());
}

TEST_F(ReportJobsTest, UnreachablePrinterOrUnreadablePayloadLeavesTheJobQueued) {
  // Points the user's printer at a local port where nothing listens, so the connection fails and
  // the readable job cannot print.
  session().editUser()->billPrinter.ipAddress = "127.0.0.1:" + std::to_string(fakeprinter::closedPort());
  queue_->queue(71, "BalanceReportDetail", detailJson());
  queue_->queue(72, "BalanceReportDetail", rec::Json{{"payments", rec::Json::array()}});  // no customer
  // A text in place of the list of users cannot be read, so this job fails before any printing.
  queue_->queue(73, "CasePerformanceReport", rec::Json{{"case", "x"}});
  message();
  // One error log per job: one from the printer that cannot be reached and two from the payloads
  // that cannot be read. A failure in one job does not stop the others from being tried.
  ASSERT_TRUE(pumpUntil([&] { return office->seed().errorLogs.size() == 3; }));
  waitIdle();
  EXPECT_TRUE(queue_->completions.empty());
  EXPECT_EQ(queue_->queued(), (std::vector<int>{71, 72, 73}));
  // A job id that stayed in this set would be skipped as already handled, and the job would not
  // print again even though it is still queued.
  EXPECT_TRUE(session().printedTask().empty()) << "released for the next fetch";
  // The printer is back: the readable job prints at the next fetch, the others stay.
  session().editUser()->billPrinter.ipAddress = "127.0.0.1:" + std::to_string(printer.port());
  message();
  // Exactly one confirmation is expected. The two unreadable jobs fail again on this fetch and
  // must remain queued without blocking the good one.
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 1; }));
  waitIdle();
  EXPECT_EQ(queue_->completions, std::vector<std::int64_t>{71});
  EXPECT_EQ(queue_->queued(), (std::vector<int>{72, 73}));
}
