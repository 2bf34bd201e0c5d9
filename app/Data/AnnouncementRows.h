// The announcements list as rows of data, without widgets: "duyuru_yok" once
// a load answered an empty list, else one entry per announcement in answer
// order, each keyed by its id (a repeat of an id gets a key of its own).
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "Models/Announcement.h"

namespace announcements {

struct EntryRow {
  bool none = false;  // the "duyuru_yok" line, no announcement
  int index = 0;      // the place in the list (the envelope's "row")
  std::int64_t id = 0;
  QString title;
  QString date;
  bool isRead = false;
  bool dividerAbove = false;  // every entry but the first
  bool operator==(const EntryRow&) const = default;
};

struct KeyedEntry {
  QString key;  // "none", "announcement:<id>", "announcement:<id>#2"
  EntryRow row;
};
// The rows for `list`; `loaded`: a list answer has arrived.
std::vector<KeyedEntry> entryRows(const std::vector<Announcement>& list, bool loaded);

}  // namespace announcements
