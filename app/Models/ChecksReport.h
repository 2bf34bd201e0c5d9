// The body of the check list of a business day ("/api/report/checks") that
// the divide-day page picks a check from.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

struct checks_report {
  LocalDateTime start = localNow();
  LocalDateTime end = start;
  std::string vendor;
  std::int64_t vendorType = 0;
  std::int64_t branchid = 0;
  bool isTransferredAccounting = false;
  std::int64_t period_id = 0;
  std::string paymentRequestTypeID;

  // The checks of one day of a branch, from 29 days before `now` to one day
  // after it.
  static checks_report forPeriod(std::int64_t periodId, std::int64_t branchId,
                                 LocalDateTime now = localNow());

  // "start", "end" (local ISO texts), "vendor", "vendorType", "branchid",
  // "isTransferredAccounting", "period_id", "paymentRequestTypeID".
  rec::Json toJson() const;
};
