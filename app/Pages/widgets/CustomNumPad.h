// An on-screen numeric keypad bound to a text input of its host.
//
// Rows 1 2 3 / 4 5 6 / 7 8 9 / . 0 backspace. A digit or "." is appended to
// the end of the bound text, backspace removes the last character (nothing on
// an empty text). Each key sets the whole text anew with QLineEdit::setText,
// which does not emit textEdited: the host is not told and reads the text
// when it needs it. The pad neither validates nor parses ("1..2" is allowed).
//
//   CustomNumPad::Look look;          // the product page's values are the defaults
//   auto* pad = new CustomNumPad(look, quantityField);
#pragma once

#include <QColor>
#include <QPointer>
#include <QWidget>

#include "style/ButtonStyle.h"

class QLineEdit;
class QPushButton;

class CustomNumPad final : public QWidget {
  Q_OBJECT
 public:
  struct Look {
    int keyHeight = 80;
    int keyWidth = 95;
    int horizontalGap = 5;
    int verticalGap = 5;
    int radius = 17;
    QColor keyColor = QColor(0xF5, 0xF6, 0xFA);
    QColor background = Qt::transparent;  // the pad's background (square corners)
    QColor keyBorder = Qt::transparent;
    int keyBorderWidth = 0;
    TextStyle text{QColor(0x00, 0x5E, 0x54), 24, true};
  };

  CustomNumPad(Look look, QLineEdit* controller, QWidget* parent = nullptr);

  // The key of a digit 0-9, "." or backspace ("back"): for tests and the host.
  QPushButton* key(const QString& name) const;

 private:
  QPushButton* _buildButton(int digit);
  QPushButton* makeKey(const QString& objectName);
  void append(const QString& s);
  void backspace();

  Look look_;
  QPointer<QLineEdit> controller_;
};
