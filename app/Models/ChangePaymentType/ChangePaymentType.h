// The payment-type correction: the search answer (a check with its payments)
// and the bodies of its search and update.
#pragma once

#include <cstdint>
#include <vector>

#include "Models/Checks.h"
#include "Models/Payment/Payment.h"
#include "platform/json/Record.h"

// The answer of "/api/ChangePaymentType/search".
struct ChangePaymentTypes {
  std::vector<Payment> payments;  // in the answer's order
  ChecksVendor checks;            // id 0: nothing found yet

  // "payments" (a list of payment objects) and "checks" (an object) are read
  // when present and not null; otherwise they keep their defaults.
  static ChangePaymentTypes fromJson(rec::Element e);
};

// The search body: one of the two numbers, the other 0.
struct ChangePaymentTypeSearchParameter {
  std::int64_t checksID = 0;  // the order number
  std::int64_t checkNo = 0;   // the check number printed on the bill

  rec::Json toJson() const;
};

// The update body: a payment moved to another payment type.
struct ChangePaymentTypeParameter {
  std::int64_t id = 0;  // the payment
  std::int64_t checksID = 0;
  std::int64_t paymentTypeID = 0;
  std::int64_t checkNo = 0;  // always 0
  std::int64_t bankID = 0;
  std::int64_t creditCardID = 0;

  rec::Json toJson() const;
};
