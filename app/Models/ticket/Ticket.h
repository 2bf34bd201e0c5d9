// One entry of the support conversation: a request of the company's users or
// an answer of the support desk.
#pragma once

#include <cstdint>
#include <string>

#include "platform/json/Record.h"

struct Ticket {
  Ticket();

  std::int64_t id = 0;
  bool iscomplate = false;
  std::int64_t status = 0;
  std::int64_t userId = 0;  // below 1: the support desk; otherwise a user of the company
  std::string content;
  std::int64_t companyId = 0;
  std::int64_t branchId = 0;
  OptDateTime createDate;  // the moment the record is made until read

  // Every key is optional. The entry's identifier is read from "id", or from
  // "Id" (the key this record writes) when only that one is sent.
  static Ticket fromJson(rec::Element e);
  // "content", "status", "companyId", "branchId", "createDate" (ISO text
  // without zone), "iscomplate", "Id" in that order.
  rec::Json toJson() const;

  // A new request of the user: `content`, status 1, everything else 0 or
  // false and the current moment; the back office fills in author, company
  // and branch.
  static Ticket request(std::string content);
};
