// Routes of the business day: the branch's days (open and close), the
// restaurant's status on the online platforms, the delivery time, the
// currency rates, the checks of a day and its division.
//
//   DayRoutes& day = addDayRoutes(office);
//   day.periods = rec::Json::array();          // no day yet: the next set opens one
//   day.addPlatform({{"vendorIntegrationID", 7}, {"vendorID", 3}, {"name", "Getir Çarşı"}});
//
// POST /api/periods/get        the open day, else null
// POST /api/periods/getall     {"branchID", "langID"}: every day, oldest first
//                              (another branch: `periodsByBranch`)
// POST /api/periods/set        opens a day when none is open, else closes it
//                              ({"periodsID", "langID", "companyID", "note"})
// POST /api/periods/RestaurantState, UpdateRestaurantState,
//      updatebatchrestaurantstate, UpdateRestaurantCourierState, orderautoconfirm
// GET  /api/vendor/update_delivery_time?delivery_time=N   1 to 180 minutes
// GET  /api/currency/get, POST /api/currency/update, GET /api/currency/auto_update
// POST /api/report/checks      the checks of "period_id" created in ["start", "end"]
// PUT  /api/periods/divide_day/<checks id>   the checks of the open day after that one
//                              move into a new day
//
// seed/day.json of the office's seed folder, when it exists, gives the
// starting state: {"periods", "platforms", "rates", "autoRates", "checks"}
// (platforms and checks may be given short).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FakeBackOffice.h"

struct DayRoutes {
  FakeBackOffice* office = nullptr;

  rec::Json periods = rec::Json::array();     // `Periods` objects, oldest first
  rec::Json platforms = rec::Json::array();   // `VendorRestaurantStatusList` objects
  rec::Json rates = rec::Json::array();       // `Currency` objects
  rec::Json autoRates = rec::Json::object();  // code -> the rate the automatic update fetches
  rec::Json checks = rec::Json::array();      // `Checks` objects
  std::vector<std::int64_t> divisions;        // check ids the day was divided after
  // The days of other branches the reports may ask for (branch id -> list);
  // every other branch id gets `periods`.
  std::map<std::int64_t, rec::Json> periodsByBranch;
  // The store's sales (open and closed, `Checks` shape with "periodsID"),
  // listed and divided with `checks` (the demo run).
  std::function<std::vector<rec::Json*>()> sales;
  // `checks` and the sales.
  std::vector<rec::Json*> allChecks();

  // The open day (a start and no end), or null.
  rec::Json* openPeriod();
  // Opens a new day / closes the open one, as "/api/periods/set" does.
  rec::Json& openDay(const std::string& note);
  void closeDay(const std::string& note);

  rec::Json& addPlatform(const rec::Json& shortForm);
  rec::Json* platform(std::int64_t vendorIntegrationID);
  // Adds a check (short form allowed; its "periodsID" defaults to the open
  // day's id).
  rec::Json& addCheck(const rec::Json& shortForm);

  // The back office's shapes with every key.
  static rec::Json completePlatform(const rec::Json& shortForm);
  static rec::Json completeCheck(const rec::Json& shortForm);
  // The statuses a platform offers when a short form names none: open (1)
  // and closed (2), the open one selected.
  static rec::Json defaultStatuses(std::int64_t vendorID);
};

// Adds the routes and the state of seed/day.json (when the seed folder has
// one); the returned state lives as long as the office.
DayRoutes& addDayRoutes(FakeBackOffice& office);
