// Saves a warehouse product demand with the user's note.
//
//   Navigator::of(this)->push(this, new WarehouseProductDemandPrint(demand, QString()));
//
// "KAYDET & YAZDIR" sets the demand's note to the field's text and posts the
// demand to "/api/inventory/WarehouseProductDemand/getcategories". The
// button is disabled while the request runs and after a success, so one
// demand is saved once; a demand without rows or without a target
// warehouse is refused with a message before anything is sent. A refusal of
// the back office is shown and the page stays; a success shows "Kaydedildi"
// and closes the page when that message is closed. A saved demand is printed
// on the user's own printer (stock::demandSlip). The page answers true when the demand was saved, else
// nothing; while the save runs, the back arrow and the system back wait for it, so a demand that is being
// saved is never left as if it had not been.
#pragma once

#include <QString>

#include "Data/Stock.h"
#include "Models/Stock/InventoryAndProductList.h"
#include "ui/Navigator.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QPlainTextEdit;
class QPushButton;

class WarehouseProductDemandPrintState final : public Page {
  Q_OBJECT
 public:
  // `names` are what the printed demand names as the asking and the target
  // warehouse (each its number when empty).
  WarehouseProductDemandPrintState(InventoryDemand demand, const QString& note,
                                   stock::DemandWarehouses names = {});

  const InventoryDemand& demand() const { return demand_; }
  QPlainTextEdit* noteField() const { return note_; }
  QPushButton* saveButton() const { return save_; }

  // The button's action.
  QCoro::Task<> save();

 protected:
  bool onBackRequested() override;

 private:
  // The back arrow and the system back: nothing while the save runs, true
  // once the demand is saved, else no answer.
  void leave();

  InventoryDemand demand_;
  stock::DemandWarehouses names_;
  QPlainTextEdit* note_ = nullptr;
  QPushButton* save_ = nullptr;
  bool saving_ = false;
  bool saved_ = false;
};
using WarehouseProductDemandPrint = WarehouseProductDemandPrintState;
