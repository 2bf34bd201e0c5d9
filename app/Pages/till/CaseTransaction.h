// The till movements page: the logged-in user's own till over a date range:
// their till transactions with approval state (a pending one can ask for
// approval again), their sales payments, the summaries with each payment
// type's share, and the reconciliation with the cash to hand over. The user
// filters by sort order, payment type, note and dates (sent with the search
// button), adds a till transaction (the plus action; the list reloads when
// that form closes) and asks the back office to print the reconciliation.
//
//   co_await Navigator::of(this)->push(this, new MyCaseTransaction());   // answers nothing
//
// Only the answer to the latest request is shown. A failed request shows its
// message above what was shown before; it never looks like "no movements".
//
// A sales row's information button opens the check of the payment (checks id
// > 0) or else the customer's card (customer id > 0); those pages are given
// through setOrderOpener / setCustomerOpener and the buttons stay disabled
// until then.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/ApiResult.h"
#include "Models/Payment/PaymentTypes.h"
#include "Models/Reconciliations.h"
#include "ui/Navigator.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;
namespace tillrows {
class SectionList;
}

class MyCaseTransactionState final : public Page {
  Q_OBJECT
 public:
  MyCaseTransactionState();
  ~MyCaseTransactionState() override;

  // Sends the filters to "/api/CaseTransaction/GetMyReconciliations" and
  // shows the answer (when it is still the latest one).
  QCoro::Task<> getPayments();
  // The bottom bar: 0 "yazdir" asks the back office to print, 1 "kapat".
  void OnTabSelectedEvent(int index);
  QCoro::Task<> printReconciliation();
  // By approval state: a pending transaction asks for approval again
  // ("yeniden_gonderildi" once the back office accepted); an approved or
  // rejected one only says so.
  QCoro::Task<> ReSendConfirmation(CaseTransaction transaction);
  // Opens the add form; reloads when it closes, whatever it answers.
  QCoro::Task<> openAddTransaction();

  // The body the filters make now.
  ReconciliationsParameter parameter() const;

  // What a sales row's information button opens.
  enum class PaymentSource { None, Order, Customer };
  static PaymentSource paymentSource(const Payment& p);
  void setOrderOpener(std::function<Page*(std::int64_t checksId)> make);
  void setCustomerOpener(std::function<Page*(std::int64_t customerId)> make);

  const ApiResult& result() const { return result_; }
  // The reconciliation shown (none before the first answer and after an
  // answer without one).
  const std::optional<Reconciliations>& reconciliation() const { return reconciliation_; }
  const QString& loadError() const { return loadError_; }
  std::int64_t sort() const { return sort_; }
  const std::vector<PaymentTypes>& paymentTypeEntries() const { return paymentTypes_; }

  // Widgets (tests, keyboard focus).
  QComboBox* sortBox() const { return sortBox_; }
  QComboBox* paymentTypeBox() const { return paymentTypeBox_; }
  QLineEdit* noteField() const { return note_; }
  QLineEdit* startDateField() const { return startDate_; }
  QLineEdit* endDateField() const { return endDate_; }
  QPushButton* searchButton() const { return search_; }
  QPushButton* printButton() const { return print_; }
  QPushButton* closeButton() const { return close_; }
  QToolButton* addButton() const { return add_; }
  QToolButton* toEndButton() const { return toEnd_; }
  QScrollArea* scrollArea() const { return scroll_; }

  // A date field's picker: opens on the field's date, writes the picked day
  // back as dd.MM.yyyy; nothing is requested.
  QCoro::Task<> pickDate(QLineEdit* field);

  void retranslate() override;

 protected:
  void afterFirstFrame() override;
  void dispose() override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void redraw();
  // A movement's approval button: asks again, one request at a time.
  void resend(QToolButton* status, std::size_t i);
  void placeFilters();
  void scrollTo(bool end);
  void openPaymentSource(const Payment& p);

  ApiResult result_;
  std::optional<Reconciliations> reconciliation_;
  QString loadError_;
  std::int64_t sort_ = 0;
  std::vector<PaymentTypes> paymentTypes_;
  PaymentTypes chosenPaymentType_;
  int request_ = 0;
  bool printing_ = false;
  int widthClass_ = -1;
  std::function<Page*(std::int64_t)> orderOpener_;
  std::function<Page*(std::int64_t)> customerOpener_;

  QLabel* title_ = nullptr;
  QToolButton* toEnd_ = nullptr;
  QToolButton* add_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* error_ = nullptr;
  QLabel* noData_ = nullptr;
  QWidget* filterBar_ = nullptr;
  QGridLayout* filterGrid_ = nullptr;
  QComboBox* sortBox_ = nullptr;
  QComboBox* paymentTypeBox_ = nullptr;
  QLineEdit* note_ = nullptr;
  QLineEdit* startDate_ = nullptr;
  QLineEdit* endDate_ = nullptr;
  QPushButton* search_ = nullptr;
  QWidget* rows_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  std::unique_ptr<tillrows::SectionList> list_;
  QPushButton* print_ = nullptr;
  QPushButton* close_ = nullptr;
};
using MyCaseTransaction = MyCaseTransactionState;
