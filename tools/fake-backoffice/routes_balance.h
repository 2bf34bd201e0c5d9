// Routes of the customer account screens: the customer types, the balance
// report and its print request, one customer's account movements and their
// print request, the payment types offered for a payment on account, and the
// payment on account itself.
//
//   POST "/api/Customer/customertype"            the customer types
//   POST "/api/report/balancereport"             customers with their balance
//   POST "/api/report/balancereportprint"        queues a "BalanceReport" print job
//   POST "/api/report/balancereportdetail"       one customer's movements and card
//   POST "/api/report/balancereportdetailprint"  queues a "BalanceReportDetail" print job
//   GET  "/api/payment/payment_types"            the payment types (the seed's)
//   POST "/api/Cashier/forbalancepay"            records a payment on account
//
// State: `customers`, each {"id", "name", "surname", "gsm", "phone",
// "customerTypeID", "movements": [payments]}; a movement of kind
// ("accounting_transactions_type_id") 1 is a debt, any other a credit, and
// the balance is debts minus credits. Dates filter by day, both ends
// included; a null date leaves that end open. A payment on account must name
// a known customer and an amount above 0; it is recorded in `payments` and
// becomes a credit movement of today. The print requests queue their job on
// `print` (when given) and announce it on the hub.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "FakeBackOffice.h"

struct PrintRoutes;

struct BalanceRoutes {
  rec::Json customerTypes = rec::Json::array();
  rec::Json customers = rec::Json::array();
  rec::Json paymentTypes = rec::Json::array();
  std::vector<rec::Json> payments;  // bodies of the accepted payments on account
  std::vector<int> printJobs;       // ids of the jobs the print requests queued
  int nextMovementId = 7000;
  PrintRoutes* print = nullptr;
  // Told of every payment on account taken (its credit movement) with the
  // session; the demo run puts it in the taker's till.
  std::function<void(const rec::Json& movement, const FakeSession* s)> collected;

  // Adds a customer without movements and answers it.
  rec::Json& addCustomer(std::int64_t id, const std::string& name, const std::string& surname,
                         const std::string& gsm, std::int64_t customerTypeID = 1);
  // Adds a movement to a customer: `kind` 1 debt, 2 credit; `date` ISO text
  // ("2024-03-05T09:07:00") or empty for none.
  rec::Json& addMovement(std::int64_t customerId, int kind, double amount, const std::string& date,
                         const std::string& paymentTypeName = "Nakit", std::int64_t checksID = 0,
                         std::int64_t checkNo = 0, const std::string& payNote = "");
  rec::Json* customer(std::int64_t id);
  // Debts minus credits of the customer's movements between the days of
  // `begin` and `end` (null: open).
  double balance(std::int64_t id, const rec::Json& begin = nullptr, const rec::Json& end = nullptr) const;

  // The answers, from a request body.
  rec::Json reportRows(const rec::Json& filter) const;
  rec::Json detail(const rec::Json& filter) const;

  // A demo: customer types "Müşteri" (1) and "Personel" (2), three customers
  // (one owing, one in credit, one even) with movements of today and earlier.
  void seedDemo();
};

// Adds the routes to `office`; the returned state lives as long as the office.
BalanceRoutes& addBalanceRoutes(FakeBackOffice& office, PrintRoutes* print = nullptr);
