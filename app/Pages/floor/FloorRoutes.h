// The hops into the floor: the POS page and the table-grid picker (MyApp
// installs FloorRoutesImpl).
#pragma once

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Models/Tables.h"
#include "ui/RouteSlot.h"

class QWidget;

namespace wing {

class FloorRoutes : public ui::RouteSlot<FloorRoutes> {
 public:
  virtual ~FloorRoutes() = default;

  // Home tile "pos": pushes the POS page with the floor.
  virtual void openPos(QWidget* from) = 0;
  // The table-grid picker: the chosen table, nullopt for its back arrow.
  virtual QCoro::Task<std::optional<Tables>> chooseTable(QWidget* from, std::int64_t currentTableId,
                                                         bool onlyEmptyTables, std::string title) = 0;
  // The table list picker with `current` marked: the chosen table, nullopt
  // for its back arrow.
  virtual QCoro::Task<std::optional<Tables>> chooseListedTable(QWidget* from, Tables current) = 0;
};

}  // namespace wing

template <>
wing::FloorRoutes& ui::RouteSlot<wing::FloorRoutes>::processDefault();
