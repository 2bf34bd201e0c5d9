// One till (case) transaction: money put into or taken out of a user's till,
// with its approval and reconciliation state.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

struct CaseTransaction {
  CaseTransaction();

  std::int64_t id = 0;
  std::string approveUserName;
  std::string userName;
  std::string branchName;  // read, never written
  std::string transactionUserName;
  std::string name;            // description
  std::int64_t isApprove = 0;  // 0 waiting, 1 approved, 2 rejected
  std::int64_t approveUserID = 0;
  OptDateTime approveDate;  // the three dates start at the local time of creation
  double amount = 0;
  std::int64_t currencyTypeID = 0;
  std::string currencyTypeSymbol;
  std::string currencyTypeCode;
  std::int64_t transactionTypeID = 0;
  std::string transactionTypeName;
  std::int64_t userID = 0;
  OptDateTime reconciliationsApprovalDate;
  std::int64_t reconciliationsApprovalUserID = 0;
  bool isReconciliations = false;
  std::int64_t companyID = 0;
  OptDateTime createDate;
  std::int64_t paymentTypeID = 0;
  std::string paymentTypeName;
  std::int64_t caseTransactionItemTypeID = 0;
  std::string caseTransactionItemTypeName;
  std::int64_t transactionUserID = 0;
  std::string specialCode;
  std::int64_t status = 0;

  // "id" is required; every other key is optional.
  static CaseTransaction fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Body of "/api/CaseTransaction/get" (sent with isConfirm false) and
// "/api/CaseTransaction/confirmation" (true approves).
struct CaseTransactionConfirmationParameter {
  std::int64_t id = 0;
  bool isConfirm = false;

  rec::Json toJson() const;
};
