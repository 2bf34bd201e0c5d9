#include "Models/CaseTransaction/CaseTransaction.h"

#include "platform/json/Fields.h"

CaseTransaction::CaseTransaction() {
  const LocalDateTime now = localNow();
  approveDate = now;
  reconciliationsApprovalDate = now;
  createDate = now;
}

namespace {
constexpr auto kCaseTransactionFields = rec::fields<CaseTransaction>(
    rec::req("id", &CaseTransaction::id), rec::opt("approveUserName", &CaseTransaction::approveUserName),
    rec::opt("userName", &CaseTransaction::userName),
    rec::opt("transactionUserName", &CaseTransaction::transactionUserName),
    rec::opt("name", &CaseTransaction::name), rec::opt("isApprove", &CaseTransaction::isApprove),
    rec::opt("approveUserID", &CaseTransaction::approveUserID),
    rec::opt("branchName", &CaseTransaction::branchName).readOnly(),
    rec::date("approveDate", &CaseTransaction::approveDate), rec::req("amount", &CaseTransaction::amount),
    rec::opt("currencyTypeID", &CaseTransaction::currencyTypeID),
    rec::opt("currencyTypeSymbol", &CaseTransaction::currencyTypeSymbol),
    rec::opt("currencyTypeCode", &CaseTransaction::currencyTypeCode),
    rec::opt("transactionTypeID", &CaseTransaction::transactionTypeID),
    rec::opt("transactionTypeName", &CaseTransaction::transactionTypeName),
    rec::opt("userID", &CaseTransaction::userID),
    rec::date("reconciliationsApprovalDate", &CaseTransaction::reconciliationsApprovalDate),
    rec::opt("reconciliationsApprovalUserID", &CaseTransaction::reconciliationsApprovalUserID),
    rec::opt("isReconciliations", &CaseTransaction::isReconciliations),
    rec::opt("companyID", &CaseTransaction::companyID), rec::date("createDate", &CaseTransaction::createDate),
    rec::opt("paymentTypeID", &CaseTransaction::paymentTypeID),
    rec::opt("paymentTypeName", &CaseTransaction::paymentTypeName),
    rec::opt("caseTransactionItemTypeID", &CaseTransaction::caseTransactionItemTypeID),
    rec::opt("caseTransactionItemTypeName", &CaseTransaction::caseTransactionItemTypeName),
    rec::opt("transactionUserID", &CaseTransaction::transactionUserID),
    rec::opt("specialCode", &CaseTransaction::specialCode), rec::opt("status", &CaseTransaction::status));
}  // namespace

CaseTransaction CaseTransaction::fromJson(rec::Element e) {
  return rec::readIndexed(e, "CaseTransaction", kCaseTransactionFields);
}

rec::Json CaseTransaction::toJson() const {
  return rec::writeFields(*this, kCaseTransactionFields);
}

rec::Json CaseTransactionConfirmationParameter::toJson() const {
  rec::Json j;
  j["isConfirm"] = isConfirm;
  j["id"] = id;
  return j;
}
