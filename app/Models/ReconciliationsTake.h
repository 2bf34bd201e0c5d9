// Request bodies of the hand-over of a user's till account to the logged-in
// user, and of the list of till transactions that wait for approval.
//
//   ReconciliationsUserCodeSendParameter  -> "/api/cashier/ReconciliationsUserCodeSend"
//   ReconciliationsTakeParameter          -> "/api/takepaymenttransaction/TakeReconciliations"
//   CaseTransactionParameter              -> "/api/CaseTransaction/gets"
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Record.h"

struct Payment;
struct CaseTransaction;

// Asks the back office to send the two hand-over codes.
struct ReconciliationsUserCodeSendParameter {
  std::int64_t langID = 0;
  std::int64_t userID = 0;  // the user whose account is taken

  // "langID", "userID".
  rec::Json toJson() const;
};

// The hand-over: which payments and till transactions of `userID` go to the
// logged-in user, with the two codes when the branch asks for them.
struct ReconciliationsTakeParameter {
  std::int64_t langID = 0;
  std::int64_t userID = 0;
  std::optional<std::string> checksID;
  std::optional<std::string> reconciliationsUserTakerCode;  // sent to the logged-in user
  std::optional<std::string> reconciliationsUserGiverCode;  // of the user whose account is taken
  std::optional<std::string> caseTransactionID;

  // "langID", "userID", "caseTransactionID", "checksID",
  // "reconciliationsUserGiverCode", "reconciliationsUserTakerCode"; a missing
  // text is written null.
  rec::Json toJson() const;
};

// Ids as the back office takes them in a text: each id in decimal followed by
// "," (the last one too); "" for none.
std::string idList(const std::vector<std::int64_t>& ids);
// The ids of the payments with an id above 0, in list order.
std::vector<std::int64_t> paymentIds(const std::vector<Payment>& payments);

// Body of the list of till transactions.
struct CaseTransactionParameter {
  std::int64_t pageIndex = 0;
  std::int64_t pageSize = 0;
  OptDateTime startDate;
  OptDateTime endDate;
  std::int64_t userID = 0;
  std::int64_t branchID = 0;
  std::int64_t langID = 0;
  std::int64_t caseTransactionItemTypeID = 0;
  std::int64_t transactionTypeID = 0;
  std::int64_t isApprove = 0;
  std::int64_t companyID = 0;

  // "pageIndex", "pageSize", "startDate", "endDate", "userID", "branchID",
  // "langID", "caseTransactionItemTypeID", "transactionTypeID", "isApprove",
  // "companyID"; a date without a value is written null.
  rec::Json toJson() const;
};
