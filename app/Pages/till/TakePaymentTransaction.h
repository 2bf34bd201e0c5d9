// The take-account page: the logged-in user takes over the till account of
// another user. "kullanici_sec" picks the user, the page shows that user's
// reconciliation (approved till transactions, sales, summaries and the cash
// to hand over) and "hesabi_kapat" hands it over, with the two codes of the
// code page first when the branch asks for them.
//
//   Navigator::of(this)->push(this, new MyTakePaymentTransaction());   // answers nothing
//
// The hand-over sends exactly what the page lists: the payments and the
// approved till transactions; pending and rejected ones stay with their
// owner. A failed load shows its message once, when it arrives.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/ApiResult.h"
#include "Models/Reconciliations.h"
#include "Models/ReconciliationsTake.h"
#include "Models/Users.h"
#include "ui/Navigator.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QVBoxLayout;
namespace tillrows {
class SectionList;
}

class TakePaymentTransactionState final : public Page {
  Q_OBJECT
 public:
  TakePaymentTransactionState();
  ~TakePaymentTransactionState() override;

  // The user choice: the picker, then the chosen user's reconciliation.
  QCoro::Task<> userSecimi();
  // Loads the reconciliation of `user`.
  QCoro::Task<> getPayments(Users user);
  // The hand-over button: with codes when the branch asks for them.
  QCoro::Task<> hesabiKapat();
  QCoro::Task<> GetCode();
  // Checks that both codes were typed, then hands over.
  QCoro::Task<> TakeReconalisations(ReconciliationsTakeParameter parameter);
  // Fills the parameter from the listed reconciliation and sends it.
  QCoro::Task<> Take(ReconciliationsTakeParameter parameter);

  // The parameter's lists and ids for the reconciliation shown.
  ReconciliationsTakeParameter filled(ReconciliationsTakeParameter parameter) const;

  const ApiResult& answer() const { return answer_; }
  const std::optional<Reconciliations>& reconciliation() const { return reconciliation_; }
  const Users& chosenUser() const { return chosenUser_; }
  QPushButton* takeButton() const { return take_; }
  QPushButton* userButton() const { return user_; }

  void retranslate() override;

 private:
  void redraw();
  void scrollTo(bool end);
  void openPayment(const Payment& p);

  ApiResult answer_;
  std::optional<Reconciliations> reconciliation_;
  Users chosenUser_;
  int request_ = 0;
  bool taking_ = false;

  QLabel* title_ = nullptr;
  QPushButton* take_ = nullptr;
  QPushButton* user_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QWidget* rows_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
  std::unique_ptr<tillrows::SectionList> list_;
};
using MyTakePaymentTransaction = TakePaymentTransactionState;
