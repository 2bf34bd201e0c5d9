#include "Models/Periods.h"

Periods Periods::fromJson(rec::Element e) {
  rec::Reader r(e, "Periods");
  Periods p;
  // Each date has its own guard: a bad start does not keep the end from being read.
  r.date("workBegin", p.workBegin);
  r.date("workEnd", p.workEnd);
  r.req("id", p.id);
  r.req("companyID", p.companyID);
  r.req("createUserID", p.createUserID);
  r.nul("workBeginNote", p.workBeginNote);
  r.nul("workEndNote", p.workEndNote);
  return p;
}

rec::Json Periods::toJson() const {
  rec::Json j = rec::Json::object();
  j["workBegin"] = rec::date(workBegin);
  j["id"] = id;
  j["workEnd"] = rec::date(workEnd);
  j["companyID"] = companyID;
  j["createUserID"] = createUserID;
  j["workBeginNote"] = workBeginNote;
  j["workEndNote"] = workEndNote;
  return j;
}

rec::Json GetAllPeriodsParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["branchID"] = branchID;
  j["langID"] = langID;
  return j;
}

