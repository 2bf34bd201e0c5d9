// Routes the base screen talks to: the message and till-transaction reads of
// the push routing, and a loopback-only push of hub messages for the demo run
// (POST /fake/hub/push {"method": "ReceiveMessage", "text": "<JSON text>",
// "key": "<user GUID, optional>"}, answered with the number of clients that
// got it).
#pragma once

#include <map>

#include "FakeBackOffice.h"

struct BaseRoutes {
  // Answers of "/api/message/get" and "/api/CaseTransaction/get" by id; an id
  // not listed gets a validation message.
  std::map<int, rec::Json> messages;
  std::map<int, rec::Json> caseTransactions;
};

// Adds the routes to `office`; the returned state lives as long as the office.
// `caseTransactions` false leaves "/api/CaseTransaction/get" to the approval
// routes, which answer it from the till's transactions.
BaseRoutes& addBaseRoutes(FakeBackOffice& office, bool caseTransactions = true);
