// Routes of the till screens: the movement item types, the user's till
// transactions (in memory), the reconciliation of one user's till and the
// print and re-send requests.
//
//   TillRoutes& till = addTillRoutes(office);
//   int id = till.addTransaction(1, till::expense, till::cash, 30.0, 1);  // approved
//   till.payments = {...}; till.summaryPayment = {...};   // the sales side
//
// POST /api/CaseTransaction/CaseTransactionItemTypes {"caseTransactionTypeID"}
//        the active item types of that transaction type
// POST /api/CaseTransaction/add          a `CaseTransaction`: stored pending for the
//        session's user; refused when the amount is not > 0, the description empty
//        or the item type unknown or of the other transaction type
// POST /api/CaseTransaction/GetMyReconciliations  a `ReconciliationsParameter`:
//        the session user's till: the transactions whose creation day lies in
//        the range (both ends included; null ends are open), of the payment
//        type asked (0 every type), the approved ones summed per transaction
//        and payment type; the sales side as set by the test
// POST /api/CaseTransaction/GetMyReconciliationsPrint  the same body; answers true and,
//        with `print`, queues a "ReconciliationsPrint" job of that reconciliation
// POST /api/CaseTransaction/resendconfirmation  a `CaseTransaction`: true for a
//        pending transaction of the session's user, a validation message otherwise
// POST /demo/till-approval (no session; a command on this machine sends it,
//        scripts/approve.sh): the approval request the back office pushes to
//        the approver's phone, for the newest pending transaction (an income:
//        the expense list approves expenses): {"screen":
//        "CaseTransactionRequestConfirmation", "value": "<id>"}; refused when
//        none waits
#pragma once

#include <QDateTime>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "FakeBackOffice.h"

struct PrintRoutes;

struct TillRoutes {
  struct ItemType {
    int id = 0;
    std::string name;
    int caseTransactionTypeID = 1;  // 1 expense, 2 income
    int status = 1;
  };

  FakeBackOffice* office = nullptr;
  PrintRoutes* print = nullptr;  // where the print requests queue their jobs; may be null
  std::vector<ItemType> itemTypes;
  // Stored transactions, as the back office sends them.
  std::vector<rec::Json> transactions;
  // The sales side of every reconciliation (lists of JSON objects).
  rec::Json payments = rec::Json::array();
  rec::Json summaryPayment = rec::Json::array();
  int totalChecks = 0;
  int totalDeliveryChecks = 0;
  int tableAdultQuantity = 0;
  int tableChildQuantity = 0;
  // The sales side from the payments users hold (the demo run): given, a
  // reconciliation lists the user's payments of the range and payment type
  // and sums them per payment type; the checks, delivery checks and guests
  // are counted over the sales paid (`saleOf`: an open or closed sale, or
  // null). User 0 stands for every user.
  std::function<rec::Json(int userId)> paymentsOf;
  std::function<const rec::Json*(std::int64_t checksId)> saleOf;

  // Adds a transaction of `userId` created now and answers its id.
  int addTransaction(int userId, int transactionTypeID, int paymentTypeID, double amount, int isApprove,
                     const std::string& description = "Kasa hareketi", int itemTypeId = 1);
  rec::Json* find(int id);
  // The reconciliation the routes answer for a user and a request body.
  rec::Json reconciliation(int userId, const rec::Json& parameter) const;
  // The same, written as JSON text.
  std::string reconciliationText(int userId, const rec::Json& parameter) const;

  static std::string paymentTypeName(int id);

 private:
  // A reconciliation but for its transactions, which are given apart (in
  // their order) and stand in it as an empty list.
  struct Answer {
    rec::Json r;
    std::vector<const rec::Json*> transactions;
  };
  Answer answer(int userId, const rec::Json& parameter) const;
  // A transaction as last answered, by where it is kept: what it was then
  // (to tell whether it changed since), its text, and the values an answer
  // picks, sorts and sums it by, found once.
  struct Kept {
    rec::Json json;
    std::string text;
    QDateTime created;
    const rec::Json* userID = nullptr;
    const rec::Json* paymentTypeID = nullptr;
    const rec::Json* isApprove = nullptr;
    const rec::Json* transactionTypeID = nullptr;
    const rec::Json* amount = nullptr;
    const rec::Json* id = nullptr;
    const rec::Json* paymentTypeName = nullptr;
    const rec::Json* createDate = nullptr;
  };
  const Kept& kept(const rec::Json& t) const;
  mutable std::unordered_map<const rec::Json*, Kept> kept_;
  mutable std::size_t lastSize_ = 0;  // of the last answer written
  void salesSide(rec::Json& r, int userId, const QDateTime& start, const QDateTime& end,
                 int paymentTypeId) const;

 public:
  static std::string transactionTypeName(int id);
};

// Adds the routes (and the demo item types) to `office`; the returned state
// lives as long as the office.
TillRoutes& addTillRoutes(FakeBackOffice& office, PrintRoutes* print = nullptr);
