/*
 * Puts dark bars on a navigator's overlay layer and deletes them on a timer. make creates an empty
 * bar, the caller fills its row, and show comes last because it places the bar by the height its
 * content asks for. notice runs these steps for one line of text.
 */
#include "Pages/widgets/SnackBar.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPointer>
#include <QWidget>
#include <chrono>

#include "platform/TaskRunner.h"
#include "ui/Navigator.h"

using namespace std::chrono_literals;

namespace snack {

Bar make(Navigator* nav, const QString& name) {
  auto* bar = new QWidget(nav->overlayLayer());
  bar->setObjectName(name);
  bar->setAutoFillBackground(true);
  QPalette pal = bar->palette();
  pal.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
  bar->setPalette(pal);
  return {bar, new QHBoxLayout(bar)};
}

void show(Navigator* nav, QWidget* bar) {
  const int h = bar->sizeHint().height();
  bar->setGeometry(0, nav->overlayLayer()->height() - h, nav->overlayLayer()->width(), h);
  bar->show();
  bar->raise();
  // The bar may be gone before the 2 s are over; the pointer is then null and the task does
  // nothing.
  QPointer<QWidget> guard(bar);
  TaskRunner::instance().post(2s, [guard] {
    if (guard) guard->deleteLater();
  });
}

void notice(Navigator* nav, const QString& name, const QString& text) {
  if (!nav) return;
  const Bar bar = make(nav, name);
  auto* label = new QLabel(text, bar.widget);
  label->setObjectName(name + QStringLiteral("Text"));
  label->setTextFormat(Qt::PlainText);
  label->setStyleSheet(QStringLiteral("color: white; font-size: 16pt;"));
  bar.row->addWidget(label, 1);
  show(nav, bar.widget);
}

}  // namespace snack
