// One history entry the back office keeps for a record ("/api/history/GetAll"),
// and the request naming the record.
#pragma once

#include <cstdint>
#include <string>

#include "Utulity/CustomDateTimeConvert.h"
#include "platform/json/Record.h"

// The record whose history is asked for: {"tableName","tag","rowID"}.
struct HistoryParamater {
  std::string tableName;
  std::string tag;
  std::int64_t rowID = 0;

  // The redirections of a package order between branches.
  static HistoryParamater packageRedirect(std::int64_t checksId) {
    return {"Checks", "PackageRedirectOrder", checksId};
  }
  rec::Json toJson() const;
};

struct History {
  std::int64_t rowID = 0;
  std::string tableName;
  std::string userName;
  std::string comment;
  std::int64_t userID = 0;
  std::string tag;
  LocalDateTime createDate = localNow();  // the time of reading when the answer has none

  static History fromJson(rec::Element e);
  // "rowID", "tableName", "comment", "userID", "tag".
  rec::Json toJson() const;
};
