/*
 * Turns a loaded sale into sums and into the flat list of rows that shows it. buildCheckList walks
 * checks, orders and lines in their stored order, lets itemRows make the rows of one line, and
 * stamps the check's ids on them afterwards. The sums and the row walk both go three levels deep,
 * so a change of depth in one has to be made in the other. Amounts become text through fixed2, and
 * the screen words come in through CheckListTexts, so the row functions look up no translations
 * themselves.
 */
#include "Data/OrderTotals.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "Data/Money.h"
#include "Data/SlipText.h"
#include "localization/AppLocalizations.h"

namespace ordertext {

std::string fixed2(double value) {
  // NaN has to be caught first: it compares false with everything, so the later tests would let it
  // through to money::text.
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (std::fabs(value) >= 1e21) {
    char buf[64];
    auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    // to_chars writes no terminating zero, so the string is built from the returned end pointer.
    return std::string(buf, res.ptr);
  }
  return money::text(value);
}

std::string shortest(double value) {
  return slip::shortest(value);
}

std::string hourMinute(const LocalDateTime& value) {
  const LocalFields f = localFields(value);
  char buf[16];
  // Only the minutes are padded: five past nine gives "9:05".
  std::snprintf(buf, sizeof buf, "%d:%02d", f.hour, f.minute);
  return buf;
}

}  // namespace ordertext

namespace {

// Adds a line's own amount and those below it, down to level 3. Started at 1, a line of 10 with a
// sub-line of 2 that has a sub-line of 1 gives 13; anything under that last one is left out.
double linesSum(const std::vector<OrdersItem>& lines, int level) {
  double sum = 0;
  for (const OrdersItem& l : lines) {
    sum += l.amount;
    if (level < 3) sum += linesSum(l.ordersItems, level + 1);
  }
  return sum;
}

OrdersItem withoutSubLines(const OrdersItem& item) {
  OrdersItem copy = item;
  copy.ordersItems.clear();
  return copy;
}

}  // namespace

double OrderSub(const std::vector<OrdersItem>& ordersItem) {
  return linesSum(ordersItem, 1);
}

double OrderLineTotal(const OrdersItem& line) {
  // The line itself is level 1, so its sub-lines start at 2; this keeps the result equal to the
  // line's share in OrderSub.
  return line.amount + linesSum(line.ordersItems, 2);
}

double OrderTotal(const Checks& checks) {
  double sum = 0;
  for (const Check& c : checks.check)
    for (const Orders& o : c.orders) sum += OrderSub(o.ordersItem);
  // The service fee belongs to the sale and is added once, so the check and order header amounts
  // add up to the total without it.
  return sum + checks.serviceFee;
}

CheckListTexts CheckListTexts::current() {
  const auto t = [](const char* key) { return AppLocalizations::of(QString::fromLatin1(key)).toStdString(); };
  CheckListTexts texts;
  texts.noluSiparis = t("nolu_siparis");
  texts.ikram = t("ikram");
  texts.iptal = t("iptal");
  texts.zayi = t("zayi");
  texts.pisirme = t("pisirme");
  texts.cookNames[0] = t("az");
  texts.cookNames[1] = t("orta");
  texts.cookNames[2] = t("iyi");
  texts.adisyon = t("adisyon");
  return texts;
}

std::string orderHeaderText(const Orders& order, int position, const CheckListTexts& texts) {
  // An order without a creation date still gets its header row and amount, only with an empty
  // text.
  if (!order.createDate) return {};
  return std::to_string(position) + " - " + texts.noluSiparis + " " +
         ordertext::hourMinute(*order.createDate) + " - " + order.userName;
}

std::string cookingText(const OrdersItem& item, const CheckListTexts& texts) {
  if (item.cookTypeID <= 0) return {};
  std::string name = item.cookTypeName.value_or("");
  // The item's own name wins; ids 1 to 3 fall back to indexes 0 to 2. The early return above keeps
  // the index from going negative, and an id of 4 without a name gives "", which makes no row.
  if (name.empty() && item.cookTypeID <= 3)
    name = texts.cookNames[static_cast<std::size_t>(item.cookTypeID - 1)];
  if (name.empty()) return {};
  return texts.pisirme + ": " + name;
}

std::vector<CheckListRow> itemRows(const OrdersItem& item, int level, bool bold, double opacity,
                                   const std::string& prefix, const CheckListTexts& texts) {
  std::vector<CheckListRow> rows;
  // Dividers and colours follow parentID, not the level passed in: a line in the order's own list
  // with a parentID of 5 is drawn as a sub-line although its level is 1.
  const bool top = item.parentID == 0;
  // The rows carry the item without its sub-lines, which get rows of their own; otherwise every
  // row would copy the whole tree below it.
  const OrdersItem line = withoutSubLines(item);
  const auto base = [&](CheckListRow::Kind kind) {
    CheckListRow r;
    r.kind = kind;
    r.level = level;
    r.item = line;
    return r;
  };
  if (top) rows.push_back(base(CheckListRow::Kind::Divider));
  // Product type 6 gets no card, but its note, label, extras and cooking rows are still made, as
  // are its dividers when it is a top line.
  if (item.productTypeID != 6) {
    CheckListRow card = base(CheckListRow::Kind::ItemCard);
    std::string text = " " + prefix;
    if (item.isPrintCategory) text += item.fullCategoryName + " - ";
    text += item.name;
    if (item.orderItemStatusID == 2) text += " / " + texts.ikram;
    if (item.orderItemStatusID == 1) text += " / " + texts.iptal;
    if (item.orderItemStatusID == 3) text += " / " + texts.zayi;
    card.text = std::move(text);
    card.quantityText = ordertext::shortest(item.quantity) + "x " + item.serviceTypeName;
    card.amountText = ordertext::fixed2(item.amount);
    card.background = top ? CheckListRow::Background::LightBlue : CheckListRow::Background::White;
    card.gapBelow = top;
    card.bold = bold;
    card.textOpacity = opacity;
    card.releaseButton = item.isReleaseOrder;
    rows.push_back(std::move(card));
  }
  // Extras under a sub-line are light orange; under a top line they are deep orange when it has
  // set menu products, else white.
  const CheckListRow::Background extraBg = !top ? CheckListRow::Background::LightOrange
                                           : !item.setMenuProduct.empty()
                                               ? CheckListRow::Background::DeepOrange
                                               : CheckListRow::Background::White;
  const auto extra = [&](CheckListRow::Kind kind, const std::string& text) {
    if (text.empty()) return;
    CheckListRow r = base(kind);
    r.text = text;
    r.background = extraBg;
    rows.push_back(std::move(r));
  };
  extra(CheckListRow::Kind::NoteRow, item.note);
  extra(CheckListRow::Kind::LabelRow, item.labelProduct);
  extra(CheckListRow::Kind::ExtrasRow, item.extraProduct);
  extra(CheckListRow::Kind::CookRow, cookingText(item, texts));
  if (top) rows.push_back(base(CheckListRow::Kind::Divider));
  return rows;
}

std::vector<CheckListRow> buildCheckList(const Checks& checks, const CheckListTexts& texts,
                                         std::int64_t chosenCheckId) {
  std::vector<CheckListRow> rows;
  // itemRows does not know which check a line belongs to, so rows enter the list through here to
  // get their ids.
  const auto append = [&rows](std::vector<CheckListRow> more, const Check& c) {
    for (CheckListRow& r : more) {
      r.checkId = c.id;
      r.checksId = c.checksID;
      r.checkNo = c.checkNo;
      rows.push_back(std::move(r));
    }
  };
  // With a single check there is no check header, and the list starts at the first order header.
  const bool severalChecks = checks.check.size() >= 2;
  for (const Check& c : checks.check) {
    if (severalChecks) {
      CheckListRow head;
      head.kind = CheckListRow::Kind::CheckHeader;
      head.text = texts.adisyon + " " + std::to_string(c.checkNo);
      if (c.userName && !c.userName->empty()) head.text += " - " + *c.userName;
      double sum = 0;
      for (const Orders& o : c.orders) sum += OrderSub(o.ordersItem);
      head.amountText = ordertext::fixed2(sum);
      // A chosen id of 0 means no choice, so the first test keeps a check whose own id is 0 from
      // being marked.
      head.chosen = chosenCheckId != 0 && c.id == chosenCheckId;
      head.background = head.chosen ? CheckListRow::Background::Blue : CheckListRow::Background::White;
      append({std::move(head)}, c);
    }
    for (std::size_t j = 0; j < c.orders.size(); ++j) {
      const Orders& order = c.orders[j];
      CheckListRow header;
      header.kind = CheckListRow::Kind::OrderHeader;
      header.background = CheckListRow::Background::Blue;
      header.text = orderHeaderText(order, static_cast<int>(j) + 1, texts);
      header.amountText = ordertext::fixed2(OrderSub(order.ordersItem));
      append({std::move(header)}, c);
      for (const OrdersItem& item : order.ordersItem) {
        // Sub-lines are not nested by itemRows; the loops here place them straight after their
        // parent, with a longer dash prefix and a lower opacity per level.
        append(itemRows(item, 1, true, 1.0, item.parentID >= 1 ? "- " : "", texts), c);
        for (const OrdersItem& sub : item.ordersItems) {
          append(itemRows(sub, 2, false, 0.54, "-- ", texts), c);
          for (const OrdersItem& subsub : sub.ordersItems)
            append(itemRows(subsub, 3, false, 0.45, "--- ", texts), c);
        }
      }
    }
  }
  return rows;
}

std::string totalBarText(const Checks& checks, const std::string& toplam, const std::string& servisBedeli) {
  std::string out = toplam;
  if (checks.id != 0 && checks.serviceFee != 0)
    out += " + " + servisBedeli + " " + ordertext::fixed2(checks.serviceFee);
  return out;
}

std::string checkLabelText(const std::string& adisyon, std::int64_t checkNo, std::int64_t checksId) {
  return adisyon + " : " + std::to_string(checkNo) + " - " + std::to_string(checksId);
}
