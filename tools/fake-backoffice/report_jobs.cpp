/*
 * Builds fixed sample payloads for two kinds of e-document and two reports, and hands them to a
 * PrintRoutes as print jobs. The three builders take no state from anywhere and return a new value
 * per call, so a caller can alter one result without touching the next. Their figures are typed in
 * and mostly not computed, so related numbers have to be changed together. queueDemo joins the
 * builders to the queue, under consecutive ids.
 */
#include "report_jobs.h"

namespace reportjobs {

// Both arguments go into the document unchecked; the rest is constant. Lines and totals are
// finished text with a decimal comma, so nothing adds them up: 250,00 + 60,00 gives the 310,00,
// the VAT is the part contained in it (310 × 10 / 110 = 28,18), and the note spells the same 310
// in words. A new price means editing all of these.
rec::Json eDocument(int connectionType, const std::string& printerAddress) {
  return rec::Json{{"document_title", "e-Arşiv Fatura"},
                   {"printerConnectionType", connectionType},
                   {"qr_code", ""},
                   {"printerColumnSizeID", 2},
                   {"printerIPAddress", printerAddress},
                   {"gib_logo", ""},
                   {"logo", ""},
                   {"stamp", ""},
                   {"company",
                    {{"title", "Kestrun Lokanta A.Ş."},
                     {"mersisno", "0123456789000015"},
                     {"address", "Moda Cad. 12 Kadıköy"},
                     {"website", "www.kestrun.example"},
                     {"taxno", "1234567890"},
                     {"taxoffice", "Kadıköy"},
                     {"phone", "0216 000 00 00"}}},
                   {"customer",
                    {{"title", "Ayşe Yılmaz"},
                     {"address", ""},
                     {"phone", ""},
                     {"taxoffice", ""},
                     {"taxno", "11111111111"}}},
                   {"scenario", "EARSIVFATURA"},
                   {"customization_no", "TR1.2"},
                   {"document_type", "SATIŞ"},
                   {"document_no", "KES2024000000042"},
                   {"document_start_date", "05.03.2024 09:07"},
                   {"document_end_date", ""},
                   {"document_ettn", "f47ac10b-58cc-4372-a567-0e02b2c3d479"},
                   {"items", {"1 x Adana Kebap 250,00", "", "2 x Ayran 60,00"}},
                   {"items_sub_total", {"Ara Toplam 310,00", "KDV %10 28,18"}},
                   {"notes", {"Yalnız üç yüz on TL"}},
                   {"items_header", "Ürün / Tutar"}};
}

rec::Json xReport() {
  // begin and end are Json, not strings, so that a period can carry null as its end, as period 9
  // does while it is still open.
  auto period = [](int id, rec::Json begin, rec::Json end) {
    return rec::Json{{"workBegin", begin},    {"id", id},          {"workEnd", end},
                     {"companyID", 1},        {"createUserID", 1}, {"workBeginNote", nullptr},
                     {"workEndNote", nullptr}};
  };
  // Whole numbers and doubles are mixed (1500 beside 1500.0), and open accounts hold 0.1 + 0.2 as
  // a double gives it, so a reader must accept both number types and round for display. The
  // summary agrees with the lists: discount 12.5, account sales 100, collected 50. The extra brace
  // pair around a single row makes it an array of one object; without it the list would become a
  // plain object.
  return rec::Json{
      {"branchName", "Kadıköy Şube"},
      {"ozet",
       {{"adisyonSayisi", 42},
        {"kisiSayisi", 97},
        {"siparisSayisi", 120},
        {"toplamCiro", 1500},
        {"acikHesaplar", 0.30000000000000004},
        {"indirim", 12.5},
        {"complimentary", 0},
        {"toplamCariSatislar", 100.0},
        {"toplamIkram", 0.0},
        {"caridenTahsilatlar", 50.0},
        {"totalServiceFee", 0.0}}},
      {"aylar", {{{"ay", 3}, {"ciro", 1500.0}}}},
      {"periods",
       {period(7, "2024-03-05T08:00:00", "2024-03-06T02:00:00"),
        period(8, "2024-03-06T08:00:00", "2024-03-07T02:00:00"), period(9, "2024-03-07T08:00:00", nullptr)}},
      {"tahsilatOzeti", {{{"amount", 1000.0}, {"paymentTypeName", "Nakit"}}}},
      {"tahsilatDetayi", {{{"amount", 1000.0}, {"userName", "Ayşe"}, {"paymentTypeName", "Nakit"}}}},
      {"kategoriCiro", {{{"amount", 1234.56}, {"rate", 82.3}, {"name", "İçecekler"}}}},
      {"productCiro",
       {{{"amount", 250.0}, {"name", "Adana Kebap"}, {"qty", 2}, {"serviceTypeName", "Porsiyon"}}}},
      {"cashierReport", {{{"userName", "Ayşe Şahin"}, {"amount", 1500}}}},
      {"channel", {{{"amount", 1500.0}, {"rate", 100.0}, {"name", "Salon"}}}},
      {"subeCiro", {{{"qty", 42}, {"amount", 1500.0}, {"id", 1}, {"name", "Kadıköy"}}}},
      {"cari", {{{"name", "Çağlar Ltd."}, {"amount", 100.0}}}},
      {"caridenTahsilatlar", {{{"name", "Çağlar Ltd."}, {"amount", 50.0}}}},
      {"discount", {{{"userName", "Mehmet"}, {"payNote", "müdür"}, {"adisyonNo", 1042}, {"amount", 12.5}}}},
      {"printerDeviceName", nullptr}};
}

rec::Json summaryReport() {
  // Derives a day's guests and turnover from their parts, so these two cannot disagree: 30 adults
  // + 4 children give 34, card 1500.25 + cash 550.25 give 2050.5.
  auto day = [](const char* date, int dow, int adults, int children, int checks, double card, double cash) {
    return rec::Json{{"createDate", date},
                     {"dayOfTheWeek", dow},
                     {"adultPax", adults},
                     {"childPax", children},
                     {"totalPax", adults + children},
                     {"checksQuantity", checks},
                     {"creditCardAmount", card},
                     {"cashAmount", cash},
                     {"totalAmount", card + cash},
                     {"branchName", "Kadıköy"}};
  };
  // The totals are literals that must match the days below: 34 + 23 = 57 guests, 12 + 8 = 20
  // checks, 1200 + 2050.5 = 3250.5, and 3250.5 / 57 is the average, left unrounded.
  return rec::Json{{"reportParameter", "01.03.2024 - 31.03.2024"},
                   {"totalPax", 57},
                   {"totalChecksQuantity", 20},
                   {"totalAmount", 3250.5},
                   {"avaragePerPersonAmount", 57.026315789473685},
                   {"summary",
                    {day("2024-03-05T00:00:00", 2, 30, 4, 12, 0, 1200.0),
                     day("2024-11-12T00:00:00", 2, 20, 3, 8, 1500.25, 550.25)}}};
}

// Takes up four ids, firstId to firstId + 3: from 100 on, the summary report gets 103. Both
// e-documents have the same content and differ only in job kind and id.
void queueDemo(PrintRoutes& routes, int firstId) {
  routes.queue(firstId, "EBill", eDocument(2));
  routes.queue(firstId + 1, "EInvoice", eDocument(2));
  routes.queue(firstId + 2, "XReport", xReport());
  routes.queue(firstId + 3, "SummaryReport", summaryReport());
}

}  // namespace reportjobs
