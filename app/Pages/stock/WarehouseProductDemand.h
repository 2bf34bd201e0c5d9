// Warehouse product demand: the stock rows of a chosen warehouse, filtered by
// name, category and "only demanded", with a demanded quantity per row in
// the row's transaction unit (or its base unit when it has none). The print
// icon gathers the shown rows that have a quantity into a demand and opens
// the demand pop-up (WarehouseProductDemandPrint), which saves it; the
// warehouse icon opens the warehouse picker and reloads the rows.
//
//   Navigator::of(this)->push(this, new WarehouseProductDemand());   // stock menu, "depo_urun_talebi"
//
// Opening loads the categories, then the warehouses (the first one that is
// not the branch's own is chosen; the branch never asks its own warehouse),
// then its rows, one after the other; a load that fails stops the
// chain and shows its reason (never "Kayıt Bulunamadı"). A rows load after a
// warehouse choice takes effect only when it succeeds, and only the answer
// to the latest choice is used. Demanded quantities never go below 0. A
// demand the pop-up saved has its quantities cleared, so it is sent once.
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "Models/Stock/InventoryAndProductCategory.h"
#include "Models/Stock/InventoryAndProductList.h"
#include "Models/Stock/Warehouse.h"
#include "ui/Navigator.h"
#include "ui/list/KeyedRows.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

class WarehouseProductDemandState final : public Page {
  Q_OBJECT
 public:
  using Row = std::shared_ptr<InventoryAndProductList>;

  WarehouseProductDemandState();

  // The page's data.
  const std::vector<InventoryAndProductCategory>& categoryItems() const { return categoryItems_; }
  const InventoryAndProductCategory& selectedCategory() const { return selectedCategory_; }
  const std::vector<Row>& productList() const { return productList_; }
  const std::vector<Row>& searchList() const { return searchList_; }
  const Warehouse& selectedWarehouse() const { return selectedWarehouse_; }
  bool onlyDemanded() const { return onlyDemanded_; }
  // The reason the last load failed ("" when it did not).
  const QString& errorText() const { return error_; }

  QLineEdit* searchField() const { return searchField_; }
  QCheckBox* onlyDemandedBox() const { return onlyDemandedBox_; }
  QComboBox* categoryBox() const { return categoryBox_; }
  QToolButton* sendButton() const { return send_; }
  QToolButton* warehouseButton() const { return warehouseButton_; }

  // Rebuilds the shown rows from productList with the three filters.
  void search();
  // The warehouse icon: the picker, then the rows of its choice.
  QCoro::Task<> DepoSecimi();
  // The print icon: the demand of the shown rows with a quantity, into the
  // demand pop-up.
  QCoro::Task<> send();
  // The demand that the print icon would open now.
  InventoryDemand demandOfShownRows() const;

 protected:
  void afterFirstFrame() override;

 private:
  QCoro::Task<> start();
  QCoro::Task<bool> getCategories();
  QCoro::Task<bool> getWarehouse();
  QCoro::Task<bool> getProducts(Warehouse warehouse);
  void showError(const QString& text);
  void redraw();
  // One product's row: the product it shows (the same product, the same row).
  struct DemandRow {
    Row row;
    bool operator==(const DemandRow&) const = default;
  };
  QWidget* getItem(const Row& row, QWidget* parent);
  void step(const Row& row, double delta, QLineEdit* field);

  std::vector<InventoryAndProductCategory> categoryItems_;
  InventoryAndProductCategory selectedCategory_;
  std::vector<Row> productList_;
  Warehouse selectedWarehouse_;
  // The name of the branch's own warehouse (from the warehouse list), which
  // the printed demand names as the one asking.
  std::string ownWarehouseName_;
  bool onlyDemanded_ = false;
  std::vector<Row> searchList_;
  QString error_;
  unsigned productsRequest_ = 0;  // the latest rows load; older answers are dropped
  // Sets the demanded quantities of the rows of these ids to 0 and redraws.
  void clearSent(const std::vector<std::int64_t>& ids);

  bool sending_ = false;
  bool choosing_ = false;

  QLineEdit* searchField_ = nullptr;
  QCheckBox* onlyDemandedBox_ = nullptr;
  QComboBox* categoryBox_ = nullptr;
  QToolButton* send_ = nullptr;
  QToolButton* warehouseButton_ = nullptr;
  QLabel* errorLabel_ = nullptr;
  QLabel* emptyLabel_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* rows_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  std::unique_ptr<ui::list::KeyedRows<DemandRow>> list_;
};
using WarehouseProductDemand = WarehouseProductDemandState;
