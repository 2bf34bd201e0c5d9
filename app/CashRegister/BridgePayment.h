// The cashier's road through the local fiscal-register bridge (a wired
// register that is not a payment terminal). For a cash or card payment (and a
// discount on a register of model 3) it puts the payment on the register's
// receipt:
//
//   1. no fiscal step on a cordless register, without a register, or for any
//      other payment type: the payment is only recorded;
//   2. a check whose receipt was started on another register is refused;
//   3. the idle status decides: a register without an open receipt gets a new
//      one (steps 4-8), otherwise the payment line goes on the open one.
//      Before anything is added, this check's own journal entry is settled
//      by the one rule of PaymentSettling (a payment the register took and
//      the office lacks is recorded as this payment, nothing added; one the
//      office holds ends the road; an opening not confirmed is voided and
//      opened anew); an open receipt no journal named is read the same way.
//      The open receipt belongs to one check (the journal's receipt value): one
//      of another check is settled first (the journal entry by the one rule
//      of PaymentSettling), closed when that check is paid in full, voided
//      when no payment line is on it, and otherwise left open for its check
//      while this payment is refused, naming that check and what it owes;
//      a journal that could not be read stops the road until the start
//      settled it;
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
// next payment settles its entry (step 3) before it adds anything.
//
// Every stop tells the user why (through the Prompts) and records nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "CashRegister/PaymentContext.h"
#include "CashRegister/PaymentRoads.h"
#include "Models/CashRegister/CashRegisterEntities.h"

class FiscalBridgeRoad final : public BridgeRoad {
 public:
  // The buyer's tax number where there is none.
  static constexpr const char* kAnonymousTaxNumber = "11111111111";

  QCoro::Task<std::optional<RoadOutcome>> pay(const PaymentRequest& request, Prompts& prompts) override;
  // The receipt recall's reload: the transaction after the last recorded
  // payment of `shown`.
  QCoro::Task<ApiResult> transactionReload(const Balance& shown, Prompts& prompts) override;

  // The index the reload asks for: the last recorded payment's receipt index
  // plus 1, 0 for a check without payments.
  static int reloadIndex(const Balance& shown);

  // Tests: forgets which checks' receipts are to be read before their next
  // payment.
  static void forgetUnsettledReceipts();
  // Whether the next payment of the check reads its receipt first (a step of
  // the check went unanswered).
  static bool unsettled(std::int64_t checksId);

  // The receipt header of a check, before its e-document decision.
  static cash_register_Header header(const PaymentRequest& request, std::int64_t providerID);

  // A payment line the reload reports (a positive amount at an index of 0 or
  // more): one the check does not hold yet.
  static std::optional<TransactionReload> unrecordedLine(const ApiResult& reload);

  // Ends the receipt of a check that nothing remains on (the footer lines:
  // a platform order's number, "Tesekkür Ederiz", "Kestrun POS"); true when
  // closed or when the session's register takes no receipt. A receipt
  // started on another register, or a refused close, is told and false.
  static QCoro::Task<bool> closeReceipt(const Balance& shown, Prompts& prompts);

  // Takes a recorded payment's line (`index`) off the check's receipt while
  // the receipt is still open; true when the payment may be deleted at the
  // office (a refused cancel is told).
  static QCoro::Task<bool> cancelPaymentLine(std::int64_t checkId, std::int64_t index, Prompts& prompts);
  // Voids the check's receipt; true when voided (a refusal is told).
  static QCoro::Task<bool> voidReceipt(std::int64_t checkId, Prompts& prompts);

  // The quick sale of the wide order-entry screen: when the register is
  // marked connected and a receipt is still open on it, closes that receipt
  // with the single line "Teşekkür Ederiz" for `orderId`. False when the
  // close was refused (its first message shown): the sale must not go on.
  static QCoro::Task<bool> closeOpenReceipt(Prompts& prompts, std::string orderId);

  // The station the road pays for (the logged-in session's when none is
  // given).
  void setContext(std::optional<PaymentContext> context) { context_ = std::move(context); }

 private:
  std::optional<PaymentContext> context_;
  // Where this check's settling leaves the road: it goes on (onto a new
  // receipt or the open one), or it ends with `outcome` (a payment the
  // register held, to be recorded; nullopt: nothing, told why).
  struct Settling {
    bool goOn = false;
    bool newReceipt = false;
    std::optional<RoadOutcome> outcome;
  };
  // Step 2 (and a journal that could not be read): whether the register may
  // be used for the check; told why not.
  static QCoro::Task<bool> mayUseRegister(const PaymentRequest& request, const PaymentContext& context,
                                          Prompts& prompts);
  // Step 3: whether the register holds an open receipt; nullopt when it did
  // not tell (told why).
  static QCoro::Task<std::optional<bool>> receiptOpen(Prompts& prompts);
  // Step 3: this check's journal entry (or the open receipt nobody named)
  // settled before anything is added. `open`: the register holds a receipt.
  static QCoro::Task<Settling> settleOwnEntry(const PaymentRequest& request, const PaymentContext& context,
                                              bool open, Prompts& prompts);
  // The receipt the register holds open for another check (the journal's):
  // closed when that check is fully paid, voided when no payment line is on
  // it; true when it ended, false when it stays (told why), nullopt when the
  // asker went.
  static QCoro::Task<std::optional<bool>> clearOtherReceipt(const PaymentRequest& request,
                                                            const PaymentContext& context, Prompts& prompts);
  // Steps 4-8: opens the check's receipt with its goods; false when the
  // road stopped (it told the user why).
  static QCoro::Task<bool> openCheckReceipt(const PaymentRequest& request, const PaymentContext& context,
                                            Prompts& prompts);
  // Steps 9-10: the payment line and its answer.
  static QCoro::Task<std::optional<RoadOutcome>> payLine(const PaymentRequest& request,
                                                         const PaymentContext& context, Prompts& prompts);
  // Closes (or voids) another check's receipt; as clearOtherReceipt.
  static QCoro::Task<std::optional<bool>> endOtherReceipt(std::int64_t other, bool close, Prompts& prompts);
  // The check's balance read again and the transaction after its last
  // recorded payment.
  static QCoro::Task<ApiResult> receiptLine(const PaymentRequest& request, const PaymentContext& context,
                                            Prompts& prompts);
};

// The bridge road every cashier page uses.
BridgeRoad& fiscalBridgeRoad();
