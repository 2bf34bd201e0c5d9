/*
 * Lays out twelve buttons whose clicks rewrite the text of the bound field. makeKey() gives them
 * their common size, style and focus policy; the callers add the label or icon and the click
 * handler. Digits and the point end in append(), the last key in backspace(). Both check the
 * guarded pointer first, so a press does nothing once the field has been deleted.
 */
#include "Pages/widgets/CustomNumPad.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "style/Icons.h"

CustomNumPad::CustomNumPad(Look look, QLineEdit* controller, QWidget* parent)
    : QWidget(parent), look_(std::move(look)), controller_(controller) {
  setObjectName(QStringLiteral("customNumPad"));
  // A QWidget subclass does not paint a style sheet background without this attribute. The
  // selector by object name keeps that background from the keys.
  setAttribute(Qt::WA_StyledBackground, true);
  setStyleSheet(
      QStringLiteral("#customNumPad { background-color: %1; }").arg(look_.background.name(QColor::HexArgb)));
  auto* outer = new QHBoxLayout(this);
  outer->setContentsMargins(20, 20, 20, 20);
  auto* grid = new QGridLayout();
  grid->setHorizontalSpacing(look_.horizontalGap);
  grid->setVerticalSpacing(look_.verticalGap);
  // Counting from zero gives the cell: digit 6 becomes 5, so row 5 / 3 = 1 and column 5 % 3 = 2.
  // Zero does not fit this rule and is placed separately in row 3.
  for (int digit = 1; digit <= 9; ++digit)
    grid->addWidget(_buildButton(digit), (digit - 1) / 3, (digit - 1) % 3);

  auto* point = makeKey(QStringLiteral("numKey_."));
  point->setText(QStringLiteral("."));
  // Enlarge a copy: look_.text is still used for the 0 key built below.
  TextStyle big = look_.text;
  big.size = 39;
  point->setFont(big.font(point->font()));
  connect(point, &QPushButton::clicked, this, [this] { append(QStringLiteral(".")); });
  grid->addWidget(point, 3, 0);
  grid->addWidget(_buildButton(0), 3, 1);
  auto* back = makeKey(QStringLiteral("numKey_back"));
  icons::set(back, Icon::Backspace, 29, look_.text.color);
  back->setAccessibleName(QStringLiteral("backspace"));
  connect(back, &QPushButton::clicked, this, [this] { backspace(); });
  grid->addWidget(back, 3, 2);

  outer->addStretch(1);
  outer->addLayout(grid);
  outer->addStretch(1);
}

QPushButton* CustomNumPad::makeKey(const QString& objectName) {
  auto* b = new QPushButton(this);
  b->setObjectName(objectName);
  b->setFixedSize(look_.keyWidth, look_.keyHeight);
  b->setFocusPolicy(Qt::NoFocus);  // the bound field keeps its focus
  // The arguments fill the markers in ascending order, so they must follow the numbering. HexArgb
  // keeps the alpha part, without which a transparent border colour would turn opaque.
  b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: %3px solid %4; "
                                  "border-radius: %5px; }")
                       .arg(look_.keyColor.name(QColor::HexArgb), look_.text.color.name(QColor::HexArgb))
                       .arg(look_.keyBorderWidth)
                       .arg(look_.keyBorder.name(QColor::HexArgb))
                       .arg(look_.radius));
  b->setFont(look_.text.font(b->font()));
  return b;
}

QPushButton* CustomNumPad::_buildButton(int digit) {
  auto* b = makeKey(QStringLiteral("numKey_%1").arg(digit));
  b->setText(QString::number(digit));
  connect(b, &QPushButton::clicked, this, [this, digit] { append(QString::number(digit)); });
  return b;
}

// Takes the part after "numKey_", such as "7", "." or "back". The result is null when no key has
// that name.
QPushButton* CustomNumPad::key(const QString& name) const {
  return findChild<QPushButton*>(QStringLiteral("numKey_") + name);
}

void CustomNumPad::append(const QString& s) {
  if (!controller_) return;
  controller_->setText(controller_->text() + s);
}

// Cursor and selection are not consulted: "12.5" becomes "12." wherever the cursor stands.
void CustomNumPad::backspace() {
  if (!controller_) return;
  const QString t = controller_->text();
  if (t.isEmpty()) return;
  controller_->setText(t.left(t.size() - 1));
}
