// The fiscal roads of a cashier payment: the wired register behind the
// fiscal-register bridge, and the payment terminal with the relay of its
// requests between terminals. The cashier page dispatches a payment to one
// of them (Cashier::roadFor) and records what the road answers.
//
// Each road is one interface; the page finds its implementation through
// CashierState::bridgeRoad() / CashierState::terminalRoad(). Until a road is
// part of the build, the page uses the Unavailable* roads below: they tell
// the user that this terminal cannot take the payment that way, record
// nothing and relay nothing.
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <QString>
#include <cstdint>
#include <optional>
#include <string>

#include "Models/ApiResult.h"
#include "Models/Payment/PaymentTypes.h"
#include "Models/TableInfo.h"

class CashierState;

// What a road hands back to be recorded.
struct RoadOutcome {
  bool fiscal = false;            // a line on the bridge's receipt or a terminal sale took part
  std::int64_t receiptIndex = 0;  // the payment's line on the bridge's receipt
  std::string refCode;            // the terminal's reference
  std::string invoiceNo;
  std::string documentNo;
};

// The wired fiscal register through the local bridge.
class BridgeRoad {
 public:
  virtual ~BridgeRoad() = default;
  // Takes the payment of `type` for the page's amount on the register;
  // nullopt when it stopped (it told the user why) and nothing is recorded.
  virtual QCoro::Task<std::optional<RoadOutcome>> pay(CashierState& page, PaymentTypes type,
                                                      QString customerName) = 0;
  // Reads the balance again and asks the register for the transaction that
  // follows the check's last recorded payment: the bridge's answer (its
  // result a TransactionReload). By default a failure saying the register
  // cannot be used from this build.
  virtual QCoro::Task<ApiResult> transactionReload(CashierState& page);
};

// The payment terminal, and the relay between its holder and other terminals.
class TerminalRoad {
 public:
  virtual ~TerminalRoad() = default;
  // As BridgeRoad::pay (a terminal that does not hold the register relays
  // the request and answers nullopt).
  virtual QCoro::Task<std::optional<RoadOutcome>> pay(CashierState& page, PaymentTypes type,
                                                      QString customerName) = 0;
  // Tells the terminal that asked for the running request: "payment_reload",
  // "payment_close", or "message" with a text for its user.
  virtual QCoro::Task<> relay(CashierState& page, std::string kind, std::string message) = 0;
  // The relayed sale cancel and payment recall of the register holder.
  virtual QCoro::Task<> saleCancel(CashierState& page) = 0;
  virtual QCoro::Task<> recallPayments(CashierState& page) = 0;
  // A terminal that does not hold the register hands a request of `kind`
  // ("invoice_cancel", "payment_transaction_reload") with its context `info`
  // to the holder, without waiting for it to run. By default the user is told
  // that the terminal cannot be used from this build.
  virtual QCoro::Task<> relayToHolder(CashierState& page, std::string kind, TableInfo info);
};

// The roads of a build without the bridge client or the terminal.
class UnavailableBridgeRoad final : public BridgeRoad {
 public:
  QCoro::Task<std::optional<RoadOutcome>> pay(CashierState& page, PaymentTypes type,
                                              QString customerName) override;
};
class UnavailableTerminalRoad : public TerminalRoad {
 public:
  QCoro::Task<std::optional<RoadOutcome>> pay(CashierState& page, PaymentTypes type,
                                              QString customerName) override;
  QCoro::Task<> relay(CashierState& page, std::string kind, std::string message) override;
  QCoro::Task<> saleCancel(CashierState& page) override;
  QCoro::Task<> recallPayments(CashierState& page) override;
};
