// The refund pop-ups over the Order page.
//
// `Refund` returns a quantity of one line. It works on a copy of the line
// that carries its sub-lines (see orderpage::refundCopy); a line with
// sub-lines (a set menu) is always refunded whole. The quantity must lie in
// 0 < q <= the line's quantity; anything else is refused here and nothing is
// sent. "tamam" posts "/api/order/SaveRefound"; an accepted refund shows
// "İadeniz yapılmıştır" and the page answers true, a refusal shows why and
// the page stays with what the user entered. "kapat" and the back arrow
// answer false.
//
// `RefundAll` returns every line of the sale ("/api/order/refound_all").
//
//   auto v = co_await Navigator::of(this)->push(this, new PopUp::Refund(copy, tableInfo));
//   if (v && v->toBool()) reload();
#pragma once

#include <cstdint>
#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Checks.h"
#include "Models/TableInfo.h"
#include "ui/Navigator.h"

class QLineEdit;
class QToolButton;
class QPushButton;

namespace PopUp {

// Shown after an accepted refund.
inline constexpr const char* kRefundDoneText = "İadeniz yapılmıştır";
// The notice of a line with sub-lines.
inline constexpr const char* kSetMenuRefundNotice = "Alt Seçimli menülerde tüm ürünler iade edecektir";

class Refund final : public Page {
  Q_OBJECT
 public:
  Refund(OrdersItem line, TableInfo tableInfo);

  const OrdersItem& line() const { return line_; }
  double refundQuantity() const { return refundQuantity_; }
  bool hasSubLines() const { return !line_.ordersItems.empty(); }

  // "+" and "−" (nothing for a line with sub-lines).
  void plus();
  void minus();
  // A typed quantity ("," reads as "."), shown in the field. Text that does
  // not read as a number is refused at "tamam" and never posted.
  void typed(const QString& text);
  // Bottom items: 0 "kapat", 1 "tamam".
  QCoro::Task<> _onItemTapped(int index);

 protected:
  void afterFirstFrame() override;

 private:
  void redraw();
  void addRows(const std::vector<OrdersItem>& lines, int depth);

  OrdersItem line_;
  TableInfo tableInfo_;
  double refundQuantity_ = 0;
  bool quantityReadable_ = true;  // the field's text reads as a number
  int selectedIndex_ = 0;
  bool sending_ = false;
  QLineEdit* quantity_ = nullptr;
  QLineEdit* note_ = nullptr;
  QToolButton* ok_ = nullptr;
};

class RefundAll final : public Page {
  Q_OBJECT
 public:
  // `tableInfo.checksId` is the sale.
  explicit RefundAll(TableInfo tableInfo);
  QCoro::Task<> _onItemTapped(int index);

 private:
  TableInfo tableInfo_;
  int selectedIndex_ = 0;
  bool sending_ = false;
  QLineEdit* note_ = nullptr;
  QToolButton* ok_ = nullptr;
};

}  // namespace PopUp
