// The hop into the business days (MyApp installs DayRoutesImpl).
#pragma once

#include "ui/RouteSlot.h"

class Page;

namespace wing {

class DayRoutes : public ui::RouteSlot<DayRoutes> {
 public:
  virtual ~DayRoutes() = default;

  virtual Page* periodsPage() = 0;    // "gunislemleri": the business days
  virtual Page* divideDayPage() = 0;  // settings "gun_bolme": no check chosen
};

}  // namespace wing

template <>
wing::DayRoutes& ui::RouteSlot<wing::DayRoutes>::processDefault();
