// Routes of the cashier page over the fake's open sales (OrderRoutes):
//   POST "/api/Cashier/getbalance"             the sale's balance: its lines (each with an
//                                              "orderItemKey"), the payments recorded so far,
//                                              what remains, the payment types offered
//   POST "/api/Cashier/pay"                    records a payment (0 in cash closes a check that
//                                              owes less than 1) with its "isShowDiscountsInCheck"
//                                              and its customer's name (the body's "name", else for
//                                              one on account the customer's, `customerOf`);
//                                              answers what remains as
//                                              text ("0.0" when paid); a sale paid in full is
//                                              closed and its table becomes free (status 1)
//                                              a payment a device took (a "RefCode" and its
//                                              "cashregister_id") notes the register's serial on
//                                              the sale as its "cashRegisterSerialNo" (the
//                                              register the sale was started on)
//   POST "/api/Cashier/deletepayment"          removes a recorded payment
//   GET  "/api/payment/update_payment_refcode" checks_id, id, refcode, cashregister_serialno:
//                                              the payment's terminal reference (a discount the
//                                              terminal took) and the sale's register serial
//                                              when it has none; an unknown check or payment
//                                              is refused
//   GET  "/api/order/checks_down_round"        rounds what remains down / up to a whole
//   GET  "/api/order/checks_up_round"          amount (query ChecksID, tableid, amount)
//   GET  "/api/report/balancereportsummary"    a customer's open-account balance (customerID)
//   POST "/api/order/printorder"               the order slip of a sale ({"checksID", "orderID"}; told
//                                              to `printOrderRequested`)
//
//   CashierRoutes& cashier = addCashierRoutes(office, orders, &floor);
//   cashier.customerBalances[57] = 20.0;
//
// Every request stays in the office's request log; tests read the bodies there.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <vector>

#include "FakeBackOffice.h"

struct FloorRoutes;
struct OrderRoutes;

struct CashierRoutes {
  FakeBackOffice* office = nullptr;
  OrderRoutes* orders = nullptr;
  FloorRoutes* floor = nullptr;  // told when a paid sale frees its table; may be null

  // Recorded payments by checks id, in the back office's full shape.
  std::map<std::int64_t, std::vector<rec::Json>> payments;
  // What the roundings took off (negative) or added, by checks id.
  std::map<std::int64_t, double> roundings;
  // Register serials (terminalID) by register id; without one, the seed
  // user holding that register names it.
  std::map<std::int64_t, std::string> registerSerials;
  std::string registerSerial(std::int64_t registerId) const;
  // Open-account balances by customer id (0 when not listed).
  std::map<std::int64_t, double> customerBalances;
  // The payment types every balance offers (discount 9 included, as the back
  // office sends it).
  rec::Json paymentTypes;
  std::int64_t nextPaymentId = 30100;
  // The last balance of each sale that was paid and closed (nothing remains):
  // the back office still answers a closed check's balance.
  std::map<std::int64_t, rec::Json> closedBalances;
  // The balance of an open sale (set by addCashierRoutes).
  std::function<rec::Json(std::int64_t checksId, const rec::Json* sale)> balanceOf;

  // Every payment taken, in order, kept after its sale closed (a deleted
  // payment leaves it): the till, hand-over and sales figures are summed
  // from it.
  std::vector<rec::Json> ledger;
  // Told of every "/api/order/printorder" with the sale and the order asked
  // for (0: every order); the demo run queues the kitchen slip.
  std::function<void(std::int64_t checksId, std::int64_t orderId)> printOrderRequested;

  // Told of every payment taken and every payment deleted (the demo run's
  // tills and accounts follow them).
  std::function<void(const rec::Json& payment)> paid;
  std::function<void(const rec::Json& payment)> paymentDeleted;
  // Told of every sale a payment closed (paid in full).
  std::function<void(std::int64_t checksId)> saleClosed;
  // A customer of the store (an account payment names its customer and phone), or null.
  std::function<const rec::Json*(std::int64_t customerId)> customerOf;
  // The payments a sale kept, open or closed (from the ledger, in order).
  std::vector<rec::Json> paymentsOf(std::int64_t checksId) const;
  // A customer's open-account balance; without it, `customerBalances`.
  std::function<double(std::int64_t customerId)> customerBalanceOf;

  // What a sale still owes: its total plus roundings less its payments.
  double remaining(std::int64_t checksId) const;
  // Records a payment (a "/api/Cashier/pay" body) for the session's user;
  // a sale paid in full closes and frees its table. Answers the route's
  // answer.
  FakeReply pay(const rec::Json& body, const FakeSession* s);
  // Pays a sale in full with its order's payment type (a quick sale sent
  // with its payment). The compact order screen then posts the same payment
  // itself: that one request is answered as paid (nothing remains) and not
  // recorded twice.
  void payWithOrder(std::int64_t checksId, const rec::Json& paymentType, const FakeSession* s);
  std::set<std::int64_t> paidWithOrder;
};

// Adds the routes to `office`; the returned state lives as long as the office.
CashierRoutes& addCashierRoutes(FakeBackOffice& office, OrderRoutes& orders, FloorRoutes* floor = nullptr);
