/*
 * Edits one product of an order on working copies of the order and the product, so the order given
 * to setUp stays as it was. setUp must run first, because amounts follow the price tag of the
 * order line it points at. Most input and choice handlers change the working product and then
 * recalculate, which writes an amount into each product of its tree; the total is summed
 * afterwards over the selected parts. confirm checks the typed fields, recalculates and puts the
 * product into its line, as the line's own product or as a child found by uuid. Many operations
 * also have a form that takes the product as an argument and needs no page state.
 */
#include "Data/ProductPage.h"

#include <algorithm>
#include <cstdio>

#include "Data/Money.h"
#include "Data/Product.h"

namespace {

// Declared ahead because replaceIn and replaceBelow call each other to walk down the tree.
bool replaceIn(std::vector<Products>& list, const Products& working);

// Replaces every product with the working product's uuid below `p`, at any
// depth; a replaced product is not searched further.
bool replaceBelow(Products& p, const Products& working) {
  bool found = replaceIn(p.subProduct, working);
  // The search stands before "|| found" so that it runs for every group; the other way round, the
  // first hit would stop the remaining replacements.
  for (auto& group : p.productTagGroup) found = replaceIn(group.product, working) || found;
  return found;
}

// Answers whether at least one product was replaced. The walk goes on after a hit, so several
// products sharing the uuid are all replaced.
bool replaceIn(std::vector<Products>& list, const Products& working) {
  bool found = false;
  for (auto& child : list) {
    if (child.uuid == working.uuid) {
      child = working;
      found = true;
    } else {
      found = replaceBelow(child, working) || found;
    }
  }
  return found;
}

}  // namespace

// Until setUp brings a product, the quantity counts as one that must be typed, so the plus and
// minus buttons do nothing.
ProductPage::ProductPage() {
  product.isRequestQuantityChange = true;
}

// Starts an edit. The order and line index must be in place before the price is calculated,
// because the price tag is read from that line. The texts are filled from the product as it
// arrived.
void ProductPage::setUp(const NewOrders& givenOrder, int givenLineIndex, const Products& givenProduct,
                        const TableInfo& context) {
  product = givenProduct.copy();
  order = givenOrder.copy();
  lineIndex = givenLineIndex;
  info = context;
  quantityText = product.isRequestQuantityChange ? std::string() : Product::realText(product.quantity);
  priceText = Product::realText(product.amount);
  // Mode 0 becomes 1, the mode that releaseOnCommand sets; isReleaseOrder and the minutes stay as
  // they came.
  if (product.releaseMode == 0) product.releaseMode = 1;
  noteText = product.note;
  if (Product::selectDefaultPriceMap(product)) {
    // The amount was worked out without a portion (0): the total shown
    // follows the default portion now selected, as the confirmation will.
    CalculatePrice();
  }
  // The field starts empty when a price has to be typed, and an empty text does not read as a
  // number, so confirm fails until one is entered.
  if (product.isRequestPriceChange) priceText.clear();
  ready_ = true;
}

// The line being edited inside the page's own order copy, or nullptr when the index is out of
// range. The pointer holds only until the order's list of lines changes.
Order* ProductPage::line() {
  if (lineIndex < 0 || lineIndex >= static_cast<int>(order.order.size())) return nullptr;
  return &order.order[static_cast<std::size_t>(lineIndex)];
}

const Order* ProductPage::line() const {
  // Shares the bounds check with the other overload; the cast is harmless because that overload
  // changes nothing.
  return const_cast<ProductPage*>(this)->line();
}

// Without a line the tag is 0, and prices are then looked up under tag 0.
std::int64_t ProductPage::linePriceTag() const {
  const Order* l = line();
  return l ? l->productPriceTagID : 0;
}

// ---- arithmetic -------------------------------------------------------------

void ProductPage::CalculateProductSubAmount(Products& p, std::int64_t priceTagID) const {
  productAmounts(p, priceTagID, true);
}

// Gives each product its own amount: unit price plus selected extras, times the product's
// quantity. With a unit price of 10, an extra at 2 and quantity 3 the amount is 30 + 6 = 36. The
// extra's own quantity is not used, and a product with isCalculatePrice off still pays for its
// extras. Amounts of sub-products are stored on them and not added here; UpdateProductSubAmount
// sums them.
void ProductPage::productAmounts(Products& p, std::int64_t priceTagID, bool withTagGroups) {
  Product helper;
  p.amount = p.isCalculatePrice ? helper.getProductItemSelectedProductPrice(p, priceTagID) * p.quantity : 0;
  for (const auto& extra : p.extraProduct)
    if (extra.selected)
      p.amount += helper.getProductItemSelectedExtraProductPrice(extra, priceTagID) * p.quantity;
  for (auto& sub : p.subProduct) productAmounts(sub, priceTagID, withTagGroups);
  // Without tag groups, the tagged products keep whatever amounts they had, at every depth of
  // sub-products.
  if (!withTagGroups) return;
  for (auto& group : p.productTagGroup)
    for (auto& tagged : group.product) productAmounts(tagged, priceTagID, withTagGroups);
}

// Sums the amounts below p, leaving out p's own. A part that is not selected is skipped with
// everything under it. Sub-products must also have isCalculatePrice on, while tagged products need
// only be selected. The amounts must be up to date, so productAmounts has to run first.
double ProductPage::UpdateProductSubAmount(const Products& p) {
  double sum = 0;
  for (const auto& sub : p.subProduct)
    if (sub.selected && sub.isCalculatePrice) sum += sub.amount + UpdateProductSubAmount(sub);
  for (const auto& group : p.productTagGroup)
    for (const auto& tagged : group.product)
      if (tagged.selected) sum += tagged.amount + UpdateProductSubAmount(tagged);
  return sum;
}

// Refreshes all amounts of the working product in place. Handlers call it after a change that can
// alter the price, since total() only adds up stored amounts.
void ProductPage::CalculatePrice() {
  CalculateProductSubAmount(product, linePriceTag());
  fillTempOrderProduct(product);
}

void ProductPage::fillTempOrderProduct(const Products& computed) {
  copyComputedParts(computed, product);
}

// Takes over the amount, quantity, note, extras, labels and sub-products. The target keeps its own
// price maps, tag groups, selection, release and cooking settings.
void ProductPage::copyComputedParts(const Products& computed, Products& target) {
  // CalculatePrice passes the working product as both sides, and then there is nothing to copy.
  if (&computed == &target) return;
  target.Index = computed.Index;
  target.addExtraProductID = computed.addExtraProductID;
  target.addLabelProductID = computed.addLabelProductID;
  target.additionalProductID = computed.additionalProductID;
  target.additionalProducts = computed.additionalProducts;
  target.amount = computed.amount;
  target.labelProduct = computed.labelProduct;
  target.extraProduct = computed.extraProduct;
  target.subProduct = computed.subProduct;
  target.quantity = computed.quantity;
  target.note = computed.note;
}

void ProductPage::refreshQuantityText() {
  quantityText = product.isRequestQuantityChange ? std::string() : Product::realText(product.quantity);
}

// Applies a changed quantity. It must be spread before the price is calculated, because each
// sub-product's amount is multiplied by its own quantity. A quantity of 0 becomes 1 unless the
// product is weighed.
void ProductPage::SetQuantity(bool weighed) {
  if (product.quantity == 0 && !weighed) product.quantity = 1;
  spreadQuantity(product);
  refreshQuantityText();
  CalculatePrice();
}

// Passes the quantity one level down: to the selected members of a set menu, to every sub-product
// of an additional product, and to selected extras. Sub-products of other product types and tagged
// products keep their own quantities.
void ProductPage::spreadQuantity(Products& p) {
  const bool setMenu = p.productTypeID == ProductTypes::SetMenu;
  const bool additional = p.productTypeID == ProductTypes::AdditionalProducts;
  for (auto& sub : p.subProduct)
    if ((setMenu && sub.selected) || additional) sub.quantity = p.quantity;
  for (auto& extra : p.extraProduct)
    if (extra.selected) extra.quantity = p.quantity;
}

// Recalculates the working product and then the product held in the given order line, the latter
// with that line's own price tag. An index out of range skips the second part.
void ProductPage::CalculatePriceTempOrder(int index) {
  CalculatePrice();
  if (index < 0 || index >= static_cast<int>(order.order.size())) return;
  Order& l = order.order[static_cast<std::size_t>(index)];
  CalculateProductSubAmount(l.product, l.productPriceTagID);
}

// For example, an amount of 36 with a selected sub-product at 5, which itself has a selected one
// at 2, gives 36 + 7 = 43.
double ProductPage::total() const {
  return product.amount + UpdateProductSubAmount(product);
}

std::string ProductPage::totalText() const {
  return fixed2(total());
}

// ---- inputs -------------------------------------------------------------------

void ProductPage::quantityTyped(const std::string& text) {
  // A copy is read because the reader replaces commas in the text it is given.
  std::string t = text;
  // 0 or less never reaches the line: the last good quantity stays.
  if (auto v = Product::readPositiveDecimalText(t)) product.quantity = *v;
  CalculatePrice();
}

void ProductPage::quantityTapped() {
  CalculatePrice();
}

// Does nothing when the quantity has to be typed. Otherwise 3 becomes 2 and 1 stays 1, while a
// fraction above 1 still loses a whole unit: 1.5 becomes 0.5.
void ProductPage::quantityMinus() {
  if (product.isRequestQuantityChange) return;
  if (product.quantity > 1) product.quantity -= 1;
  SetQuantity();
}

void ProductPage::quantityPlus() {
  if (product.isRequestQuantityChange) return;
  product.quantity += 1;
  SetQuantity();
}

void ProductPage::priceTapped() {
  priceText.clear();
}

// The filler is not a price above 0, so a required price that was left blank still fails in
// confirm.
void ProductPage::priceFocusLost() {
  if (priceText.empty()) priceText = "0.00";
}

void ProductPage::priceTyped(const std::string& text) {
  priceText = text;
  // A text with a comma stays in the field without changing the price. When a price is required,
  // confirm replaces the comma and applies the number.
  if (text.find(',') != std::string::npos) return;
  std::string t = text;
  // A price is money above 0, to the cent; anything else changes nothing.
  auto v = Product::readPositiveDecimalText(t);
  if (!v) return;
  Product().setProductItemSelectedProductPrice(product, info.priceTagID, money::roundMoney(*v));
  CalculatePrice();
}

// ---- release and cooking --------------------------------------------------------

void ProductPage::releaseOnCommand() {
  releaseOnCommand(product);
}

// The three release settings keep mode, flag and minutes in step: mode 1 is on command with the
// flag on, mode 2 is now with the flag off, and mode 3 is timed with the flag on and a number of
// minutes.
void ProductPage::releaseOnCommand(Products& p) {
  p.releaseMode = 1;
  p.isReleaseOrder = true;
  p.releaseOrderMinute = 0;
}

void ProductPage::releaseNow() {
  releaseNow(product);
}

void ProductPage::releaseNow(Products& p) {
  p.releaseMode = 2;
  p.isReleaseOrder = false;
  p.releaseOrderMinute = 0;
}

// Sets the flag and restarts the minutes at 0, but leaves the mode alone: it becomes 3 only when
// applyTimedRelease receives the chosen minutes.
std::int64_t ProductPage::beginTimedRelease() {
  product.isReleaseOrder = true;
  product.releaseOrderMinute = 0;
  return product.releaseOrderMinute;
}

void ProductPage::applyTimedRelease(int minutes) {
  applyTimedRelease(product, minutes);
}

void ProductPage::applyTimedRelease(Products& p, int minutes) {
  p.releaseOrderMinute = minutes;
  p.isReleaseOrder = true;
  p.releaseMode = 3;
}

void ProductPage::setCookType(std::int64_t cookTypeID) {
  product.cookTypeID = cookTypeID;
}

// ---- choices -----------------------------------------------------------------------

std::vector<std::size_t> ProductPage::visiblePortions() const {
  const Order* l = line();
  // The test looks at the line's product, not the one being edited, so a member opened from within
  // a set menu is also limited to its portion type.
  return visiblePortions(product, l && l->product.productTypeID == ProductTypes::SetMenu);
}

// Gives positions in productPriceMap. In a set menu only portions with the service type of the
// last selected map are shown: with types 5, 7, 5 and the first selected, the result is 0 and 2.
// If none is selected, or that type is 0, all are shown.
std::vector<std::size_t> ProductPage::visiblePortions(const Products& p, bool setMenu) {
  std::int64_t s = 0;
  if (setMenu)
    for (const auto& map : p.productPriceMap)
      if (map.selected) s = map.serviceTypeID;
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < p.productPriceMap.size(); ++i)
    if (s == 0 || p.productPriceMap[i].serviceTypeID == s) out.push_back(i);
  return out;
}

void ProductPage::pressPortion(std::int64_t serviceTypeID) {
  Product().setProductItemSelectedProductPriceMap(product, serviceTypeID);
  CalculatePrice();
}

void ProductPage::pressExtra(std::int64_t extraID) {
  Product().setProductItemSelectedExtra(product, extraID);
  CalculatePrice();
}

// No recalculation is needed, because labels play no part in the amounts.
void ProductPage::pressLabel(std::int64_t labelID) {
  Product().setProductItemSelectedLabel(product, labelID);
}

std::vector<ProductPage::SetMenuGroup> ProductPage::setMenuGroups() const {
  return setMenuGroups(product);
}

// Groups the sub-products by category, in the order in which the categories first appear. Members
// are positions in subProduct and hold only until that list changes.
std::vector<ProductPage::SetMenuGroup> ProductPage::setMenuGroups(const Products& product) {
  std::vector<SetMenuGroup> groups;
  for (std::size_t i = 0; i < product.subProduct.size(); ++i) {
    const Products& m = product.subProduct[i];
    SetMenuGroup* g = nullptr;
    for (auto& existing : groups)
      if (existing.categoryID == m.categoryID) g = &existing;
    // The group is made before the type is tested, so a category whose sub-products are all of
    // other types still appears, with no members.
    if (!g) {
      groups.push_back({m.categoryID, m.categoryName, {}});
      // Taken after the push, because growing the vector can move the groups and leave earlier
      // pointers dangling.
      g = &groups.back();
    }
    if (m.productTypeID == ProductTypes::Product || m.productTypeID == ProductTypes::SetMenu)
      g->members.push_back(i);
  }
  return groups;
}

// Answers whether the caller should go on to spread the quantity and recalculate. It answers false
// for an index out of range and for a choice whose isReleaseOrder is set; in the second case the
// selection has been made and all sub-products have received the product's id as parentID.
bool ProductPage::selectSetMember(Products& product, std::size_t index) {
  if (index >= product.subProduct.size()) return false;
  const Products& m = product.subProduct[index];
  // Read before the selection call, which works on the very list that m refers to.
  const std::int64_t categoryID = m.categoryID, id = m.id, selectTypeID = m.selectTypeID;
  const bool held = m.isReleaseOrder;
  Product().setProductItemSelectedSetMenu(product.subProduct, categoryID, id, selectTypeID);
  if (held) {
    for (auto& member : product.subProduct) member.parentID = product.id;
    return false;
  }
  return true;
}

void ProductPage::pressSetMember(std::size_t index) {
  // A newly selected member has to take over the set's quantity before it is priced, so this goes
  // through SetQuantity and not just CalculatePrice.
  if (selectSetMember(product, index)) SetQuantity();
}

// Adds one of a tagged product within two limits, the group's and the product's own. A refused
// press returns a message for the user and leaves added unset; an index out of range returns an
// untouched result.
ProductPage::TagPress ProductPage::pressTag(std::size_t groupIndex, std::size_t index) {
  TagPress out;
  if (groupIndex >= product.productTagGroup.size()) return out;
  ProductTagGroup& group = product.productTagGroup[groupIndex];
  if (index >= group.product.size()) return out;
  const std::int64_t m = group.maxQuantity;
  // Only selected products that have a limit of their own count towards the group's limit.
  double count = 0;
  for (const auto& p : group.product)
    if (p.selected && p.maxQuantity > 0) count += p.quantity;
  // A group limit of 1 makes the choice exclusive: the others are cleared first. How often the
  // pressed product itself can be added then depends on its own maxQuantity alone.
  if (m == 1) {
    for (std::size_t i = 0; i < group.product.size(); ++i) {
      if (i == index) continue;
      group.product[i].quantity = 0;
      group.product[i].selected = false;
    }
  }
  Products& pressed = group.product[index];
  // With a limit of 3 and a count of 3, 3 < 4 refuses the press; with a count of 2 it passes. A
  // group limit of 0 never refuses.
  if (m >= 2 && static_cast<double>(m) < count + 1) {
    out.message = std::to_string(m) + " den fazla seçim yapamazsınız";
  } else if (pressed.maxQuantity < 1 || pressed.quantity < static_cast<double>(pressed.maxQuantity)) {
    pressed.selected = true;
    pressed.quantity += 1;
    out.added = true;
  } else {
    out.message = "Ürün adeti en fazla " + std::to_string(pressed.maxQuantity) + " olabilir";
  }
  CalculatePrice();
  return out;
}

void ProductPage::pressTagMinus(std::size_t groupIndex, std::size_t index) {
  if (groupIndex >= product.productTagGroup.size()) return;
  ProductTagGroup& group = product.productTagGroup[groupIndex];
  if (index >= group.product.size()) return;
  Products& p = group.product[index];
  if (p.quantity <= 0) return;  // the minus button shows only above 0
  p.quantity -= 1;
  // At 0 the product must also lose its selection. A fraction such as 0.5 would fall below 0 and
  // is held at 0.
  if (p.quantity <= 0) {
    p.quantity = 0;
    p.selected = false;
  }
  CalculatePrice();
}

// ---- additional products ----------------------------------------------------------

std::vector<Products> ProductPage::Candidates::list() const {
  // One copy per cell, so a candidate that stands in two cells appears twice.
  std::vector<Products> out;
  out.reserve(cells.size());
  for (std::size_t c : cells) out.push_back(items[c]);
  return out;
}

// Counts by cell: a candidate with quantity 2 that stands in two cells adds 4.
double ProductPage::Candidates::quantitySum() const {
  double sum = 0;
  for (std::size_t c : cells) sum += items[c].quantity;
  return sum;
}

ProductPage::Candidates ProductPage::additionalCandidates(const AdditionalProducts& entry,
                                                          const std::vector<Products>& catalogue) const {
  return additionalCandidates(product, entry, catalogue);
}

// Builds the choices for one additional-products entry from copies of catalogue products, so the
// catalogue stays unchanged. A product qualifies by the entry's category or by the entry's service
// type when that is not 0. Each copy is stamped with the entry's id and the product's id, by which
// mergeAdditionalInto and the lookups recognise it later.
ProductPage::Candidates ProductPage::additionalCandidates(const Products& product,
                                                          const AdditionalProducts& entry,
                                                          const std::vector<Products>& catalogue) {
  Candidates out;
  Product helper;
  for (const auto& p : catalogue) {
    const bool byCategory = p.productTypeID == ProductTypes::Product && p.categoryID == entry.categoryID;
    const bool byServiceType = entry.serviceTypeID != 0 && p.selectTypeID == entry.serviceTypeID;
    if (!byCategory && !byServiceType) continue;
    Products c = p.copy();
    c.productTypeID = ProductTypes::AdditionalProducts;
    // Finds what was already chosen for this entry, so that the list opens with the current
    // quantities. A lookup without a match returns a default record, which the id test below turns
    // into quantity 0.
    const Products chosen = helper.getProductItemByProductType(c.id, entry.id, product.subProduct);
    helper.setProductItemSelectedProductPriceMap(c, entry.serviceTypeID);
    c.quantity = chosen.id != 0 ? chosen.quantity : 0;
    c.color = entry.color;
    c.parentID = product.id;
    c.additionalProductID = entry.id;
    out.items.push_back(std::move(c));
    const std::size_t at = out.items.size() - 1;
    if (byCategory) out.cells.push_back(at);
    if (byServiceType) out.cells.push_back(at);  // the same candidate again
  }
  return out;
}

void ProductPage::mergeAdditional(const std::vector<Products>& returned, const AdditionalProducts& entry) {
  mergeAdditionalInto(product, returned, entry);
  CalculatePrice();
}

// Makes the entry's sub-products match the returned list. Their quantities are first set to 0, the
// returned ones are written back, and additional products still at 0 are erased. With A at 2 and B
// at 1 before, and A 3, B 0 and C 1 returned, A 3 and C 1 remain.
void ProductPage::mergeAdditionalInto(Products& product, const std::vector<Products>& returned,
                                      const AdditionalProducts& entry) {
  Product helper;
  for (auto& sub : product.subProduct)
    if (sub.additionalProductID == entry.id) sub.quantity = 0;
  for (const auto& r : returned) {
    // Skips what was not chosen and what belongs to another entry.
    if (!(r.quantity > 0) || r.additionalProductID != entry.id) continue;
    bool exists = false;
    for (auto& sub : product.subProduct) {
      if (sub.id != r.id || sub.additionalProductID != entry.id) continue;
      exists = true;
      // The quantity is replaced, not added, so a candidate returned twice from two cells still
      // gives one sub-product with the right quantity.
      sub.quantity = r.quantity;
      sub.name = r.name;
      sub.selected = sub.quantity > 0;
    }
    if (!exists) {
      Products added = r;
      helper.setProductItemSelectedProductPriceMap(added, entry.serviceTypeID);
      added.selected = true;
      product.subProduct.push_back(std::move(added));
    }
  }
  // Only additional products at 0 go: the set's members stay, chosen or not,
  // so that the choice can still be changed.
  std::erase_if(product.subProduct, [](const Products& sub) {
    // Covers all entries, so an additional product that dropAdditional set to 0 earlier also goes
    // here.
    return sub.quantity == 0 && sub.productTypeID == ProductTypes::AdditionalProducts;
  });
}

std::vector<std::size_t> ProductPage::chosenAdditional() const {
  return chosenAdditional(product);
}

// Positions in subProduct, ordered by the product's entries and not by the sub-products. They must
// be fetched again after a merge, which can shift them.
std::vector<std::size_t> ProductPage::chosenAdditional(const Products& product) {
  std::vector<std::size_t> out;
  for (const auto& entry : product.additionalProducts)
    for (std::size_t i = 0; i < product.subProduct.size(); ++i) {
      const Products& sub = product.subProduct[i];
      if (sub.additionalProductID == entry.id && sub.productTypeID == ProductTypes::AdditionalProducts &&
          sub.quantity > 0)
        out.push_back(i);
    }
  return out;
}

// Only empties the sub-product and leaves it in the list, so positions already handed out stay
// right. chosenAdditional skips it from then on.
bool ProductPage::dropAdditional(Products& product, std::size_t subIndex) {
  if (subIndex >= product.subProduct.size()) return false;
  product.subProduct[subIndex].quantity = 0;
  product.subProduct[subIndex].selected = false;
  return true;
}

void ProductPage::removeAdditional(std::size_t subIndex) {
  if (dropAdditional(product, subIndex)) CalculatePrice();
}

// ---- confirmation -------------------------------------------------------------------

ProductPage::Confirmation ProductPage::confirm() {
  // Both fields are checked before giving up, so one attempt can report a bad price and a bad
  // quantity together. The order copy is touched only when neither failed, though an accepted
  // value may already be in the working product.
  Confirmation c;
  Product helper;
  // The field shows the text with its commas replaced. A typed price is
  // money above 0, to the cent.
  std::optional<double> price = Product::readPositiveDecimalText(priceText);
  // When no price is required, the text in the price field has no effect here.
  if (product.isRequestPriceChange) {
    if (price)
      helper.setProductItemSelectedProductPrice(product, linePriceTag(), money::roundMoney(*price));
    else
      c.failedKeys.push_back("fiyati_dogru_gir");
  }
  if (product.isRequestQuantityChange) {
    // A typed 0 becomes 1 (SetQuantity); a negative quantity is refused.
    std::optional<double> q = Product::readDecimalText(quantityText);
    if (q && *q < 0) q.reset();
    if (q) {
      product.quantity = *q;
      SetQuantity();
    } else {
      c.failedKeys.push_back("miktari_dogru_gir");
    }
  }
  if (!c.failedKeys.empty()) return c;
  // Needed even after SetQuantity, which runs only for a required quantity; writeBack relies on
  // current amounts.
  CalculatePrice();
  product.note = noteText;
  writeBack();
  c.ok = true;
  return c;
}

// Puts the working product into the page's order copy, from where the caller can take it. A
// product with a parent replaces its counterpart inside the line; a product without one replaces
// the line's product only if the uuid matches, otherwise the order stays as it is.
void ProductPage::writeBack() {
  Order* l = line();
  if (!l) return;
  if (product.parentID != 0) {
    // Children are found by uuid at any depth: a choice of a sub-product's
    // own sub-product is not dropped.
    replaceBelow(l->product, product);
    // A replaced child changes what the line costs, so the line's tree is priced again under its
    // own tag.
    CalculatePriceTempOrder(lineIndex);
  } else if (l->product.uuid == product.uuid) {
    l->product = product;
  }
}

// Clears the working product and the texts. The order copy and the line index stay until the next
// setUp overwrites them.
void ProductPage::dispose() {
  product = Products();
  noteText.clear();
  priceText = "0";
  quantityText = "0";
}

// ---- texts --------------------------------------------------------------------------

std::string ProductPage::fixed2(double v) {
  return money::text(v);
}

std::string ProductPage::portionName(const ProductPriceMap& map, std::int64_t languageID) {
  return Product().getServiceTypeName(languageID, map.serviceType);
}

std::string ProductPage::extraText(const ExtraProduct& extra) const {
  return extraText(extra, linePriceTag());
}

std::string ProductPage::extraText(const ExtraProduct& extra, std::int64_t priceTagID) {
  // An extra not chosen yet has no price map marked: it shows what choosing
  // it costs, the price of the first map, which the press marks.
  ExtraProduct priced = extra;
  const bool anyMarked = std::any_of(priced.productPriceMap.begin(), priced.productPriceMap.end(),
                                     [](const ProductPriceMap& m) { return m.selected; });
  // The mark goes on the copy, so showing the text does not select anything on the real extra.
  if (!anyMarked && !priced.productPriceMap.empty()) priced.productPriceMap.front().selected = true;
  return extra.name + "(" + fixed2(Product().getProductItemSelectedExtraProductPrice(priced, priceTagID)) +
         ")";
}

std::string ProductPage::setMemberText(const Products& member) {
  std::string t = member.name;
  // The surcharge is shown only when it is above 0 and the member's isReleaseOrder is off.
  if (!member.isReleaseOrder && member.productChoiceDifferentPrice > 0)
    t += " +" + fixed2(member.productChoiceDifferentPrice);
  return t;
}

std::string ProductPage::tagGroupHeader(const ProductTagGroup& group) {
  return group.name + " | " +
         (group.maxQuantity != 0 ? "Max. " + std::to_string(group.maxQuantity) + " seçim"
                                 : std::string("Sınırsız Seçim"));
}

std::string ProductPage::tagProductText(const Products& p) const {
  return tagProductText(p, linePriceTag());
}

// A label shows just its name and quantity. Other products also show their portion, and their unit
// price unless productTagPriceCalculateID is 2. A quantity of 0 is left out.
std::string ProductPage::tagProductText(const Products& p, std::int64_t priceTagID) {
  std::string t = p.name;
  if (p.productTypeID != ProductTypes::Label) t += " " + Product().GetProductServiceTypeName(p);
  t += " ";
  if (p.quantity != 0) t += Product::realText(p.quantity);
  if (p.productTypeID != ProductTypes::Label && p.productTagPriceCalculateID != 2)
    t += " / " + fixed2(unitPrice(p, priceTagID));
  return t;
}

std::string ProductPage::additionalEntryText(const AdditionalProducts& entry) {
  return entry.categoryName + " / " + entry.serviceTypeName;
}

std::string ProductPage::chosenAdditionalText(const Products& sub) {
  return sub.name + " / " + Product().GetProductServiceTypeName(sub) + " (" +
         Product::realText(sub.quantity) + ")";
}

// Works out the price without marking anything, so it can serve a const product for display. A
// lone price map counts as selected even when it is not: one unselected map at 12 gives 12, while
// two unselected maps give 0.
double ProductPage::unitPrice(const Products& p, std::int64_t priceTagID) {
  if (!p.isCalculatePrice) return 0;
  double sum = 0;
  for (const auto& map : p.productPriceMap) {
    if (!map.selected && p.productPriceMap.size() != 1) continue;
    for (const auto& price : map.productPrice)
      if (price.productPriceTagID == priceTagID) sum += price.amount;
  }
  return sum;
}
