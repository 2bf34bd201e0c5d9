// The incoming-call list: one row per call of the session's call list
// (`phone_caller_list`, newest first), repainted every 5 seconds so that calls
// that arrive while it is open show at the next tick. A row's close button
// removes its call; its address and order buttons start a package order for
// the caller on the branch's package-service table: a known caller at once
// (order button) or after an address choice (address button), an unknown
// caller after the customer editor registered the number and an address was
// chosen. Orders leave the call in the list.
//
//   co_await Navigator::of(this)->push(this, new CallerList());   // closes with 0
//
// While a list is open `isCallerListOpen` is true, and the base screen shows a
// notice instead of another list; every way the list closes clears it.
//
// Widgets: the bar "callerListBar" with "callerListBarBack" and the history
// action "callerListHistory"; per row i "callerLine_<i>", "callerClose_<i>",
// "callerAddressLine_<i>", the chips "callerChip_<i>_<n>", "callerAddress_<i>"
// and "callerOrder_<i>".
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "Data/CallerListRows.h"
#include "Data/CallerRules.h"
#include "Models/Customers.h"
#include "platform/TaskRunner.h"
#include "ui/Navigator.h"
#include "ui/list/KeyedRows.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QVBoxLayout;

class CallerListState final : public Page {
  Q_OBJECT
 public:
  static constexpr std::chrono::seconds kRepaint{5};

  CallerListState();
  ~CallerListState() override;

  // The calls as the rows show them (the last repaint's copy of the list).
  const std::vector<Customers>& shownCalls() const { return shown_; }
  // Repaints the rows from the session's call list.
  void redraw();

  // The chips of row `row`.
  std::vector<callers::Chip> lastOrder(int row) const;
  // The close button: removes the row's call from the list and repaints.
  void removePhoneNUmber(int row);
  // The row's order and address buttons (the new-customer flow for an
  // unknown caller).
  QCoro::Task<> orderButton(int row);
  QCoro::Task<> addressButton(int row);
  QCoro::Task<> newCustomer(int row);
  // Order entry for `customer` (its first address) on the package-service
  // table; afterwards the list repaints, and closes when the branch asks so.
  QCoro::Task<> navigateNewPackageOrder(std::int64_t priceTag, Customers customer);
  // The call history on top of the list.
  void openHistory();

 protected:
  void afterFirstFrame() override;
  void dispose() override;

 private:
  QWidget* _createAppBar();
  QWidget* makeRow(const callers::CallRow& call, QWidget* parent);
  // The call of row `row` as the list holds it now (the row's copy when the
  // call has left the list meanwhile); false for a row that does not exist.
  bool callOf(int row, Customers& out) const;
  // Repaints every kRepaint while the page is open.
  QCoro::Task<> repaintEvery();
  void release();

  std::vector<Customers> shown_;
  QWidget* body_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  std::unique_ptr<ui::list::KeyedRows<callers::CallRow>> list_;
  bool counted_ = false;
};

using CallerList = CallerListState;
