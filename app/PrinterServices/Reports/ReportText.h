// Number and column texts of the report slips.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace reportslip {

// `decimals` digits after a point, no grouping, "-" before a negative value
// (never "-0.00"). Rounded on the double's exact value, an exact half away
// from zero: 0.125 gives "0.13", while 1.005 (held as 1.00499999...) gives
// "1.00". A magnitude of 1e21 or more prints in the shortest exponent form
// ("1e+21"); NaN prints "NaN" and the infinities "Infinity", "-Infinity".
std::string fixed(double value, int decimals = 2);

// The number of characters (code points) of a UTF-8 text.
std::size_t charCount(std::string_view utf8);
// Filled with blanks on the right up to `width` characters; a longer text
// stays whole.
std::string padRight(std::string_view utf8, std::size_t width);
// The first `count` characters.
std::string firstChars(std::string_view utf8, std::size_t count);

}  // namespace reportslip
