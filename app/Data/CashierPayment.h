// A payment as one value: what the cashier page shows when a payment-type
// button is confirmed goes down to the fiscal roads once, as a
// PaymentRequest, and what the road did comes back once, as a RoadOutcome.
// The "/api/Cashier/pay" body is built from the two in one place.
//
//   PaymentRequest r = Cashier::paymentRequest(page.tableInfo, page.balance, 50.0, type, "", userId);
//   std::optional<RoadOutcome> done = co_await road.pay(r, prompts);
//   if (done) co_await RestApi().outlivingContext().post(Cashier::payBody(r, *done, company, register),
//                                                      "/api/Cashier/pay", page);
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Models/ApiResult.h"
#include "Models/Balance.h"
#include "Models/Payment/PaymentTypes.h"
#include "Models/TableInfo.h"
#include "platform/json/Record.h"

class QObject;

// One payment on one check, as the page showed it when it was confirmed.
struct PaymentRequest {
  std::int64_t checkId = 0;       // the check the payment is for
  std::int64_t tableId = 0;       // its table
  double amount = 0;              // what is to be paid (2 decimals, above 0)
  PaymentTypes type;              // how
  std::int64_t customerId = 0;    // the customer it is recorded on (open account), 0 for none
  std::string orderItemKey;       // the order lines it pays ("K1[1.0],"), "" for a share of the whole
  std::int64_t payingUserId = 0;  // the user it is recorded for
  std::string name;               // the name typed for a payment by items
  TableInfo table;                // the page's context (a relayed request names its requester)
  Balance shown;                  // the check as the page showed it
};

// What a road hands back to be recorded.
struct RoadOutcome {
  bool fiscal = false;            // a line on the bridge's receipt or a terminal sale took part
  std::int64_t receiptIndex = 0;  // the payment's line on the bridge's receipt
  std::string refCode;            // the terminal's reference
  std::string invoiceNo;
  std::string documentNo;
  // What the device took when it is not the requested amount (a line found
  // on the receipt, a transaction the register finished): this is recorded.
  std::optional<double> amount;
  // The payment journal's road whose entry the recording closes ("" for a
  // payment no device took).
  std::string journalRoad;
};

namespace Cashier {

// The request of a payment of `amount` by `type` on the page's check:
// the check id of the balance (else of the context), the context's customer,
// the order-item key the context names (never for a discount), else the
// selected lines' key when their sum is the amount; paid for the context's
// paying user, else `sessionUserId`.
PaymentRequest paymentRequest(const TableInfo& table, const Balance& shown, double amount, PaymentTypes type,
                              std::string name, std::int64_t sessionUserId);

// The amount recorded for a request the road answered.
double recordedAmount(const PaymentRequest& request, const RoadOutcome& outcome);

// The body of "/api/Cashier/pay" for a request and what its road did; the
// register id goes with a terminal reference only.
PaymentParameter payParameter(const PaymentRequest& request, const RoadOutcome& outcome,
                              std::int64_t companyId, std::int64_t cashRegisterId);
rec::Json payBody(const PaymentRequest& request, const RoadOutcome& outcome, std::int64_t companyId,
                  std::int64_t cashRegisterId);

// A payment of this process being posted ("/api/Cashier/pay" sent, no answer
// yet), held for the life of the post: a cashier page opened on the check
// meanwhile shows the amount in flight as such, not as owed.
class InFlightAmount {
 public:
  InFlightAmount(std::int64_t checkId, double amount);
  ~InFlightAmount();
  InFlightAmount(const InFlightAmount&) = delete;
  InFlightAmount& operator=(const InFlightAmount&) = delete;
  // What the check's posts in flight add up to (0 when none is known).
  static double of(std::int64_t checkId);

 private:
  std::int64_t checkId_;
  double amount_;
};

// Reads a check's balance ("/api/Cashier/getbalance", payment-type 9 kept);
// nullopt with the failure's text in `why` when it could not be read.
QCoro::Task<std::optional<Balance>> readBalance(std::int64_t tableId, std::int64_t checksId,
                                                std::int64_t languageId, QObject* context,
                                                std::string* why = nullptr);

}  // namespace Cashier
