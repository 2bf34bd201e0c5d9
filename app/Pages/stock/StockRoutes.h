// The hops into the stock wing: the stocktaking and the warehouse demand
// (MyApp installs StockRoutesImpl).
#pragma once

#include "ui/RouteSlot.h"

class Page;

namespace wing {

class StockRoutes : public ui::RouteSlot<StockRoutes> {
 public:
  virtual ~StockRoutes() = default;

  virtual Page* stocktakingPage() = 0;             // reports menu: the stocktaking
  virtual Page* warehouseProductDemandPage() = 0;  // reports menu: the warehouse demand
};

}  // namespace wing

template <>
wing::StockRoutes& ui::RouteSlot<wing::StockRoutes>::processDefault();
