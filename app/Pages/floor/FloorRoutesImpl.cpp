/*
 * Turns the floor hops into page pushes, so callers need only the FloorRoutes interface and not
 * the page classes. Both pickers are the same ChooseTable class, and the constructor arguments
 * decide which form opens.
 */
#include "Pages/floor/FloorRoutesImpl.h"

#include <QVariant>

#include "Pages/floor/ChooseTable.h"
#include "Pages/floor/Pos.h"
#include "ui/Navigator.h"
#include "ui/PageAnswer.h"

template <>
wing::FloorRoutes& ui::RouteSlot<wing::FloorRoutes>::processDefault() {
  // Built on the first call and kept until the program ends, so the returned reference stays valid
  // for every caller.
  static wing::FloorRoutesImpl routes;
  return routes;
}

namespace wing {

void FloorRoutesImpl::openPos(QWidget* from) {
  // Does nothing when no navigator is found for `from`; the page is created only once there is
  // one.
  if (Navigator* nav = Navigator::of(from)) nav->push(from, new MyPos);
}

QCoro::Task<std::optional<Tables>> FloorRoutesImpl::chooseTable(QWidget* from, std::int64_t currentTableId,
                                                                bool onlyEmptyTables, std::string title) {
  return ui::pushFor<Tables>(from, [=]() mutable {
    return new ChooseTable(currentTableId, onlyEmptyTables, QString::fromStdString(title));
  });
}

QCoro::Task<std::optional<Tables>> FloorRoutesImpl::chooseListedTable(QWidget* from, Tables current) {
  // `mutable` lets the builder move out of its own captured copy, so it can hand over `current`
  // once.
  return ui::pushFor<Tables>(from, [=]() mutable { return new ChooseTable(std::move(current)); });
}

}  // namespace wing
