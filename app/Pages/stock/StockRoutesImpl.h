/*
 * Declares the routes that create the stocktaking and warehouse demand pages.
 */
#pragma once

#include "Pages/stock/StockRoutes.h"

namespace wing {

class StockRoutesImpl final : public StockRoutes {
 public:
  Page* stocktakingPage() override;
  Page* warehouseProductDemandPage() override;
};

}  // namespace wing
