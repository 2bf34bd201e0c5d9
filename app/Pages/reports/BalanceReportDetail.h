// One customer's account movements (a row of the balance report): debts and
// credits in a date range (today by default), optionally of one payment type
// or with a note, with a running balance and a totals row. From here the
// user opens the check behind a movement (the Order page), the customer's
// card, the payment on account (BalanceReportDetailPay), or asks the back
// office to print the movements on the print-server terminal.
//
//   nav->push(this, new BalanceReportDetail(customerId, QStringLiteral("Ali Veli"), balance));
//
// `balance` is the customer's whole balance as the balance report answered
// it: the payment on account offers it (not the balance of the movements the
// filters show), lowered by every payment recorded from this page.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif
#include <QString>
#include <cstdint>
#include <vector>

#include "Data/BalanceFigures.h"
#include "Models/ApiResult.h"
#include "Models/Payment/PaymentTypes.h"
#include "Models/Reports/BalanceReportParameter.h"
#include "Models/Reports/BalanceReports.h"
#include "Pages/widgets/BalanceWidgets.h"
#include "Pages/widgets/DatePicker.h"
#include "ui/Navigator.h"

class QComboBox;
class QLineEdit;

class BalanceReportDetailState final : public balanceui::ListPage {
  Q_OBJECT
 public:
  BalanceReportDetailState(std::int64_t customerId, QString title, double balance = 0);

  std::int64_t customerId() const { return customerId_; }
  const BalanceReportDetails& details() const { return details_; }
  // The totals of the movements shown.
  const balance::DetailTotals& totals() const { return totals_; }
  // What the payment on account offers.
  double customerBalance() const { return balance_; }
  const std::vector<PaymentTypes>& paymentTypeChoices() const { return choices_; }
  BalanceReportDetailParameter parameter() const;

  QCoro::Task<> Search() override;
  QCoro::Task<> filldata(ApiResult r);
  QCoro::Task<> print() override;
  QCoro::Task<> openCustomerCard();
  // The payment on account; the movements are searched again when it closes.
  QCoro::Task<> openPayment();
  // The Order page of the movement at `index` when it has a check.
  void openRow(int index) override;

 protected:
  void afterFirstFrame() override;
  void getSearchResult() override;

 private:
  std::int64_t customerId_ = 0;
  QString title_;
  double balance_ = 0;
  BalanceReportDetails details_;
  balance::DetailTotals totals_;
  std::vector<PaymentTypes> choices_;
  PaymentTypes selected_;
  bool paying_ = false;

  QComboBox* typeBox_ = nullptr;
  QLineEdit* note_ = nullptr;
  DateField* begin_ = nullptr;
  DateField* end_ = nullptr;
};
using BalanceReportDetail = BalanceReportDetailState;
