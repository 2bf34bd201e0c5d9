/*
 * Builds one widget for each CheckListRow and stacks them in a scrolling column. setRows() walks
 * the rows once, sends each kind to its builder (free functions for headers, dividers and extra
 * rows, OrderItemCard for lines) and swaps the finished column in for the previous one. An item
 * card stores the callbacks it was given and asks them for its actions only when a drag opens a
 * side. Replaced columns and closed action panels are deleted through the event loop, because the
 * click that led there may still be running inside them.
 */
#include "Pages/order/OrderCheckList.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

#include "Session/Session.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Sheets.h"

namespace {

QString colourOf(CheckListRow::Background b) {
  // The switch has no default, so a compiler with switch warnings on can point out a newly added
  // Background; the return after it gives white for a value outside the enumerators.
  switch (b) {
    // Blue 800: the white header text reads at 4.5:1 or more on it.
    case CheckListRow::Background::Blue:
      return QStringLiteral("#1565C0");
    case CheckListRow::Background::LightBlue:
      return QStringLiteral("#E3F2FD");
    case CheckListRow::Background::White:
      return QStringLiteral("#FFFFFF");
    case CheckListRow::Background::LightOrange:
      return QStringLiteral("#FFE0B2");
    case CheckListRow::Background::DeepOrange:
      return QStringLiteral("#FFCC80");
  }
  return QStringLiteral("#FFFFFF");
}

QLabel* plainLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  // Left on automatic detection, QLabel would render text that looks like HTML as markup instead
  // of showing it letter for letter.
  l->setTextFormat(Qt::PlainText);  // names and notes come from the back office
  return l;
}

QWidget* headerCard(const CheckListRow& row) {
  // Created without a parent, as in the other builders here: the layout that setRows() adds it to
  // hands it to the column, which then owns it.
  auto* card = new QFrame;
  card->setObjectName(QStringLiteral("orderHeader"));
  // The rules are tied to the object name because QLabel derives from QFrame: a bare QFrame
  // selector would also style the two labels inside.
  card->setStyleSheet(
      sheet::background(QStringLiteral("QFrame#orderHeader"), QColor(colourOf(row.background))) +
      QStringLiteral(" QFrame#orderHeader { border: none; }"));
  auto* h = new QHBoxLayout(card);
  h->setContentsMargins(8, 6, 8, 6);
  auto* left = plainLabel(QString::fromStdString(row.text), card);
  left->setObjectName(QStringLiteral("orderHeaderText"));
  left->setStyleSheet(fontW.css());
  auto* right = plainLabel(QString::fromStdString(row.amountText), card);
  right->setObjectName(QStringLiteral("orderHeaderSum"));
  right->setStyleSheet(fontW.css());
  right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  // Stretch 2 to 1: with 300 pixels to share, the text gets about 200 and the sum about 100.
  h->addWidget(left, 2);
  h->addWidget(right, 1);
  return card;
}

// The head of one check of a sale of several: its number and user, and its
// sum; the check new orders go to is drawn in the theme's colour with a check
// mark, the others light grey.
QWidget* checkHeader(const CheckListRow& row) {
  auto* card = new QFrame;
  card->setObjectName(QStringLiteral("orderCheckHeader"));
  card->setProperty("chosen", row.chosen);
  const QColor bg = row.chosen ? palette::primary() : QColor(0xEE, 0xEE, 0xEE);
  // The text colour is derived from the background, so a change of the theme's primary colour
  // carries through to the labels and the check mark; the grey head uses black.
  const QColor fg = row.chosen ? palette::textOn(bg) : QColor(Qt::black);
  card->setStyleSheet(sheet::background(QStringLiteral("QFrame#orderCheckHeader"), bg) +
                      QStringLiteral(" QFrame#orderCheckHeader { border: none; }"));
  auto* h = new QHBoxLayout(card);
  h->setContentsMargins(8, 8, 8, 8);
  if (row.chosen) {
    auto* mark = new QLabel(card);
    mark->setObjectName(QStringLiteral("orderCheckChosenMark"));
    mark->setPixmap(icons::pixmap(Icon::Check, 20, fg));
    h->addWidget(mark);
  }
  const QString css = sheet::boldText(fg, fontB.size);
  auto* left = plainLabel(QString::fromStdString(row.text), card);
  left->setObjectName(QStringLiteral("orderCheckHeaderText"));
  left->setStyleSheet(css);
  auto* right = plainLabel(QString::fromStdString(row.amountText), card);
  right->setObjectName(QStringLiteral("orderCheckHeaderSum"));
  right->setStyleSheet(css);
  right->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  h->addWidget(left, 2);
  h->addWidget(right, 1);
  return card;
}

QWidget* divider() {
  auto* line = new QFrame;
  line->setObjectName(QStringLiteral("orderDivider"));
  line->setFixedHeight(1);
  line->setStyleSheet(sheet::line(sheet::kShade));
  return line;
}

QWidget* extraRow(const CheckListRow& row) {
  auto* card = new QFrame;
  // The name serves both as object name and in the style selector, so the two must stay equal or
  // the card loses its look. ExtrasRow is the fallback of the chain: a further kind sent here
  // would get its name too.
  const char* name = row.kind == CheckListRow::Kind::NoteRow    ? "orderNoteRow"
                     : row.kind == CheckListRow::Kind::LabelRow ? "orderLabelRow"
                     : row.kind == CheckListRow::Kind::CookRow  ? "orderCookRow"
                                                                : "orderExtrasRow";
  card->setObjectName(QString::fromLatin1(name));
  card->setStyleSheet(
      sheet::card(QStringLiteral("QFrame#") + QLatin1String(name), QColor(colourOf(row.background))));
  auto* h = new QHBoxLayout(card);
  h->setContentsMargins(10, 5, 4, 5);
  auto* text = plainLabel(QString::fromStdString(row.text), card);
  text->setObjectName(QStringLiteral("orderExtraText"));
  text->setWordWrap(true);
  text->setStyleSheet(sheet::textSize(Qt::black, session().fontSizeSmall()));
  h->addWidget(text);
  // The wrapper gives the space outside the card; the card's own layout margins lie within its
  // background and could not do that.
  auto* wrap = new QWidget;
  auto* v = new QVBoxLayout(wrap);
  v->setContentsMargins(1, 1, 1, 1);  // margin 0.5 around the flat card
  v->addWidget(card);
  return wrap;
}

}  // namespace

// ------------------------------------------------------------------ item card

OrderItemCard::OrderItemCard(const CheckListRow& row, ActionsFn start, ActionsFn end,
                             std::function<void()> onRelease, QWidget* parent)
    : QFrame(parent), row_(row), start_(std::move(start)), end_(std::move(end)) {
  // row_ is a copy, so the card stays valid after the list replaces its rows. start_ and end_ are
  // just stored here and first called in openActions().
  setObjectName(QStringLiteral("orderItemCard"));
  setStyleSheet(sheet::card(QStringLiteral("QFrame#orderItemCard"), QColor(colourOf(row.background))));
  auto* shadow = new QGraphicsDropShadowEffect(this);
  shadow->setBlurRadius(5);
  shadow->setOffset(0, 1);
  setGraphicsEffect(shadow);

  // The outer layout has no margins, so an action panel reaches the card's edge. The labels sit in
  // content_, a widget of their own, so that the panel can be put beside them as one block.
  outer_ = new QHBoxLayout(this);
  outer_->setContentsMargins(0, 0, 0, 0);
  outer_->setSpacing(0);
  content_ = new QWidget(this);
  auto* h = new QHBoxLayout(content_);
  h->setContentsMargins(4, 8, 8, 8);
  if (row.releaseButton) {
    auto* timer = new QToolButton(content_);
    timer->setObjectName(QStringLiteral("orderReleaseButton"));
    icons::set(timer, Icon::Timer, 24, palette::textOn(QColor(0xE6, 0x51, 0x00)));
    timer->setStyleSheet(sheet::toolButton(palette::kOrange, Qt::white, 4));
    // The callback is copied into the connection and tested first, since calling an empty
    // std::function throws. The button takes its own mouse presses, so a drag that begins on it
    // does not open the card's actions.
    connect(timer, &QToolButton::clicked, this, [onRelease] {
      if (onRelease) onRelease();
    });
    h->addWidget(timer, 1);
  }
  // The opacity lies within 0..1 (1, 0.54 or 0.45): the alpha 0..255 rounded
  // half up, as the screens always drew it.
  QColor colour(0, 0, 0, static_cast<int>(std::lround(row.textOpacity * 255)));
  // HexArgb writes the alpha first: an opacity of 0.54 gives 137.7, rounded to 138, hence
  // #8a000000. Without the alpha each line would be drawn in full black.
  const QString css = QStringLiteral("color: %1; font-size: %2pt;%3")
                          .arg(colour.name(QColor::HexArgb))
                          .arg(fontB.size)
                          .arg(row.bold ? QStringLiteral(" font-weight: bold;") : QString());
  auto* text = plainLabel(QString::fromStdString(row.text), content_);
  text->setObjectName(QStringLiteral("orderItemText"));
  text->setWordWrap(true);
  text->setStyleSheet(css);
  auto* qty = plainLabel(QString::fromStdString(row.quantityText), content_);
  qty->setObjectName(QStringLiteral("orderItemQuantity"));
  qty->setAlignment(Qt::AlignCenter);
  qty->setStyleSheet(css);
  auto* amount = plainLabel(QString::fromStdString(row.amountText), content_);
  amount->setObjectName(QStringLiteral("orderItemAmount"));
  amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  amount->setStyleSheet(css);
  // Stretch 3, 2 and 2, with 1 more for the release button when it is there: the name gets about
  // 3/7 of the width without the button and 3/8 with it.
  h->addWidget(text, 3);
  h->addWidget(qty, 2);
  h->addWidget(amount, 2);
  outer_->addWidget(content_);
}

bool OrderItemCard::openActions(bool startSide) {
  // Closing first keeps at most one panel in the card; it also means that a drag towards a side
  // without actions still closes the open one. The actions are fetched anew at each opening.
  closeActions();
  std::vector<LineAction> actions;
  if (startSide && start_) actions = start_();
  if (!startSide && end_) actions = end_();
  if (actions.empty()) return false;
  actionsPanel_ = new QWidget(this);
  actionsPanel_->setObjectName(startSide ? QStringLiteral("orderStartActions")
                                         : QStringLiteral("orderEndActions"));
  auto* h = new QHBoxLayout(actionsPanel_);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(0);
  for (const auto& a : actions) {
    auto* b = new QPushButton(a.text, actionsPanel_);
    b->setObjectName(QStringLiteral("orderLineAction"));
    b->setStyleSheet(sheet::roundButton(a.color.isValid() ? a.color : palette::kGrey, 0, 8, 8));
    // The vector is gone by the time the button is clicked, so the handler needs its own copy of
    // the step.
    auto run = a.run;
    connect(b, &QPushButton::clicked, this, [this, run] {
      // The action may reload the page and delete this card: close first.
      QTimer::singleShot(0, this, [this] { closeActions(); });
      // Kept as the last statement, so nothing of the card is touched after the action. The queued
      // close has the card as its context and is dropped if the card is deleted before it runs.
      if (run) run();
    });
    h->addWidget(b);
  }
  // Each side opens over half of the row.
  if (startSide) {
    outer_->insertWidget(0, actionsPanel_, 1);
    // content_ was added with stretch 0 and would shrink to its size hint beside a panel of
    // stretch 1; equal factors give the halves. The factor needs no reset, as content_ alone fills
    // the row anyway.
    outer_->setStretchFactor(content_, 1);
  } else {
    outer_->addWidget(actionsPanel_, 1);
    outer_->setStretchFactor(content_, 1);
  }
  return true;
}

void OrderItemCard::closeActions() {
  if (!actionsPanel_) return;
  // Hiding gives the space back to content_ at once, while the deletion waits for the event loop.
  // The pointer is cleared right away, so actionsOpen() is false and openActions() can make a new
  // panel before the old one is gone.
  actionsPanel_->hide();
  actionsPanel_->deleteLater();
  actionsPanel_ = nullptr;
}

void OrderItemCard::mousePressEvent(QMouseEvent* e) {
  // Only the start is noted here; the direction is decided on release, so the card does not follow
  // the drag.
  pressX_ = static_cast<int>(e->position().x());
  pressed_ = true;
  QFrame::mousePressEvent(e);
}

void OrderItemCard::mouseReleaseEvent(QMouseEvent* e) {
  // A release counts only after a press the card has seen, and the flag is cleared so that one
  // press gives at most one swipe.
  if (!pressed_) return QFrame::mouseReleaseEvent(e);
  pressed_ = false;
  // A press at 200 released at 130 gives -70 and opens the end side. Exactly 40 either way still
  // counts as a tap, and vertical movement is not looked at.
  const int dx = static_cast<int>(e->position().x()) - pressX_;
  if (dx > 40) {
    openActions(true);
  } else if (dx < -40) {
    openActions(false);
  } else {
    closeActions();  // a tap closes the actions and does nothing more
  }
  QFrame::mouseReleaseEvent(e);
}

// ------------------------------------------------------------------ list

OrderCheckList::OrderCheckList(QWidget* parent) : QScrollArea(parent) {
  setObjectName(QStringLiteral("orderCheckList"));
  setWidgetResizable(true);
  setFrameShape(QFrame::NoFrame);
  // An empty column from the start, so column_ and layout_ are set before the first setRows(). The
  // stretch at its end keeps short lists at the top.
  column_ = new QWidget;
  layout_ = new QVBoxLayout(column_);
  layout_->setContentsMargins(0, 0, 0, 0);
  layout_->setSpacing(0);
  layout_->addStretch(1);
  setWidget(column_);
}

void OrderCheckList::setRows(std::vector<CheckListRow> rows,
                             std::function<std::vector<LineAction>(const OrdersItem&)> start,
                             std::function<std::vector<LineAction>(const OrdersItem&)> end,
                             std::function<void(const OrdersItem&)> release) {
  // Stored before the loop, which runs over rows_; the existing cards hold their own copies and do
  // not notice the change.
  rows_ = std::move(rows);
  // A new column: the old one (with any card whose action is running) goes later.
  auto* column = new QWidget;
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (const CheckListRow& row : rows_) {
    switch (row.kind) {
      case CheckListRow::Kind::CheckHeader:
        layout->addWidget(checkHeader(row));
        break;
      case CheckListRow::Kind::OrderHeader:
        layout->addWidget(headerCard(row));
        break;
      case CheckListRow::Kind::Divider:
        layout->addWidget(divider());
        break;
      case CheckListRow::Kind::ItemCard: {
        // The handlers outlive this call, so they capture a copy: a reference into rows_ would
        // dangle after the next setRows(). An empty start or end yields no actions, which makes
        // openActions() return false.
        const OrdersItem item = row.item;
        auto* card = new OrderItemCard(
            row, [start, item] { return start ? start(item) : std::vector<LineAction>{}; },
            [end, item] { return end ? end(item) : std::vector<LineAction>{}; },
            [release, item] {
              if (release) release(item);
            });
        layout->addWidget(card);
        if (row.gapBelow) layout->addSpacing(5);
        break;
      }
      case CheckListRow::Kind::NoteRow:
      case CheckListRow::Kind::LabelRow:
      case CheckListRow::Kind::ExtrasRow:
      case CheckListRow::Kind::CookRow:
        layout->addWidget(extraRow(row));
        break;
    }
  }
  layout->addStretch(1);
  // The old column must be taken out before setWidget(), which would delete it on the spot, along
  // with a card whose action is still running.
  QWidget* old = takeWidget();
  if (old) {
    // Once taken out it has no parent and would be a window of its own, so it stays hidden until
    // it is deleted.
    old->hide();
    old->deleteLater();
  }
  column_ = column;
  layout_ = layout;
  setWidget(column_);
}

void OrderCheckList::jumpToEnd() {
  // Rows that were just set may not have been laid out yet; the column is sized first, as a
  // maximum read too early could stop short of the last row.
  if (column_) column_->adjustSize();
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}
