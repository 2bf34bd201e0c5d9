// The filter page of the till and courier performance reports: branch and
// user, business-day periods or a date range. Every choice goes straight into
// the report page's record; the back arrow hands it back.
//
//   auto v = co_await Navigator::of(this)->push(this, new CasePerformanceReportsFilter(parameter_));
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
class QComboBox;
class QLineEdit;
class QPushButton;

class PerformanceReportsFilter : public Page {
  Q_OBJECT
 public:
  enum class Report { Till, Courier };
  PerformanceReportsFilter(std::shared_ptr<CaseAndCarrierReportsParameter> parameter, Report report);

  // "-" for the placeholder, else "812 - 3.7.2024".
  static QString periodItem(const Periods& p);

  QCoro::Task<> Getperiods();
  QCoro::Task<> SelectBranch();
  QCoro::Task<> SelectUser();
  void allBranches();
  void allUsers();
  // 0: periods, 1: date range.
  void chooseMode(int index);
  void choosePeriod(bool begin, int index);
  void setDate(bool begin, const LocalDateTime& day);

  const CaseAndCarrierReportsParameter& parameter() const { return *parameter_; }
  const std::vector<Periods>& periods() const { return periods_; }
  QString beginDateText, endDateText;

 protected:
  void afterFirstFrame() override;
  bool onBackRequested() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void redraw();
  QCoro::Task<> pickDate(bool begin);

  std::shared_ptr<CaseAndCarrierReportsParameter> parameter_;
  Report report_;
  std::vector<Periods> periods_;
  int request_ = 0;
  AppBar* bar_ = nullptr;
  QPushButton* branch_ = nullptr;
  QPushButton* user_ = nullptr;
  QPushButton* byPeriod_ = nullptr;
  QPushButton* byDate_ = nullptr;
  QComboBox* beginPeriod_ = nullptr;
  QComboBox* endPeriod_ = nullptr;
  QLineEdit* beginDate_ = nullptr;
  QLineEdit* endDate_ = nullptr;
  QWidget* periodRow_ = nullptr;
  QWidget* dateRow_ = nullptr;
};

class CasePerformanceReportsFilter final : public PerformanceReportsFilter {
  Q_OBJECT
 public:
  explicit CasePerformanceReportsFilter(std::shared_ptr<CaseAndCarrierReportsParameter> p)
      : PerformanceReportsFilter(std::move(p), Report::Till) {}
};

class CarrierPerformanceReportsFilter final : public PerformanceReportsFilter {
  Q_OBJECT
 public:
  explicit CarrierPerformanceReportsFilter(std::shared_ptr<CaseAndCarrierReportsParameter> p)
      : PerformanceReportsFilter(std::move(p), Report::Courier) {}
};
