/*
 * Turns the announcement list into keyed rows in one pass, counting how often each id has come up
 * so that a repeated id still gets a distinct key.
 */
#include "Data/AnnouncementRows.h"

#include <unordered_map>

#include "Utulity/CustomDateTimeConvert.h"

namespace announcements {

std::vector<KeyedEntry> entryRows(const std::vector<Announcement>& list, bool loaded) {
  std::vector<KeyedEntry> rows;
  // Before an answer arrives the result has no rows at all, so the "none" line cannot show while
  // loading.
  if (list.empty()) {
    if (loaded) {
      EntryRow none;
      none.none = true;
      rows.push_back({QStringLiteral("none"), std::move(none)});
    }
    return rows;
  }
  rows.reserve(list.size());
  std::unordered_map<std::int64_t, int> seen;
  for (std::size_t i = 0; i < list.size(); ++i) {
    const Announcement& a = list[i];
    QString key = QStringLiteral("announcement:%1").arg(a.id);
    // The first id 7 keeps "announcement:7", the second becomes "announcement:7#2".
    if (const int n = ++seen[a.id]; n > 1) key += QStringLiteral("#%1").arg(n);
    EntryRow r;
    r.index = static_cast<int>(i);
    r.id = a.id;
    r.title = QString::fromStdString(a.title);
    r.date = QString::fromStdString(DateToString(a.createDate));
    r.isRead = a.isRead;
    r.dividerAbove = i > 0;
    rows.push_back({std::move(key), std::move(r)});
  }
  return rows;
}

}  // namespace announcements
