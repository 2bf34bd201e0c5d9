#include "style/Theme.h"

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
             "QMenu::item { min-height: %1px; padding: 0 24px; }")
      .arg(kMinTouch);
}

void apply(QWidget* root) {
  if (!root) return;
  const QString own = root->styleSheet();
  if (own.contains(baseSheet())) return;
  root->setStyleSheet(baseSheet() + own);
}

QString filledButton(const QColor& background, int radius) {
  return QStringLiteral("QPushButton, QToolButton { background-color: %1; color: %2; border: none; border-radius: %3px; "
                        "padding: 6px 12px; }")
      .arg(palette::css(background), palette::css(palette::textOn(background)))
      .arg(radius);
}

QString bar(const QString& objectName, const QColor& background) {
  const QString fg = palette::css(palette::textOn(background));
  return QStringLiteral("QWidget#%1 { background-color: %2; } #%1 QLabel { color: %3; } "
                        "#%1 QToolButton { color: %3; background: transparent; border: none; }")
      .arg(objectName, palette::css(background), fg);
}

QString dialogSurface(const QString& objectName) {
  return QStringLiteral("#%1 { background: %2; border-radius: 8px; }").arg(objectName, palette::css(palette::kSurface));
}

}  // namespace theme
