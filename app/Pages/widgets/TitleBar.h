// The title bar of the order road's screens and pickers: a back arrow and a
// title on the theme's primary colour, its labels white. The screen adds its
// own items to `row` and connects `back`.
#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QToolButton;
class QWidget;

struct TitleBar {
  QWidget* bar = nullptr;
  QHBoxLayout* row = nullptr;
  QToolButton* back = nullptr;
  QLabel* title = nullptr;  // plain text
};

// The bar, its back arrow and its title get the screen's own object names.
TitleBar makeTitleBar(QWidget* parent, const QString& barName, const QString& backName,
                      const QString& titleName, const QString& title = QString());
