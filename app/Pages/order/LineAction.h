// One action revealed by swiping a line's card on the Order page.
#pragma once

#include <functional>

#include <QColor>
#include <QString>

struct LineAction {
  QString text;
  QColor color;
  std::function<void()> run;
};
