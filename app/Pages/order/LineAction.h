// One action revealed by swiping a line's card on the Order page.
#pragma once

#include <QColor>
#include <QString>
#include <functional>

struct LineAction {
  QString text;
  QColor color;
  std::function<void()> run;
};
