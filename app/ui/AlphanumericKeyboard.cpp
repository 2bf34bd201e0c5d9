#include "ui/AlphanumericKeyboard.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include "localization/AppLocalizations.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "style/Theme.h"

namespace {
constexpr int kKeyHeight = 50;
constexpr int kKeySpace = 4;

double unitsOf(const QString& key) {
  if (key == QLatin1String("Space")) return 5.0;
  if (key == QLatin1String("Back")) return 1.5;
  if (key == QLatin1String("Clear")) return 2.5;  // room for "Temizle"
  return 1.0;
}
}  // namespace

AlphanumericKeyboardState::AlphanumericKeyboardState(QLineEdit* field, QWidget* parent)
    : QWidget(parent), field_(field) {
  setFocusPolicy(Qt::StrongFocus);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  // The Turkish Q layout: Ğ Ü after P, Ş İ after L, Ö Ç after M.
  const QList<QStringList> rows{
      {"1", "2", "3", "4", "5", "6", "7", "8", "9", "0"},
      {"Q", "W", "E", "R", "T", "Y", "U", "I", "O", "P", "Ğ", "Ü"},
      {"A", "S", "D", "F", "G", "H", "J", "K", "L", "Ş", "İ"},
      {"Z", "X", "C", "V", "B", "N", "M", "Ö", "Ç", "*", "!"},
      {"Space", "Back", "Clear"},
  };
  for (const QStringList& row : rows) column->addLayout(_buildRow(row));
  setMinimumWidth(14 * 30);
}

QHBoxLayout* AlphanumericKeyboardState::_buildRow(const QStringList& keys) {
  auto* row = new QHBoxLayout();
  row->setSpacing(0);
  row->setAlignment(Qt::AlignCenter);
  for (const QString& k : keys) row->addWidget(_buildKey(k));
  return row;
}

QPushButton* AlphanumericKeyboardState::_buildKey(const QString& key) {
  const bool back = key == QLatin1String("Back");
  // The keys keep their names; the space and clear keys read in Turkish.
  const QString label = back                            ? QString()
                        : key == QLatin1String("Space") ? QStringLiteral("Boşluk")
                        : key == QLatin1String("Clear") ? QStringLiteral("Temizle")
                                                        : key;
  auto* b = new QPushButton(label, this);
  b->setObjectName(QStringLiteral("key_") + key);
  b->setProperty("keyName", key);
  b->setFocusPolicy(Qt::NoFocus);
  b->setFixedHeight(kKeyHeight);
  b->setStyleSheet(
      QStringLiteral("QPushButton { background-color: #e0e0e0; border-radius: 6px; font-weight: bold; "
                     "font-size: 18px; margin: %1px; }")
          .arg(kKeySpace));
  b->setFixedHeight(kKeyHeight + 2 * kKeySpace);
  if (back) {
    icons::set(b, Icon::Backspace, theme::kIcon, palette::kText);
    b->setAccessibleName(QStringLiteral("backspace"));
  }
  connect(b, &QPushButton::clicked, this, [this, key] { _onKeyTap(key); });
  keys_.push_back(b);
  return b;
}

void AlphanumericKeyboardState::layoutKeys() {
  const double unit = width() / 14.0;
  for (QPushButton* b : keys_)
    b->setFixedWidth(static_cast<int>(unit * unitsOf(b->property("keyName").toString())));
}

QPushButton* AlphanumericKeyboardState::keyButton(const QString& key) const {
  for (QPushButton* b : keys_)
    if (b->property("keyName").toString() == key) return b;
  return nullptr;
}

void AlphanumericKeyboardState::_onKeyTap(const QString& key) {
  if (!field_) return;
  QString text = field_->text();
  if (key == QLatin1String("Back")) {
    if (!text.isEmpty()) text.chop(1);
  } else if (key == QLatin1String("Space")) {
    text += QLatin1Char(' ');
  } else if (key == QLatin1String("Clear")) {
    text.clear();
  } else {
    text += key;
  }
  field_->setText(text);
  field_->deselect();
  field_->setCursorPosition(static_cast<int>(text.size()));
}

bool AlphanumericKeyboardState::_onPhysicalKey(const QKeyEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  // Keys of the number block change nothing, digits included.
  if (event->modifiers() & Qt::KeypadModifier) return false;
  // Letters as capitals of the user's language (Turkish i is İ, ı is I).
  static const QRegularExpression allowed(QStringLiteral("^[A-Z0-9 ÇĞİÖŞÜ]$"));
  const QString label = displayUpper(event->text());
  if (label.size() == 1 && allowed.match(label).hasMatch()) {
    _onKeyTap(label);
    return true;
  }
  if (event->key() == Qt::Key_Backspace) {
    _onKeyTap(QStringLiteral("Back"));
    return true;
  }
  return false;
}

void AlphanumericKeyboardState::keyPressEvent(QKeyEvent* e) {
  if (!_onPhysicalKey(e)) QWidget::keyPressEvent(e);
}

void AlphanumericKeyboardState::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  layoutKeys();
  setFocus(Qt::OtherFocusReason);
}

void AlphanumericKeyboardState::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  layoutKeys();
}
