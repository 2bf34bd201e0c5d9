/*
 * Builds the summary column in one pass over the keys and keeps no state between calls. The vendor
 * type of a key decides the route: a cancel tag lists the cancelled checks of its type, while a
 * type of 0 marks a category and lists its pending lines. Box order follows the keys, and a key
 * that matches nothing still gives a box, with no lines.
 */
#include "Data/KitchenSummaryRows.h"

#include "Data/OrderTotals.h"
#include "Utulity/CustomDateTimeConvert.h"

namespace kitchen {

namespace {

QString q(const std::string& s) {
  return QString::fromStdString(s);
}

}  // namespace

std::vector<SummaryBoxRow> summaryBoxes(const KitchenDisplay& display, const std::vector<OrderItem>& items,
                                        const std::vector<std::string>& keys) {
  std::vector<SummaryBoxRow> boxes;
  boxes.reserve(keys.size());
  for (const std::string& key : keys) {
    SummaryBoxRow box;
    box.key = q(key);
    box.title = q(summaryTitle(key));
    box.cancelled = box.title.contains(QStringLiteral("İPTAL"));
    const int cancelType = cancelVendorType(key);
    if (cancelType != 0) {
      for (const Checks& c : cancelledOf(display, key)) {
        SummaryLine line;
        if (cancelType == 1) {
          line.text = q(c.checkNo) + QLatin1Char(' ') + q(c.tableName);
          line.right = SummaryLine::Right::Mark;
        } else {
          if (cancelType == 4) {
            line.text = q(HourString(c.orderDate)) + QStringLiteral("\n#") + q(c.checkNo) + QLatin1Char(' ') +
                        q(c.tableName) + QLatin1Char('\n') + q(c.customerName);
            line.opens = true;
            line.checkId = c.id;
          } else {
            line.text = QStringLiteral("#") + q(c.checkNo) + QLatin1Char(' ') + q(c.tableName) +
                        QLatin1Char('\n') + q(c.customerName);
          }
          line.right = SummaryLine::Right::Button;
        }
        box.lines.push_back(std::move(line));
      }
    } else {
      // itemsOf returns its own vector, so the temporary Summary, which copies the items for this
      // key, need not outlive the call.
      for (const OrderItem& o : itemsOf(Summary{items, {}}, key)) {
        SummaryLine line;
        line.text = q(o.productName);
        line.right = SummaryLine::Right::Total;
        // Counted over the display, not read from the row: pending lines of 1 and 2 for one
        // product and service type share a row whose total is 3.
        line.total =
            q(ordertext::shortest(rowCount(display, o))) + QStringLiteral(" x ") + q(o.serviceTypeName);
        box.lines.push_back(std::move(line));
      }
    }
    boxes.push_back(std::move(box));
  }
  return boxes;
}

}  // namespace kitchen
