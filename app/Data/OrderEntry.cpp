#include "Data/OrderEntry.h"

#include <QString>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "Data/Category.h"
#include "Data/Product.h"
#include "Utulity/SearchText.h"
#include "localization/AppLocalizations.h"

namespace OrderEntry {

// ---- quantity keypad -------------------------------------------------------

void pressKey(std::string& quantityText, const std::string& key) {
  if (key.empty()) {
    quantityText.clear();
    return;
  }
  quantityText += key;
}

std::optional<double> quantityOf(const std::string& quantityText) {
  if (quantityText.empty()) return 1.0;
  std::string text = quantityText;
  return Product::readDecimalText(text);
}

Products& SetQuantity(Products& product, double quantity) {
  product.quantity = quantity;
  for (Products& sub : product.subProduct)
    if (sub.selected) sub.quantity = quantity;
  for (ExtraProduct& extra : product.extraProduct)
    if (extra.selected) extra.quantity = quantity;
  return product;
}

// ---- product press ---------------------------------------------------------

std::optional<int> productPress(NewOrders& order, const Products& pressed, std::string& quantityText,
                                const TableInfo& info, Layout layout, PressSource source,
                                const std::vector<Products>& catalogue) {
  const std::optional<double> quantity = quantityOf(quantityText);
  if (!quantity) return std::nullopt;
  Product helper;
  Products line = helper.getProductItem(pressed.id, catalogue);
  // A product of several portions goes on the order in its default portion,
  // never at 0 for want of a chosen one; the product page can change it.
  Product::selectDefaultPriceMap(line);
  SetQuantity(line, *quantity);
  helper.CalculatePrice(line, info);
  quantityText.clear();
  line.selected = true;

  Order o;
  o.orderID = static_cast<int>(order.order.size());
  o.parentOrderID = 0;
  o.ordersID = 0;
  o.checkID = info.checkId;
  o.productPriceTagID = info.priceTagID;
  o.customerID = (layout == Layout::Compact && source == PressSource::Search) ? info.customerID : 0;
  o.product = std::move(line);
  order.order.push_back(std::move(o));
  return static_cast<int>(order.order.size()) - 1;
}

bool needsProductPage(const Products& line, PressSource source) {
  if (line.isMandortiyExtraProduct || line.isReleaseOrder || line.isCookType) return true;
  // A weighed product is charged by what the scale reads: its page reads it,
  // as the wide screen's panel does on the press.
  if (line.isScaled) return true;
  return source == PressSource::Search && (line.isRequestQuantityChange || line.isRequestPriceChange);
}

std::optional<int> repeatLine(NewOrders& order, OrdersItem& item, const TableInfo& info,
                              const std::vector<Products>& catalogue) {
  if (item.id <= 0) return std::nullopt;
  const auto it = std::find_if(catalogue.begin(), catalogue.end(),
                               [&](const Products& p) { return p.id == item.productID; });
  // The repeat happens once, whether or not the product is still sold.
  item.id = 0;
  if (it == catalogue.end()) return std::nullopt;
  Products line = it->copy();
  line.selected = true;
  line.note = item.note;
  line.labelID = item.labelProduct;
  line.extraProductID = item.extraProduct;
  for (ProductPriceMap& map : line.productPriceMap) map.selected = map.serviceTypeID == item.serviceTypeID;
  line.amount = item.amount;
  line.quantity = item.quantity;

  Order o;
  o.orderID = static_cast<int>(order.order.size());
  o.checkID = info.checkId;
  o.productPriceTagID = info.priceTagID;
  o.customerID = info.customerID;
  o.product = std::move(line);
  order.order.push_back(std::move(o));
  return static_cast<int>(order.order.size()) - 1;
}

Order separatorLine(const NewOrders& order, const TableInfo& info, std::int64_t languageID) {
  Order o;
  o.checkID = info.checkId;
  o.productPriceTagID = 0;
  o.orderID = static_cast<int>(order.order.size());
  o.parentOrderID = 0;
  o.ordersID = 0;
  o.customerID = 0;
  Products p;  // a new record: new uuid, isCalculatePrice, everything else empty
  p.productTypeID = ProductTypes::Seperator;
  p.quantity = 1;
  p.amount = 0;
  p.selected = false;
  p.langID = languageID;
  o.product = std::move(p);
  return o;
}

// ---- category browser and search ----------------------------------------------

namespace {

std::vector<const Categories*> childrenOf(std::int64_t parentID, const std::vector<Categories>& categories) {
  std::vector<const Categories*> out;
  for (const Categories& c : categories)
    if (c.parentID == parentID) out.push_back(&c);
  return out;
}

const Categories* lastWithId(std::int64_t id, const std::vector<Categories>& categories) {
  const Categories* found = nullptr;
  for (const Categories& c : categories)
    if (c.id == id) found = &c;
  return found;
}

std::vector<const Products*> productsOf(std::int64_t categoryID, const std::vector<Products>& catalogue) {
  std::vector<const Products*> out;
  for (const Products& p : catalogue) {
    const bool in = categoryID == kFastMenuCategoryId ? p.isFastMenu : p.categoryID == categoryID;
    if (in) out.push_back(&p);
  }
  return out;
}

std::vector<const Products*> withButtons(const std::vector<const Products*>& list) {
  std::vector<const Products*> out;
  for (const Products* p : list)
    if (hasButton(*p)) out.push_back(p);
  return out;
}

}  // namespace

bool hasButton(const Products& p) {
  return p.productTypeID == ProductTypes::Product || p.productTypeID == ProductTypes::SetMenu;
}

BrowserView browse(std::int64_t selectedCategoryID, const std::vector<Categories>& categories,
                   const std::vector<Products>& catalogue) {
  BrowserView view;
  const std::int64_t c = selectedCategoryID;
  view.selectedCategoryID = c;
  std::vector<const Categories*> list = childrenOf(c, categories);
  if (list.empty()) {
    const Categories* self = lastWithId(c, categories);
    list = childrenOf(self ? self->parentID : 0, categories);
  }
  view.categories = list;
  if (c == 0) {
    view.topLevel = true;
    return view;
  }
  view.topLevel = false;
  std::vector<const Products*> shown = productsOf(c, catalogue);
  if (shown.empty() && !list.empty()) {
    shown = productsOf(list.front()->id, catalogue);
    view.selectedCategoryID = list.front()->parentID;
  }
  view.products = withButtons(shown);
  return view;
}

std::int64_t backArrowTarget(std::int64_t selectedCategoryID, Layout layout,
                             const std::vector<Categories>& categories,
                             const std::vector<Products>& catalogue) {
  const std::int64_t c = selectedCategoryID;
  const Categories* self = lastWithId(c, categories);
  const std::int64_t parent = self ? self->parentID : 0;
  const bool hasChildren = !childrenOf(c, categories).empty();
  if (layout == Layout::Compact) {
    const std::int64_t p = Category().getTopCategoryProductCountByCatID(c, categories, catalogue);
    if (p != 0) return p;
  }
  return hasChildren ? parent : 0;
}

std::int64_t firstCategory(bool isOpenFirstCategory, const std::vector<Categories>& categories) {
  if (!isOpenFirstCategory || categories.empty()) return 0;
  return categories.front().id;
}

Argb categoryColour(const Categories& c) {
  if (!c.color || c.color->empty()) return kDefaultCategoryColour;
  try {
    return HexColor::fromHex(*c.color);
  } catch (const ColorFormatError&) {
    return kDefaultCategoryColour;
  }
}

std::string upper(const std::string& text) {
  return displayUpper(QString::fromStdString(text)).toStdString();
}
std::string lower(const std::string& text) {
  return QString::fromStdString(text).toLower().toStdString();
}

std::vector<const Products*> searchResults(const std::string& text, Layout layout,
                                           const std::vector<Products>& catalogue,
                                           const std::vector<Categories>& categories, std::int64_t branchID) {
  std::vector<const Products*> out;
  for (const Products& p : catalogue) {
    if (!hasButton(p)) continue;
    if (!Utulity::searchMatches(p.name, text)) continue;
    if (layout == Layout::Compact) {
      if (p.categoryID <= 0) continue;
      const auto cat = std::find_if(categories.begin(), categories.end(),
                                    [&](const Categories& c) { return c.id == p.categoryID; });
      if (cat != categories.end() && cat->isStopSale) continue;
      if (p.branchID != 0 && p.branchID != branchID) continue;
    }
    out.push_back(&p);
  }
  return out;
}

// ---- order lines ------------------------------------------------------------

RowTexts RowTexts::fromLocalization() {
  RowTexts t;
  t.note = AppLocalizations::of(QStringLiteral("not")).toStdString();
  t.treat = AppLocalizations::of(QStringLiteral("ikram")).toStdString();
  t.cooking = AppLocalizations::of(QStringLiteral("pisirme")).toStdString();
  t.cookNames = {AppLocalizations::of(QStringLiteral("az")).toStdString(),
                 AppLocalizations::of(QStringLiteral("orta")).toStdString(),
                 AppLocalizations::of(QStringLiteral("iyi")).toStdString()};
  return t;
}

std::string serviceTypeName(const Products& p, std::int64_t languageID) {
  if (p.productPriceMap.empty()) return {};
  const ProductPriceMap* chosen = &p.productPriceMap.front();
  for (const ProductPriceMap& m : p.productPriceMap)
    if (m.selected) {
      chosen = &m;
      break;
    }
  return Product().getServiceTypeName(languageID, chosen->serviceType);
}

std::string quantityText(const Products& p, std::int64_t languageID) {
  return Product::realText(p.quantity) + "x " + serviceTypeName(p, languageID);
}

namespace {

bool isSeparator(const Products& p) {
  return p.productTypeID == ProductTypes::Seperator;
}

bool hasSelectedSub(const Products& p) {
  return std::any_of(p.subProduct.begin(), p.subProduct.end(), [](const Products& s) { return s.selected; });
}

bool hasSelectedInGroups(const Products& p) {
  for (const ProductTagGroup& g : p.productTagGroup)
    for (const Products& gp : g.product)
      if (gp.selected) return true;
  return false;
}

std::string details(const Products& p, const std::string& indent, const RowTexts& texts) {
  std::string d;
  for (const ExtraProduct& e : p.extraProduct)
    if (e.selected) d += indent + e.name + ",";
  for (const LabelProduct& l : p.labelProduct)
    if (l.selected) d += indent + l.name + ", ";
  // The chosen cooking goes to the kitchen with the line: it reads on a line
  // of its own, before the note.
  if (p.cookTypeID >= 1 && p.cookTypeID <= 3) {
    d += d.empty() ? indent : indent + "\n";
    d += texts.cooking + ": " + texts.cookNames[static_cast<std::size_t>(p.cookTypeID - 1)];
  }
  if (!p.note.empty()) {
    d += d.empty() ? indent : indent + "\n";
    d += texts.note + ": " + p.note;
  }
  return d;
}

// The name block of a row: the parts before and after the tag group's name.
void nameBlock(LineRow& row, const Products& p, const ProductTagGroup* group, const RowTexts& texts,
               bool wide) {
  const std::string indent = p.parentID >= 1 ? "  " : "";
  const std::string d = details(p, indent, texts);
  std::string categoryText;
  if (p.isPrintCategory) categoryText = p.fullCategoryName.value_or("") + (d.empty() ? " " : "");
  const std::string treat = (!wide && p.orderItemStatusID == 2) ? " / " + texts.treat : "";
  row.head = indent;
  if (!wide && group) {
    row.small = group->name;
    row.body = "\n-";
  }
  row.body += categoryText + p.name + treat;
  if (!d.empty()) row.body += "\n" + d;
}

void separatorRow(std::vector<LineRow>& rows, const Products& p, int line) {
  LineRow row;
  row.separator = true;
  row.lineIndex = line;
  row.product = &p;
  row.body = kSeparatorText;
  row.colour = kRowOrange;
  rows.push_back(std::move(row));
}

// Walks the products of a line that have a row on the compact screen, in the
// order of their rows: a separator, or a selected product followed by its
// sub-products and the products of its groups. `visit(product, group,
// separator)` answers false to stop the walk, which then answers false.
template <class Visit>
bool walkCompact(const Products& p, const ProductTagGroup* group, Visit&& visit) {
  if (isSeparator(p)) return visit(p, group, true);
  if (!p.selected) return true;
  if (!visit(p, group, false)) return false;
  for (const Products& sub : p.subProduct)
    if (!walkCompact(sub, nullptr, visit)) return false;
  for (const ProductTagGroup& g : p.productTagGroup)
    for (const Products& gp : g.product)
      if (!walkCompact(gp, &g, visit)) return false;
  return true;
}

void compactProduct(std::vector<LineRow>& rows, const Products& product, int line, std::int64_t languageID,
                    const RowTexts& texts) {
  walkCompact(product, nullptr, [&](const Products& p, const ProductTagGroup* group, bool separator) {
    if (separator) {
      separatorRow(rows, p, line);
      return true;
    }
    LineRow row;
    row.lineIndex = line;
    row.product = &p;
    row.group = group;
    nameBlock(row, p, group, texts, false);
    row.quantity = quantityText(p, languageID);
    row.amount = p.amount + p.productChoiceDifferentPrice;
    row.colour = (hasSelectedSub(p) || hasSelectedInGroups(p)) ? kRowOrange : kRowWhite;
    rows.push_back(std::move(row));
    return true;
  });
}

// Points the kept rows of a line at their products, walking them as
// compactProduct made them; false when they do not match.
bool rebindCompact(std::vector<LineRow>& rows, std::size_t& at, const Products& product, int line) {
  return walkCompact(product, nullptr, [&](const Products& p, const ProductTagGroup* group, bool separator) {
    if (at >= rows.size() || rows[at].separator != separator || rows[at].lineIndex != line) return false;
    rows[at].product = &p;
    if (!separator) rows[at].group = group;
    ++at;
    return true;
  });
}

// Walks the products of a line that have a row on the wide screen, in the
// order of their rows: a separator, or a selected product followed by its
// sub-products. `visit(product, subIndex, separator)` answers false to stop
// the walk, which then answers false.
template <class Visit>
bool walkWide(const Products& p, int subIndex, Visit&& visit) {
  if (isSeparator(p)) return visit(p, subIndex, true);
  if (!p.selected) return true;
  if (!visit(p, subIndex, false)) return false;
  for (std::size_t k = 0; k < p.subProduct.size(); ++k) {
    const int sub = p.parentID < 1 ? static_cast<int>(k) : 0;
    if (!walkWide(p.subProduct[k], sub, visit)) return false;
  }
  return true;
}

void wideProduct(std::vector<LineRow>& rows, const Products& product, int line, std::int64_t languageID,
                 const RowTexts& texts, int selectedLineIndex, std::int64_t selectedCategoryID) {
  walkWide(product, 0, [&](const Products& p, int subIndex, bool separator) {
    if (separator) {
      separatorRow(rows, p, line);
      return true;
    }
    LineRow row;
    row.lineIndex = line;
    row.subIndex = subIndex;
    row.product = &p;
    nameBlock(row, p, nullptr, texts, true);
    row.quantity = quantityText(p, languageID);
    // A choice's surcharge ("Kola +10.00") is part of its price on both screens.
    row.amount = p.amount + p.productChoiceDifferentPrice;
    row.offersPriceAndRemove = p.parentID == 0;
    if (line == selectedLineIndex && p.parentID == 0)
      row.colour = kRowSelected;
    else if (line == selectedLineIndex && selectedCategoryID > 0)
      row.colour = kRowSelectedSub;
    else if (hasSelectedSub(p))
      row.colour = kRowOrange;
    else
      row.colour = kRowWhite;
    rows.push_back(std::move(row));
    return true;
  });
}

// Points the kept rows of a line at their products, walking them as
// wideProduct made them; false when they do not match.
bool rebindWide(std::vector<LineRow>& rows, std::size_t& at, const Products& product, int line) {
  return walkWide(product, 0, [&](const Products& p, int subIndex, bool separator) {
    if (at >= rows.size() || rows[at].separator != separator || rows[at].lineIndex != line ||
        (!separator && rows[at].subIndex != subIndex))
      return false;
    rows[at].product = &p;
    ++at;
    return true;
  });
}

}  // namespace

std::vector<LineRow> compactRows(const NewOrders& order, std::int64_t languageID, const RowTexts& texts) {
  std::vector<LineRow> rows;
  for (std::size_t i = 0; i < order.order.size(); ++i)
    compactProduct(rows, order.order[i].product, static_cast<int>(i), languageID, texts);
  return rows;
}

namespace {
// The rows of the lines before `fromLine` kept (`rebind(rows, at, product,
// line)` points them at their products), the others made (`make(rows,
// product, line)`); false when the kept rows do not fit those lines.
template <class Rebind, class Make>
bool rowsFrom(std::vector<LineRow>& rows, const NewOrders& order, int fromLine, Rebind&& rebind,
              Make&& make) {
  if (fromLine < 0 || fromLine > static_cast<int>(order.order.size())) return false;
  std::size_t at = 0;
  for (int i = 0; i < fromLine; ++i)
    if (!rebind(rows, at, order.order[static_cast<std::size_t>(i)].product, i)) return false;
  // A kept row more than the lines before `fromLine` make: not the rows of this order.
  if (at < rows.size() && rows[at].lineIndex < fromLine) return false;
  rows.resize(at);
  for (std::size_t i = static_cast<std::size_t>(fromLine); i < order.order.size(); ++i)
    make(rows, order.order[i].product, static_cast<int>(i));
  return true;
}
}  // namespace

bool compactRowsFrom(std::vector<LineRow>& rows, const NewOrders& order, int fromLine,
                     std::int64_t languageID, const RowTexts& texts) {
  return rowsFrom(rows, order, fromLine, rebindCompact,
                  [&](std::vector<LineRow>& out, const Products& p, int line) {
                    compactProduct(out, p, line, languageID, texts);
                  });
}

std::vector<LineRow> wideRows(const NewOrders& order, std::int64_t languageID, const RowTexts& texts,
                              int selectedLineIndex, std::int64_t selectedCategoryID) {
  std::vector<LineRow> rows;
  for (std::size_t i = 0; i < order.order.size(); ++i)
    wideProduct(rows, order.order[i].product, static_cast<int>(i), languageID, texts, selectedLineIndex,
                selectedCategoryID);
  return rows;
}

bool wideRowsFrom(std::vector<LineRow>& rows, const NewOrders& order, int fromLine, std::int64_t languageID,
                  const RowTexts& texts, int selectedLineIndex, std::int64_t selectedCategoryID) {
  return rowsFrom(rows, order, fromLine, rebindWide,
                  [&](std::vector<LineRow>& out, const Products& p, int line) {
                    wideProduct(out, p, line, languageID, texts, selectedLineIndex, selectedCategoryID);
                  });
}

namespace {
// "<length>:<uuid>#<count>": no uuid's text can make another's key.
void keyPart(std::string& key, std::string_view uuid, int count) {
  char digits[24];
  key.append(digits, std::to_chars(digits, digits + sizeof digits, uuid.size()).ptr);
  key += ':';
  key += uuid;
  key += '#';
  key.append(digits, std::to_chars(digits, digits + sizeof digits, count).ptr);
}
}  // namespace

namespace {
// LineRow member by member: a member added to it changes its size, and
// sameOnScreen below is then to compare it too.
struct LineRowMembers {
  bool separator;
  int lineIndex;
  int subIndex;
  const Products* product;
  const ProductTagGroup* group;
  std::string head, small, body, quantity;
  double amount;
  Argb colour;
  bool offersPriceAndRemove;
};
static_assert(sizeof(LineRowMembers) == sizeof(LineRow), "sameOnScreen compares every member of LineRow");
}  // namespace

bool sameOnScreen(const LineRow& a, const LineRow& b) {
  return a.separator == b.separator && a.lineIndex == b.lineIndex && a.subIndex == b.subIndex &&
         a.amount == b.amount && a.colour == b.colour && a.offersPriceAndRemove == b.offersPriceAndRemove &&
         a.head == b.head && a.small == b.small && a.body == b.body && a.quantity == b.quantity;
}

void rowKeys(const std::vector<LineRow>& rows, RowKeys& k) {
  const auto uuidOf = [&](std::size_t i) {
    const LineRow& r = rows[i];
    return r.product ? std::string_view(r.product->uuid) : std::string_view();
  };
  // A line's first row shows its main product.
  const auto startsLine = [&](std::size_t i) { return i == 0 || rows[i].lineIndex != rows[i - 1].lineIndex; };
  const std::size_t had = k.keys.size();
  // The rows that stay as they were keep their keys: a key is made of the
  // products of its row and of the rows before it.
  std::size_t same = 0;
  while (same < std::min(had, rows.size()) && uuidOf(same) == k.made[same].uuid &&
         startsLine(same) == k.made[same].starts)
    ++same;
  // The lines counted after them are not there any more.
  for (std::size_t i = same; i < had; ++i)
    if (k.made[i].starts) --k.lines[k.made[i].uuid];
  k.keys.resize(rows.size());
  k.made.resize(rows.size());
  k.changed.assign(rows.size(), 0);

  std::vector<std::pair<std::string_view, int>> inLine;  // this line's rows so far per product
  std::string line;
  int lineCount = 0;
  if (same > 0 && same < rows.size() && !startsLine(same)) {
    // Within a line that began among the rows kept: its rows so far.
    std::size_t first = same - 1;
    while (!k.made[first].starts) --first;
    lineCount = k.made[first].line;
    keyPart(line, uuidOf(first), lineCount);
    line += '/';
    for (std::size_t i = first; i < same; ++i) {
      const std::string_view uuid = uuidOf(i);
      auto seen = std::find_if(inLine.begin(), inLine.end(), [&](const auto& p) { return p.first == uuid; });
      if (seen == inLine.end()) seen = inLine.insert(inLine.end(), {uuid, 0});
      ++seen->second;
    }
  }
  std::string key;  // each key is put together here, and kept only when it differs
  for (std::size_t i = same; i < rows.size(); ++i) {
    const std::string_view uuid = uuidOf(i);
    const bool starts = startsLine(i);
    if (starts) {
      lineCount = k.lines[std::string(uuid)]++;
      line.clear();
      keyPart(line, uuid, lineCount);
      line += '/';
      inLine.clear();
    }
    auto seen = std::find_if(inLine.begin(), inLine.end(), [&](const auto& p) { return p.first == uuid; });
    if (seen == inLine.end()) seen = inLine.insert(inLine.end(), {uuid, 0});
    key.assign(line);
    keyPart(key, uuid, seen->second++);
    RowKeys::Made& m = k.made[i];
    m.uuid.assign(uuid);
    m.starts = starts;
    m.line = lineCount;
    if (i < had && k.keys[i] == key) continue;
    k.keys[i].assign(key);
    k.changed[i] = 1;
  }
}

std::vector<std::string> rowKeys(const std::vector<LineRow>& rows) {
  RowKeys k;
  rowKeys(rows, k);
  return std::move(k.keys);
}

// ---- actions on lines ----------------------------------------------------------

PriceOutcome applyUnitPrice(Products& line, std::string text) {
  const std::optional<double> price = Product::readDecimalText(text);
  if (!price) return PriceOutcome::NotANumber;
  const double unit = line.amount / line.quantity;
  if (!(*price > unit)) return PriceOutcome::TooLow;
  line.amount = *price * line.quantity;
  return PriceOutcome::Applied;
}

namespace {
void markTreatDown(Products& p) {
  p.orderItemStatusID = 2;
  for (Products& sub : p.subProduct) {
    sub.orderItemStatusID = 2;
    for (Products& subsub : sub.subProduct) subsub.orderItemStatusID = 2;
  }
}
}  // namespace

void applyTreat(Products& main, Products* also, const std::string& reason) {
  main.reasonNote = reason;
  main.amount = 0;
  markTreatDown(main);
  if (also) markTreatDown(*also);
}

void removeLineCompact(NewOrders& order, int lineIndex) {
  if (lineIndex < 0 || lineIndex >= static_cast<int>(order.order.size())) return;
  order.order.erase(order.order.begin() + lineIndex);
  order.renumber();
}

void removeLineWide(NewOrders& order, int lineIndex, Selection& selection) {
  const int count = static_cast<int>(order.order.size());
  if (lineIndex < 0 || lineIndex >= count) return;
  const bool removedSelected = selection.lineIndex == lineIndex;
  order.order.erase(order.order.begin() + lineIndex);
  if (selection.lineIndex >= lineIndex) selection.lineIndex -= 1;
  if (removedSelected) {
    // The panel must not keep showing a line that is gone: it shows the main
    // product of the line before it (the first line when it was the first).
    selection.subIndex = 0;
    selection.sub = false;
  }
  selection.lineIndex = std::clamp(selection.lineIndex, 0, std::max(count - 2, 0));
}

Products* selectedProduct(NewOrders& order, const Selection& selection) {
  if (selection.lineIndex < 0 || selection.lineIndex >= static_cast<int>(order.order.size())) return nullptr;
  Products& main = order.order[static_cast<std::size_t>(selection.lineIndex)].product;
  if (selection.sub && selection.subIndex >= 0 &&
      selection.subIndex < static_cast<int>(main.subProduct.size()))
    return &main.subProduct[static_cast<std::size_t>(selection.subIndex)];
  return &main;
}

Selection selectionForRow(const NewOrders& order, const LineRow& row) {
  Selection s;
  s.lineIndex = row.lineIndex;
  s.subIndex = row.subIndex;
  s.sub = row.product && row.product->parentID >= 1;
  (void)order;
  return s;
}

void spliceup(std::vector<Order>& lines, int i) {
  if (i <= 0 || i >= static_cast<int>(lines.size())) return;
  std::swap(lines[static_cast<std::size_t>(i) - 1], lines[static_cast<std::size_t>(i)]);
}

void splicedown(std::vector<Order>& lines, int i) {
  if (i < 0 || i >= static_cast<int>(lines.size()) - 1) return;
  std::swap(lines[static_cast<std::size_t>(i)], lines[static_cast<std::size_t>(i) + 1]);
}

// ---- totals --------------------------------------------------------------------

double CalculatePriceSubTotalCompact(const Products& p, int depth) {
  double total = 0;
  if (depth == 0)
    total = p.amount + p.productChoiceDifferentPrice;
  else if (p.selected && p.subProduct.empty() && p.productTagGroup.empty())
    total = p.amount + p.productChoiceDifferentPrice;
  if (isSeparator(p)) return total;
  for (const Products& sub : p.subProduct) total += CalculatePriceSubTotalCompact(sub, depth + 1);
  for (const ProductTagGroup& g : p.productTagGroup)
    for (const Products& gp : g.product) total += CalculatePriceSubTotalCompact(gp, depth + 1);
  return total;
}

namespace {
// The wide share of a product: its amount, and its choice surcharge where the
// compact total counts one (the line itself, a chosen member), so that an
// order costs the same on both screens.
double wideSubTotal(const Products& p, int depth) {
  double total = p.amount;
  if (depth == 0 || p.selected) total += p.productChoiceDifferentPrice;
  if (isSeparator(p)) return total;
  for (const Products& sub : p.subProduct) total += wideSubTotal(sub, depth + 1);
  return total;
}
}  // namespace

double CalculatePriceSubTotalWide(const Products& p) {
  return wideSubTotal(p, 0);
}

double CalculatePriceTotal(const std::vector<Order>& lines, Layout layout) {
  double total = 0;
  for (const Order& o : lines)
    total += layout == Layout::Compact ? CalculatePriceSubTotalCompact(o.product, 0)
                                       : CalculatePriceSubTotalWide(o.product);
  return total;
}

// ---- leaving ----------------------------------------------------------------------

int backResult(VendorType type) {
  // A context without a vendor type (opened from the till and report pages)
  // leaves like a table order instead of keeping the user on the screen.
  return type == VendorType::HizliSatis ? -1 : 0;
}

bool hasUnsentLines(const NewOrders& order) {
  return std::any_of(order.order.begin(), order.order.end(),
                     [](const Order& line) { return line.product.productTypeID != ProductTypes::Seperator; });
}

}  // namespace OrderEntry
