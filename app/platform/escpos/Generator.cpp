/*
 * Turns receipt content into ESC/POS bytes; nothing is sent from here, the methods return the
 * bytes to send. The object remembers the font, size and reverse mode its earlier output has set,
 * and setStyles() leaves out size and reverse commands that would change nothing. The bytes must
 * therefore reach the printer in the order they were made, and reset() brings both sides back to
 * the same state. row() wraps text after encoding it to one byte per character, paragraph()
 * before.
 */
#include "platform/escpos/Generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/text/Utf8.h"

namespace escpos {

namespace {

constexpr std::uint8_t ESC = 0x1B;
constexpr std::uint8_t GS = 0x1D;
constexpr std::uint8_t FS = 0x1C;
constexpr std::uint8_t LF = 0x0A;
// Space left free before the next column starts, in dots.
constexpr double kColumnGap = 5;

bool isBlank(unsigned char b) {
  return b == ' ' || b == '\t' || b == '\r' || b == '\n';
}

// One line of a text being wrapped: [begin, end) of `data`, and where the
// rest starts. See wrapWords.
struct Piece {
  std::size_t begin, end, next;
};

// The line that starts at `pos` (which the caller has moved past the blanks
// of a broken line). Looks at no more than width + 1 bytes, so wrapping a
// whole text is linear in its length.
template <typename Ch>
Piece nextPiece(const Ch* data, std::size_t n, std::size_t pos, std::size_t width) {
  // Width 0 would never move on; with at least 1, each piece puts next beyond pos.
  width = std::max<std::size_t>(width, 1);
  const std::size_t limit = std::min(n, pos + width);
  for (std::size_t k = pos; k < limit; ++k)
    if (data[k] == '\n') return {pos, k, k + 1};
  if (n - pos <= width) return {pos, n, n};
  // The first character that is not blank: a break before it gives nothing.
  std::size_t first = pos;
  while (first < limit && isBlank(static_cast<unsigned char>(data[first]))) ++first;
  std::size_t cut = pos + width;  // data[cut] exists: n − pos > width
  // Walks back to the last blank that fits. "hello world" at width 8 starts from index 8, stops at
  // the blank at 5 and gives "hello"; at width 4 it finds no blank, so the word is split after
  // "hell". A blank exactly at cut counts, so a word that fills the width stays whole.
  std::size_t k = cut;
  while (k > first && !isBlank(static_cast<unsigned char>(data[k]))) --k;
  if (k > first) cut = k;  // a blank after a word: break there
  std::size_t end = cut;
  while (end > pos && isBlank(static_cast<unsigned char>(data[end - 1]))) --end;
  return {pos, end, cut};
}

// Moves past the blanks (line feeds too) that start a continuation.
template <typename Ch>
std::size_t skipBlanks(const Ch* data, std::size_t n, std::size_t pos) {
  while (pos < n && isBlank(static_cast<unsigned char>(data[pos]))) ++pos;
  return pos;
}

}  // namespace

// The view returned points into utf8 or into storage, so both must outlive it.
std::string_view boundedText(std::string_view utf8, std::string& storage) {
  if (utf8.size() <= kMaxTextBytes) return utf8;
  // Leaves room for the mark, so the result stays within kMaxTextBytes. A character that straddles
  // the cut is dropped whole.
  std::size_t cut = kMaxTextBytes - kCutMark.size();
  // Back to the first byte of a character (UTF-8 continuation bytes are 10xxxxxx).
  while (cut > 0 && (static_cast<unsigned char>(utf8[cut]) & 0xC0) == 0x80) --cut;
  storage.assign(utf8.substr(0, cut));
  storage += kCutMark;
  return storage;
}

std::optional<std::string_view> WordWrap::next() {
  if (pos_ >= text_.size()) return std::nullopt;
  const Piece p = nextPiece(text_.data(), text_.size(), pos_, width_);
  // Blanks at the break go, and so do further line feeds: an "a" and a "b" with two line feeds
  // between them give two lines, with no empty one.
  pos_ = skipBlanks(text_.data(), text_.size(), p.next);
  return text_.substr(p.begin, p.end - p.begin);
}

std::vector<std::string> wrapWords(std::string_view text, std::size_t width) {
  std::vector<std::string> lines;
  WordWrap wrap(text, width);
  while (auto line = wrap.next()) lines.emplace_back(*line);
  return lines;
}

PaperGeometry geometry(PaperSize paper) {
  switch (paper) {
    case PaperSize::mm58:
      return {372, 32, 42};
    case PaperSize::mm72:
      return {496, 48, 64};
    case PaperSize::mm80:
      return {558, 48, 64};
  }
  return {558, 48, 64};
}

PaperSize paperForColumnSizeId(int columnSizeId) {
  switch (columnSizeId) {
    case 1:
      return PaperSize::mm58;
    case 3:
      return PaperSize::mm72;
    default:
      return PaperSize::mm80;
  }
}

Generator::Generator(PaperSize paper) : paper_(paper), geo_(geometry(paper)) {}

int Generator::charsPerLine() const {
  return font_ == Font::b ? geo_.charsFontB : geo_.charsFontA;
}

int Generator::charsPerLine(const Style& style) const {
  const Font font = style.font.value_or(font_);
  const int chars = font == Font::b ? geo_.charsFontB : geo_.charsFontA;
  // Wide characters take several cells: 48 per line at width 5 gives 9. The inner max avoids
  // dividing by zero, the outer keeps at least one character.
  return std::max(1, chars / std::max(1, style.width));
}

// Gives one byte per character, which row() and positioned() rely on when they count bytes as
// printed width. A few characters are first replaced by look-alikes; then code points up to 0xFF
// keep their value (é is 0xE9) and higher ones, such as the euro sign, throw.
Bytes Generator::encode(std::string_view text) {
  Bytes out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const std::optional<char32_t> read = utf8::next(text, i);
    if (!read) throw GeneratorError("The text is not valid UTF-8");
    char32_t cp = *read;
    switch (cp) {
      case U'\u2019':  // right single quote
      case U'\u00B4':  // acute accent
        cp = U'\'';
        break;
      case U'\u00BB':  // right-pointing double angle quote
        cp = U'"';
        break;
      case U'\u00A0':  // no-break space
        cp = U' ';
        break;
      case U'\u2022':  // bullet
      case U'\u30FB':  // katakana middle dot
        cp = U'.';
        break;
      default:
        break;
    }
    if (cp > 0xFF) {
      char buf[64];
      std::snprintf(buf, sizeof buf, "The printer cannot print the character U+%04X",
                    static_cast<unsigned>(cp));
      throw GeneratorError(buf);
    }
    out.push_back(static_cast<std::uint8_t>(cp));
  }
  return out;
}

void Generator::checkSize(const Style& style) {
  if (style.height < 1 || style.height > 8 || style.width < 1 || style.width > 8)
    throw GeneratorError("Text size must be between 1..8");
}

Bytes Generator::reset() {
  // Matches the state the printer has after ESC @, so that the next setStyles() compares against
  // the right values.
  font_ = Font::a;
  height_ = 1;
  width_ = 1;
  reverse_ = false;
  return Bytes{ESC, '@'};
}

Bytes Generator::setStyles(const Style& style) {
  checkSize(style);
  Bytes out;
  const std::uint8_t align = style.align == Align::left ? '0' : style.align == Align::center ? '1' : '2';
  out += Bytes{ESC, 'a', align};
  out += Bytes{ESC, 'E', static_cast<std::uint8_t>(style.bold ? '1' : '0')};
  out += Bytes{ESC, '-', static_cast<std::uint8_t>(style.underline ? '1' : '0')};
  // Without a font in the style the last one set stays in force, also for the widths computed
  // later.
  if (style.font) {
    out += Bytes{ESC, 'M', static_cast<std::uint8_t>(*style.font == Font::b ? '1' : '0')};
    font_ = *style.font;
  }
  if (style.height != height_ || style.width != width_) {
    // Width goes in the high four bits and height in the low four, each less one: width 2 and
    // height 3 give 16 * 1 + 2 = 18.
    out += Bytes{GS, '!', static_cast<std::uint8_t>(16 * (style.width - 1) + (style.height - 1))};
    height_ = style.height;
    width_ = style.width;
  }
  if (style.reverse != reverse_) {
    out += Bytes{GS, 'B', static_cast<std::uint8_t>(style.reverse ? '1' : '0')};
    reverse_ = style.reverse;
  }
  // Ends the two-byte character mode, in which bytes above 0x7F could be read as halves of Kanji.
  out += Bytes{FS, '.'};
  return out;
}

Bytes Generator::text(std::string_view text, const Style& style) {
  std::string cut;
  const Bytes encoded = encode(boundedText(text, cut));  // refuse before anything is added
  Bytes out{ESC, '$', 0, 0};
  out += setStyles(style);
  out += encoded;
  out += LF;
  return out;
}

double Generator::edge(int gridColumn) const {
  if (gridColumn <= 0) return 0;
  // The paper is a grid of 12 columns: on 558 dots, column 6 starts at 6 * 46.5 - 1 = 278.
  return gridColumn * static_cast<double>(geo_.widthDots) / 12.0 - 1.0;
}

double Generator::charWidth(Font font, int widthMultiplier) const {
  const int chars = font == Font::b ? geo_.charsFontB : geo_.charsFontA;
  return static_cast<double>(geo_.widthDots) / chars * widthMultiplier;
}

Bytes Generator::positioned(const Bytes& encoded, const Style& style, int gridColumn, int span) {
  checkSize(style);
  const Font font = style.font.value_or(font_);
  const double from = edge(gridColumn);
  const double to = edge(gridColumn + span) - kColumnGap;
  const double textLen = static_cast<double>(encoded.size()) * charWidth(font, style.width);
  double pos = from;
  if (style.align == Align::right)
    pos = to - textLen;
  else if (style.align == Align::center)
    pos = from + (to - from) / 2 - textLen / 2;
  // Text wider than its column can push the start below 0, which the unsigned position cannot
  // express.
  if (pos < 0) pos = 0;
  // Five characters right-aligned in the right half of 558 dots, at 48 per line: to is 557 - 5 =
  // 552, textLen is 5 * 11.625 = 58.125, so pos 493.875 rounds to 494 and goes out low byte first
  // as 0xEE 0x01.
  const long p = std::lround(pos);
  Bytes out{ESC, '$', static_cast<std::uint8_t>(p & 0xFF), static_cast<std::uint8_t>((p >> 8) & 0xFF)};
  out += setStyles(style);
  out += encoded;
  return out;
}

Bytes Generator::paragraph(std::string_view text, const Style& style, std::size_t indent) {
  std::string cut;
  text = boundedText(text, cut);
  const auto line = static_cast<std::size_t>(charsPerLine(style));
  // At most half the line, so line - indent stays at least 1 even on a one-character line.
  indent = std::min(indent, line / 2);
  // WordWrap gives no line for empty text; this still prints one blank line.
  if (text.empty()) return this->text("", style);
  Bytes out;
  WordWrap wrap(text, line);
  bool first = true;
  while (auto piece = wrap.next()) {
    out += this->text(first ? std::string(*piece) : std::string(indent, ' ') + std::string(*piece), style);
    // Later lines carry the indent, so they take less text: with 48 characters and an indent of 4,
    // 44 each.
    if (first) wrap.setWidth(line - indent);
    first = false;
  }
  return out;
}

// Each column wraps on its own, and the row has as many printed lines as its longest column needs.
// The checks and the encoding come before the first setStyles(), so a refused row changes no
// remembered state.
Bytes Generator::row(const std::vector<Column>& columns) {
  int total = 0;
  for (const Column& c : columns) {
    if (c.width < 1 || c.width > 12) throw GeneratorError("Column width must be between 1..12");
    total += c.width;
  }
  if (total != 12) throw GeneratorError("Total columns width must be equal to 12");

  std::vector<Bytes> texts;
  texts.reserve(columns.size());
  for (const Column& c : columns) {
    checkSize(c.style);
    std::string cut;
    texts.push_back(encode(boundedText(c.text, cut)));
  }

  // Where each column's rest starts; every line takes a piece of each column
  // (an empty one when its text has ended).
  std::vector<std::size_t> pos(columns.size(), 0);
  Bytes out;
  bool firstLine = true;
  for (;;) {
    // The first line is printed even when every column is empty.
    bool any = firstLine;
    for (std::size_t i = 0; i < columns.size(); ++i)
      if (pos[i] < texts[i].size()) any = true;
    if (!any) break;
    int gridColumn = 0;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const Column& c = columns[i];
      // The font this column prints in: its own, or the one still set.
      const Font font = c.style.font.value_or(font_);
      // The left half of 558 dots gives 278 - 5 - 0 = 273 dots, which at 11.625 per character
      // holds 23. This is worked out anew on each line because positioned() can change font_,
      // which columns without a font of their own inherit.
      const double span = edge(gridColumn + c.width) - kColumnGap - edge(gridColumn);
      // At least one character per line, so that a long text always ends.
      const auto capacity =
          static_cast<std::size_t>(std::max(1.0, std::floor(span / charWidth(font, c.style.width))));
      const Bytes& t = texts[i];
      Bytes now;
      if (pos[i] < t.size()) {
        const Piece p = nextPiece(t.data(), t.size(), pos[i], capacity);
        now.assign(t.begin() + static_cast<std::ptrdiff_t>(p.begin),
                   t.begin() + static_cast<std::ptrdiff_t>(p.end));
        pos[i] = skipBlanks(t.data(), t.size(), p.next);
      }
      out += positioned(now, c.style, gridColumn, c.width);
      gridColumn += c.width;
    }
    out += LF;
    firstLine = false;
  }
  return out;
}

Bytes Generator::hr(char ch) {
  return text(std::string(static_cast<std::size_t>(charsPerLine()), ch), Style{});
}

Bytes Generator::emptyLines(int n) {
  Bytes out;
  for (int i = 0; i < n; ++i) out += LF;
  return out;
}

Bytes Generator::feed(int n) {
  if (n < 0 || n > 255) return {};
  return Bytes{ESC, 'd', static_cast<std::uint8_t>(n)};
}

Bytes Generator::cut(CutMode mode) {
  // The cutter sits past the print head, so the last lines are fed beyond it before the cut.
  Bytes out = emptyLines(5);
  out += Bytes{GS, 'V', static_cast<std::uint8_t>(mode == CutMode::partial ? '1' : '0')};
  return out;
}

Bytes Generator::beep(int n, int durationCode) {
  if (durationCode < 1 || durationCode > 9) throw GeneratorError("Beep duration must be between 1..9");
  Bytes out;
  while (n > 0) {
    // One command asks for at most 9 beeps: 20 become 9, 9 and 2.
    const int now = std::min(n, 9);
    out += Bytes{ESC, 'B', static_cast<std::uint8_t>(now), static_cast<std::uint8_t>(durationCode)};
    n -= now;
  }
  return out;
}

Bytes Generator::drawer(DrawerPin pin) {
  return Bytes{ESC, 'p', static_cast<std::uint8_t>(pin == DrawerPin::pin2 ? '0' : '1'), '3', '0'};
}

Bytes Generator::codeTable(int n) {
  if (n < 0 || n > 255) throw GeneratorError("Code table must be between 0..255");
  return Bytes{ESC, 't', static_cast<std::uint8_t>(n)};
}

Bytes Generator::imageRaster(const Image& image) {
  return imageRaster(toMono(image, geo_.widthDots));
}

Bytes Generator::imageRaster(const MonoImage& image) {
  if (image.width <= 0 || image.height <= 0) throw GeneratorError("The picture is empty");
  if (image.height > 0xFFFF) throw GeneratorError("The picture is too tall to print");
  // Rounded up to whole bytes: 100 dots take 13, and the last 4 bits stay white.
  const int widthBytes = (image.width + 7) / 8;
  Bytes out = setStyles(Style{}.aligned(Align::center));
  out += Bytes{GS,
               'v',
               '0',
               0,
               static_cast<std::uint8_t>(widthBytes & 0xFF),
               static_cast<std::uint8_t>(widthBytes >> 8),
               static_cast<std::uint8_t>(image.height & 0xFF),
               static_cast<std::uint8_t>(image.height >> 8)};
  out.reserve(out.size() + static_cast<std::size_t>(widthBytes) * image.height);
  for (int y = 0; y < image.height; ++y) {
    for (int xb = 0; xb < widthBytes; ++xb) {
      std::uint8_t byte = 0;
      for (int bit = 0; bit < 8; ++bit) {
        const int x = xb * 8 + bit;
        // The leftmost dot is the highest bit: x = 10 is bit 2 of byte 1, mask 0x20.
        if (x < image.width && image.at(x, y)) byte |= static_cast<std::uint8_t>(0x80 >> bit);
      }
      out += byte;
    }
  }
  return out;
}

Bytes Generator::image(const Image& image) {
  return this->image(toMono(image, geo_.widthDots));
}

Bytes Generator::image(const MonoImage& image) {
  if (image.width <= 0 || image.height <= 0) throw GeneratorError("The picture is empty");
  Bytes out = setStyles(Style{}.aligned(Align::center));
  // The usual line spacing would leave white gaps between the bands; ESC 2 at the end brings it
  // back for the text that follows.
  out += Bytes{ESC, '3', 16};
  // Bands of 24 rows, three bytes per column from top to bottom. Height 50 gives bands at 0, 24
  // and 48, the last with 2 real rows and 22 blank ones.
  for (int top = 0; top < image.height; top += 24) {
    out += Bytes{ESC, '*', 33, static_cast<std::uint8_t>(image.width & 0xFF),
                 static_cast<std::uint8_t>((image.width >> 8) & 0xFF)};
    for (int x = 0; x < image.width; ++x) {
      for (int k = 0; k < 3; ++k) {
        std::uint8_t byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int y = top + k * 8 + bit;
          if (y < image.height && image.at(x, y)) byte |= static_cast<std::uint8_t>(0x80 >> bit);
        }
        out += byte;
      }
    }
    out += LF;
  }
  out += Bytes{ESC, '2'};
  return out;
}

Bytes Generator::qrcode(std::string_view content, int moduleSize) {
  if (moduleSize < 1 || moduleSize > 16) throw GeneratorError("QR module size must be between 1..16");
  const Bytes data = encode(content);
  if (data.empty()) throw GeneratorError("The QR code has no content");
  // 7089 is the most a QR code can hold, and only with digits; other content runs out of room
  // earlier.
  if (data.size() > 7089) throw GeneratorError("The QR code content is too long");
  Bytes out = setStyles(Style{}.aligned(Align::center));
  out += Bytes{GS, '(', 'k', 4, 0, 49, 65, 50, 0};                                  // model 2
  out += Bytes{GS, '(', 'k', 3, 0, 49, 67, static_cast<std::uint8_t>(moduleSize)};  // module size
  out += Bytes{GS, '(', 'k', 3, 0, 49, 69, 48};                                     // error correction L
  // Counts the three bytes before the data too: 300 bytes of content give 303, sent as 0x2F 0x01.
  const std::size_t len = data.size() + 3;
  out += Bytes{GS, '(', 'k', static_cast<std::uint8_t>(len & 0xFF), static_cast<std::uint8_t>(len >> 8),
               49, 80,  48};  // store
  out += data;
  out += Bytes{GS, '(', 'k', 3, 0, 49, 81, 48};  // print
  return out;
}

Bytes Generator::barcodeEan13(std::span<const int> digits, int height) {
  // With 12 digits the printer adds the check digit; a 13th is sent on as given.
  if (digits.size() != 12 && digits.size() != 13) throw GeneratorError("EAN-13 needs 12 or 13 digits");
  Bytes data;
  for (int d : digits) {
    if (d < 0 || d > 9) throw GeneratorError("EAN-13 takes digits 0..9 only");
    data += static_cast<std::uint8_t>('0' + d);
  }
  Bytes out = setStyles(Style{}.aligned(Align::center));
  out += Bytes{GS, 'H', 2};
  if (height >= 1 && height <= 255) out += Bytes{GS, 'h', static_cast<std::uint8_t>(height)};
  out += Bytes{GS, 'k', 2};
  out += data;
  // This form of GS k carries no length; the zero byte ends the digits.
  out += 0;
  return out;
}

}  // namespace escpos
