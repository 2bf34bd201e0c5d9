/*
 * Draws a menu page of tiles whose look follows the session's rights and the page's width. The
 * constructor creates one button per tile, in the same order, so an index serves both lists.
 * redraw sets title, colours, labels and grid places anew, and runs at construction, when the page
 * is shown, when the language changes and when the width calls for another number of tiles in a
 * row. Between redraws, eventFilter breaks the labels again as the tiles change width.
 */
#include "Pages/widgets/TileMenu.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "Auth/PermissionControl.h"
#include "Pages/widgets/NotAvailable.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "style/ButtonStyle.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/AppBar.h"
#include "ui/Dialogs.h"
#include "ui/Qs.h"
#include "ui/WrapLabel.h"

TileMenu::TileMenu(QString titleKey, QString titleSeparator, std::vector<Tile> tiles)
    : titleKey_(std::move(titleKey)), separator_(std::move(titleSeparator)), tiles_(std::move(tiles)) {
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The app's bar; the names the menus' callers and tests know stay.
  auto* bar = new AppBar(this, QStringLiteral("tileMenuBar"), QString(), QStringLiteral("tileMenuBack"),
                         QStringLiteral("tileMenuTitle"));
  connect(bar, &AppBar::backClicked, this, [this] { this->back(); });
  title_ = bar->title();
  // The title holds a user's name; as plain text, a character such as < is shown and not read as
  // markup.
  title_->setTextFormat(Qt::PlainText);
  column->addWidget(bar);

  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("tileMenuBody"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setStyleSheet(
      QStringLiteral(
          "QScrollArea#tileMenuBody { background: white; border-image: url(%1) 0 0 0 0 stretch stretch; }")
          .arg(AppLocalizations::assetRoot() + QStringLiteral("/images/contact_bg.jpg")));
  auto* inner = new QWidget(scroll);
  inner->setStyleSheet(QStringLiteral("background: transparent;"));
  auto* innerColumn = new QVBoxLayout(inner);
  grid_ = new QGridLayout();
  grid_->setVerticalSpacing(5);
  innerColumn->addLayout(grid_);
  // Takes the height the tiles leave over, so that a short menu stays at the top.
  innerColumn->addStretch(1);
  scroll->setWidget(inner);
  column->addWidget(scroll, 1);

  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    auto* b = new QToolButton(inner);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    b->setObjectName(QStringLiteral("tile_%1").arg(tiles_[i].key));
    const int index = static_cast<int>(i);
    connect(b, &QToolButton::clicked, this, [this, index] { tap(index); });
    // Resizes of a tile reach eventFilter only through this.
    b->installEventFilter(this);
    buttons_.push_back(b);
  }
  span_ = columnSpan(width());
  redraw();
}

// Answers how many of the grid's 12 columns one tile takes, not how many tiles fit: 1000 px gives
// 3, and redraw then puts 12 / 3 = 4 tiles in a row.
int TileMenu::columnSpan(int width) {
  if (width < 596) return 6;
  if (width < 897) return 4;
  if (width < 1232) return 3;
  return 2;
}

bool TileMenu::granted(const Tile& t) const {
  return !t.menuId || PermissionControl().isAccessMenu(session().user().userRole, *t.menuId);
}

QToolButton* TileMenu::tile(int index) const {
  return index >= 0 && index < tileCount() ? buttons_[static_cast<std::size_t>(index)] : nullptr;
}

// True only after an action has run: a wrong index, a missing right (which also shows a dialog)
// and an empty action answer false.
bool TileMenu::tap(int index) {
  if (index < 0 || index >= tileCount()) return false;
  const Tile& t = tiles_[static_cast<std::size_t>(index)];
  if (!granted(t)) {  // asked again at the tap
    Dialogs::showNoRight(this);
    return false;
  }
  if (!t.open) return false;
  t.open(this);
  return true;
}

void TileMenu::pushPage(Page* page) {
  Navigator* nav = Navigator::of(this);
  if (!page) {
    widgets::showNotAvailable(this);
    return;
  }
  if (!nav) {
    // The page was handed over to this method, so with no navigator to take it, it is deleted
    // here.
    delete page;
    return;
  }
  nav->push(this, page);  // nothing is awaited; the menu shows again unchanged
}

void TileMenu::retranslate() {
  redraw();
}

void TileMenu::showEvent(QShowEvent* e) {
  Page::showEvent(e);
  redraw();  // follows the session of the moment
}

void TileMenu::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  const int span = columnSpan(e->size().width());
  // Within one step the grid only stretches, and eventFilter sees to the labels.
  if (span != span_) {
    span_ = span;
    redraw();
  }
}

bool TileMenu::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Resize) {
    auto* b = qobject_cast<QToolButton*>(watched);
    // evenHeights resizes the tiles in turn, but only in height; their text then stays the same,
    // fitLabel answers false and the round ends.
    if (b && fitLabel(b)) evenHeights();
  }
  return Page::eventFilter(watched, event);
}

// Wraps from the "label" property and not from the shown text, which may already hold a break.
// ensurePolished applies the style sheet first, so that the text is measured in the font it is
// drawn in.
bool TileMenu::fitLabel(QToolButton* b) {
  // The tile's sheet pads 2 px each side; a few more keep the text off the border.
  b->ensurePolished();
  const int room = b->width() - 12;
  const QString text = ui::wrapLabel(b->property("label").toString(), b->fontMetrics(), room);
  if (text == b->text()) return false;
  b->setText(text);
  return true;
}

void TileMenu::evenHeights() {
  // Every tile as tall as the tallest, so a two-line label does not make its
  // row ragged.
  int h = 110;
  // The size hint does not count the fixed height set earlier, so tiles can also shrink again when
  // their labels do.
  for (QToolButton* b : buttons_) h = std::max(h, b->sizeHint().height());
  for (QToolButton* b : buttons_) b->setFixedHeight(h);
}

void TileMenu::redraw() {
  const Users& u = session().user().user;
  title_->setText(AppLocalizations::of(titleKey_) + separator_ + qs(u.name) + QStringLiteral(" ") +
                  qs(u.surname));
  // Keeps the division below from meeting a zero, the value span_ has before the constructor
  // measures the page.
  const int span = span_ > 0 ? span_ : 6;
  const int perRow = 12 / span;
  for (std::size_t i = 0; i < tiles_.size(); ++i) {
    const Tile& t = tiles_[i];
    QToolButton* b = buttons_[i];
    const bool on = granted(t);
    const QString color = on ? t.color : QString::fromLatin1(kGrey);
    b->setProperty("granted", on);
    b->setProperty("color", color);
    b->setProperty("label", AppLocalizations::of(t.key));
    // The label and icon in the colour that reads on the tile, as on Home.
    const QColor fg = palette::textOn(QColor(color));
    icons::set(b, t.icon, theme::kIconTile, fg);
    b->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; color: %2; border: 1px solid white; "
                                    "border-radius: 10px; font-size: %3pt; padding: 8px 2px; }")
                         .arg(color, palette::css(fg))
                         .arg(fontW.size));
    fitLabel(b);
    grid_->removeWidget(b);
    const int index = static_cast<int>(i);
    // With a span of 3 there are four tiles in a row, so tile 5 goes to row 5 / 4 = 1 and column
    // (5 % 4) * 3 = 3.
    grid_->addWidget(b, index / perRow, (index % perRow) * span, 1, span);
  }
  for (int col = 0; col < 12; ++col) grid_->setColumnStretch(col, 1);
  // Comes after the loop because the heights depend on the label and style of each tile.
  evenHeights();
}
