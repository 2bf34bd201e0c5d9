// Colours and the choice button of the product page's sections.
#pragma once

#include <QPushButton>
#include <QString>

#include "Utulity/ColorHex.h"
#include "style/ButtonStyle.h"

namespace productpage {

inline const QString kDeepPurple = QStringLiteral("#673AB7");
inline const QString kOrange700 = QStringLiteral("#F57C00");
inline const QString kRed = QStringLiteral("#F44336");
inline const QString kRed800 = QStringLiteral("#C62828");
inline const QString kRed900 = QStringLiteral("#B71C1C");

inline QString argbName(Argb c) { return toQColor(c).name(QColor::HexArgb); }

// A name shown on a button as it is: "&" would otherwise be taken for a
// mnemonic (dropped from the text and bound to Alt and the next key).
inline QString literal(QString text) { return text.replace(QLatin1Char('&'), QStringLiteral("&&")); }

// A flat choice button in one colour (background and border), white text, a
// check mark in front when `checked`.
inline QPushButton* choiceButton(const QString& text, const QString& name, const QString& colour, bool checked,
                                 QWidget* parent) {
  auto* b = new QPushButton((checked ? QStringLiteral("✔ ") : QString()) + literal(text), parent);
  b->setObjectName(name);
  b->setFocusPolicy(Qt::NoFocus);
  b->setProperty("checkedChoice", checked);
  b->setProperty("colour", colour);
  b->setMinimumHeight(40);
  b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; border: 1px solid %1; color: white; "
                                  "border-radius: 4px; padding: 6px 12px; font-size: 12pt; }")
                       .arg(colour));
  return b;
}

}  // namespace productpage
