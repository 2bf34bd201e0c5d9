/*
 * Keeps no state between calls, so the one shared instance can serve every caller of the route.
 */
#pragma once

#include "Pages/orderentry/OrderEntryRoutes.h"

namespace wing {

class OrderEntryRoutesImpl : public OrderEntryRoutes {
 public:
  QCoro::Task<OrderEntryResult> openOrderEntry(QWidget* from, TableInfo info, OrdersItem orderItem,
                                               std::vector<OrdersItem> checkOrderItems) override;
};

}  // namespace wing
