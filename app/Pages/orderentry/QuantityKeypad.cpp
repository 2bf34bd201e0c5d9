/*
 * Builds one row from a hidden quantity label followed by a button for each entry of
 * OrderEntry::kKeypadKeys, and hands each press to the callback given at construction. The keypad
 * never changes the shown quantity by itself: the owner handles the key and calls showTyped with
 * the text to display. An empty key string stands for delete throughout and decides that button's
 * name, colour and icon.
 */
#include "Pages/orderentry/QuantityKeypad.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "Data/OrderEntry.h"
#include "style/ButtonStyle.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"

QuantityKeypad::QuantityKeypad(std::function<void(const std::string& key)> onKey, QWidget* parent)
    : QWidget(parent) {
  setObjectName(QStringLiteral("quantityKeypad"));
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 2, 0, 2);
  row->setSpacing(2);
  typed_ = new QLabel(this);
  typed_->setObjectName(QStringLiteral("quantityTyped"));
  typed_->setTextFormat(Qt::PlainText);
  typed_->setAlignment(Qt::AlignCenter);
  typed_->setMinimumWidth(theme::kMinTouch);
  typed_->setStyleSheet(QStringLiteral("QLabel { font-size: 14pt; font-weight: bold; padding: 0 6px; }"));
  typed_->hide();
  row->addWidget(typed_);
  for (const char* key : OrderEntry::kKeypadKeys) {
    const std::string k(key);
    auto* b = new QPushButton(k.empty() ? QString() : QString::fromStdString(k));
    b->setObjectName(k.empty() ? QStringLiteral("keyDelete")
                               : QStringLiteral("key_%1").arg(QString::fromStdString(k)));
    b->setMinimumHeight(44);
    b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const Argb colour = k.empty() ? OrderEntry::kCloseSearchColour : 0xFF616161u;
    b->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none; "
                                    "border-radius: 4px; font-size: 14pt; }")
                         .arg(toQColor(colour).name(), palette::css(palette::textOn(toQColor(colour)))));
    if (k.empty()) {
      icons::set(b, Icon::Backspace, theme::kIcon, palette::textOn(toQColor(colour)));
      b->setAccessibleName(QStringLiteral("delete"));
    }
    // The callback and the key are captured by value, because the constructor's parameter and the
    // loop's string are gone when a button is clicked. An empty callback makes the press do
    // nothing.
    connect(b, &QPushButton::clicked, this, [onKey, k] {
      if (onKey) onKey(k);
    });
    row->addWidget(b, 1);
  }
}

void QuantityKeypad::showTyped(const QString& text) {
  typed_->setText(text.isEmpty() ? QString() : text + QStringLiteral(" \u00D7"));
  // A hidden label takes no room in the layout, so the keys spread over the whole row while
  // nothing is typed.
  typed_->setVisible(!text.isEmpty());
}
