#include "Data/InboxRows.h"

#include <unordered_map>

#include "Utulity/CustomDateTimeConvert.h"

namespace inbox {

std::vector<KeyedRow> messageRows(const std::vector<Message>& list) {
  std::vector<KeyedRow> rows;
  rows.reserve(2 * list.size());
  std::unordered_map<std::int64_t, int> seen;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Message& m = list[i];
    QString id = QString::number(m.id);
    if (const int n = ++seen[m.id]; n > 1) id += QStringLiteral("#%1").arg(n);
    MessageRow r;
    r.index = static_cast<int>(i);
    r.id = m.id;
    r.date = QString::fromStdString(DateToString(m.createDate));
    r.sender = QString::fromStdString(m.sendUserName);
    r.subject = QString::fromStdString(m.subject);
    r.isRead = m.isRead;
    rows.push_back({QStringLiteral("message:") + id, std::move(r)});
    MessageRow line;
    line.line = true;
    line.id = m.id;
    rows.push_back({QStringLiteral("line:") + id, std::move(line)});
  }
  return rows;
}

}  // namespace inbox
