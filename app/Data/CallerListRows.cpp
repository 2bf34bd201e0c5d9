/*
 * Copies calls, history entries and devices into plain row structs, in list order and without
 * filtering, so a row's index is also the place of its record in the source vector.
 */
#include "Data/CallerListRows.h"

#include "Data/CallerRules.h"

namespace callers {

std::vector<CallRow> callRows(const std::vector<Customers>& calls) {
  std::vector<CallRow> rows;
  rows.reserve(calls.size());
  for (std::size_t i = 0; i < calls.size(); ++i) {
    const Customers& call = calls[i];
    rows.push_back({static_cast<int>(i), QString::fromStdString(callerLine(call)),
                    QString::fromStdString(selectedAddress(call)), lastOrderChips(call)});
  }
  return rows;
}

std::vector<HistoryRow> historyRows(const std::vector<CallerLogs>& logs) {
  std::vector<HistoryRow> rows;
  rows.reserve(logs.size());
  for (std::size_t i = 0; i < logs.size(); ++i) {
    const CallerLogs& call = logs[i];
    rows.push_back({static_cast<int>(i), QString::fromStdString(call.number),
                    QString::fromStdString(historySubtitle(call)), call.customerID, call.name});
  }
  return rows;
}

std::vector<DeviceRow> deviceRows(const std::vector<CallerIdGroup>& devices) {
  std::vector<DeviceRow> rows;
  rows.reserve(devices.size());
  for (std::size_t i = 0; i < devices.size(); ++i) {
    const CallerIdGroup& d = devices[i];
    // The braces fill DeviceRow in its field order; all three texts are QStrings, so a swapped
    // pair would still compile.
    rows.push_back({static_cast<int>(i), QString::fromStdString(d.name), QString::fromStdString(d.typeName),
                    QString::fromStdString(d.ncid)});
  }
  return rows;
}

// When the first call is removed, the second takes over key "0"; only the row's content tells that
// it changed.
QString rowKey(int index) {
  return QString::number(index);
}

}  // namespace callers
