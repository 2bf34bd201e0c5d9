/*
 * Applies each press or typed character straight to the product it was given, so the order holds
 * the change as soon as a method returns. Actions that touch price or quantity end in
 * CalculatePrice, and the plus, minus and set-member presses reach it through SetQuantityDetail.
 * Rules shared with the product page are called as static functions of ProductPage, while the text
 * fields, the line's note and the moment of recalculation are handled here. The field pointers may
 * be null, and each use tests its own pointer first.
 */
#include "Data/ProductPanel.h"

#include "Data/Money.h"
#include "Data/Product.h"

namespace productpanel {

void CalculateProductSubAmount(Products& p, std::int64_t priceTagID) {
  // Each product keeps its own share only, as the order's total and the
  // product page count it: a share folded into its parent would be counted
  // twice by the total. Tag groups are not priced here.
  ProductPage::productAmounts(p, priceTagID, false);
}

// Leaves out the amount of `p` itself, which is why lineTotal adds it. With a product of 10, a
// sub-product of 3 and a 2 below that, this gives 5 and lineTotal gives 15. A product without
// sub-products gives 0.
double UpdateProductSubAmount(const Products& p) {
  double sum = 0;
  for (const auto& sub : p.subProduct) sum += sub.amount + UpdateProductSubAmount(sub);
  return sum;
}

double lineTotal(const Products& lineProduct) {
  return lineProduct.amount + UpdateProductSubAmount(lineProduct);
}

void fillTempOrderProduct(const Products& computed, Products& target) {
  ProductPage::copyComputedParts(computed, target);
}

ProductPanel::ProductPanel(Order& l, Products& selected, const TableInfo& context, Fields fields)
    : line(l), product(selected), info(context), fields_(fields) {}

// ---- arithmetic -----------------------------------------------------------------

void ProductPanel::CalculatePrice() {
  CalculateProductSubAmount(product, linePriceTag());
  fillTempOrderProduct(product, product);
}

// The order matters: the 0 is replaced before the quantity is spread, otherwise members and extras
// would take the 0, and the amounts come last because they are computed from those quantities.
void ProductPanel::SetQuantityDetail() {
  if (product.quantity == 0) product.quantity = 1;
  ProductPage::spreadQuantity(product);
  // The flag is read from the line's product, so the field is blanked by the line's setting even
  // while the panel edits a sub-product.
  if (fields_.quantity)
    *fields_.quantity =
        line.product.isRequestQuantityChange ? std::string() : Product::realText(product.quantity);
  CalculatePrice();
}

// ---- quantity, price and note -------------------------------------------------------

void ProductPanel::plus() {
  if (product.isRequestQuantityChange) return;
  product.quantity += 1;
  SetQuantityDetail();
}

void ProductPanel::minus() {
  // A quantity of 1 or less stays as it is; 3 becomes 2, and 1.5 becomes 0.5.
  if (product.isRequestQuantityChange || !(product.quantity > 1)) return;
  product.quantity -= 1;
  SetQuantityDetail();
}

// The field keeps the raw text even when it can't be read, so a half-typed number isn't disturbed.
// This calls CalculatePrice directly because SetQuantityDetail would rewrite or blank the field
// during typing.
void ProductPanel::quantityTyped(const std::string& text) {
  if (fields_.quantity) *fields_.quantity = text;
  std::string t = text;
  // 0 or less never reaches the line: the last good quantity stays.
  const std::optional<double> v = Product::readPositiveDecimalText(t);
  if (!v) return;
  product.quantity = *v;
  CalculatePrice();
}

bool ProductPanel::priceTapped() {
  if (!product.isRequestPriceChange || !fields_.price) return false;
  fields_.price->clear();
  return true;
}

bool ProductPanel::priceLeft() {
  if (!fields_.price || !fields_.price->empty()) return false;
  *fields_.price = "0.00";
  return true;
}

bool ProductPanel::priceTyped(const std::string& text) {
  if (fields_.price) *fields_.price = text;
  std::string t = text;
  // A price is money above 0, to the cent; anything else changes nothing.
  const std::optional<double> read = Product::readPositiveDecimalText(t);
  if (!read) return false;
  const double v = money::roundMoney(*read);
  // Holds the bare unit price only until CalculatePrice replaces it with the full amount: a typed
  // 12.50 at quantity 2 without extras ends as 25.
  product.amount = v;
  Product().setProductItemSelectedProductPrice(product, info.priceTagID, v);
  CalculatePrice();
  return true;
}

void ProductPanel::noteTyped(const std::string& text) {
  if (fields_.note) *fields_.note = text;
  line.note = text;
}

// Takes the whole field once on leaving; until then the typed text is only in the line's note.
// Without a note field the product's note stays.
void ProductPanel::noteLeft() {
  if (fields_.note) product.note = *fields_.note;
}

// ---- release and cooking ---------------------------------------------------------------

void ProductPanel::releaseOnCommand() {
  ProductPage::releaseOnCommand(product);
}

void ProductPanel::releaseNow() {
  ProductPage::releaseNow(product);
}

int ProductPanel::beginTimedRelease() {
  product.isReleaseOrder = true;
  product.releaseOrderMinute = 0;
  return 0;
}

void ProductPanel::applyTimedRelease(int minutes) {
  // The press has already set the hold with 0 minutes, so a 0 from the picker leaves the product
  // in that state.
  if (minutes == 0) return;
  ProductPage::applyTimedRelease(product, minutes);
}

void ProductPanel::setCookType(std::int64_t cookTypeID) {
  product.cookTypeID = cookTypeID;
}

// ---- choices ---------------------------------------------------------------------------

std::vector<std::size_t> ProductPanel::visiblePortions() const {
  // Restricted only when the panel's own product is a set menu.
  return ProductPage::visiblePortions(product, product.productTypeID == ProductTypes::SetMenu);
}

void ProductPanel::pressPortion(std::int64_t serviceTypeID) {
  Product().setProductItemSelectedProductPriceMap(product, serviceTypeID);
  CalculatePrice();
}

void ProductPanel::pressExtra(std::int64_t extraID) {
  Product().setProductItemSelectedExtra(product, extraID);
  CalculatePrice();
}

void ProductPanel::pressLabel(std::int64_t labelID) {
  // No recalculation: labels have no part in the amount, which is made of unit price, quantity and
  // extras.
  Product().setProductItemSelectedLabel(product, labelID);
}

void ProductPanel::pressSetMember(std::size_t subIndex) {
  if (ProductPage::selectSetMember(product, subIndex)) SetQuantityDetail();
}

// ---- additional products --------------------------------------------------------------

ProductPage::Candidates ProductPanel::additionalCandidates(const AdditionalProducts& entry,
                                                           const std::vector<Products>& catalogue) const {
  return ProductPage::additionalCandidates(product, entry, catalogue);
}

void ProductPanel::mergeAdditional(const std::vector<Products>& returned, const AdditionalProducts& entry) {
  ProductPage::mergeAdditionalInto(product, returned, entry);
  CalculatePrice();
}

void ProductPanel::removeAdditional(std::size_t subIndex) {
  // An index out of range removes nothing, so the amounts are left alone too.
  if (ProductPage::dropAdditional(product, subIndex)) CalculatePrice();
}

}  // namespace productpanel
