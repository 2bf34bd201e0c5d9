/*
 * Supplies the routes of the stock pages: one shared routes object, made on first use, whose
 * methods build a new page at each call.
 */
#include "Pages/stock/StockRoutesImpl.h"

#include "Pages/stock/Stocktaking.h"
#include "Pages/stock/WarehouseProductDemand.h"

template <>
wing::StockRoutes& ui::RouteSlot<wing::StockRoutes>::processDefault() {
  static wing::StockRoutesImpl routes;
  return routes;
}

namespace wing {

Page* StockRoutesImpl::stocktakingPage() {
  return new Stocktaking();
}
Page* StockRoutesImpl::warehouseProductDemandPage() {
  return new WarehouseProductDemand();
}

}  // namespace wing
