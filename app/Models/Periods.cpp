#include "Models/Periods.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kPeriodsFields = rec::fields<Periods>(
    // Each date has its own guard: a bad start does not keep the end from being read.
    rec::date("workBegin", &Periods::workBegin).at(0), rec::date("workEnd", &Periods::workEnd).at(2),
    rec::req("id", &Periods::id).at(1), rec::req("companyID", &Periods::companyID).at(3),
    rec::req("createUserID", &Periods::createUserID).at(4),
    rec::nul("workBeginNote", &Periods::workBeginNote).at(5),
    rec::nul("workEndNote", &Periods::workEndNote).at(6));
}  // namespace

Periods Periods::fromJson(rec::Element e) {
  return rec::readFields(e, "Periods", kPeriodsFields);
}

rec::Json Periods::toJson() const {
  return rec::writeFields(*this, kPeriodsFields);
}

rec::Json GetAllPeriodsParameter::toJson() const {
  rec::Json j = rec::Json::object();
  j["branchID"] = branchID;
  j["langID"] = langID;
  return j;
}
