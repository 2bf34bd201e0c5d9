// Rows of the short pick lists (price lists, payment types): the name on a
// row shaded every other line, and a green tick that picks it.
#pragma once

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QString>
#include <QToolButton>
#include <QWidget>
#include <algorithm>
#include <cstddef>

#include "style/Icons.h"
#include "style/Theme.h"

namespace pickrows {

// Adds row `i` named `<prefix>Row` with its name label `<prefix>Name` (plain
// text in `textCss`) and its tick `<prefix>Pick_<i>` at `tickPt` points;
// answers the tick for the caller to connect.
inline QToolButton* addRow(QBoxLayout* list, std::size_t i, const QString& prefix, const QString& text,
                           const QString& textCss, double tickPt) {
  auto* row = new QWidget;
  row->setObjectName(prefix + QStringLiteral("Row"));
  row->setAttribute(Qt::WA_StyledBackground);
  row->setStyleSheet(i % 2 == 0
                         ? QStringLiteral("QWidget#%1Row { background: rgba(0, 0, 0, 31); }").arg(prefix)
                         : QStringLiteral("QWidget#%1Row { background: white; }").arg(prefix));
  auto* h = new QHBoxLayout(row);
  auto* name = new QLabel(text, row);
  name->setObjectName(prefix + QStringLiteral("Name"));
  name->setTextFormat(Qt::PlainText);
  name->setStyleSheet(textCss);
  auto* pick = new QToolButton(row);
  pick->setObjectName(QStringLiteral("%1Pick_%2").arg(prefix).arg(i));
  icons::set(pick, Icon::Check, std::max(theme::kIcon, static_cast<int>(tickPt * 4 / 3)),
             QColor(0x4C, 0xAF, 0x50));
  pick->setMinimumSize(theme::kMinTouch, theme::kMinTouch);
  pick->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
  h->addWidget(name, 1);
  h->addWidget(pick);
  list->addWidget(row);
  return pick;
}

}  // namespace pickrows
