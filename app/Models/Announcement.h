// A notice of the back office to the users of a company.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

struct Announcement {
  Announcement();

  std::int64_t id = 0;
  bool isRequiredRead = false;  // the user must read it (the Home page opens it)
  bool isRead = false;          // read, never written
  std::int64_t status = 0;
  std::string title;
  std::string content;
  OptDateTime createDate;  // the local time of creation until read

  static Announcement fromJson(rec::Element e);
  rec::Json toJson() const;
};
