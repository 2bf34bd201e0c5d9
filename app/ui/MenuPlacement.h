// Keeps a pop-up menu inside the app's window: a menu that would open past
// the window's right or bottom edge (a menu button at the end of an app bar)
// is moved back in when it is shown.
//
//   auto* menu = new QMenu(button);
//   ui::keepInWindow(menu);
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QMenu;

namespace ui {

// The top-left corner for a pop-up of `size` asked at `wanted` so that it lies
// inside `window` (global coordinates); a pop-up larger than the window keeps
// the window's top-left corner.
QPoint placeInside(const QRect& window, const QPoint& wanted, const QSize& size);

void keepInWindow(QMenu* menu);

}  // namespace ui
