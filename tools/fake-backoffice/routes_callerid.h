// Routes of the incoming calls and the caller-ID devices (the device list
// itself, "/api/callerid/gets", is the config routes' `callerIdDevices`):
//   GET "/api/callerid/callhistory"  the recorded calls (`history`), in the stored order
//   GET "/api/callerid/callrequest"  CompanyID, NCID, CD, LINENUMBER: a test call of a device of
//                                    the session's company. Pushes a hub "ReceiveMessage" of
//                                    process type 9 (Call) for the number CD on the device's line
//                                    (the known customer of that mobile number, else an unknown
//                                    caller, id 0) and records the call in the history. A device
//                                    the office does not know, or another company's, is refused.
//   POST "/demo/ring"                number, line (optional): the demo's ring, no session needed;
//                                    the same call and history entry for the number on that line
//                                    (default: the first device's line); answers how many hub
//                                    clients got it.
//
//   CallerIdRoutes& calls = addCallerIdRoutes(office, config, &customers);
//   config.callerIdDevices = rec::Json::array({{{"ncid", "1234"}, {"name", "Salon Hattı"}, ...}});
//   calls.pushCall(rec::Json{{"id", 0}, {"gsm", "05321112233"}, {"tableName", "Hat 1"}});
#pragma once

#include <QUrlQuery>
#include <cstdint>
#include <string>
#include <vector>

#include "FakeBackOffice.h"

struct ConfigRoutes;
struct CustomerRoutes;

struct CallerIdRoutes {
  FakeBackOffice* office = nullptr;
  ConfigRoutes* config = nullptr;       // the devices
  CustomerRoutes* customers = nullptr;  // where a calling number is looked up (may be null)
  rec::Json history = rec::Json::array();
  std::vector<QUrlQuery> testCalls;  // the accepted test calls, as asked

  // Pushes a "Call" carrying `caller` (a Customers record) to every hub
  // client; answers how many got it.
  int pushCall(const rec::Json& caller);
  // Records a call of `number` in the history and pushes it; answers how many
  // hub clients got it.
  int ring(const std::string& number, const rec::Json& caller, std::int64_t companyId);
  // The call record of `number` on the line `line`: the customer whose mobile
  // number it is, else an unknown caller.
  rec::Json callerFor(const std::string& number, const std::string& line) const;
};

// Adds the routes to `office`; the returned state lives as long as the office.
CallerIdRoutes& addCallerIdRoutes(FakeBackOffice& office, ConfigRoutes& config,
                                  CustomerRoutes* customers = nullptr);
