// The hops into the Order page and its pop-ups (MyApp installs
// OrderRoutesImpl).
#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "Models/Checks.h"
#include "Models/TableInfo.h"
#include "Models/Tables.h"
#include "ui/RouteSlot.h"

class Page;
class QWidget;

namespace wing {

class OrderRoutes : public ui::RouteSlot<OrderRoutes> {
 public:
  virtual ~OrderRoutes() = default;

  // The Order page of a table, quick sale or vendor order: the page's result
  // (true/false), nullopt when it was left by its back arrow.
  virtual QCoro::Task<std::optional<bool>> openOrderPage(QWidget* from, TableInfo info) = 0;
  // The Order page of a sale by its context, for screens that push it
  // themselves (the till movements' sale rows).
  virtual Page* orderPage(TableInfo info) = 0;
  // The temporary-table pop-up for an area and a table id (0 for a new one):
  // the new table, nullopt when it was closed without one.
  virtual QCoro::Task<std::optional<Tables>> openNewTempTable(QWidget* from, std::int64_t parentTableID,
                                                              std::int64_t tableID) = 0;
  // The price-list chooser: the chosen price tag id, nullopt for none.
  virtual QCoro::Task<std::optional<std::int64_t>> changePriceList(QWidget* from) = 0;
  // The check picker over a bill's checks: the chosen check, nullopt for none.
  virtual QCoro::Task<std::optional<Check>> chooseCheck(QWidget* from, std::vector<Check> checks) = 0;
};

}  // namespace wing

template <>
wing::OrderRoutes& ui::RouteSlot<wing::OrderRoutes>::processDefault();
