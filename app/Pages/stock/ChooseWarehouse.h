// Full-screen picker of the warehouse a product demand goes to: the
// warehouses of the session's branch without the branch's own one.
//
//   auto v = co_await Navigator::of(this)->push(this, new ChooseWarehouse(Warehouse{}));
//   if (v && v->canConvert<Warehouse>()) Warehouse w = v->value<Warehouse>();
//
// Answers the warehouse whose row button was pressed; nothing from the back
// arrow or when it is closed otherwise (no placeholder is offered as a
// warehouse).
#pragma once

#include <QMetaType>
#include <QString>
#include <cstddef>
#include <memory>
#include <vector>

#include "Models/Stock/Warehouse.h"
#include "ui/Navigator.h"
#include "ui/list/KeyedRows.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QLabel;
class QVBoxLayout;

class ChooseWarehouseState final : public Page {
  Q_OBJECT
 public:
  // The argument changes nothing: the choice starts from an empty warehouse.
  explicit ChooseWarehouseState(Warehouse warehouse);

  // The warehouses read, in answer order, without the branch's own.
  const std::vector<Warehouse>& warehouses() const { return warehouses_; }
  const Warehouse& selectedWarehouse() const { return selectedWarehouse_; }
  // The message of a failed read ("" when none).
  QString errorText() const;

 protected:
  void afterFirstFrame() override;
  void dispose() override;
  bool onBackRequested() override;

 private:
  // One warehouse's row: what it shows and its place in warehouses_.
  struct WarehouseRow {
    QString text;
    bool white = true;
    qlonglong id = 0;
    std::size_t index = 0;
    bool operator==(const WarehouseRow&) const = default;
  };

  QCoro::Task<> Search();
  void redraw();
  QWidget* makeRow(const WarehouseRow& r, QWidget* parent);
  void SubesSecim();

  Warehouse emptyWarehouse_;
  std::vector<Warehouse> warehouses_;
  Warehouse selectedWarehouse_;
  QLabel* error_ = nullptr;
  QWidget* rows_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  std::unique_ptr<ui::list::KeyedRows<WarehouseRow>> list_;
};
using ChooseWarehouse = ChooseWarehouseState;

Q_DECLARE_METATYPE(Warehouse)
