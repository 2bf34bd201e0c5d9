// The customer bills of "Bill" print jobs, as complete ESC/POS slips: the
// standard bill (template 1), the mini bill (2) and the simple delivery bill
// (3), each on 58, 72 or 80 mm paper. A slip is built completely in memory;
// sending it is the bill job's matter (BillPrint.h).
//
// Every text from data or from the language files is folded for the printer
// (plain ASCII), so no language or currency sign can make a bill fail; money
// prints with two decimals at every width, and a money column is wide enough
// for its amounts.
#pragma once

#include <cstdint>
#include <vector>

#include "Models/Print/PrintOrder.h"
#include "Models/Print/Printer.h"
#include "platform/escpos/Generator.h"

namespace bills {

// The totals a bill prints, from the order and the job's service fee.
struct Totals {
  double items = 0;     // line amounts over three levels of lines
  double billSum = 0;   // items plus a positive service fee
  double hidden = 0;    // discounts (type 9) the check does not show
  double shown = 0;     // discounts (type 9 or 10) the check shows
  double payments = 0;  // every other payment line, open account included
  double printedTotal() const { return billSum - hidden; }
};
Totals totals(const PrintOrder& order, double serviceFee);

// The service fee's share of the items in percent, at most two decimals,
// without a trailing zero: 10 of 100 gives "10.0" (`withPoint`) or "10";
// a third gives "33.33". Empty when the items total is not above zero.
std::string feePercent(double fee, double items, bool withPoint);

// The item rows of the standard and mini bills: per line a priced row
// (name, quantity and unit, unit price, total), its extras, labels and note,
// then its sub-lines the same way. On 58 mm paper the rows have three
// columns: the quantity, its unit and the name, then unit price and total
// (see `itemColumns`), so that words and amounts stay whole.
escpos::Bytes orderitem(const std::vector<OrdersItem>& items, escpos::Generator& generator);
// Column widths of the item rows and their header on that paper.
std::vector<int> itemColumns(escpos::PaperSize paper);

// The item rows of the simple bill; each line's name is replaced by its
// folded form. `parentProductId` is 0 for the order's own lines.
escpos::Bytes printOrderItem(std::vector<OrdersItem>& items, escpos::Generator& generator,
                             std::int64_t parentProductId);

// Whole slips: reset, beep and logo, the layout, feed and partial cut.
// Throw when the order cannot be printed (no dateTime, a check id too long
// for the barcode, an unnamed VAT group). The standard bill writes a
// `minSlipY` of 0 back as 8.
escpos::Bytes standardBill(PrintOrder& order, const PrinterTask& job, escpos::PaperSize paper);
escpos::Bytes miniBill(PrintOrder& order, const PrinterTask& job, escpos::PaperSize paper);
escpos::Bytes simpleBill(PrintOrder& order, const PrinterTask& job, escpos::PaperSize paper);

}  // namespace bills
