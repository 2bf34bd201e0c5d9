// Rows of the till screens' lists: a row of plain-text cells with relative
// widths, a bold title, and the shared backgrounds (blue bar, the 12 % shade
// of every other row, white).
#pragma once

#include <vector>

#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include "Data/TillFigures.h"
#include "Models/CaseTransaction/Summary.h"
#include "ui/Qs.h"

namespace tillrows {

// One cell of a row: its text, relative width and alignment.
struct Cell {
  QString text;
  int flex = 1;
  Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
  QString name = QStringLiteral("tillCell");
};

inline QWidget* makeRow(QWidget* parent, const QString& name, const std::vector<Cell>& cells, bool bold,
                        const QString& style = QString(), double size = 0) {
  auto* row = new QWidget(parent);
  row->setObjectName(name);
  if (!style.isEmpty()) {
    row->setAttribute(Qt::WA_StyledBackground, true);
    row->setStyleSheet(style);
  }
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(6, 4, 6, 4);
  for (const Cell& c : cells) {
    auto* l = new QLabel(c.text, row);
    l->setObjectName(c.name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(c.align);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setBold(bold);
    if (size > 0) f.setPointSizeF(size);
    l->setFont(f);
    layout->addWidget(l, c.flex);
  }
  return row;
}

inline QLabel* titleLabel(QWidget* parent, const QString& name, const QString& text, double size) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(name);
  l->setTextFormat(Qt::PlainText);
  QFont f = l->font();
  f.setBold(true);
  f.setPointSizeF(size);
  l->setFont(f);
  return l;
}

inline const QString kBlueBar = QStringLiteral("background-color: #2196F3; color: white;");
inline const QString kShade = QStringLiteral("background-color: rgba(0, 0, 0, 31);");  // black at 12 %
inline const QString kWhite = QStringLiteral("background-color: white;");

// The scrolling list under a screen's bar: rows stacked from the top without
// gaps, on a white page when `white`. An empty `scrollName` leaves the scroll
// area unnamed.
struct RowList {
  QScrollArea* scroll = nullptr;
  QWidget* rows = nullptr;
  QVBoxLayout* layout = nullptr;
};

inline RowList makeRowList(QWidget* parent, const QString& scrollName, const QString& rowsName, bool white) {
  RowList list;
  list.scroll = new QScrollArea(parent);
  if (!scrollName.isEmpty()) list.scroll->setObjectName(scrollName);
  list.scroll->setWidgetResizable(true);
  list.scroll->setFrameShape(QFrame::NoFrame);
  list.rows = new QWidget(list.scroll);
  list.rows->setObjectName(rowsName);
  if (white) list.rows->setStyleSheet(QStringLiteral("QWidget#%1 { background: white; }").arg(rowsName));
  list.layout = new QVBoxLayout(list.rows);
  list.layout->setAlignment(Qt::AlignTop);
  list.layout->setContentsMargins(0, 0, 0, 0);
  list.layout->setSpacing(0);
  list.scroll->setWidget(list.rows);
  return list;
}

// A bold summary line of the till movements: payment type, movement type and
// the amount with its currency.
inline QWidget* movementSummaryRow(QWidget* parent, const QString& name, const till::Summary& s) {
  return makeRow(parent, name,
                 {{qs(s.paymentTypeName), 2},
                  {qs(s.transactionTypeName), 2},
                  {qs(till::fixed2(s.amount) + " " + s.symbol), 1, Qt::AlignRight | Qt::AlignVCenter}},
                 true);
}

// A summary line of the sales: payment type, its share of `total` (in a cell
// named `shareName`) and the amount with its currency.
inline QWidget* paymentSummaryRow(QWidget* parent, const QString& name, const QString& shareName,
                                  const till::Summary& s, double total, bool bold) {
  return makeRow(parent, name,
                 {{qs(s.paymentTypeName), 2},
                  {QStringLiteral("%") + qs(till::share(s.amount, total)), 2, Qt::AlignLeft | Qt::AlignVCenter, shareName},
                  {qs(till::fixed2(s.amount) + " " + s.symbol), 1, Qt::AlignRight | Qt::AlignVCenter}},
                 bold);
}

}  // namespace tillrows
