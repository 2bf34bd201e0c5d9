// Stock count: the user picks a warehouse and, if wanted, an inventory
// category, sees each product with its unit and recorded stock, types the
// counted quantities, saves the whole count and prints it as a count slip.
//
//   Navigator::of(this)->push(this, new Stocktaking());   // stock menu (menu 125)
//
// Opening fills the two drop-downs (categories and warehouses, side by
// side), chooses the first warehouse and reads its count. Every read empties
// the table first and only the answer to the latest read is shown, so
// counts typed for one warehouse are never saved for another; save and
// print wait while a read runs. Choosing another warehouse while counts are
// typed and not saved asks first. A field that is tapped (emptied) and left
// empty shows the row's count again, the typed one when there is one: a tap
// never loses a count. A negative or unreadable count is marked and keeps
// the save and the print back with "miktari_dogru_gir". The page answers
// nothing.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "Models/Stock/InventoryAndProductCategory.h"
#include "Models/Stock/InventoryCountReport.h"
#include "Models/Stock/Warehouse.h"
#include "ui/Navigator.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;
class QToolButton;

// Hands the count (with the typed counts) and a heading (the warehouse's
// name) to the count slip; the page does not wait for it.
using CountSlipPrinter = std::function<void(const std::vector<InventoryCountReport>&, const std::string&)>;

class StocktakingState final : public Page {
  Q_OBJECT
 public:
  StocktakingState();

  // The page's data.
  const std::vector<InventoryCountReport>& countReports() const { return countReports_; }
  const Warehouse& selectedWarehouse() const { return selectedWarehouse_; }
  const std::vector<Warehouse>& warehouseItems() const { return warehouseItems_; }
  const InventoryAndProductCategory& selectedCategory() const { return selectedCategory_; }
  const std::vector<InventoryAndProductCategory>& categoryItems() const { return categoryItems_; }
  // Whether a count read is under way.
  bool reading() const { return reading_ > 0; }
  // The reason a drop-down could not be filled ("" when none).
  QString errorText() const;

  QComboBox* categoryBox() const { return categoryBox_; }
  QComboBox* warehouseBox() const { return warehouseBox_; }
  QToolButton* printButton() const { return print_; }
  QToolButton* saveButton() const { return save_; }
  QTableWidget* table() const { return table_; }
  // The count field of a row (null past the end).
  QLineEdit* countField(std::size_t row) const;

  // Where the print button sends the count (the count slip by default).
  void setSlipPrinter(CountSlipPrinter printer) { slipPrinter_ = std::move(printer); }

  // Reads the count of the current choice.
  QCoro::Task<> getProducts();
  QCoro::Task<> save();
  void print();

 protected:
  void afterFirstFrame() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // A warehouse chosen in the drop-down: typed counts are dropped only after
  // the user agrees; otherwise the drop-down goes back.
  QCoro::Task<> chooseWarehouse(std::size_t index);
  // Some count differs from the recorded stock (typed and not saved).
  bool hasTypedCounts() const;
  QCoro::Task<> getCategories();
  QCoro::Task<> getWarehouse();
  void showError(const QString& text);
  void rebuildTable();
  void refill(std::size_t row);
  void settleFields();
  static void markRefused(QLineEdit* field, bool refused);
  // The first field whose text is no count of 0 or more; null when none.
  QLineEdit* refusedField() const;
  void updateButtons();

  std::vector<InventoryCountReport> countReports_;
  Warehouse selectedWarehouse_;
  std::vector<Warehouse> warehouseItems_;
  InventoryAndProductCategory selectedCategory_;
  std::vector<InventoryAndProductCategory> categoryItems_;
  std::vector<QLineEdit*> controllers_;  // one count field per row, same index
  unsigned readRequest_ = 0;             // the latest read; older answers are dropped
  int reading_ = 0;
  bool saving_ = false;
  QStringList errors_;
  CountSlipPrinter slipPrinter_;

  QComboBox* categoryBox_ = nullptr;
  QComboBox* warehouseBox_ = nullptr;
  QToolButton* print_ = nullptr;
  QToolButton* save_ = nullptr;
  QLabel* errorLabel_ = nullptr;
  QTableWidget* table_ = nullptr;
};
using Stocktaking = StocktakingState;
