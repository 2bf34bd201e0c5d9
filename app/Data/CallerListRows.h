// The caller lists' rows as data, without widgets (the incoming calls, the
// call history, the caller-ID devices): what each row shows and acts on, for
// the keyed-rows list. A row's key is its place in its list: a call or a
// device has no id of its own, the rows' object names carry their place, and
// a row's buttons act on the call at that place when tapped.
#pragma once

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "Data/CallerRules.h"
#include "Models/CallerLogs.h"
#include "Models/Customers.h"

namespace callers {

// One row of the incoming calls.
struct CallRow {
  int index = 0;  // the place in the list (object names, "callerOrder_<i>")
  QString line;   // the caller and the line ("callerLine_<i>")
  QString address;
  std::vector<Chip> chips;
  bool operator==(const CallRow&) const = default;
};
std::vector<CallRow> callRows(const std::vector<Customers>& calls);

// One row of the call history.
struct HistoryRow {
  int index = 0;  // the place in the list (object names, "callerHistoryOrder_<i>")
  QString number;
  QString subtitle;
  std::int64_t customerId = 0;  // what the tick opens
  std::string name;
  bool operator==(const HistoryRow&) const = default;
};
std::vector<HistoryRow> historyRows(const std::vector<CallerLogs>& logs);

// One card of the caller-ID devices.
struct DeviceRow {
  int index = 0;  // the place in the list (object names, "callerDeviceTest_<i>")
  QString name;
  QString typeName;
  QString ncid;
  bool operator==(const DeviceRow&) const = default;
};
std::vector<DeviceRow> deviceRows(const std::vector<CallerIdGroup>& devices);

// The key of the row at `index`.
QString rowKey(int index);

}  // namespace callers
