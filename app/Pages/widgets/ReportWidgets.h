// Pieces the report pages draw their answers with: headings, dividers, plain
// tables of text cells (a cell may hold a widget), proportional rows, amount
// texts and the animated scrolls to the end and back to the top.
#pragma once

#include <QEasingCurve>
#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "Data/Money.h"

namespace reportui {

// Two decimals, a point, no grouping: 1234.5 -> "1234.50".
inline QString fixed2(double v) {
  return QString::fromStdString(money::text(v));
}

inline QLabel* text(QWidget* parent, const QString& name, const QString& t, bool bold = false,
                    double size = 0) {
  auto* l = new QLabel(t, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  l->setWordWrap(true);
  if (bold || size > 0) {
    QFont f = l->font();
    f.setBold(bold);
    if (size > 0) f.setPointSizeF(size);
    l->setFont(f);
  }
  return l;
}

inline QFrame* divider(QWidget* parent, const QString& colour = QStringLiteral("#BDBDBD")) {
  auto* d = new QFrame(parent);
  d->setObjectName(QStringLiteral("reportDivider"));
  d->setFixedHeight(1);
  d->setStyleSheet(QStringLiteral("background-color: %1;").arg(colour));
  return d;
}

// A row of cells sharing the width by their flex.
struct Cell {
  QString text;
  int flex = 1;
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
};
inline QWidget* row(QWidget* parent, const QString& name, const std::vector<Cell>& cells, bool bold = false) {
  auto* w = new QWidget(parent);
  w->setObjectName(name);
  auto* layout = new QHBoxLayout(w);
  layout->setContentsMargins(6, 4, 6, 4);
  for (const Cell& c : cells) {
    QLabel* l = text(w, name + QStringLiteral("Cell"), c.text, bold);
    l->setAlignment(c.align);
    layout->addWidget(l, c.flex);
  }
  return w;
}

// The texts of a row's cells, in order.
inline QStringList rowTexts(const QWidget* row) {
  QStringList out;
  for (const QLabel* l : row->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) out << l->text();
  return out;
}

// A table with a header row: cell (r, c) is named "<name>_<r>_<c>" (a text
// cell) and the header's "<name>Header_<c>". `cell` answers a widget for a
// cell that is not text, or nullptr for `texts[r][c]`.
inline QWidget* table(QWidget* parent, const QString& name, const QStringList& headers,
                      const std::vector<QStringList>& texts,
                      const std::function<QWidget*(int, int, QWidget*)>& cell = {},
                      const QString& headerStyle = QString(), bool italicHeader = false) {
  auto* w = new QWidget(parent);
  w->setObjectName(name);
  auto* grid = new QGridLayout(w);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setHorizontalSpacing(2);
  grid->setVerticalSpacing(2);
  for (int c = 0; c < headers.size(); ++c) {
    QLabel* h = text(w, name + QStringLiteral("Header_%1").arg(c), headers[c], true);
    if (!headerStyle.isEmpty()) {
      h->setAttribute(Qt::WA_StyledBackground, true);
      h->setStyleSheet(headerStyle);
    }
    if (italicHeader) {
      QFont f = h->font();
      f.setItalic(true);
      h->setFont(f);
    }
    grid->addWidget(h, 0, c);
  }
  for (int r = 0; r < static_cast<int>(texts.size()); ++r) {
    for (int c = 0; c < headers.size(); ++c) {
      QWidget* custom = cell ? cell(r, c, w) : nullptr;
      if (!custom)
        custom = text(w, QStringLiteral("%1_%2_%3").arg(name).arg(r).arg(c),
                      texts[static_cast<std::size_t>(r)].value(c));
      grid->addWidget(custom, r + 1, c);
    }
  }
  return w;
}

// Scrolls to the end over 500 ms and again while the end moved on.
inline void scrollToEnd(QScrollArea* area) {
  QScrollBar* bar = area->verticalScrollBar();
  if (bar->maximum() - bar->value() <= 0) return;
  auto* anim = new QPropertyAnimation(bar, "value", area);
  anim->setDuration(500);
  anim->setEasingCurve(QEasingCurve::InOutCubic);
  anim->setEndValue(bar->maximum());
  QPointer<QScrollArea> guard(area);
  QObject::connect(anim, &QPropertyAnimation::finished, area, [guard] {
    if (guard && guard->verticalScrollBar()->value() < guard->verticalScrollBar()->maximum())
      scrollToEnd(guard);
  });
  anim->start(QAbstractAnimation::DeleteWhenStopped);
}

// Back to the top over 200 ms.
inline void scrollToTop(QScrollArea* area) {
  QScrollBar* bar = area->verticalScrollBar();
  auto* anim = new QPropertyAnimation(bar, "value", area);
  anim->setDuration(200);
  anim->setEasingCurve(QEasingCurve::InOutCubic);
  anim->setEndValue(0);
  anim->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace reportui
