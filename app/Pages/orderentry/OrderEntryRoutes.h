// The hop into order entry (MyApp installs OrderEntryRoutesImpl).
#pragma once

#include <qcoro/qcorotask.h>

#include <vector>

#include "Models/Checks.h"
#include "Models/TableInfo.h"
#include "ui/RouteSlot.h"

class QWidget;

namespace wing {

// What order entry answers when it closes.
struct OrderEntryResult {
  int closedWith = 0;  // the number the screen closed with (0 when it was left without one)
  TableInfo info;      // the order context as the screen left it
};

class OrderEntryRoutes : public ui::RouteSlot<OrderEntryRoutes> {
 public:
  virtual ~OrderEntryRoutes() = default;

  // Order entry: the wide screen when `isActiveExpandedOrderScreen` is on,
  // else the compact one, on its own copy of the order context `info`.
  // `orderItem` is the line to order again (a blank one for a new order);
  // `checkOrderItems` the check's lines for the customer display (compact
  // screen only). Answers the number the screen closed with and the context
  // as the screen left it (`info` as given when no screen opened).
  virtual QCoro::Task<OrderEntryResult> openOrderEntry(QWidget* from, TableInfo info, OrdersItem orderItem,
                                                       std::vector<OrdersItem> checkOrderItems) = 0;
};

}  // namespace wing

template <>
wing::OrderEntryRoutes& ui::RouteSlot<wing::OrderEntryRoutes>::processDefault();
