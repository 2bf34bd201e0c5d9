// The payment terminal's road, for a session whose register is a payment
// terminal ("p2p").
//
// On a terminal whose user does not hold the register, a payment is relayed
// to the holder ("payment_request") and nothing is recorded here; the holder's
// cashier page runs it and tells this one to reload or close. On the holder's
// terminal a payment first checks that the check can go on on the device
// (pending discounts, payments recorded without it, the register the sale was
// started on), then runs the device sale and hands its reference code,
// invoice and document numbers back to be recorded.
//
// saleCancel and recallPayments run on the device on the holder's terminal
// (for a relayed request, or the holder's own action) and are relayed to the
// holder from any other terminal. Both leave the reload or the close of the
// page to their caller.
//
// A failure of the intent channel itself (on this desktop: no payment
// application can be reached) is shown to a local requester, or sent to the
// requesting user, and nothing is recorded.
//
// The road reads the station it serves from a PaymentContext, taken once at
// each entry point (the logged-in session's unless one was set).
#pragma once

#include <optional>

#include "CashRegister/PaymentContext.h"
#include "CashRegister/PaymentRoads.h"

// The terminal's taken references kept in the payment journal: they outlive
// a restart, so an answer naming a payment an earlier run took is a duplicate.
class JournalTakenReferences final : public PavoTakenReferences {
 public:
  bool contains(const std::string& refCode) override;
  void insert(const std::string& refCode) override;
};
// Makes the journal the process's set of taken references (at start).
void installJournalReferences();

// The station's values as the terminal operations read them.
PavoSession terminalSession(const PaymentContext& context);
// The same for the logged-in station.
PavoSession terminalSession();

class PavoTerminalRoad final : public TerminalRoad {
 public:
  // The road keeps nothing between payments: one serves every page.
  static PavoTerminalRoad& instance();

  // The station the road pays for (the logged-in session's when none is
  // given).
  void setContext(std::optional<PaymentContext> context) { context_ = std::move(context); }

  QCoro::Task<std::optional<RoadOutcome>> pay(const PaymentRequest& request, Prompts& prompts) override;
  QCoro::Task<> relay(const TableInfo& table, std::string kind, std::string message,
                      Prompts& prompts) override;
  QCoro::Task<std::vector<std::int64_t>> saleCancel(const TableInfo& table, const Balance& shown,
                                                    Prompts& prompts) override;
  QCoro::Task<> recallPayments(const TableInfo& table, Prompts& prompts) override;
  // Hands `info` to the holder's terminal through the back office as `kind`,
  // with no message.
  QCoro::Task<> relayToHolder(std::string kind, TableInfo info, Prompts& prompts) override;

  // The payment types the device takes (when the check is not collected by
  // the vendor).
  static bool isDeviceType(std::int64_t paymentTypeID);

 private:
  // The station of this call: the one set, else the logged-in session's.
  PaymentContext station() const;

  static QCoro::Task<std::optional<RoadOutcome>> relayPayment(const PaymentRequest& request,
                                                              const PaymentContext& context,
                                                              Prompts& prompts);
  static QCoro::Task<std::optional<RoadOutcome>> holderPay(const PaymentRequest& request,
                                                           const PaymentContext& context, Prompts& prompts);
  static QCoro::Task<> sendPendingDiscount(const PaymentRequest& request, std::int64_t paymentId,
                                           double amount, const PaymentContext& context, Prompts& prompts);
  // A refusal: shown for a local request, else sent to the requesting user
  // (and the page closes when `closeWhenRelayed`).
  static QCoro::Task<> refuse(const TableInfo& table, std::string text, bool closeWhenRelayed,
                              const PaymentContext& context, Prompts& prompts);
  static QCoro::Task<> relayFrom(const TableInfo& table, std::string kind, std::string message,
                                 const PaymentContext& context, Prompts& prompts);

  std::optional<PaymentContext> context_;
};
