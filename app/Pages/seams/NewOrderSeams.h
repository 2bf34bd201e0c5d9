// Parts of the order-entry screens that come from other parts of the app: the
// wide screen's product panel with its tare buttons and weighing-scale input,
// and the direct payment of a quick sale. The file that builds one fills its
// slot once at load time, as PageSeams.h shows:
//
//   static const bool kPanelWired = [] {
//     NewOrderSeams::productPanel = [](NewOrderExpandedState* page, QWidget* parent) -> QWidget* { ... };
//     return true;
//   }();
//
// An empty slot shows nothing and does nothing.
#pragma once

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "Models/Payment/PaymentTypes.h"
#include "Models/Products.h"
#include "Pages/orderentry/NewOrderActions.h"

class NewOrderExpandedState;
class QWidget;

namespace NewOrderSeams {

// The wide screen's product panel for the page's selected product
// (`NewOrderExpandedState::selectedProduct()`), built into `parent` on every
// redraw. Edits change the line in place; call `page->redraw()` after them.
inline std::function<QWidget*(NewOrderExpandedState* page, QWidget* parent)> productPanel;

// The amount the panel adds to the selected line's `amount` in the header.
inline std::function<double(NewOrderExpandedState* page)> panelSubAmount;

// The wide screen's tare buttons for a product sold by weight (null: none).
inline std::function<QWidget*(NewOrderExpandedState* page, QWidget* parent)> tareButtons;

// The weighing-scale input of the wide screen: started when the panel shows a
// product sold by weight, stopped when the panel's line changes or the screen
// closes.
inline std::function<void(NewOrderExpandedState* page)> startScale;
inline std::function<void(NewOrderExpandedState* page)> stopScale;

// The direct payment of a quick sale: a payment-type item of the bottom bar
// tapped on an order with lines (`entry` is the tapped type, `offered` every
// type the bar offers). Answers the number the screen closes with, nullopt
// while it stays.
inline std::function<QCoro::Task<std::optional<int>>(NewOrderActions::Screen screen, PaymentTypes entry,
                                                     std::vector<PaymentTypes> offered, double orderTotal)>
    paymentOption;

}  // namespace NewOrderSeams
