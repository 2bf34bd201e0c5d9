/*
 * Supplies the default DayRoutes object and creates the business-day pages behind it, so callers
 * need only the interface.
 */
#include "Pages/day/DayRoutesImpl.h"

#include "Pages/day/DivideDay.h"
#include "Pages/day/Periods.h"

template <>
wing::DayRoutes& ui::RouteSlot<wing::DayRoutes>::processDefault() {
  static wing::DayRoutesImpl routes;
  return routes;
}

namespace wing {

Page* DayRoutesImpl::periodsPage() {
  return new pages::Periods();
}
Page* DayRoutesImpl::divideDayPage() {
  return new DivideDayState(Checks{});
}

}  // namespace wing
