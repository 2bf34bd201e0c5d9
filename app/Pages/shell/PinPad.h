// The PIN pad: another user of the branch takes over the station by typing a
// four-digit PIN. The candidates are the session's servant users (the global
// `servantUsers`); the first whose PIN equals the typed text becomes the
// session (`userrole`) and its session id the API credential, and the pad
// closes with true. A wrong PIN empties the field without a message. The pad
// cannot be left any other way.
//
//   co_await Navigator::of(this)->push(this, new PinPad());
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

#include "ui/Navigator.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The digit keys: "1" to "9" in three rows and "0" centred below, each
// 60 × 60 in blue. A digit is taken only while the text has fewer than four
// characters; the callback gets the new text. No delete key, no enter key.
class KeyPad final : public QWidget {
  Q_OBJECT
 public:
  KeyPad(std::function<QString()> text, std::function<void(const QString&)> onChanged,
         QWidget* parent = nullptr);

  // The button of a digit (objectName "pinKey<digit>").
  QPushButton* key(int digit) const { return keys_[digit]; }
  void press(int digit);

 private:
  std::function<QString()> text_;
  std::function<void(const QString&)> onChanged_;
  QPushButton* keys_[10] = {};
};

class PinPad final : public Page {
  Q_OBJECT
 public:
  explicit PinPad(QWidget* parent = nullptr);
  ~PinPad() override;

  using PinPadState = PinPad;

  // The pad's change callback: shows the text and, at four characters,
  // switches to the first matching candidate or empties the field.
  void onPinChanged(const QString& text);

  QString pin() const { return pin_; }
  KeyPad* keyPad() const { return keyPad_; }
  // The address of the branch's logo on the storage host ("" without a logo).
  static QString branchLogoUrl();

 protected:
  bool onBackRequested() override { return false; }
  void afterFirstFrame() override;

 private:
  QCoro::Task<> loadBranchLogo();

  QString pin_;
  QLineEdit* field_ = nullptr;
  QLabel* branch_ = nullptr;
  QLabel* message_ = nullptr;  // "pin_hatali" after a PIN that is nobody's
  KeyPad* keyPad_ = nullptr;
};
