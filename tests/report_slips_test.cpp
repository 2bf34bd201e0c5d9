// The e-document and report jobs of the print server: their payload records,
// their slips decoded to text, and their printing against the fake back
// office, recording fake printers and the fake fiscal-register bridge.
#include <gtest/gtest.h>

#include <cstdio>

#include "CashRegister/cash_register_api.h"
#include "EscPosReader.h"
#include "FakeBridge.h"
#include "Models/EDocument/EDocument.h"
#include "Models/Reports/SummaryReport.h"
#include "Models/XReports.h"
#include "PrintJobFixture.h"
#include "PrinterServices/ReportSlips.h"
#include "PrinterServices/ebill/eBillPrint.h"
#include "PrinterServices/einvoice/einvoice_Print.h"
#include "localization/AppLocalizations.h"
#include "report_jobs.h"

using namespace kestrun::test;
using fakeprinter::FakePrinter;
using Lines = std::vector<std::string>;

namespace {

void useLanguage(const char* code) {
  AppLocalizations::setAssetRoot(QString(KESTRUN_SOURCE_DIR) + "/app/assets");
  ASSERT_TRUE(AppLocalizations::instance().load(code));
}

Lines render(const escpos::Bytes& bytes) {
  return fakeprinter::renderLines(
      fakeprinter::readEscPos(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
}

Lines renderReceived(const FakePrinter& printer) {
  const QByteArray& d = printer.connections().at(0).data;
  return fakeprinter::renderLines(fakeprinter::readEscPos(std::vector<std::uint8_t>(d.begin(), d.end())));
}

// Prints the lines so that a failing golden can be read (and copied).
std::string shown(const Lines& lines) {
  std::string out;
  for (const auto& l : lines) out += "\"" + l + "\",\n";
  return out;
}

EDocument readDoc(const rec::Json& j) {
  return readEDocument(j.dump());
}
XReports readX(const rec::Json& j) {
  return rec::read<XReports>(j.dump());
}
reports::SummaryReport readSummary(const rec::Json& j) {
  return rec::read<reports::SummaryReport>(j.dump());
}

}  // namespace

// ---------------------------------------------------------------- records

TEST(EDocumentRecord, EmptyPayloadGivesEveryDefault) {
  const EDocument d = readDoc(rec::Json::object());
  EXPECT_EQ(d.printerConnectionType, 0);
  EXPECT_EQ(d.connectionType(), EDocument::kSlip);
  EXPECT_TRUE(d.document_title.empty() && d.qr_code.empty() && d.printerIPAddress.empty() &&
              d.items_header.empty());
  EXPECT_TRUE(d.items.empty() && d.items_sub_total.empty() && d.notes.empty());
  EXPECT_EQ(d.company.toJson(), Title().toJson());
  EXPECT_EQ(d.customer.toJson(), Title().toJson());
}

TEST(EDocumentRecord, TypesAreCheckedKeyByKey) {
  struct Case {
    rec::Json payload;
    bool reads;
  };
  const std::vector<Case> cases{
      {{{"company", {{"taxno", 1234567890}}}}, false},
      {{{"company", {{"taxno", "1234567890"}}}}, true},
      {{{"printerColumnSizeID", 2}}, true},
      {{{"printerColumnSizeID", 2.0}}, true},
      {{{"printerColumnSizeID", "2"}}, false},
      {{{"printerColumnSizeID", nullptr}}, true},
      {{{"printerConnectionType", 2.0}}, false},
      {{{"printerConnectionType", 1}}, true},
      {{{"items", {"a", 3}}}, false},
      {{{"notes", "not a list"}}, false},
      {{{"customer", nullptr}}, true},
      {{{"customer", "Ayşe"}}, false},
  };
  for (const Case& c : cases) {
    if (c.reads)
      EXPECT_NO_THROW(readDoc(c.payload)) << c.payload.dump();
    else
      EXPECT_THROW(readDoc(c.payload), rec::ReadError) << c.payload.dump();
  }
  EXPECT_EQ(readDoc({{"company", {{"taxno", "1234567890"}}}}).company.taxno, "1234567890");
  EXPECT_THROW(readEDocument(std::string("[]")), rec::ReadError);
  EXPECT_THROW(readEDocument(std::string("{not json")), rec::ReadError);
  EXPECT_THROW(readEDocument(std::nullopt), std::runtime_error);

  // Keys read before a failing one keep their new values.
  EDocument d;
  rec::Document doc(R"({"document_title":"Fatura","printerConnectionType":1,"qr_code":5})");
  EXPECT_THROW(d.fromjsons(doc.root()), rec::ReadError);
  EXPECT_EQ(d.document_title, "Fatura");
  EXPECT_EQ(d.printerConnectionType, 1);
}

TEST(EDocumentRecord, ItemsKeepEmptyEntriesAndTheWriterKeepsEveryKey) {
  const EDocument d = readDoc(reportjobs::eDocument(1, "10.0.0.5:9100"));
  EXPECT_EQ(d.items, (std::vector<std::string>{"1 x Adana Kebap 250,00", "", "2 x Ayran 60,00"}));
  EXPECT_EQ(d.customer.title, "Ayşe Yılmaz");
  EXPECT_EQ(d.customer.website, "");
  rec::Json expected = reportjobs::eDocument(1, "10.0.0.5:9100");
  expected.erase("printerColumnSizeID");  // checked and dropped
  expected["customer"]["mersisno"] = "";
  expected["customer"]["website"] = "";
  const rec::Json written = d.toJson();
  for (const auto& [key, value] : expected.items()) {
    if (key == "customer" || key == "company") {
      for (const auto& [k, v] : value.items()) EXPECT_EQ(written[key][k], v) << key << "." << k;
    } else {
      EXPECT_EQ(written[key], value) << key;
    }
  }
  EXPECT_EQ(written.size(), expected.size());
}

TEST(XReportsRecord, ReadingRules) {
  const rec::Json ozet = reportjobs::xReport()["ozet"];
  const XReports only = readX({{"ozet", ozet}});
  EXPECT_EQ(only.branchName, "");
  EXPECT_TRUE(only.periods.empty() && only.cari.empty() && only.productCiro.empty() && only.discount.empty());
  EXPECT_FALSE(only.printerDeviceName);
  EXPECT_THROW(readX(rec::Json::object()), rec::ReadError);
  EXPECT_THROW(readX({{"ozet", nullptr}}), rec::ReadError);
  EXPECT_THROW(readX({{"ozet", rec::Json::array()}}), rec::ReadError);

  rec::Json zero = ozet;
  zero["toplamCiro"] = 0;
  EXPECT_EQ(readX({{"ozet", zero}}).ozet.toplamCiro, 0.0);
  zero["toplamCiro"] = 0.0;
  EXPECT_EQ(readX({{"ozet", zero}}).ozet.toplamCiro, 0.0);
  zero["toplamCiro"] = "0";
  EXPECT_THROW(readX({{"ozet", zero}}), rec::ReadError);
  zero = ozet;
  zero.erase("totalServiceFee");
  EXPECT_THROW(readX({{"ozet", zero}}), rec::ReadError);

  EXPECT_EQ(readX({{"ozet", ozet}, {"branchName", nullptr}}).branchName, "");
  const XReports cari = readX({{"ozet", ozet}, {"cari", {{{"name", "A"}}, {{"amount", 5}}}}});
  ASSERT_EQ(cari.cari.size(), 2u);
  EXPECT_EQ(cari.cari[0].name, "A");
  EXPECT_FALSE(cari.cari[0].amount);
  EXPECT_EQ(cari.cari[1].name, "");
  EXPECT_EQ(cari.cari[1].amount, 5.0);
  EXPECT_THROW(readX({{"ozet", ozet}, {"channel", {{{"amount", 1}, {"rate", 1}}}}}), rec::ReadError);
  const XReports kat = readX({{"ozet", ozet}, {"kategoriCiro", {{{"amount", 1}, {"rate", 1}}}}});
  ASSERT_EQ(kat.kategoriCiro.size(), 1u);
  EXPECT_FALSE(kat.kategoriCiro[0].name);
  EXPECT_THROW(readX({{"ozet", ozet}, {"aylar", {7}}}), rec::ReadError);  // an element that is no object
  EXPECT_THROW(readX({{"ozet", ozet}, {"discount", {{{"amount", 1}}}}}), rec::ReadError);

  const XReports p =
      readX({{"ozet", ozet},
             {"periods",
              {{{"id", 1}, {"companyID", 1}, {"createUserID", 1}, {"workEnd", "2024-03-06T02:00:00"}}}}});
  ASSERT_EQ(p.periods.size(), 1u);
  EXPECT_FALSE(p.periods[0].workBegin);
  EXPECT_TRUE(p.periods[0].workEnd);

  const XReports full = readX(reportjobs::xReport());
  EXPECT_EQ(full.periods.size(), 3u);
  EXPECT_EQ(full.channel.size(), 1u);
  EXPECT_EQ(full.subeCiro[0].qty, 42);
  std::vector<std::string> keys;
  const rec::Json written = full.toJson();
  for (const auto& [k, v] : written.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"printerDeviceName", "ozet", "aylar", "periods", "tahsilatOzeti",
                                            "tahsilatDetayi", "kategoriCiro", "productCiro", "cashierReport",
                                            "discount", "cari"}));
  EXPECT_EQ(full.toJson()["ozet"].size(), 11u);
}

TEST(SummaryReportRecord, ReadingRules) {
  const reports::SummaryReport none = readSummary(nullptr);
  EXPECT_FALSE(none.reportParameter);
  EXPECT_EQ(none.totalPax, 0);
  EXPECT_TRUE(none.summary.empty());
  EXPECT_THROW(readSummary("text"), rec::ReadError);

  rec::Json full = reportjobs::summaryReport();
  const reports::SummaryReport s = readSummary(full);
  EXPECT_EQ(s.reportParameter, "01.03.2024 - 31.03.2024");
  ASSERT_EQ(s.summary.size(), 2u);
  EXPECT_EQ(s.summary[0].creditCardAmount, 0.0);  // written as the integer 0
  EXPECT_EQ(s.summary[1].branchName, "Kadıköy");

  for (const char* key : {"totalPax", "totalChecksQuantity", "totalAmount", "avaragePerPersonAmount"}) {
    rec::Json broken = full;
    broken.erase(key);
    EXPECT_THROW(readSummary(broken), rec::ReadError) << key;
    broken[key] = nullptr;
    EXPECT_THROW(readSummary(broken), rec::ReadError) << key;
  }
  rec::Json row = full;
  row["summary"][0].erase("branchName");
  EXPECT_THROW(readSummary(row), rec::ReadError);
  row = full;
  row["summary"][0]["totalPax"] = 1.5;
  EXPECT_THROW(readSummary(row), rec::ReadError);
  row = full;
  row["summary"][0]["createDate"] = 20240305;  // not a text: the row has no date
  EXPECT_FALSE(readSummary(row).summary[0].createDate);
  row["summary"][0].erase("createDate");
  EXPECT_FALSE(readSummary(row).summary[0].createDate);

  std::vector<std::string> keys;
  const rec::Json written = s.toJson();
  for (const auto& [k, v] : written.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"totalPax", "totalChecksQuantity", "totalAmount",
                                            "avaragePerPersonAmount", "summary"}));
  EXPECT_EQ(s.toJson()["summary"][0].size(), 10u);
}

TEST(ReportNumbers, MoneyHasTwoDecimalsAndQuantitiesStayShort) {
  const std::vector<std::pair<double, std::string>> money{
      {1500, "1500.00"}, {12.5, "12.50"},   {0.30000000000000004, "0.30"},
      {0, "0.00"},       {-2.345, "-2.35"}, {0.125, "0.13"}};
  for (const auto& [v, text] : money) EXPECT_EQ(reportslip::amount(v), text) << v;
  const std::vector<std::pair<double, std::string>> qty{
      {2, "2.0"}, {1.25, "1.25"}, {0.1 + 0.2, "0.3"}, {-0.0001, "0.0"}};
  for (const auto& [v, text] : qty) EXPECT_EQ(reportslip::quantity(v), text) << v;
}

// ---------------------------------------------------------------- slips

TEST(ReportSlips, XReportGolden) {
  useLanguage("tr");
  const escpos::Bytes bytes = xReportSlip(readX(reportjobs::xReport()));
  const auto slip = fakeprinter::readEscPos(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_EQ(slip.events.front(), "beep 1 1");
  EXPECT_EQ(slip.events.back(), "cut partial");
  EXPECT_EQ(std::count(slip.events.begin(), slip.events.end(), "reset"), 0);
  EXPECT_EQ(std::find(slip.events.begin(), slip.events.end(), "feed 2") + 1, slip.events.end() - 1);
  const Lines lines = render(bytes);
  const Lines golden{
      "    Satis Raporlari",
      "      Kadikoy Sube",
      "            05.03.2024 - 06.03.2024",
      "",
      "Ozet",
      "------------------------------------------------",
      "Toplam Adisyon                                42",
      "Toplam Siparis Sayisi                       120",
      "Toplam Acik Adisyonlar                      0.30",
      "Toplam Indirim                            12.50",
      "Toplam Ikram                                0.00",
      "Toplam Ciro                              1500.00",
      "",
      "Kasiyer",
      "------------------------------------------------",
      "Ayse Sahin                               1500.00",
      "",
      "Urun Ciro",
      "------------------------------------------------",
      "Urun Adi                Birim   Adet      Tutar",
      "------------------------------------------------",
      "Adana Kebap             Porsiyo 2.0      250.00",
      "                        n",
      "",
      "Kategori Ciro",
      "------------------------------------------------",
      "Kategori                                  Tutar",
      "------------------------------------------------",
      "Icecekler                                1234.56",
      "",
      "Tahsilat Detayi",
      "------------------------------------------------",
      "Kullanici Adi            Odeme Tipi       Tutar",
      "------------------------------------------------",
      "Ayse                          Nakit      1000.00",
      "",
      "Tahsilat Ozeti",
      "------------------------------------------------",
      "Odeme Tipi                                Tutar",
      "------------------------------------------------",
      "Nakit                                    1000.00",
      "",
      "Indirim",
      "------------------------------------------------",
      "Kullanici Adi            Adisyon No       Tutar",
      "------------------------------------------------",
      "Mehmet                         1042       12.50",
      "",
      "Cari",
      "------------------------------------------------",
      "Kullanici Adi                             Tutar",
      "------------------------------------------------",
      "Caglar Ltd.                              100.00",
      "",
      "",
      "",
      "",
      "",
  };
  EXPECT_EQ(lines, golden) << shown(lines);
  // the title block is double size and bold; the period line bold, normal size
  EXPECT_EQ(slip.lines[0].segments[0].height, 2);
  EXPECT_TRUE(slip.lines[1].segments[0].bold);
  EXPECT_EQ(slip.lines[2].segments[0].height, 1);
  EXPECT_TRUE(slip.lines[2].segments[0].bold);
}

TEST(ReportSlips, XReportWithEmptyListsPrintsEverySectionHead) {
  useLanguage("tr");
  const Lines lines = render(xReportSlip(readX({{"ozet", reportjobs::xReport()["ozet"]}})));
  const Lines golden{
      "    Satis Raporlari",
      "",
      "",
      "Ozet",
      "------------------------------------------------",
      "Toplam Adisyon                                42",
      "Toplam Siparis Sayisi                       120",
      "Toplam Acik Adisyonlar                      0.30",
      "Toplam Indirim                            12.50",
      "Toplam Ikram                                0.00",
      "Toplam Ciro                              1500.00",
      "",
      "Kasiyer",
      "------------------------------------------------",
      "",
      "Urun Ciro",
      "------------------------------------------------",
      "Urun Adi                Birim   Adet      Tutar",
      "------------------------------------------------",
      "",
      "Kategori Ciro",
      "------------------------------------------------",
      "Kategori                                  Tutar",
      "------------------------------------------------",
      "",
      "Tahsilat Detayi",
      "------------------------------------------------",
      "Kullanici Adi            Odeme Tipi       Tutar",
      "------------------------------------------------",
      "",
      "Tahsilat Ozeti",
      "------------------------------------------------",
      "Odeme Tipi                                Tutar",
      "------------------------------------------------",
      "",
      "Indirim",
      "------------------------------------------------",
      "Kullanici Adi            Adisyon No       Tutar",
      "------------------------------------------------",
      "",
      "Cari",
      "------------------------------------------------",
      "Kullanici Adi                             Tutar",
      "------------------------------------------------",
      "",
      "",
      "",
      "",
      "",
  };
  EXPECT_EQ(lines, golden) << shown(lines);
}

TEST(ReportSlips, SummaryReportGoldens) {
  useLanguage("tr");
  const Lines empty = render(summaryReportSlip(readSummary(nullptr)));
  const Lines emptyGolden{
      "      Ciro Raporu",
      "",
      "Calisma Periyodu",
      "------------------------------------------------",
      "Tarih   Gun Kisi    Adi       KK  Nakit  TOPLAM",
      "                    syo",
      "                    n",
      "------------------------------------------------",
      "",
      "Ozet",
      "------------------------------------------------",
      "Toplam Kisi                                   0",
      "Toplam Adisyon                                0",
      "Ortalama Kisi Basi                          0.00",
      "Toplam                                      0.00",
      "",
      "",
      "",
      "",
      "",
  };
  EXPECT_EQ(empty, emptyGolden) << shown(empty);

  const Lines full = render(summaryReportSlip(readSummary(reportjobs::summaryReport())));
  const Lines fullGolden{
      "      Ciro Raporu",
      "01.03.2024 - 31.03.2024",
      "",
      "Calisma Periyodu",
      "------------------------------------------------",
      "Tarih   Gun Kisi    Adi       KK  Nakit  TOPLAM",
      "                    syo",
      "                    n",
      "------------------------------------------------",
      "5.3     2   30/4    12      0.00 1200.00 1200.00",
      "12.11   2   20/3    8    1500.25 550.25  2050.50",
      "",
      "Ozet",
      "------------------------------------------------",
      "Toplam Kisi                                   57",
      "Toplam Adisyon                                20",
      "Ortalama Kisi Basi                        57.03",
      "Toplam                                   3250.50",
      "",
      "",
      "",
      "",
      "",
  };
  EXPECT_EQ(full, fullGolden) << shown(full);
}

TEST(ReportSlips, RussianAndTurkishLabelsNeverStopASlip) {
  useLanguage("ru");
  EXPECT_NO_THROW(xReportSlip(readX(reportjobs::xReport())));
  EXPECT_NO_THROW(summaryReportSlip(readSummary(reportjobs::summaryReport())));
  useLanguage("tr");
}

TEST(EDocumentSlips, EBillType2Golden) {
  const EDocument doc = readDoc(reportjobs::eDocument(2));
  const escpos::Bytes bytes = eBillSlip(doc);
  const auto slip = fakeprinter::readEscPos(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  EXPECT_EQ(slip.events.front(), "reset");
  EXPECT_EQ(std::count_if(slip.events.begin(), slip.events.end(),
                          [](const std::string& e) { return e.rfind("beep", 0) == 0; }),
            0);
  const Lines lines = fakeprinter::renderLines(slip);
  const Lines golden{
      "         E-ARSIV FATURA",
      "KESTRUN LOKANTA A.S.",
      "MODA CAD. 12 KADIKOY",
      "0216 000 00 00",
      "WWW.KESTRUN.EXAMPLE",
      "KADIKOY",
      "1234567890",
      "0123456789000015",
      "----------------------------------------------------------------",
      "SAYIN",
      "AYSE YILMAZ",
      "11111111111",
      "----------------------------------------------------------------",
      "TR1.2",
      "EARSIVFATURA",
      "SATIS",
      "KES2024000000042",
      "05.03.2024 09:07",
      "",
      "F47AC10B-58CC-4372-A567-0E02B2C3D479",
      "----------------------------------------------------------------",
      "URUN / TUTAR",
      "----------------------------------------------------------------",
      "1 X ADANA KEBAP 250,00",
      "2 X AYRAN 60,00",
      "----------------------------------------------------------------",
      "                                               ARA TOPLAM 310,00",
      "                                                   KDV %10 28,18",
      "----------------------------------------------------------------",
      "YALNIZ UC YUZ ON TL",
      "",
      "",
      "",
      "",
      "",
  };
  EXPECT_EQ(lines, golden) << shown(lines);
  // font B from the title on
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(slip.lines[i].segments[0].font, 'B') << i;
  EXPECT_EQ(slip.lines[0].segments[0].width, 2);
  EXPECT_FALSE(slip.lines[0].segments[0].bold);
  EXPECT_TRUE(slip.lines[1].segments[0].bold);
}

TEST(EDocumentSlips, QrCodesAndPicturesOfBillAndInvoice) {
  rec::Json j = reportjobs::eDocument(2);
  j["qr_code"] = "https://ebelge.example/q?ettn=f47ac10b";
  j["gib_logo"] = "R0lGODlhAQABAAAAACw=";  // a GIF: neither PNG nor JPEG
  auto events = [](const escpos::Bytes& b) {
    return fakeprinter::readEscPos(std::vector<std::uint8_t>(b.begin(), b.end()));
  };
  const auto bill = events(eBillSlip(readDoc(j)));
  EXPECT_EQ(bill.events[1], "qr-size 4");
  EXPECT_TRUE(std::find(bill.events.begin(), bill.events.end(),
                        "qr-data https://ebelge.example/q?ettn=f47ac10b") != bill.events.end());
  // the logo that is no PNG or JPEG: one empty line of triple size before the title
  ASSERT_GE(bill.lines.size(), 2u);
  EXPECT_EQ(bill.lines[0].text(), "");
  EXPECT_EQ(bill.lines[0].segments.at(0).height, 3);
  EXPECT_EQ(bill.lines[1].text(), "E-ARSIV FATURA");

  // The invoice's QR code is a picture: plain text gives the empty triple line.
  const auto invoice = events(einvoiceSlip(readDoc(j)));
  EXPECT_TRUE(std::none_of(invoice.events.begin(), invoice.events.end(),
                           [](const std::string& e) { return e.rfind("qr", 0) == 0; }));
  EXPECT_EQ(invoice.lines[0].segments.at(0).height, 3);
  EXPECT_EQ(invoice.lines[1].segments.at(0).height, 3);
  EXPECT_EQ(invoice.lines[2].text(), "E-ARSIV FATURA");

  // A company with only a title: the bill goes straight to the rule, the
  // invoice prints seven empty lines first.
  rec::Json bare = reportjobs::eDocument(2);
  bare["company"] = {{"title", "Kestrun"}};
  const Lines billLines = render(eBillSlip(readDoc(bare)));
  const Lines invoiceLines = render(einvoiceSlip(readDoc(bare)));
  ASSERT_GE(billLines.size(), 3u);
  EXPECT_EQ(billLines[1], "KESTRUN");
  EXPECT_EQ(billLines[2], std::string(64, '-'));
  EXPECT_EQ(invoiceLines[1], "KESTRUN");
  EXPECT_EQ(Lines(invoiceLines.begin() + 2, invoiceLines.begin() + 9), Lines(7, ""));
  EXPECT_EQ(invoiceLines[9], std::string(64, '-'));
}

// ---------------------------------------------------------------- printing

class ReportJobTest : public PrintJobTest {
 protected:
  void SetUp() override {
    PrintJobTest::SetUp();
    useLanguage("tr");
  }
};

TEST_F(ReportJobTest, EBillSlipGoesToTheDocumentsPrinterOrTheOwnOneAndIsConfirmedOnce) {
  queue_->queue(61, "EBill", reportjobs::eDocument(2, addressOf(printerB)));
  queue_->queue(62, "EBill", reportjobs::eDocument(0));  // the user's own printer
  queue_->queue(63, "EBill", reportjobs::eDocument(3));  // no output of that type
  for (int i = 0; i < 3; ++i) message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 2; }));
  waitIdle();
  message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->fetches >= 4; }));
  waitIdle();
  EXPECT_EQ(queue_->completions, (std::vector<std::int64_t>{61, 62}));
  EXPECT_EQ(queue_->queued(), std::vector<int>{63});
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerA) == 1 && slipsOn(printerB) == 1; }));
  EXPECT_TRUE(printerB.connections()[0].closed) << "closed after a good send";
  EXPECT_EQ(renderReceived(printerB), render(eBillSlip(readDoc(reportjobs::eDocument(2)))));
  EXPECT_TRUE(office->seed().errorLogs.empty());
}

TEST_F(ReportJobTest, EBillType1GoesToTheBridgeAndARefusalComesBackAtTheNextFetch) {
  FakeBridge bridge;
  ASSERT_TRUE(bridge.start());
  cash_register_api::setPort(bridge.port());
  bridge.script("/api/Service/billprint", 200, FakeBridge::invalid(QStringLiteral("Yazarkasa meşgul")));
  queue_->queue(71, "EBill", reportjobs::eDocument(1));
  message();
  ASSERT_TRUE(pumpUntil([&] { return bridge.requestsTo("/api/Service/billprint").size() == 1; }));
  ASSERT_TRUE(pumpUntil([&] { return office->seed().errorLogs.size() == 1; }));
  waitIdle();
  EXPECT_TRUE(queue_->completions.empty());
  EXPECT_EQ(queue_->queued(), std::vector<int>{71});
  EXPECT_TRUE(session().printedTask().empty());

  message();  // the bridge prints it now
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 1; }));
  waitIdle();
  cash_register_api::setPort(0);
  const auto posts = bridge.requestsTo("/api/Service/billprint");
  ASSERT_EQ(posts.size(), 2u);
  EXPECT_EQ(posts[1].method, "POST");
  EXPECT_FALSE(posts[1].hasHeader("Authorization"));
  const rec::Json body = posts[1].json();
  EXPECT_EQ(body.value("document_no", ""), "KES2024000000042");
  EXPECT_EQ(body["customer"].value("title", ""), "Ayşe Yılmaz");
  EXPECT_EQ(body["items"].size(), 3u);
  EXPECT_EQ(queue_->completions, std::vector<std::int64_t>{71});
  EXPECT_EQ(slipsOn(printerA) + slipsOn(printerB), 0u);
}

TEST_F(ReportJobTest, EInvoiceUsesTheOwnPrinterAndABadAddressIsReleasedAndLogged) {
  session().editUser()->billPrinter.ipAddress = "127.0.0.1";  // no port
  queue_->queue(81, "EInvoice", reportjobs::eDocument(1, addressOf(printerB)));
  message();
  ASSERT_TRUE(pumpUntil([&] { return office->seed().errorLogs.size() == 1; }));
  waitIdle();
  EXPECT_TRUE(queue_->completions.empty());
  EXPECT_TRUE(session().printedTask().empty()) << "released for the next fetch";
  EXPECT_NE(office->seed().errorLogs[0].value("description", "").find("81"), std::string::npos);

  session().editUser()->billPrinter.ipAddress = addressOf(printerA);
  message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 1; }));
  waitIdle();
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerA) == 1 && printerA.connections()[0].closed; }));
  EXPECT_EQ(slipsOn(printerB), 0u) << "the document's printer is not used";
  EXPECT_EQ(renderReceived(printerA), render(einvoiceSlip(readDoc(reportjobs::eDocument(1)))));
}

TEST_F(ReportJobTest, XReportPrintsOnTheOwnPrinterAndABadPayloadStaysQueued) {
  queue_->queue(91, "XReport", reportjobs::xReport());
  queue_->queue(92, "XReport", rec::Json{{"branchName", "Moda"}});  // no summary
  queue_->queue(93, "XReport", rec::Json::array());                 // no object
  message();
  ASSERT_TRUE(
      pumpUntil([&] { return queue_->completions.size() == 1 && office->seed().errorLogs.size() == 2; }));
  waitIdle();
  EXPECT_EQ(queue_->completions, std::vector<std::int64_t>{91});
  EXPECT_EQ(queue_->queued(), (std::vector<int>{92, 93}));
  EXPECT_EQ(session().printedTask(), std::vector<std::int64_t>{91});
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerA) == 1 && printerA.received().size() > 100; }));
  EXPECT_EQ(renderReceived(printerA), render(xReportSlip(readX(reportjobs::xReport()))));
}

TEST_F(ReportJobTest, OverlappingFetchesPrintASummaryOnce) {
  queue_->queue(101, "SummaryReport", nullptr);
  for (int i = 0; i < 4; ++i) message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->completions.size() == 1; }));
  waitIdle();
  message();
  ASSERT_TRUE(pumpUntil([&] { return queue_->fetches >= 2; }));
  waitIdle();
  EXPECT_EQ(queue_->completions, std::vector<std::int64_t>{101});
  ASSERT_TRUE(pumpUntil([&] { return slipsOn(printerA) == 1 && printerA.received().size() > 100; }));
  EXPECT_EQ(slipsOn(printerA), 1u);
  EXPECT_EQ(renderReceived(printerA), render(summaryReportSlip(readSummary(nullptr))));
}

TEST_F(ReportJobTest, AConnectThatSucceedsWithAFailingSendIsNotConfirmed) {
  fakeprinter::StalledPrinter stalled;
  ASSERT_TRUE(stalled.ok());
  printerManager.tcp().setWriteTimeout(std::chrono::milliseconds(500));
  session().editUser()->billPrinter.ipAddress = "127.0.0.1:" + std::to_string(stalled.port());
  // A report far larger than what the socket buffers hold.
  rec::Json big = reportjobs::xReport();
  big["cashierReport"] = rec::Json::array();
  for (int i = 0; i < 150000; ++i)
    big["cashierReport"].push_back({{"userName", "Kasiyer " + std::to_string(i)}, {"amount", i}});
  queue_->queue(111, "XReport", big);
  message();
  ASSERT_TRUE(pumpUntil([&] { return office->seed().errorLogs.size() == 1; }, std::chrono::seconds(20)));
  waitIdle();
  EXPECT_TRUE(queue_->completions.empty());
  EXPECT_EQ(queue_->queued(), std::vector<int>{111});
  EXPECT_TRUE(std::find(session().printedTask().begin(), session().printedTask().end(), 111) ==
              session().printedTask().end());
  const std::string description = office->seed().errorLogs[0].value("description", "");
  // the printer was reached: not the report of a refused connect
  EXPECT_NE(description, "Yazıcı servisi bağlanamıyor");
  EXPECT_NE(description.find("print job 111"), std::string::npos) << description;
}
