#pragma once

#include "Pages/till/TillRoutes.h"

namespace wing {

class TillRoutesImpl : public TillRoutes {
 public:
  Page* caseMenuPage() override;
  Page* takeAccountPage() override;
  Page* expenseApprovalPage() override;
  Page* caseReportPage() override;
  QCoro::Task<> openCaseTransactionConfirmation(QWidget* from, CaseTransaction transaction) override;
};

}  // namespace wing
