/*
 * Builds the text and printer bytes of a slip from numbers, pictures and order lines. The slip
 * functions are string helpers that keep no state between calls; sentenceSeparation() chains them,
 * writing the quantity with shortest(), trimming it with zeroCut() and raising the names with
 * upper(). base_64_to_byte() prints a picture, and each check it fails leads to the fallback text
 * instead of an error. NumberToList stands apart and splits a number into digits.
 */
#include "Data/SlipText.h"

#include <QByteArray>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <regex>

#include "Utulity/RemoveSpecialCaharcter.h"

namespace slip {

std::string shortest(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Fixed notation has no exponent, so the largest doubles need 309 digits and the smallest over
  // 320 characters; 400 holds both.
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string s(buf, res.ptr);
  if (s.find('.') == std::string::npos) s += ".0";
  return s;
}

// Cuts one last zero, with the point before it: "2.0" gives "2", "1.50" gives "1.5". The text
// needs a fraction, since "10" would give "1"; shortest() guarantees one for finite values.
std::string zeroCut(std::string_view text) {
  static const std::regex pattern(R"(([.]*0)(?!.*\d))");
  return std::regex_replace(std::string(text), pattern, "");
}

std::string fixed(double value, int decimals) {
  decimals = std::clamp(decimals, 0, 9);
  if (!std::isfinite(value)) value = 0;
  // The exact decimal expansion of the binary value, then rounded by hand:
  // a next digit of 5 or more goes up (an exact half, too).
  char buf[512];
  // 60 decimals keep the digit at index `decimals` (at most 9) present, and 309 whole digits still
  // fit the buffer. 0.125 to two decimals gives "0.13"; 2.675 is stored slightly below its half
  // and gives "2.67".
  std::snprintf(buf, sizeof buf, "%.60f", std::fabs(value));
  std::string digits(buf);
  const std::size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  std::string frac = digits.substr(point + 1);
  const bool up = frac[static_cast<std::size_t>(decimals)] >= '5';
  std::string kept = whole + frac.substr(0, static_cast<std::size_t>(decimals));
  // The carry runs through the digits without the point. 9.96 to one decimal: "99" turns to "00",
  // i passes the front, a '1' is put before it, and "100" is split again as "10.0".
  if (up) {
    int i = static_cast<int>(kept.size()) - 1;
    for (; i >= 0; --i) {
      if (kept[static_cast<std::size_t>(i)] == '9') {
        kept[static_cast<std::size_t>(i)] = '0';
      } else {
        ++kept[static_cast<std::size_t>(i)];
        break;
      }
    }
    if (i < 0) kept.insert(kept.begin(), '1');
  }
  const std::size_t wholeLen = kept.size() - static_cast<std::size_t>(decimals);
  std::string out = kept.substr(0, wholeLen);
  if (decimals > 0) out += "." + kept.substr(wholeLen);
  // A negative value that rounds to zero loses its sign: -0.004 to two decimals is "0.00".
  const bool zero = kept.find_first_not_of('0') == std::string::npos;
  if (value < 0 && !zero) out.insert(out.begin(), '-');
  return out;
}

// Width counts bytes, and longer text is returned uncut; the same holds for padLeft().
std::string padRight(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

std::string padLeft(std::string_view text, std::size_t width) {
  std::string out(text);
  if (out.size() < width) out.insert(0, width - out.size(), ' ');
  return out;
}

// Only a to z change; the bytes of multi-byte UTF-8 letters stay as they are.
std::string upper(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace slip

namespace Utulity {

namespace {

escpos::Bytes fallbackText(std::string_view fallback, escpos::Generator& generator) {
  return generator.paragraph(RemoveSpecialCaharcter::remove(fallback),
                             escpos::Style{}.aligned(escpos::Align::center).bolded().sized(3, 3));
}

}  // namespace

escpos::Bytes base_64_to_byte(const std::optional<std::string>& picture, std::string_view fallback,
                              escpos::Generator& generator) {
  if (!picture || picture->size() < 5) return fallbackText(fallback, generator);
  const std::string_view head = std::string_view(*picture).substr(0, 5);
  const bool png = head == "iVBOR";
  const bool jpeg = head == "/9j/4";
  if (!png && !jpeg) return fallbackText(fallback, generator);
  // fromRawData() borrows the picture's characters without a copy. The abort option makes a
  // foreign character fail the decoding; by default Qt would skip it and go on.
  const auto decoded = QByteArray::fromBase64Encoding(
      QByteArray::fromRawData(picture->data(), static_cast<qsizetype>(picture->size())),
      QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return fallbackText(fallback, generator);
  // A view into `decoded`, which must live until the image is decoded.
  const std::span<const std::uint8_t> bytes(
      reinterpret_cast<const std::uint8_t*>(decoded.decoded.constData()),
      static_cast<std::size_t>(decoded.decoded.size()));
  const auto image = png ? escpos::decodePng(bytes) : escpos::decodeJpeg(bytes);
  if (!image) return fallbackText(fallback, generator);
  try {
    escpos::Bytes out = generator.imageRaster(*image);
    out += generator.emptyLines(1);
    return out;
  } catch (const std::exception&) {
    return fallbackText(fallback, generator);
  }
}

escpos::Bytes sentenceSeparation(OrdersItem& item, int width, escpos::Generator& generator,
                                 const escpos::Style& styles) {
  return sentenceSeparation(item, width, generator, styles, {}, false);
}

// Changes `item`: its name comes back as printed, cleaned, in capitals and with the category in
// front if asked for, so a caller that needs the stored name keeps a copy. A blank name gives no
// bytes, but the item is changed all the same.
escpos::Bytes sentenceSeparation(OrdersItem& item, int width, escpos::Generator& generator,
                                 const escpos::Style& styles, std::string_view lead, bool member) {
  if (width < 1) throw std::invalid_argument("sentenceSeparation: the width must be at least 1");
  item.name = slip::upper(RemoveSpecialCaharcter::remove(item.name));
  item.serviceTypeName = slip::upper(RemoveSpecialCaharcter::remove(item.serviceTypeName));
  std::string nameText;
  if (item.isPrintCategory)
    nameText = slip::upper(RemoveSpecialCaharcter::remove(item.fullCategoryName)) + " / ";
  nameText += item.name;
  item.name = nameText;

  std::string prefix(lead);
  prefix += member || item.parentID >= 1 ? " - " : "";
  prefix += slip::zeroCut(slip::shortest(item.quantity));
  prefix += ' ';
  prefix += item.serviceTypeName;
  prefix += ' ';

  escpos::Bytes out;
  if (nameText.find_first_not_of(" \t\r\n") == std::string::npos) return out;
  // The name's words wrap within `width` characters, and within what the
  // printed line leaves beside the prefix, so that the printer never breaks
  // a word. A prefix that leaves too little room starts the name's lines
  // under it instead.
  const auto line = static_cast<std::size_t>(generator.charsPerLine(styles));
  std::size_t w = static_cast<std::size_t>(width);
  constexpr std::size_t kLeastName = 6;
  // With 24 characters to a line, a prefix of 18 leaves 6 and shares the line with the name; one
  // of 19 gets its own line.
  if (prefix.size() + kLeastName <= line) {
    w = std::min(w, line - prefix.size());
    const std::vector<std::string> pieces = escpos::wrapWords(nameText, w);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      std::string piece = pieces[i];
      // The prefix already ends in a space, so blanks at the front of the first piece go. For an
      // all-blank piece the search gives npos, and min() turns that into its full size.
      if (i == 0) piece.erase(0, std::min(piece.size(), piece.find_first_not_of(" \t")));
      out += generator.text((i == 0 ? prefix : std::string(prefix.size(), ' ')) + piece, styles);
    }
    return out;
  }
  const std::size_t indent = lead.size() + 2;
  out += generator.paragraph(prefix.substr(0, prefix.find_last_not_of(' ') + 1), styles, indent);
  // A line too narrow for the indent plus kLeastName is used in full without indent. The indent is
  // at least 2, so room == line below holds only in that case.
  const std::size_t room = line > indent + kLeastName ? line - indent : line;
  for (const std::string& piece : escpos::wrapWords(nameText, std::min(w, room)))
    out += generator.text((room == line ? std::string() : std::string(indent, ' ')) + piece, styles);
  return out;
}

}  // namespace Utulity

// Pads with leading zeros to 12 digits, so "123" gives nine zeros, then 1, 2, 3, and empty text
// gives twelve zeros; longer numbers keep all their digits. A sign, space or point throws
// FormatError.
std::vector<int> NumberToList::toList(std::string_view number) {
  std::string text(number);
  if (text.size() < 12) text.insert(0, 12 - text.size(), '0');
  std::vector<int> digits;
  digits.reserve(text.size());
  for (char c : text) {
    if (c < '0' || c > '9')
      throw FormatError("NumberToList: \"" + std::string(number) + "\" is not a decimal number");
    digits.push_back(c - '0');
  }
  return digits;
}
