// A user's till over a date range as the back office sums it: the sales
// payments taken, the manual till transactions with their approval state,
// both summed per type, and the counts of checks and guests. Read only.
//
// The request body `ReconciliationsParameter` goes to
// "/api/CaseTransaction/GetMyReconciliations" (own till),
// "/api/CaseTransaction/GetMyReconciliationsPrint" (the server prints it) and
// "/api/takepaymenttransaction/GetMyReconciliations" (another user's till).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Models/CaseTransaction/CaseTransaction.h"
#include "Models/CaseTransaction/Summary.h"
#include "Models/Payment/Payment.h"
#include "platform/json/Record.h"

struct Reconciliations {
  std::vector<Payment> payment;                       // sales payments
  std::vector<till::Summary> summaryPayment;          // per payment type; id 1 is cash
  std::vector<CaseTransaction> caseTransaction;       // manual till transactions
  std::vector<till::Summary> summaryCaseTransaction;  // per transaction and payment type
  std::int64_t totalChecks = 0;
  std::int64_t tableAdultQuantity = 0;
  std::int64_t tableChildQuantity = 0;
  std::string userName;
  std::int64_t totalDeliveryChecks = 0;

  // Strict: a list key must hold a list of objects (null leaves it empty), a
  // count an integer, "userName" a text; anything else fails the whole read.
  static Reconciliations fromJson(rec::Element e);
};

// The server orders the lists; the client sends the code and shows its text.
enum class ReconciliationsSort : std::int64_t {
  DateDescending = 0,
  DateAscending = 1,
  PaymentTypeAZ = 2,
  PaymentTypeZA = 3,
  AmountAscending = 4,
  AmountDescending = 5,
  DocumentNoAscending = 6,
  DocumentNoDescending = 7,
};

struct ReconciliationsSortEntry {
  std::int64_t code;
  const char* key;  // text key shown for it
};
inline constexpr std::array<ReconciliationsSortEntry, 8> kReconciliationsSorts{{
    {0, "tarihe_gore_azalan"},
    {1, "tarihe_gore_artan"},
    {2, "odeme_tipine_gore_a_z"},
    {3, "odeme_tipine_gore_z_a"},
    {4, "tutara_gore_artan"},
    {5, "tutara_gore_azalan"},
    {6, "belge_noya_gore_artan"},
    {7, "belge_noya_gore_azalan"},
}};

struct ReconciliationsParameter {
  std::int64_t userID = 0;
  std::int64_t branchID = 0;
  std::int64_t langID = 0;
  std::int64_t sort = 0;
  OptDateTime startDate;
  OptDateTime endDate;
  std::string paymentNote;
  std::int64_t paymentTypeID = 0;  // 0: every payment type

  // "langID", "userID", "branchID", "sort", "paymentNote", "paymentTypeID",
  // "startDate", "endDate"; a date without a value is written null.
  rec::Json toJson() const;
};
