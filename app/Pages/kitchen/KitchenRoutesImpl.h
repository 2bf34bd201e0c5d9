/*
 * Declares the route implementation whose overrides build the three pages of the kitchen wing.
 */
#pragma once

#include "Pages/kitchen/KitchenRoutes.h"

namespace wing {

class KitchenRoutesImpl : public KitchenRoutes {
 public:
  Page* fireUpPage() override;
  Page* sequenceMaticPage() override;
  Page* kitchenDisplayPage() override;
};

}  // namespace wing
