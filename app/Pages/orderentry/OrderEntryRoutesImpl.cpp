/*
 * Provides the process-wide default route and runs one order-entry visit as a coroutine. The
 * screen is chosen by the session setting, pushed on the navigator found from the calling widget,
 * and awaited until it closes.
 */
#include "Pages/orderentry/OrderEntryRoutesImpl.h"

#include <QVariant>
#include <memory>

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

QCoro::Task<OrderEntryResult> OrderEntryRoutesImpl::openOrderEntry(QWidget* from, TableInfo info,
                                                                   OrdersItem orderItem,
                                                                   std::vector<OrdersItem> checkOrderItems) {
  OrderEntryResult result;
  // It must be copied here, since `info` is moved into the page below.
  result.info = info;  // the answer when no screen opens or it never closes
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return result;
  OrderEntryPage* page =
      session().isActiveExpandedOrderScreen()
          ? static_cast<OrderEntryPage*>(new NewOrderExpandedState(std::move(orderItem), std::move(info)))
          : static_cast<OrderEntryPage*>(
                new NewOrderState(std::move(orderItem), std::move(checkOrderItems), std::move(info)));
  // The context is taken when the screen closes, before it goes away.
  auto left = std::make_shared<TableInfo>(result.info);
  // The slot and the coroutine share ownership of `left`, so the slot can write it whichever of
  // the two lives longer.
  QObject::connect(page, &Page::closed, page, [page, left] { *left = page->tableInfo(); });
  PageFuture closed = nav->push(from, page);
  const std::optional<QVariant> answer = co_await closed;
  // An answer of 12 gives 12; no answer, or one that can't convert to int, gives 0.
  result.closedWith = answer && answer->canConvert<int>() ? answer->toInt() : 0;
  result.info = *left;
  co_return result;
}

}  // namespace wing
