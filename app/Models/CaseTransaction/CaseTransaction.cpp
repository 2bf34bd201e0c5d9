#include "Models/CaseTransaction/CaseTransaction.h"

CaseTransaction::CaseTransaction() {
  const LocalDateTime now = localNow();
  approveDate = now;
  reconciliationsApprovalDate = now;
  createDate = now;
}

CaseTransaction CaseTransaction::fromJson(rec::Element e) {
  rec::Reader r(e, "CaseTransaction");
  CaseTransaction t;
  r.req("id", t.id);
  r.opt("approveUserName", t.approveUserName);
  r.opt("userName", t.userName);
  r.opt("transactionUserName", t.transactionUserName);
  r.opt("name", t.name);
  r.opt("isApprove", t.isApprove);
  r.opt("approveUserID", t.approveUserID);
  r.opt("branchName", t.branchName);
  r.date("approveDate", t.approveDate);
  r.opt("amount", t.amount);
  r.opt("currencyTypeID", t.currencyTypeID);
  r.opt("currencyTypeSymbol", t.currencyTypeSymbol);
  r.opt("currencyTypeCode", t.currencyTypeCode);
  r.opt("transactionTypeID", t.transactionTypeID);
  r.opt("transactionTypeName", t.transactionTypeName);
  r.opt("userID", t.userID);
  r.date("reconciliationsApprovalDate", t.reconciliationsApprovalDate);
  r.opt("reconciliationsApprovalUserID", t.reconciliationsApprovalUserID);
  r.opt("isReconciliations", t.isReconciliations);
  r.opt("companyID", t.companyID);
  r.date("createDate", t.createDate);
  r.opt("paymentTypeID", t.paymentTypeID);
  r.opt("paymentTypeName", t.paymentTypeName);
  r.opt("caseTransactionItemTypeID", t.caseTransactionItemTypeID);
  r.opt("caseTransactionItemTypeName", t.caseTransactionItemTypeName);
  r.opt("transactionUserID", t.transactionUserID);
  r.opt("specialCode", t.specialCode);
  r.opt("status", t.status);
  return t;
}

rec::Json CaseTransaction::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["approveUserName"] = approveUserName;
  j["userName"] = userName;
  j["transactionUserName"] = transactionUserName;
  j["name"] = name;
  j["isApprove"] = isApprove;
  j["approveUserID"] = approveUserID;
  j["approveDate"] = rec::date(approveDate);
  j["amount"] = amount;
  j["currencyTypeID"] = currencyTypeID;
  j["currencyTypeSymbol"] = currencyTypeSymbol;
  j["currencyTypeCode"] = currencyTypeCode;
  j["transactionTypeID"] = transactionTypeID;
  j["transactionTypeName"] = transactionTypeName;
  j["userID"] = userID;
  j["reconciliationsApprovalDate"] = rec::date(reconciliationsApprovalDate);
  j["reconciliationsApprovalUserID"] = reconciliationsApprovalUserID;
  j["isReconciliations"] = isReconciliations;
  j["companyID"] = companyID;
  j["createDate"] = rec::date(createDate);
  j["paymentTypeID"] = paymentTypeID;
  j["paymentTypeName"] = paymentTypeName;
  j["caseTransactionItemTypeID"] = caseTransactionItemTypeID;
  j["caseTransactionItemTypeName"] = caseTransactionItemTypeName;
  j["transactionUserID"] = transactionUserID;
  j["specialCode"] = specialCode;
  j["status"] = status;
  return j;
}

rec::Json CaseTransactionConfirmationParameter::toJson() const {
  rec::Json j;
  j["isConfirm"] = isConfirm;
  j["id"] = id;
  return j;
}
