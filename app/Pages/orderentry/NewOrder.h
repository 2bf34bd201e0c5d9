// The compact order-entry screen: the app bar, the order lines (a third of
// the height), the quantity keypad, the catalogue browser and the bottom bar.
// A product that needs choices opens the product page (NewOrderProductState::
// open); a tap on a line opens it for that line. While the
// customer display is on, every drawing of the lines mirrors them on it,
// followed by the check's existing lines.
//
//   auto v = co_await Navigator::of(this)->push(this, new MyNewOrder(OrdersItem{}, {}, info));
//   // v->toInt(): 1 / the new sale's id after a send, 0 or -1 when left unsent
#pragma once

#include <vector>

#include "Pages/orderentry/OrderEntryPage.h"

class NewOrderState final : public OrderEntryPage {
  Q_OBJECT
 public:
  NewOrderState(OrdersItem orderItem, std::vector<OrdersItem> checkOrderItems, TableInfo tableInfo);

  std::vector<OrdersItem> checkOrderItems;  // the check's lines, for the customer display
  bool isPoolTable = false;                 // the table is in pool mode: "park" is offered

  // The compact screen's product press continues on the product page when
  // the product needs choices.
  QCoro::Task<> openProductPage(int lineIndex, Products product);

 protected:
  std::vector<OrderEntry::LineRow> buildRows() override;
  void lineAdded(int lineIndex, OrderEntry::PressSource source) override;
  void rowTapped(const OrderEntry::LineRow& row) override;
  void removeLine(int lineIndex) override;
  void removeSeparator(int lineIndex) override;
  Products* treatAlso(const OrderEntry::LineRow& row) override;
  bool separatorPrice() const override { return true; }
  bool labelButton() const override;
  void buildBottomBar(QHBoxLayout* row) override;
  void beforeBack() override;
  void started() override;

 private:
  void layOut();
  QCoro::Task<> moveToTable();
};

using MyNewOrder = NewOrderState;
