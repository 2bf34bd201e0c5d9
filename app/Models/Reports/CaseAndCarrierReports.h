// The performance reports of tills (per user and payment type) and of
// couriers, with their filter. The answer of the report requests and the
// payload of the "CasePerformanceReport" print job.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Record.h"

// The filter of a performance report and the body of its requests.
struct CaseAndCarrierReportsParameter {
  std::int64_t userID = 0;         // 0: all
  std::string selectedUserName;    // shown on the filter page; not sent
  std::int64_t branchID = 0;       // 0: all branches
  std::string selectedBranchName;  // not sent
  std::int64_t beginPeriodID = 0;
  std::int64_t endPeriodID = 0;
  OptDateTime beginDate;
  OptDateTime endDate;
  std::int64_t langID = 0;
  std::int64_t companyID = 0;  // never set
  bool isPeriod = true;        // not sent: periods (true) or the date range

  // "userID", "branchID", "beginPeriodID", "endPeriodID", "beginDate",
  // "endDate" (null without a value), "langID", "companyID".
  rec::Json toJson() const;
};

// A user of the till performance report, or nested in it one payment type
// of that user.
struct Case {
  double amount = 0;
  std::string paymentTypeName;
  std::string userName;
  std::int64_t checksQuantity = 0;
  std::int64_t userID = 0;
  std::vector<Case> cases;  // a user's payment types

  static Case fromJson(rec::Element e);
};

// A courier of the courier performance report.
struct Carrier {
  OptDateTime firstOrderTime;
  OptDateTime lastOrderTime;
  double elapsedTime = 0;  // minutes
  double avg = 0;          // minutes
  std::string userName;
  std::int64_t checksQuantity = 0;  // packages
  std::int64_t userID = 0;

  static Carrier fromJson(rec::Element e);
};

struct CaseAndCarrierReports {
  std::vector<Case> case_;  // JSON "case"
  std::vector<Carrier> carrier;
  // Not part of the JSON: a record read from an answer carries the defaults.
  CaseAndCarrierReportsParameter parameter;

  // "case" and "carrier" may be missing or null; otherwise lists of objects.
  static CaseAndCarrierReports fromJson(rec::Element e);
};
