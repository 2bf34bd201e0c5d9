// The scrolled body most list and card pages hold under their app bar (its
// rows are emptied with ui::clearLayout before they are drawn anew).
//
//   const scrolled::Body body = scrolled::addBody(column, this);  // the page's column
//   ui::clearLayout(body.rows, ui::Old::Detached);
#pragma once

class AppBar;
class Page;
class QScrollArea;
class QString;
class QVBoxLayout;
class QWidget;

namespace scrolled {

struct Body {
  QScrollArea* scroll;
  QWidget* widget;
  QVBoxLayout* rows;
};
// A frameless, resizing scroll area holding a body with a column of rows,
// added to `column` with all spare height.
Body addBody(QVBoxLayout* column, QWidget* parent);
// The same in two steps, for a body filled before it goes into its scroll
// area: the scroll area and the body, then the body in the scroll area and
// the scroll area in `column`.
Body makeBody(QWidget* parent);
void place(QVBoxLayout* column, const Body& body);

struct Frame {
  AppBar* bar;
  QWidget* body;
  QVBoxLayout* rows;
};
// The column of `page` (no margins, no spacing): an app bar named `barName`
// showing `title`, whose back arrow closes the page, over a scrolled body.
Frame barOverBody(Page* page, const QString& barName, const QString& title);

}  // namespace scrolled
