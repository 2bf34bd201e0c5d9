/*
 * Turns the payload of a report job into one finished run of printer bytes and hands it to the
 * user's own printer. A job's print parses the payload, reads it into the report model, has the
 * slip function lay out the whole slip in memory and only then sends it, so a payload that cannot
 * be read fails before a byte goes out. The slip functions know nothing of jobs or printers: they
 * append to one buffer in paper order, so moving a statement moves the line on the slip. A section
 * whose list is empty still prints its title and its column heads, if it has any.
 */
#include "PrinterServices/ReportSlips.h"

#include <QString>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "Data/SlipText.h"
#include "Data/TillFigures.h"
#include "PrinterServices/SlipOutput.h"
#include "Session/Session.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "localization/AppLocalizations.h"

using escpos::Align;
using escpos::Column;
using escpos::Font;
using escpos::Style;

namespace reportslip {

std::string amount(double value) {
  return till::fixed2(value);
}

// Rounding goes through text: the value is printed with three decimals, read back and then
// shortened. So 0.1 + 0.2 becomes "0.300", reads back as 0.3 and prints as "0.3".
std::string quantity(double value) {
  // NaN and the infinities have no digits to print, so they count as 0 and show "0.0".
  if (!std::isfinite(value)) value = 0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.3f", value);
  double rounded = std::strtod(buf, nullptr);
  // -0.0004 prints as "-0.000" and reads back as negative zero. That compares equal to 0, so the
  // assignment replaces it and drops the sign.
  if (rounded == 0) rounded = 0;  // no "-0.0"
  return slip::shortest(rounded);
}

}  // namespace reportslip

namespace {

constexpr std::chrono::milliseconds kConnectTimeout{5000};

// A label of the language files, folded for the printer.
std::string lbl(const QString& text) {
  return slipout::fold(text.toStdString());
}

const Style kTitle = Style{}.aligned(Align::center).bolded().sized(2, 2);
const Style kSubtitle = Style{}.aligned(Align::center).bolded();
const Style kSection = Style{}.bolded().withFont(Font::a);
const Style kLeft = Style{}.withFont(Font::a);
const Style kRight = Style{}.aligned(Align::right).withFont(Font::a);

// Widths are shares of a row, not characters. The cells of each row in these slips add up to 12,
// for example 6+2+2+2 for a product and 2+1+2+1+2+2+2 for a day, so a wider cell must take its
// share from a neighbour, in the header and the data rows alike.
Column L(std::string text, int width) {
  return Column{std::move(text), width, kLeft};
}
Column R(std::string text, int width) {
  return Column{std::move(text), width, kRight};
}

std::string integer(std::int64_t v) {
  return std::to_string(v);
}

// The payload of a report job as a parsed document; a job without one fails.
rec::Document payload(const PrinterTask& job) {
  // Only an absent payload is refused here. The text "null" is a payload and passes, which the
  // summary report relies on. The exception leaves through the print coroutine to whoever awaits
  // it.
  if (!job.jobs) throw std::runtime_error("the report job has no payload");
  return rec::Document(*job.jobs);
}

// Sends the slip to the user's own printer; the connection stays open for
// the next slip to close.
QCoro::Task<void> sendToOwnPrinter(JobPrinting& printing, std::string key, escpos::Bytes slip) {
  auto target = slipout::userPrinter(kConnectTimeout);
  // Without a usable address the job is marked failed through printing and the coroutine ends
  // normally, so the caller sees no exception and nothing is sent.
  if (!target) {
    printing.fail("no usable printer address \"" + session().user().billPrinter.ipAddress +
                  "\" for the report");
    co_return;
  }
  co_await printing.send(std::move(key), std::move(*target), std::move(slip), escpos::CloseRule::keepOpen);
}

}  // namespace

escpos::Bytes xReportSlip(const XReports& x) {
  escpos::Generator gen(escpos::PaperSize::mm80);
  escpos::Bytes b;
  // Both helpers write into the shared buffer, so a call's place among the other appends decides
  // where its lines print.
  auto section = [&](const QString& title) {
    b += gen.text(lbl(title), kSection);
    b += gen.hr('-');
  };
  auto header = [&](std::vector<Column> cells) {
    b += gen.row(cells);
    b += gen.hr('-');
  };

  b += gen.beep(1, 1);
  b += gen.text(lbl(AppLocalizations::of("satis_raporlari")), kTitle);
  b += gen.text(slipout::fold(x.branchName), kTitle);
  // Only the first period is shown. The test also guards front(), which must not be called on an
  // empty list; without periods the date line is left out.
  if (!x.periods.empty()) {
    const Periods& p = x.periods.front();
    b += gen.text(dateToStringWithouthHour(p.workBegin) + " - " + dateToStringWithouthHour(p.workEnd),
                  kSubtitle);
  }
  b += gen.emptyLines(1);

  section(AppLocalizations::of("ozet"));
  const Ozet& o = x.ozet;
  b += gen.row({L(lbl(AppLocalizations::of("toplam_adisyon")), 6), R(integer(o.adisyonSayisi), 6)});
  b += gen.row({L(lbl(AppLocalizations::of("toplam_siparis_sayisi")), 6), R(integer(o.siparisSayisi), 6)});
  // From here on the summary holds money with two decimals; the two rows above are plain counts.
  b += gen.row(
      {L(lbl(AppLocalizations::of("toplam_acik_adisyonlar")), 6), R(reportslip::amount(o.acikHesaplar), 6)});
  b += gen.row({L(lbl(AppLocalizations::of("toplam_indirim")), 6), R(reportslip::amount(o.indirim), 6)});
  b += gen.row({L(lbl(AppLocalizations::of("toplam_ikram")), 6), R(reportslip::amount(o.complimentary), 6)});
  b += gen.row({L(lbl(AppLocalizations::of("toplam_ciro")), 6), R(reportslip::amount(o.toplamCiro), 6)});

  b += gen.emptyLines(1);
  section(AppLocalizations::of("kasiyer"));
  for (const CashierReport& c : x.cashierReport)
    b += gen.row({L(slipout::fold(c.userName), 6), R(reportslip::amount(c.amount), 6)});

  b += gen.emptyLines(1);
  section(AppLocalizations::of("urun_ciro"));
  header({L(lbl(AppLocalizations::of("urun_adi")), 6), L(lbl(AppLocalizations::of("birim")), 2),
          L(lbl(AppLocalizations::of("adet")), 2), R(lbl(AppLocalizations::of("tutar")), 2)});
  for (const ProductCiro& p : x.productCiro)
    b += gen.row({L(slipout::fold(p.name), 6), L(slipout::fold(p.serviceTypeName), 2),
                  L(reportslip::quantity(p.qty), 2), R(reportslip::amount(p.amount), 2)});

  b += gen.emptyLines(1);
  section(AppLocalizations::of("kategori_ciro"));
  header({L(lbl(AppLocalizations::of("kategori")), 6), R(lbl(AppLocalizations::of("tutar")), 6)});
  for (const KategoriCiro& k : x.kategoriCiro)
    b += gen.row({L(slipout::fold(k.name), 6), R(reportslip::amount(k.amount), 6)});

  b += gen.emptyLines(1);
  section(AppLocalizations::of("tahsilat_detay"));
  header({L(lbl(AppLocalizations::of("kullanici_adi")), 6), R(lbl(AppLocalizations::of("odeme_tipi")), 3),
          R(lbl(AppLocalizations::of("tutar")), 3)});
  for (const TahsilatDetayi& t : x.tahsilatDetayi)
    b += gen.row({L(slipout::fold(t.userName), 6), R(slipout::fold(t.paymentTypeName), 3),
                  R(reportslip::amount(t.amount), 3)});

  b += gen.emptyLines(1);
  section(AppLocalizations::of("tahsilat_ozeti"));
  header({L(lbl(AppLocalizations::of("odeme_tipi")), 6), R(lbl(AppLocalizations::of("tutar")), 6)});
  for (const TahsilatOzeti& t : x.tahsilatOzeti)
    b += gen.row({L(slipout::fold(t.paymentTypeName), 6), R(reportslip::amount(t.amount), 6)});

  b += gen.emptyLines(1);
  section(AppLocalizations::of("indirim"));
  header({L(lbl(AppLocalizations::of("kullanici_adi")), 6), R(lbl(AppLocalizations::of("adisyon_no")), 3),
          R(lbl(AppLocalizations::of("tutar")), 3)});
  for (const Discount& d : x.discount)
    b += gen.row(
        {L(slipout::fold(d.userName), 6), R(integer(d.adisyonNo), 3), R(reportslip::amount(d.amount), 3)});

  b += gen.emptyLines(1);
  section(AppLocalizations::of("cari"));
  header({L(lbl(AppLocalizations::of("kullanici_adi")), 9), R(lbl(AppLocalizations::of("tutar")), 3)});
  // Absent and zero differ: an amount of 0 prints "0.00", only a missing one leaves the cell
  // blank.
  for (const Cari& c : x.cari)  // an account without an amount shows an empty cell
    b += gen.row(
        {L(slipout::fold(c.name), 9), R(c.amount ? reportslip::amount(*c.amount) : std::string(), 3)});

  // The cutter sits above the print head, so the paper must move on before the cut or the last
  // lines would stay behind it.
  b += gen.feed(2);
  b += gen.cut(escpos::CutMode::partial);
  return b;
}

escpos::Bytes summaryReportSlip(const reports::SummaryReport& s) {
  escpos::Generator gen(escpos::PaperSize::mm80);
  escpos::Bytes b;
  b += gen.beep(1, 1);
  b += gen.text(lbl(AppLocalizations::of("ciro_raporu")), kTitle);
  if (s.reportParameter) b += gen.text(slipout::fold(s.reportParameter), kTitle);
  b += gen.emptyLines(1);

  b += gen.text(lbl(AppLocalizations::of("calisma_peryodu")), kSection);
  b += gen.hr('-');
  b += gen.row({L(lbl(AppLocalizations::of("tarih")), 2), L(lbl(AppLocalizations::of("gun")), 1),
                L(lbl(AppLocalizations::of("kisi")), 2), L(lbl(AppLocalizations::of("adisyon")), 1),
                R(lbl(AppLocalizations::of("kk")), 2), R(lbl(AppLocalizations::of("nakit")), 2),
                R(lbl(AppLocalizations::of("Toplam")), 2)});
  b += gen.hr('-');
  for (const reports::Summary& row : s.summary) {
    std::string day;  // a row without a date leaves its date cell empty
    // The date is optional and may be dereferenced only after this test. Day and month are written
    // without leading zeros or a year, so day 5 of month 3 gives "5.3".
    if (row.createDate) {
      const LocalFields f = localFields(*row.createDate);
      day = std::to_string(f.day) + "." + std::to_string(f.month);
    }
    // Adults and children share one cell: 4 and 1 print as "4/1". The weekday prints as the number
    // the report carries.
    b += gen.row({L(day, 2), L(integer(row.dayOfTheWeek), 1),
                  L(integer(row.adultPax) + "/" + integer(row.childPax), 2),
                  L(integer(row.checksQuantity), 1), R(reportslip::amount(row.creditCardAmount), 2),
                  R(reportslip::amount(row.cashAmount), 2), R(reportslip::amount(row.totalAmount), 2)});
  }
  b += gen.emptyLines(1);

  b += gen.text(lbl(AppLocalizations::of("ozet")), kSection);
  b += gen.hr('-');
  // The totals are taken from the report as they come and are not added up from the day rows, so
  // the two can differ if the payload does.
  b += gen.row({L(lbl(AppLocalizations::of("toplam_kisi")), 6), R(integer(s.totalPax), 6)});
  b += gen.row({L(lbl(AppLocalizations::of("toplam_adisyon")), 6), R(integer(s.totalChecksQuantity), 6)});
  b += gen.row({L(lbl(AppLocalizations::of("ortalama_kisi_basi")), 6),
                R(reportslip::amount(s.avaragePerPersonAmount), 6)});
  b += gen.row({L(lbl(AppLocalizations::of("toplam")), 6), R(reportslip::amount(s.totalAmount), 6)});
  b += gen.feed(2);
  b += gen.cut(escpos::CutMode::partial);
  return b;
}

QCoro::Task<void> XReportJob::print(JobPrinting& printing) {
  const rec::Document doc = payload(printing.job());
  // Checked before the model reads it, so that null, a list or a plain value fails with an error
  // naming the type found instead of reaching fromJson.
  if (!doc.root().is_object())
    throw rec::ReadError("XReports", std::string("expected object, got ") + rec::typeName(doc.root()));
  const escpos::Bytes slip = xReportSlip(XReports::fromJson(doc.root()));
  co_await sendToOwnPrinter(printing, "x-report", slip);
}

QCoro::Task<void> SummaryReportJob::print(JobPrinting& printing) {
  const rec::Document doc = payload(printing.job());
  // There is no object test here, unlike the sales report, because null is accepted: the root goes
  // to fromJson as it is.
  const escpos::Bytes slip = summaryReportSlip(reports::SummaryReport::fromJson(doc.root()));
  co_await sendToOwnPrinter(printing, "summary-report", slip);
}
