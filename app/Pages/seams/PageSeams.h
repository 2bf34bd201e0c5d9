// Hops between the main screens of the order road.
//
// A screen that opens another screen built in a different part of the app calls the hop
// through one of these slots, and the file that builds the target screen fills the slot
// once at load time:
//
//   // in Order.cpp
//   static const bool kOrderPageWired = [] {
//     PageSeams::openOrderPage = [](QWidget* from, TableInfo info) -> QCoro::Task<std::optional<bool>> { ... };
//     return true;
//   }();
//
// An empty slot means the target screen is not part of this build: the caller shows nothing
// and goes on as if the screen had been left by its back arrow.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <qcoro/qcorotask.h>

#include "Models/Checks.h"
#include "Models/NewOrders.h"
#include "Models/Products.h"
#include "Models/TableInfo.h"

class Page;
class QWidget;

namespace PageSeams {

// The page that takes the login page's place after a login (the Home page).
inline std::function<Page*()> homePage;

// Home tile "pos": the POS page with the floor.
inline std::function<void(QWidget* from)> openPos;

// The Order page of a table, quick sale or vendor order. Answers the page's result
// (true/false), nullopt when it was left by its back arrow or is not built.
inline std::function<QCoro::Task<std::optional<bool>>(QWidget* from, TableInfo info)> openOrderPage;

// Order entry: the wide screen when `isActiveExpandedOrderScreen` is on, else the compact one.
// `info` is the caller's order context and may be changed in place; it must outlive the call.
// `orderItem` is the line to order again (a blank one for a new order); `checkOrderItems` the
// check's lines for the customer display (compact screen only). Answers the number the screen
// closed with (0 when it was left without one).
inline std::function<QCoro::Task<int>(QWidget* from, TableInfo& info, OrdersItem orderItem,
                                      std::vector<OrdersItem> checkOrderItems)>
    openOrderEntry;

// The product page of the compact order entry: works on copies and answers the changed
// order, nullopt when it was left without confirming.
inline std::function<QCoro::Task<std::optional<NewOrders>>(QWidget* from, NewOrders order, int lineIndex,
                                                           Products product, TableInfo info)>
    openProductPage;

}  // namespace PageSeams
