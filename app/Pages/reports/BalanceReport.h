// The customer balance report (reports menu "cari_raporu"): the company's
// open-account customers with their balance, filtered by customer type, name
// (searched from 3 characters on), a date range and "Bakiyeli" (only
// customers with a balance). A row opens the customer's account movements
// (BalanceReportDetail); the print icon asks the back office to print the
// report on the print-server terminal.
//
//   Navigator::of(this)->push(this, new BalanceReport());   // loads after its first frame
//
// Only the answer to the latest search is shown: an older answer that
// arrives later is dropped. A failed search shows its message and keeps the
// rows.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif
#include <QString>
#include <cstdint>
#include <vector>

#include "Models/ApiResult.h"
#include "Models/CustomerType.h"
#include "Models/Reports/BalanceReportParameter.h"
#include "Models/Reports/BalanceReports.h"
#include "Pages/widgets/BalanceWidgets.h"
#include "Pages/widgets/DatePicker.h"
#include "ui/Navigator.h"

class QCheckBox;
class QComboBox;
class QLineEdit;

class BalanceReportState final : public balanceui::ListPage {
  Q_OBJECT
 public:
  BalanceReportState();

  const std::vector<BalanceReports>& rows() const { return rows_; }
  const std::vector<CustomerType>& customerTypes() const { return types_; }
  const CustomerType& selectedType() const { return selected_; }
  // The filter as a search sends it (with the dates) or as a print sends it
  // (dates null).
  BalanceReportParameter parameter(bool withDates) const;

  QCoro::Task<> getCutomerType();
  QCoro::Task<> fillCustomerType(ApiResult r);
  QCoro::Task<> Search() override;
  QCoro::Task<> print() override;
  // Opens the account movements of the row at `index`.
  void openRow(int index) override;

 protected:
  void afterFirstFrame() override;
  void getSearchResult() override;

 private:
  void fillTypeChoices();

  std::vector<CustomerType> types_;
  CustomerType selected_;
  std::vector<BalanceReports> rows_;

  QComboBox* typeBox_ = nullptr;
  QLineEdit* name_ = nullptr;
  DateField* begin_ = nullptr;
  DateField* end_ = nullptr;
  QCheckBox* withBalance_ = nullptr;
};
using BalanceReport = BalanceReportState;
