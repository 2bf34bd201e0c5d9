// The fiscal roads of a cashier payment: the wired register behind the
// fiscal-register bridge, and the payment terminal with the relay of its
// requests between terminals. The cashier page builds one PaymentRequest,
// hands it to the road its register takes (Cashier::roadFor) with the
// Prompts through which the road asks the user, and records what the road
// answers. The roads hold no page and include no screen.
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "CashRegister/Prompts.h"
#include "Data/CashierPayment.h"
#include "Models/ApiResult.h"
#include "Models/Balance.h"
#include "Models/TableInfo.h"

// The wired fiscal register through the local bridge.
class BridgeRoad {
 public:
  virtual ~BridgeRoad() = default;
  // Takes the payment on the register; nullopt when it stopped (it told the
  // user why) and nothing is to be recorded.
  virtual QCoro::Task<std::optional<RoadOutcome>> pay(const PaymentRequest& request, Prompts& prompts) = 0;
  // Asks the register for the transaction that follows the last recorded
  // payment of `shown` (freshly read): the bridge's answer (its result a
  // TransactionReload). By default a failure saying the register cannot be
  // used from this build.
  virtual QCoro::Task<ApiResult> transactionReload(const Balance& shown, Prompts& prompts);
};

// The payment terminal, and the relay between its holder and other terminals.
class TerminalRoad {
 public:
  virtual ~TerminalRoad() = default;
  // As BridgeRoad::pay (a terminal that does not hold the register relays
  // the request and answers nullopt).
  virtual QCoro::Task<std::optional<RoadOutcome>> pay(const PaymentRequest& request, Prompts& prompts) = 0;
  // Tells the terminal that asked for the running request of `table`:
  // "payment_reload", "payment_close", or "message" with a text for its user.
  virtual QCoro::Task<> relay(const TableInfo& table, std::string kind, std::string message,
                              Prompts& prompts) = 0;
  // The relayed sale cancel of the register holder: the ids of the check's
  // payments it marked deleted.
  virtual QCoro::Task<std::vector<std::int64_t>> saleCancel(const TableInfo& table, const Balance& shown,
                                                            Prompts& prompts) = 0;
  // The payment recall of the register holder (it reads the check first).
  virtual QCoro::Task<> recallPayments(const TableInfo& table, Prompts& prompts) = 0;
  // A terminal that does not hold the register hands a request of `kind`
  // ("invoice_cancel", "payment_transaction_reload") with its context `info`
  // to the holder, without waiting for it to run. By default the user is told
  // that the terminal cannot be used from this build.
  virtual QCoro::Task<> relayToHolder(std::string kind, TableInfo info, Prompts& prompts);
};

// The roads of a build without the bridge client or the terminal: they tell
// the user that this terminal cannot take the payment that way, record
// nothing and relay nothing.
class UnavailableBridgeRoad final : public BridgeRoad {
 public:
  QCoro::Task<std::optional<RoadOutcome>> pay(const PaymentRequest& request, Prompts& prompts) override;
};
class UnavailableTerminalRoad : public TerminalRoad {
 public:
  QCoro::Task<std::optional<RoadOutcome>> pay(const PaymentRequest& request, Prompts& prompts) override;
  QCoro::Task<> relay(const TableInfo& table, std::string kind, std::string message,
                      Prompts& prompts) override;
  QCoro::Task<std::vector<std::int64_t>> saleCancel(const TableInfo& table, const Balance& shown,
                                                    Prompts& prompts) override;
  QCoro::Task<> recallPayments(const TableInfo& table, Prompts& prompts) override;
};
