// Customer bills and kitchen slips read back with the test ESC/POS reader:
// which template an order gets, the totals, the fee percentage, the simple
// bill's address lines and every kitchen variant.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>

#include "Data/SlipText.h"
#include "EscPosReader.h"
#include "PrinterServices/BillPrint.h"
#include "PrinterServices/BillTemplates.h"
#include "PrinterServices/KitchenTemplates.h"
#include "PrinterServices/ReturnOrderSlip.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"

namespace {

using Json = rec::Json;

// Builds one order line as JSON. Sub-lines go under "ordersItems", while an order keeps its lines
// under "orderItems"; the two keys differ by one letter and are easy to swap. `amount` is the
// money of the whole line, not of one piece: the default order's 2 pieces at 45 total 45.00 on the
// bill.
Json item(const std::string& name, double quantity, double amount, Json subs = Json::array()) {
  Json j{{"name", name}, {"quantity", quantity}, {"amount", amount}, {"ordersItems", subs}};
  for (const char* key : {"categoryID", "orderItemStatusID", "langID", "id", "ordersID", "checkID",
                          "companyID", "productID", "productPriceID", "parentID", "status", "cookTypeID",
                          "productTypeID", "serviceTypeID", "productPriceTagID"})
    j[key] = 0;
  j["costAmount"] = 0.0;
  j["taxAmount"] = 0.0;
  // Must come after the loop, which has just set the same key to 0. Tests that need another type,
  // such as 2 for a set or 6 for a separator, overwrite it on the returned object.
  j["productTypeID"] = 1;
  return j;
}

// The baseline order that the tests copy and then change key by key. `templateId` picks the bill
// layout and `columnSize` the paper; the kitchen variant comes from `columnSize` together with
// "fontType", which starts at 2.
Json order(int templateId, int columnSize) {
  return Json{{"checksID", 123},
              {"checkNo", 42},
              {"orderNo", 12},
              {"vendorType", 1},
              {"fontType", 2},
              {"minSlipY", 0},
              {"printerConnectionType", 2},
              {"billTemplateID", templateId},
              {"printerColumnSizeID", columnSize},
              {"printerIPAddress", "127.0.0.1:9100"},
              {"tableName", "Bahçe 3"},
              {"userName", "Ayşe"},
              {"printerName", "Mutfak"},
              {"dateTime", "2024-03-05T09:05:00"},
              {"orderItems", Json::array({item("Adana Kebap", 2, 45)})}};
}

// Goes through JSON text, so an order is parsed as it would be from a message, and each call gives
// an independent PrintOrder. Tests change the JSON and read it again rather than reuse an order
// already handed to a slip.
PrintOrder read(const Json& j) {
  return rec::read<PrintOrder>(j.dump());
}

// A decoded slip with three ways to search it, from strict to loose: `has` wants a whole line,
// `lineWith` a whole segment of a line, and `contains` any part of a line. A caption cut or
// wrapped inside its column therefore fails `lineWith`, even if its pieces reached the paper.
struct Slip {
  fakeprinter::EscPosReading r;
  // One entry per line of `r`, in the same order, so neighbouring entries are neighbouring lines
  // on the paper.
  std::vector<std::string> texts;
  bool has(const std::string& t) const { return std::find(texts.begin(), texts.end(), t) != texts.end(); }
  // The first line holding a segment `t`.
  const fakeprinter::Line* lineWith(const std::string& t) const {
    for (const auto& l : r.lines)
      for (const auto& s : l.segments)
        if (s.text == t) return &l;
    // Null when no segment equals `t`. Otherwise the pointer leads into this Slip's own lines, so
    // the Slip must be a named object that outlives it, not a temporary.
    return nullptr;
  }
  bool contains(const std::string& part) const {
    return std::any_of(texts.begin(), texts.end(),
                       [&](const std::string& t) { return t.find(part) != std::string::npos; });
  }
};
Slip decode(const escpos::Bytes& b) {
  Slip s{fakeprinter::readEscPos(b), {}};
  for (const auto& l : s.r.lines) s.texts.push_back(l.text());
  return s;
}

// Gives each test Turkish captions and a fresh user with a branch name. The language and the
// session are shared by the whole process, so both are set again before every test; the Russian
// test depends on that to leave no trace if it stops early.
class SlipTemplates : public ::testing::Test {
 protected:
  void SetUp() override {
    AppLocalizations::setAssetRoot(QString(KESTRUN_SOURCE_DIR) + "/app/assets");
    // An ASSERT, because the expected captions below are Turkish and a failed load would make all
    // of them fail for an unrelated reason.
    ASSERT_TRUE(AppLocalizations::instance().load("tr"));
    session().setUser(AuthenticatedUser());
    session().editUser()->branch.name = "Merkez Şube";
  }
  void TearDown() override { session().setUser(AuthenticatedUser()); }
  // `fee` is an amount of money, not a percentage. The slip derives the percentage from it:
  // job(12.5) on items of 125 prints 12.50 with the caption %10.
  PrinterTask job(double fee = 0) {
    PrinterTask t;
    t.id = 7;
    t.serviceFee = fee;
    return t;
  }
};

}  // namespace

TEST(SlipNumbers, FixedRoundsTheExactValueHalfAwayFromZero) {
  // 12.25 and 0.125 are exact in binary, so they are true ties and go up; rounding half to even
  // would give 12.2 and 0.12. 1.005 and 9.995 are stored slightly below the tie and therefore go
  // down.
  EXPECT_EQ(slip::fixed(12.25, 1), "12.3");
  EXPECT_EQ(slip::fixed(0.125, 2), "0.13");
  EXPECT_EQ(slip::fixed(1.005, 2), "1.00");  // 1.00499999… in binary
  EXPECT_EQ(slip::fixed(-3, 2), "-3.00");
  // A negative value that rounds to zero loses its sign, so no "-0.00" reaches a bill.
  EXPECT_EQ(slip::fixed(-0.001, 2), "0.00");
  EXPECT_EQ(slip::fixed(9.995, 2), "9.99");
  // The carry runs through all the digits and makes the number one character longer.
  EXPECT_EQ(slip::fixed(99.999, 2), "100.00");
  // Infinity prints as zero instead of the text "inf".
  EXPECT_EQ(slip::fixed(1.0 / 0.0, 2), "0.00");
  // The arguments are the fee, the amount it is charged on, and whether a whole percentage keeps
  // its decimal: 12.5 / 125 = 10 %, printed "10.0" or "10". A percentage that is not whole prints
  // two decimals, as 10 / 30 gives 33.33. A base of 0 gives an empty text.
  EXPECT_EQ(bills::feePercent(12.5, 125, true), "10.0");
  EXPECT_EQ(bills::feePercent(12.5, 125, false), "10");
  EXPECT_EQ(bills::feePercent(10, 30, false), "33.33");
  EXPECT_EQ(bills::feePercent(10, 0, true), "") << "no division by zero";
}

TEST_F(SlipTemplates, TemplateMatrixByTemplateIdAndColumnSize) {
  // The header tells the layout: standard "- table -" 2×2, mini a plain date
  // line, simple "#42" 2×2; the rule after the header tells the paper.
  for (int templ : {0, 1, 2, 3, 4})
    for (int column : {0, 1, 2, 3, 4}) {
      SCOPED_TRACE("template " + std::to_string(templ) + " column " + std::to_string(column));
      PrintOrder o = read(order(templ, column));
      // Checked before any decoding: template 4 yields no bytes at all, so the rest of the loop
      // body has nothing to look at.
      if (templ == 4) {
        EXPECT_THROW(billSlip(o, job()), std::runtime_error)
            << "an unknown template is an error, never silence";
        continue;
      }
      const Slip s = decode(billSlip(o, job()));
      // Column size 1 alone means the 32-character paper; 0 and 4 are expected to behave like the
      // 48-character ones.
      const std::size_t chars = column == 1 ? 32 : 48;
      const char rule = templ == 3 ? '=' : '-';
      EXPECT_TRUE(s.has(std::string(chars, rule))) << "a rule of the paper's width";
      // `has` compares whole lines, so a rule of 48 dashes does not count as one of 32. This
      // catches a bill laid out for the other paper.
      EXPECT_FALSE(s.has(std::string(column == 1 ? 48 : 32, rule)));
      const bool standard = templ <= 1, mini = templ == 2;
      // The table name "Bahçe 3" arrives folded to plain capitals. The blanks around the dashes
      // belong to the segment, and the kitchen slip's heading "- BAHCE 3 -" lacks them.
      const auto* table = s.lineWith(" - BAHCE 3 - ");
      // The simple bill must not have this heading and the other layouts must, so one assertion
      // covers both directions.
      ASSERT_EQ(table != nullptr, templ != 3);
      if (table) {
        EXPECT_EQ(table->segments[0].height, standard ? 2 : 1);
      }
      // The standard bill prints a date and check line too, so for it both sides are false and
      // nothing is tested. The line is required on the mini bill and forbidden on the simple one.
      EXPECT_EQ(s.contains("5.3.2024 09:05 - Adisyon: 42") && !standard, mini);
      EXPECT_EQ(s.contains("#42"), templ == 3);
      // The order of events matters on the printer: the reset comes first so that settings left by
      // an earlier job don't carry over, and the cut comes last, after everything has been
      // printed.
      EXPECT_EQ(s.r.events.front(), "reset");
      EXPECT_EQ(s.r.events[1], "beep 1 1");
      EXPECT_EQ(s.r.events.back(), "cut partial");
      if (standard) {
        EXPECT_NE(std::find(s.r.events.begin(), s.r.events.end(), "feed 8"), s.r.events.end());
      }
    }
  // Targets: the 58 mm standard bill always waits 5 s; 80 mm takes the order's.
  PrintOrder o = read(order(1, 1));
  // Differs from the fixed 5 seconds on purpose, so the two expectations below can tell a constant
  // from the order's own value.
  o.timeOut = 3;
  EXPECT_EQ(billTarget(o, BillLayout::standard, escpos::PaperSize::mm58).connectTimeout,
            std::chrono::seconds(5));
  EXPECT_EQ(billTarget(o, BillLayout::standard, escpos::PaperSize::mm80).connectTimeout,
            std::chrono::seconds(3));
  // An address without a port is refused when the target is built, before any connection is tried.
  o.printerIPAddress = "no-port";
  EXPECT_THROW(billTarget(o, BillLayout::standard, escpos::PaperSize::mm80), std::runtime_error);
}

TEST_F(SlipTemplates, TotalsVectorOnEveryWidth) {
  // Item 100 with sub-lines 10 and 10 → 5: items 125; fee 12.50; a hidden
  // type-9 discount of 20 lowers the printed total on every width.
  Json o = order(1, 2);
  // C hangs under B, two levels below the item, so the sum 100 + 10 + 10 + 5 = 125 comes out right
  // only if sub-lines are followed to any depth used here.
  o["orderItems"] = Json::array({item(
      "Et", 1, 100, Json::array({item("A", 1, 10), item("B", 1, 10, Json::array({item("C", 1, 5)}))}))});
  // The amounts agree with the lines: 125 + 12.50 - 20 = 117.50. Type 9 carries no show flag here,
  // which is what keeps its discount line off the bill.
  o["payment"] = Json{{"remainingAmount", 117.5},
                      {"totalAmount", 117.5},
                      {"paymentItem", Json::array({Json{{"paymentTypeID", 9}, {"amount", 20.0}}})}};
  // Asks for the shares of the total, checked at the end of the loop.
  o["isDivideBill"] = true;
  for (int column : {2, 3, 1}) {
    SCOPED_TRACE(column);
    o["printerColumnSizeID"] = column;
    PrintOrder p = read(o);
    const Slip s = decode(billSlip(p, job(12.5)));
    // Column size 2 prints a whole percentage with one decimal, the other two without it. Both
    // forms come from the same 12.5 / 125.
    const char* pct = column == 2 ? "Servis Bedeli (%10.0)" : "Servis Bedeli (%10)";
    const auto* fee = s.lineWith(pct);
    ASSERT_NE(fee, nullptr) << "the fee caption fits its column";
    EXPECT_EQ(fee->segments.back().text, "12.50");
    const auto* total = s.lineWith("117.50");
    // `lineWith` gives the first line holding "117.50", so the check on its caption also proves
    // that no earlier row prints this figure.
    ASSERT_NE(total, nullptr);
    EXPECT_EQ(total->segments[0].text, "Toplam");
    // The amount is the third segment of the row, after the caption and the colon, and is printed
    // at double height.
    EXPECT_EQ(total->segments[2].height, 2);
    EXPECT_FALSE(s.contains("-20.00")) << "a hidden discount prints no discount line";
    // Item rows with two decimals, the sub-lines flush left.
    EXPECT_NE(s.lineWith("100.00"), nullptr);
    EXPECT_NE(s.lineWith("5.00"), nullptr);
    // Shares of the printed total.
    EXPECT_TRUE(s.contains("58.75     39.17     29.38"));
    for (const auto& t : s.texts) EXPECT_EQ(t.find("inf"), std::string::npos);
  }
}

TEST_F(SlipTemplates, MiniBillFeePercentageAndNarrowColumns) {
  Json o = order(2, 2);
  o["orderItems"] = Json::array({item("Kuzu Tandir", 1, 1234.5)});
  for (auto [column, text] :
       std::vector<std::pair<int, std::string>>{{2, "(%10.0)"}, {3, "(%10)"}, {1, "(%10)"}}) {
    SCOPED_TRACE(column);
    o["printerColumnSizeID"] = column;
    // Set again on each pass, because the end of the previous one leaves 1234.5 here. The fee of
    // 10 is then 10 % and the total 110.00.
    o["orderItems"][0]["amount"] = 100.0;
    PrintOrder p = read(o);
    const Slip s = decode(billSlip(p, job(10)));
    EXPECT_NE(s.lineWith("Servis Bedeli " + text), nullptr);
    EXPECT_NE(s.lineWith("110.00"), nullptr);
    // A third prints two decimals and stays on its line.
    PrintOrder third = read(o);
    // 100 / 3 on an item of 100 is 33.333 %. The text is the same for all three column sizes,
    // since the choice between "10.0" and "10" concerns whole percentages.
    const Slip t = decode(billSlip(third, job(100.0 / 3)));
    EXPECT_NE(t.lineWith("Servis Bedeli (%33.33)"), nullptr);
    // A four-digit amount keeps its money columns whole on 58 mm too.
    o["orderItems"][0]["amount"] = 1234.5;
    PrintOrder big = read(o);
    const Slip b = decode(billSlip(big, job()));
    // The quantity is 1, so the unit price and the line's amount are the same figure. A number
    // split by a column too narrow for it would not match a whole segment.
    const auto* row = b.lineWith("1234.50");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->segments[2].text, "1234.50") << "unit price";
  }
}

TEST_F(SlipTemplates, SimpleBillAddressFlagsAndAmountToCollect) {
  Json o = order(3, 2);
  // 100 was paid against a total of 90, so the amount to collect is 90 - 100 = -10.00. The default
  // item's 45 does not enter into it.
  o["payment"] =
      Json{{"remainingAmount", 90.0},
           {"totalAmount", 90.0},
           {"paymentItem",
            Json::array({Json{{"paymentTypeID", 1}, {"amount", 100.0}, {"paymentTypeName", "Nakit"}}})}};
  // Lengths on both sides of the line breaks. An address line holds 35 characters after its label:
  // 36 is 35 + 1, 70 is 35 + 35, and 71 needs a third line. The text has no blanks, so it must be
  // cut inside the word.
  for (auto [length, lines] : std::vector<std::pair<int, int>>{{36, 2}, {70, 2}, {71, 3}}) {
    o["customerAddress"] = std::string(static_cast<std::size_t>(length), 'a');
    PrintOrder p = read(o);
    const Slip s = decode(billSlip(p, job()));
    int count = 0;
    // Counts the labelled first line and the lines that continue it. The label is 12 characters
    // long and the continuation is indented by the same 12, so the address stays in one column.
    for (const auto& t : s.texts)
      if (t.rfind("ADRES     : ", 0) == 0 || t.rfind(std::string(12, ' ') + "a", 0) == 0) ++count;
    EXPECT_EQ(count, lines) << length;
    EXPECT_TRUE(s.contains("Tahsil Edilecek:     -10.00 TL")) << "paid above the total";
    // No QR code without the flag that is switched on below.
    EXPECT_EQ(std::count_if(s.r.events.begin(), s.r.events.end(),
                            [](const std::string& e) { return e.rfind("qr", 0) == 0; }),
              0);
  }
  // The same JSON goes on from here, still with the payment and the 71-character address of the
  // last pass, so the 58 mm bill must fit those too.
  o["isPrintQRCodeChecksID"] = true;
  o["vendorType"] = 4;
  o["vendorCheckNo"] =
      "YP\x1B"
      "p01";  // a control byte from outside never reaches the printer
  o["printerColumnSizeID"] = 1;
  PrintOrder p = read(o);
  const Slip s = decode(billSlip(p, job()));
  EXPECT_NE(std::find(s.r.events.begin(), s.r.events.end(), "qr-data 1230"), s.r.events.end());
  // The barcode carries checksID 123 padded with zeros to twelve digits, the data length of EAN-13
  // before its check digit.
  EXPECT_NE(std::find(s.r.events.begin(), s.r.events.end(), "ean13 000000000123"), s.r.events.end());
  EXPECT_TRUE(s.has("#YPp01"));
  for (const auto& t : s.texts) EXPECT_LE(t.size(), 32u) << t;  // payment lines fit 58 mm
  // The narrow paper drops the blank before "TL" that the 80 mm bill prints.
  EXPECT_TRUE(s.contains("-10.00TL"));
}

TEST_F(SlipTemplates, EveryKitchenVariant) {
  Json o = order(1, 2);
  // Held back and not yet released: the flag is set with a delay of 15 minutes and no
  // fireUpUserID. It must give the waiting lines and "15 dk".
  Json held = item("Künefe", 1, 0);
  held["isReleaseOrder"] = true;
  held["releaseOrderMinute"] = 15;
  held["setMenuProduct"] = "x";
  held["staticOrderNote"] = "fıstık";
  // Already released, because fireUpUserID is set, so it prints the "marsla" text instead of the
  // waiting one. Its parentID names no line of this order, yet it still prints with the " - " of a
  // member; 1.5 keeps its decimal where whole quantities have none.
  Json fired = item("Sütlaç", 1.5, 0);
  fired["isReleaseOrder"] = true;
  fired["fireUpUserID"] = 3;
  fired["parentID"] = 5;
  Json separator = item("", 1, 0);
  separator["productTypeID"] = 6;
  Json labelled = item("Karışık Pizza Büyük Boy Ekstra", 2, 0);
  // The labels are separated by commas. The empty entry in the middle must not stop the one after
  // it from printing.
  labelled["labelProduct"] = "az pişmiş,,soğansız";
  labelled["note"] = "acı";
  // `labelled` has to stay first: the check on the rules above the first entry looks for its line.
  o["orderItems"] = Json::array({labelled, held, separator, fired});
  o["scheduledDeliveryTime"] = "2024-03-05T09:05:00";
  o["customerName"] = "Ali";
  // One row per way to choose a variant. `wrap` is the width for item names, `notePrefix` the mark
  // before a note, and `customer` tells whether the customer's name is printed for an order that
  // has a table.
  struct Case {
    int column, font;
    kitchen::Variant v;
    int wrap;
    int line;  // characters a line holds in the item style
    const char* notePrefix;
    bool customer;
  };
  // The column size picks the paper and the font type the size on it. The row {0, 9} shows that
  // unknown values fall back to small 80 mm, and the last row that 58 mm is small even with font
  // type 3.
  for (const Case& c : std::vector<Case>{{2, 2, kitchen::Variant::medium80, 17, 24, "*** ", true},
                                         {2, 3, kitchen::Variant::large80, 17, 24, "*** ", true},
                                         {2, 1, kitchen::Variant::small80, 34, 48, "*** ", true},
                                         {0, 9, kitchen::Variant::small80, 34, 48, "*** ", true},
                                         {3, 3, kitchen::Variant::large72, 14, 32, "*** ", false},
                                         {3, 2, kitchen::Variant::medium72, 14, 32, "*** ", false},
                                         {3, 1, kitchen::Variant::small72, 34, 64, "***** ", false},
                                         {1, 3, kitchen::Variant::small58, 25, 32, "***** ", false}}) {
    SCOPED_TRACE(kitchen::nameOf(c.v));
    o["printerColumnSizeID"] = c.column;
    o["fontType"] = c.font;
    PrintOrder p = read(o);
    // An ASSERT, since the widths and prefixes in the row hold for this variant alone.
    ASSERT_EQ(kitchen::variantOf(p), c.v);
    const Slip s = decode(kitchen::slip(p, c.v));
    // A different beep from the bill's "beep 1 1".
    EXPECT_EQ(s.r.events[1], "beep 1 9");
    EXPECT_EQ(s.texts[0], "Mutfak");
    EXPECT_TRUE(s.has("- BAHCE 3 -"));
    EXPECT_EQ(s.has("Ali"), c.customer);
    // On 58 mm the date and the order number take a line each; wider paper joins them with the
    // user's name in one.
    if (c.v == kitchen::Variant::small58) {
      EXPECT_TRUE(s.has("5.3.2024 09:05"));
      EXPECT_TRUE(s.has("Siparis No : 12"));
    } else {
      EXPECT_TRUE(s.has("5.3.2024 09:05 - 12 - AYSE"));
    }
    // The name wraps at word boundaries within the wrap width and the line.
    const std::string name = "KARISIK PIZZA BUYUK BOY EKSTRA";
    // The 3 is the room for the quantity "2  " and for the equal indent below it. At a width of 17
    // the name becomes "KARISIK PIZZA" and "BUYUK BOY EKSTRA"; at 14 "EKSTRA" moves to a third
    // line; at 34 all 30 characters stay on one.
    const auto nameLines = escpos::wrapWords(name, static_cast<std::size_t>(std::min(c.wrap, c.line - 3)));
    const std::string firstLine = "2  " + nameLines[0];
    EXPECT_TRUE(s.has(firstLine));
    for (std::size_t k = 1; k < nameLines.size(); ++k)
      EXPECT_TRUE(s.has("   " + nameLines[k])) << nameLines[k];
    EXPECT_TRUE(s.has("! AZ PISMIS"));
    EXPECT_TRUE(s.has("! SOGANSIZ"));
    EXPECT_TRUE(s.has(std::string(c.notePrefix) + "ACI"));
    EXPECT_TRUE(s.has("!! Mars Bekle 15 dk"));
    EXPECT_TRUE(s.has("Urun icerigi: "));
    EXPECT_TRUE(s.has("FISTIK"));
    EXPECT_TRUE(s.has("MARS ICIN BEKLE"));
    EXPECT_TRUE(s.has("15 dk"));
    EXPECT_TRUE(s.has(" - 1.5  SUTLAC"));
    EXPECT_TRUE(s.has("Marsla"));  // the "marsla" text, folded
    EXPECT_TRUE(s.has("DIKKAT TESLIM SAATI : 09:05"));
    const bool narrowPaper = c.v == kitchen::Variant::small58;
    // The length of the '=' rule follows the font in use, so either of the paper's two line
    // lengths is accepted.
    EXPECT_TRUE(s.has(std::string(narrowPaper ? 32 : 48, '=')) ||
                s.has(std::string(narrowPaper ? 42 : 64, '=')));
    // The first entry has an item rule on 80 mm only.
    const bool eighty = c.column != 1 && c.column != 3;
    const std::size_t ruleChars = narrowPaper ? 32 : 48;
    const auto firstItem = std::find(s.texts.begin(), s.texts.end(), firstLine);
    // Makes sure that a line exists before the first item. Going back two lines needs its own
    // check, made below before the iterator is moved.
    ASSERT_NE(firstItem, s.texts.begin());
    EXPECT_EQ(*(firstItem - 1), std::string(ruleChars, '-'));
    const bool twoRules = firstItem - s.texts.begin() >= 2 && *(firstItem - 2) == std::string(ruleChars, '-');
    // Medium and large 80 mm print two rules in a row, the item's own under the header's. The
    // small 80 mm variant prints one, like the narrower papers.
    EXPECT_EQ(twoRules, eighty && c.v != kitchen::Variant::small80);
  }
  Json noTime = o;
  // Reading the order without a date succeeds; it is building the slip that throws, so the read
  // stays outside the expectation.
  noTime.erase("dateTime");
  PrintOrder p = read(noTime);
  EXPECT_THROW(kitchen::slip(p, kitchen::Variant::medium80), std::runtime_error);
}

// An order without a table (a package, a quick sale) headed "-  -" on the
// kitchen's slip: it prints what tells the order apart.
TEST_F(SlipTemplates, KitchenSlipOfAnOrderWithoutATableNamesWhatItIs) {
  // `changes` is laid over the baseline order key by key, so a row names just what makes its order
  // different.
  struct Case {
    const char* what;
    Json changes;
    std::string heading;
    std::string customerLine;  // "" for none
  };
  // Without a table, a customer or a vendor name makes the order a package; with neither it is a
  // quick sale. The number is checkNo, or orderNo when checkNo is 0 (42, then 12), and with both
  // at 0 the "#" goes too.
  const std::vector<Case> cases{
      {"table", Json::object(), "- BAHCE 3 -", ""},
      {"package", Json{{"tableName", ""}, {"customerName", "Ayla Demir"}}, "- PAKET #42 -", "Ayla Demir"},
      {"platform order", Json{{"tableName", ""}, {"vendorName", "YemekSepeti"}, {"checkNo", 0}},
       "- PAKET #12 -", ""},
      {"quick sale", Json{{"tableName", ""}}, "- HIZLI SATIS #42 -", ""},
      {"quick sale without numbers", Json{{"tableName", ""}, {"checkNo", 0}, {"orderNo", 0}},
       "- HIZLI SATIS -", ""},
  };
  for (const Case& c : cases) {
    Json o = order(1, 2);
    for (auto it = c.changes.begin(); it != c.changes.end(); ++it) o[it.key()] = it.value();
    PrintOrder p = read(o);
    // One narrow and one wide variant. A package prints its customer on 58 mm as well, unlike an
    // order with a table.
    for (kitchen::Variant v : {kitchen::Variant::small58, kitchen::Variant::medium80}) {
      const Slip s = decode(kitchen::slip(p, v));
      EXPECT_TRUE(s.has(c.heading)) << c.what;
      EXPECT_FALSE(s.has("-  -")) << c.what;
      if (!c.customerLine.empty()) {
        EXPECT_TRUE(s.has(c.customerLine)) << c.what;
      }
    }
  }
}

TEST_F(SlipTemplates, BillItemRowsWrapWordsInTheirColumns) {
  // Every word of the name, unit and note stays whole in its column; the
  // quantity and its unit break between them, never inside "Porsiyon" (on
  // 58 mm they lead the name in its wider column).
  Json o = order(1, 2);
  // The name, unit and note are each too long for a narrow column, so all of them have to wrap.
  Json line = item("Mercimek Çorbası Sıcak Servis Tabağı", 1.5, 67.5);
  line["serviceTypeName"] = "Porsiyon";
  line["note"] = "az tuzlu olsun lütfen yanında limon ve ekmek getirin";
  o["orderItems"] = Json::array({line});
  for (int column : {2, 3, 1}) {
    SCOPED_TRACE(column);
    o["printerColumnSizeID"] = column;
    PrintOrder p = read(o);
    const Slip s = decode(billSlip(p, job()));
    // Split per segment and not per line: if a column cuts a word, its two halves land in
    // different segments and neither equals the word.
    std::vector<std::string> words;
    for (const auto& l : s.r.lines)
      for (const auto& seg : l.segments) {
        std::size_t from = 0;
        while (from < seg.text.size()) {
          const std::size_t blank = seg.text.find(' ', from);
          const std::size_t to = blank == std::string::npos ? seg.text.size() : blank;
          // Skips the empty pieces that padding and runs of blanks would give.
          if (to > from) words.push_back(seg.text.substr(from, to - from));
          from = to + 1;
        }
      }
    auto whole = [&](const std::string& w) {
      return std::find(words.begin(), words.end(), w) != words.end();
    };
    for (const char* w : {"MERCIMEK", "CORBASI", "SICAK", "SERVIS", "TABAGI", "TUZLU", "LUTFEN", "YANINDA",
                          "LIMON", "EKMEK", "GETIRIN", "1.5"})
      EXPECT_TRUE(whole(w)) << w;
    EXPECT_TRUE(whole("Porsiyon"));
    // The usual remains of "Porsiyon" when a column is one or two characters too narrow. The unit
    // keeps its own case, while names are printed in capitals.
    EXPECT_FALSE(whole("Porsiyo"));
    EXPECT_FALSE(whole("Porsiy"));
  }
}

TEST_F(SlipTemplates, AHugeNotePrintsABoundedPartEndingWithAMark) {
  Json o = order(1, 2);
  std::string note;
  while (note.size() < 200000) note += "cok acili olsun ";
  o["orderItems"][0]["note"] = note;
  PrintOrder p = read(o);
  const Slip s = decode(billSlip(p, job()));
  std::size_t noteChars = 0, noteLines = 0;
  std::string last;
  // Turns true at the line that opens the note. The note ends at the first line with neither
  // "ACILI" nor the mark, and `last` then holds its final line.
  bool inNote = false;
  for (const auto& t : s.texts) {
    if (t.find("***** COK ACILI") != std::string::npos) inNote = true;
    if (!inNote) continue;
    if (t.find("ACILI") == std::string::npos && t.find("[...]") == std::string::npos) break;
    noteChars += t.size();
    ++noteLines;
    last = t;
  }
  EXPECT_GT(noteLines, 10u);
  // The 40 characters per line allow for what a line holds beside the note's text, such as its
  // prefix. The bound itself comes from the printer code, so changing it there needs no change
  // here.
  EXPECT_LT(noteChars, escpos::kMaxTextBytes + noteLines * 40) << "one bounded text, not 200,000 characters";
  EXPECT_EQ(last.substr(last.size() - 5), "[...]");
  EXPECT_TRUE(s.has(std::string(48, '=')) || s.contains("Toplam")) << "the bill goes on after the note";

  // The kitchen slip: the note's lines add up to the bound, the last ends with the mark.
  PrintOrder k = read(o);
  const Slip ks = decode(kitchen::slip(k, kitchen::Variant::small80));
  std::size_t kitchenChars = 0;
  // No start or end is tracked here, because the words of the note occur nowhere else on this
  // slip.
  for (const auto& t : ks.texts)
    if (t.find("ACILI") != std::string::npos || t.find("[...]") != std::string::npos)
      kitchenChars += t.size();
  // Loose limits on both sides, since wrapping drops blanks and prefixes add characters. The lower
  // one fails if the note is left out, the upper one if it is not cut.
  EXPECT_GT(kitchenChars, escpos::kMaxTextBytes / 2);
  EXPECT_LT(kitchenChars, 2 * escpos::kMaxTextBytes);
  EXPECT_TRUE(ks.contains(" [...]"));
}

TEST_F(SlipTemplates, VatRowsPrintTwoDecimalsOnOneLineAtEveryWidth) {
  Json o = order(1, 2);
  // The first group has more decimals than money needs: 1145.4545 goes down to 1145.45 and
  // 114.5454 up to 114.55, which still add up to 1260.00. The second has figures wide enough to
  // run into each other in narrow columns.
  o["checkSummaryProductGroup"] = Json::array({Json{{"productGroupName", "Yiyecek"},
                                                    {"kdvRate", 10.0},
                                                    {"amount", 1145.4545454545},
                                                    {"kdvSubjectVat", 114.5454545454},
                                                    {"totalAmount", 1260.0}},
                                               Json{{"productGroupName", "İçecek"},
                                                    {"kdvRate", 20.0},
                                                    {"amount", 83333.33},
                                                    {"kdvSubjectVat", 16666.66},
                                                    {"totalAmount", 99999.99}}});
  struct Case {
    int column;
    fakeprinter::PaperText paper;
    bool nameOnItsOwnLine;
  };
  for (const Case& c :
       {Case{2, {558, 48, 64}, false}, Case{3, {496, 48, 64}, false}, Case{1, {372, 32, 42}, true}}) {
    SCOPED_TRACE(c.column);
    o["printerColumnSizeID"] = c.column;
    PrintOrder p = read(o);
    // Lays the bill out as text on paper of the given width instead of looking at segments, so
    // figures that collide or spill onto the next line show up.
    const auto lines = fakeprinter::renderLines(fakeprinter::readEscPos(billSlip(p, job())), c.paper);
    // The figures of a group, read as a cashier reads them.
    auto figures = [&](const std::string& name) -> std::string {
      for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i].rfind(name, 0) == 0) return c.nameOnItsOwnLine ? lines.at(i + 1) : lines[i];
      return "";
    };
    auto words = [](const std::string& line) {
      std::vector<std::string> out;
      std::istringstream in(line);
      for (std::string w; in >> w;) out.push_back(w);
      return out;
    };
    const auto food = words(figures("YIYECEK"));
    const auto drink = words(figures("ICECEK"));
    // The narrow paper writes the rate as "%10", the wider ones as "10.0" in a column of its own.
    if (c.nameOnItsOwnLine) {
      EXPECT_EQ(food, (std::vector<std::string>{"%10", "1145.45", "114.55", "1260.00"}));
      EXPECT_EQ(drink, (std::vector<std::string>{"%20", "83333.33", "16666.66", "99999.99"}));
    } else {
      EXPECT_EQ(food, (std::vector<std::string>{"YIYECEK", "10.0", "1145.45", "114.55", "1260.00"}));
      EXPECT_EQ(drink, (std::vector<std::string>{"ICECEK", "20.0", "83333.33", "16666.66", "99999.99"}));
    }
    for (const auto& l : lines) EXPECT_EQ(l.find("1145.4545"), std::string::npos) << l;
  }
}

TEST_F(SlipTemplates, TimesPrintHoursAndMinutesOfTwoDigits) {
  struct Case {
    int hour, minute;
    std::string text;
  };
  for (const Case& c :
       {Case{9, 5, "09:05"}, Case{0, 0, "00:00"}, Case{23, 59, "23:59"}, Case{12, 30, "12:30"}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(returnOrderTime(makeLocal(2024, 3, 5, c.hour, c.minute)), "5.3.2024 " + c.text);
    char iso[32];
    // The input is padded to two digits as ISO 8601 requires; 19 characters and the terminator fit
    // in 32.
    std::snprintf(iso, sizeof iso, "2024-03-05T%02d:%02d:00", c.hour, c.minute);
    // The bills and the kitchen slip, as read on paper.
    for (int templ : {1, 2}) {
      Json o = order(templ, 2);
      o["dateTime"] = iso;
      PrintOrder p = read(o);
      // The blank and dash after the time prove that the minutes end there.
      EXPECT_TRUE(decode(billSlip(p, job())).contains("5.3.2024 " + c.text + " - ")) << "template " << templ;
    }
    Json k = order(1, 2);
    k["dateTime"] = iso;
    PrintOrder p = read(k);
    EXPECT_TRUE(
        decode(kitchen::slip(p, kitchen::Variant::medium80)).has("5.3.2024 " + c.text + " - 12 - AYSE"));
  }
}

TEST_F(SlipTemplates, RussianCaptionsFallBackToEnglishOnThePaper) {
  ASSERT_TRUE(AppLocalizations::instance().load("ru"));
  Json o = order(1, 2);
  // A cooking type is needed for the kitchen slip to have a "Cooking" caption to check.
  o["orderItems"][0]["cookTypeID"] = 2;
  o["orderItems"][0]["cookTypeName"] = "az";
  PrintOrder p = read(o);
  const Slip bill = decode(billSlip(p, job()));
  // The total row: caption, ":" and the amount.
  const fakeprinter::Line* totalRow = nullptr;
  // Finds the row by its shape and amount, not by its caption. A row whose caption was lost is
  // still found, and the check below can then say so.
  for (const auto& l : bill.r.lines)
    if (l.segments.size() == 3 && l.segments[1].text == ":" && l.segments[2].text == "45.00") totalRow = &l;
  ASSERT_NE(totalRow, nullptr);
  EXPECT_EQ(totalRow->segments[0].text, "Total") << "the total keeps its caption, not \":45.00\" alone";
  EXPECT_TRUE(bill.contains("5.3.2024 09:05 - Check: 42 - AYSE"));
  for (const char* caption : {"Product", "Unit", "Price"})
    EXPECT_NE(bill.lineWith(caption), nullptr) << caption;
  // A line starting with ":" would be a caption that folded to nothing, as Cyrillic letters have
  // no place in the printer's plain text.
  for (const auto& t : bill.texts) EXPECT_NE(t.rfind(":", 0), 0u) << t;

  Json k = order(1, 1);
  k["orderItems"][0]["cookTypeID"] = 2;
  k["orderItems"][0]["cookTypeName"] = "az";
  PrintOrder kp = read(k);
  const Slip kitchenSlip = decode(kitchen::slip(kp, kitchen::Variant::small58));
  EXPECT_TRUE(kitchenSlip.has("Order No : 12"));
  EXPECT_TRUE(kitchenSlip.has("+ Cooking:AZ"));
  // A caption with letters left after folding stays in its own language.
  ASSERT_TRUE(AppLocalizations::instance().load("tr"));
  // The same JSON as the Russian slip, with only the language changed, so a different caption can
  // come from nowhere else.
  PrintOrder tp = read(k);
  EXPECT_TRUE(decode(kitchen::slip(tp, kitchen::Variant::small58)).has("Siparis No : 12"));
}

TEST_F(SlipTemplates, MiniAndStandardBillsTotalTheSameCheckAlike) {
  // Items 100 (and 10 under it), a fee of 5.50, a hidden discount of 20 and a
  // shown one of 7: every template and width prints the total 95.50.
  Json o = order(1, 2);
  o["orderItems"] = Json::array({item("Et", 1, 100, Json::array({item("Ayran", 1, 10)}))});
  // 100 + 10 + 5.50 - 20 = 95.50. The shown discount of 7 is not taken off that total but gets its
  // own line, and 95.50 - 7 = 88.50 is the payment's amount.
  o["payment"] =
      Json{{"remainingAmount", 88.5},
           {"totalAmount", 88.5},
           {"paymentItem",
            Json::array({Json{{"paymentTypeID", 9}, {"amount", 20.0}},
                         Json{{"paymentTypeID", 10}, {"amount", 7.0}, {"isShowDiscountsInCheck", true}}})}};
  o["isDivideBill"] = true;
  for (int column : {2, 3, 1})
    for (int templ : {1, 2}) {
      SCOPED_TRACE("template " + std::to_string(templ) + " column " + std::to_string(column));
      o["printerColumnSizeID"] = column;
      o["billTemplateID"] = templ;
      PrintOrder p = read(o);
      const Slip s = decode(billSlip(p, job(5.5)));
      // Collects the amounts of all total rows. Comparing with a list of one also proves that the
      // total is printed once.
      std::vector<std::string> totals;
      for (const auto& l : s.r.lines)
        if (l.segments.size() == 3 && l.segments[0].text == "Toplam" && l.segments[1].text == ":")
          totals.push_back(l.segments[2].text);
      EXPECT_EQ(totals, std::vector<std::string>{"95.50"});
      EXPECT_TRUE(s.contains("-7.00")) << "the shown discount";
      EXPECT_FALSE(s.contains("-20.00")) << "the hidden discount is not shown";
      // 95.50 / 2 = 47.75 and 95.50 / 3 = 31.8333, printed as 31.83.
      EXPECT_TRUE(s.contains("47.75     31.83")) << "shares of the printed total";
    }
}

TEST_F(SlipTemplates, KitchenSlipPrintsSetMembersUnderTheirSet) {
  // The set names its members twice, as text in setMenuProduct and as sub-lines that point back to
  // id 100. The sub-lines win here, since they carry quantities, labels and notes.
  Json set = item("Burger Menü", 1, 250);
  set["id"] = 100;
  set["productTypeID"] = 2;
  set["setMenuProduct"] = "Cheeseburger,Kola";
  Json burger = item("Cheeseburger", 1, 0);
  burger["id"] = 101;
  burger["parentID"] = 100;
  burger["note"] = "az pişmiş";
  burger["labelProduct"] = "soğansız";
  burger["extraProduct"] = "cheddar";
  burger["cookTypeID"] = 2;
  burger["cookTypeName"] = "orta";
  Json cola = item("Kola", 1, 0);
  cola["id"] = 102;
  cola["parentID"] = 100;
  cola["labelProduct"] = "buzsuz";
  set["ordersItems"] = Json::array({burger, cola});
  Json o = order(1, 2);
  o["orderItems"] = Json::array({set, item("Ayran", 2, 30)});

  // Medium 80 mm, as the cook reads it.
  PrintOrder p = read(o);
  const Slip s = decode(kitchen::slip(p, kitchen::Variant::medium80));
  // The order matters to the reader: label, extra, cooking type and note stand under the member
  // they belong to, indented by three, before the next member starts.
  const std::vector<std::string> expected = {"1  BURGER MENU", " - 1  CHEESEBURGER", "   ! SOGANSIZ",
                                             "   + CHEDDAR",   "   + Pisirme:ORTA",  "   *** AZ PISMIS",
                                             " - 1  KOLA",     "   ! BUZSUZ"};
  const auto first = std::find(s.texts.begin(), s.texts.end(), expected[0]);
  ASSERT_NE(first, s.texts.end());
  // Keeps the copy below inside the slip if it ends early.
  ASSERT_GE(s.texts.end() - first, static_cast<std::ptrdiff_t>(expected.size()));
  // Compares a run of neighbouring lines, so an extra line in between, such as the members' names
  // from the set's text, fails as well.
  EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(expected.size())), expected);
  EXPECT_TRUE(s.has("2  AYRAN"));

  for (kitchen::Variant v :
       {kitchen::Variant::small58, kitchen::Variant::small72, kitchen::Variant::large72,
        kitchen::Variant::small80, kitchen::Variant::large80, kitchen::Variant::medium72}) {
    SCOPED_TRACE(kitchen::nameOf(v));
    PrintOrder q = read(o);
    const Slip k = decode(kitchen::slip(q, v));
    for (const char* line : {" - 1  CHEESEBURGER", "   ! SOGANSIZ", "   + Pisirme:ORTA", " - 1  KOLA"})
      EXPECT_TRUE(k.has(line)) << line;
    // The number of stars before a note differs between variants, so the prefix and the text are
    // looked for separately.
    EXPECT_TRUE(k.contains("   *") && k.contains(" AZ PISMIS"));
  }

  // The same members listed beside their set as well print once, where listed.
  Json flat = o;
  // The set still holds its members as sub-lines too, so each one reaches the slip by two routes
  // with the same id.
  flat["orderItems"] = Json::array({set, burger, cola});
  PrintOrder f = read(flat);
  const Slip fs = decode(kitchen::slip(f, kitchen::Variant::medium80));
  EXPECT_EQ(std::count_if(fs.texts.begin(), fs.texts.end(),
                          [](const std::string& t) { return t.find("CHEESEBURGER") != std::string::npos; }),
            1);

  // A set that names its members only in its text prints those names.
  Json named = set;
  // With no sub-lines left, the comma-separated text is the one source. It knows no quantities, so
  // the lines read " - KOLA" and not " - 1  KOLA".
  named["ordersItems"] = Json::array();
  Json byName = o;
  byName["orderItems"] = Json::array({named});
  PrintOrder n = read(byName);
  const Slip ns = decode(kitchen::slip(n, kitchen::Variant::medium80));
  EXPECT_TRUE(ns.has(" - CHEESEBURGER"));
  EXPECT_TRUE(ns.has(" - KOLA"));
}

TEST_F(SlipTemplates, FreeTextsWrapAtWordBoundariesOnEveryBill) {
  // Names, addresses and notes: every word reaches the paper whole, and no
  // text line is longer than its paper's line in its font and width.
  const std::string name = "Karışık Pizza Büyük Boy Ekstra Peynirli";
  const std::string address = "Atatürk Mahallesi Cumhuriyet Caddesi No 12 Daire 4 Kadıköy İstanbul";
  const std::string note = "Kapıda nakit ödeme yapılacak lütfen bozuk para getirin teşekkürler";
  const std::vector<std::string> words = {
      "KARISIK", "PIZZA",   "BUYUK",    "BOY",   "EKSTRA", "PEYNIRLI",  "MAHALLESI", "CUMHURIYET",
      "CADDESI", "KADIKOY", "ISTANBUL", "NAKIT", "ODEME",  "YAPILACAK", "BOZUK",     "TESEKKURLER"};
  for (int templ : {1, 2, 3})
    for (int column : {2, 3, 1}) {
      SCOPED_TRACE("template " + std::to_string(templ) + " column " + std::to_string(column));
      Json o = order(templ, column);
      o["orderItems"] = Json::array({item(name, 1, 120)});
      o["customerAddress"] = address;
      o["orderNote"] = note;
      PrintOrder p = read(o);
      const Slip s = decode(billSlip(p, job()));
      std::vector<std::string> printed;
      // Taken from the printer code's own geometry, so the limit below follows the paper of the
      // column size.
      const escpos::PaperGeometry geo = escpos::geometry(escpos::paperForColumnSizeId(column));
      for (const auto& l : s.r.lines) {
        for (const auto& seg : l.segments) {
          std::istringstream in(seg.text);
          for (std::string w; in >> w;) {
            // Brings all templates to one case, as some print addresses and notes as typed. The
            // cast keeps a byte above 127 from becoming a negative argument, which toupper does
            // not allow.
            for (char& ch : w) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            printed.push_back(w);
          }
          // Checks plain text lines that start at the left edge. In a row of several columns a
          // segment's length alone does not tell whether it fits.
          if (l.segments.size() == 1 && seg.position <= 0) {
            // Double-width characters take two places, so a line of 48 holds 24 of them. The max
            // guards against dividing by a width of 0.
            const int chars = (seg.font == 'B' ? geo.charsFontB : geo.charsFontA) / std::max(1, seg.width);
            EXPECT_LE(static_cast<int>(seg.text.size()), chars) << seg.text;
          }
        }
      }
      for (const std::string& w : words)
        EXPECT_NE(std::find(printed.begin(), printed.end(), w), printed.end()) << w;
    }
}
