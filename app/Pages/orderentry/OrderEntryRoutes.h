// The hop into order entry (MyApp installs OrderEntryRoutesImpl).
#pragma once

#include <vector>

#include <qcoro/qcorotask.h>

#include "Models/Checks.h"
#include "Models/TableInfo.h"
#include "ui/RouteSlot.h"

class QWidget;

namespace wing {

class OrderEntryRoutes : public ui::RouteSlot<OrderEntryRoutes> {
 public:
  virtual ~OrderEntryRoutes() = default;

  // Order entry: the wide screen when `isActiveExpandedOrderScreen` is on,
  // else the compact one. `info` is the caller's order context, changed in
  // place; it must outlive the call. `orderItem` is the line to order again
  // (a blank one for a new order); `checkOrderItems` the check's lines for the
  // customer display (compact screen only). Answers the number the screen
  // closed with (0 when it was left without one).
  virtual QCoro::Task<int> openOrderEntry(QWidget* from, TableInfo& info, OrdersItem orderItem,
                                          std::vector<OrdersItem> checkOrderItems) = 0;
};

}  // namespace wing

template <>
wing::OrderEntryRoutes& ui::RouteSlot<wing::OrderEntryRoutes>::processDefault();
