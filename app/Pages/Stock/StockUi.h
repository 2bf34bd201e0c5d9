// Pieces the stock pages share: the app bar in the session theme's colour
// with its back arrow, plain-text labels, and icon buttons.
#pragma once

#include <functional>

#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include "Session/Session.h"

namespace stockui {

inline QString primaryColour() {
  const QString c = QString::fromStdString(session().user().theme.primaryColor);
  return c.isEmpty() ? QStringLiteral("#673AB7") : c;
}

inline QLabel* plainLabel(const QString& text, const QString& name, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  return l;
}

// A tool button showing a symbol (the icon) with its name as tool tip.
inline QToolButton* iconButton(const QString& symbol, const QString& name, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setText(symbol);
  b->setToolTip(name);
  b->setMinimumSize(40, 40);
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

inline AppBar appBar(const QString& name, const QString& title, QWidget* parent, std::function<void()> onBack) {
  AppBar a;
  a.bar = new QWidget(parent);
  a.bar->setObjectName(name);
  a.bar->setAttribute(Qt::WA_StyledBackground, true);
  a.bar->setStyleSheet(QStringLiteral("QWidget#%1 { background-color: %2; } QLabel { color: white; }")
                           .arg(name, primaryColour()));
  a.row = new QHBoxLayout(a.bar);
  a.back = new QToolButton(a.bar);
  a.back->setObjectName(name + QStringLiteral("Back"));
  a.back->setArrowType(Qt::LeftArrow);
  QObject::connect(a.back, &QToolButton::clicked, parent, [onBack] { onBack(); });
  a.row->addWidget(a.back);
  if (!title.isNull()) {
    a.title = plainLabel(title, name + QStringLiteral("Title"), a.bar);
    QFont f = a.title->font();
    f.setBold(true);
    f.setPointSizeF(session().fontSizeSmall() + 5);
    a.title->setFont(f);
    a.row->addWidget(a.title, 1);
  }
  return a;
}

}  // namespace stockui
