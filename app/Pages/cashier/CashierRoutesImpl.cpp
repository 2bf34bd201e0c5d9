#include "Pages/cashier/CashierRoutesImpl.h"

#include <QVariant>

#include "Pages/cashier/CashRegisterPage.h"
#include "Pages/cashier/Cashier.h"
#include "Pages/cashier/ChangePaymentType.h"
#include "Pages/cashier/TerminalScreen.h"
#include "ui/Navigator.h"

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
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return std::nullopt;
  std::optional<QVariant> v = co_await nav->push(new MyCashierPage(std::move(info)));
  if (!v || !v->canConvert<bool>()) co_return std::nullopt;
  co_return v->toBool();
}

Page* CashierRoutesImpl::cashRegisterPage() { return new CashRegisterPage(); }
Page* CashierRoutesImpl::paymentCorrectionPage() { return new ChangePaymentType(true); }

QCoro::Task<bool> BatchEndOfDayImpl::run(QWidget* from, bool print, std::string demandingUserGuid) {
  return terminalEndOfDay(from, print, std::move(demandingUserGuid));
}

}  // namespace wing
