/*
 * Declares the DayRoutes implementation that builds the real pages.
 */
#pragma once

#include "Pages/day/DayRoutes.h"

namespace wing {

class DayRoutesImpl : public DayRoutes {
 public:
  Page* periodsPage() override;
  Page* divideDayPage() override;
};

}  // namespace wing
