/*
 * Builds the request body for one business day's check list: forPeriod fills in window, branch and
 * day, and toJson writes every field, including filters left at their defaults.
 */
#include "Models/ChecksReport.h"

checks_report checks_report::forPeriod(std::int64_t periodId, std::int64_t branchId, LocalDateTime now) {
  using std::chrono::hours;
  checks_report r;
  // With `now` at 30 June 10:00, the window runs from 1 June 10:00 to 1 July 10:00.
  r.start = now - hours(29 * 24);
  r.end = now + hours(24);
  r.branchid = branchId;
  r.period_id = periodId;
  return r;
}

rec::Json checks_report::toJson() const {
  rec::Json j = rec::Json::object();
  j["start"] = rec::date(start);
  j["end"] = rec::date(end);
  j["vendor"] = vendor;
  j["vendorType"] = vendorType;
  j["branchid"] = branchid;
  j["isTransferredAccounting"] = isTransferredAccounting;
  j["period_id"] = period_id;
  j["paymentRequestTypeID"] = paymentRequestTypeID;
  return j;
}
