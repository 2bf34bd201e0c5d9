// The till report: what passed through the tills of a branch over a range of
// business days, or of every branch over a range of dates and times. The
// back office computes it; the page asks with the report filters, shows the
// till transactions, the sales, the sales by payment type with their shares,
// the till transactions by type with the totals of money in and out, the
// guests and the checks, opens a sale's check or customer, and prints the
// report on the user's own printer.
//
//   Navigator::of(this)->push(this, new CaseReport());   // answers nothing
//
// Only the answer to the latest request is shown. A failed request shows its
// message above what was shown before; an answer without a report shows
// "hareket_yok".
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/ApiResult.h"
#include "Models/Reconciliations.h"
#include "Models/Reports/CaseReport.h"
#include "ui/Navigator.h"

class AppBar;
class QLabel;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
class ReportFilterFrame;
namespace tillrows {
class SectionList;
}

class CaseReportState final : public Page {
  Q_OBJECT
 public:
  CaseReportState();
  ~CaseReportState() override;

  // POST "/api/casereport/report" with the filters; shows the answer when it
  // is still the latest one.
  QCoro::Task<> getPayments();
  // The body the filters make now.
  CaseReportParameter parameter() const;
  // The header lines of the printed slip for the filters and report shown.
  std::vector<std::string> printHeaderLines() const;
  // Prints the report shown on the user's own printer; the print button stays
  // disabled until it ends.
  QCoro::Task<> print();

  // The sum of money put into (type 2) or taken out of (type 1) the till by
  // approved transactions.
  static double approvedTotal(const Reconciliations& r, std::int64_t transactionTypeID);
  // "%" and the share of `amount` in `total` with two decimals ("%0.00" for
  // a total of 0).
  static QString share(double amount, double total);

  ReportFilterFrame* filters() const { return filters_; }
  const ApiResult& lastResult() const { return lastResult_; }
  const std::optional<Reconciliations>& report() const { return report_; }
  const QString& loadError() const { return loadError_; }
  // Answers that arrived after a newer request had been made (not shown).
  int staleAnswers() const { return staleAnswers_; }
  QToolButton* printButton() const { return print_; }
  QToolButton* toEndButton() const { return toEnd_; }
  QScrollArea* scrollArea() const { return scroll_; }
  QWidget* sections() const { return sections_; }

  void retranslate() override;

 protected:
  void afterFirstFrame() override;
  void dispose() override;

 private:
  void redraw();
  void scrollToEnd();
  void scrollToTop();
  void openPayment(const Payment& p);

  ApiResult lastResult_;
  std::optional<Reconciliations> report_;
  QString loadError_;
  int request_ = 0;
  int staleAnswers_ = 0;
  bool printing_ = false;

  AppBar* bar_ = nullptr;
  QToolButton* print_ = nullptr;
  QToolButton* toEnd_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  ReportFilterFrame* filters_ = nullptr;
  QLabel* error_ = nullptr;
  QWidget* sections_ = nullptr;
  QVBoxLayout* sectionsLayout_ = nullptr;
  std::unique_ptr<tillrows::SectionList> list_;
};
using CaseReport = CaseReportState;
