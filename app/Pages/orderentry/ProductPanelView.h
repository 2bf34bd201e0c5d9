// The wide order screen's product panel: the quantity row, the price field,
// the choice sections of the product page and the note field, for the
// screen's selected product. Every press and every typed character changes
// the order at once (through productpanel::ProductPanel) and redraws the
// screen; the screen keeps one panel and refreshes it on every redraw.
//
// The panel holds no pointer into the order: each action looks the
// selected product up again, so a removed line is never edited.
#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QWidget>
#include <optional>

#include "Data/ProductPanel.h"

class NewOrderExpandedState;
class QLineEdit;
class QVBoxLayout;

namespace productpage {
class ProductSections;
class QuantityEntry;
}  // namespace productpage

namespace productpanel {

class ProductPanelView final : public QWidget {
  Q_OBJECT
 public:
  ProductPanelView(NewOrderExpandedState* page, QWidget* parent);
  ~ProductPanelView() override;

  // Shows the page's selected product and its fields as they are now.
  void refresh();

  QLineEdit* quantityField() const;
  QLineEdit* priceField() const { return price_; }
  QLineEdit* noteField() const { return note_; }
  productpage::QuantityEntry* quantityEntry() const { return quantity_; }

  // The model for one action on the selected product as it is now; nothing
  // while the order has no lines.
  std::optional<ProductPanel> model();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Runs `f` on the model and redraws the screen.
  template <class F>
  void act(F f);
  void connectSections(productpage::ProductSections* s);
  QCoro::Task<> openFireUpTimer();
  QCoro::Task<> openAdditional(std::size_t entryIndex);
  QCoro::Task<> removeAdditional(std::size_t subIndex);
  // Whether the page still shows the product an awaited step started on.
  bool stillShows(int generation, const std::string& uuid);
  void priceLeft();
  void noteLeft();

  QPointer<NewOrderExpandedState> page_;
  productpage::QuantityEntry* quantity_ = nullptr;
  QLineEdit* price_ = nullptr;
  QLineEdit* note_ = nullptr;
  QVBoxLayout* sectionsHost_ = nullptr;
  productpage::ProductSections* sections_ = nullptr;
  std::string sectionsKey_;  // what the shown sections were drawn from
  static std::string sectionsKey(const Products& p, std::int64_t priceTag,
                                 const std::vector<std::size_t>& portions);
  int shownGeneration_ = -1;
};

// The wide screen's panel for its selected product, built into `parent` on
// every redraw: one panel per screen, refreshed (its fields keep focus).
QWidget* panelFor(NewOrderExpandedState* page, QWidget* parent);
// The amount the panel adds to the selected line's amount in the header.
double selectedLineSubAmount(NewOrderExpandedState* page);

}  // namespace productpanel
