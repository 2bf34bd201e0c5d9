// The hop into the business days (MyApp installs DayRoutesImpl).
#pragma once

#include "ui/RouteSlot.h"

class Page;

namespace wing {

class DayRoutes : public ui::RouteSlot<DayRoutes> {
 public:
  virtual ~DayRoutes() = default;

  virtual Page* periodsPage() = 0;  // "gunislemleri": the business days
};

}  // namespace wing

template <>
wing::DayRoutes& ui::RouteSlot<wing::DayRoutes>::processDefault();
