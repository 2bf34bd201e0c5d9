// Small named style sheets shared by the screens: text colours and sizes,
// plain backgrounds, divider lines, dialog surfaces and filled buttons. Pages
// call these instead of writing style sheets of their own.
#pragma once

#include <QColor>
#include <QString>

#include "style/Palette.h"

namespace sheet {

// Colours the screens share beyond the palette's base colours.
inline const QColor kBlue500{0x21, 0x96, 0xF3};
inline const QColor kGreen500{0x4C, 0xAF, 0x50};
inline const QColor kDeepPurple{0x67, 0x3A, 0xB7};
inline const QColor kAmber{0xFF, 0xC1, 0x07};
inline const QColor kGrey200{0xEE, 0xEE, 0xEE};
inline const QColor kGrey500{0x9E, 0x9E, 0x9E};
inline const QColor kGrey900{0x21, 0x21, 0x21};
inline const QColor kError{0xD3, 0x2F, 0x2F};
inline const QColor kErrorDark{0xC6, 0x28, 0x28};
// Alternate rows: black at 12 % over white.
inline const QColor kStripe{0, 0, 0, 31};
// Lines and selected rows: black at 45 %.
inline const QColor kShade{0, 0, 0, 115};

// "#rrggbb", or "rgba(r, g, b, a)" for a translucent colour.
inline QString css(const QColor& c) {
  if (c.alpha() == 255) return palette::css(c);
  return QStringLiteral("rgba(%1, %2, %3, %4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alpha());
}

inline QString text(const QColor& c) {
  return QStringLiteral("color: %1;").arg(css(c));
}
inline QString fontSize(double pt) {
  return QStringLiteral("font-size: %1pt;").arg(pt);
}
inline QString bold() {
  return QStringLiteral("font-weight: bold;");
}
inline QString boldSize(double pt) {
  return QStringLiteral("font-weight: bold; font-size: %1pt;").arg(pt);
}
inline QString textSize(const QColor& c, double pt) {
  return QStringLiteral("color: %1; font-size: %2pt;").arg(css(c)).arg(pt);
}
inline QString boldText(const QColor& c, double pt) {
  return QStringLiteral("color: %1; font-weight: bold; font-size: %2pt;").arg(css(c)).arg(pt);
}
inline QString transparent() {
  return QStringLiteral("background: transparent;");
}
// A plain background for everything the style reaches.
inline QString background(const QColor& c) {
  return QStringLiteral("background: %1;").arg(css(c));
}
// A background for the widgets `selector` names ("#name", "QWidget#name", a class name).
inline QString background(const QString& selector, const QColor& c) {
  return QStringLiteral("%1 { background: %2; }").arg(selector, css(c));
}
// A thin line (a QFrame used as divider).
inline QString line(const QColor& c) {
  return QStringLiteral("background: %1; border: none;").arg(css(c));
}
// A line drawn by a QFrame's own frame colour.
inline QString frameLine(const QColor& c) {
  return QStringLiteral("color: %1; background: %1;").arg(css(c));
}
// A message of failure under a form.
inline QString errorText() {
  return QStringLiteral("color: %1; padding: 8px;").arg(css(kErrorDark));
}
// A white dialog surface with rounded corners for the widgets `selector` names.
inline QString surface(const QString& selector, int radius = 8) {
  return QStringLiteral("%1 { background: white; border-radius: %2px; }").arg(selector).arg(radius);
}
// A filled push button: background, text colour, text size, no border.
inline QString filled(const QColor& bg, const QColor& fg, double pt) {
  return QStringLiteral("QPushButton { background: %1; color: %2; font-size: %3pt; border: none; }")
      .arg(css(bg), css(fg))
      .arg(pt);
}
// A text field with a thin border.
inline QString field(const QColor& border, int radius, int padding) {
  return QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: %2px; padding: %3px; }")
      .arg(css(border))
      .arg(radius)
      .arg(padding);
}

// A bar named by `selector` in `bg` whose push buttons are flat, in the text
// colour that reads on it, at `pt` points with `padding` around their text.
inline QString buttonBar(const QString& selector, const QColor& bg, double pt, int padding) {
  return QStringLiteral(
             "%1 { background-color: %2; } QPushButton { color: %3; background: transparent; border: none; "
             "font-size: %4pt; padding: %5px; }")
      .arg(selector, css(bg), css(palette::textOn(bg)))
      .arg(pt)
      .arg(padding);
}
// Flat tool buttons on a coloured bar: `fg` text, dimmed when disabled.
inline QString barToolButtons(const QColor& fg) {
  QColor dim = fg;
  dim.setAlpha(120);
  return QStringLiteral(
             "QToolButton { background: transparent; color: %1; border: none; }"
             "QToolButton:disabled { color: %2; }")
      .arg(css(fg), css(dim));
}
// A push button in `bg` with its text in the colour that reads on it, the
// given corner radius and padding (vertical, horizontal).
inline QString roundButton(const QColor& bg, int radius, int padV, int padH, double pt = 0) {
  return QStringLiteral(
             "QPushButton { background-color: %1; color: %2; border: none; border-radius: %3px; "
             "padding: %4px %5px;%6 }")
      .arg(css(bg), css(palette::textOn(bg)))
      .arg(radius)
      .arg(padV)
      .arg(padH)
      .arg(pt > 0 ? QStringLiteral(" font-size: %1pt;").arg(pt) : QString());
}
// A tool button in `bg` with `fg` text and no border.
inline QString toolButton(const QColor& bg, const QColor& fg, int radius = 0) {
  return QStringLiteral("QToolButton { background: %1; color: %2; border: none; border-radius: %3px; }")
      .arg(css(bg), css(fg))
      .arg(radius);
}

// A tool button with a menu, without the small menu arrow.
inline QString noMenuIndicator() {
  return QStringLiteral("QToolButton::menu-indicator { image: none; width: 0; }");
}
// Menu entries at least `height` pixels high.
inline QString menuItems(int height) {
  return QStringLiteral("QMenu::item { min-height: %1px; }").arg(height);
}

inline QString noBorder() {
  return QStringLiteral("border: none;");
}
// A check box indicator `px` square.
inline QString checkIndicator(int px) {
  return QStringLiteral("QCheckBox::indicator { width: %1px; height: %1px; }").arg(px);
}

// A left border line of `width` in `c` for the widgets `selector` names.
inline QString leftBorder(const QString& selector, const QColor& c, int width) {
  return QStringLiteral("%1 { border-left: %2px solid %3; }").arg(selector).arg(width).arg(css(c));
}
// A header strip in `bg` with a white line under it and its labels in the colour that reads on it.
inline QString header(const QString& selector, const QColor& bg) {
  return QStringLiteral("%1 { background-color: %2; border-bottom: 1px solid white; } QLabel { color: %3; }")
      .arg(selector, css(bg), css(palette::textOn(bg)));
}
// A flat card in `bg` without a border.
inline QString card(const QString& selector, const QColor& bg) {
  return QStringLiteral("%1 { background: %2; border: none; }").arg(selector, css(bg));
}
// A white sheet sliding up from the bottom: the top corners rounded.
inline QString bottomSheet(const QString& selector, int radius) {
  return QStringLiteral(
             "%1 { background: white; border-top-left-radius: %2px; border-top-right-radius: %2px; }")
      .arg(selector)
      .arg(radius);
}
// A borderless push button showing only its text: `fg` at `pt` points,
// left-aligned or bold when asked.
inline QString flatText(const QColor& fg, double pt, bool leftAligned = false, bool isBold = false) {
  return QStringLiteral("QPushButton { color: %1;%2%3 font-size: %4pt; border: none; }")
      .arg(css(fg), leftAligned ? QStringLiteral(" text-align: left;") : QString(),
           isBold ? QStringLiteral(" font-weight: bold;") : QString())
      .arg(pt);
}
// A key of a number pad: `pt` points, exactly `height` pixels high.
inline QString padKey(double pt, int height) {
  return QStringLiteral("font-size: %1pt; padding: 0px 3px; min-height: %2px; max-height: %2px;")
      .arg(pt)
      .arg(height);
}
// `c` faded two thirds of the way to white: a key that cannot be pressed.
inline QColor faded(const QColor& c) {
  return QColor((c.red() + 2 * 255) / 3, (c.green() + 2 * 255) / 3, (c.blue() + 2 * 255) / 3);
}
// A filled key in `bg` with the text colour that reads on it, `height`
// pixels high; disabled, it fades and its text greys, so a key that ignores
// taps looks it.
inline QString filledKey(const QColor& bg, double pt, int height) {
  return QStringLiteral(
             "QPushButton { background: %1; color: %2; font-size: %3pt; padding: 0px 3px; border: none;"
             " min-height: %6px; max-height: %6px; }"
             " QPushButton:disabled { background: %4; color: %5; }")
      .arg(css(bg), css(palette::textOn(bg)))
      .arg(pt)
      .arg(css(faded(bg)), css(kGrey500))
      .arg(height);
}
// A plain push button of a row of keys: `pt` points, exactly `height` pixels
// high (the style sheet's size wins over a fixed size set before polish).
inline QString rowButton(double pt, int height) {
  return QStringLiteral(
             "QPushButton { font-size: %1pt; padding: 0px 2px; min-height: %2px; max-height: %2px; }")
      .arg(pt)
      .arg(height);
}
// A push button in `bg` with the text colour that reads on it.
inline QString pushButton(const QColor& bg) {
  return QStringLiteral("QPushButton { background: %1; color: %2; }").arg(css(bg), css(palette::textOn(bg)));
}

// A list row made of buttons: left-aligned text, a divider line under it.
inline QString listRow(const QString& selector, const QColor& divider) {
  return QStringLiteral("%1 { border: none; border-bottom: 1px solid %2; text-align: left; padding: 8px; }")
      .arg(selector, css(divider));
}

}  // namespace sheet
