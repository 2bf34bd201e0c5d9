// The till report's request and the online ordering platforms its filter
// offers.
//
//   CaseReportParameter  the body of POST "/api/casereport/report"; the
//                        answer is one `Reconciliations`.
//   vendors              one platform of GET "/api/vendor/gets"; id 0 stands
//                        for every platform.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

struct CaseReportParameter {
  std::int64_t langID = 0;
  std::int64_t userID = 0;
  std::int64_t sort = 0;  // 0 to 7, see kReconciliationsSorts
  std::int64_t branchID = 0;
  std::int64_t startPeriodId = 0;
  std::int64_t endPeriodId = 0;
  std::int64_t courierId = 0;
  std::int64_t paymentTypeId = 0;
  std::int64_t vendorId = 0;
  std::string paymentNote;
  OptDateTime startDate;
  OptDateTime endDate;

  // "langID", "userID", "sort", "branchID", "startPeriodId", "endPeriodId",
  // "courierId", "paymentTypeId", "vendorId", "paymentNote", "startDate",
  // "endDate"; a date without a value is written null, one with a value as
  // local ISO text with milliseconds and no zone.
  rec::Json toJson() const;
};

struct vendors {
  std::string name;
  std::int64_t id = 0;

  // Both keys optional ("" and 0).
  static vendors fromJson(rec::Element e);
};
