// One till (case) transaction: money put into or taken out of a user's till,
// with its approval and reconciliation state.
#pragma once

#include <string>

#include "platform/json/Record.h"

struct CaseTransaction {
  CaseTransaction();

  int id = 0;
  std::string approveUserName;
  std::string userName;
  std::string branchName;  // read, never written
  std::string transactionUserName;
  std::string name;  // description
  int isApprove = 0;  // 0 waiting, 1 approved, 2 rejected
  int approveUserID = 0;
  OptDateTime approveDate;  // the three dates start at the local time of creation
  double amount = 0;
  int currencyTypeID = 0;
  std::string currencyTypeSymbol;
  std::string currencyTypeCode;
  int transactionTypeID = 0;
  std::string transactionTypeName;
  int userID = 0;
  OptDateTime reconciliationsApprovalDate;
  int reconciliationsApprovalUserID = 0;
  bool isReconciliations = false;
  int companyID = 0;
  OptDateTime createDate;
  int paymentTypeID = 0;
  std::string paymentTypeName;
  int caseTransactionItemTypeID = 0;
  std::string caseTransactionItemTypeName;
  int transactionUserID = 0;
  std::string specialCode;
  int status = 0;

  // "id" is required; every other key is optional.
  static CaseTransaction fromJson(rec::Element e);
  rec::Json toJson() const;
};

// Body of "/api/CaseTransaction/get" (sent with isConfirm false) and
// "/api/CaseTransaction/confirmation" (true approves).
struct CaseTransactionConfirmationParameter {
  int id = 0;
  bool isConfirm = false;

  rec::Json toJson() const;
};
