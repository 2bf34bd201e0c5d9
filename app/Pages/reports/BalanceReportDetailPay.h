// A payment that an open-account customer makes against the balance: the
// user checks or types the amount, may add a note, and taps a payment type;
// after a confirmation the payment is posted to "/api/Cashier/forbalancepay".
// No fiscal receipt and no slip.
//
//   std::optional<QVariant> paid = co_await nav->push(this, new BalanceReportDetailPay(id, title, balance));
//
// The page closes with the amount recorded (a double), or with no value
// when it was left without a payment (back arrow, "No" at the question).
// The amount must be a finite number above zero; it is rounded to the cent.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Models/ApiResult.h"
#include "Models/Payment/PaymentTypes.h"
#include "ui/Navigator.h"
#include "ui/list/KeyedRows.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

class BalanceReportDetailPayState final : public Page {
  Q_OBJECT
 public:
  BalanceReportDetailPayState(std::int64_t customerId, QString title, double balance);

  const std::vector<PaymentTypes>& paymentTypes() const { return types_; }
  QString amountText() const;
  // The payment-type buttons in the order shown (types, then their
  // sub-types); `payable` says whether a tap pays.
  struct Button {
    QPushButton* button;
    PaymentTypes type;
    bool payable;
  };
  const std::vector<Button>& buttons() const { return buttons_; }

  QCoro::Task<> GetPaymentType();
  // Checks the amount and asks for confirmation.
  QCoro::Task<> Pay(PaymentTypes type);
  // Posts the payment of `amount` with the type.
  QCoro::Task<> Payment(PaymentTypes type, double amount);

 protected:
  void afterFirstFrame() override;

 private:
  // One button of the list: a payment type (its place among the buttons),
  // the drawer's, or the note that there are no types.
  struct PayRow {
    enum class Kind { Type, Drawer, None };
    Kind kind = Kind::None;
    PaymentTypes type;
    std::size_t index = 0;
    bool operator==(const PayRow&) const = default;
  };

  QCoro::Task<> Success(ApiResult r, double amount);
  void getPaymentType();
  QWidget* makeRow(const PayRow& r, QWidget* parent);
  void setBusy(bool busy);

  std::int64_t customerId_ = 0;
  QString title_;
  std::vector<PaymentTypes> types_;
  std::vector<Button> buttons_;
  bool busy_ = false;

  QLineEdit* note_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QWidget* list_ = nullptr;
  QVBoxLayout* listLayout_ = nullptr;
  std::unique_ptr<ui::list::KeyedRows<PayRow>> rows_;
};
using BalanceReportDetailPay = BalanceReportDetailPayState;
