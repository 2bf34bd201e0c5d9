// One table's check as the cashier meets it on paper: an 815.00 check (a
// hidden discount, 500 in cash and the rest by card), its bills and its
// kitchen slip fetched from the fake back office's print queue, printed on
// recording printers on 127.0.0.1 and read back with the ESC/POS reader.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "EscPosReader.h"
#include "FakePrinter.h"
#include "PrintJobFixture.h"
#include "localization/AppLocalizations.h"

using namespace kestrun::test;
using fakeprinter::FakePrinter;

namespace {

using Json = rec::Json;

Json line(const std::string& name, double quantity, double amount, const std::string& unit) {
  Json j{{"name", name},
         {"quantity", quantity},
         {"amount", amount},
         {"serviceTypeName", unit},
         {"ordersItems", Json::array()}};
  for (const char* key :
       {"categoryID", "orderItemStatusID", "langID", "id", "ordersID", "checkID", "companyID", "productID",
        "productPriceID", "parentID", "status", "cookTypeID", "serviceTypeID", "productPriceTagID"})
    j[key] = 0;
  j["productTypeID"] = 1;
  j["costAmount"] = 0.0;
  j["taxAmount"] = 0.0;
  return j;
}

// The lines of the check: 415 + 340 (a set of two members) + 75 = 830.
Json checkLines() {
  Json set = line("Kebap Menü", 1, 340, "Porsiyon");
  set["id"] = 200;
  set["productTypeID"] = 2;
  set["setMenuProduct"] = "Adana Dürüm,Ayran";
  Json wrap = line("Adana Dürüm", 1, 0, "Porsiyon");
  wrap["id"] = 201;
  wrap["parentID"] = 200;
  wrap["note"] = "acısız";
  wrap["cookTypeID"] = 3;
  wrap["cookTypeName"] = "iyi pişmiş";
  Json drink = line("Ayran", 1, 0, "Küçük");
  drink["id"] = 202;
  drink["parentID"] = 200;
  drink["labelProduct"] = "buzsuz";
  set["ordersItems"] = Json::array({wrap, drink});
  return Json::array({line("Adana Kebap", 1.5, 415, "Porsiyon"), set, line("Ayran", 2, 75, "Küçük")});
}

Json printOrder(const std::string& address, int templateId, int columnSize) {
  return Json{{"checksID", 7100},
              {"checkNo", 42},
              {"orderNo", 12},
              {"vendorType", 1},
              {"fontType", 2},
              {"minSlipY", 0},
              {"printerConnectionType", 2},
              {"billTemplateID", templateId},
              {"printerColumnSizeID", columnSize},
              {"printerIPAddress", address},
              {"tableName", "Salon 1"},
              {"userName", "Ayşe"},
              {"printerName", "Kasa"},
              {"dateTime", "2024-03-05T09:05:00"},
              {"orderItems", checkLines()}};
}

// The bill of the paid check: a hidden discount of 15, then 500 in cash and
// 315 by card; its VAT groups as the back office sums them (unrounded).
Json billOrder(const std::string& address, int templateId, int columnSize) {
  Json o = printOrder(address, templateId, columnSize);
  o["payment"] = Json{{"remainingAmount", 0.0},
                      {"totalAmount", 815.0},
                      {"paymentItem", Json::array({Json{{"paymentTypeID", 9}, {"amount", 15.0}},
                                                   Json{{"paymentTypeID", 1}, {"amount", 500.0}},
                                                   Json{{"paymentTypeID", 2}, {"amount", 315.0}}})}};
  o["checkSummaryProductGroup"] = Json::array({Json{{"productGroupName", "Yiyecek"},
                                                    {"kdvRate", 10.0},
                                                    {"amount", 755.0 / 1.1},
                                                    {"kdvSubjectVat", 755.0 - 755.0 / 1.1},
                                                    {"totalAmount", 755.0}},
                                               Json{{"productGroupName", "İçecek"},
                                                    {"kdvRate", 20.0},
                                                    {"amount", 60.0 / 1.2},
                                                    {"kdvSubjectVat", 60.0 - 60.0 / 1.2},
                                                    {"totalAmount", 60.0}}});
  return o;
}

fakeprinter::EscPosReading slipOn(const FakePrinter& p) {
  const QByteArray& data = p.connections().at(0).data;
  return fakeprinter::readEscPos(std::vector<std::uint8_t>(data.begin(), data.end()));
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The amounts of the "Toplam :" rows of a bill.
std::vector<std::string> totalsOf(const fakeprinter::EscPosReading& r) {
  std::vector<std::string> out;
  for (const auto& l : r.lines)
    if (l.segments.size() == 3 && l.segments[0].text == "Toplam" && l.segments[1].text == ":")
      out.push_back(l.segments[2].text);
  return out;
}

class PrintedSlipsTest : public PrintJobTest {
 protected:
  void SetUp() override {
    PrintJobTest::SetUp();
    AppLocalizations::setAssetRoot(QString(KESTRUN_SOURCE_DIR) + "/app/assets");
    ASSERT_TRUE(AppLocalizations::instance().load("tr"));
    for (FakePrinter* p : {&narrow, &kitchen}) ASSERT_TRUE(p->listen());
  }
  FakePrinter narrow, kitchen;  // 58 mm bill printer, kitchen printer
};

}  // namespace

TEST_F(PrintedSlipsTest, ThePaidCheckReadsAlikeOnEveryBillAndTheCookSeesTheSetsMembers) {
  // The standard bill at 80 and 58 mm, the mini bill at 80 mm; the kitchen
  // slip of the same lines.
  queue_->queue(301, "Bill",
                Json::array({billOrder(addressOf(printerA), 1, 2), billOrder(addressOf(printerB), 2, 2),
                             billOrder(addressOf(narrow), 1, 1)}));
  queue_->queue(302, "Order", Json::array({printOrder(addressOf(kitchen), 1, 2)}));
  message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 2; }))
      << "both jobs print and are confirmed";
  waitIdle();
  ASSERT_TRUE(pumpUntil([&] {
    return slipsOn(printerA) == 1 && slipsOn(printerB) == 1 && slipsOn(narrow) == 1 && slipsOn(kitchen) == 1;
  })) << "one slip on each printer";
  EXPECT_TRUE(office->seed().errorLogs.empty());

  // The same total on every bill: 830 less the hidden 15, which never shows.
  const auto standard80 = slipOn(printerA);
  const auto mini80 = slipOn(printerB);
  const auto standard58 = slipOn(narrow);
  for (const auto* bill : {&standard80, &mini80, &standard58}) {
    EXPECT_EQ(totalsOf(*bill), std::vector<std::string>{"815.00"});
    for (const auto& l : bill->lines) EXPECT_EQ(l.text().find("-15.00"), std::string::npos) << l.text();
  }

  // The VAT rows in 2 decimals, each group's figures on one printed line.
  struct Paper {
    const fakeprinter::EscPosReading* slip;
    fakeprinter::PaperText text;
    bool nameOnItsOwnLine;
  };
  for (const Paper& p : {Paper{&standard80, {558, 48, 64}, false}, Paper{&standard58, {372, 32, 42}, true}}) {
    SCOPED_TRACE(p.nameOnItsOwnLine ? "58 mm" : "80 mm");
    const auto printed = fakeprinter::renderLines(*p.slip, p.text);
    auto figures = [&](const std::string& name) {
      for (std::size_t i = 0; i < printed.size(); ++i)
        if (printed[i].rfind(name, 0) == 0) return words(p.nameOnItsOwnLine ? printed.at(i + 1) : printed[i]);
      return std::vector<std::string>{};
    };
    if (p.nameOnItsOwnLine) {
      EXPECT_EQ(figures("YIYECEK"), (std::vector<std::string>{"%10", "686.36", "68.64", "755.00"}));
      EXPECT_EQ(figures("ICECEK"), (std::vector<std::string>{"%20", "50.00", "10.00", "60.00"}));
    } else {
      EXPECT_EQ(figures("YIYECEK"),
                (std::vector<std::string>{"YIYECEK", "10.0", "686.36", "68.64", "755.00"}));
      EXPECT_EQ(figures("ICECEK"), (std::vector<std::string>{"ICECEK", "20.0", "50.00", "10.00", "60.00"}));
    }
    for (const auto& l : printed) EXPECT_EQ(l.find("686.3636"), std::string::npos) << l;
  }

  // The cook reads the set's members under it, indented, with their
  // cooking choice, note and label.
  std::vector<std::string> cook;
  for (const auto& l : slipOn(kitchen).lines) cook.push_back(l.text());
  // (The member's name wraps whole words under its start.)
  const std::vector<std::string> expected = {
      "1 PORSIYON KEBAP MENU", " - 1 PORSIYON ADANA", "              DURUM", "   + Pisirme:IYI PISMIS",
      "   *** ACISIZ",         " - 1 KUCUK AYRAN",    "   ! BUZSUZ"};
  const auto first = std::find(cook.begin(), cook.end(), expected[0]);
  ASSERT_NE(first, cook.end()) << ::testing::PrintToString(cook);
  ASSERT_GE(cook.end() - first, static_cast<std::ptrdiff_t>(expected.size()));
  EXPECT_EQ(std::vector<std::string>(first, first + static_cast<std::ptrdiff_t>(expected.size())), expected);
  EXPECT_NE(std::find(cook.begin(), cook.end(), "1.5 PORSIYON ADANA KEBAP"), cook.end());
  EXPECT_NE(std::find(cook.begin(), cook.end(), "2 KUCUK AYRAN"), cook.end());
}
