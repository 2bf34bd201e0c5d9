// Rows of the till screens' lists: a row of plain-text cells with relative
// widths, a bold title, and the shared backgrounds (blue bar, the 12 % shade
// of every other row, white); the screens' bar and their animated scrolling.
#pragma once

#include <QEasingCurve>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QString>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "Data/Money.h"
#include "Data/SlipText.h"
#include "Data/TillFigures.h"
#include "Models/CaseTransaction/Summary.h"
#include "Models/Payment/Payment.h"
#include "ui/AppBar.h"
#include "ui/Navigator.h"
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

// The line a till page shows when there is nothing to list ("hareket_yok"):
// centred, in the secondary text colour, with room around it.
inline void styleNoData(QLabel* l, double size) {
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignCenter);
  l->setWordWrap(true);
  l->setContentsMargins(16, 24, 16, 24);
  l->setStyleSheet(QStringLiteral("color: #616161; background: transparent;"));
  QFont f = l->font();
  f.setPointSizeF(size);
  l->setFont(f);
}

inline const QString kBlueBar = QStringLiteral("background-color: #2196F3; color: white;");
inline const QString kShade = QStringLiteral("background-color: rgba(0, 0, 0, 31);");  // black at 12 %
inline const QString kWhite = QStringLiteral("background-color: white;");

// The head of a list's section, added to `layout`: its title `titleName`
// and the row of column titles `headerName`, both on the blue bar.
inline void addSectionHead(QVBoxLayout* layout, QWidget* parent, const QString& titleName,
                           const QString& title, double size, const QString& headerName,
                           const std::vector<Cell>& header) {
  QLabel* t = titleLabel(parent, titleName, title, size);
  t->setStyleSheet(kBlueBar);
  layout->addWidget(t);
  layout->addWidget(makeRow(parent, headerName, header, false, kBlueBar));
}

// The bar of a till screen named `barName`: the back button `backName` and
// the plain-text title `titleName` over the spare width. The screen styles
// and connects them and adds its buttons to row().
// A till screen's bar: the app's one app bar, named `barName`, with its back
// arrow and title named as given.
struct Bar {
  AppBar* widget = nullptr;
  QToolButton* back = nullptr;
  QLabel* title = nullptr;
  QHBoxLayout* row() const { return widget->row(); }
};

inline Bar makeBar(QWidget* parent, const QString& barName, const QString& backName,
                   const QString& titleName) {
  auto* widget = new AppBar(parent, barName, QString(), backName, titleName);
  return Bar{widget, widget->back(), widget->title()};
}

// The column of a till screen (no margins, no spacing) topped by its bar
// `<prefix>Bar` (title `<prefix>Title`), whose back button closes the page.
struct Frame {
  QVBoxLayout* column = nullptr;
  Bar bar;
};

inline Frame makeFrame(Page* page, const QString& prefix, const QString& backName) {
  Frame f;
  f.column = new QVBoxLayout(page);
  f.column->setContentsMargins(0, 0, 0, 0);
  f.column->setSpacing(0);
  f.bar = makeBar(page, prefix + QStringLiteral("Bar"), backName, prefix + QStringLiteral("Title"));
  QObject::connect(f.bar.back, &QToolButton::clicked, page, [page] { page->back(); });
  f.column->addWidget(f.bar.widget);
  return f;
}

// Scrolls the list to its end or its top over 200 ms.
inline void scrollTo(QScrollArea* scroll, bool end, QObject* owner) {
  QScrollBar* bar = scroll->verticalScrollBar();
  auto* anim = new QPropertyAnimation(bar, "value", owner);
  anim->setDuration(200);
  anim->setEasingCurve(QEasingCurve::InOutCubic);
  anim->setStartValue(bar->value());
  anim->setEndValue(end ? bar->maximum() : bar->minimum());
  anim->start(QAbstractAnimation::DeleteWhenStopped);
}

// A sale's amount as the sales lists show it: the money text with its
// currency sign.
inline std::string paymentAmount(const Payment& p) {
  return money::text(p.amount, p.currencyTypeSymbol.value_or(std::string()));
}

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
                  {qs(money::text(s.amount, s.symbol)), 1, Qt::AlignRight | Qt::AlignVCenter}},
                 true);
}

// A summary line of the sales: payment type, its share of `total` (in a cell
// named `shareName`) and the amount with its currency.
inline QWidget* paymentSummaryRow(QWidget* parent, const QString& name, const QString& shareName,
                                  const till::Summary& s, double total, bool bold) {
  return makeRow(parent, name,
                 {{qs(s.paymentTypeName), 2},
                  {QStringLiteral("%") + qs(till::share(s.amount, total)), 2,
                   Qt::AlignLeft | Qt::AlignVCenter, shareName},
                  {qs(money::text(s.amount, s.symbol)), 1, Qt::AlignRight | Qt::AlignVCenter}},
                 bold);
}

// The sales' total line: "toplam", 100 % and the total (in a cell named
// `valueName`).
inline QWidget* totalRow(QWidget* parent, const QString& name, const QString& label, const QString& valueName,
                         double total, bool bold) {
  return makeRow(parent, name,
                 {{label, 2},
                  {QStringLiteral("%100"), 2},
                  {qs(till::fixed2(total)), 1, Qt::AlignRight | Qt::AlignVCenter, valueName}},
                 bold);
}

}  // namespace tillrows
