// The 80 mm layout that the e-bill and the e-invoice share: pictures, the
// document's title, the issuing company, "SAYIN" and the buyer, the
// document's numbers and dates, the item, totals and note lines, feed 1 and a
// partial cut. Every text of the document is folded and upper-cased; from
// the title on the slip prints in font B. No beep.
#pragma once

#include "Models/EDocument/EDocument.h"
#include "platform/escpos/Generator.h"

namespace edocslip {

enum class Kind {
  bill,     // the QR code is a text encoded on the printer; the logo a column image
  invoice,  // the QR code and the logo are Base64 pictures printed as rasters
};

// Never throws for a picture: one that cannot be built is left out (or, for
// the rasters, replaced by the empty line of the logo conversion).
escpos::Bytes build(const EDocument& doc, Kind kind);

}  // namespace edocslip
