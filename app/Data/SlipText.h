// Text helpers that the slip builders share: logos (Base64 PNG/JPEG) as
// raster bytes, the wrapped lines of a kitchen-slip item, the digits of a
// check's EAN-13 barcode, and the number formats they rely on.
//
// `Utulity` is a namespace here so that the app's other stateless helpers of
// that name can live in their own files.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Models/Checks.h"
#include "platform/escpos/Generator.h"

namespace Utulity {

// The picture as a centred raster image followed by one empty line, when the
// text is standard Base64 of a PNG (it starts with "iVBOR") or of a JPEG (it
// starts with "/9j/4") that decodes. Anything else (no text, a data-URL
// header, broken Base64 or picture) gives the fallback text instead, folded
// for the printer, bold, centred, three times high and wide. Never throws.
escpos::Bytes base_64_to_byte(const std::optional<std::string>& picture, std::string_view fallback,
                              escpos::Generator& generator);

// One order item of a kitchen slip as lines of the given style. The item's
// `name` and `serviceTypeName` are folded and upper-cased in place, and `name`
// becomes the printed name text (category, " / ", name when the item prints
// its category). The first line is the prefix (" - " for a sub-line, the
// quantity without a trailing ".0", the service type, a blank) and the first
// words of the name; the name wraps at word boundaries within `width`
// characters and within the printed line beside the prefix, each further line
// indented under the name (only a word longer than that is cut). A prefix
// that leaves less than six characters of the line prints on its own and the
// name follows under it. An empty name gives no line. Throws
// std::invalid_argument for width < 1.
escpos::Bytes sentenceSeparation(OrdersItem& item, int width, escpos::Generator& generator,
                                 const escpos::Style& styles);
// The same for a member of a set (or any line under another item): `lead`
// (blanks) goes in front of every line, and `member` gives the " - " mark
// whatever the item's `parentID` says.
escpos::Bytes sentenceSeparation(OrdersItem& item, int width, escpos::Generator& generator,
                                 const escpos::Style& styles, std::string_view lead, bool member);

}  // namespace Utulity

// The twelve (or more) digits from which a check's EAN-13 barcode is printed:
// the text padded on the left with "0" to 12 characters, one integer per
// character. A longer text is not cut.
struct NumberToList {
  class FormatError final : public std::invalid_argument {
   public:
    using std::invalid_argument::invalid_argument;
  };
  // Throws FormatError when a character is not a decimal digit.
  static std::vector<int> toList(std::string_view number);
};

namespace slip {

// The shortest decimal text that reads back as the same value, always with a
// point and at least one digit after it: 2 → "2.0", 0.5 → "0.5".
std::string shortest(double value);

// Drops a final "0" together with the points directly before it when no
// digit follows: "2.0" → "2", "10.0" → "10", "12.50" → "12.5", "12.34" stays.
std::string zeroCut(std::string_view text);

// ASCII letters to capitals; other bytes stay.
std::string upper(std::string_view text);

// Fixed-point text with exactly `decimals` decimals (0 to 9), rounded from
// the exact value with a half away from zero: fixed(12.25, 1) → "12.3",
// fixed(0.125, 2) → "0.13", fixed(-3, 2) → "-3.00". A value that is not
// finite prints as zero; a result of zero never carries a minus sign.
std::string fixed(double value, int decimals);

// Spaces added on the right (padRight) or the left (padLeft) up to `width`
// characters; a longer text stays whole.
std::string padRight(std::string_view text, std::size_t width);
std::string padLeft(std::string_view text, std::size_t width);

}  // namespace slip
