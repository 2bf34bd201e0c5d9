// The Order page's actions on one line of the sale, revealed by swiping the
// line's card, and the Order page's table actions that open pop-ups.
//
// Start side: "ikram" (treat), "zayi" (waste), "fiyat" (price change).
// End side:   "tasi" (move to another table), "iade" (refund), "tekrarla"
//             (order entry repeating the line).
// Both sides are empty unless the sale's vendor is our own (vendorID 1, or 0),
// the line is a normal one (status 0) and a top-level line (parentID 0).
// Whether an action is allowed is the back office's decision: a refusal shows
// its first message and changes nothing.
//
// Every request reloads the sale ("/api/order/get") when it was accepted; a
// move or merge closes the Order page, which releases a table once.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/ApiResult.h"
#include "Models/Checks.h"
#include "Pages/order/LineAction.h"
#include "Pages/order/OrderContext.h"

class QWidget;

namespace orderpage {

// Whether a line of a sale of `vendorID` offers swipe actions.
bool offersSwipeActions(const OrdersItem& item, std::int64_t vendorID);

// The start-side buttons: treat, waste, price.
std::vector<LineAction> getIconSlideAction(const OrderContext& page, const OrdersItem& item,
                                           std::int64_t vendorID);
// The end-side buttons: move, refund, repeat.
std::vector<LineAction> getIconSlideActionSecondary(const OrderContext& page, const OrdersItem& item,
                                                    std::int64_t vendorID);

// The line as the refund pop-up gets it: a copy carrying, after its own
// sub-lines, every line of the sale whose parent is the line, each followed
// by the lines of its order whose parent is that sub-line. A line already
// among the copy's sub-lines is not added twice.
OrdersItem refundCopy(const Checks& checks, const OrdersItem& line);

// The actions. Each completes when its pop-up or request has ended.
QCoro::Task<> treat(OrderContext page, OrdersItem item);
QCoro::Task<> wantage(OrderContext page, OrdersItem item);
QCoro::Task<> refund(OrderContext page, OrdersItem item);
QCoro::Task<> changePrice(OrderContext page, OrdersItem item);
QCoro::Task<> moveOrderItem(OrderContext page, OrdersItem item);
// Order entry repeating the line; a locked or closed bill is refused as the
// page's "yeni_siparis" refuses it.
QCoro::Task<> repeat(OrderContext page, OrdersItem item);
// The timer button of a held line: confirms and releases it in the kitchen.
QCoro::Task<> fireUpSet(OrderContext page, std::int64_t checksId, std::int64_t ordersId, std::int64_t tableId,
                        std::int64_t itemId, std::string name);

// Table actions of the Order page's menu.
// "masa_adi_degistir": renames the table; the page shows the new name.
QCoro::Task<> renameTable(OrderContext page);
// "masa_birlestir": merges the sale into another table's; the page closes.
QCoro::Task<> mergeTable(OrderContext page);
// "tum_urunleri_iade_et" after its confirmation: refunds every line; the
// page closes with true after a refund and reloads otherwise.
QCoro::Task<> refundAll(OrderContext page);

// ---- shared by the pop-ups of these actions

// The text a refusal shows: the first validation value (through the language
// file when it is one of its keys), or the general failure text when the
// answer carries none.
QString refusalText(const ApiResult& r, bool localized);
// Whether a quantity may be refunded, treated or wasted from a line of
// `lineQuantity`: 0 < q <= lineQuantity.
bool quantityAllowed(double q, double lineQuantity);
// Whether an answer accepted the action: status 200 and no validation entry.
bool accepted(const ApiResult& r);
// An alert with a title, a plain content and one "kapat" button.
QCoro::Task<> alert(QString title, QString content, QWidget* context);

}  // namespace orderpage
