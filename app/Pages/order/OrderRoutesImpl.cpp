/*
 * Creates the Order page and its pop-ups for callers that know only the OrderRoutes interface. The
 * pushing methods give ui::pushFor the caller's widget and a factory for the page and return its
 * task; orderPage() just makes the page.
 */
#include "Pages/order/OrderRoutesImpl.h"

#include <QVariant>

#include "Pages/order/ChangePriceList.h"
#include "Pages/order/ChooseCheck.h"
#include "Pages/order/NewTempTable.h"
#include "Pages/order/Order.h"
#include "ui/Navigator.h"
#include "ui/PageAnswer.h"

template <>
wing::OrderRoutes& ui::RouteSlot<wing::OrderRoutes>::processDefault() {
  // Built on the first call and shared by the later ones; the language guarantees a single
  // initialisation.
  static wing::OrderRoutesImpl routes;
  return routes;
}

namespace wing {

QCoro::Task<std::optional<bool>> OrderRoutesImpl::openOrderPage(QWidget* from, TableInfo info) {
  // mutable lets the captured copy be moved into the page, which leaves it spent: the factory is
  // good for one call.
  return ui::pushFor<bool>(from, [=]() mutable { return new OrderState(std::move(info)); });
}

Page* OrderRoutesImpl::orderPage(TableInfo info) {
  return new OrderState(std::move(info));
}

QCoro::Task<std::optional<Tables>> OrderRoutesImpl::openNewTempTable(QWidget* from,
                                                                     std::int64_t parentTableID,
                                                                     std::int64_t tableID) {
  return ui::pushFor<Tables>(from, [=]() mutable { return new PopUp::NewTempTable(parentTableID, tableID); });
}

QCoro::Task<std::optional<std::int64_t>> OrderRoutesImpl::changePriceList(QWidget* from) {
  return ui::pushFor<std::int64_t>(from, [=]() mutable { return new ChangePriceList(); });
}

QCoro::Task<std::optional<Check>> OrderRoutesImpl::chooseCheck(QWidget* from, std::vector<Check> checks) {
  return ui::pushFor<Check>(from, [=]() mutable { return new ChooseCheck(std::move(checks)); });
}

}  // namespace wing
