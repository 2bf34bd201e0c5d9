// The cashier's road through the local fiscal-register bridge (a wired
// register that is not a payment terminal). For a cash or card payment (and a
// discount on a register of model 3) it puts the payment on the register's
// receipt:
//
//   1. no fiscal step on a cordless register, without a register, or for any
//      other payment type: the payment is only recorded;
//   2. a check whose receipt was started on another register is refused;
//   3. the idle status decides: a register without an open receipt gets a new
//      one (steps 4-8), otherwise the payment line goes on the open one;
//   4. the check's customer (its tax number, or the anonymous "11111111111");
//   5. the receipt header and its e-document decision (tax-number search of a
//      branch with an e-invoice provider, or the invoice and tax numbers typed
//      by the cashier);
//   6. the header; its receipt numbers are stored on the back office;
//   7. the check's receipt lines from the back office;
//   8. the lines as product items; when they fail the receipt is voided;
//   9. the payment line;
//  10. its answer: the payment's index on the receipt, or after the
//      register's time-out on a card payment ("[61443]") the transaction the
//      register finished, whose amount becomes the amount recorded.
//
// A step without an answer (no answer in time, another HTTP status, no
// envelope) leaves the receipt's state unknown: after an unanswered payment
// line the register is asked at once for the line after the check's last
// recorded one (a line found there is recorded, none added), and the check's
// next payment reads the receipt again before it adds anything; a receipt
// whose opening went unanswered is voided and opened anew.
//
// Every stop tells the user why and records nothing. The cashier page finds
// this road through CashierState::bridgeRoad().
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <QString>
#include <optional>
#include <string>

#include "Models/ApiResult.h"
#include "Models/CashRegister/CashRegisterEntities.h"
#include "Pages/cashier/CashierRoads.h"

class QWidget;

class FiscalBridgeRoad final : public BridgeRoad {
 public:
  // The buyer's tax number where there is none.
  static constexpr const char* kAnonymousTaxNumber = "11111111111";

  QCoro::Task<std::optional<RoadOutcome>> pay(CashierState& page, PaymentTypes type,
                                              QString customerName) override;
  // The receipt recall's reload: casRegisterPaymentTransactionReload.
  QCoro::Task<ApiResult> transactionReload(CashierState& page) override;

  // The payment line of `type` for the page's amount on the open receipt:
  // the bridge's answer, whose result is the payment's index.
  static QCoro::Task<ApiResult> casRegisterPayment(CashierState& page, PaymentTypes type);
  // Reads the balance again and asks the bridge for the transaction after
  // the check's last recorded payment (its receipt index + 1, or 0 without
  // payments); the result is a TransactionReload.
  static QCoro::Task<ApiResult> casRegisterPaymentTransactionReload(CashierState& page);

  // The index the reload asks for: the last recorded payment's receipt index
  // plus 1, 0 for a check without payments.
  static int reloadIndex(const CashierState& page);

  // Tests: forgets which checks' receipts are to be read before their next
  // payment.
  static void forgetUnsettledReceipts();
  // Whether the next payment of the check reads its receipt first (a step of
  // the check went unanswered).
  static bool unsettled(std::int64_t checksId);

  // The receipt header of a check, before its e-document decision.
  static cash_register_Header header(const CashierState& page, int providerID);

  // The quick sale of the wide order-entry screen: when the register is
  // marked connected and a receipt is still open on it, closes that receipt
  // with the single line "Teşekkür Ederiz" for `orderId`. False when the
  // close was refused (its first message shown): the sale must not go on.
  static QCoro::Task<bool> closeOpenReceipt(QWidget* page, std::string orderId);

 private:
  // The transaction reload, keeping the amount the cashier typed.
  static QCoro::Task<ApiResult> receiptLine(CashierState& page);
  // A payment line the reload reports (a positive amount at an index of 0 or
  // more): one the check does not hold yet.
  static std::optional<TransactionReload> unrecordedLine(const ApiResult& reload);
};

// The bridge road every cashier page uses.
BridgeRoad& fiscalBridgeRoad();
