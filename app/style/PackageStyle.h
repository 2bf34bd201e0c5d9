// Colours, sizes and styles of the floor's take-away and package list, its
// filter page, the courier picker, the order history and the cancel reasons.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "style/ButtonStyle.h"
#include "style/Palette.h"
#include "style/Theme.h"

namespace packageStyle {

inline constexpr int kTouch = theme::kMinTouch;
inline constexpr int kSmallIcon = 18;
inline constexpr int kLogo = 60;
inline const QColor kText = palette::kText;
// Link texts that stay readable on the light blue rows.
inline const QColor kLinkGreen{0x1B, 0x5E, 0x20};
inline const QColor kLinkRed{0xB7, 0x1C, 0x1C};
inline const QColor kLinkOrange{0xBF, 0x36, 0x0C};
inline const QColor kLinkBlue{0x0D, 0x47, 0xA1};

// Buttons of the bar and the row.
inline constexpr Argb kBlue = 0xFF1565C0u;
inline constexpr Argb kRed = 0xFFC62828u;
inline constexpr Argb kPurple = 0xFF6A1B9Au;
inline constexpr Argb kDeepPurple = 0xFF4527A0u;
inline constexpr Argb kGreen = 0xFF2E7D32u;
inline constexpr Argb kGrey = 0xFF757575u;
inline constexpr Argb kDeepOrange = 0xFFD84315u;
inline constexpr Argb kStatusOn = kGreen;
inline constexpr Argb kStatusOff = kGrey;
// Rows: light blue and white in turn.
inline const QColor kRowLight{0xE3, 0xF2, 0xFD};
inline const QColor kRowPlain{Qt::white};

inline QString barButton(Argb colour) {
  return buttonStyle::button(colour, colour, 8, 8, 10, 10, 6);
}
inline QString badge(Argb colour) {
  const QColor bg = toQColor(colour);
  return QStringLiteral("background: %1; color: %2; border-radius: 4px; font-weight: bold; padding: 2px 6px;")
      .arg(palette::css(bg), palette::css(palette::textOn(bg)));
}
// A link: an icon and a flat one-line text button.
inline QString link(const QColor& colour, bool bold) {
  return QStringLiteral(
             "QPushButton { background: transparent; border: none; color: %1; text-align: left; %2 }")
      .arg(palette::css(colour), bold ? QStringLiteral("font-weight: bold;") : QString());
}
inline QString row(const QString& objectName, bool light) {
  return QStringLiteral("#%1 { background: %2; }")
      .arg(objectName, palette::css(light ? kRowLight : kRowPlain));
}
inline QString background(const QString& objectName) {
  return QStringLiteral("#%1 { background: white; }").arg(objectName);
}
inline QString dialogBackground(const QString& objectName) {
  return QStringLiteral("#%1 { background: white; border-radius: 8px; }").arg(objectName);
}
inline QString swipeAction(Argb colour) {
  return buttonStyle::button(colour, colour, 12, 12, 6, 6, 0);
}
inline QString logo(Argb colour) {
  const QColor bg = toQColor(colour);
  return QStringLiteral("background: %1; color: %2; border-radius: 30px; font-weight: bold;")
      .arg(palette::css(bg), palette::css(palette::textOn(bg)));
}
inline QString reasonCard(const QString& objectName) {
  return QStringLiteral("#%1 { background: white; border: 1px solid %2; border-radius: 6px; }")
      .arg(objectName, palette::css(palette::kDivider));
}
inline QString reasonRow() {
  return QStringLiteral("QPushButton { background: transparent; border: none; text-align: left; color: %1; }")
      .arg(palette::css(palette::kText));
}
inline QFont reasonTitleFont() {
  QFont f;
  f.setPointSize(18);
  f.setBold(true);
  return f;
}
// Courier buttons: a person deep orange, a courier company green.
inline QString courierButton(bool company) {
  const Argb c = company ? kGreen : kDeepOrange;
  return buttonStyle::button(c, c, 12, 12, 12, 12, 6);
}
// History rows: even rows light grey (black at 12 %), odd ones white.
inline QString historyRow(const QString& objectName, bool grey) {
  return QStringLiteral("#%1 { background: %2; }")
      .arg(objectName, grey ? QStringLiteral("rgba(0,0,0,31)") : QStringLiteral("white"));
}

}  // namespace packageStyle
