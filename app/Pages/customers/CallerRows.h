// What the two caller lists (the incoming calls and the call history) draw
// alike: the round "take the order" button with its ring and the black line
// under each row.
#pragma once

#include <QColor>
#include <QFrame>
#include <QScrollArea>
#include <QString>
#include <QToolButton>

#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"

namespace callerrows {

// A round icon button of `size` pixels named `name`; with `ring` a ring of
// the icon's colour around it.
inline QToolButton* roundButton(QWidget* parent, const QString& name, Icon icon, const QColor& colour,
                                int size, bool ring = false) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setAutoRaise(true);
  b->setMinimumSize(size, size);
  icons::set(b, icon, theme::kIconLarge, colour);
  if (ring)
    b->setStyleSheet(QStringLiteral("QToolButton { border:3px solid %1; border-radius:%2px; }")
                         .arg(palette::css(colour))
                         .arg(size / 2));
  return b;
}

// The line under a caller row.
inline QFrame* divider(QWidget* parent) {
  auto* d = new QFrame(parent);
  d->setFrameShape(QFrame::HLine);
  d->setStyleSheet(QStringLiteral("color:black;"));
  return d;
}

// The scroll area `body` is shown in (its viewport's parent), if any.
inline QScrollArea* scrollOf(QWidget* body) {
  QWidget* viewport = body ? body->parentWidget() : nullptr;
  return qobject_cast<QScrollArea*>(viewport ? viewport->parentWidget() : nullptr);
}

}  // namespace callerrows
