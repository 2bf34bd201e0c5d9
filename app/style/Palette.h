// The app's colours in one place, and the contrast rules for text drawn on a
// coloured background.
#pragma once

#include <QColor>
#include <QString>
#include <functional>
#include <string>

namespace palette {

// The theme's primary colour when the session gives none.
inline const QColor kPrimary{0x67, 0x3A, 0xB7};
inline const QColor kSurface{Qt::white};
inline const QColor kBackground{0xF5, 0xF5, 0xF5};
inline const QColor kDivider{0xE0, 0xE0, 0xE0};
inline const QColor kText{0x21, 0x21, 0x21};
inline const QColor kTextSecondary{0x61, 0x61, 0x61};  // 6.3:1 on white
inline const QColor kRed{0xC6, 0x28, 0x28};
inline const QColor kGreen{0x2E, 0x7D, 0x32};
inline const QColor kBlue{0x15, 0x65, 0xC0};
inline const QColor kOrange{0xE6, 0x51, 0x00};
inline const QColor kGrey{0x75, 0x75, 0x75};

// Relative luminance of a colour as WCAG defines it (0 black … 1 white).
double luminance(const QColor& c);

// Contrast ratio between two colours, 1 … 21. A translucent foreground is
// first blended over the background.
double contrastRatio(const QColor& foreground, const QColor& background);

// The minimum ratio for normal text.
inline constexpr double kMinContrast = 4.5;

// Black-ish or white text for that background, whichever reads better (at
// least 4.5:1 for any opaque background).
QColor textOn(const QColor& background);

// The session theme's primary colour, or kPrimary when it has none or it is
// not a colour.
QColor primary();
// Where primary() reads the theme's colour text ("#673ab7"). The screen
// layer installs the signed-in user's theme (app/SessionTheme.cpp); without a
// source primary() is kPrimary.
void setPrimarySource(std::function<std::string()> source);

// "#rrggbb" of a colour, for style sheets.
inline QString css(const QColor& c) {
  return c.name(QColor::HexRgb);
}

}  // namespace palette
