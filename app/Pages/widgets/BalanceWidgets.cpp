/*
 * Provides the parts of the balance pages: tappable rows, a filter grid that follows the page
 * width, and the list and print handling of ListPage. A subclass fills filterGrid_, filterCells_
 * and print_; resizing and printing then work on those members, so they must be set before either
 * happens.
 */
#include "Pages/widgets/BalanceWidgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "Pages/widgets/ReadAnswer.h"
#include "Pages/widgets/ScrolledBody.h"
#include "localization/AppLocalizations.h"
#include "style/Palette.h"
#include "style/Theme.h"
#include "ui/ClearLayout.h"
#include "ui/Dialogs.h"
#include "ui/Navigator.h"
#include "ui/Qs.h"
#include "ui/Spawn.h"

namespace balanceui {

// Counts as a tap only if the left button is let go inside the row, so dragging off the row
// cancels it.
void TapRow::mouseReleaseEvent(QMouseEvent* e) {
  QFrame::mouseReleaseEvent(e);
  if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT tapped();
}

// Each limit belongs to the class above it: 575 gives 0 and 576 gives 1.
int widthClassOf(int width) {
  if (width < 576) return 0;
  if (width < 768) return 1;
  if (width < 992) return 2;
  if (width < 1200) return 3;
  return 4;
}

// Takes the cells off the grid, without deleting them, and places them afresh. With spans 6, 4 and
// 4 the first two fill columns 0 to 9; the third would reach 14, over 12, and starts the next
// line. widthClass must be 0 to 4, as it indexes spans.
void placeCells(QGridLayout* grid, const std::vector<GridCell>& cells, int widthClass) {
  for (const GridCell& c : cells) grid->removeWidget(c.widget);
  int row = 0, col = 0;
  for (const GridCell& c : cells) {
    const int span = c.spans[widthClass];
    if (col + span > 12) {
      ++row;
      col = 0;
    }
    grid->addWidget(c.widget, row, col, 1, span);
    col += span;
  }
  // Equal stretch makes a span a true share of the width, so 6 is half.
  for (int c = 0; c < 12; ++c) grid->setColumnStretch(c, 1);
}

QWidget* labelledCell(QWidget* parent, const QString& label, QWidget* field) {
  auto* cell = new QWidget(parent);
  auto* v = new QVBoxLayout(cell);
  v->setContentsMargins(0, 0, 0, 0);
  v->addWidget(new QLabel(label, cell));
  v->addWidget(field);
  return cell;
}

void addCells(QHBoxLayout* layout, QWidget* row, const std::vector<Cell>& cells) {
  for (const Cell& c : cells) {
    auto* l = new QLabel(c.text, row);
    l->setObjectName(QString::fromLatin1(c.name));
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setAlignment((c.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    if (c.bold) {
      QFont f = l->font();
      f.setBold(true);
      l->setFont(f);
    }
    layout->addWidget(l, c.weight);
  }
}

QFrame* makeRow(QWidget* parent, const QString& name, const QString& style, bool tappable) {
  QFrame* row = tappable ? new TapRow(parent) : new QFrame(parent);
  row->setObjectName(name);
  row->setAttribute(Qt::WA_StyledBackground, true);
  row->setStyleSheet(style);
  if (tappable) row->setMinimumHeight(theme::kMinRow);  // a finger-high row to tap
  return row;
}

QString headerStyle() {
  return QStringLiteral("background-color: %1; color: white;").arg(palette::css(palette::primary()));
}

// Index 0 is grey, 1 white, 2 grey again.
QString rowStyle(int index) {
  return index % 2 == 1 ? QStringLiteral("background-color: white; color: black;")
                        : QStringLiteral("background-color: #EEEEEE; color: black;");
}

void ListPage::startSearch() {
  ui::spawn(this, Search(), searchWhere_);
}

void ListPage::resizeEvent(QResizeEvent* e) {
  Page::resizeEvent(e);
  // widthClass_ starts at -1, which matches no class, so the first resize lays the filters out if
  // nothing has yet.
  if (widthClassOf(e->size().width()) != widthClass_) placeFilters();
}

void ListPage::placeFilters() {
  widthClass_ = widthClassOf(width());
  placeCells(filterGrid_, filterCells_, widthClass_);
}

void ListPage::addList(QVBoxLayout* column, const QString& name) {
  const scrolled::Body body = scrolled::addBody(column, this);
  list_ = body.widget;
  list_->setObjectName(name);
  listLayout_ = body.rows;
  listLayout_->setContentsMargins(0, 0, 0, 0);
  listLayout_->setSpacing(0);
}

void ListPage::clearList() {
  ui::clearLayout(listLayout_, ui::Old::Detached);
}

QCoro::Task<> ListPage::requestPrint(RestApi::Body body, std::string path) {
  if (printing_) co_return;
  // Set before the first wait, so a second call made meanwhile returns at once.
  printing_ = true;
  print_->setEnabled(false);
  ApiResult r = co_await RestApi().post(std::move(body), std::move(path), this);
  // Released before a refusal is shown, so the icon already works again while that message is up.
  printing_ = false;
  print_->setEnabled(true);
  co_await answer::refused(r, this);
}

}  // namespace balanceui
