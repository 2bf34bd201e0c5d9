// Routes of the approval and hand-over screens, over the till transactions of
// TillRoutes: the pending-expense list and the decisions on it, the branch
// list of the branch picker, and the hand-over of one user's till account
// (with its codes) to the session's user.
//
//   ApprovalRoutes& a = addApprovalRoutes(office, till);
//   a.addPayment(2, {{"id", 101}, {"checksID", 5}, {"amount", 50.0}, {"paymentTypeID", 1}});
//   a.requireCodes = true;      // TakeReconciliations then wants the codes sent
//
// POST /api/CaseTransaction/gets       a `CaseTransactionParameter`: the transactions of that
//        transaction type (0 any) and approval state, of the branch asked (0 every branch)
// POST /api/CaseTransaction/get        {"id"}: one transaction
// POST /api/CaseTransaction/confirmation {"isConfirm", "id"}: approves (true) or rejects a
//        pending transaction; refused for a user whose role lacks the approval menu (129)
// (the branches the pickers offer: the office's own "/api/branch/getall")
// POST /api/takepaymenttransaction/UserHasBill  the users other than the session's user whose
//        till holds transactions or payments
// POST /api/takepaymenttransaction/GetMyReconciliations  a `ReconciliationsParameter`: the
//        reconciliation of "userID" with that user's payments (`payments`, unless the
//        till sums the payments users hold itself)
// POST /api/cashier/ReconciliationsUserCodeSend {"langID", "userID"}: makes new codes
// POST /api/takepaymenttransaction/TakeReconciliations  a `ReconciliationsTakeParameter`: moves
//        the listed payments and transactions of "userID" to the session's user; with
//        requireCodes both codes must be the last ones made
#pragma once

#include <map>
#include <string>

#include "FakeBackOffice.h"
#include "routes_till.h"

struct ApprovalRoutes {
  FakeBackOffice* office = nullptr;
  TillRoutes* till = nullptr;
  rec::Json branches = rec::Json::array();
  // The sales side of each user's till (user id -> list of payments).
  std::map<int, rec::Json> payments;
  bool requireCodes = false;
  std::string giverCode;
  std::string takerCode;
  int codeRequests = 0;

  void addPayment(int userId, const rec::Json& payment);
  // The demo run's opening state: a till of user 2 with pending and approved
  // transactions (its sales come from the payments the demo takes).
  void seedDemo();
};

// Adds the routes to `office` (after the till routes); the returned state
// lives as long as the office.
ApprovalRoutes& addApprovalRoutes(FakeBackOffice& office, TillRoutes& till);
