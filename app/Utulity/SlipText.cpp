#include "Utulity/SlipText.h"

#include <charconv>
#include <cmath>
#include <regex>

#include <QByteArray>

#include "Utulity/RemoveSpecialCaharcter.h"

namespace slip {

std::string shortest(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buf[400];
  const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  std::string s(buf, res.ptr);
  if (s.find('.') == std::string::npos) s += ".0";
  return s;
}

std::string zeroCut(std::string_view text) {
  static const std::regex pattern(R"(([.]*0)(?!.*\d))");
  return std::regex_replace(std::string(text), pattern, "");
}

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
  return generator.text(RemoveSpecialCaharcter::remove(fallback),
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
  const auto decoded = QByteArray::fromBase64Encoding(QByteArray::fromRawData(
      picture->data(), static_cast<qsizetype>(picture->size())), QByteArray::AbortOnBase64DecodingErrors);
  if (!decoded) return fallbackText(fallback, generator);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(decoded.decoded.constData()),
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
  if (width < 1) throw std::invalid_argument("sentenceSeparation: the width must be at least 1");
  item.name = slip::upper(RemoveSpecialCaharcter::remove(item.name));
  item.serviceTypeName = slip::upper(RemoveSpecialCaharcter::remove(item.serviceTypeName));
  std::string nameText;
  if (item.isPrintCategory)
    nameText = slip::upper(RemoveSpecialCaharcter::remove(item.fullCategoryName)) + " / ";
  nameText += item.name;
  item.name = nameText;

  std::string prefix = item.parentID >= 1 ? " - " : "";
  prefix += slip::zeroCut(slip::shortest(item.quantity));
  prefix += ' ';
  prefix += item.serviceTypeName;
  prefix += ' ';

  escpos::Bytes out;
  const std::size_t w = static_cast<std::size_t>(width);
  for (std::size_t start = 0; start < nameText.size(); start += w) {
    std::string piece = nameText.substr(start, w);
    const auto first = piece.find_first_not_of(" \t\r\n\v\f");
    piece.erase(0, first == std::string::npos ? piece.size() : first);
    const std::string line =
        (start == 0 ? prefix : std::string(prefix.size(), ' ')) + piece;
    out += generator.text(line, styles);
  }
  return out;
}

}  // namespace Utulity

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
