/*
 * Builds the request bodies for taking over a user's till account and for listing till
 * transactions, plus the id texts such a hand-over carries. Optional values are still written
 * under their key, as null when they have no value, so the set of keys in a body never changes.
 */
#include "Models/ReconciliationsTake.h"

#include "Models/CaseTransaction/CaseTransaction.h"
#include "Models/Payment/Payment.h"

namespace {
// Only a text without a value becomes null; one that is present but empty is written as "".
rec::Json textOrNull(const std::optional<std::string>& s) {
  return s ? rec::Json(*s) : rec::Json(nullptr);
}
rec::Json dateOrNull(const OptDateTime& d) {
  if (!d) return nullptr;
  return CustomDateTimeConverter::toJson(d);
}
}  // namespace

rec::Json ReconciliationsUserCodeSendParameter::toJson() const {
  rec::Json j;
  j["langID"] = langID;
  j["userID"] = userID;
  return j;
}

rec::Json ReconciliationsTakeParameter::toJson() const {
  rec::Json j;
  j["langID"] = langID;
  j["userID"] = userID;
  j["caseTransactionID"] = textOrNull(caseTransactionID);
  j["checksID"] = textOrNull(checksID);
  j["reconciliationsUserGiverCode"] = textOrNull(reconciliationsUserGiverCode);
  j["reconciliationsUserTakerCode"] = textOrNull(reconciliationsUserTakerCode);
  return j;
}

// Ids 12 and 15 give "12,15,". The trailing comma belongs to the format, so no separator logic is
// needed.
std::string idList(const std::vector<std::int64_t>& ids) {
  std::string out;
  for (std::int64_t id : ids) out += std::to_string(id) + ",";
  return out;
}

// Payments with ids 12, 0 and 15 give 12 and 15: a payment still at id 0 is left out. Duplicates
// are kept.
std::vector<std::int64_t> paymentIds(const std::vector<Payment>& payments) {
  std::vector<std::int64_t> ids;
  for (const Payment& p : payments)
    if (p.id > 0) ids.push_back(p.id);
  return ids;
}

// Numeric filters are written even at 0, and isApprove goes out as an integer, not as a boolean.
rec::Json CaseTransactionParameter::toJson() const {
  rec::Json j;
  j["pageIndex"] = pageIndex;
  j["pageSize"] = pageSize;
  j["startDate"] = dateOrNull(startDate);
  j["endDate"] = dateOrNull(endDate);
  j["userID"] = userID;
  j["branchID"] = branchID;
  j["langID"] = langID;
  j["caseTransactionItemTypeID"] = caseTransactionItemTypeID;
  j["transactionTypeID"] = transactionTypeID;
  j["isApprove"] = isApprove;
  j["companyID"] = companyID;
  return j;
}
