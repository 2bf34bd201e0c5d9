// The kitchen slips of "Order" print jobs: what the kitchen or the bar has
// to prepare for one order, in seven variants by paper width and type size
// (Small, Medium, Large on 80 and 72 mm; Small on 58 mm). A slip is built
// completely in memory; sending it is the order job's matter (OrderPrint.h).
#pragma once

#include <string>

#include "Models/Print/PrintOrder.h"
#include "platform/escpos/Generator.h"

namespace kitchen {

enum class Variant { small58, small72, medium72, large72, small80, medium80, large80 };

// The variant of an order: `printerColumnSizeID` 1 is 58 mm (always Small),
// 3 is 72 mm, anything else 80 mm; `fontType` 1, 2, 3 is Small, Medium,
// Large, anything else Small.
Variant variantOf(const PrintOrder& order);
escpos::PaperSize paperOf(Variant v);
// What heads the slip between its dashes: the table's name, or for an order
// without a table "Paket" (a customer, an address or a platform) or "Hızlı
// Satış", then " #" and its check number (its order number when it has none).
std::string orderHeading(const PrintOrder& order);
const char* nameOf(Variant v);

// The whole slip: reset, a 450 ms beep, the order's lines, feed `minSlipY`
// and a partial cut. Item names and service types are folded and
// upper-cased in the order. Throws when the order has no dateTime.
escpos::Bytes slip(PrintOrder& order, Variant v);

}  // namespace kitchen
