#include "Pages/order/OrderRoutesImpl.h"

#include <QVariant>

#include "Pages/order/ChangePriceList.h"
#include "Pages/order/NewTempTable.h"
#include "Pages/order/Order.h"
#include "ui/Navigator.h"

template <>
wing::OrderRoutes& ui::RouteSlot<wing::OrderRoutes>::processDefault() {
  static wing::OrderRoutesImpl routes;
  return routes;
}

namespace wing {

QCoro::Task<std::optional<bool>> OrderRoutesImpl::openOrderPage(QWidget* from, TableInfo info) {
  Navigator* nav = Navigator::of(from);
  if (!nav) co_return std::nullopt;
  std::optional<QVariant> v = co_await nav->push(new OrderState(std::move(info)));
  if (!v || !v->canConvert<bool>()) co_return std::nullopt;
  co_return v->toBool();
}

Page* OrderRoutesImpl::orderPage(TableInfo info) { return new OrderState(std::move(info)); }

QCoro::Task<std::optional<Tables>> OrderRoutesImpl::openNewTempTable(QWidget* from, std::int64_t parentTableID,
                                                                     std::int64_t tableID) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  std::optional<QVariant> v = co_await nav->push(new PopUp::NewTempTable(parentTableID, tableID));
  if (!v || !v->canConvert<Tables>()) co_return std::nullopt;
  co_return v->value<Tables>();
}

QCoro::Task<std::optional<int>> OrderRoutesImpl::changePriceList(QWidget* from) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  std::optional<QVariant> v = co_await nav->push(new ChangePriceList());
  if (!v || !v->canConvert<int>()) co_return std::nullopt;
  co_return v->toInt();
}

}  // namespace wing
