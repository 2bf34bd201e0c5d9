#include "PrinterServices/ebill/EDocumentSlip.h"

#include <QByteArray>
#include <QDebug>

#include "Data/SlipText.h"
#include "PrinterServices/SlipOutput.h"

using escpos::Align;
using escpos::Font;
using escpos::Style;

namespace edocslip {

namespace {

// A Base64 PNG or JPEG as a centred column image; nothing for broken Base64
// or a picture the decoders do not know.
escpos::Bytes columnImage(const std::string& base64, escpos::Generator& gen) {
  const auto decoded = QByteArray::fromBase64Encoding(
      QByteArray::fromRawData(base64.data(), static_cast<qsizetype>(base64.size())),
      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded || decoded.decoded.isEmpty()) return {};
  const std::span<const std::uint8_t> bytes(
      reinterpret_cast<const std::uint8_t*>(decoded.decoded.constData()),
      static_cast<std::size_t>(decoded.decoded.size()));
  std::optional<escpos::Image> image = escpos::decodePng(bytes);
  if (!image) image = escpos::decodeJpeg(bytes);
  if (!image) return {};
  try {
    return gen.image(*image);
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

escpos::Bytes build(const EDocument& d, Kind kind) {
  const bool invoice = kind == Kind::invoice;
  escpos::Generator gen(escpos::PaperSize::mm80);
  const Style plain{};
  const Style boldB = Style{}.bolded().withFont(Font::b);
  const Style lineB = Style{}.withFont(Font::b);
  auto line = [&](const std::string& text, const Style& style = Style{}) {
    return gen.text(slipout::caps(text), style);
  };

  escpos::Bytes b;
  b += gen.reset();
  if (!d.qr_code.empty()) {
    if (invoice) {
      b += Utulity::base_64_to_byte(d.qr_code, "", gen);
    } else {
      try {
        b += gen.qrcode(d.qr_code, 4);
      } catch (const std::exception& e) {
        qInfo().noquote() << "e-bill QR code left out:" << e.what();
      }
    }
  }
  if (!d.gib_logo.empty()) b += Utulity::base_64_to_byte(d.gib_logo, "", gen);
  b += line(d.document_title, Style{}.aligned(Align::center).sized(2, 2).withFont(Font::b));
  if (!d.logo.empty()) b += invoice ? Utulity::base_64_to_byte(d.logo, "", gen) : columnImage(d.logo, gen);
  if (!d.stamp.empty()) {
    b += columnImage(d.stamp, gen);
    if (invoice) b += gen.emptyLines(1);
  }

  b += line(d.company.title, boldB);
  if (invoice) {
    for (const std::string* t : {&d.company.address, &d.company.phone, &d.company.website})
      b += line(*t, plain);
    b += gen.emptyLines(1);
    for (const std::string* t : {&d.company.taxoffice, &d.company.taxno, &d.company.mersisno})
      b += line(*t, plain);
  } else {
    for (const std::string* t : {&d.company.address, &d.company.phone, &d.company.website,
                                 &d.company.taxoffice, &d.company.taxno, &d.company.mersisno})
      if (!t->empty()) b += line(*t, plain);
  }
  b += gen.hr('-');

  b += gen.text("SAYIN", boldB);
  b += line(d.customer.title, lineB);
  for (const std::string* t :
       {&d.customer.address, &d.customer.phone, &d.customer.taxoffice, &d.customer.taxno})
    if (!t->empty()) b += line(*t, plain);
  b += gen.hr('-');

  for (const std::string* t : {&d.customization_no, &d.scenario, &d.document_type, &d.document_no,
                               &d.document_start_date, &d.document_end_date, &d.document_ettn})
    b += line(*t, plain);
  b += gen.hr('-');
  b += line(d.items_header, plain);
  b += gen.hr('-');
  for (const std::string& t : d.items)
    if (!t.empty()) b += line(t, lineB);
  b += gen.hr('-');
  for (const std::string& t : d.items_sub_total)
    if (!t.empty()) b += line(t, Style{}.aligned(Align::right).withFont(Font::b));
  b += gen.hr('-');
  for (const std::string& t : d.notes)
    if (!t.empty()) b += line(t, plain);
  b += gen.feed(1);
  b += gen.cut(escpos::CutMode::partial);
  return b;
}

}  // namespace edocslip
