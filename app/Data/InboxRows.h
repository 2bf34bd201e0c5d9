// The message inbox's rows as data, without widgets: one row per message in
// answer order, each keyed by its message's id (a repeat of an id gets a key
// of its own) and followed by the line under it.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "Models/Message.h"

namespace inbox {

struct MessageRow {
  bool line = false;  // the line under a message, no message
  int index = 0;      // the message's place in the list (its envelope's "row")
  std::int64_t id = 0;
  QString date;
  QString sender;
  QString subject;
  bool isRead = false;
  bool operator==(const MessageRow&) const = default;
};

struct KeyedRow {
  QString key;  // "message:<id>" and "line:<id>" ("#2" and on for a repeated id)
  MessageRow row;
};
// The rows for `list`.
std::vector<KeyedRow> messageRows(const std::vector<Message>& list);

}  // namespace inbox
