/*
 * Builds a read-only table whose first column and header row stay in view while the rest scrolls.
 * It does so with the headers of QTableWidget: the first column's texts are vertical header items,
 * and the corner text is a label laid over the table's corner. cornerText finds that label again
 * by its object name, so the name must be the same in both functions.
 */
#include "Pages/reports/FrozenTable.h"

#include <QHeaderView>
#include <QLabel>

namespace reportui {

QTableWidget* frozenTable(QWidget* parent, const QString& name, const perfreport::Cell& corner,
                          const std::vector<perfreport::Cell>& header,
                          const std::vector<QString>& firstColumn,
                          const std::vector<std::vector<perfreport::Cell>>& rows, const FrozenSizes& sizes,
                          const std::vector<bool>& boldRows) {
  auto* t = new QTableWidget(parent);
  t->setObjectName(name);
  t->setEditTriggers(QAbstractItemView::NoEditTriggers);
  t->setSelectionMode(QAbstractItemView::NoSelection);
  t->setShowGrid(false);
  // Header texts stand as far in as the cell texts under them; the header's
  // corner and the room beside and under the sections share the table's look.
  t->setStyleSheet(QStringLiteral(
      "QTableWidget { background: white; } QTableWidget::item { border-bottom: 0.5px solid rgba(0,0,0,138);"
      " padding-left: 5px; padding-right: 5px; } QHeaderView { background: white; }"
      " QHeaderView::section:horizontal { background: #F5F5F5; border: none;"
      " border-bottom: 1px solid rgba(0,0,0,138); padding-left: 5px; padding-right: 5px; }"
      " QHeaderView::section:vertical { background: #F5F5F5; border: none;"
      " border-bottom: 0.5px solid rgba(0,0,0,138); padding-left: 5px; padding-right: 5px; }"
      " QTableCornerButton::section { background: #F5F5F5; border: none;"
      " border-bottom: 1px solid rgba(0,0,0,138); }"));
  // The widest of the header and the rows sets the column count, so no cell is dropped. A column
  // without a header gets an empty one, and a short row leaves its last cells blank.
  std::size_t columns = header.size();
  for (const auto& r : rows) columns = std::max(columns, r.size());
  t->setColumnCount(static_cast<int>(columns));
  t->setRowCount(static_cast<int>(rows.size()));
  QFont bold = t->font();
  bold.setBold(true);
  for (std::size_t c = 0; c < columns; ++c) {
    auto* h = new QTableWidgetItem(c < header.size() ? header[c].text : QString());
    h->setFont(bold);
    const bool right = c < header.size() && header[c].right;
    h->setTextAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom);
    t->setHorizontalHeaderItem(static_cast<int>(c), h);
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    auto* v = new QTableWidgetItem(r < firstColumn.size() ? firstColumn[r] : QString());
    v->setTextAlignment(Qt::AlignLeft | Qt::AlignBottom);
    // boldRows may be shorter than the rows, or empty; rows beyond its end are normal.
    const bool isBold = r < boldRows.size() && boldRows[r];
    if (isBold) v->setFont(bold);
    t->setVerticalHeaderItem(static_cast<int>(r), v);
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      const perfreport::Cell& cell = rows[r][c];
      auto* item = new QTableWidgetItem(cell.text);
      item->setTextAlignment((cell.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom);
      if (isBold) item->setFont(bold);
      t->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
  }
  t->horizontalHeader()->setFixedHeight(sizes.headerHeight);
  t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  for (std::size_t c = 0; c < columns; ++c) {
    // A column is as wide as the largest width asked for by its header or cells: a header of 60
    // over cells of 80 and 50 gives 80.
    int w = c < header.size() ? header[c].width : 0;
    for (const auto& r : rows)
      if (c < r.size()) w = std::max(w, r[c].width);
    t->setColumnWidth(static_cast<int>(c), w);
  }
  t->verticalHeader()->setFixedWidth(sizes.firstWidth);
  t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  t->verticalHeader()->setDefaultSectionSize(sizes.rowHeight);
  t->verticalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignBottom);
  t->setCornerButtonEnabled(false);
  // QTableWidget has no text for its corner, so a label covers it. Header height and first column
  // width are both fixed above, so the label's place is set just once.
  auto* c = new QLabel(corner.text, t);
  c->setObjectName(QStringLiteral("frozenCorner"));
  c->setTextFormat(Qt::PlainText);
  c->setFont(bold);
  c->setAlignment((corner.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignBottom);
  c->setContentsMargins(5, 0, 5, 4);
  // The headers begin inside the table's frame, so the label is moved in by the frame's width.
  c->setGeometry(t->frameWidth(), t->frameWidth(), sizes.firstWidth, sizes.headerHeight);
  c->setAttribute(Qt::WA_TransparentForMouseEvents);
  c->raise();
  return t;
}

// Gives an empty string for a table that has no such label, for instance one not built by
// frozenTable.
QString cornerText(const QTableWidget* t) {
  const auto* c = t->findChild<QLabel*>(QStringLiteral("frozenCorner"));
  return c ? c->text() : QString();
}

}  // namespace reportui
