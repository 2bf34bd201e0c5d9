#include "Pages/till/TillRoutesImpl.h"

#include "Auth/PermissionControl.h"
#include "Pages/cashier/CashierRoutes.h"
#include "Pages/till/CaseMenu.h"
#include "Pages/till/CaseReport.h"
#include "Pages/till/CaseTransactionList.h"
#include "Pages/till/CaseTransactionRequestConfirmation.h"
#include "Pages/till/TakePaymentTransaction.h"
#include "ui/Navigator.h"

template <>
wing::TillRoutes& ui::RouteSlot<wing::TillRoutes>::processDefault() {
  static wing::TillRoutesImpl routes;
  return routes;
}

namespace wing {

Page* TillRoutesImpl::caseMenuPage() {
  auto* menu = new CaseMenu();
  menu->setCardOpener(static_cast<int>(MenuId::PaymentCorrection),
                      [] { return CashierRoutes::current().paymentCorrectionPage(); });
  menu->setCardOpener(static_cast<int>(MenuId::CaseReport),
                      [] { return TillRoutes::current().caseReportPage(); });
  return menu;
}
Page* TillRoutesImpl::takeAccountPage() {
  return new MyTakePaymentTransaction();
}
Page* TillRoutesImpl::expenseApprovalPage() {
  return new CaseTransactionList();
}
Page* TillRoutesImpl::caseReportPage() {
  return new CaseReport();
}

QCoro::Task<> TillRoutesImpl::openCaseTransactionConfirmation(QWidget* from, CaseTransaction transaction) {
  Navigator* nav = from ? Navigator::of(from) : nullptr;
  if (!nav) co_return;
  Page* page = new CaseTransactionRequestConfirmation(std::move(transaction));
  co_await nav->push(from, page);  // its answer is not used
}

}  // namespace wing
