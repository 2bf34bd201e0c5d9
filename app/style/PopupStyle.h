// Colours and styles of the pop-ups over the Order page and order entry.
#pragma once

#include <QColor>
#include <QString>

#include "style/Palette.h"

namespace popupStyle {

inline const QColor kBlueGrey{0x60, 0x7D, 0x8B};
inline const QColor kDeepOrange{0xFF, 0x57, 0x22};

// A minute button of the fire-up timer: blue-grey for the current value,
// deep orange for the others; the number at size 20 in the colour that reads.
inline QString minuteButton(bool current) {
  const QColor bg = current ? kBlueGrey : kDeepOrange;
  return QStringLiteral("QPushButton { background-color: %1; color: %2; font-size: 20pt; border: none; }")
      .arg(palette::css(bg), palette::css(palette::textOn(bg)));
}

}  // namespace popupStyle
