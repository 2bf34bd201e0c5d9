#include "PrinterServices/KitchenTemplates.h"

#include <optional>
#include <set>
#include <stdexcept>

#include "Data/SlipText.h"
#include "PrinterServices/ReturnOrderSlip.h"
#include "PrinterServices/SlipOutput.h"
#include "Utulity/CustomDateTimeConvert.h"

using escpos::Align;
using escpos::Bytes;
using escpos::Font;
using escpos::Generator;
using escpos::Style;

namespace kitchen {

namespace {

using slipout::caps;
using slipout::fold;
using slipout::label;

Style st(bool bold, Align align, int h, int w, std::optional<Font> font) {
  Style s = Style{}.bolded(bold).aligned(align).sized(h, w);
  s.font = font;
  return s;
}
constexpr Align L = Align::left;
constexpr Align C = Align::center;
constexpr Font A = Font::a;
constexpr Font B = Font::b;

// What sets the variants apart (sizes are height × width).
struct Layout {
  escpos::PaperSize paper;
  bool customerLine;
  bool threeDateLines;
  bool ruleAfterDate;
  bool narrowItemRule;  // no rule before the first entry or a set menu
  int itemRuleSize;     // size of the style set before the item rule
  int wrap;
  Style item, detail, minutes;
  Style release;     // the "!! Mars Bekle" line
  Style staticNote;  // the product content lines
  const char* notePrefix;
  bool firedInMinutesStyle;
  bool orderNoteInDetail;
  bool plainAdditions;  // additional products (type 5) in a plain item style
};

Layout layoutOf(Variant v) {
  const Style detail12A = st(false, L, 1, 2, A);
  const Style detail12B = st(false, L, 1, 2, B);
  const Style min12B = st(false, C, 1, 2, B);
  const Style unchanged = st(false, L, 1, 1, std::nullopt);
  switch (v) {
    case Variant::large80:
      return {escpos::PaperSize::mm80,
              true,
              false,
              true,
              false,
              2,
              17,
              st(true, L, 2, 2, A),
              detail12B,
              min12B,
              detail12B,
              detail12B,
              "*** ",
              false,
              false,
              false};
    case Variant::small80:
      return {escpos::PaperSize::mm80,
              true,
              false,
              false,
              false,
              1,
              34,
              st(true, L, 1, 1, A),
              st(false, L, 1, 1, A),
              st(false, C, 1, 1, A),
              st(false, C, 1, 1, A),
              unchanged,
              "*** ",
              true,
              false,
              false};
    case Variant::large72:
      return {escpos::PaperSize::mm72,
              false,
              false,
              true,
              true,
              2,
              14,
              st(true, L, 2, 2, B),
              detail12B,
              min12B,
              detail12B,
              detail12B,
              "*** ",
              false,
              false,
              false};
    case Variant::medium72:
      return {escpos::PaperSize::mm72,
              false,
              false,
              true,
              true,
              1,
              14,
              st(true, L, 1, 2, B),
              detail12B,
              min12B,
              detail12B,
              detail12B,
              "*** ",
              false,
              true,
              true};
    case Variant::small72:
      return {escpos::PaperSize::mm72,
              false,
              false,
              true,
              true,
              1,
              34,
              st(true, L, 1, 1, B),
              st(false, L, 1, 1, B),
              min12B,
              st(false, L, 1, 1, B),
              unchanged,
              "***** ",
              true,
              false,
              false};
    case Variant::small58:
      return {escpos::PaperSize::mm58,
              false,
              true,
              true,
              true,
              1,
              25,
              st(false, L, 1, 1, A),
              st(false, L, 1, 1, B),
              min12B,
              st(false, L, 1, 1, B),
              unchanged,
              "***** ",
              true,
              false,
              false};
    case Variant::medium80:
    default:
      return {escpos::PaperSize::mm80,
              true,
              false,
              true,
              false,
              1,
              17,
              st(true, L, 1, 2, A),
              detail12A,
              st(false, C, 1, 2, A),
              detail12A,
              detail12A,
              "*** ",
              false,
              false,
              false};
  }
}

}  // namespace

Variant variantOf(const PrintOrder& o) {
  if (o.printerColumnSizeID == 1) return Variant::small58;
  if (o.printerColumnSizeID == 3)
    return o.fontType == 2 ? Variant::medium72 : o.fontType == 3 ? Variant::large72 : Variant::small72;
  return o.fontType == 2 ? Variant::medium80 : o.fontType == 3 ? Variant::large80 : Variant::small80;
}

escpos::PaperSize paperOf(Variant v) {
  return layoutOf(v).paper;
}

const char* nameOf(Variant v) {
  switch (v) {
    case Variant::small58:
      return "Small 58 mm";
    case Variant::small72:
      return "Small 72 mm";
    case Variant::medium72:
      return "Medium 72 mm";
    case Variant::large72:
      return "Large 72 mm";
    case Variant::small80:
      return "Small 80 mm";
    case Variant::medium80:
      return "Medium 80 mm";
    case Variant::large80:
      return "Large 80 mm";
  }
  return "";
}

namespace {

// The lines of one entry and, indented under it, of its members (a set's
// contents, the lines added to it). `depth` 0 is an entry of the order.
// Members that the order also lists beside their parent (`listed` ids)
// print there, not twice.
void itemBlock(Bytes& b, Generator& gen, const Layout& k, OrdersItem& item, std::size_t depth,
               const std::set<std::int64_t>& listed) {
  if (item.productTypeID == 6) {
    b += gen.hr('=');
    return;
  }
  // Members are led by blanks; their details stand under the member's name.
  const std::string lead(depth == 0 ? 0 : 2 * (depth - 1), ' ');
  const std::string detailLead(depth == 0 ? 0 : 2 * (depth - 1) + 3, ' ');
  auto detail = [&](const std::string& mark, const std::string& text, const Style& style) {
    b += gen.paragraph(detailLead + mark + text, style, detailLead.size() + mark.size());
  };
  Style itemStyle = k.item;
  if ((k.plainAdditions && item.productTypeID == 5) || depth > 0) itemStyle.bold = false;
  b += depth == 0 ? Utulity::sentenceSeparation(item, k.wrap, gen, itemStyle)
                  : Utulity::sentenceSeparation(item, k.wrap, gen, itemStyle, lead, true);
  for (const std::string& e : splitList(item.labelProduct))
    if (!e.empty()) detail("! ", caps(e), k.detail);
  for (const std::string& e : splitList(item.extraProduct))
    if (!e.empty()) detail("+ ", caps(e), k.detail);
  if (item.cookTypeID > 0) detail("+ ", label("pisirme") + ":" + caps(item.cookTypeName), k.detail);
  if (!item.setMenuProduct.empty() && item.isReleaseOrder)
    b += gen.text(detailLead + "!! Mars Bekle " + std::to_string(item.releaseOrderMinute) + label("dk"),
                  k.release);
  if (!item.note.empty()) detail(k.notePrefix, caps(item.note), k.detail);
  if (item.staticOrderNote && !item.staticOrderNote->empty()) {
    b += gen.emptyLines(1);
    detail("", fold(label("urun_icerik") + " "), k.staticNote);
    detail("", caps(item.staticOrderNote), k.staticNote);
  }
  // The members: the lines under the item, or else the names its set lists.
  bool anyMember = false;
  for (OrdersItem& member : item.ordersItems) {
    if (member.id != 0 && listed.count(member.id)) continue;
    anyMember = true;
    itemBlock(b, gen, k, member, depth + 1, listed);
  }
  if (!anyMember && item.ordersItems.empty())
    for (const std::string& e : splitList(item.setMenuProduct))
      if (!e.empty())
        b += gen.paragraph(std::string(2 * depth, ' ') + " - " + caps(e), k.detail, 2 * depth + 3);
  if (item.isReleaseOrder) {
    if (item.fireUpUserID < 1) {
      b += gen.text(label("mars_icin_bekle"), k.item);
      b += gen.text(
          item.releaseOrderMinute != 0 ? std::to_string(item.releaseOrderMinute) + label("dk") : "Manuel",
          k.minutes);
    } else {
      b += gen.text(label("marsla"), k.firedInMinutesStyle ? k.minutes : k.item);
    }
    b += gen.emptyLines(1);
  }
}

}  // namespace

std::string orderHeading(const PrintOrder& o) {
  if (!o.tableName.empty()) return o.tableName;
  // No table: a package (a customer, an address or a platform) or a quick
  // sale, with its check number when the job has one.
  const bool package = !o.customerName.empty() || !o.customerAddress.empty() || !o.vendorName.empty();
  std::string head = label(package ? "paket" : "hizli_satis");
  const int number = o.checkNo > 0 ? o.checkNo : o.orderNo;
  if (number > 0) head += " #" + std::to_string(number);
  return head;
}

Bytes slip(PrintOrder& o, Variant v) {
  if (!o.dateTime) throw std::runtime_error("the order has no dateTime");
  const Layout k = layoutOf(v);
  Generator gen(k.paper);
  Bytes b = gen.reset();
  b += gen.beep(1, 9);
  b += gen.text(fold(o.printerName), st(true, C, 2, 2, std::nullopt));
  b += gen.emptyLines(1);
  b += gen.text("- " + caps(orderHeading(o)) + " -", st(true, C, 2, 2, A));
  // A package's customer tells it apart; a table's slip names it where the
  // layout has the line.
  if ((k.customerLine || o.tableName.empty()) && !o.customerName.empty())
    b += gen.text(fold(o.customerName), st(false, C, 2, 2, A));
  b += gen.emptyLines(1);
  const std::string time = returnOrderTime(*o.dateTime);
  const Style dateStyle = st(true, L, 1, 1, A);
  if (k.threeDateLines) {
    b += gen.text(time, dateStyle);
    b += gen.text(label("siparis_no") + " : " + std::to_string(o.orderNo), dateStyle);
    b += gen.text(caps(o.userName), dateStyle);
  } else {
    b += gen.text(time + " - " + std::to_string(o.orderNo) + " - " + caps(o.userName), dateStyle);
  }
  if (k.ruleAfterDate) b += gen.hr('-');

  std::set<std::int64_t> listed;
  for (const OrdersItem& item : o.orderItems)
    if (item.id != 0) listed.insert(item.id);
  for (std::size_t i = 0; i < o.orderItems.size(); ++i) {
    OrdersItem& item = o.orderItems[i];
    const bool rule = item.productTypeID != 6 && item.parentID == 0 &&
                      (!k.narrowItemRule || (i > 0 && item.productTypeID != 2));
    if (rule) {
      b += gen.setStyles(st(true, L, k.itemRuleSize, k.itemRuleSize, A));
      b += gen.hr('-');
    }
    itemBlock(b, gen, k, item, 0, listed);
  }
  if (!o.orderNote.empty()) b += gen.paragraph(caps(o.orderNote), k.orderNoteInDetail ? k.detail : k.item);
  if (o.scheduledDeliveryTime)
    b += gen.text(caps("DIKKAT TESLIM SAATI : " + HourString(o.scheduledDeliveryTime)), k.item);
  b += gen.feed(o.minSlipY);
  b += gen.cut(escpos::CutMode::partial);
  return b;
}

}  // namespace kitchen
