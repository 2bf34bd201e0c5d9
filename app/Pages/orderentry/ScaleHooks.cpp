// The weighing scale of the order-entry screens, as the two screens start,
// stop and show it.
#include <QBoxLayout>
#include <QWidget>

#include "Pages/orderentry/NewOrderExpanded.h"
#include "Pages/orderentry/NewOrderProduct.h"
#include "Pages/orderentry/ScaleInput.h"

namespace scaleui {

// ---- the wide screen ---------------------------------------------------------------

QWidget* wideTareButtons(NewOrderExpandedState* page, QWidget* parent) {
  // The weight callback below may run after the page is gone. The QPointer turns null then, and
  // the callback answers 0.0.
  QPointer<NewOrderExpandedState> owner(page);
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("tareButtons"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* b : tareButtons(
           page,
           [owner] {
             if (!owner) return 0.0;
             // Searches for an existing input instead of calling WideScaleInput::of, so asking for
             // the weight never creates one. Without an input the answer is 0.0, and taking the
             // tare then sets it to 0.
             auto* input = owner->findChild<WideScaleInput*>(QString(), Qt::FindDirectChildrenOnly);
             return input ? input->lastWeight() : 0.0;
           },
           row))
    layout->addWidget(b);
  return row;
}

// The first call for a page creates its input; a null page gets none and nothing starts.
void startWideScale(NewOrderExpandedState* page) {
  if (auto* input = WideScaleInput::of(page)) input->start();
}

void stopWideScale(NewOrderExpandedState* page) {
  // Also called while the screen goes away: only an input made before ends.
  if (!page) return;
  if (auto* input = page->findChild<WideScaleInput*>(QString(), Qt::FindDirectChildrenOnly)) input->stop();
}

// ---- the product page ----------------------------------------------------------------

void startProductScale(NewOrderProductState* page) {
  if (auto* input = ProductScaleInput::of(page)) input->start();
}

// Closing is final for an existing input: its closed flag is never set back, so a later
// startProductScale on the same page connects nothing.
void closeProductScale(NewOrderProductState* page) {
  if (!page) return;
  if (auto* input = page->findChild<ProductScaleInput*>(QString(), Qt::FindDirectChildrenOnly))
    input->close();
}

// No parent is passed on, so the buttons come back without an owner and the caller must put them
// into a widget that takes them over.
std::vector<QWidget*> productTareActions(NewOrderProductState* page) {
  QPointer<NewOrderProductState> owner(page);
  return tareButtons(page, [owner] {
    if (!owner) return 0.0;
    auto* input = owner->findChild<ProductScaleInput*>(QString(), Qt::FindDirectChildrenOnly);
    return input ? input->lastWeight() : 0.0;
  });
}

}  // namespace scaleui
