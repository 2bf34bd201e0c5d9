// The scrolled body most list and card pages hold under their app bar, and
// emptying its rows before they are drawn anew.
//
//   const scrolled::Body body = scrolled::addBody(column, this);  // the page's column
//   scrolled::clearRows(body.rows, scrolled::Old::Detached);
#pragma once

class AppBar;
class Page;
class QLayout;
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

// What becomes of the rows taken out: hidden at once and deleted at the next
// turn of the event loop; Detached ones also leave their parent at once, so
// that a search by name sees only the new rows.
enum class Old { Hidden, Detached };
void clearRows(QLayout* rows, Old old);

}  // namespace scrolled
