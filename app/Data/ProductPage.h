// The product page's working state and rules, without widgets.
//
// The product page completes one line of a new order: portion, release
// (fire-up) choice, cooking degree, extras, labels, set-menu members, tag-group
// choices, additional products, note, and for products that ask for them a
// typed quantity and unit price. It never changes what it is given: it works
// on copies of the order and of the product (copies keep `uuid`), and on
// confirmation hands back the changed copy of the whole order.
//
// The page's own arithmetic lives here and is kept apart from the order
// lines' formula and from Product::CalculatePrice:
//   CalculateProductSubAmount  one product's own amount (unit price x quantity
//                              + selected extras x quantity), and the same for
//                              every sub-product and tag-group product in place;
//   UpdateProductSubAmount     the children's part of the total shown: selected
//                              sub-products with isCalculatePrice and selected
//                              tag-group products, with their own children;
//   total()                    the product's amount + UpdateProductSubAmount.
// Set-menu surcharges are not part of this total (the order lines add them).
//
//   ProductPage page;
//   page.setUp(newOrders, lineIndex, product, tableInfo);
//   page.pressExtra(7);
//   if (auto c = page.confirm(); c.ok) newOrders = page.order;
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Models/NewOrders.h"
#include "Models/Products.h"
#include "Models/TableInfo.h"

class ProductPage {
 public:
  // The placeholder shown before setUp: an empty product that asks for a
  // typed quantity.
  ProductPage();

  // Makes the copies and fills the inputs: quantity text (empty when the
  // quantity is typed), price text (empty when the price is typed), note; a
  // release choice of 0 reads as 1; the first portion is selected when none is.
  void setUp(const NewOrders& givenOrder, int givenLineIndex, const Products& givenProduct,
             const TableInfo& context);
  bool ready() const { return ready_; }

  // ---- working state ----------------------------------------------------
  NewOrders order;    // copy of the given order
  Products product;   // copy of the given product
  int lineIndex = 0;  // the edited line in `order`
  TableInfo info;     // the order context
  std::string quantityText;
  std::string priceText;
  std::string noteText;

  // The edited line (nullptr when the index lies outside the order).
  Order* line();
  const Order* line() const;
  // The price tag of the edited line (0 without a line).
  std::int64_t linePriceTag() const;

  // ---- arithmetic -------------------------------------------------------
  // One product's own amount for the tag, and the same for its children in place.
  void CalculateProductSubAmount(Products& p, std::int64_t priceTagID) const;
  // The children's part of a product's total.
  static double UpdateProductSubAmount(const Products& p);
  // Recalculates the working product with the line's price tag.
  void CalculatePrice();
  // Copies the computed parts of a product into the working product.
  void fillTempOrderProduct(const Products& computed);
  // A quantity of 0 becomes 1 (unless `weighed`: a scale's 0 stays 0);
  // selected set members (every sub-product of an additional product) and
  // selected extras follow the quantity; recalculates.
  void SetQuantity(bool weighed = false);
  // Recalculates the working product and then the product of the order's line.
  void CalculatePriceTempOrder(int index);
  // The same rules on any product, shared with the wide screen's panel
  // (Data/ProductPanel.h):
  // a product's own amount for the tag and the same for every sub-product in
  // place, and for the tag-group products too when `withTagGroups`;
  static void productAmounts(Products& p, std::int64_t priceTagID, bool withTagGroups);
  // the computed parts of `computed` copied into `target` (nothing when they
  // are one product);
  static void copyComputedParts(const Products& computed, Products& target);
  // selected set members (every sub-product of an additional product) and
  // selected extras take the product's quantity.
  static void spreadQuantity(Products& p);
  // The total of the app bar, and its text with two decimals.
  double total() const;
  std::string totalText() const;

  // ---- quantity, price and note inputs ------------------------------------
  void quantityTyped(const std::string& text);  // "," reads as "."; only above 0
  void quantityTapped();                        // recalculates
  void quantityMinus();                         // only above 1
  void quantityPlus();
  void priceTapped();                        // empties the text
  void priceFocusLost();                     // an empty text becomes "0.00"
  void priceTyped(const std::string& text);  // no comma while typing; only above 0

  // ---- release (fire-up) and cooking --------------------------------------
  void releaseOnCommand();
  void releaseNow();
  // The same choices on any product.
  static void releaseOnCommand(Products& p);
  static void releaseNow(Products& p);
  static void applyTimedRelease(Products& p, int minutes);
  // The timed-release press: the line is held, its minutes 0; answers the
  // minutes to open the picker with.
  std::int64_t beginTimedRelease();
  void applyTimedRelease(int minutes);
  void setCookType(std::int64_t cookTypeID);
  // Which release button is highlighted: 1 command, 2 now, 3 timed.
  int releaseHighlight() const { return product.releaseMode == 0 ? 1 : product.releaseMode; }

  // ---- choices ------------------------------------------------------------
  // Indices of the portions that get a button (a set-menu line shows only
  // the portion chosen for the set).
  std::vector<std::size_t> visiblePortions() const;
  // The portions of `p` shown: only the selected one when `setMenu` (the
  // choice of a set menu stays), else all.
  static std::vector<std::size_t> visiblePortions(const Products& p, bool setMenu);
  void pressPortion(std::int64_t serviceTypeID);
  void pressExtra(std::int64_t extraID);
  void pressLabel(std::int64_t labelID);

  struct SetMenuGroup {
    std::int64_t categoryID = 0;
    std::string title;                 // the first member's categoryName
    std::vector<std::size_t> members;  // indices into product.subProduct with a button
  };
  // Set members grouped by category, groups in the order of their first members.
  std::vector<SetMenuGroup> setMenuGroups() const;
  static std::vector<SetMenuGroup> setMenuGroups(const Products& product);
  void pressSetMember(std::size_t index);
  // The set-member press on `product` (shared with the wide screen's panel):
  // true when the member is not held, so the caller copies the quantity and
  // recalculates; a held member only marks the members as the set's own.
  static bool selectSetMember(Products& product, std::size_t index);

  struct TagPress {
    bool added = false;
    std::string message;  // the limit message, empty when none
  };
  TagPress pressTag(std::size_t group, std::size_t index);
  void pressTagMinus(std::size_t group, std::size_t index);

  // ---- additional products --------------------------------------------------
  // The candidates of one offer: `items` are the distinct products, `cells`
  // the grid's cells (a product that meets both tests has two cells).
  struct Candidates {
    std::vector<Products> items;
    std::vector<std::size_t> cells;
    // The edited list as the picker answers it: one product per cell.
    std::vector<Products> list() const;
    // The sum of the quantities over the cells.
    double quantitySum() const;
  };
  Candidates additionalCandidates(const AdditionalProducts& entry,
                                  const std::vector<Products>& catalogue) const;
  static Candidates additionalCandidates(const Products& product, const AdditionalProducts& entry,
                                         const std::vector<Products>& catalogue);
  // Merges a list answered by the picker into the sub-products.
  void mergeAdditional(const std::vector<Products>& returned, const AdditionalProducts& entry);
  // The same merge into any product, without recalculating it.
  static void mergeAdditionalInto(Products& product, const std::vector<Products>& returned,
                                  const AdditionalProducts& entry);
  // The chosen additional products of each offer, in offer order: indices
  // into product.subProduct.
  std::vector<std::size_t> chosenAdditional() const;
  static std::vector<std::size_t> chosenAdditional(const Products& product);
  // Removes a chosen one (quantity 0, unselected, kept in the list).
  void removeAdditional(std::size_t subIndex);
  // Takes an additional product off `product`; false for an index out of range.
  static bool dropAdditional(Products& product, std::size_t subIndex);

  // ---- confirmation ---------------------------------------------------------
  struct Confirmation {
    bool ok = false;
    std::vector<std::string> failedKeys;  // "fiyati_dogru_gir", "miktari_dogru_gir"
  };
  // Checks the typed price and quantity, recalculates, takes the note and
  // writes the product back into `order` by its uuid.
  Confirmation confirm();
  // Writes the working product into its line: the line's own product, or a
  // child found by uuid at any depth of sub-products and tag groups.
  void writeBack();

  // The clean-up when the page goes away.
  void dispose();

  // ---- texts ----------------------------------------------------------------
  static std::string fixed2(double v);
  static std::string portionName(const ProductPriceMap& map, std::int64_t languageID);
  std::string extraText(const ExtraProduct& extra) const;
  static std::string extraText(const ExtraProduct& extra, std::int64_t priceTagID);
  static std::string setMemberText(const Products& member);
  static std::string tagGroupHeader(const ProductTagGroup& group);
  std::string tagProductText(const Products& p) const;
  static std::string tagProductText(const Products& p, std::int64_t priceTagID);
  static std::string additionalEntryText(const AdditionalProducts& entry);
  static std::string chosenAdditionalText(const Products& sub);
  // The unit price for a tag as the price helpers give it, without marking
  // anything.
  static double unitPrice(const Products& p, std::int64_t priceTagID);

 private:
  void refreshQuantityText();
  bool ready_ = false;
};
