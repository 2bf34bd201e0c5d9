// Colours and the choice button of the product page's sections.
#pragma once

#include <QPushButton>
#include <QString>

#include "Utulity/ColorHex.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"

namespace productpage {

inline const QString kDeepPurple = QStringLiteral("#673AB7");
inline const QString kOrange700 = QStringLiteral("#F57C00");
inline const QString kRed = QStringLiteral("#F44336");
inline const QString kRed800 = QStringLiteral("#C62828");
inline const QString kRed900 = QStringLiteral("#B71C1C");

inline QString argbName(Argb c) {
  return toQColor(c).name(QColor::HexArgb);
}

// A name shown on a button as it is: "&" would otherwise be taken for a
// mnemonic (dropped from the text and bound to Alt and the next key).
inline QString literal(QString text) {
  return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A flat choice button in one colour (background and border), its text in
// the colour that reads on it, the check icon in front when `checked`.
inline QPushButton* choiceButton(const QString& text, const QString& name, const QString& colour,
                                 bool checked, QWidget* parent) {
  auto* b = new QPushButton(literal(text), parent);
  b->setObjectName(name);
  b->setFocusPolicy(Qt::NoFocus);
  b->setProperty("checkedChoice", checked);
  b->setProperty("colour", colour);
  b->setMinimumHeight(40);
  const QColor fg = palette::textOn(QColor(colour));
  b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid %1; color: %2; "
                                  "border-radius: 4px; padding: 6px 12px; font-size: 12pt; }")
                       .arg(colour, palette::css(fg)));
  if (checked) icons::set(b, Icon::Check, 18, fg);
  return b;
}

}  // namespace productpage
