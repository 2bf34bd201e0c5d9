// One incoming call as the back office recorded it for the company's
// caller-ID devices (the call history).
//
// Reading: "number", "customerID", "branchID" and "companyID" are required (a
// missing or null value fails the reading); "name" and "surname" are optional
// (empty), so that a call of a number that belongs to no customer still
// shows; "createDate" missing, null or unreadable gives the moment of reading.
#pragma once

#include <cstdint>
#include <string>

#include "Utulity/CustomDateTimeConvert.h"
#include "platform/json/Record.h"

struct CallerLogs {
  LocalDateTime createDate = localNow();  // "createDate"
  std::string number;                     // "number": the calling number
  std::int64_t customerID = 0;            // "customerID"
  std::string surname;                    // "surname"
  std::string name;                       // "name"
  std::int64_t branchID = 0;              // "branchID"
  std::int64_t companyID = 0;             // "companyID"

  static CallerLogs fromJson(rec::Element e);
  // "createDate", "number", "branchID", "companyID", in this order.
  rec::Json toJson() const;
};
