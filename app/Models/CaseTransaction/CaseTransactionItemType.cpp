#include "Models/CaseTransaction/CaseTransactionItemType.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kCaseTransactionItemTypeFields = rec::fields<CaseTransactionItemType>(
    rec::req("id", &CaseTransactionItemType::id), rec::opt("name", &CaseTransactionItemType::name),
    rec::req("status", &CaseTransactionItemType::status),
    rec::req("caseTransactionTypeID", &CaseTransactionItemType::caseTransactionTypeID));
}  // namespace

CaseTransactionItemType CaseTransactionItemType::fromJson(rec::Element e) {
  return rec::readFields(e, "CaseTransactionItemType", kCaseTransactionItemTypeFields);
}

rec::Json CaseTransactionItemType::toJson() const {
  return rec::writeFields(*this, kCaseTransactionItemTypeFields);
}

rec::Json CaseTransactionItemTypeParameter::toJson() const {
  rec::Json j;
  j["caseTransactionTypeID"] = caseTransactionTypeID;
  return j;
}
