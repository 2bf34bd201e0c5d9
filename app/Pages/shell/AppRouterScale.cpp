// The weighing scale of the order-entry screens and the scale devices page,
// as the app's router offers them to the screens.
#include <QBoxLayout>
#include <QWidget>

#include "Pages/shell/AppRouter.h"
#include "Pages/orderentry/ChooseScale.h"
#include "Pages/orderentry/NewOrderExpanded.h"
#include "Pages/orderentry/NewOrderProduct.h"
#include "Pages/admin/ScaleDevice.h"
#include "Pages/orderentry/ScaleInput.h"

Page* AppRouter::scaleDevicePage() { return new ScaleDevice({}); }

QCoro::Task<std::optional<Scale>> AppRouter::chooseScale(QWidget* from, std::vector<Scale> scales) {
  // The chooser's task is returned as it is, with the list of scales moved into it.
  return ChooseScale::open(from, std::move(scales));
}

// ---- the wide screen ---------------------------------------------------------------

QWidget* AppRouter::tareButtons(NewOrderExpandedState* page, QWidget* parent) {
  // The buttons ask for the weight later, when the screen may already be gone. The QPointer then
  // reads as null and the weight is 0.0.
  QPointer<NewOrderExpandedState> owner(page);
  auto* row = new QWidget(parent);
  row->setObjectName(QStringLiteral("tareButtons"));
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  for (QWidget* b : scaleui::tareButtons(page, [owner] {
         if (!owner) return 0.0;
         // Looked up at each request, not captured once, because the input may be made or removed
         // after the buttons were built. Without an input the weight is 0.0. Direct children only,
         // so an input nested deeper in the page is not taken by mistake.
         auto* input = owner->findChild<scaleui::WideScaleInput*>(QString(), Qt::FindDirectChildrenOnly);
         return input ? input->lastWeight() : 0.0;
       }, row))
    layout->addWidget(b);
  return row;
}

void AppRouter::startScale(NewOrderExpandedState* page) {
  // Goes through of(), unlike stopScale, which must not bring an input into being on a screen that
  // is closing.
  if (auto* input = scaleui::WideScaleInput::of(page)) input->start();
}

void AppRouter::stopScale(NewOrderExpandedState* page) {
  // Also called while the screen goes away: only an input made before ends.
  if (!page) return;
  if (auto* input = page->findChild<scaleui::WideScaleInput*>(QString(), Qt::FindDirectChildrenOnly)) input->stop();
}

// ---- the product page ----------------------------------------------------------------

void AppRouter::startScaleConnection(NewOrderProductState* page) {
  if (auto* input = scaleui::ProductScaleInput::of(page)) input->start();
}

QCoro::Task<> AppRouter::closeScale(NewOrderProductState* page) {
  if (!page) co_return;
  // A page that never used the scale has no input, and then nothing is closed.
  if (auto* input = page->findChild<scaleui::ProductScaleInput*>(QString(), Qt::FindDirectChildrenOnly)) input->close();
  co_return;
}

void AppRouter::disposeScale(NewOrderProductState* page) {
  if (!page) return;
  if (auto* input = page->findChild<scaleui::ProductScaleInput*>(QString(), Qt::FindDirectChildrenOnly)) input->close();
}

std::vector<QWidget*> AppRouter::tareActions(NewOrderProductState* page) {
  QPointer<NewOrderProductState> owner(page);
  // Same weight lookup as on the wide screen, but against this page's own kind of input.
  return scaleui::tareButtons(page, [owner] {
    if (!owner) return 0.0;
    auto* input = owner->findChild<scaleui::ProductScaleInput*>(QString(), Qt::FindDirectChildrenOnly);
    return input ? input->lastWeight() : 0.0;
  });
}
