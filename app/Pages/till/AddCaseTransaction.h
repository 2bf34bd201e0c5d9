// The form in which a user records a till expense or income of their branch:
// transaction type, movement item type, description, payment type, amount and
// currency. It posts one pending `CaseTransaction` to "/api/CaseTransaction/add".
//
//   std::optional<QVariant> r = co_await Navigator::of(this)->push(this, new AddCaseTransaction());
//   // true after a save the back office accepted, false for "kapat",
//   // nothing for the back arrow
//
// The amount must be a number greater than zero ("," is taken as the decimal
// point). While the item types of the chosen transaction type are not loaded
// (the request failed, or the answer holds none), save is disabled and the
// form says so.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/ApiResult.h"
#include "Models/AuthenticatedUser.h"
#include "Models/CaseTransaction/CaseTransaction.h"
#include "Models/CaseTransaction/CaseTransactionItemType.h"
#include "Models/CurrencyType.h"
#include "ui/Navigator.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class AddCaseTransactionState final : public Page {
  Q_OBJECT
 public:
  AddCaseTransactionState();

  // Asks for the item types of the chosen transaction type; only the answer
  // to the latest request is used.
  QCoro::Task<> GetCaseTransactionItemTypes();
  // Checks the inputs and, when they hold, posts the transaction.
  QCoro::Task<> CaseTransactionSave();
  // The bottom bar: 0 "kapat" closes with false, 1 "kaydet" asks and saves.
  QCoro::Task<> OnTabSelectedEvent(int index);

  // The transaction a save would post now (the inputs as they stand).
  CaseTransaction transaction(double amount) const;

  std::int64_t transactionType() const { return transactionType_; }
  const CaseTransactionItemType& chosenItemType() const { return itemType_; }
  const std::vector<CaseTransactionItemType>& itemTypes() const { return itemTypes_; }
  bool itemTypesLoaded() const { return itemTypesLoaded_; }

  // Widgets (tests, keyboard focus).
  QComboBox* typeBox() const { return typeBox_; }
  QComboBox* itemTypeBox() const { return itemTypeBox_; }
  QComboBox* paymentBox() const { return paymentBox_; }
  QComboBox* currencyBox() const { return currencyBox_; }
  QLineEdit* descriptionField() const { return description_; }
  QLineEdit* amountField() const { return amount_; }
  QPushButton* saveButton() const { return save_; }
  QPushButton* closeButton() const { return close_; }

  // The amount text as a number: "," read as ".", a plain decimal number
  // only (no exponent, no "inf"); nullopt for anything else.
  static std::optional<double> parseAmount(const QString& text);

 protected:
  void afterFirstFrame() override;
  void dispose() override;

 private:
  void fillItemTypes(const ApiResult& r);
  void updateSaveState();

  std::int64_t transactionType_ = 1;
  CaseTransactionItemType itemType_;
  CurrencyType currency_;
  PaymentType paymentType_;
  std::vector<CaseTransactionItemType> itemTypes_;
  std::vector<PaymentType> paymentTypes_;
  bool itemTypesLoaded_ = false;
  bool saving_ = false;
  int itemTypeRequest_ = 0;

  QComboBox* typeBox_ = nullptr;
  QComboBox* itemTypeBox_ = nullptr;
  QComboBox* paymentBox_ = nullptr;
  QComboBox* currencyBox_ = nullptr;
  QLineEdit* description_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QLabel* itemTypeError_ = nullptr;
  QPushButton* save_ = nullptr;
  QPushButton* close_ = nullptr;
};
using AddCaseTransaction = AddCaseTransactionState;
