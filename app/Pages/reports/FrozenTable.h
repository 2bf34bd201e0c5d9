// A read-only report table whose first column and header row stay in place
// while the rest scrolls both ways: the first column is the table's row
// header, its heading sits in the corner.
//
//   auto* t = reportui::frozenTable(this, "tillTable", {"Name", 100}, header, names, rows);
#pragma once

#include <QString>
#include <QTableWidget>
#include <vector>

#include "Models/Reports/PerformanceReportView.h"

namespace reportui {

struct FrozenSizes {
  int firstWidth = 150;
  int rowHeight = 30;
  int headerHeight = 30;
};

// `header` and each row hold the scrolling cells; a row may be longer than
// the header (its extra cells get columns of their own, without heading).
QTableWidget* frozenTable(QWidget* parent, const QString& name, const perfreport::Cell& corner,
                          const std::vector<perfreport::Cell>& header,
                          const std::vector<QString>& firstColumn,
                          const std::vector<std::vector<perfreport::Cell>>& rows, const FrozenSizes& sizes,
                          const std::vector<bool>& boldRows = {});
// The corner's heading.
QString cornerText(const QTableWidget* t);

}  // namespace reportui
