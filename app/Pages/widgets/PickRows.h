// The short pick lists (price lists, payment types): a page of a title bar
// over a scrolled column of rows, each row the name on a line shaded every
// other row, and a green tick that picks it.
#pragma once

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>
#include <cstddef>

#include "Pages/widgets/TitleBar.h"
#include "style/Icons.h"
#include "style/Theme.h"

namespace pickrows {

// What a pick list's page is made of: its back arrow (for the page to
// connect) and the column its rows go in.
struct PickPage {
  QToolButton* back = nullptr;
  QVBoxLayout* rows = nullptr;
};

// Lays `page` out as a pick list: the title bar `<prefix>Bar` (back arrow
// `<prefix>Back`, title `<prefix>Title` reading `title`) over the scrolled
// column of rows.
inline PickPage layOutPage(QWidget* page, const QString& prefix, const QString& title) {
  auto* column = new QVBoxLayout(page);
  column->setContentsMargins(0, 0, 0, 0);
  const TitleBar bar = makeTitleBar(page, prefix + QStringLiteral("Bar"), prefix + QStringLiteral("Back"),
                                    prefix + QStringLiteral("Title"), title);
  column->addWidget(bar.bar);
  auto* scroll = new QScrollArea(page);
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* rows = new QWidget;
  auto* list = new QVBoxLayout(rows);
  list->setContentsMargins(0, 0, 0, 0);
  list->setSpacing(0);
  scroll->setWidget(rows);
  column->addWidget(scroll, 1);
  return {bar.back, list};
}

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
