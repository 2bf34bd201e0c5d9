// The wide order screen's product panel, without widgets.
//
// The panel edits one product of the order being built: the selected line's
// own product or one of its sub-products. Unlike the product page it works
// on the line itself: every press and every typed character changes the
// order at once; there is no copy, no confirmation and no write-back.
//
// Its arithmetic is its own and differs from the product page's:
//   CalculateProductSubAmount  the product's own amount (unit price x quantity
//                              + selected extras x quantity); every
//                              sub-product below it is computed in place, each
//                              with its own share only. Tag groups are not
//                              priced.
//   UpdateProductSubAmount     the sum of the sub-products' amounts at every
//                              depth, selected or not.
//   lineTotal                  amount + UpdateProductSubAmount: every
//                              sub-product at every depth counted once, the
//                              same figure the order's total counts.
//
// A ProductPanel is made for one action from the order as it is at that
// moment (it keeps references only while the action runs):
//   ProductPanel panel(order.order[i], *selected, tableInfo, fields);
//   panel.plus();
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Data/ProductPage.h"
#include "Models/NewOrders.h"
#include "Models/Products.h"
#include "Models/TableInfo.h"

namespace productpanel {

// The amount of one product for a price tag, and of each product below it.
void CalculateProductSubAmount(Products& p, std::int64_t priceTagID);
// The sum of the amounts of the sub-products at every depth, selected or not.
double UpdateProductSubAmount(const Products& p);
// The header's total of a line's product.
double lineTotal(const Products& lineProduct);
// Copies the computed parts of a product into the panel's product.
void fillTempOrderProduct(const Products& computed, Products& target);

// The panel's three text fields (the screen's own strings).
struct Fields {
  std::string* quantity = nullptr;
  std::string* price = nullptr;
  std::string* note = nullptr;
};

class ProductPanel {
 public:
  // `selected` lies inside `line` (the line's product or one of its
  // sub-products); `context` is the order's context (its price tag is the
  // one a typed price is stored for).
  ProductPanel(Order& line, Products& selected, const TableInfo& context, Fields fields);

  Order& line;
  Products& product;
  const TableInfo& info;

  // The line's price tag: every price of the panel is for it.
  std::int64_t linePriceTag() const { return line.productPriceTagID; }

  // ---- arithmetic -------------------------------------------------------
  // Recalculates the panel's product with the line's price tag. The line's
  // own product is the top; a sub-product keeps what lies below it in its
  // amount, as the line's total counts it.
  void CalculatePrice();
  // A quantity of 0 becomes 1; selected set members (every sub-product of an
  // additional product) and selected extras follow the quantity; the field
  // shows the quantity (nothing when the line's product asks for a typed one);
  // recalculates.
  void SetQuantityDetail();

  // ---- quantity, price and note ---------------------------------------------
  void plus();   // not while the quantity is typed
  void minus();  // not while typed; only above 1
  // A typed quantity: "," reads as "."; an unreadable text, 0 or a negative
  // number changes nothing.
  void quantityTyped(const std::string& text);
  // A tap on the price field: answers whether its text was emptied.
  bool priceTapped();
  // Leaving the price field: an empty text becomes "0.00"; answers whether
  // the text changed.
  bool priceLeft();
  // A typed price ("," reads as "."), rounded to the cent: stored for the
  // context's price tag in every selected price map, recalculated. Answers
  // whether it was read; 0 or a negative price is not.
  bool priceTyped(const std::string& text);
  // Typing in the note field: the line's note.
  void noteTyped(const std::string& text);
  // Leaving the note field: the product's note.
  void noteLeft();

  // ---- release (fire-up) and cooking --------------------------------------
  void releaseOnCommand();
  void releaseNow();
  // The timed-release press: held, 0 minutes; answers the minutes for the picker.
  int beginTimedRelease();
  // The picker's answer: 0 changes nothing more.
  void applyTimedRelease(int minutes);
  void setCookType(std::int64_t cookTypeID);

  // ---- choices ------------------------------------------------------------
  // The portions that get a button: only the chosen one when the panel's
  // product is itself a set menu with a chosen portion.
  std::vector<std::size_t> visiblePortions() const;
  void pressPortion(std::int64_t serviceTypeID);
  void pressExtra(std::int64_t extraID);
  void pressLabel(std::int64_t labelID);
  void pressSetMember(std::size_t subIndex);

  // ---- additional products --------------------------------------------------
  ProductPage::Candidates additionalCandidates(const AdditionalProducts& entry,
                                               const std::vector<Products>& catalogue) const;
  void mergeAdditional(const std::vector<Products>& returned, const AdditionalProducts& entry);
  void removeAdditional(std::size_t subIndex);

 private:
  Fields fields_;
};

}  // namespace productpanel
