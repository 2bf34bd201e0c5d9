#include "Pages/orderentry/OrderEntryRoutesImpl.h"

#include <QVariant>

#include "Pages/orderentry/NewOrder.h"
#include "Pages/orderentry/NewOrderExpanded.h"
#include "Session/Session.h"
#include "ui/Navigator.h"

template <>
wing::OrderEntryRoutes& ui::RouteSlot<wing::OrderEntryRoutes>::processDefault() {
  static wing::OrderEntryRoutesImpl routes;
  return routes;
}

namespace wing {

namespace {

QCoro::Task<int> closedWith(PageFuture page) {
  const std::optional<QVariant> answer = co_await page;
  co_return answer && answer->canConvert<int>() ? answer->toInt() : 0;
}

QCoro::Task<int> none() { co_return 0; }

}  // namespace

// The page is built before the first wait: the arguments are used while the
// caller's call is still running.
QCoro::Task<int> OrderEntryRoutesImpl::openOrderEntry(QWidget* from, TableInfo& info, OrdersItem orderItem,
                                                      std::vector<OrdersItem> checkOrderItems) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) return none();
  Page* page = session().isActiveExpandedOrderScreen()
                   ? static_cast<Page*>(new NewOrderExpandedState(std::move(orderItem), &info))
                   : static_cast<Page*>(new NewOrderState(std::move(orderItem), std::move(checkOrderItems), &info));
  return closedWith(nav->push(page));
}

}  // namespace wing
