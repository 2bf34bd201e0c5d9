// The full-screen question on one till transaction that the back office asked
// this terminal to decide on: who asks for what amount and for which
// movement; "hayir" rejects and "evet" approves at once, without a further
// question. The page closes (without a value) when the back office accepted
// the decision and stays open with the refusal shown otherwise; its back
// arrow closes it without sending anything.
//
// Only a user whose role may open the expense approval list may decide; for
// anyone else the page says so and sends nothing. A tap while a decision is
// on its way does nothing.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/CaseTransaction/CaseTransaction.h"
#include "ui/Navigator.h"

class QLabel;
class QPushButton;

class CaseTransactionRequestConfirmationState final : public Page {
  Q_OBJECT
 public:
  explicit CaseTransactionRequestConfirmationState(CaseTransaction transaction);

  // The question: "<transactionUserName> <amount> tutarında kasadan <item> /
  // <type> işlemini onaylıyor musunuz?".
  static QString question(const CaseTransaction& t);
  // The bottom bar: 0 "hayir" rejects, 1 "evet" approves.
  void _onItemTapped(int index);
  QCoro::Task<> decide(bool decision);

  const CaseTransaction& transaction() const { return transaction_; }
  bool sending() const { return sending_; }
  QPushButton* noButton() const { return no_; }
  QPushButton* yesButton() const { return yes_; }

  void retranslate() override;

 private:
  CaseTransaction transaction_;
  bool sending_ = false;
  QLabel* title_ = nullptr;
  QLabel* text_ = nullptr;
  QPushButton* no_ = nullptr;
  QPushButton* yes_ = nullptr;
};
using CaseTransactionRequestConfirmation = CaseTransactionRequestConfirmationState;
