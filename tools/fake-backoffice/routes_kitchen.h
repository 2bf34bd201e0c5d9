// Routes of the kitchen screens and the hub pushes that drive them.
//
//   KitchenRoutes& k = addKitchenRoutes(office);            // tests: own checks only
//   KitchenRoutes& k = addKitchenRoutes(office, &orders);   // demo: the sales too (open, or paid
//                                                           // and not marked ready yet)
//   k.checks = rec::Json::parse(R"([{"id":1,"vendorTypeID":1,...}])");
//   k.pushKitchen(16);                 // "KitchenDisplay" reload to every client
//   k.pushSequence("A-12");            // "SequenceMatic" call on the board
//
// GET  /api/kitchendisplay/gets                 {"checks":[...], "cancel_checks":[...]}:
//        `checks` and `cancelChecks` as set, then (with an OrderRoutes) one
//        check per open sale that has lines, checks marked ready left out
// PUT  /api/kitchendisplay/update_orderstatus/{check}/{line}/{1|0}
//        marks a line ready (1) or back (0); validation for an unknown line
//        (a paid sale of the display is known: it is readied as an open one)
// PUT  /api/kitchendisplay/update_orderstatus/{check}   the whole check ready; the
//        order-ready board is called with its number ("SequenceMatic")
// PUT  /api/kitchendisplay/call_waiter/{user}           recorded in `waiterCalls`; the
//        user's terminals get a "ReceiveMessage" CallStaff (5)
// POST /api/fireup/gets  {"userID","tableID","isFireUp"} the items of `fireUp`
//        not fired up yet, of that user / table (0 every one)
// POST /api/fireup/set   {"orderItemID":[...],...}       fires the items up;
//        refused when an item is not of the body's "orderID" and "checksID";
//        with an OrderRoutes, items that are held lines of the open sales are
//        released (no longer "isReleaseOrder") and the floors told
//
// Each change (a status, a fire-up, and with an OrderRoutes every new order)
// pushes "KitchenDisplay" process type 16 to the hub when `pushOnChange` is
// set, as the back office does. An unknown check or line gets a validation
// message.
// The demo's checks and fire-up list come from seed/kitchen.json
// ({"checks": [...], "cancel_checks": [...], "fireUp": [...]}) when present.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "FakeBackOffice.h"

struct OrderRoutes;

struct KitchenRoutes {
  FakeBackOffice* office = nullptr;
  OrderRoutes* orders = nullptr;

  rec::Json checks = rec::Json::array();  // kitchen `Checks` as the back office sends them
  rec::Json cancelChecks = rec::Json::array();
  rec::Json fireUp = rec::Json::array();          // `FireUpTable` list
  std::vector<std::int64_t> waiterCalls;          // user ids called
  std::vector<rec::Json> fireUpSets;              // bodies of "/api/fireup/set"
  std::set<std::int64_t> readyLines;              // lines of sales marked ready
  std::set<std::int64_t> readyChecks;             // sales marked ready
  std::map<std::int64_t, std::string> firstSeen;  // orders id -> when the kitchen first saw it
  bool pushOnChange = true;
  // The customer a sale of the display names (a package order's); none when unset.
  std::function<std::string(const rec::Json& sale)> customerNameOf;

  // The answer of "/api/kitchendisplay/gets".
  rec::Json display();
  // Sends a "KitchenDisplay" message of that process type (16, 17, 18).
  void pushKitchen(int processType, const std::string& values = "");
  // Sends a "SequenceMatic" message (process type 19) calling `text`.
  void pushSequence(const std::string& text);
  // Marks a check (no line) or one of its lines ready or back, on the
  // kitchen's own checks and the open sales; false when neither knows it.
  bool setReady(std::int64_t checkId, std::optional<std::int64_t> lineId, bool ready);
  // The number a check is called by on the order-ready board ("" when unknown).
  std::string checkNumber(std::int64_t checkId) const;
};

KitchenRoutes& addKitchenRoutes(FakeBackOffice& office, OrderRoutes* orders = nullptr);
