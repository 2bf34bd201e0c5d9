#include "Data/FireUpRows.h"

#include <unordered_map>

namespace fireup {

namespace {

bool sameCategory(const FireUpCategory& a, const FireUpCategory& b) {
  if (a.id != b.id || a.name != b.name || a.fireUp.size() != b.fireUp.size()) return false;
  for (std::size_t i = 0; i < a.fireUp.size(); ++i)
    if (a.fireUp[i].toJson() != b.fireUp[i].toJson()) return false;
  return true;
}

}  // namespace

bool TableRow::operator==(const TableRow& other) const {
  const FireUpTable& a = table;
  const FireUpTable& b = other.table;
  if (a.tableID != b.tableID || a.tableName != b.tableName ||
      a.fireUpCategory.size() != b.fireUpCategory.size())
    return false;
  for (std::size_t i = 0; i < a.fireUpCategory.size(); ++i)
    if (!sameCategory(a.fireUpCategory[i], b.fireUpCategory[i])) return false;
  return true;
}

std::vector<KeyedTable> tableRows(const std::vector<FireUpTable>& tables) {
  std::vector<KeyedTable> rows;
  rows.reserve(tables.size());
  std::unordered_map<std::int64_t, int> seen;
  for (const FireUpTable& t : tables) {
    const int n = ++seen[t.tableID];
    QString key = QStringLiteral("table:%1").arg(t.tableID);
    if (n > 1) key += QStringLiteral("#%1").arg(n);
    rows.push_back({std::move(key), TableRow{t}});
  }
  return rows;
}

}  // namespace fireup
