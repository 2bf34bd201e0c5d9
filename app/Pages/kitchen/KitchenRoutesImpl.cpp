/*
 * Builds a new kitchen page for each request and hands it over as a raw pointer.
 */
#include "Pages/kitchen/KitchenRoutesImpl.h"

#include "Pages/kitchen/FireUp.h"
#include "Pages/kitchen/KitchenDisplay.h"
#include "Pages/kitchen/SequenceMatic.h"

template <>
wing::KitchenRoutes& ui::RouteSlot<wing::KitchenRoutes>::processDefault() {
  // Built on the first call, then reused until the program ends.
  static wing::KitchenRoutesImpl routes;
  return routes;
}

namespace wing {

Page* KitchenRoutesImpl::fireUpPage() {
  return new FireUpPage();
}
Page* KitchenRoutesImpl::sequenceMaticPage() {
  return new SequenceMatic();
}
Page* KitchenRoutesImpl::kitchenDisplayPage() {
  return new KitchenDisplay();
}

}  // namespace wing
