// Routes of the station's set-up calls: the caller-ID device list and the
// cash-register maps. The device list is the office's `callerIdDevices`
// (empty until a test or the demo sets it); the maps answer one entry per
// register id asked for.
#pragma once

#include "FakeBackOffice.h"

struct ConfigRoutes {
  rec::Json callerIdDevices = rec::Json::array();
};

// Adds the routes to `office`; the returned state lives as long as the office.
ConfigRoutes& addConfigRoutes(FakeBackOffice& office);
