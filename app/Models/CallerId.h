// A caller-ID device of the company that can be assigned to a user, and the
// user's list of assigned devices: the `callerID` text of a user holds each
// device id in decimal followed by "," ("11,1,"), in the order the devices
// were switched on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/json/Record.h"

struct CallerId {
  std::int64_t id = 0;
  std::string name;
  std::int64_t companyID = 0;

  // Every key is required; a missing or null value fails the reading.
  static CallerId fromJson(rec::Element e);
  rec::Json toJson() const;

  // Whether one of the parts of `list` cut at "," is the id in decimal.
  static bool assigned(std::string_view list, std::int64_t deviceId);
  // `list` with "<id>," appended (unchanged when the id is already there).
  static std::string switchedOn(std::string_view list, std::int64_t deviceId);
  // `list` without the device's entries; other ids' entries stay as they are
  // ("11,1," without 1 is "11,").
  static std::string switchedOff(std::string_view list, std::int64_t deviceId);
};
