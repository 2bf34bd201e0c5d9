// Hops from the Order page to screens and actions that are built elsewhere:
// the cashier page, the action menu, the swipe actions of a line, the fire-up
// confirmation and the move of a quick sale onto a table. The file that builds
// a target fills its slot once at load time (see PageSeams.h). An empty slot
// means the target is not part of this build: nothing opens and the Order page
// goes on as if it had been left without an answer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QColor>
#include <QString>
#include <QStringList>
#include <qcoro/qcorotask.h>

#include "Models/Checks.h"
#include "Models/TableInfo.h"

class OrderState;
class QWidget;

namespace OrderSeams {

// The cashier page (`MyCashierPage`) with the cashier context. Answers the
// page's bool; nullopt when it is not built.
inline std::function<QCoro::Task<std::optional<bool>>(QWidget* from, TableInfo info)> openCashier;

// The action menu of the title bar: its entries (the full list for an open
// table-service sale, the customer list otherwise) and what a chosen entry does.
inline std::function<QStringList(bool openRestaurantSale)> menuChoices;
inline std::function<void(OrderState& page, const QString& choice)> choiceAction;

// The bottom bar's "masaya_tasi" on a quick sale.
inline std::function<void(OrderState& page)> moveQuickSaleToTable;

// One action revealed by swiping a line's card.
struct LineAction {
  QString text;
  QColor color;
  std::function<void()> run;
};
// The actions of a line's start side and end side, given the line and the
// sale's `vendorID`. No actions: the card does not open on that side.
inline std::function<std::vector<LineAction>(OrderState& page, const OrdersItem& item, std::int64_t vendorID)>
    lineStartActions;
inline std::function<std::vector<LineAction>(OrderState& page, const OrdersItem& item, std::int64_t vendorID)>
    lineEndActions;

// The fire-up (release) confirmation of a line: the sale, the line's order,
// the table, the line and its name.
inline std::function<void(OrderState& page, std::int64_t checksId, std::int64_t ordersId, std::int64_t tableId,
                          std::int64_t itemId, const std::string& name)>
    fireUpSet;

}  // namespace OrderSeams
