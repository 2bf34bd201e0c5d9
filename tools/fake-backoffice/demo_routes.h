#pragma once

#include "FakeBackOffice.h"

// Adds every optional route set to `office` (the demo program calls it once at start).
void addDemoRoutes(FakeBackOffice& office);
