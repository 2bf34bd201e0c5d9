// The hops into the till wing: the till menu and its pages, one till
// transaction for approval (MyApp installs TillRoutesImpl).
#pragma once

#include <qcoro/qcorotask.h>

#include "Models/CaseTransaction/CaseTransaction.h"
#include "ui/RouteSlot.h"

class Page;
class QWidget;

namespace wing {

class TillRoutes : public ui::RouteSlot<TillRoutes> {
 public:
  virtual ~TillRoutes() = default;

  virtual Page* caseMenuPage() = 0;         // "kasa": the till menu
  virtual Page* takeAccountPage() = 0;      // till menu "hesap_alma": another user's till
  virtual Page* expenseApprovalPage() = 0;  // till menu "gider_onay": pending expenses
  virtual Page* caseReportPage() = 0;       // till menu "kasa_raporu": the till report
  // One till transaction for approval, full-screen.
  virtual QCoro::Task<> openCaseTransactionConfirmation(QWidget* from, CaseTransaction transaction) = 0;
};

}  // namespace wing

template <>
wing::TillRoutes& ui::RouteSlot<wing::TillRoutes>::processDefault();
