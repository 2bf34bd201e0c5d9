// The pax sheet over the Order page: adults and children with minus and plus
// buttons, "iptal" and "tamam". It edits the page's own `adultQuantity` and
// `childQuantity` through the page's context (orderpage::OrderContext).
//
// "tamam" with a sale posts "/api/order/UpdateOrderPaxQuantity" (a refusal
// keeps the sheet open), then reloads the sale and, when the sheet came before
// a table's first order, opens order entry; without a sale it opens order
// entry at once. "iptal" before a first order leaves the Order page.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Pages/order/OrderContext.h"
#include "ui/Navigator.h"

class QLabel;
class QPushButton;

class PaxSheet final : public Page {
  Q_OBJECT
 public:
  PaxSheet(orderpage::OrderContext page, bool newOrderAfter);

  bool newOrderAfter() const { return newOrderAfter_; }
  void adultMinus();
  void adultPlus();
  void childMinus();
  void childPlus();
  void cancel();
  QCoro::Task<> confirm();

 private:
  bool hasPage() const;
  void redraw();

  orderpage::OrderContext page_;
  bool newOrderAfter_ = false;
  bool sending_ = false;
  QLabel* adult_ = nullptr;
  QLabel* child_ = nullptr;
  QPushButton* ok_ = nullptr;
};
