// Customer balances (open accounts): the rows of the balance report and one
// customer's account movements. Both are also the payloads of the print jobs
// "BalanceReport" (a list of rows) and "BalanceReportDetail". Read only.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Models/Customers.h"
#include "Models/Payment/Payment.h"
#include "platform/json/Record.h"

// One customer and the customer's balance.
struct BalanceReports {
  std::int64_t id = 0;
  std::int64_t checksID = 0;
  std::int64_t customerID = 0;
  OptDateTime paymentDate;
  std::optional<std::string> name;
  std::optional<std::string> surname;
  std::optional<std::string> gsm;
  std::optional<std::string> phone;
  double amount = 0;  // owed by the customer when not negative, a credit when negative

  // Every key is optional; a value of the wrong type fails, except
  // "paymentDate", which is then left empty.
  static BalanceReports fromJson(rec::Element e);
};

// One customer's account movements.
struct BalanceReportDetails {
  std::vector<Payment> payments;  // in the back office's order
  Customers customer;

  // "payments" and "customer" may be missing or null (an empty list, an
  // empty customer).
  static BalanceReportDetails fromJson(rec::Element e);
};
