// The picker of additional products of one offer: a grid of candidate
// products, a press on a name adds a unit, the minus button removes one.
// "tamam" and the back arrow answer the edited list, "kapat" the list as it
// was when the page was opened. A product listed twice (it meets both tests
// of the offer) is one candidate shown in two cells.
//
//   std::optional<std::vector<Products>> list =
//       co_await AdditionalProductsPage::open(this, candidates);
#pragma once

#include <memory>
#include <optional>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Data/ProductPage.h"
#include "ui/Navigator.h"

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

class AdditionalProductsPageState final : public Page {
  Q_OBJECT
 public:
  using Result = std::shared_ptr<std::optional<std::vector<Products>>>;
  AdditionalProductsPageState(ProductPage::Candidates candidates, Result result);

  // Pushes the page over `from` and answers its list (nothing when it was
  // closed by other means).
  static QCoro::Task<std::optional<std::vector<Products>>> open(QWidget* from,
                                                                ProductPage::Candidates candidates);

  const ProductPage::Candidates& candidates() const { return candidates_; }
  QLabel* sumLabel() const { return sum_; }
  // The buttons of a cell: name, minus and quantity (the last two only while
  // the quantity is above 0).
  QPushButton* nameButton(int cell) const;
  QPushButton* minusButton(int cell) const;

  void pressName(int cell);
  void pressMinus(int cell);
  void closeWithEdited();
  void closeWithOpening();

 protected:
  void afterFirstFrame() override;

 private:
  void redraw();

  ProductPage::Candidates candidates_;
  std::vector<Products> opening_;
  bool openingTaken_ = false;
  Result result_;
  QLabel* sum_ = nullptr;
  QWidget* gridHost_ = nullptr;
  QWidget* grid_ = nullptr;
};

using AdditionalProductsPage = AdditionalProductsPageState;
