/*
 * Declares the stateless default implementations behind the cashier wing's two route slots, one
 * for its screens and one for the terminal's end of day.
 */
#pragma once

#include "Pages/cashier/CashierRoutes.h"

namespace wing {

class CashierRoutesImpl : public CashierRoutes {
 public:
  QCoro::Task<std::optional<bool>> openCashier(QWidget* from, TableInfo info) override;
  Page* cashRegisterPage() override;
  Page* paymentCorrectionPage() override;
};

class BatchEndOfDayImpl : public BatchEndOfDay {
 public:
  QCoro::Task<bool> run(QWidget* from, bool print, std::string demandingUserGuid) override;
};

}  // namespace wing
