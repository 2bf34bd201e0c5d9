// The one-row quantity keypad of both order-entry screens: a red delete key,
// ".", "1", "0", "9" ... "2". The keys only change the page's quantity text
// (OrderEntry::pressKey); nothing is drawn for it. Object names: "keyDelete",
// "key_." and "key_<digit>".
#pragma once

#include <functional>
#include <string>

#include <QWidget>

class QuantityKeypad : public QWidget {
  Q_OBJECT
 public:
  // `onKey` gets "" for the delete key, else the key's character.
  explicit QuantityKeypad(std::function<void(const std::string& key)> onKey, QWidget* parent = nullptr);
};
