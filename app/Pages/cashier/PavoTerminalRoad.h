// The payment terminal's road on the cashier page, for a session whose
// register is a payment terminal ("p2p").
//
// On a terminal whose user does not hold the register, a payment is relayed
// to the holder ("payment_request") and nothing is recorded here; the holder's
// cashier page runs it and tells this one to reload or close. On the holder's
// terminal a payment first checks that the check can go on on the device
// (pending discounts, payments recorded without it, the register the sale was
// started on), then runs the device sale and hands its reference code,
// invoice and document numbers to the recording step.
//
// saleCancel and recallPayments run on the device on the holder's terminal
// (for a relayed request, or the holder's own action) and are relayed to the
// holder from any other terminal. Both leave the reload or the close of the
// page to their caller.
//
// A failure of the intent channel itself (on this desktop: no payment
// application can be reached) is shown to a local requester, or sent to the
// requesting user, and nothing is recorded.
#pragma once

#include "Pages/cashier/CashierRoads.h"

class PavoTerminalRoad final : public TerminalRoad {
 public:
  // The road has no state: one serves every page.
  static PavoTerminalRoad& instance();

  QCoro::Task<std::optional<RoadOutcome>> pay(CashierState& page, PaymentTypes type,
                                              QString customerName) override;
  QCoro::Task<> relay(CashierState& page, std::string kind, std::string message) override;
  QCoro::Task<> saleCancel(CashierState& page) override;
  QCoro::Task<> recallPayments(CashierState& page) override;
  // Hands `info` to the holder's terminal through the back office as `kind`,
  // with no message.
  QCoro::Task<> relayToHolder(CashierState& page, std::string kind, TableInfo info) override;

  // The payment types the device takes (when the check is not collected by
  // the vendor).
  static bool isDeviceType(std::int64_t paymentTypeID);

 private:
  QCoro::Task<std::optional<RoadOutcome>> relayPayment(CashierState& page, PaymentTypes type, double amount);
  QCoro::Task<std::optional<RoadOutcome>> holderPay(CashierState& page, PaymentTypes type, double amount);
  QCoro::Task<> sendPendingDiscount(CashierState& page, std::int64_t paymentId, double amount);
  // A refusal: shown for a local request, else sent to the requesting user
  // (and the page closes with true when `closeWhenRelayed`).
  QCoro::Task<> refuse(CashierState& page, std::string text, bool closeWhenRelayed);
};
