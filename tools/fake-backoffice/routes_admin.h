// Routes of the administration pages: the company's users with their roles,
// the printers a user may print bills on, the caller-ID devices a user may
// follow, and the products page's search, save and publish.
//
// State: `users` starts with the seed's users (the back office never sends a
// password: "password" is empty), `roles` with the seed's roles (id, name,
// company), `callerIds` with two demo devices, `products` with the seed's
// catalogue. A save of products replaces the saved products by id and marks
// the cache pending; a publish clears the mark and counts itself.
#pragma once

#include "FakeBackOffice.h"

struct AdminRoutes {
  rec::Json users = rec::Json::array();
  rec::Json roles = rec::Json::array();
  rec::Json callerIds = rec::Json::array();
  rec::Json products = rec::Json::array();
  bool pendingCache = false;
  int cacheUpdates = 0;  // publishes
  int nextUserId = 1000;

  // The user with that id, or null.
  rec::Json* user(std::int64_t id);
};

// Adds the routes to `office`; the returned state lives as long as the office.
AdminRoutes& addAdminRoutes(FakeBackOffice& office);
