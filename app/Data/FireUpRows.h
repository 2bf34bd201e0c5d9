// The fire-up page's cards as rows of data, without widgets: one per table
// of the answer, keyed by the table (a second card of the same table gets a
// key of its own), equal when everything the card shows and acts on is.
#pragma once

#include <QString>
#include <vector>

#include "Models/FireUp.h"

namespace fireup {

struct TableRow {
  FireUpTable table;
  bool operator==(const TableRow& other) const;
};

struct KeyedTable {
  QString key;  // "table:<id>", then "table:<id>#2" for a repeat
  TableRow row;
};
std::vector<KeyedTable> tableRows(const std::vector<FireUpTable>& tables);

}  // namespace fireup
