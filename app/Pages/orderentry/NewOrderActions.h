// The screen half of the order-entry class (Data/NewOrder.h): the send chain,
// the app bar's action row and menu, and the move of a quick sale to a table,
// with the real dialogs and pages.
//
// Both order-entry screens call these with their own fields:
//
//   NewOrderActions::Screen s{this, OrderScreen::Compact, &tableInfo, &newOrders, &isSendEnabled,
//                             [this] { rebuild(); }};
//   // bottom bar "gonder" (every tap may call it; one send runs at a time):
//   if (auto closeWith = co_await NewOrderActions::sendOrder(s, /*pool=*/false, total)) finish(*closeWith);
//
// The answers are the number the screen closes with, nullopt while it stays.
// The Screen's pointers must stay valid while the page is alive; the wrappers
// stop at the first wait after which the page is gone.
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Data/NewOrder.h"

class Page;
class QWidget;

namespace NewOrderActions {

struct Screen {
  Page* page = nullptr;
  OrderScreen layout = OrderScreen::Compact;
  TableInfo* tableInfo = nullptr;
  NewOrders* newOrders = nullptr;
  bool* isSendEnabled = nullptr;
  std::function<void()> redraw;  // rebuilds the page (may be empty)
};

// "gonder" (pool false) or "park" (pool true, compact only). `orderTotal` is
// the screen's order total. Does nothing while a send runs.
QCoro::Task<std::optional<int>> sendOrder(Screen s, bool pool, double orderTotal);

// The compact bottom bar's "masaya_tasi" on a quick sale.
QCoro::Task<std::optional<int>> hizli_satisi_masaya_tasi(Screen s);

// A menu entry chosen by its text (NewOrderMenu::choices()).
QCoro::Task<void> choiceAction(Screen s, std::string choice);

// The app bar's action row, right of the title: the quick-sale customer
// ("newOrderQuickCustomer"), the package address ("newOrderAddress"), the
// total ("newOrderTotal") and the menu button ("newOrderMenu", a QToolButton
// with one QAction per entry). On the wide screen `tareButtons` (may be null)
// goes after the address button. Rebuild it on every redraw.
QWidget* action_menu(Screen s, double orderTotal, QWidget* parent, QWidget* tareButtons = nullptr);

// The customer display feed of the compact screen (see NewOrder::sendDualScreen).
void sendDualScreen(const NewOrders& newOrders, const std::vector<OrdersItem>& checkOrderItems);

}  // namespace NewOrderActions
