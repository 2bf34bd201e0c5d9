// The fixed parts of the product page around its sections: the app bar
// (back arrow, title, tare actions, total), the quantity row with its number
// pad, and the bottom bar ("kapat", "tamam"). They show what the page tells
// them and report presses and typing as signals.
#pragma once

#include <QString>
#include <QWidget>

#include "ui/AppBar.h"

class CustomNumPad;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace productpage {

// Gives a field for an amount of an order line (a unit price, a quantity)
// keys for a plain decimal number only: digits and one "." or ","; no sign,
// so no negative amount can be typed.
void allowOnlyAmounts(QLineEdit* field);

// Below the price field of the product page and of the wide screen's panel:
// the holder of the choice sections and the note field ("noteField", the
// "notunuz" placeholder, the notes icon), added to `column` in that order.
struct SectionsAndNote {
  QVBoxLayout* sectionsHost = nullptr;
  QLineEdit* note = nullptr;
};
SectionsAndNote addSectionsAndNote(QWidget* parent, QVBoxLayout* column);

// The app bar of the product page: the shared bar with the tare actions and
// the total at its right end.
class ProductTitleBar final : public AppBar {
  Q_OBJECT
 public:
  explicit ProductTitleBar(QWidget* parent);

  QLabel* title() const { return title_; }
  QLabel* total() const { return total_; }
  void addTareAction(QWidget* action);

 signals:
  void backPressed();

 private:
  QLabel* title_ = nullptr;
  QLabel* total_ = nullptr;
  QWidget* tareHost_ = nullptr;
};

// The "−" field "+" row over the number pad. The field's text and the typing
// are reported; the steps only when they are allowed (not while typing).
class QuantityEntry final : public QWidget {
  Q_OBJECT
 public:
  explicit QuantityEntry(QWidget* parent);

  QLineEdit* field() const { return field_; }
  CustomNumPad* numPad() const { return numPad_; }
  // `typed`: the quantity is typed on the pad (the steps are off).
  void showState(bool rowVisible, bool typed, const QString& text);
  // Without the number pad (the wide screen's panel): a typed quantity is
  // typed into the field alone.
  void setNumPadAllowed(bool allowed) { numPadAllowed_ = allowed; }

 signals:
  void stepPressed(bool up);
  void textChanged(const QString& text);  // any change, the pad's keys too
  void textTyped(const QString& text);    // typed by the user

 private:
  QWidget* row_ = nullptr;
  QPushButton* minus_ = nullptr;
  QPushButton* plus_ = nullptr;
  QLineEdit* field_ = nullptr;
  CustomNumPad* numPad_ = nullptr;
  bool typed_ = false;
  bool numPadAllowed_ = true;
};

class ProductConfirmBar final : public QWidget {
  Q_OBJECT
 public:
  explicit ProductConfirmBar(QWidget* parent);

 signals:
  void closePressed();
  void confirmPressed();
};

}  // namespace productpage
