#include "ui/LocalizedText.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "localization/AppLocalizations.h"

namespace l10n {

namespace {

constexpr const char* kKey = "l10nKey";
constexpr const char* kRole = "l10nRole";

void apply(QWidget* w) {
  const QVariant key = w->property(kKey);
  if (!key.isValid()) return;
  const auto role = static_cast<Role>(w->property(kRole).toInt());
  QString text = AppLocalizations::of(key.toString());
  if (role == Role::UpperText) text = displayUpper(text);
  if (role == Role::Placeholder) {
    if (auto* field = qobject_cast<QLineEdit*>(w)) field->setPlaceholderText(text);
    return;
  }
  if (auto* label = qobject_cast<QLabel*>(w)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
    button->setText(text);
  } else if (auto* field = qobject_cast<QLineEdit*>(w)) {
    field->setText(text);
  }
}

}  // namespace

QString text(const char* key) {
  return AppLocalizations::of(QString::fromUtf8(key));
}

void bind(QWidget* widget, const QString& key, Role role) {
  if (!widget) return;
  widget->setProperty(kKey, key);
  widget->setProperty(kRole, static_cast<int>(role));
  apply(widget);
}

void refresh(QWidget* root) {
  if (!root) return;
  apply(root);
  for (QWidget* w : root->findChildren<QWidget*>()) apply(w);
}

}  // namespace l10n
