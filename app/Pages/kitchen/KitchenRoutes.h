// The hops into the kitchen wing (MyApp installs KitchenRoutesImpl).
#pragma once

#include "ui/RouteSlot.h"

class Page;

namespace wing {

class KitchenRoutes : public ui::RouteSlot<KitchenRoutes> {
 public:
  virtual ~KitchenRoutes() = default;

  virtual Page* fireUpPage() = 0;          // "mars": no user, no table, an empty list
  virtual Page* sequenceMaticPage() = 0;   // "sira_matik": the order-ready board
  virtual Page* kitchenDisplayPage() = 0;  // "mutfak_ekrani"
};

}  // namespace wing

template <>
wing::KitchenRoutes& ui::RouteSlot<wing::KitchenRoutes>::processDefault();
