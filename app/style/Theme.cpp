#include "style/Theme.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QPointer>
#include <QWidget>

#include "style/Palette.h"

namespace theme {

QString baseSheet() {
  return QStringLiteral(
             "QPushButton, QToolButton { min-height: %1px; min-width: %1px; }"
             "QTabBar::tab { min-height: %1px; min-width: 72px; padding: 0 12px; }"
             "QCheckBox, QRadioButton { min-height: %1px; }"
             "QCheckBox::indicator, QRadioButton::indicator { width: 24px; height: 24px; }"
             "QComboBox { min-height: %1px; }"
             "QLineEdit, QAbstractSpinBox { min-height: %1px; font-size: %2px; }"
             "QTextEdit, QPlainTextEdit { font-size: %2px; }"
             "QMenu::item { min-height: %1px; padding: 0 24px; }")
      .arg(kMinTouch)
      .arg(kMinInputTextPx);
}

namespace {

// Draws every disabled button, whatever its own style sheet says, at the
// disabled opacity: one look for "not now" on every page. A button that has
// a graphics effect of its own keeps it.
class DisabledLook final : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type t = event->type();
    if (t == QEvent::EnabledChange || t == QEvent::Polish || t == QEvent::Show)
      if (auto* b = qobject_cast<QAbstractButton*>(watched)) mark(b);
    return false;
  }
  static void mark(QAbstractButton* b) {
    auto* own = b->graphicsEffect();
    const bool ours = own && own->property(kDisabledLookProperty).toBool();
    if (own && !ours) return;
    if (b->isEnabled()) {
      if (ours) b->setGraphicsEffect(nullptr);
      return;
    }
    if (ours) return;
    auto* effect = new QGraphicsOpacityEffect(b);
    effect->setOpacity(kDisabledOpacity);
    effect->setProperty(kDisabledLookProperty, true);
    b->setGraphicsEffect(effect);
  }
};

}  // namespace

void apply(QWidget* root) {
  if (!root) return;
  static QPointer<DisabledLook> look;
  if (!look && QCoreApplication::instance()) {
    look = new DisabledLook(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(look);
  }
  for (QAbstractButton* b : root->findChildren<QAbstractButton*>()) DisabledLook::mark(b);
  const QString own = root->styleSheet();
  if (own.contains(baseSheet())) return;
  root->setStyleSheet(baseSheet() + own);
}

QString filledButton(const QColor& background, int radius) {
  return QStringLiteral(
             "QPushButton, QToolButton { background-color: %1; color: %2; border: none; border-radius: %3px; "
             "padding: 6px 12px; }")
      .arg(palette::css(background), palette::css(palette::textOn(background)))
      .arg(radius);
}

QString bar(const QString& objectName, const QColor& background) {
  const QString fg = palette::css(palette::textOn(background));
  return QStringLiteral(
             "QWidget#%1 { background-color: %2; } #%1 QLabel { color: %3; } "
             "#%1 QToolButton { color: %3; background: transparent; border: none; }")
      .arg(objectName, palette::css(background), fg);
}

QString dialogSurface(const QString& objectName) {
  return QStringLiteral("#%1 { background: %2; border-radius: 8px; }")
      .arg(objectName, palette::css(palette::kSurface));
}

}  // namespace theme
