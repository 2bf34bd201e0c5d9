#include "ui/MenuPlacement.h"

#include <QEvent>
#include <QMenu>
#include <algorithm>

namespace ui {

QPoint placeInside(const QRect& window, const QPoint& wanted, const QSize& size) {
  const int x = std::max(window.left(), std::min(wanted.x(), window.left() + window.width() - size.width()));
  const int y = std::max(window.top(), std::min(wanted.y(), window.top() + window.height() - size.height()));
  return {x, y};
}

namespace {

class InsideWindow final : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() != QEvent::Show) return false;
    auto* menu = qobject_cast<QMenu*>(watched);
    QWidget* owner = menu ? menu->parentWidget() : nullptr;
    QWidget* window = owner ? owner->window() : nullptr;
    if (!window) return false;
    const QRect area(window->mapToGlobal(QPoint(0, 0)), window->size());
    const QPoint at = placeInside(area, menu->pos(), menu->size());
    if (at != menu->pos()) menu->move(at);
    return false;
  }
};

}  // namespace

void keepInWindow(QMenu* menu) {
  if (!menu) return;
  menu->installEventFilter(new InsideWindow(menu));
}

}  // namespace ui

#include "MenuPlacement.moc"
