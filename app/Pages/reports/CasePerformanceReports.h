// The till performance report (per user: amount and checks per payment type,
// the user's total, column totals) and the courier performance report (per
// courier: first and last order, elapsed and average time, packages, and a
// row of means). Both open on the last business-day period, for all branches
// and users; the search action opens their filter page.
//
//   Navigator::of(this)->push(this, new CasePerformanceReports());
//   Navigator::of(this)->push(this, new CarrierPerformanceReports());
//
// Printing the till report asks the back office to queue a print job for the
// print server; the table on screen stays.
#pragma once

#include <memory>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Periods.h"
#include "Models/Reports/CaseAndCarrierReports.h"
#include "ui/Navigator.h"

class AppBar;
class QTableWidget;
class QToolButton;
class QVBoxLayout;

class PerformanceReportPage : public Page {
  Q_OBJECT
 public:
  const CaseAndCarrierReports& reports() const { return reports_; }
  CaseAndCarrierReportsParameter& parameter() { return *parameter_; }
  const std::shared_ptr<CaseAndCarrierReportsParameter>& sharedParameter() const { return parameter_; }
  const std::vector<Periods>& periods() const { return periods_; }
  QTableWidget* table() const { return table_; }

  QCoro::Task<> Getperiods();
  virtual QCoro::Task<> Search(bool print) = 0;
  QCoro::Task<> openFilter();

 protected:
  PerformanceReportPage(const QString& name, const char* titleKey);
  void afterFirstFrame() override;
  void retranslate() override;
  virtual Page* makeFilter() = 0;
  virtual void redraw() = 0;
  void setTable(QTableWidget* t);

  CaseAndCarrierReports reports_;
  std::shared_ptr<CaseAndCarrierReportsParameter> parameter_ =
      std::make_shared<CaseAndCarrierReportsParameter>();
  std::vector<Periods> periods_;
  int request_ = 0;
  const char* titleKey_;
  AppBar* bar_ = nullptr;
  QToolButton* print_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  QTableWidget* table_ = nullptr;
};

class CasePerformanceReportsState final : public PerformanceReportPage {
  Q_OBJECT
 public:
  CasePerformanceReportsState();
  QCoro::Task<> Search(bool print) override;

 protected:
  Page* makeFilter() override;
  void redraw() override;

 private:
  bool printing_ = false;
};
using CasePerformanceReports = CasePerformanceReportsState;

class CarrierPerformanceReportsState final : public PerformanceReportPage {
  Q_OBJECT
 public:
  CarrierPerformanceReportsState();
  QCoro::Task<> Search(bool print) override;

 protected:
  Page* makeFilter() override;
  void redraw() override;
};
using CarrierPerformanceReports = CarrierPerformanceReportsState;
