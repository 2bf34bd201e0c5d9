// What the Order page's helpers (its line actions, its action menu, the
// price dialog and the pax sheet) use of the page: its working values, the page that owns their
// waits and opens their pop-ups, and the page's own steps.
//
//   QCoro::Task<> treat(OrderContext page, OrdersItem item);
//   ui::spawn(page.owner, orderpage::treat(this, item), "Order.treat");
//
// The Order page hands itself over where a context is asked for (the
// constructor from `OrderState*`); a default context belongs to no page and
// every action on it does nothing.
//
// The values and steps point into the page. A helper checks `live()` once, on
// entry; after that every wait it makes is owned by `owner`, so it never
// resumes into a closed page and needs no further check.
#pragma once

#include <QPointer>
#include <cstdint>
#include <functional>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Checks.h"
#include "Models/TableInfo.h"
#include "ui/Page.h"

class OrderState;

namespace orderpage {

struct OrderContext {
  OrderContext() = default;
  // The Order page's values and steps (nullptr: no page).
  // Not explicit: the page is its helpers' context wherever one is asked for.
  OrderContext(OrderState* page);

  // Owns every wait of a helper and opens its pop-ups; `back()` and
  // `finish()` are the page's closing steps (they release a table once).
  QPointer<Page> owner;
  TableInfo* tableInfo = nullptr;                     // the page's table, changed in place once accepted
  Checks* checks = nullptr;                           // the sale as last loaded
  const std::int64_t* checksId = nullptr;             // the sale of the checks shown
  const std::int64_t* checkId = nullptr;              // the check new orders go to
  std::function<QCoro::Task<>()> reload;              // reloads the sale and runs the decision
  std::function<void()> redraw;                       // redraws the page from its values
  std::function<void()> leave;                        // the back arrow: a table is released
  std::function<QCoro::Task<>(OrdersItem)> newOrder;  // order entry repeating a line
  std::function<void(bool)> paxSheet;                 // the pax sheet (order entry after it when true)
  std::int64_t* adultQuantity = nullptr;              // the pax the sheet edits: adults
  std::int64_t* childQuantity = nullptr;              // and children
  std::function<QCoro::Task<>()> orderEntry;          // order entry for a table without a sale

  // Whether the page is there and open: the one check a helper makes, on entry.
  bool live() const { return owner && !owner->isClosed(); }
  // The page's navigator (nullptr when none).
  Navigator* navigator() const { return owner ? owner->navigator() : nullptr; }
};

}  // namespace orderpage
