/*
 * Declares the FloorRoutes implementation that opens the real pages; it has no fields, so a single
 * instance can serve every caller.
 */
#pragma once

#include "Pages/floor/FloorRoutes.h"

namespace wing {

class FloorRoutesImpl : public FloorRoutes {
 public:
  void openPos(QWidget* from) override;
  QCoro::Task<std::optional<Tables>> chooseTable(QWidget* from, std::int64_t currentTableId,
                                                 bool onlyEmptyTables, std::string title) override;
  QCoro::Task<std::optional<Tables>> chooseListedTable(QWidget* from, Tables current) override;
};

}  // namespace wing
