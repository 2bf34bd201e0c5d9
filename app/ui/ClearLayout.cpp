#include "ui/ClearLayout.h"

#include <QLayout>
#include <QWidget>

namespace ui {

namespace {

void drop(QWidget* w, Old old) {
  switch (old) {
    case Old::Deleted:
      delete w;
      return;
    case Old::Detached:
      w->hide();
      w->setParent(nullptr);
      w->deleteLater();
      return;
    case Old::Hidden:
      w->hide();
      w->deleteLater();
      return;
    case Old::Later:
      w->deleteLater();
      return;
    case Old::Kept:
      return;
  }
}

}  // namespace

void clearLayout(QLayout* layout, Old old, int keepLast) {
  while (layout->count() > keepLast) {
    QLayoutItem* item = layout->takeAt(0);
    if (!item) break;
    if (old != Old::Kept)
      if (QLayout* inner = item->layout()) clearLayout(inner, old);
    if (QWidget* w = item->widget()) drop(w, old);
    delete item;
  }
}

}  // namespace ui
