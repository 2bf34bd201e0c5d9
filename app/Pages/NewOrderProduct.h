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
// Order entry reaches it through Router::openProductPage.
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
class QPushButton;
class QVBoxLayout;
class CustomNumPad;

class NewOrderProductState : public Page {
  Q_OBJECT
 public:
  using Result = std::shared_ptr<std::optional<NewOrders>>;

  NewOrderProductState(NewOrders order, int lineIndex, Products product, TableInfo info,
                       Result result = std::make_shared<std::optional<NewOrders>>());
  ~NewOrderProductState() override;

  // Pushes the page over `from` and answers the confirmed order.
  static QCoro::Task<std::optional<NewOrders>> open(QWidget* from, NewOrders order, int lineIndex, Products product,
                                                   TableInfo info);

  ProductPage& model() { return model_; }
  const ProductPage& model() const { return model_; }
  const Result& result() const { return result_; }

  QLabel* titleLabel() const { return title_; }
  QLabel* totalLabel() const { return total_; }
  QLineEdit* quantityField() const { return quantity_; }
  QLineEdit* priceField() const { return price_; }
  QLineEdit* noteField() const { return note_; }
  CustomNumPad* numPad() const { return numPad_; }

  // Rebuilds the body from the working state.
  void redraw();

  // The bottom bar: 0 "kapat", 1 "tamam".
  void _onItemTapped(int index);
  QCoro::Task<> confirm();
  QCoro::Task<> leave();  // the back arrow
  QCoro::Task<> openFireUpTimer();

  // Choice sections (productpage/ChoiceSections.cpp).
  QWidget* getServiceTypes();
  QWidget* getExtraProducts();
  QWidget* getLabels();
  QWidget* getSetMenuProducts(const ProductPage::SetMenuGroup& group);
  QWidget* getProductTags(std::size_t groupIndex);
  QCoro::Task<> pressTag(std::size_t groupIndex, std::size_t index);

  // Additional products (productpage/AdditionalSection.cpp).
  QWidget* getAddtionalProducts();
  QWidget* getSelectedAddtionalProducts();
  QCoro::Task<> openAdditional(std::size_t entryIndex);
  void opsiyonluUzerineurunlerisetler(const std::vector<Products>& list, const AdditionalProducts& entry);
  QCoro::Task<> removeAdditional(std::size_t subIndex);

 protected:
  void afterFirstFrame() override;
  void dispose() override;
  bool onBackRequested() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* header(const QString& text, double size = 12, bool bold = false);
  QWidget* releaseSection();
  QWidget* cookingSection();
  void buildFrame();
  // How many tag-group cells fit in a row at the page's width.
  int tagCellsPerRow() const;

  ProductPage model_;
  Result result_;
  bool closing_ = false;
  bool disposed_ = false;

  QLabel* title_ = nullptr;
  QLabel* total_ = nullptr;
  QWidget* tareHost_ = nullptr;
  QWidget* quantityRow_ = nullptr;
  QPushButton* minus_ = nullptr;
  QPushButton* plus_ = nullptr;
  QLineEdit* quantity_ = nullptr;
  CustomNumPad* numPad_ = nullptr;
  QLineEdit* price_ = nullptr;
  QLineEdit* note_ = nullptr;
  QVBoxLayout* sectionsHost_ = nullptr;
  QWidget* sections_ = nullptr;
};

using MyNewOrderProduct = NewOrderProductState;
