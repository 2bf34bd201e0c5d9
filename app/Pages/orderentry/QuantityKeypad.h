// The one-row quantity keypad of both order-entry screens: a red delete key,
// ".", "1", "0", "9" ... "2". The keys change the page's quantity text
// (OrderEntry::pressKey), which the keypad shows at its start until a product
// press uses it. Object names: "keyDelete", "key_." and "key_<digit>"; the
// shown quantity "quantityTyped".
#pragma once

#include <QWidget>
#include <functional>
#include <string>

class QLabel;

class QuantityKeypad final : public QWidget {
  Q_OBJECT
 public:
  // `onKey` gets "" for the delete key, else the key's character.
  explicit QuantityKeypad(std::function<void(const std::string& key)> onKey, QWidget* parent = nullptr);

  // Shows the quantity typed so far ("2.5 ×"); hidden when `text` is empty.
  void showTyped(const QString& text);

 private:
  QLabel* typed_ = nullptr;
};
