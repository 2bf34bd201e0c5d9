// The ESC/POS command generator: turns slip content into the bytes that the
// receipt printers understand. Every operation returns the bytes it adds;
// a slip is one Bytes list that the caller appends to and sends in one piece.
//
//   escpos::Generator gen(escpos::PaperSize::mm80);
//   escpos::Bytes slip;
//   slip += gen.reset();
//   slip += gen.beep(1, 1);
//   slip += gen.text("HESAP", escpos::Style{}.aligned(escpos::Align::center).bolded().sized(2, 2));
//   slip += gen.row({{"Ayran", 8, {}}, {"12.50", 4, escpos::Style{}.aligned(escpos::Align::right)}});
//   slip += gen.feed(2);
//   slip += gen.cut();
//
// The generator remembers the font and character size it last set (font A
// and 1 × 1 at the start and after reset): a style without a font keeps the
// remembered one, and the size command is sent only when the size changes.
// Texts are UTF-8; they are sent one byte per character (ISO 8859-1). A
// character that cannot be sent that way throws GeneratorError, as do rows
// whose widths are wrong and barcode data the printer cannot take; the slip
// is then not built. No code table is selected unless asked for.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/escpos/Image.h"

namespace escpos {

// A list of command bytes; += appends another list.
class Bytes final : public std::vector<std::uint8_t> {
 public:
  using std::vector<std::uint8_t>::vector;
  Bytes& operator+=(const Bytes& more) {
    insert(end(), more.begin(), more.end());
    return *this;
  }
  Bytes& operator+=(std::uint8_t b) {
    push_back(b);
    return *this;
  }
};

class GeneratorError final : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The longest text (in bytes of UTF-8) that one text or one column of a slip
// prints: a longer one is cut at a character's start and ends with
// `kCutMark`, the whole kMaxTextBytes long. A slip is paper: a note of
// megabytes would never end.
inline constexpr std::size_t kMaxTextBytes = 2000;
inline constexpr std::string_view kCutMark = " [...]";
// The text itself when it is short enough, else its cut form (kept in
// `storage`).
std::string_view boundedText(std::string_view utf8, std::string& storage);

// Where a text breaks into lines of at most `width` characters (bytes): at
// the last blank that fits, so that words stay whole; only a word longer than
// the width is cut. A line feed always ends a line. Broken lines lose their
// blanks at both ends (the first line keeps its leading ones); a text that
// fits stays as it is. Linear in the text's length.
std::vector<std::string> wrapWords(std::string_view text, std::size_t width);

// The same lines one after another, without copies: views into the text,
// which must outlive the wrapper.
//
//   escpos::WordWrap wrap(note, 39);
//   while (auto line = wrap.next()) print(*line);
class WordWrap {
 public:
  WordWrap(std::string_view text, std::size_t width) : text_(text), width_(width) {}
  // The next line; nothing after the last one (an empty text has none).
  std::optional<std::string_view> next();
  // The width of the lines still to come (e.g. narrower after the first).
  void setWidth(std::size_t width) { width_ = width; }

 private:
  std::string_view text_;
  std::size_t width_;
  std::size_t pos_ = 0;
};

// Paper sizes; the numbers are the generator's paper values.
enum class PaperSize { mm58 = 1, mm72 = 2, mm80 = 3 };

struct PaperGeometry {
  int widthDots;   // printable width
  int charsFontA;  // characters per line at 1 × 1
  int charsFontB;
};
PaperGeometry geometry(PaperSize paper);

// Printer records give the paper as a column-size id: 1 = 58 mm, 3 = 72 mm,
// 2 = 80 mm; any other id counts as 80 mm.
PaperSize paperForColumnSizeId(int columnSizeId);

enum class Align { left, center, right };
enum class Font { a, b };

struct Style {
  Align align = Align::left;
  bool bold = false;
  bool underline = false;
  bool reverse = false;
  int height = 1;  // multipliers 1 to 8
  int width = 1;
  std::optional<Font> font;  // none: the remembered font stays

  // Chainable copies, e.g. Style{}.aligned(Align::center).bolded().sized(2, 2).
  Style aligned(Align a) const {
    Style s = *this;
    s.align = a;
    return s;
  }
  Style bolded(bool on = true) const {
    Style s = *this;
    s.bold = on;
    return s;
  }
  Style underlined(bool on = true) const {
    Style s = *this;
    s.underline = on;
    return s;
  }
  Style reversed(bool on = true) const {
    Style s = *this;
    s.reverse = on;
    return s;
  }
  Style sized(int h, int w) const {
    Style s = *this;
    s.height = h;
    s.width = w;
    return s;
  }
  Style withFont(Font f) const {
    Style s = *this;
    s.font = f;
    return s;
  }
};

// One column of a row: its text, its width in twelfths of the paper width
// (1 to 12; the widths of a row add up to 12) and its style.
struct Column {
  std::string text;
  int width = 1;
  Style style;
};

enum class CutMode { partial, full };
enum class DrawerPin { pin2, pin5 };

class Generator {
 public:
  explicit Generator(PaperSize paper);

  PaperSize paper() const { return paper_; }
  const PaperGeometry& paperGeometry() const { return geo_; }
  // Characters per line of the remembered font at 1 × 1.
  int charsPerLine() const;
  // Characters per line of a text in this style: its font (or the remembered
  // one) and its width multiplier.
  int charsPerLine(const Style& style) const;

  // ESC @; the remembered style returns to its defaults.
  Bytes reset();
  // The style commands alone: ESC a, ESC E, ESC -, [ESC M], [GS !], [GS B], FS .
  Bytes setStyles(const Style& style);
  // One line: ESC $ 0 0, the style, the text and a line feed. A line feed in
  // the text starts a new line; a text longer than the line is wrapped by the
  // printer. A text longer than kMaxTextBytes is cut (see there).
  Bytes text(std::string_view text, const Style& style = {});
  // The text wrapped at word boundaries to the line of its style (see
  // wrapWords), each line a text() of that style; lines after the first start
  // with `indent` blanks (at most half the line).
  Bytes paragraph(std::string_view text, const Style& style, std::size_t indent = 0);
  // Columns on the 12-unit grid, then a line feed. A text that does not fit
  // its column breaks at its last blank that fits (a word longer than the
  // column is cut at the column's capacity); the rest, trimmed, continues on
  // following lines in the same column while the other columns stay empty.
  // A line feed in a column's text ends its line there.
  Bytes row(const std::vector<Column>& columns);
  // The character repeated over one line of the remembered font, printed as a
  // text with the default style.
  Bytes hr(char ch = '-');
  // n line feeds.
  Bytes emptyLines(int n);
  // ESC d n for 0 ≤ n ≤ 255; nothing for other n.
  Bytes feed(int n);
  // Five line feeds, then GS V "1" (partial) or GS V "0" (full).
  Bytes cut(CutMode mode = CutMode::partial);
  // ESC B n t: n beeps (more than 9 are sent as several commands) of
  // duration code t (1 to 9: 50 ms to 450 ms).
  Bytes beep(int n, int durationCode);
  // ESC p with "0" "3" "0" (pin 2) or "1" "3" "0" (pin 5).
  Bytes drawer(DrawerPin pin);
  // ESC t n.
  Bytes codeTable(int n);

  // Centred raster image (GS v 0, full density), dark dots set. A picture
  // wider than the paper is shrunk to the printable width.
  Bytes imageRaster(const Image& image);
  Bytes imageRaster(const MonoImage& image);
  // Centred column image: ESC 3 16, bands of 24 dots (ESC * 33), ESC 2.
  Bytes image(const Image& image);
  Bytes image(const MonoImage& image);
  // Centred QR code, model 2, error correction L, module size 1 to 16.
  Bytes qrcode(std::string_view content, int moduleSize = 4);
  // Centred EAN-13 with its digits printed below: 12 digits (the printer adds
  // the check digit) or 13; height in dots (sent only for 1 to 255).
  Bytes barcodeEan13(std::span<const int> digits, int height);

  // The text as the printer's single bytes (see the header comment).
  static Bytes encode(std::string_view utf8);

 private:
  double edge(int gridColumn) const;
  double charWidth(Font font, int widthMultiplier) const;
  Bytes positioned(const Bytes& encoded, const Style& style, int gridColumn, int span);
  static void checkSize(const Style& style);

  PaperSize paper_;
  PaperGeometry geo_;
  // Remembered printer state.
  Font font_ = Font::a;
  int height_ = 1;
  int width_ = 1;
  bool reverse_ = false;
};

}  // namespace escpos
