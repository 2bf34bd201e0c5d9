// Slots of the product page for the weighing-scale input, which is built on
// its own. The product page calls them for a product sold by weight
// (`isScaled`); an empty slot means no scale input: the page goes on with a
// typed or stepped quantity.
//
// The scale input writes the net weight into the page's working product and
// recalculates through the page:
//   page->model().product.quantity = weight - tareWeight;
//   page->model().SetQuantity();   // or CalculatePrice()
//   page->redraw();
#pragma once

#include <functional>
#include <vector>

#include <qcoro/qcorotask.h>

class NewOrderProductState;
class QWidget;

namespace NewOrderProductSeams {

// Chooses the scale and connects it; called once, after the page's first frame.
inline std::function<void(NewOrderProductState* page)> startTeraziConnection;

// Ends the scale input; the page waits for it before it closes by its back
// arrow or by a confirmation.
inline std::function<QCoro::Task<>(NewOrderProductState* page)> scale_close;

// The clean-up when the page goes away (the scale connection is closed when
// it is open). Must not wait.
inline std::function<void(NewOrderProductState* page)> dispose;

// The tare actions of the app bar for a product sold by weight.
inline std::function<std::vector<QWidget*>(NewOrderProductState* page)> tareActions;

}  // namespace NewOrderProductSeams
