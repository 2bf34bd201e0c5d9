/*
 * Provides the default routes into the cashier wing and the default end of day, so callers depend
 * on the interfaces and not on the page classes. processDefault hands out one long-lived object
 * per interface, and its methods build a new page or start the terminal's work. closeOpenReceipt
 * stands apart: it drives the register through a PagePrompts of its own.
 */
#include "Pages/cashier/CashierRoutesImpl.h"

#include <QVariant>

#include "CashRegister/BridgePayment.h"
#include "Pages/cashier/CashRegisterPage.h"
#include "Pages/cashier/Cashier.h"
#include "Pages/cashier/CashierRoads.h"
#include "Pages/cashier/ChangePaymentType.h"
#include "Pages/cashier/TerminalScreen.h"
#include "platform/PageClosed.h"
#include "ui/Navigator.h"
#include "ui/PageAnswer.h"

template <>
wing::CashierRoutes& ui::RouteSlot<wing::CashierRoutes>::processDefault() {
  static wing::CashierRoutesImpl routes;
  return routes;
}

template <>
wing::BatchEndOfDay& ui::RouteSlot<wing::BatchEndOfDay>::processDefault() {
  static wing::BatchEndOfDayImpl endOfDay;
  return endOfDay;
}

namespace wing {

QCoro::Task<std::optional<bool>> CashierRoutesImpl::openCashier(QWidget* from, TableInfo info) {
  // The lambda owns a copy of `info` and moves it into the page, hence `mutable`; it is good for
  // one call.
  return ui::pushFor<bool>(from, [=]() mutable { return new MyCashierPage(std::move(info)); });
}

Page* CashierRoutesImpl::cashRegisterPage() {
  return new CashRegisterPage();
}
Page* CashierRoutesImpl::paymentCorrectionPage() {
  return new ChangePaymentType(true);
}

QCoro::Task<bool> BatchEndOfDayImpl::run(QWidget* from, bool print, std::string demandingUserGuid) {
  return terminalEndOfDay(from, print, std::move(demandingUserGuid));
}

QCoro::Task<bool> closeOpenReceipt(QWidget* page, std::string orderId) {
  // Made without callbacks, so a reload asked for by the road does nothing here.
  PagePrompts asker(page);
  const bool closed = co_await FiscalBridgeRoad::closeOpenReceipt(asker, std::move(orderId));
  // Guard kept: the register's steps (cash_register_api) run to their end, also after a close
  if (page && asker.gone()) throw ui::PageClosed();
  co_return closed;
}

}  // namespace wing
