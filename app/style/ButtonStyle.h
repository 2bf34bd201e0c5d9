// The app's shared looks: the coloured button style most pages use and the
// black and white base text styles `fontB` and `fontW` (size 12).
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "Utulity/ColorHex.h"
#include "style/Palette.h"

struct TextStyle {
  QColor color;
  double size = 12;
  bool bold = false;

  QFont font(const QFont& base = QFont()) const {
    QFont f(base);
    f.setPointSizeF(size);
    f.setBold(bold);
    return f;
  }
  QString css() const {
    return QStringLiteral("color: %1; font-size: %2pt;%3")
        .arg(color.name(QColor::HexArgb))
        .arg(size)
        .arg(bold ? QStringLiteral(" font-weight: bold;") : QString());
  }
};

inline const TextStyle fontB{QColor(Qt::black), 12};
inline const TextStyle fontW{QColor(Qt::white), 12};

inline QColor toQColor(Argb c) {
  return QColor(static_cast<int>(argbRed(c)), static_cast<int>(argbGreen(c)), static_cast<int>(argbBlue(c)),
                static_cast<int>(argbAlpha(c)));
}

namespace buttonStyle {

// A flat button: the background in every state, the given inner margins, text
// in black or white (whichever reads on the background), a rectangle with the given corner radius and a
// border line.
inline QString button(Argb background, Argb border, int left, int right, int bottom, int top, int radius) {
  const auto rgba = [](Argb c) {
    return QStringLiteral("rgba(%1, %2, %3, %4)")
        .arg(argbRed(c))
        .arg(argbGreen(c))
        .arg(argbBlue(c))
        .arg(argbAlpha(c));
  };
  const QString bg = rgba(background);
  const QString fg = palette::css(palette::textOn(toQColor(background)));
  return QStringLiteral(
             "QPushButton, QToolButton { background-color: %1; color: %8; border: 1px solid %2; "
             "border-radius: %3px; padding: %4px %5px %6px %7px; }"
             "QPushButton:hover, QPushButton:pressed, QPushButton:disabled, QToolButton:hover, "
             "QToolButton:pressed, QToolButton:disabled { background-color: %1; }")
      .arg(bg, rgba(border))
      .arg(radius)
      .arg(top)
      .arg(right)
      .arg(bottom)
      .arg(left)
      .arg(fg);
}

}  // namespace buttonStyle
