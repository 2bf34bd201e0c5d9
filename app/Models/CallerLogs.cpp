#include "Models/CallerLogs.h"

#include "platform/json/Fields.h"

namespace {
constexpr auto kCallerLogsFields = rec::fields<CallerLogs>(
    rec::date("createDate", &CallerLogs::createDate), rec::req("number", &CallerLogs::number),
    rec::req("customerID", &CallerLogs::customerID).readOnly(),
    rec::opt("surname", &CallerLogs::surname).readOnly(), rec::opt("name", &CallerLogs::name).readOnly(),
    rec::req("branchID", &CallerLogs::branchID), rec::req("companyID", &CallerLogs::companyID));
}  // namespace

CallerLogs CallerLogs::fromJson(rec::Element e) {
  return rec::readFields(e, "CallerLogs", kCallerLogsFields);
}

rec::Json CallerLogs::toJson() const {
  return rec::writeFields(*this, kCallerLogsFields);
}
