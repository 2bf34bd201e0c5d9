// The filters of the customer balance report and of one customer's account
// movements: the bodies of the report requests and of their print requests.
#pragma once

#include <cstdint>
#include <string>

#include "Utulity/CustomDateTimeConvert.h"
#include "platform/json/Record.h"

// Body of "/api/report/balancereport" and "/api/report/balancereportprint".
struct BalanceReportParameter {
  std::string customerName;       // as typed, may be empty
  bool isHaveRestAmount = false;  // only customers with a balance
  std::int64_t langID = 0;
  std::int64_t customerTypeID = 0;
  OptDateTime beginDate;  // none: null
  OptDateTime endDate;

  // "customerName", "customerSurname" (null), "paymentNote" (null),
  // "isHaveRestAmount", "langID", "customerTypeID", "beginDate", "endDate".
  rec::Json toJson() const;
};

// Body of "/api/report/balancereportdetail" and
// "/api/report/balancereportdetailprint".
struct BalanceReportDetailParameter {
  std::int64_t customerID = 0;
  std::int64_t year = 0;
  std::int64_t langID = 0;
  std::string paymentNote;         // as typed, may be empty
  std::int64_t paymentTypeID = 0;  // 0: every type
  OptDateTime startDate;           // none: null
  OptDateTime endDate;

  // "customerID", "year", "langID", "paymentNote", "paymentTypeID",
  // "startDate", "endDate".
  rec::Json toJson() const;
};
