/*
 * Turns an order into the bytes of one of three customer bills for 58, 72 or 80 mm paper. Each
 * bill opens with head, appends its parts to one byte string in printing order and closes with
 * tail. The standard and mini bills take their amounts from totals, which sums the lines and
 * payments; the simple bill starts from the order's own total and has its own item printer. The
 * widths given to gen.row share a line of 12. An exception at any step drops the bytes built so
 * far, so the caller gets a whole bill or none.
 */
#include "PrinterServices/BillTemplates.h"

#include <cmath>
#include <stdexcept>

#include "Data/SlipText.h"
#include "PrinterServices/ReturnOrderSlip.h"
#include "PrinterServices/SlipOutput.h"
#include "Session/Session.h"
#include "Utulity/CustomDateTimeConvert.h"

using escpos::Align;
using escpos::Bytes;
using escpos::Column;
using escpos::Font;
using escpos::Generator;
using escpos::PaperSize;
using escpos::Style;

namespace bills {

namespace {

using slipout::caps;
using slipout::fold;
using slipout::label;

Style st(bool bold, Align align, int h = 1, int w = 1, std::optional<Font> font = std::nullopt) {
  Style s = Style{}.bolded(bold).aligned(align).sized(h, w);
  s.font = font;
  return s;
}
constexpr Align L = Align::left;
constexpr Align C = Align::center;
constexpr Align R = Align::right;
constexpr Font A = Font::a;
constexpr Font B = Font::b;

std::string money(double v) {
  return slip::fixed(v, 2);
}
std::string num(std::int64_t v) {
  return std::to_string(v);
}
// Compares the amounts as they would be printed, so a difference that two decimals do not show
// counts as none: 10.001 and 10.004 are both 10.00.
bool sameCent(double a, double b) {
  return money(a) == money(b);
}

// Starts at depth 1 and goes down while depth is below 3, so it adds up a line, its sub-lines and
// their sub-lines; anything deeper is not counted.
double linesTotal(const std::vector<OrdersItem>& lines, int depth) {
  double sum = 0;
  for (const OrdersItem& l : lines) {
    sum += l.amount;
    if (depth < 3) sum += linesTotal(l.ordersItems, depth + 1);
  }
  return sum;
}

std::string orderTime(const PrintOrder& o) {
  // The standard and mini bills need the time, so an order without one is refused before any bytes
  // are built.
  if (!o.dateTime) throw std::runtime_error("the order has no dateTime");
  return returnOrderTime(*o.dateTime);
}

Bytes head(Generator& gen, const PrintOrder& o) {
  // The reset comes first so that a style left by an earlier slip does not carry over into this
  // one.
  Bytes b = gen.reset();
  b += gen.beep(1, 1);
  b += Utulity::base_64_to_byte(o.logo, fold(session().user().branch.name), gen);
  return b;
}

Bytes tail(Generator& gen, int minSlipY) {
  // The feed moves the last printed lines past the cutter before the cut is made.
  Bytes b = gen.feed(minSlipY);
  b += gen.cut(escpos::CutMode::partial);
  return b;
}

Bytes barcode(Generator& gen, std::int64_t checksID, int height) {
  // The sign is dropped, so -42 and 42 give the same digits. More than 13 digits throw, which
  // refuses the whole bill and not just its barcode.
  const std::string digits = std::to_string(checksID < 0 ? -checksID : checksID);
  if (digits.size() > 13)
    throw std::runtime_error("check id " + digits + " is too long for an EAN-13 barcode");
  const std::vector<int> list = NumberToList::toList(digits);
  return gen.barcodeEan13(list, height);
}

// How many shares a divided bill prints on this paper: 2 up to 6, 5 or 4.
int lastShare(PaperSize p) {
  return p == PaperSize::mm80 ? 6 : p == PaperSize::mm72 ? 5 : 4;
}

// Each column is 10 characters wide in all three lines: a digit and 9 spaces, 8 dashes and 2
// spaces, an amount padded to 8 and 2 spaces. On 80 mm the five columns take 5 * 10 - 2 = 48
// characters. A total of 90 on 58 mm prints 45.00, 30.00 and 22.50 under 2, 3 and 4. Each share is
// rounded by itself, so three times 33.33 need not make up 100.
Bytes shares(Generator& gen, double total, PaperSize p) {
  std::string numbers, dashes, amounts;
  for (int n = 2; n <= lastShare(p); ++n) {
    if (n > 2) {
      numbers += "         ";
      dashes += "  ";
      amounts += "  ";
    }
    numbers += std::to_string(n);
    dashes += "--------";
    amounts += slip::padRight(money(total / n), 8);
  }
  Bytes b = gen.emptyLines(1);
  b += gen.text(numbers, st(true, L));
  b += gen.text(dashes);
  b += gen.text(amounts, st(true, L));
  return b;
}

// The service-fee row of three columns: the caption with its percentage
// takes two thirds of the line so that it never breaks (font B on 58 mm).
Bytes feeRow(Generator& gen, const std::string& caption, const std::string& amount, bool boldCaption,
             bool boldRest) {
  const Font f = gen.paper() == PaperSize::mm58 ? B : A;
  return gen.row({{caption, 8, st(boldCaption, L, 1, 1, f)},
                  {":", 1, st(boldRest, L, 1, 1, f)},
                  {amount, 3, st(boldRest, R, 1, 1, f)}});
}

std::vector<std::string> entries(const std::string& list) {
  std::vector<std::string> out;
  // Empty pieces are dropped, since each entry is printed as a paragraph of its own.
  for (const std::string& e : splitList(list))
    if (!e.empty()) out.push_back(e);
  return out;
}

}  // namespace

// Sorts the payments into three sums. Types 9 and 10 count as discounts: either goes into shown
// when its flag is set, a 9 without the flag goes into hidden, and a 10 without it into none. The
// other types go into payments. Lines of 100, a fee of 10, a hidden 9 of 5, a shown 10 of 3 and
// another payment of 50 give items 100, billSum 110, hidden 5, shown 3 and payments 50.
Totals totals(const PrintOrder& o, double serviceFee) {
  Totals t;
  t.items = linesTotal(o.orderItems, 1);
  t.billSum = t.items + (serviceFee > 0 ? serviceFee : 0);
  for (const PaymentItem& p : o.payment.paymentItem) {
    const bool discount = p.paymentTypeID == 9 || p.paymentTypeID == 10;
    if (p.paymentTypeID == 9 && !p.isShowDiscountsInCheck) t.hidden += p.amount;
    if (discount && p.isShowDiscountsInCheck) t.shown += p.amount;
    if (!discount) t.payments += p.amount;
  }
  return t;
}

// Answers an empty text when there is no percentage to print, and the callers then leave out the
// brackets. The test is written as a negation so that it also catches an items value that is not a
// number. A fee of 10 on items of 80 gives 10 * 100 / 80 = 12.5.
std::string feePercent(double fee, double items, bool withPoint) {
  if (!(items > 0) || !std::isfinite(fee)) return {};
  const double pct = fee * 100.0 / items;
  if (!std::isfinite(pct)) return {};
  // Rounding goes through the text: 1 on 3 is 33.333..., becomes "33.33", and reading that back
  // gives a value whose shortest form has no long tail.
  const std::string two = slip::fixed(pct, 2);
  if (withPoint) return slip::zeroCut(two);
  // The shortest form of the value rounded to the cent: 10 → "10", 12.5 → "12.5".
  return slip::zeroCut(slip::shortest(std::stod(two)));
}

// The widths of a row add up to 12 on each paper: 6 + 3 + 3 and 5 + 3 + 2 + 2. orderitem knows the
// narrow layout by its three entries, so a change in their number changes its choice of row as
// well.
std::vector<int> itemColumns(PaperSize paper) {
  if (paper == PaperSize::mm58) return {6, 3, 3};
  return {5, 3, 2, 2};
}

// Prints the items as rows and calls itself for their sub-items, which follow their parent
// directly and at the same widths, however deep they lie.
Bytes orderitem(const std::vector<OrdersItem>& items, Generator& gen) {
  Bytes b;
  const std::vector<int> w = itemColumns(gen.paper());
  const Style plainL = st(false, L);
  const Style plainR = st(false, R);
  for (const OrdersItem& item : items) {
    const std::string product =
        caps(item.isPrintCategory ? item.fullCategoryName + " " + item.name : item.name);
    const std::string quantity =
        fold(slip::zeroCut(slip::shortest(item.quantity)) + " " + item.serviceTypeName);
    // The unit price is worked back from the line's amount: 25.00 for a quantity of 2 gives 12.50.
    // An amount of 0 prints 0.00 without dividing, and an amount with a quantity of 0 leaves the
    // column blank, since there is nothing to divide by.
    std::string unit;
    if (item.amount == 0)
      unit = money(0);
    else if (item.quantity != 0)
      unit = money(item.amount / item.quantity);
    // Status 2 puts a word in place of the line's total; the unit price beside it stays as worked
    // out above.
    const std::string total = item.orderItemStatusID == 2 ? slip::upper(label("ikram")) : money(item.amount);
    if (w.size() == 3)  // narrow paper: the quantity and its unit lead the name
      b += gen.row({{quantity + " " + product, w[0], plainL}, {unit, w[1], plainR}, {total, w[2], plainR}});
    else
      b += gen.row(
          {{product, w[0], plainL}, {quantity, w[1], plainR}, {unit, w[2], plainR}, {total, w[3], plainR}});
    // The blank first column indents the addition under its product; 1 + 11 fills the line of 12,
    // as 2 + 10 does for the note.
    if (!item.extraProduct.empty())
      b += gen.row({{"", 1, plainL}, {"+ " + caps(item.extraProduct), 11, plainL}});
    if (!item.labelProduct.empty())
      b += gen.row({{"", 1, plainL}, {"+ " + caps(item.labelProduct), 11, plainL}});
    // The note wraps at word boundaries within its column.
    if (!item.note.empty()) b += gen.row({{"", 2, plainL}, {"***** " + caps(item.note), 10, plainL}});
    b += orderitem(item.ordersItems, gen);
  }
  return b;
}

namespace {

// The items' column titles; 58 mm paper has no column of its own for the
// quantity (it leads the name).
Bytes itemHeader(Generator& gen, PaperSize paper) {
  if (paper == PaperSize::mm58) {
    const std::vector<int> w = itemColumns(paper);
    return gen.row({{label("urun_adi"), w[0], st(false, L, 1, 1, B)},
                    {label("birim_fiyati"), w[1], st(false, R)},
                    {label("toplam"), w[2], st(false, R)}});
  }
  return gen.row({{label("urun_adi"), 6, st(false, L, 1, 1, A)},
                  {label("birim"), 2, st(false, R)},
                  {label("birim_fiyati"), 2, st(false, R)},
                  {label("toplam"), 2, st(false, R)}});
}

// The payments on a customer's account, each with the customer's name and
// phone; `bold` for the account line.
Bytes accountPayments(Generator& gen, const PrintOrder& o, bool bold) {
  Bytes b;
  for (const PaymentItem& p : o.payment.paymentItem) {
    // Only type 4 gets lines of its own here. These amounts are also part of the payments sum in
    // totals, so the payments line printed after this block includes them.
    if (p.paymentTypeID != 4) continue;
    b += gen.hr('-');
    b += gen.row({{label("cari"), 6, st(bold, L, 1, 1, A)}, {money(p.amount), 6, st(bold, R, 1, 1, A)}});
    b += gen.row({{fold(p.customerName), 6, st(false, L, 1, 1, A)},
                  {fold(p.customerPhone), 6, st(false, L, 1, 1, A)}});
  }
  return b;
}

// The exchange rates' block (80 mm paper): names, dashes and amounts in
// columns.
Bytes exchanges(Generator& gen, const PrintOrder& o) {
  std::string names, dashes, amounts;
  for (const Exchange& e : o.exchange) {
    names += fold(e.name) + "         ";
    dashes += "--------  ";
    amounts += slip::padRight(money(e.amount), 8);
  }
  Bytes b = gen.emptyLines(1);
  b += gen.text(names, st(true, L));
  b += gen.text(dashes, st(true, L));
  b += gen.text(amounts, st(true, L));
  return b;
}

// The VAT breakdown: per product group its rate, net amount, VAT and total,
// amounts with two decimals in columns wide enough for 99999.99. On 58 mm
// paper the group's name takes a line of its own above its figures.
Bytes vatRows(Generator& gen, const PrintOrder& o) {
  Bytes b;
  const Style left = st(false, L, 1, 1, B);
  const Style right = st(false, R, 1, 1, B);
  if (gen.paper() == PaperSize::mm58) {
    b += gen.row({{label("grup") + " / %", 3, left},
                  {label("urun"), 3, right},
                  {label("kdv"), 3, right},
                  {label("top"), 3, right}});
    for (const CheckSummaryProductGroup& g : o.checkSummaryProductGroup) {
      // A group without a name refuses the whole bill: the exception leaves this function and the
      // bill, and nothing built so far is handed on.
      if (!g.productGroupName) throw std::runtime_error("a VAT group of the order has no productGroupName");
      b += gen.paragraph(caps(g.productGroupName), left, 2);
      // Four columns of 3 stand under the four titles above; the rate takes the first one, since
      // the name has its own line.
      b += gen.row({{"%" + slip::zeroCut(slip::shortest(g.kdvRate)), 3, left},
                    {money(g.amount), 3, right},
                    {money(g.kdvSubjectVat), 3, right},
                    {money(g.totalAmount), 3, right}});
    }
    return b;
  }
  b += gen.row({{label("grup"), 4, left},
                {"%", 2, right},
                {label("urun"), 2, right},
                {label("kdv"), 2, right},
                {label("top"), 2, right}});
  for (const CheckSummaryProductGroup& g : o.checkSummaryProductGroup) {
    if (!g.productGroupName) throw std::runtime_error("a VAT group of the order has no productGroupName");
    b += gen.row({{caps(g.productGroupName), 4, left},
                  {slip::shortest(g.kdvRate), 2, st(false, R)},
                  {money(g.amount), 2, right},
                  {money(g.kdvSubjectVat), 2, right},
                  {money(g.totalAmount), 2, right}});
  }
  return b;
}

}  // namespace

// ------------------------------------------------------------ standard bill

Bytes standardBill(PrintOrder& o, const PrinterTask& job, PaperSize paper) {
  Generator gen(paper);
  const bool mm80 = paper == PaperSize::mm80;
  const bool mm58 = paper == PaperSize::mm58;
  // Time and totals are worked out before the first byte, so a missing dateTime stops the bill
  // here.
  const std::string time = orderTime(o);
  const Totals t = totals(o, job.serviceFee);
  Bytes b = head(gen, o);

  b += gen.emptyLines(1);
  b += gen.text(" - " + caps(o.tableName) + " - ", st(true, C, 2, 2, A));
  b += gen.emptyLines(1);
  if (mm58) {
    b += gen.text(time, st(true, L));
    b += gen.text(label("ads") + ": " + num(o.checkNo), st(true, L));
    b += gen.text(label("garson") + ": " + caps(o.userName), st(true, L));
  } else {
    b +=
        gen.text(time + " - " + label("ads") + ": " + num(o.checkNo) + " - " + caps(o.userName), st(true, L));
  }
  b += gen.hr('-');
  b += itemHeader(gen, paper);
  b += gen.hr('-');
  b += orderitem(o.orderItems, gen);

  if (job.serviceFee > 0) {
    // The percentage is of the lines alone, not of the total with the fee: 10 on lines of 100 is
    // 10 %, not 9.09 %.
    const std::string pct = feePercent(job.serviceFee, t.items, mm80);
    const std::string caption = label("servis_bedeli") + (pct.empty() ? std::string() : " (%" + pct + ")");
    if (mm80) {
      b += gen.row({{caption, 6, st(false, L, 1, 1, A)}, {money(job.serviceFee), 6, st(false, R, 1, 1, A)}});
    } else {
      b += gen.hr('=');
      b += feeRow(gen, caption, money(job.serviceFee), mm58, true);
    }
  }
  b += gen.hr('=');
  b += gen.row({{label("toplam"), 5, st(true, L, 2, 2, B)},
                {":", 1, st(true, L, 1, 1, B)},
                {money(t.printedTotal()), 6, st(true, R, 2, 2, B)}});
  if (t.shown > 0) {
    b += gen.hr('-');
    b += gen.row({{label("indirim"), 5, st(true, L, 1, 1, A)},
                  {":", 1, st(true, L, 1, 1, A)},
                  {"-" + money(t.shown), 6, st(true, R, 1, 1, A)}});
  }
  b += accountPayments(gen, o, true);
  if (t.payments > 0) {
    b += gen.hr('-');
    b += gen.row({{label("odemeler"), 5, st(true, L, 1, 1, A)},
                  {":", 1, st(true, L, 1, 1, A)},
                  {"-" + money(t.payments), 6, st(true, R, 1, 1, A)}});
  }
  // The balance is printed only when it differs from the payment's total in the printed cents.
  // With 100.00 still open of 100.00 the line is left out; with 60.00 open it is printed.
  if (!sameCent(o.payment.remainingAmount, o.payment.totalAmount)) {
    b += gen.hr('-');
    b += gen.row({{label("bakiye"), 5, st(true, L, 2, 2, B)},
                  {":", 1, st(true, L, 2, 2, B)},
                  {money(o.payment.remainingAmount), 6, st(true, R, 2, 2, B)}});
  }
  b += gen.hr('-');
  b += vatRows(gen, o);
  b += gen.emptyLines(1);
  if (mm80 && !o.exchange.empty()) {
    std::string names, dots, amounts;
    for (const Exchange& e : o.exchange) {
      names += slip::padRight(fold(e.name), 8);
      // The different padding lines the three rows up. Names and amounts are in font B at double
      // width, the dots in font A at single width. With the usual dot widths of 9 for B and 12 for
      // A, 8 * 18 = 144 dots equal 12 * 12 = 144.
      dots += slip::padRight(".....", 12);
      amounts += slip::padRight(money(e.amount), 8);
    }
    b += gen.emptyLines(1);
    b += gen.text(names, st(false, L, 2, 2, B));
    b += gen.text(dots, st(false, L, 1, 1, A));
    b += gen.text(amounts, st(false, L, 2, 2, B));
    b += gen.emptyLines(1);
  }
  // Vendor type 4 never prints the footer: it gets the delivery time in its place, or nothing when
  // no time is set.
  if (o.vendorType == 4) {
    if (o.scheduledDeliveryTime)
      b += gen.text(caps("!!DIKKAT TESLIM SAATI!!\n" + HourString(o.scheduledDeliveryTime)),
                    st(false, C, 2, 2, A));
  } else {
    b += gen.paragraph(caps(o.footer), st(false, C, 2, 1, A));
  }
  b += gen.emptyLines(1);
  const Style customer = st(false, L, 2, 2, B);
  auto customerLine = [&](const std::string& text) {
    b += gen.paragraph(text, customer);
    b += gen.emptyLines(1);
  };
  if (!o.customerName.empty()) customerLine(caps(o.customerName));
  if (!o.customerPhone.empty()) customerLine(fold(o.customerPhone));
  if (!o.customerAddress.empty()) customerLine(label("adres") + caps(o.customerAddress));
  if (!o.customerAddressDescription.empty())
    customerLine(label("adres_tarifi") + caps(o.customerAddressDescription));
  // A note that is absent and one that is empty both print nothing; the first test keeps the
  // second from reading an absent note.
  if (o.paymentNote && !o.paymentNote->empty()) customerLine(fold(o.paymentNote));
  if (!o.orderNote.empty()) b += gen.paragraph(caps(o.orderNote), st(false, L, 1, 1, A));
  if (o.vendorDeliveryStatusID == 6 || o.vendorDeliveryStatusID == 7)
    b += gen.text(label("siparis_iptal"), st(true, L, 2, 2, A));
  if (!o.customerAddress.empty()) b += gen.text(label("ads") + " : " + num(o.checkNo), st(true, C, 2, 2));
  if (o.vendorType == 2 || o.vendorType == 4) b += barcode(gen, o.checksID, 70);
  if (!o.billFooterNote.empty()) {
    b += gen.emptyLines(1);
    b += gen.paragraph(fold(o.billFooterNote), st(false, C));
  }
  // Divides the same amount that the total line shows, so that the shares fit the bill above them.
  if (o.isDivideBill) b += shares(gen, t.printedTotal(), paper);
  // A feed of 0 becomes 8, and the order itself is changed, so it keeps the 8 after this bill. The
  // mini and simple bills feed the order's value as it stands.
  if (o.minSlipY == 0) o.minSlipY = 8;
  b += tail(gen, o.minSlipY);
  return b;
}

// ---------------------------------------------------------------- mini bill

Bytes miniBill(PrintOrder& o, const PrinterTask& job, PaperSize paper) {
  Generator gen(paper);
  const bool mm80 = paper == PaperSize::mm80;
  const bool mm72 = paper == PaperSize::mm72;
  const bool mm58 = paper == PaperSize::mm58;
  const std::string time = orderTime(o);
  const Totals t = totals(o, job.serviceFee);
  Bytes b = head(gen, o);

  // Vendor type 3 gets its number in large type above everything else; the department's name goes
  // with it only on 80 mm, where the type is also larger.
  if (o.vendorType == 3) {
    if (mm80)
      b += gen.text(fold(o.departmentName) + "  #" + num(o.checkNo), st(false, C, 3, 3));
    else
      b += gen.text("#" + num(o.checkNo) + "#", st(false, C, 2, 2));
  }
  if (!o.customerName.empty()) b += gen.paragraph(fold(o.customerName), st(false, C, 2, 2, A));
  if (mm58) {
    b += gen.text(time + " - " + label("ads") + ": " + num(o.checkNo), st(false, L));
    b += gen.text(caps(o.userName), st(false, L));
  } else {
    b += gen.text(time + " - " + label("ads") + ": " + num(o.checkNo) + " - " + caps(o.userName),
                  st(false, L));
  }
  b += gen.hr('-');
  b += itemHeader(gen, paper);
  b += gen.hr('-');
  b += orderitem(o.orderItems, gen);
  if (job.serviceFee > 0) {
    // On 80 mm the fee follows the items directly; narrower paper sets it apart with a line first.
    if (!mm80) b += gen.hr('=');
    const std::string pct = feePercent(job.serviceFee, t.items, mm80);
    b += feeRow(gen, label("servis_bedeli") + (pct.empty() ? std::string() : " (%" + pct + ")"),
                money(job.serviceFee), false, false);
  }
  b += gen.hr('=');
  b += gen.row({{label("toplam"), 5, st(true, L, 2, 2, B)},
                {":", 1, st(true, L, 2, 2, B)},
                {money(t.printedTotal()), 6, st(false, R, 2, 2, B)}});
  if (t.shown > 0) {
    b += gen.hr('-');
    b += gen.row({{label("indirim"), 5, st(false, L, 1, 1, A)},
                  {":", 1, st(false, L, 1, 1, A)},
                  {"-" + money(t.shown), 6, st(true, R, 1, 1, A)}});
  }
  b += accountPayments(gen, o, false);
  if (t.payments > 0) {
    b += gen.hr('-');
    b += gen.row({{label("odemeler"), 5, st(false, L, 1, 1, A)},
                  {":", 1, st(false, L, 1, 1, A)},
                  {"-" + money(t.payments), 6, st(false, R, 1, 1, A)}});
  }
  // Same test as on the standard bill: an untouched total is not repeated as a balance.
  if (!sameCent(o.payment.remainingAmount, o.payment.totalAmount)) {
    b += gen.hr('-');
    b += gen.row({{label("bakiye"), 5, st(false, L, 1, 1, A)},
                  {":", 1, st(false, L, 1, 1, A)},
                  {money(o.payment.remainingAmount), 6, st(true, R, 1, 1, A)}});
  }
  b += gen.emptyLines(1);
  if (o.vendorType == 4) {
    if (o.scheduledDeliveryTime)
      b += gen.text(caps("!!DIKKAT TESLIM SAATI!!\n" + HourString(o.scheduledDeliveryTime)),
                    st(false, C, 1, 1, A));
  } else if (mm72) {
    b += gen.row({{caps(o.footer), 12, st(false, L, 2, 2, A)}});
  } else {
    b += gen.paragraph(caps(o.footer), st(false, C, 1, 1, A));
  }
  b += gen.emptyLines(1);
  b += gen.text(" - " + caps(o.tableName) + " - ", st(true, C, 1, 1, A));
  const Style line = st(false, L, 1, 1, A);
  if (!o.customerPhone.empty()) b += gen.paragraph(fold(o.customerPhone), line);
  if (!o.customerAddress.empty()) b += gen.paragraph(label("adres") + caps(o.customerAddress), line);
  if (!o.customerAddressDescription.empty())
    b += gen.paragraph(label("adres_tarifi") + caps(o.customerAddressDescription), line);
  if (!o.paymentNote || !o.paymentNote->empty()) b += gen.paragraph(fold(o.paymentNote), line);
  if (!o.orderNote.empty()) b += gen.paragraph(caps(o.orderNote), line);
  if (o.vendorDeliveryStatusID == 6 || o.vendorDeliveryStatusID == 7)
    b += gen.text(label("siparis_iptal"), st(true, L, 2, 2, A));
  if (!o.customerAddress.empty()) b += gen.text(label("ads") + " : " + num(o.checkNo), st(false, C));
  if (o.vendorType == 2 || o.vendorType == 4) b += barcode(gen, o.checksID, 40);
  if (!o.billFooterNote.empty()) {
    b += gen.emptyLines(1);
    if (mm72)
      b += gen.row({{fold(o.billFooterNote), 12, st(true, C, 1, 1, A)}});
    else
      b += gen.paragraph(fold(o.billFooterNote), st(false, C));
  }
  // The shares come before the exchange rates here and in the simple bill, whereas the standard
  // bill prints the rates much earlier, under the VAT rows.
  if (o.isDivideBill) b += shares(gen, t.printedTotal(), paper);
  if (mm80 && !o.exchange.empty()) b += exchanges(gen, o);
  b += tail(gen, o.minSlipY);
  return b;
}

// -------------------------------------------------------------- simple bill

namespace {

// Character counts for the simple bill's lines. An item's text is padded to padded and its amount
// takes 7 more, so 58 mm uses 24 + 7 = 31 of 32 characters and 80 mm 38 + 7 = 45 of 48. The
// address has 12 characters of caption before addressChunk: 12 + 20 = 32 on 58 mm, 12 + 35 = 47 on
// 80 mm. A wider value has to keep these sums within the line.
struct SimpleWidths {
  std::size_t nameChars, padded, rule;
  int decimals;
  std::size_t addressChunk;
};
SimpleWidths simpleWidths(PaperSize p) {
  switch (p) {
    case PaperSize::mm58:
      return {15, 24, 32, 2, 20};
    case PaperSize::mm72:
      return {22, 33, 48, 2, 30};
    default:
      return {28, 38, 48, 2, 35};
  }
}

}  // namespace

// Prints the simple bill's items and their sub-items, passing each item's product id down as the
// parent's. The items are taken by reference and their names are replaced by the folded ones, so
// the order is changed after this call.
Bytes printOrderItem(std::vector<OrdersItem>& items, Generator& gen, std::int64_t parentProductId) {
  const SimpleWidths w = simpleWidths(gen.paper());
  Bytes b;
  for (OrdersItem& item : items) {
    item.name = fold(item.name);
    b += gen.reset();
    const std::string unit = fold(item.serviceTypeName);
    // The name's words wrap within the name's width; a continuation starts
    // under the quantity's end.
    const std::vector<std::string> pieces = escpos::wrapWords(item.name, w.nameChars);
    const std::string firstPart = pieces.empty() ? std::string() : pieces[0];
    // A quantity of 2 with the unit Adet and the name Lahmacun gives "2 ADET  x LAHMACUN", filled
    // with spaces to the padded width so that the amounts stand in one column.
    std::string main = slip::padRight(
        slip::upper(slip::zeroCut(slip::shortest(item.quantity)) + " " + unit + " " + " x " + firstPart),
        w.padded);
    // A line whose amount is not above zero is printed without a figure.
    if (item.amount > 0) main += slip::padLeft(slip::fixed(item.amount, w.decimals), 7);
    b += gen.text(main, st(true, L));
    for (std::size_t i = 1; i < pieces.size(); ++i)
      b += gen.text(
          std::string(unit.size() + slip::shortest(item.quantity).size(), ' ') + slip::upper(pieces[i]),
          st(true, L));
    for (const std::string* list : {&item.extraProduct, &item.labelProduct})
      for (const std::string& e : entries(*list)) b += gen.paragraph(fold(e), st(false, L));
    if (!item.note.empty()) b += gen.paragraph(fold(item.note), st(false, L));
    for (const std::string& e : entries(item.setMenuProduct)) b += gen.paragraph(fold(e), st(false, L));
    b += printOrderItem(item.ordersItems, gen, item.productID);
    // The dashes close an item only after its sub-items are printed. An item with a parentID, or
    // with the same product id as its parent, gets none, which keeps it in one block with what
    // follows.
    if (item.productID != parentProductId && item.parentID == 0) b += gen.hr('-');
  }
  return b;
}

Bytes simpleBill(PrintOrder& o, const PrinterTask&, PaperSize paper) {
  Generator gen(paper);
  const bool mm80 = paper == PaperSize::mm80;
  const bool mm72 = paper == PaperSize::mm72;
  const bool mm58 = paper == PaperSize::mm58;
  const SimpleWidths w = simpleWidths(paper);
  // All payments count as paid here, types 9 and 10 included, and they come off the order's own
  // totalAmount rather than a sum of the lines: 150 with payments of 100 leaves 50 to collect.
  double paid = 0;
  for (const PaymentItem& p : o.payment.paymentItem) paid += p.amount;
  const double toCollect = o.payment.totalAmount - paid;
  Bytes b = head(gen, o);

  if (o.vendorDeliveryStatusID == 6 || o.vendorDeliveryStatusID == 7) {
    b += gen.text("******IPTAL******", st(true, C, 2, 2, B));
    b += gen.emptyLines(1);
  }
  // A 0 is put behind the check's id, so 123 is encoded as 1230; whatever reads the code has to
  // expect the extra digit.
  if (o.isPrintQRCodeChecksID) b += gen.qrcode(num(o.checksID) + "0", 7);
  const std::string hour = HourString(o.dateTime);
  // At double width a character takes two places. On 58 mm 10 + 6 characters fill all 32, and on
  // 80 mm 10 + 13 take 46 of 48.
  b += gen.text(slip::padRight("#" + num(o.checkNo), mm72 ? 7 : 10) + slip::padLeft(hour, mm58 ? 6 : 13),
                st(true, L, 2, 2));
  b += gen.emptyLines(1);
  if (mm58) {
    b += gen.text("Tahsil Edilecek :  " + slip::padLeft(money(toCollect) + "TL", 3), st(true, L, 1, 1, A));
  } else {
    b += gen.text("Tahsil Edilecek:" + slip::padLeft(fold(money(toCollect) + " TL"), 14),
                  st(false, L, 2, 2, B));
  }
  b += gen.reset();
  b += gen.emptyLines(1);
  const Style bold = st(true, L);
  const Style plain = st(false, L);
  const std::string method = fold(o.paymentRequestTypeName);
  if (mm72) {
    b += gen.text(slip::padRight("#Odeme", 10) + ":" + slip::padRight(method, 15) +
                      slip::padLeft(fold("Tutar :" + money(toCollect) + " TL"), 14),
                  bold);
  } else {
    b += gen.text(slip::padRight(mm58 ? "#Odeme" : "Odeme", 10) + ": " + slip::padRight(method, 17), bold);
    // On 58 mm the line above already holds 10 + 2 + 17 = 29 of 32 characters, so the amount gets
    // its own line. The 72 mm line carries it beside the method, and 80 mm shows it only in the
    // large line further up.
    if (mm58) b += gen.text(fold(slip::padRight("Tutar ", 10) + ": " + money(toCollect) + "TL"), bold);
  }
  b += gen.text(slip::padRight("Kanal", 10) + (mm72 ? ":" : ": ") + fold(o.vendorIntegrationName), bold);
  if (!mm58) b += gen.text(slip::padRight("Sip.Sayisi", 10) + ": " + num(o.orderCount), bold);
  b += gen.text(slip::padRight("MUSTERI", 10) + ": " + fold(o.customerName), bold);
  if (mm72) {
    std::vector<std::string> phones = splitList(o.customerPhone);
    // One empty entry keeps the TEL line on the slip when there is no phone, as on the other
    // papers.
    if (phones.empty()) phones.push_back("");
    for (const std::string& phone : phones)
      b += gen.text(slip::padRight("TEL", 10) + ": " + fold(phone), plain);
  } else {
    b += gen.text(slip::padRight("TEL", 10) + ": " + fold(o.customerPhone), plain);
  }
  // The address's words wrap in chunks under the first line's value.
  const std::vector<std::string> address = escpos::wrapWords(fold(o.customerAddress), w.addressChunk);
  b += gen.text(slip::padRight("ADRES", 10) + ": " + (address.empty() ? std::string() : address[0]), plain);
  // The 12 spaces match the caption: ADRES padded to 10 and the two characters after it.
  for (std::size_t j = 1; j < address.size(); ++j) b += gen.text(std::string(12, ' ') + address[j], plain);
  b += gen.text(slip::padRight("TARIF", 10) + ": " + fold(o.customerAddressDescription), plain);
  if (o.scheduledDeliveryTime) {
    b += gen.text("DIKKAT TESLIM SAATI : " + HourString(o.scheduledDeliveryTime), st(true, C, 2, 2, B));
    b += gen.emptyLines(1);
    // Drops the large centred style of the delivery time before the item list begins.
    b += gen.reset();
  }
  // Payment lines fit the line of the paper (48 characters, 32 on 58 mm).
  const std::size_t payLeft = mm58 ? 20 : 30;
  const std::size_t payRight = mm58 ? 12 : 18;
  if (mm58)
    b += gen.text(slip::padRight("URUN", 16) + slip::padLeft("TUTAR", 12), bold);
  else
    b += gen.text(slip::padRight("URUN", mm72 ? 24 : 30) + slip::padLeft("TUTAR", 18), bold);
  b += gen.hr('=');
  // The top items have no parent product, which the 0 stands for.
  b += printOrderItem(o.orderItems, gen, 0);
  // The list and its sum appear only when something was paid; the lines then include each payment
  // that was taken off the amount to collect.
  if (paid > 0) {
    if (mm58) b += gen.emptyLines(1);
    for (const PaymentItem& p : o.payment.paymentItem)
      b += gen.text(
          slip::padRight(fold(p.paymentTypeName), payLeft) + slip::padLeft(money(p.amount), payRight), bold);
    if (mm72) b += gen.emptyLines(1);
    b += gen.text(slip::padRight("TOPLAM ODENEN", payLeft) + slip::padLeft(money(paid), payRight), bold);
  }
  b += gen.emptyLines(1);
  b += gen.text("#" + fold(o.vendorCheckNo), mm80 ? st(false, L, 2, 2) : st(false, L));
  b += gen.paragraph(fold(o.orderNote), plain);
  b += gen.paragraph(fold(o.paymentNote), plain);
  if (!o.customerAddress.empty())
    b += gen.text(dateToStringWithouthHour(o.dateTime) + " " + label("ads") + " : " + num(o.checkNo),
                  st(false, C));
  if (o.vendorType == 2 || o.vendorType == 4) b += barcode(gen, o.checksID, 40);
  if (!o.billFooterNote.empty()) {
    b += gen.emptyLines(1);
    b += gen.paragraph(fold(o.billFooterNote), st(false, C));
  }
  // Divides what is still to be collected, not the order's total: with 50 open of 150, two people
  // see 25.00 each.
  if (o.isDivideBill) b += shares(gen, toCollect, paper);
  if (mm80 && !o.exchange.empty()) b += exchanges(gen, o);
  b += tail(gen, o.minSlipY);
  return b;
}

}  // namespace bills
