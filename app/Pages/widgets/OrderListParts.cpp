/*
 * Provides a list row with action panels at both ends, and helpers for the scrolling list around
 * such rows. A press resets the row's flags and may start a timer; then the timer reports a long
 * press, a sideways drag opens a panel, or the release counts as a tap. The flags make these
 * outcomes exclude each other. The orderlist helpers build the scroll body, remove an old list,
 * forward signals and restore the scroll position.
 */
#include "Pages/widgets/OrderListParts.h"

#include <QHBoxLayout>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <cstdlib>
#include <memory>

#include "style/Theme.h"

FloorListRow::FloorListRow(const QString& name, const std::vector<std::string>& startKeys,
                           const std::vector<std::string>& endKeys, const Look& look, QWidget* parent)
    : QWidget(parent), halfWidthPanels_(look.halfWidthPanels) {
  setObjectName(name);
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->setSpacing(0);
  // A strut: the row is at least a finger high, and taller rows keep the
  // least height their cells need.
  outer->addSpacerItem(new QSpacerItem(0, theme::kMinRow, QSizePolicy::Fixed, QSizePolicy::Minimum));
  startPanel_ = actionPanel(startKeys, look);
  outer->addWidget(startPanel_);
  auto* content = new QWidget(this);
  cells_ = new QHBoxLayout(content);
  cells_->setContentsMargins(8, 6, 8, 6);
  outer->addWidget(content, 1);
  endPanel_ = actionPanel(endKeys, look);
  outer->addWidget(endPanel_);
  // Start with both panels closed. showSide() reads both pointers, so it can run only after the
  // two panels exist.
  showSide(-1);

  pressTimer_.setSingleShot(true);
  // Setting longFired_ before the signal makes later moves and the release of the same press have
  // no further effect.
  connect(&pressTimer_, &QTimer::timeout, this, [this] {
    if (!pressed_ || swiped_) return;
    longFired_ = true;
    emit longPressed();
  });
}

QWidget* FloorListRow::actionPanel(const std::vector<std::string>& keys, const Look& look) {
  auto* panel = new QWidget(this);
  // The count is kept on the panel so that showSide() can refuse to open one without actions.
  panel->setProperty("keys", static_cast<int>(keys.size()));
  auto* row = new QHBoxLayout(panel);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  for (const std::string& key : keys) {
    QPushButton* b = look.button(key, panel);
    b->setObjectName(QStringLiteral("swipe_") + QString::fromStdString(key));
    // The key is captured by value because the vector belongs to the caller and may be gone when
    // the button is clicked. The row closes before the signal, so slots find it closed.
    connect(b, &QPushButton::clicked, this, [this, key] {
      showSide(-1);
      emit swiped(key);
    });
    row->addWidget(b, look.buttonStretch);
  }
  return panel;
}

// 0 opens the start side, 1 the end side, and any other value closes both. Asking for a side
// without actions also closes the row: showSide(1) with no end keys leaves shownSide_ at -1.
void FloorListRow::showSide(int side) {
  const bool start = side == 0 && startPanel_->property("keys").toInt() > 0;
  const bool end = side == 1 && endPanel_->property("keys").toInt() > 0;
  startPanel_->setVisible(start);
  endPanel_->setVisible(end);
  // Half is taken from the width at the moment of opening: a row 400 wide gives its panel at least
  // 200.
  if (halfWidthPanels_) {
    if (start) startPanel_->setMinimumWidth(width() / 2);
    if (end) endPanel_->setMinimumWidth(width() / 2);
  }
  shownSide_ = start ? 0 : end ? 1 : -1;
}

void FloorListRow::mousePressEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mousePressEvent(e);
  pressed_ = true;
  longFired_ = false;
  swiped_ = false;
  pressPos_ = e->position().toPoint();
  // No value means that this press cannot become a long press, as the timer is not started.
  if (const auto after = longPressAfter()) pressTimer_.start(*after);
}

void FloorListRow::mouseMoveEvent(QMouseEvent* e) {
  if (!pressed_ || longFired_) return;
  const int dx = e->position().toPoint().x() - pressPos_.x();
  // Only the horizontal distance counts. Once it is reached, the press is no longer a tap, even if
  // that side has no actions. Moves are still followed, so dragging back far enough past the press
  // point switches to the other side.
  if (std::abs(dx) < kSwipeDistance) return;
  swiped_ = true;
  pressTimer_.stop();
  // Dragging towards the end reveals the start side's actions and back.
  showSide(dx > 0 ? 0 : 1);
}

void FloorListRow::mouseReleaseEvent(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return QWidget::mouseReleaseEvent(e);
  pressTimer_.stop();
  // Work this out before pressed_ is cleared, since the result depends on it.
  const bool tap = pressed_ && !longFired_ && !swiped_;
  pressed_ = false;
  if (!tap) return;
  if (shownSide_ != -1) {
    showSide(-1);  // a tap on an opened row closes its actions
    return;
  }
  emit tapped();
}

namespace orderlist {

scrolled::Body scrolledRows(QWidget* parent, const QString& scrollName, const QString& rowsName,
                            const QString& rowsSheet) {
  const scrolled::Body body = scrolled::makeBody(parent);
  body.scroll->setObjectName(scrollName);
  body.widget->setObjectName(rowsName);
  body.widget->setAttribute(Qt::WA_StyledBackground, true);
  body.widget->setStyleSheet(rowsSheet);
  body.rows->setContentsMargins(0, 0, 0, 0);
  body.rows->setSpacing(0);
  return body;
}

// deleteLater() postpones the deletion to the event loop, so a slot called by one of the list's
// own rows can still return into it. Hiding the list also stops keepScrollPosition() from
// recording its values.
void retire(QWidget* list, QLayout* layout) {
  layout->removeWidget(list);
  list->hide();
  list->setParent(nullptr);
  list->deleteLater();
}

void passOnSignals(QObject* from, QObject* to, const QMetaObject& declaredIn) {
  // Starting at methodOffset() skips inherited methods, so signals such as destroyed() are not
  // forwarded. Both objects must be of the class described by declaredIn, or derived from it.
  for (int i = declaredIn.methodOffset(); i < declaredIn.methodCount(); ++i) {
    const QMetaMethod signal = declaredIn.method(i);
    if (signal.methodType() == QMetaMethod::Signal) QObject::connect(from, signal, to, signal);
  }
}

void keepScrollPosition(QScrollArea* scroll, QObject* context, int* position) {
  QScrollBar* bar = scroll->verticalScrollBar();
  // Back to the last position once the rows are laid out far enough.
  auto pending = std::make_shared<int>(*position);
  // With a saved position of 600, a range up to 300 is too short and the wait goes on; a range up
  // to 900 lets the bar jump to 600 and ends the wait. A saved position of 0 needs no restoring.
  QObject::connect(bar, &QScrollBar::rangeChanged, bar, [bar, pending](int, int max) {
    if (*pending <= 0 || max < *pending) return;
    bar->setValue(*pending);
    *pending = 0;
  });
  // Only the shown list records its position (a replaced one is hidden first).
  QObject::connect(bar, &QScrollBar::valueChanged, context, [bar, pending, position](int v) {
    // While a restore is pending, values caused by the layout must not overwrite the saved
    // position. The pointer has to stay valid as long as the context object and the bar both
    // exist.
    if (bar->isVisible() && *pending <= 0) *position = v;
  });
}

}  // namespace orderlist
