// The product page of the compact order entry: completes one line of the new
// order (portion, release and cooking choice, extras, labels, set-menu
// members, tag-group choices, additional products, note, typed quantity and
// price). It works on copies of the order and the product (ProductPage holds
// the working state and its rules); "tamam" answers the changed copy of the
// whole order, every other way out answers nothing and changes nothing.
//
//   std::optional<NewOrders> changed =
//       co_await MyNewOrderProduct::open(this, newOrders, lineIndex, line.product, tableInfo);
//   if (changed) newOrders = std::move(*changed);
//
// The compact order entry opens it with open().
#pragma once

#include <cstddef>
#include <memory>
#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Data/ProductPage.h"
#include "ui/Navigator.h"

class QLabel;
class QLineEdit;
class QVBoxLayout;
class CustomNumPad;

namespace productpage {
class ProductTitleBar;
class QuantityEntry;
class ProductSections;
}  // namespace productpage

// The page coordinates its parts (title bar, quantity entry, price and note
// fields, the choice sections, the bottom bar): their signals change the
// working state, and the page draws them anew from it.
class NewOrderProductState final : public Page {
  Q_OBJECT
 public:
  using Result = std::shared_ptr<std::optional<NewOrders>>;

  NewOrderProductState(NewOrders order, int lineIndex, Products product, TableInfo info,
                       Result result = std::make_shared<std::optional<NewOrders>>());
  ~NewOrderProductState() override;

  // Pushes the page over `from` and answers the confirmed order.
  static QCoro::Task<std::optional<NewOrders>> open(QWidget* from, NewOrders order, int lineIndex,
                                                    Products product, TableInfo info);

  const ProductPage& model() const { return model_; }

  QLabel* titleLabel() const;
  QLabel* totalLabel() const;
  QLineEdit* quantityField() const;
  QLineEdit* priceField() const { return price_; }
  QLineEdit* noteField() const { return note_; }
  CustomNumPad* numPad() const;

  // The scale's net weight: the working product's quantity, recalculated.
  void setWeighedQuantity(double quantity);

 protected:
  void afterFirstFrame() override;
  void dispose() override;
  bool onBackRequested() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Draws the page anew from the working state.
  void redraw();
  void buildFrame();
  // Connects a freshly drawn sections widget to the working state.
  void connectSections(productpage::ProductSections* sections);
  // How many tag-group cells fit in a row at the page's width.
  int tagCellsPerRow() const;

  // The bottom bar: 0 "kapat", 1 "tamam".
  void onItemTapped(int index);
  QCoro::Task<> confirm();
  QCoro::Task<> leave();  // the back arrow
  QCoro::Task<> openFireUpTimer();
  QCoro::Task<> pressTag(std::size_t groupIndex, std::size_t index);
  QCoro::Task<> openAdditional(std::size_t entryIndex);
  QCoro::Task<> removeAdditional(std::size_t subIndex);

  ProductPage model_;
  Result result_;
  bool closing_ = false;
  bool disposed_ = false;

  productpage::ProductTitleBar* titleBar_ = nullptr;
  productpage::QuantityEntry* quantity_ = nullptr;
  QLineEdit* price_ = nullptr;
  QLineEdit* note_ = nullptr;
  QVBoxLayout* sectionsHost_ = nullptr;
  productpage::ProductSections* sections_ = nullptr;
};

using MyNewOrderProduct = NewOrderProductState;
