// The kitchen display's summary column as rows of data, without widgets: one
// box per summary key (the cancelled checks of a vendor type, or the pending
// lines of a category), keyed by that key, with the lines it lists.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

#include "Data/Kitchen.h"
#include "Models/KitchenDisplay.h"

namespace kitchen {

struct SummaryLine {
  // What stands at the right of the line: a search mark (a cancelled table),
  // a search button (another cancelled check; `opens` the package check of
  // `checkId`), or the total still to prepare.
  enum class Right { Mark, Button, Total };
  QString text;
  Right right = Right::Total;
  QString total;  // Right::Total: "<count> x <service type>"
  bool opens = false;
  std::int64_t checkId = 0;
  bool operator==(const SummaryLine&) const = default;
};

struct SummaryBoxRow {
  QString key;    // the summary key (the box's "key" property)
  QString title;  // without the count
  bool cancelled = false;
  std::vector<SummaryLine> lines;
  bool operator==(const SummaryBoxRow&) const = default;
};

// The boxes of `keys` in order.
std::vector<SummaryBoxRow> summaryBoxes(const KitchenDisplay& display, const std::vector<OrderItem>& items,
                                        const std::vector<std::string>& keys);

}  // namespace kitchen
