// Business days of the branch.
//
//   Periods                 one business day: opened at workBegin, closed at
//                           workEnd; a day with a start and no end is the open
//                           one. id 0 stands for no day; the report pickers
//                           also carry id -1 for "every day".
//   GetAllPeriodsParameter  the body that asks for a branch's days.
//
// The requests that carry them are in Data/BusinessDay.h.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Record.h"

struct Periods {
  OptDateTime workBegin;
  std::int64_t id = 0;
  OptDateTime workEnd;
  std::int64_t companyID = 0;
  std::int64_t createUserID = 0;
  std::optional<std::string> workBeginNote;
  std::optional<std::string> workEndNote;

  // "id", "companyID" and "createUserID" are required integers. A date that
  // is no text is left unset (with a debug line); a text that is no date
  // reads as the current local time, as every date of the app does.
  static Periods fromJson(rec::Element e);
  // "workBegin", "id", "workEnd", "companyID", "createUserID",
  // "workBeginNote", "workEndNote"; an unset date as "", an unset note as null.
  rec::Json toJson() const;

  // Neither a start nor an end: no day is known.
  bool isEmpty() const { return !workBegin && !workEnd; }
};

struct GetAllPeriodsParameter {
  std::int64_t branchID = 0;
  std::int64_t langID = 0;

  // {"branchID", "langID"}
  rec::Json toJson() const;
};
