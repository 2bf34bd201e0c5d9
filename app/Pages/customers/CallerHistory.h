// The call history: the calls the back office recorded for the company's
// caller-ID devices, newest as the answer orders them. A row's tick starts a
// package order for that caller after one of the customer's addresses was
// picked, on the first package area of the floor. Opened on top of the call
// list; its back arrow returns to it.
//
//   nav->push(this, new CallerHistory({}));   // loads the history after its first frame
//
// A failed load shows its message and keeps the rows shown.
//
// Widgets: "callerHistoryBar"; per row i "callerHistoryNumber_<i>",
// "callerHistorySubtitle_<i>", "callerHistoryOrder_<i>".
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Data/CallerListRows.h"
#include "Models/CallerLogs.h"
#include "ui/Navigator.h"
#include "ui/list/KeyedRows.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QVBoxLayout;

class CallerHistoryState final : public Page {
  Q_OBJECT
 public:
  explicit CallerHistoryState(std::vector<CallerLogs> logs);

  const std::vector<CallerLogs>& logs() const { return logs_; }
  // Loads the history; the answer replaces the rows.
  QCoro::Task<> callhistory();
  // A row's tick: the address choice of the customer, then order entry.
  QCoro::Task<> _openCustomerSelect(std::int64_t customerId, std::string name);
  QCoro::Task<> navigateNewPackageOrder(std::int64_t customerId, std::string name);
  QCoro::Task<> navigates(std::int64_t customerId, std::string name);

 protected:
  void afterFirstFrame() override;

 private:
  void redraw();
  QWidget* makeRow(const callers::HistoryRow& call, QWidget* parent);

  std::vector<CallerLogs> logs_;
  QWidget* body_ = nullptr;
  QVBoxLayout* rows_ = nullptr;
  std::unique_ptr<ui::list::KeyedRows<callers::HistoryRow>> list_;
};

using CallerHistory = CallerHistoryState;
