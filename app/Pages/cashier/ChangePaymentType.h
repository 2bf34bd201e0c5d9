// The payment-type correction: looks a check up by its check number (the
// number on the bill) or its order number (the checks id under the bill's
// barcode), shows the check and its payments, and gives a payment another of
// the company's payment types. The back office makes the change.
//
//   Navigator::of(this)->push(this, new ChangePaymentType(true));   // by check number
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>

#include "Models/ChangePaymentType/ChangePaymentType.h"
#include "Models/Payment/PaymentTypes.h"
#include "ui/Navigator.h"

class QAction;
class QCheckBox;
class QLineEdit;
class QVBoxLayout;

class ChangePaymentType final : public Page {
  Q_OBJECT
 public:
  explicit ChangePaymentType(bool byCheckNo = true, ChangePaymentTypes shown = ChangePaymentTypes());

  bool byCheckNo() const { return byCheckNo_; }
  void setByCheckNo(bool on);
  const ChangePaymentTypes& shown() const { return result_; }
  QString searchText() const;
  void setSearchText(const QString& text);

  // The search button: an empty field asks for a number; text that is not a
  // whole number sends nothing.
  QCoro::Task<> searchTapped();
  // Sends the search for the field's text in the current mode; a successful
  // answer replaces the shown result.
  QCoro::Task<> search();
  // Gives `payment` the type `type`, then searches again.
  QCoro::Task<> updatepaymenttype(PaymentTypes type, Payment payment);
  // The edit button of a payment row: the type chooser, then the update.
  QCoro::Task<> editPayment(int index);

 protected:
  // The payment-type chooser: the chosen type, nullopt when closed.
  virtual QCoro::Task<std::optional<PaymentTypes>> choosePaymentType();

 private:
  void redraw();
  void getpayments(QVBoxLayout* card);

  bool byCheckNo_ = true;
  ChangePaymentTypes result_;
  QCheckBox* switch_ = nullptr;
  QLineEdit* field_ = nullptr;
  QAction* fieldIcon_ = nullptr;  // the hint's icon at the field's start
  QWidget* body_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  std::uint64_t serial_ = 0;  // only the latest search's answer counts
};
