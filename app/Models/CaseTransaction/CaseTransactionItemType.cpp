#include "Models/CaseTransaction/CaseTransactionItemType.h"

CaseTransactionItemType CaseTransactionItemType::fromJson(rec::Element e) {
  rec::Reader r(e, "CaseTransactionItemType");
  CaseTransactionItemType t;
  r.req("id", t.id);
  r.opt("name", t.name);
  r.req("status", t.status);
  r.req("caseTransactionTypeID", t.caseTransactionTypeID);
  return t;
}

rec::Json CaseTransactionItemType::toJson() const {
  rec::Json j;
  j["id"] = id;
  j["name"] = name;
  j["status"] = status;
  j["caseTransactionTypeID"] = caseTransactionTypeID;
  return j;
}

rec::Json CaseTransactionItemTypeParameter::toJson() const {
  rec::Json j;
  j["caseTransactionTypeID"] = caseTransactionTypeID;
  return j;
}
