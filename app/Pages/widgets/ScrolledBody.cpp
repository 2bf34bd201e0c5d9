/*
 * Builds a scroll area around a widget with a column of rows and puts it in a page's column.
 * makeBody only creates the parts and place joins them, so rows can be filled in between;
 * barOverBody sets the same body under an app bar.
 */
#include "Pages/widgets/ScrolledBody.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include "ui/AppBar.h"
#include "ui/Navigator.h"

namespace scrolled {

Body makeBody(QWidget* parent) {
  auto* scroll = new QScrollArea(parent);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* body = new QWidget(scroll);
  return {scroll, body, new QVBoxLayout(body)};
}

void place(QVBoxLayout* column, const Body& body) {
  body.scroll->setWidget(body.widget);
  column->addWidget(body.scroll, 1);
}

Body addBody(QVBoxLayout* column, QWidget* parent) {
  const Body body = makeBody(parent);
  place(column, body);
  return body;
}

Frame barOverBody(Page* page, const QString& barName, const QString& title) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = new AppBar(page, barName, title);
  QObject::connect(bar, &AppBar::backClicked, page, [page] { page->back(); });
  column->addWidget(bar);
  // The bar has no stretch, so the body gets all height left under it.
  const Body body = addBody(column, page);
  return {bar, body.widget, body.rows};
}

}  // namespace scrolled
