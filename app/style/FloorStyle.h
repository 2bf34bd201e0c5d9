// Colours, sizes and styles of the floor page: the table tiles, the grid, the
// floating filter button and the quick-sale list.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "style/ButtonStyle.h"
#include "style/Palette.h"

namespace floorStyle {

// Tiles paint their status colour themselves (no style sheet per tile);
// their texts are white on it.
inline const QColor kTileText{Qt::white};
// A tile's line too long for the tile is drawn up to this many points
// smaller (never under the least size) before it is cut with an ellipsis.
inline constexpr double kTileShrinkPt = 4;
inline constexpr double kTileLeastPt = 8;
inline const QColor kFireUp{0xFF, 0x57, 0x22};
inline constexpr int kFireUpIcon = 18;
inline const QColor kTabMark{Qt::black};
inline const QColor kFilterButton{0xF4, 0x51, 0x1E};
inline constexpr int kFilterButtonSize = 56;
inline constexpr int kFilterIcon = 26;
inline constexpr Argb kFilterEntry = 0xFF424242u;
inline constexpr int kTitleIcon = 28;

// Quick-sale list: the bar's buttons, the header and the rows.
inline constexpr Argb kNewSale = 0xFF7B1FA2u;
inline constexpr Argb kFilterOn = 0xFF2E7D32u;
inline constexpr Argb kFilterOff = 0xFF9E9E9Eu;
inline constexpr Argb kRowAction = 0xFFD32F2Fu;
inline constexpr Argb kSwipe = 0xFFEF6C00u;
inline const QColor kHeader{0x19, 0x76, 0xD2};
inline const QColor kRowLight{0xE3, 0xF2, 0xFD};
inline const QColor kRowPlain{Qt::white};
inline constexpr int kBarIcon = 18;

inline QString body(bool dark) {
  return QStringLiteral("#posBody { background-color: %1; }").arg(dark ? "black" : "white");
}
inline QString gridScroll() {
  return QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: black; }");
}
inline QString filterButton() {
  return QStringLiteral("QToolButton { background-color: %1; border: none; border-radius: %2px; }")
      .arg(palette::css(kFilterButton))
      .arg(kFilterButtonSize / 2);
}
inline QString filterEntry() {
  return buttonStyle::button(kFilterEntry, kFilterEntry, 12, 12, 8, 8, 16);
}
inline QFont loadingFont() {
  QFont f;
  f.setPointSize(20);
  return f;
}

inline QString quickSaleBackground(const QString& objectName) {
  return QStringLiteral("#%1 { background: white; }").arg(objectName);
}
inline QString quickSaleHeader() {
  return QStringLiteral("#qsHeader { background: %1; } QLabel { color: %2; }")
      .arg(palette::css(kHeader), palette::css(palette::textOn(kHeader)));
}
inline QString quickSaleRow(const QString& objectName, bool light) {
  return QStringLiteral("#%1 { background: %2; }")
      .arg(objectName, palette::css(light ? kRowLight : kRowPlain));
}
// A cell of a sale: black, red when the sale was cancelled.
inline QString quickSaleCell(bool cancelled) {
  return QStringLiteral("color: %1; background: transparent;")
      .arg(palette::css(cancelled ? palette::kRed : palette::kText));
}
inline QString rowAction() {
  return buttonStyle::button(kRowAction, kRowAction, 10, 10, 6, 6, 6);
}
inline QString swipeAction(bool cancel) {
  const Argb c = cancel ? kRowAction : kSwipe;
  return buttonStyle::button(c, c, 12, 12, 6, 6, 0);
}
inline QString barButton(Argb colour) {
  return buttonStyle::button(colour, colour, 8, 8, 10, 10, 6);
}
// The failure of the last load, above the list it left in place.
inline QString loadError() {
  return QStringLiteral("background: %1; color: %2; font-weight: bold; padding: 6px;")
      .arg(palette::css(palette::kRed), palette::css(palette::textOn(palette::kRed)));
}

}  // namespace floorStyle
