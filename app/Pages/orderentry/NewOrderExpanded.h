// The wide order-entry screen: on the left the order lines, the quantity
// keypad and the catalogue browser; on the right the product panel of the
// selected line (header with the product's name and amount, then the panel
// that the product panel's part of the app builds, productpanel::panelFor).
// No product page opens here: a pressed product becomes the panel's line at
// once. Below, a bottom navigation bar with "iptal", "ara", the quick-sale
// payment types, "ayrac" and "gonder".
#pragma once

#include <string>

#include "Pages/orderentry/OrderEntryPage.h"

class QBoxLayout;
class QFrame;
class QScrollArea;

class NewOrderExpandedState final : public OrderEntryPage {
  Q_OBJECT
 public:
  NewOrderExpandedState(OrdersItem orderItem, TableInfo tableInfo);
  ~NewOrderExpandedState() override;

  // The panel's line and product: `selectedLineIndex`, `selectedSubIndex`
  // (with `selectedIsSub` when the panel shows that sub-product).
  int selectedLineIndex() const { return selection_.lineIndex; }
  int selectedSubIndex() const { return selection_.subIndex; }
  bool selectedIsSub() const { return selection_.sub; }
  // The product the panel shows (inside the order: edits change the line);
  // nullptr while the order has no lines.
  Products* selectedProduct();

  // The panel's fields as the panel set-up fills them.
  std::string noteField;
  std::string quantityField;
  std::string priceField;

  // Sets the panel up for the selected product and redraws; repeats the
  // check line when one is still waiting.
  void _initState();
  // A tap on the bottom bar's item at this position.
  void _onItemTapped(int index);
  // The bottom bar's highlighted position (0 when the screen opens).
  int barIndex() const { return barIndex_; }

  QWidget* panelHeader() const { return header_; }
  // The panel's scroll box: a product newly shown in it starts at its top.
  QScrollArea* panelScroll() const { return panelScroll_; }

  // Grows by one whenever the panel is set up for a product (a press, a line
  // tap, a removed line): input started for one product compares it before it
  // writes, so it never reaches the next one.
  int panelGeneration() const { return panelGeneration_; }
  // The scale's net weight: the panel product's quantity, recalculated.
  void setWeighedQuantity(double quantity);

 protected:
  std::vector<OrderEntry::LineRow> buildRows() override;
  void lineAdded(int lineIndex, OrderEntry::PressSource source) override;
  void rowTapped(const OrderEntry::LineRow& row) override;
  void removeLine(int lineIndex) override;
  void removeSeparator(int lineIndex) override;
  Products* treatAlso(const OrderEntry::LineRow& row) override;
  bool separatorPrice() const override;
  std::string separatorPriceName() const override;
  void buildBottomBar(QHBoxLayout* row) override;
  QWidget* tareButtons(QWidget* parent) override;
  int tareKey() override;
  void redrawOwn() override;
  void started() override;
  void disposeOwn() override;

 private:
  void layOut();
  void setUpPanelFields();
  void stopScale();

  OrderEntry::Selection selection_;
  std::vector<int> itemKinds_;  // what each bar item does, by position
  // Whether the window is too short for the lines above the products: they
  // go to the top of the right column then.
  bool linesBeside() const;
  void placeLines();
  QBoxLayout* body_ = nullptr;
  QWidget* left_ = nullptr;
  QFrame* right_ = nullptr;
  QWidget* header_ = nullptr;
  QLabel* headerName_ = nullptr;
  QLabel* headerAmount_ = nullptr;
  QScrollArea* panelScroll_ = nullptr;
  QWidget* panelHolder_ = nullptr;
  QWidget* panel_ = nullptr;
  int panelScrolledFor_ = -1;  // the panel generation the scroll box was put to its top for
  bool panelHidden_ = false;   // kept, hidden while the order has no lines
  bool scaleRunning_ = false;
  int panelGeneration_ = 0;
  int barIndex_ = 0;
  void markBarHighlight();
};

using NewOrderExpanded = NewOrderExpandedState;
