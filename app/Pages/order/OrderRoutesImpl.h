/*
 * Declares the OrderRoutes implementation that creates the concrete pages; it adds no fields of
 * its own, so one instance can serve all callers.
 */
#pragma once

#include "Pages/order/OrderRoutes.h"

namespace wing {

class OrderRoutesImpl : public OrderRoutes {
 public:
  QCoro::Task<std::optional<bool>> openOrderPage(QWidget* from, TableInfo info) override;
  Page* orderPage(TableInfo info) override;
  QCoro::Task<std::optional<Tables>> openNewTempTable(QWidget* from, std::int64_t parentTableID,
                                                      std::int64_t tableID) override;
  QCoro::Task<std::optional<std::int64_t>> changePriceList(QWidget* from) override;
  QCoro::Task<std::optional<Check>> chooseCheck(QWidget* from, std::vector<Check> checks) override;
};

}  // namespace wing
