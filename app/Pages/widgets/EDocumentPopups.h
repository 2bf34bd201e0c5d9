// The e-document pop-ups:
//   - `UpdateChecks_CashRegisterInfo`: the fiscal receipt's serial, receipt
//     and Z numbers of a check, stored on the back office
//     ("/api/cashregister/update_checks_cash_receipt"); closes with true once
//     saved (envelope status 200), false by "kapat" or the back arrow;
//   - `eInvoiceRecent`: has the back office mail an order's e-invoice
//     ("/api/edocument/recent"); closes with true once sent. The address is
//     checked before anything is sent.
//
//   std::optional<QVariant> v =
//       co_await Navigator::of(this)->push(this, new UpdateChecks_CashRegisterInfo(balance.checks));
//   const bool saved = v && v->toBool();
//
// A refusal shows the text of the language key its first message names and
// the pop-up stays open. Every typed value is percent-encoded in the query.
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif

#include <qcoro/qcorotask.h>

#include "Models/Checks.h"
#include "ui/Navigator.h"

class QLineEdit;

class UpdateChecks_CashRegisterInfoState final : public Page {
  Q_OBJECT
 public:
  explicit UpdateChecks_CashRegisterInfoState(Checks checks);

  QLineEdit* serialField() const { return serial_; }
  QLineEdit* receiptField() const { return receipt_; }
  QLineEdit* zField() const { return z_; }
  int selectedIndex = 0;  // the last bottom-bar item tapped

  // A bottom-bar item: 0 "kapat", 1 "tamam".
  QCoro::Task<> _onItemTapped(int index);

 private:
  Checks checks_;
  QLineEdit* serial_ = nullptr;
  QLineEdit* receipt_ = nullptr;
  QLineEdit* z_ = nullptr;
};
using UpdateChecks_CashRegisterInfo = UpdateChecks_CashRegisterInfoState;

class eInvoiceRecentState final : public Page {
  Q_OBJECT
 public:
  explicit eInvoiceRecentState(ChecksVendor order);

  QLineEdit* emailField() const { return email_; }
  int selectedIndex = 0;

  // A bottom-bar item: 0 "kapat", 1 "gonder".
  QCoro::Task<> _onItemTapped(int index);

 protected:
  void afterFirstFrame() override;

 private:
  ChecksVendor order_;
  QLineEdit* email_ = nullptr;
};
using eInvoiceRecent = eInvoiceRecentState;
