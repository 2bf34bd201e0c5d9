// The expense approval page: the till expenses that wait for approval, each
// with a reject and an approve button (each first asks a question naming the
// action and the amount), an "approve all" action and a branch filter.
//
//   Navigator::of(this)->push(this, new CaseTransactionList());   // answers nothing
//
// The list loads after the first frame, after every accepted decision and
// after every branch choice; only the answer to the latest load is shown, and
// a failed load keeps the list and shows its message once. While a decision
// runs, the decision buttons do nothing.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/CaseTransaction/CaseTransaction.h"
#include "Models/ReconciliationsTake.h"
#include "ui/Navigator.h"
#include "ui/list/KeyedRows.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class CaseTransactionListState final : public Page {
  Q_OBJECT
 public:
  CaseTransactionListState();

  // Loads the pending expenses of the branch filter.
  QCoro::Task<> list();
  // Asks whether to approve (or reject) the expense of that amount and, on
  // "evet", sends the decision on the transaction
  // at `row` of the list (true approves, false rejects).
  QCoro::Task<> confirmation(bool decision, int row);
  // Posts one decision; reloads when it was accepted, shows the refusal
  // otherwise. True when accepted.
  QCoro::Task<bool> confirmation_process(CaseTransactionConfirmationParameter parameter);
  // Asks once, naming the count and the branch chosen ("tum_subeler" for
  // all), and approves every listed transaction; the requests go out
  // together. The refusals met are shown in one message, and the list
  // reloads once when any was accepted.
  QCoro::Task<> confirmation_all();
  // The branch picker; a chosen branch (id 0 for all) reloads the list.
  QCoro::Task<> SubeSecimi();

  // The body of the list request now.
  CaseTransactionParameter parameter() const;

  const std::vector<CaseTransaction>& transactions() const { return transactions_; }
  std::int64_t branchFilter() const { return branchId_; }
  bool busy() const { return busy_; }
  QPushButton* approveAllButton() const { return approveAll_; }
  QPushButton* branchButton() const { return branch_; }
  // The reject / approve button of a row (nullptr past the list's end).
  QPushButton* rejectButton(int row) const;
  QPushButton* approveButton(int row) const;

  void retranslate() override;

 protected:
  void afterFirstFrame() override;

 private:
  void redraw();

  std::vector<CaseTransaction> transactions_;
  std::int64_t branchId_ = 0;
  std::string branchName_;  // of the branch chosen last
  int request_ = 0;
  bool busy_ = false;

  QLabel* title_ = nullptr;
  QPushButton* approveAll_ = nullptr;
  QPushButton* branch_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* rows_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  // The column titles, made again with each drawing (their language may
  // have changed), and under them the expenses, kept by id.
  QVBoxLayout* header_ = nullptr;
  struct Expense {
    QString date, user, branch, amount, detail;
    bool shaded = false;
    int row = 0;  // its place in transactions_, which its buttons act on
    bool operator==(const Expense&) const = default;
  };
  QWidget* makeExpense(const Expense& e);
  std::unique_ptr<ui::list::KeyedRows<Expense>> expenses_;
};
using CaseTransactionList = CaseTransactionListState;
