// The treat ("ikram") and waste ("zayi") pop-ups over the Order page: a
// quantity of one line given free of charge or recorded as waste, with a
// reason note.
//
// They work on a copy of the line: the Order page's own line never shows a
// quantity that was typed but not accepted. The quantity field starts at the
// line's quantity; "+" and "−" step by 1 within 0 and the line's quantity,
// and "tamam" sends only a readable quantity with 0 < q <= the line's
// quantity. An accepted action answers true at once; a refusal shows why and
// the page stays. "kapat" and the back arrow answer false.
//
//   auto v = co_await Navigator::of(this)->push(this, new PopUp::Treat(line, tableInfo));
#pragma once

#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Checks.h"
#include "Models/TableInfo.h"
#include "ui/Navigator.h"

class QLineEdit;
class QToolButton;

namespace PopUp {

class QuantityActionPage : public Page {
  Q_OBJECT
 public:
  enum class Action { Treat, Wantage };
  QuantityActionPage(Action action, OrdersItem line, TableInfo tableInfo);

  Action action() const { return action_; }
  const OrdersItem& line() const { return line_; }
  // The quantity field read as a number ("," makes it unreadable).
  std::optional<double> quantity() const;

  void plus();
  void minus();
  // Bottom items: 0 "kapat", 1 "tamam".
  QCoro::Task<> _onItemTapped(int index);

 protected:
  void afterFirstFrame() override;

 private:
  Action action_;
  OrdersItem line_;
  TableInfo tableInfo_;
  int selectedIndex_ = 0;
  bool sending_ = false;
  QLineEdit* quantity_ = nullptr;
  QLineEdit* note_ = nullptr;
  QToolButton* ok_ = nullptr;
};

// "ikram": "/api/order/SaveTreat".
class Treat final : public QuantityActionPage {
  Q_OBJECT
 public:
  Treat(OrdersItem line, TableInfo tableInfo)
      : QuantityActionPage(Action::Treat, std::move(line), std::move(tableInfo)) {}
};

// "zayi": "/api/order/SaveWantage".
class Wantage final : public QuantityActionPage {
  Q_OBJECT
 public:
  Wantage(OrdersItem line, TableInfo tableInfo)
      : QuantityActionPage(Action::Wantage, std::move(line), std::move(tableInfo)) {}
};

}  // namespace PopUp
