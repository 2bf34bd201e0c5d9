// The reports menu (Home tile "raporlar") and the stock menu behind its stock
// tile: tile menus gated by the role's menu ids.
//
//   Navigator::of(this)->push(this, new Reports());     // answers nothing
//
// Report pages that are not part of this app yet answer "not available".
#pragma once

#include "Pages/widgets/TileMenu.h"

class ReportsState final : public TileMenu {
  Q_OBJECT
 public:
  ReportsState();
};
using Reports = ReportsState;

class InventoryState final : public TileMenu {
  Q_OBJECT
 public:
  InventoryState();
};
using Inventory = InventoryState;
