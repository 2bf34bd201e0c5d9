// Pieces the stock pages share: the app bar in the session theme's colour
// with its back arrow, plain-text labels, and icon buttons.
#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <functional>

#include "Session/Session.h"
#include "style/Icons.h"
#include "style/Palette.h"
#include "ui/AppBar.h"

namespace stockui {

inline QString primaryColour() {
  return palette::css(palette::primary());
}

inline QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

// A tool button showing an icon of the app's set with its name as tool tip;
// in an app bar it takes the bar's text colour.
inline QToolButton* iconButton(Icon icon, const QString& name, QWidget* parent,
                               const QColor& colour = palette::kText) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setToolTip(name);
  b->setAccessibleName(name);
  b->setMinimumSize(48, 48);
  icons::set(b, icon, 24, colour);
  return b;
}

// An app bar: back arrow (`onBack`) and, when `title` is given, a white bold
// title; the caller adds its own widgets to the returned row.
struct AppBar {
  QWidget* bar = nullptr;
  QHBoxLayout* row = nullptr;
  QToolButton* back = nullptr;
  QLabel* title = nullptr;
};

inline AppBar appBar(const QString& name, const QString& title, QWidget* parent,
                     std::function<void()> onBack) {
  auto* bar = new ::AppBar(parent, name, title.isNull() ? QString() : title);
  QObject::connect(bar, &::AppBar::backClicked, parent, [onBack] { onBack(); });
  AppBar a{bar, bar->row(), bar->back(), title.isNull() ? nullptr : bar->title()};
  if (title.isNull()) bar->title()->hide();
  return a;
}

}  // namespace stockui
