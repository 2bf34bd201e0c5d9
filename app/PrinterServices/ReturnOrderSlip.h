// The cancel slip of returned items ("ReturnOrder" jobs): one slip per
// printer of each print order, on 80 mm paper, telling the kitchen or bar
// which items of an order were taken back.
#pragma once

#include <string>
#include <vector>

#include "Models/Print/PrintOrder.h"
#include "PrinterServices/JobBuilders.h"
#include "platform/escpos/Generator.h"

// The slip's bytes: a 450 ms beep; the printer's name; the title and order
// number; the table; the order's time and user; a rule; a bold row per item
// (quantity, unit, category and name) with its set-menu entries and note;
// the title again; feed 2 and a partial cut.
escpos::Bytes returnOrderSlip(const PrintOrder& order);

// "5.3.2024 09:05": day, month and year without leading zeros, then the hour
// and minute of two digits each.
std::string returnOrderTime(const LocalDateTime& time);

class ReturnOrderJob final : public JobBuilder {
 public:
  // For every print order and every printer position of its address list
  // (the positions 0 to n−1, n being the number of non-empty entries): the
  // slip, network when `printerConnectionType` is 2 (entry j, or the user's
  // own printer for an empty entry), else USB (entry j of the device names,
  // up to any colon); 5 s connect time-out; closed after a good connect.
  QCoro::Task<void> print(JobPrinting& printing) override;
};

// The address or device-name list split at commas; empty entries keep
// their places ("a,,b" gives "a", "", "b"; "" gives nothing).
std::vector<std::string> splitList(const std::string& text);
