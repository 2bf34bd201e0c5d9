// The Order page of a table, quick sale or vendor order (`MyOrder`): loads the
// sale with "/api/order/get", marks the user as the table's active user while
// it is open, decides what follows a load (check chooser, pax sheet or order
// entry), shows the checks with their orders, lines and totals, and leads to
// order entry, the cashier page and the bill print.
//
//   std::optional<QVariant> v = co_await Navigator::of(this)->push(this, new MyOrder(info));
//   // true: the visit ended through order entry, the cashier page or the
//   // back arrow of a table; false: the back arrow of any other order kind.
//
// The page also opens for a context that holds only a sale's checks id (till
// and report pages): the sale is then loaded by that id.
//
// A table-service table is released ("/api/table/RemoveTableActiveUser")
// exactly once, however the page goes: back arrow, finished order, payment,
// bill print, or being closed from outside.
//
// The check new orders go to (`checkId`, with `checksId` and `checkNo`) is set
// only by the decision after a load (the only check, or the one chosen in the
// check chooser); drawing the list never changes it.
#pragma once

#include <cstdint>
#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Data/OrderFlow.h"
#include "Models/ApiResult.h"
#include "Models/Checks.h"
#include "Models/Print/Printer.h"
#include "Models/TableInfo.h"
#include "ui/Navigator.h"
#ifndef Q_MOC_RUN
#include "ui/Coalesce.h"
#endif

class OrderCheckList;
class QLabel;
class QPushButton;
class QToolButton;

class OrderState final : public Page {
  Q_OBJECT
 public:
  explicit OrderState(TableInfo tableInfo);
  ~OrderState() override;

  // ---- the page's working values
  TableInfo tableInfo;
  Checks checks;
  std::int64_t checksId = 0;  // the sale of the checks shown
  std::int64_t checkId = 0;   // the check new orders go to
  std::int64_t checkNo = 0;   // that check's number
  std::int64_t adultQuantity = 2;
  std::int64_t childQuantity = 0;

  // ---- operations (also used by the pax sheet, the action menu and the
  // swipe actions)
  // Reloads the sale and runs the decision. On a sale of several checks the
  // check chooser comes only when the check chosen before is gone.
  QCoro::Task<> getChecks();
  // Reloads the sale quietly when the back office says a table changed (the
  // hub's "TableStatus"), so that a page left open on one station shows what
  // another station did; a sale closed elsewhere is said and the page left.
  // Nothing happens while order entry, the cashier page or a load runs.
  QCoro::Task<> refreshFromHub();
  // The refreshes the hub asked for: one in flight, at most one queued.
  const ui::Coalescer& hubRefreshes() const { return hubRefresh_; }
  // Whether the sale was loaded once (a failed first load leaves the page).
  bool loaded() const { return loaded_; }
  // The decision after a load.
  QCoro::Task<> getCheckComplate();
  // Order entry for a table without a sale.
  QCoro::Task<> navigateNewOrder();
  // Order entry for a new order, repeating `item` (a blank one: an empty order).
  QCoro::Task<> new_order(OrdersItem item);
  // Leaves the page: a table is released and the page answers true; any
  // other order kind answers false and sends nothing.
  void actionBack();
  // The pax sheet; returns at once.
  void kisisayisiguncelle(bool newOrderAfter);
  // The guarded bill print: nothing is sent while no check is chosen.
  QCoro::Task<ApiResult> PrintBill(PrintBillParameter parameter);
  // Redraws title, totals, list and bars from the current values.
  void redraw();

  OrderPageValues values() const;

  // ---- widgets (tests)
  OrderCheckList* checkList() const { return list_; }
  QLabel* titleLabel() const { return title_; }
  QPushButton* checkLabel() const { return checkLabel_; }
  QLabel* totalText() const { return totalText_; }
  QLabel* totalAmount() const { return totalAmount_; }
  QToolButton* menuButton() const { return menu_; }

  // Bottom bar actions.
  QCoro::Task<> printBill();
  QCoro::Task<> takePayment();
  void newOrderButton();

 protected:
  void afterFirstFrame() override;
  void dispose() override;
  bool onBackRequested() override;

 private:
  // Posts the release without waiting (once).
  void releaseTable();
  QCoro::Task<> showMessage(const QString& text, int icon);
  QCoro::Task<> loadFailed(QString text, OrderPageValues before);
  static QString loadFailureText(const ApiResult& r);
  void openMenu();

  bool released_ = false;
  bool entryOpen_ = false;       // order entry is open (or opening)
  bool cashierOpen_ = false;     // the cashier page is open (or opening)
  bool printing_ = false;        // a bill print request runs
  bool loaded_ = false;          // the sale was loaded once
  bool loading_ = false;         // getChecks runs
  unsigned loadGeneration_ = 0;  // the latest load; an older answer is dropped
  std::int64_t keptCheck_ = 0;   // the check chosen before a reload
  ui::Coalescer hubRefresh_{this, [this] { return refreshFromHub(); }, "Order.refreshFromHub"};
  OrderCheckList* list_ = nullptr;
  QLabel* title_ = nullptr;
  QPushButton* checkLabel_ = nullptr;
  QLabel* totalText_ = nullptr;
  QLabel* totalAmount_ = nullptr;
  QToolButton* menu_ = nullptr;
  QToolButton* printButton_ = nullptr;
  QToolButton* payButton_ = nullptr;
  QToolButton* toTableButton_ = nullptr;
  QToolButton* newOrderButton_ = nullptr;
};

using MyOrder = OrderState;
