// The ESC/POS generator's bytes, picture handling and the printer
// connections against the recording fake printer on 127.0.0.1.
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <png.h>

#include <QCoreApplication>
#include <csetjmp>
#include <cstring>

#include "EscPosReader.h"
#include "FakePrinter.h"
#include "PrinterRoadTest.h"
#include "PrinterServices/SlipOutput.h"
#include "platform/TaskRunner.h"
#include "platform/escpos/Generator.h"
#include "platform/escpos/Image.h"
#include "platform/escpos/PrinterManager.h"

using namespace std::chrono_literals;
using escpos::Align;
using escpos::Bytes;
using escpos::Column;
using escpos::Font;
using escpos::Generator;
using escpos::PaperSize;
using escpos::Style;

namespace {

// Checks slips at three levels: exact bytes where the command order matters, lines and segments
// read back with readEscPos where the layout matters, and what a fake printer or USB port received
// where delivery matters. A Generator remembers font and size between calls, so the order of calls
// within a test is part of the expected result, and table cases construct their own generator. The
// connection tests run on two clocks: socket traffic needs real time from spinUntil and spinFor,
// while the send pause, the grace and the connect time-out move with runner_->advance.
// Asynchronous results come through the fixture's start, whose holder stays empty until the task
// has finished.
Bytes bytesOf(std::initializer_list<int> v) {
  Bytes b;
  // The list holds int so that character literals, hex values and computed bytes can be mixed; the
  // cast keeps the low eight bits.
  for (int x : v) b.push_back(static_cast<std::uint8_t>(x));
  return b;
}
// Copies the characters without any encoding step, so a letter such as é would arrive as its two
// UTF-8 bytes; expected Latin-1 bytes are given through bytesOf instead.
Bytes ascii(std::string_view s) {
  return Bytes(s.begin(), s.end());
}
Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& p : parts) all += p;
  return all;
}

// A PNG of the picture, written with libpng.
std::vector<std::uint8_t> encodePng(const escpos::Image& img) {
  png_image png;
  // libpng's simplified API needs the opaque pointer null and the version set before its first
  // call; zeroing also leaves the flags empty.
  std::memset(&png, 0, sizeof png);
  png.version = PNG_IMAGE_VERSION;
  png.width = img.width;
  png.height = img.height;
  png.format = PNG_FORMAT_RGBA;
  png_alloc_size_t size = 0;
  // With a null buffer nothing is stored and size receives the number of bytes needed. The row
  // stride 0 stands for tightly packed rows, which is how rgba is laid out.
  png_image_write_to_memory(&png, nullptr, &size, 0, img.rgba.data(), 0, nullptr);
  std::vector<std::uint8_t> out(size);
  // An empty vector reports a failed write; the caller has to check for it before decoding.
  if (!png_image_write_to_memory(&png, out.data(), &size, 0, img.rgba.data(), 0, nullptr)) return {};
  out.resize(size);
  return out;
}

// A JPEG (quality 95) of the picture's RGB, written with libjpeg.
std::vector<std::uint8_t> encodeJpeg(const escpos::Image& img) {
  jpeg_compress_struct info;
  jpeg_error_mgr err;
  // The error manager has to be in place before jpeg_create_compress, which can already report
  // errors. The standard one ends the process on a fatal error, so this helper has no failure
  // result.
  info.err = jpeg_std_error(&err);
  jpeg_create_compress(&info);
  unsigned char* mem = nullptr;
  unsigned long memSize = 0;
  // Given a null pointer, libjpeg allocates the buffer itself and may replace it as it grows. mem
  // and memSize are therefore valid for reading after jpeg_finish_compress, and the memory must be
  // released with free.
  jpeg_mem_dest(&info, &mem, &memSize);
  info.image_width = img.width;
  info.image_height = img.height;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults are derived from in_color_space, so that is set first; the quality comes after,
  // because the defaults would overwrite it.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 95, TRUE);
  jpeg_start_compress(&info, TRUE);
  std::vector<unsigned char> row(img.width * 3);
  // jpeg_write_scanlines advances next_scanline, so the loop has no counter of its own.
  while (info.next_scanline < info.image_height) {
    // Takes three of the four RGBA bytes of each dot. In a picture 64 wide, dot (2, 1) starts at
    // (1 × 64 + 2) × 4 = 264. Alpha is dropped, so a transparent dot is written with its stored
    // colour.
    for (int x = 0; x < img.width; ++x)
      for (int k = 0; k < 3; ++k) row[x * 3 + k] = img.rgba[(info.next_scanline * img.width + x) * 4 + k];
    JSAMPROW r = row.data();
    jpeg_write_scanlines(&info, &r, 1);
  }
  jpeg_finish_compress(&info);
  // The bytes are copied out before mem is freed; destroying the compressor does not release this
  // buffer.
  std::vector<std::uint8_t> out(mem, mem + memSize);
  jpeg_destroy_compress(&info);
  std::free(mem);
  return out;
}

}  // namespace

// --- generator bytes ---------------------------------------------------------

TEST(EscPosGenerator, StyledSampleGivesTheExpectedBytes) {
  Generator gen(PaperSize::mm58);
  Bytes slip;
  slip += gen.reset();
  slip += gen.beep(1, 1);
  slip += gen.text("HESAP", Style{}.aligned(Align::center).bolded().sized(2, 2));
  // This style names neither alignment nor weight, yet both are sent again as left and not bold,
  // which ends the centring and bold of the line before. The font stays in force for the rule that
  // follows.
  slip += gen.text("Masa 5", Style{}.withFont(Font::b));
  slip += gen.hr('=');
  slip += gen.feed(2);
  // The cut brings five line feeds of its own in addition to feed(2). Without an argument it sends
  // '1'; CutMode::full sends '0'.
  slip += gen.cut();

  const Bytes expected = cat({
      bytesOf({0x1B, '@'}),
      bytesOf({0x1B, 'B', 1, 1}),
      // centred, bold, underline off, size 2×2 (GS ! 0x11), FS .
      bytesOf({0x1B, '$', 0, 0, 0x1B, 'a', '1', 0x1B, 'E', '1', 0x1B, '-', '0', 0x1D, '!', 0x11, 0x1C, '.'}),
      ascii("HESAP\n"),
      // left, not bold, font B, size back to 1×1
      bytesOf({0x1B, '$', 0,    0,   0x1B, 'a',  '0', 0x1B, 'E',  '0', 0x1B,
               '-',  '0', 0x1B, 'M', '1',  0x1D, '!', 0x00, 0x1C, '.'}),
      ascii("Masa 5\n"),
      // the rule keeps font B: 42 characters on 58 mm; no size command
      bytesOf({0x1B, '$', 0, 0, 0x1B, 'a', '0', 0x1B, 'E', '0', 0x1B, '-', '0', 0x1C, '.'}),
      ascii(std::string(42, '=') + "\n"),
      bytesOf({0x1B, 'd', 2}),
      ascii("\n\n\n\n\n"),
      bytesOf({0x1D, 'V', '1'}),
  });
  EXPECT_EQ(slip, expected);
}

TEST(EscPosGenerator, DrawerPulseSlipIsBeepThenPinTwoThenPinFive) {
  Generator gen(PaperSize::mm80);
  // The parameters of ESC p are character codes: '0' and '1' choose the pin, and '3', '0' are the
  // bytes 51 and 48, not the numbers 3 and 0.
  EXPECT_EQ(escpos::openDrawerSlip(gen),
            bytesOf({0x1B, 'B', 1, 1, 0x1B, 'p', '0', '3', '0', 0x1B, 'p', '1', '3', '0'}));
}

// A rule takes no style. Its length comes from the paper and the font that the last text left in
// the generator: font B on 80 mm gives 64 characters, and after a reset the same rule has 48
// again.
TEST(EscPosGenerator, RulesAndResetFollowTheRememberedFont) {
  struct Case {
    PaperSize paper;
    std::optional<Font> font;  // set by a text before the rule
    bool resetBetween;
    std::size_t length;
  };
  const Case cases[] = {
      {PaperSize::mm58, std::nullopt, false, 32}, {PaperSize::mm58, Font::b, false, 42},
      {PaperSize::mm72, std::nullopt, false, 48}, {PaperSize::mm72, Font::b, false, 64},
      {PaperSize::mm80, Font::a, false, 48},      {PaperSize::mm80, Font::b, false, 64},
      {PaperSize::mm80, Font::b, true, 48},
  };
  for (const Case& c : cases) {
    Generator gen(c.paper);
    Style s;
    // Without a value the text sends no font command, and the rule is then as long as in font A:
    // 32 characters on 58 mm, 48 on the wider papers.
    s.font = c.font;
    // The bytes are discarded; the call is made for the font it leaves behind.
    gen.text("x", s);
    if (c.resetBetween) gen.reset();
    const auto slip = fakeprinter::readEscPos(gen.hr('-'));
    ASSERT_EQ(slip.lines.size(), 1u);
    EXPECT_EQ(slip.lines[0].text(), std::string(c.length, '-'))
        << int(c.paper) << " font B " << (c.font == Font::b);
  }
}

TEST(EscPosGenerator, SizeCommandOnlyWhenTheSizeChanges) {
  Generator gen(PaperSize::mm80);
  // Counts the pairs GS, '!'. The bound is written i + 1 < size because size − 1 would wrap around
  // to a huge number for an empty slip.
  auto count = [](const Bytes& b) {
    int n = 0;
    for (std::size_t i = 0; i + 1 < b.size(); ++i) n += b[i] == 0x1D && b[i + 1] == '!';
    return n;
  };
  EXPECT_EQ(count(gen.text("a")), 0);
  EXPECT_EQ(count(gen.text("b", Style{}.sized(3, 3))), 1);
  EXPECT_EQ(count(gen.text("c", Style{}.sized(3, 3))), 0);
  // A style without a size means 1×1, so coming back from 3×3 takes a command of its own.
  EXPECT_EQ(count(gen.text("d")), 1);
  // Leaves the generator at a size other than 1×1; otherwise the check after the reset would pass
  // even if reset forgot to clear the size.
  gen.text("e", Style{}.sized(2, 1));
  gen.reset();
  EXPECT_EQ(count(gen.text("f")), 0);  // reset brought 1×1 back
  // GS ! stores each factor in three bits, which covers 1 to 8, so 9 is refused with an exception
  // instead of being cut down.
  EXPECT_THROW(gen.text("g", Style{}.sized(9, 1)), escpos::GeneratorError);
}

TEST(EscPosGenerator, SmallCommands) {
  Generator gen(PaperSize::mm80);
  EXPECT_EQ(gen.feed(0), bytesOf({0x1B, 'd', 0}));
  EXPECT_EQ(gen.feed(255), bytesOf({0x1B, 'd', 255}));
  // The count travels in one byte. Values outside 0 to 255 give no bytes at all, where a plain
  // cast would turn 256 into 0 and −1 into 255.
  EXPECT_TRUE(gen.feed(256).empty());
  EXPECT_TRUE(gen.feed(-1).empty());
  // Empty lines are sent as plain line feeds, not as ESC d like feed.
  EXPECT_EQ(gen.emptyLines(3), ascii("\n\n\n"));
  EXPECT_TRUE(gen.emptyLines(0).empty());
  EXPECT_EQ(gen.cut(escpos::CutMode::full), cat({ascii("\n\n\n\n\n"), bytesOf({0x1D, 'V', '0'})}));
  EXPECT_EQ(gen.beep(2, 9), bytesOf({0x1B, 'B', 2, 9}));
  // One command carries at most nine beeps, so eleven become 9 + 2 with the second argument
  // repeated.
  EXPECT_EQ(gen.beep(11, 1), bytesOf({0x1B, 'B', 9, 1, 0x1B, 'B', 2, 1}));
  // Zero beeps quietly give nothing, whereas a second argument of 10 in the next check is treated
  // as a caller's error and throws.
  EXPECT_TRUE(gen.beep(0, 1).empty());
  EXPECT_THROW(gen.beep(1, 10), escpos::GeneratorError);
  EXPECT_EQ(gen.codeTable(16), bytesOf({0x1B, 't', 16}));
}

TEST(EscPosGenerator, TextEncodingIsLatin1WithTypographicReplacements) {
  struct Case {
    std::string in;
    Bytes out;
  };
  // The acute accent, the closing guillemet and the no-break space exist in Latin-1 and could pass
  // as single bytes, but they are replaced by ASCII too. The é has no replacement and becomes its
  // code 0xE9.
  const Case ok[] = {
      {"ABC 12.50", ascii("ABC 12.50")},
      {"it\u2019s \u00B4x\u00B4", ascii("it's 'x'")},
      {"\u00BBa\u00A0b\u2022c\u30FB", ascii("\"a b.c.")},
      {"caf\u00E9", bytesOf({'c', 'a', 'f', 0xE9})},
      {"line1\nline2", ascii("line1\nline2")},
  };
  for (const Case& c : ok) EXPECT_EQ(Generator::encode(c.in), c.out) << c.in;
  // Outside ISO 8859-1 (a Turkish letter that skipped folding, the euro sign)
  // and broken UTF-8 are refused, so that the slip is not built.
  for (const char* bad : {"M\u00FC\u015Fteri", "5 \u20AC", "\xC3", "\xFF"}) {
    // One bad character refuses the whole text: in the first case ü would fit Latin-1 and ş does
    // not. "\xC3" is a lead byte without its continuation, and 0xFF cannot occur in UTF-8.
    EXPECT_THROW(Generator::encode(bad), escpos::GeneratorError) << bad;
    Generator gen(PaperSize::mm80);
    EXPECT_THROW(gen.text(bad), escpos::GeneratorError);
  }
}

TEST(EscPosGenerator, RowPlacesColumnsOnTheTwelveUnitGrid) {
  Generator gen(PaperSize::mm80);  // 558 dots, 48 characters: 11.625 dots each
  // Each column's alignment is worked out as a dot position, and the matching ESC a is sent along
  // with it. The line feed comes once, after the last column.
  const Bytes row = gen.row({{"AB", 6, Style{}}, {"CD", 6, Style{}.aligned(Align::right)}});
  // Second column: starts at 6 × 558 / 12 − 1 = 278, ends 5 dots before the
  // paper's end (557 − 5 = 552); right-aligned text starts at 552 − 2 × 11.625.
  const Bytes expected = cat({
      bytesOf({0x1B, '$', 0, 0, 0x1B, 'a', '0', 0x1B, 'E', '0', 0x1B, '-', '0', 0x1C, '.'}),
      ascii("AB"),
      bytesOf({0x1B, '$', 529 & 0xFF, 529 >> 8, 0x1B, 'a', '2', 0x1B, 'E', '0', 0x1B, '-', '0', 0x1C, '.'}),
      ascii("CD\n"),
  });
  // 552 − 23.25 = 528.75 is rounded to 529 and sent low byte first: 529 & 0xFF = 17 and 529 >> 8 =
  // 2.
  EXPECT_EQ(row, expected);

  struct Case {
    PaperSize paper;
    std::vector<Column> cols;
    // The dot positions of the first line's segments, in column order.
    std::vector<int> positions;
  };
  const Case cases[] = {
      // centred in columns 4..7 of 80 mm: span 185 to 366, "XY" 23.25 dots wide:
      // 185 + 90.5 − 11.625 → 264
      {PaperSize::mm80, {{"", 4, {}}, {"XY", 4, Style{}.aligned(Align::center)}, {"", 4, {}}}, {0, 264, 371}},
      // left edges at 58 mm: 0, 3 × 31 − 1, 9 × 31 − 1
      {PaperSize::mm58, {{"a", 3, {}}, {"b", 6, {}}, {"c", 3, {}}}, {0, 92, 278}},
      // a right-aligned text wider than its span is cut to its capacity (2
      // characters in 25 dots) first: 25 − 23.25 → 2
      {PaperSize::mm58, {{"WIDE", 1, Style{}.aligned(Align::right)}, {"", 11, {}}}, {2, 30}},
  };
  for (const Case& c : cases) {
    Generator g(c.paper);
    const auto slip = fakeprinter::readEscPos(g.row(c.cols));
    ASSERT_FALSE(slip.lines.empty());
    std::vector<int> got;
    // An empty column still sends its position and so yields a segment, which is why the first
    // case expects three positions for one visible text.
    for (const auto& s : slip.lines[0].segments) got.push_back(s.position);
    EXPECT_EQ(got, c.positions);
  }
}

TEST(EscPosGenerator, RowContinuesLongTextsInTheirOwnColumn) {
  struct Case {
    PaperSize paper;
    std::vector<Column> cols;
    std::vector<std::vector<std::string>> lines;  // the texts of each line's columns
  };
  // The row gets as many lines as its longest column needs. A column whose text has ended is sent
  // as an empty text on the remaining lines, hence the "" entries.
  const Case cases[] = {
      // 80 mm, width 2 in font A: (93 − 1 − 5) / 11.625 → 7 characters
      // words stay whole: the break falls on the last blank that fits
      {PaperSize::mm80,
       {{"ABCDEFG   HIJ KLMNOPQ", 2, {}}, {"12.50", 10, Style{}.aligned(Align::right)}},
       {{"ABCDEFG", "12.50"}, {"HIJ", ""}, {"KLMNOPQ", ""}}},
      // a quantity and its unit in a column of 11 characters (3 twelfths)
      {PaperSize::mm80,
       {{"1.5 Porsiyon", 3, Style{}.aligned(Align::right)}, {"22.50", 9, Style{}.aligned(Align::right)}},
       {{"1.5", "22.50"}, {"Porsiyon", ""}}},
      // only a word longer than the column is cut
      {PaperSize::mm80, {{"AB CDEFGHIJKL", 2, {}}, {"", 10, {}}}, {{"AB", ""}, {"CDEFGHI", ""}, {"JKL", ""}}},
      // a line feed ends the column's line
      {PaperSize::mm80, {{"AB\nCD", 2, {}}, {"x", 10, {}}}, {{"AB", "x"}, {"CD", ""}}},
      // font B fits more: 87 / (558 / 64) → 9 characters
      {PaperSize::mm80,
       {{"ABCDEFGHIJKL", 2, Style{}.withFont(Font::b)}, {"x", 10, {}}},
       {{"ABCDEFGHI", "x"}, {"JKL", ""}}},
      // double width halves it: 87 / 23.25 → 3 characters
      {PaperSize::mm80,
       {{"ABCDEFG", 2, Style{}.sized(1, 2)}, {"", 10, {}}},
       {{"ABC", ""}, {"DEF", ""}, {"G", ""}}},
      // both columns too long; each continues on its own (180 / 11.625 and
      // 181 / 11.625 → 15 characters each)
      {PaperSize::mm58,
       {{"AAAAAAAAAAAAAAAAAAAA", 6, {}}, {"BBBBBBBBBBBBBBBBBBBBBBBB", 6, {}}},
       {{"AAAAAAAAAAAAAAA", "BBBBBBBBBBBBBBB"}, {"AAAAA", "BBBBBBBBB"}}},
      // a rest of blanks only ends the text
      {PaperSize::mm80, {{"ABCDEFG     ", 2, {}}, {"x", 10, {}}}, {{"ABCDEFG", "x"}}},
      // a column too narrow for one character still prints one per line
      {PaperSize::mm58, {{"ABC", 1, Style{}.sized(3, 3)}, {"", 11, {}}}, {{"A", ""}, {"B", ""}, {"C", ""}}},
  };
  // In the last case 31 − 1 − 5 = 25 dots face characters of 3 × 11.625 = 34.875 dots. The
  // division gives a capacity of 0, which is raised to 1, because with 0 no line would take a
  // character.
  for (const Case& c : cases) {
    Generator gen(c.paper);
    const auto slip = fakeprinter::readEscPos(gen.row(c.cols));
    std::vector<std::vector<std::string>> got;
    for (const auto& line : slip.lines) {
      std::vector<std::string> texts;
      for (const auto& s : line.segments) texts.push_back(s.text);
      got.push_back(texts);
    }
    EXPECT_EQ(got, c.lines) << c.cols[0].text;
    // continuation lines keep the column's style
    for (const auto& line : slip.lines)
      for (std::size_t k = 0; k < line.segments.size(); ++k) {
        // Segment k belongs to column k, since empty columns send a segment as well. The size is
        // compared on the continuation lines too, including those where the column has no text
        // left.
        EXPECT_EQ(line.segments[k].width, c.cols[k].style.width);
        EXPECT_EQ(line.segments[k].height, c.cols[k].style.height);
      }
  }
}

TEST(EscPosGenerator, WrapWordsBreaksAtBlanksAndCutsOnlyLongWords) {
  struct Case {
    std::string text;
    std::size_t width;
    std::vector<std::string> lines;
  };
  // With width 17, "KARISIK PIZZA" has 13 characters and " BUYUK" would make 19, so the break
  // falls before BUYUK. The blanks at a break are dropped. Two line feeds in a row leave no empty
  // line between them, and an empty text gives no line instead of one empty line.
  const Case cases[] = {
      {"MERCIMEK CORBA / SICAK", 17, {"MERCIMEK CORBA /", "SICAK"}},
      {"KARISIK PIZZA BUYUK BOY EKSTRA", 17, {"KARISIK PIZZA", "BUYUK BOY EKSTRA"}},
      {"ADANA KEBAP", 11, {"ADANA KEBAP"}},                              // fits: one line
      {"ADANA KEBAP", 5, {"ADANA", "KEBAP"}},                            // break exactly at the width
      {"PATLICANKEBABI ACILI", 6, {"PATLIC", "ANKEBA", "BI", "ACILI"}},  // a long word alone is cut
      {"  A  B", 3, {"  A", "B"}},                                       // a first line keeps its indent
      {"AB   ", 2, {"AB"}},                                              // blanks alone start no line
      {"ILK\n\nIKINCI SATIR", 20, {"ILK", "IKINCI SATIR"}},              // a line feed ends a line
      {"", 5, {}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(escpos::wrapWords(c.text, c.width), c.lines) << c.text << " / " << c.width;
}

TEST(EscPosGenerator, ParagraphWrapsWordsToTheLineOfItsStyle) {
  Generator gen(PaperSize::mm80);
  // 1 × 2 in font A: 24 characters a line; continuation indented by 4.
  const std::string note = "*** AZ PISMIS OLSUN SOGANSIZ VE BOL SALATALI LUTFEN";
  // The indent counts towards the 24 characters. "SOGANSIZ VE BOL SALATALI" has exactly 24 and
  // would fit by itself, but with the indent it needs 28, so SALATALI moves down. In sized the
  // height comes first and the width second.
  const auto slip = fakeprinter::readEscPos(gen.paragraph(note, Style{}.sized(1, 2).withFont(Font::a), 4));
  std::vector<std::string> got;
  for (const auto& l : slip.lines) got.push_back(l.text());
  EXPECT_EQ(got,
            (std::vector<std::string>{"*** AZ PISMIS OLSUN", "    SOGANSIZ VE BOL", "    SALATALI LUTFEN"}));
  // The double width must hold on the continuation lines too; they were measured for 24 characters
  // and would otherwise fill half the paper.
  for (const auto& l : slip.lines) EXPECT_EQ(l.segments[0].width, 2);
}

TEST(EscPosGenerator, OneTextIsBoundedAndEndsWithAMark) {
  Generator gen(PaperSize::mm80);
  const std::string huge(escpos::kMaxTextBytes * 3, 'x');
  const std::string mark(escpos::kCutMark);
  const auto text = fakeprinter::readEscPos(gen.text(huge));
  ASSERT_EQ(text.lines.size(), 1u);
  // The mark is counted within the bound: the text gives up mark.size() bytes for it, so the total
  // is exactly kMaxTextBytes.
  EXPECT_EQ(text.lines[0].text(), std::string(escpos::kMaxTextBytes - mark.size(), 'x') + mark);
  // In a column the bounded text wraps like any other: its last line ends with the mark.
  const auto row = fakeprinter::readEscPos(gen.row({{huge, 12, {}}}));
  // The run of x has no blank that wrapping could drop, so the lengths of the lines must add up to
  // the bound again.
  std::size_t chars = 0;
  for (const auto& l : row.lines) chars += l.text().size();
  EXPECT_EQ(chars, escpos::kMaxTextBytes);
  const std::string last = row.lines.back().text();
  EXPECT_EQ(last.substr(last.size() - mark.size()), mark);
  // A cut never splits a character: "ş" (2 bytes) straddling the bound.
  std::string s;
  // The number of text bytes left beside the mark. With keep − 1 letters in front, the first ş
  // takes the bytes at keep − 1 and keep, so a cut at keep would halve it. The bound steps back
  // and the result is one byte shorter than allowed.
  const std::size_t keep = escpos::kMaxTextBytes - mark.size();
  // The first argument is a temporary that is gone after this statement, so the view returned for
  // a shortened text has to point into s, and s must outlive bounded.
  const std::string_view bounded = escpos::boundedText(std::string(keep - 1, 'a') + "şşşşşşş", s);
  EXPECT_EQ(bounded, std::string(keep - 1, 'a') + mark);
  EXPECT_EQ(escpos::boundedText("short", s), "short");
}

TEST(EscPosGenerator, RowWidthsAreChecked) {
  Generator gen(PaperSize::mm80);
  // Returns the exception's message, or an empty string if the row was accepted.
  auto message = [&](const std::vector<Column>& cols) -> std::string {
    try {
      gen.row(cols);
    } catch (const escpos::GeneratorError& e) {
      return e.what();
    }
    return "";
  };
  EXPECT_EQ(message({{"a", 6, {}}, {"b", 5, {}}}), "Total columns width must be equal to 12");
  EXPECT_EQ(message({{"a", 6, {}}, {"b", 7, {}}}), "Total columns width must be equal to 12");
  EXPECT_EQ(message({{"a", 0, {}}, {"b", 12, {}}}), "Column width must be between 1..12");
  // 13 + (−1) is 12, so the total alone would let this row pass; the range of the single widths
  // has to be checked as well.
  EXPECT_EQ(message({{"a", 13, {}}, {"b", -1, {}}}), "Column width must be between 1..12");
  // A row without columns has the sum 0 and fails on the total.
  EXPECT_EQ(message({}), "Total columns width must be equal to 12");
  EXPECT_EQ(message({{"a", 12, {}}}), "");
}

TEST(EscPosGenerator, Ean13AndQrCode) {
  Generator gen(PaperSize::mm80);
  // Twelve digits, without the check digit; they are sent as twelve and the printer adds the
  // thirteenth.
  const std::vector<int> digits{0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3};
  const Bytes centred = bytesOf({0x1B, 'a', '1', 0x1B, 'E', '0', 0x1B, '-', '0', 0x1C, '.'});
  // This form of GS k ends its data with a zero byte instead of giving a length, and the digits go
  // out as characters, not as the numbers 0 to 9.
  EXPECT_EQ(gen.barcodeEan13(digits, 70), cat({centred, bytesOf({0x1D, 'H', 2, 0x1D, 'h', 70, 0x1D, 'k', 2}),
                                               ascii("000000000123"), bytesOf({0})}));
  // a height outside 1..255 is not sent
  EXPECT_EQ(gen.barcodeEan13(digits, 0),
            cat({centred, bytesOf({0x1D, 'H', 2, 0x1D, 'k', 2}), ascii("000000000123"), bytesOf({0})}));
  // notDigit has the permitted twelve entries, so it is the value 10 and not the count that gets
  // it refused.
  const std::vector<int> thirteen(13, 5), fourteen(14, 1), eleven(11, 1),
      notDigit{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 2};
  // Twelve fives would have the check digit 0 (30 + 3 × 30 = 120), yet thirteen fives are
  // accepted: the generator checks count and digits, not the last digit's value.
  EXPECT_NO_THROW(gen.barcodeEan13(thirteen, 40));
  EXPECT_THROW(gen.barcodeEan13(fourteen, 40), escpos::GeneratorError);
  EXPECT_THROW(gen.barcodeEan13(eleven, 40), escpos::GeneratorError);
  EXPECT_THROW(gen.barcodeEan13(notDigit, 40), escpos::GeneratorError);

  // Five commands whose order matters: model, module size, error correction, storing the text,
  // printing what was stored. The length in the store command counts the three bytes before the
  // text too, so "AB1" gives 3 + 3 = 6.
  EXPECT_EQ(gen.qrcode("AB1", 7),
            cat({centred, bytesOf({0x1D, '(', 'k', 4, 0, 49, 65, 50, 0}),
                 bytesOf({0x1D, '(', 'k', 3, 0, 49, 67, 7}), bytesOf({0x1D, '(', 'k', 3, 0, 49, 69, 48}),
                 bytesOf({0x1D, '(', 'k', 6, 0, 49, 80, 48}), ascii("AB1"),
                 bytesOf({0x1D, '(', 'k', 3, 0, 49, 81, 48})}));
  EXPECT_THROW(gen.qrcode(""), escpos::GeneratorError);
  EXPECT_THROW(gen.qrcode("x", 0), escpos::GeneratorError);
}

// --- pictures ----------------------------------------------------------------

TEST(EscPosImage, RasterOfASmallGeneratedPng) {
  // 10 × 3: a black first row, a grey-dark diagonal, a transparent black dot
  // (transparent counts as paper) and a light grey that stays white.
  escpos::Image img = escpos::Image::filled(10, 3, 255, 255, 255);
  // The alpha argument is left out here and the dots print black, while the same colour with alpha
  // 0 two lines below stays paper.
  for (int x = 0; x < 10; ++x) img.set(x, 0, 0, 0, 0);
  img.set(1, 1, 100, 100, 100);
  img.set(2, 2, 0, 0, 0, 0);
  img.set(3, 2, 200, 200, 200);
  img.set(9, 2, 20, 40, 10);
  const auto png = encodePng(img);
  ASSERT_FALSE(png.empty());
  // The picture goes through PNG and back so that the transparent dot also tests that the decoder
  // keeps alpha.
  const auto decoded = escpos::decodePng(png);
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->width, 10);
  EXPECT_EQ(decoded->height, 3);

  Generator gen(PaperSize::mm80);
  // Rows are filled up to whole bytes, and the leftmost dot is the highest bit. Ten dots need two
  // bytes: a full row is FF C0, and dot 9 is the second bit of the second byte, 0x40.
  const Bytes raster = gen.imageRaster(*decoded);
  const Bytes expected = cat({
      bytesOf({0x1B, 'a', '1', 0x1B, 'E', '0', 0x1B, '-', '0', 0x1C, '.'}),
      bytesOf({0x1D, 'v', '0', 0, 2, 0, 3, 0}),  // 2 bytes wide, 3 dots high
      bytesOf({0xFF, 0xC0}),                     // ########## ......
      bytesOf({0x40, 0x00}),                     // .#........
      bytesOf({0x00, 0x40}),                     // .........#
  });
  EXPECT_EQ(raster, expected);
}

TEST(EscPosImage, JpegDecodesAndWidePicturesShrinkToThePaper) {
  escpos::Image img = escpos::Image::filled(64, 16, 255, 255, 255);
  // The left half is black. JPEG is lossy and can blur the edge at x = 32, so the checks below
  // look at x = 8 and x = 56, 24 dots away from it on either side.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 32; ++x) img.set(x, y, 0, 0, 0);
  const auto jpeg = encodeJpeg(img);
  const auto decoded = escpos::decodeJpeg(jpeg);
  ASSERT_TRUE(decoded);
  ASSERT_EQ(decoded->width, 64);
  const auto mono = escpos::toMono(*decoded, 1000);
  EXPECT_TRUE(mono.at(8, 8));
  EXPECT_FALSE(mono.at(56, 8));

  // 1000 dots wide on 58 mm paper (372 dots): shrunk, proportions kept.
  const auto wide = escpos::Image::filled(1000, 100, 0, 0, 0);
  Generator gen(PaperSize::mm58);
  // 46 bytes would hold 368 dots, so a row of 372 takes 47 bytes or 376 dots, of which the last
  // four stay white.
  const auto slip = fakeprinter::readEscPos(gen.imageRaster(wide));
  ASSERT_EQ(slip.rasters.size(), 1u);
  EXPECT_EQ(slip.rasters[0].size(), 37u);  // 100 × 372 / 1000
  EXPECT_EQ(slip.rasters[0][0].substr(0, 372), std::string(372, '#'));
  EXPECT_EQ(slip.rasters[0][0].substr(372), std::string(4, '.'));  // padding to whole bytes

  EXPECT_FALSE(escpos::decodePng(jpeg));
  EXPECT_FALSE(escpos::decodeJpeg(encodePng(img)));
  // libjpeg itself tends to warn about data that end early and fill the rest with grey. The
  // decoder has to give no picture here, so that half a logo is not printed.
  const std::vector<std::uint8_t> truncated(jpeg.begin(), jpeg.begin() + jpeg.size() / 3);
  EXPECT_FALSE(escpos::decodeJpeg(truncated));
}

TEST(EscPosImage, ColumnImageBandsOf24Dots) {
  escpos::MonoImage img;
  img.width = 2;
  img.height = 25;
  // One entry per dot, row by row: 2 × 25 = 50. The dot (1, 24) is therefore entry 49, the last.
  img.dark.assign(50, false);
  img.dark[0] = true;           // (0, 0)
  img.dark[24 * 2 + 1] = true;  // (1, 24): first dot of the second band
  Generator gen(PaperSize::mm80);
  // A band is 24 dots high, which makes three bytes per column with the top dot in the highest
  // bit, so two columns take six bytes. The 25th row opens a second band whose missing rows are
  // white. ESC 3 sets the line spacing for the bands and ESC 2 restores the default, so that later
  // text is not squeezed.
  const Bytes out = gen.image(img);
  const Bytes expected = cat({
      bytesOf({0x1B, 'a', '1', 0x1B, 'E', '0', 0x1B, '-', '0', 0x1C, '.'}),
      bytesOf({0x1B, '3', 16}),
      bytesOf({0x1B, '*', 33, 2, 0, 0x80, 0, 0, 0, 0, 0, '\n'}),
      bytesOf({0x1B, '*', 33, 2, 0, 0, 0, 0, 0x80, 0, 0, '\n'}),
      bytesOf({0x1B, '2'}),
  });
  EXPECT_EQ(out, expected);
}

// --- connections ---------------------------------------------------------------

class PrinterConnectionTest : public PrinterRoadTest {
 protected:
  template <class T>
  struct Running {
    // Empty while the task runs, which lets a test tell "no answer yet" from an answer of false.
    std::optional<T> value;
  };
  // Starts a task; its result lands in the returned holder.
  template <class T>
  std::shared_ptr<Running<T>> start(QCoro::Task<T> task) {
    auto holder = std::make_shared<Running<T>>();
    // The lambda captures nothing on purpose: it is destroyed when start returns, while its
    // coroutine may still be suspended. Task and holder are passed as parameters because these are
    // kept in the coroutine's own frame.
    auto run = [](QCoro::Task<T> t, std::shared_ptr<Running<T>> h) -> QCoro::Task<void> {
      h->value = co_await std::move(t);
    };
    // Keeps the wrapper task beyond this call; the test itself holds just the result.
    pending_.push_back(run(std::move(task), holder));
    return holder;
  }

  std::vector<QCoro::Task<void>> pending_;
};

TEST_F(PrinterConnectionTest, BytesArriveAndTheSendAnswersOneSecondLater) {
  escpos::PrinterManager manager;
  auto connected = start(manager.connectTcp("127.0.0.1", printer_.port(), 5s));
  // Runs the event loop in real time until the connection is made; the virtual clock stands still
  // meanwhile.
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return connected->value.has_value(); }));
  EXPECT_TRUE(*connected->value);
  EXPECT_TRUE(manager.tcpConnected());

  Generator gen(PaperSize::mm80);
  const Bytes slip = escpos::openDrawerSlip(gen);
  auto sent = start(manager.send(escpos::ConnectionKind::network, slip));
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return printer_.received().size() == qsizetype(slip.size()); }));
  // The bytes have arrived, but an answer sent too early might still be on its way; these 20 ms
  // give it the chance to show up.
  fakeprinter::spinFor(20ms);
  EXPECT_FALSE(sent->value) << "answered before the one-second pause";
  // 999 ms and then one more pin the pause to exactly one second. The answer arrives within the
  // second advance, so no waiting follows it.
  runner_->advance(999ms);
  EXPECT_FALSE(sent->value);
  runner_->advance(1ms);
  ASSERT_TRUE(sent->value);
  EXPECT_TRUE(*sent->value);
  EXPECT_EQ(printer_.received(),
            QByteArray(reinterpret_cast<const char*>(slip.data()), qsizetype(slip.size())));

  // A second connect keeps the open connection.
  auto again = start(manager.connectTcp("127.0.0.1", printer_.port(), 5s));
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return again->value.has_value(); }));
  EXPECT_TRUE(*again->value);
  // Time for a second connection to reach the printer, which would otherwise be missed by the
  // count below.
  fakeprinter::spinFor(20ms);
  EXPECT_EQ(printer_.connections().size(), 1u);

  EXPECT_TRUE(manager.disconnect(escpos::ConnectionKind::network));
  EXPECT_FALSE(manager.tcpConnected());
  // The manager reports the close at once, but the printer notices it when the event loop runs
  // again.
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return printer_.connections()[0].closed; }));
}

TEST_F(PrinterConnectionTest, FailuresAreReportedNotHidden) {
  escpos::PrinterManager manager;
  // nothing open: a send fails
  auto lone = start(manager.send(escpos::ConnectionKind::network, Bytes{1, 2, 3}));
  // The virtual clock is not advanced in this test, so the failed send answers without the
  // one-second pause of a successful one.
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return lone->value.has_value(); }));
  EXPECT_FALSE(*lone->value);

  // a closed port refuses at once
  auto refused = start(manager.connectTcp("127.0.0.1", fakeprinter::closedPort(), 5s));
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return refused->value.has_value(); }));
  EXPECT_FALSE(*refused->value);
  EXPECT_FALSE(manager.lastError(escpos::ConnectionKind::network).empty());
  EXPECT_FALSE(manager.tcpConnected());

  // invalid addresses fail without trying
  for (int port : {0, 70000}) {
    // Both ports lie outside 1 to 65535; cast to 16 bits, 70000 would silently become 4464.
    auto bad = start(manager.connectTcp("127.0.0.1", port, 5s));
    ASSERT_TRUE(fakeprinter::spinUntil([&] { return bad->value.has_value(); }));
    EXPECT_FALSE(*bad->value);
  }
}

TEST_F(PrinterConnectionTest, ConnectTimeOutOfAnUnansweringPrinter) {
  fakeprinter::BlackholePort hole;
  ASSERT_TRUE(hole.ok());
  escpos::PrinterManager manager;
  auto connecting = start(manager.connectTcp("127.0.0.1", hole.port(), 5s));
  fakeprinter::spinFor(50ms);
  // Stops the test if something answers on this port after all, because the time-out could then
  // not be observed.
  ASSERT_FALSE(connecting->value) << "the port answered; cannot test the time-out here";
  // 4900 ms and later 100 ms make up exactly the 5 s given to connectTcp: no result just before
  // the limit, a failure on reaching it.
  runner_->advance(4900ms);
  fakeprinter::spinFor(10ms);
  EXPECT_FALSE(connecting->value);
  runner_->advance(100ms);
  ASSERT_TRUE(connecting->value);
  EXPECT_FALSE(*connecting->value);
  EXPECT_NE(manager.lastError(escpos::ConnectionKind::network).find("timed out"), std::string::npos);
  EXPECT_FALSE(manager.tcpConnected());
}

TEST_F(PrinterConnectionTest, DeliverClosesALeftOpenConnectionAfterTheGrace) {
  escpos::PrinterManager manager;
  const escpos::PrinterTarget target{escpos::ConnectionKind::network, "127.0.0.1", printer_.port(), "",
                                     5000ms};
  // first slip leaves the connection open
  auto first = start(manager.deliver(target, Bytes{'A'}, escpos::CloseRule::keepOpen));
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return printer_.received() == "A"; }));
  // Lets the pause after sending pass; deliver does not answer before it.
  runner_->advance(1s);
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return first->value.has_value(); }));
  EXPECT_TRUE(first->value->ok());
  EXPECT_TRUE(manager.tcpConnected());

  // the next one waits 200 ms, closes it and connects anew
  auto second = start(manager.deliver(target, Bytes{'B'}, escpos::CloseRule::afterBothSucceed));
  // The clock has not moved yet, so the old connection must still be open and no new one made,
  // even though the event loop had time to do both.
  fakeprinter::spinFor(20ms);
  EXPECT_EQ(printer_.connections().size(), 1u);
  EXPECT_FALSE(printer_.connections()[0].closed);
  runner_->advance(200ms);
  // The count is tested first, so connections()[1] is not touched before it exists.
  ASSERT_TRUE(fakeprinter::spinUntil(
      [&] { return printer_.connections().size() == 2 && printer_.connections()[1].data == "B"; }));
  EXPECT_TRUE(printer_.connections()[0].closed);
  runner_->advance(1s);
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return second->value.has_value(); }));
  EXPECT_TRUE(second->value->ok());
  // Both connecting and sending succeeded, so afterBothSucceed closes the connection, unlike
  // keepOpen with the first slip.
  EXPECT_FALSE(manager.tcpConnected());

  // an unreachable printer: the send is still made and fails; both reported
  const escpos::PrinterTarget gone{escpos::ConnectionKind::network, "127.0.0.1", fakeprinter::closedPort(),
                                   "", 5000ms};
  auto third = start(manager.deliver(gone, Bytes{'C'}, escpos::CloseRule::afterConnect));
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return third->value.has_value(); }));
  EXPECT_FALSE(third->value->connected);
  EXPECT_FALSE(third->value->sent);
  EXPECT_FALSE(third->value->error.empty());
}

namespace {
// A printer port without hardware: find looks the name up in a list and print records the job.
// Neither coroutine waits for anything, so the results do not depend on either clock. The names
// are taken by value so that they live in the coroutine's frame.
class FakeUsbPort : public escpos::UsbPrinterPort {
 public:
  std::vector<std::string> printers{"POS-80"};
  bool failPrint = false;
  std::vector<std::pair<std::string, Bytes>> jobs;
  QCoro::Task<Result> find(std::string name) override {
    for (const auto& p : printers)
      if (p == name) co_return Result{true, {}};
    co_return Result{false, "no printer named " + name};
  }
  QCoro::Task<Result> print(std::string name, Bytes bytes) override {
    // A refused job is not recorded, so jobs lists just what was accepted.
    if (failPrint) co_return Result{false, "printer offline"};
    jobs.emplace_back(name, bytes);
    co_return Result{true, {}};
  }
};
}  // namespace

TEST_F(PrinterConnectionTest, UsbByPrinterName) {
  // Shared with the manager, so the test can still read jobs and switch failPrint after handing
  // the port over.
  auto port = std::make_shared<FakeUsbPort>();
  escpos::PrinterManager manager;
  manager.usb().setPort(port);
  const escpos::PrinterTarget unknown{escpos::ConnectionKind::usb, "", 0, "Kitchen", 5000ms};
  auto missing = start(manager.deliver(unknown, Bytes{1}, escpos::CloseRule::afterConnect));
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return missing->value.has_value(); }));
  EXPECT_FALSE(missing->value->connected);
  EXPECT_FALSE(missing->value->sent);
  // With no printer found, the send fails before it reaches the port's print.
  EXPECT_TRUE(port->jobs.empty());

  const escpos::PrinterTarget bar{escpos::ConnectionKind::usb, "", 0, "POS-80", 5000ms};
  auto ok = start(manager.deliver(bar, Bytes{7, 8}, escpos::CloseRule::afterConnect));
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return ok->value.has_value(); }));
  // No time was advanced: a USB delivery answers without the one-second pause of the network.
  EXPECT_TRUE(ok->value->ok());
  ASSERT_EQ(port->jobs.size(), 1u);
  EXPECT_EQ(port->jobs[0].first, "POS-80");
  EXPECT_EQ(port->jobs[0].second, (Bytes{7, 8}));
  EXPECT_FALSE(manager.usb().isOpen());

  port->failPrint = true;
  auto offline = start(manager.deliver(bar, Bytes{9}, escpos::CloseRule::keepOpen));
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return offline->value.has_value(); }));
  // The printer was found, so connected is true and just the job failed; the port's own message is
  // passed on unchanged.
  EXPECT_TRUE(offline->value->connected);
  EXPECT_FALSE(offline->value->sent);
  EXPECT_EQ(offline->value->error, "printer offline");
  EXPECT_FALSE(manager.usb().isOpen()) << "a failed job drops the connection";
}

TEST_F(PrinterConnectionTest, UsbWithoutTheHostPluginFails) {
  // No engine runs in this test: the thermal-printer channel does not answer.
  QtTaskDriver driver(*runner_);
  // No port is set here, so the connection uses its default way to the host.
  escpos::UsbPrinterConnection usb;
  auto connected = start(usb.connect("POS-80"));
  ASSERT_TRUE(fakeprinter::spinUntil([&] { return connected->value.has_value(); }));
  EXPECT_FALSE(*connected->value);
  EXPECT_NE(usb.lastError().find("channel_not_found"), std::string::npos);
}

TEST(PrinterAddress, SplitsHostAndPort) {
  struct Case {
    const char* text;
    std::optional<std::pair<std::string, int>> want;
  };
  // The last colon part must be a complete number within the port range: "91a0" may not be read as
  // 91, and 65536 is one too many. A missing host or port gives no result rather than a default.
  const Case cases[] = {
      {"192.168.1.50:9100", std::pair<std::string, int>{"192.168.1.50", 9100}},
      {"printer.local:1", std::pair<std::string, int>{"printer.local", 1}},
      {"192.168.1.50", std::nullopt},
      {"192.168.1.50:", std::nullopt},
      {":9100", std::nullopt},
      {"10.0.0.1:91a0", std::nullopt},
      {"10.0.0.1:65536", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto got = escpos::splitAddress(c.text);
    // An assertion that ends the test, so that want is not read below while it is empty.
    ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
    if (got) {
      EXPECT_EQ(got->host, c.want->first);
      EXPECT_EQ(got->port, c.want->second);
    }
  }
  // The ids do not follow the paper width: 2 is the widest paper and 3 the middle one. Id 0 gives
  // 80 mm as well.
  EXPECT_EQ(escpos::paperForColumnSizeId(1), PaperSize::mm58);
  EXPECT_EQ(escpos::paperForColumnSizeId(3), PaperSize::mm72);
  EXPECT_EQ(escpos::paperForColumnSizeId(2), PaperSize::mm80);
  EXPECT_EQ(escpos::paperForColumnSizeId(0), PaperSize::mm80);
}

// Three bold columns (2, 2, 8) whose texts do not fit, byte for byte on each
// paper: ESC $ position, ESC a "0", ESC E "1", ESC - "0", FS ., the text;
// then a line feed, and the continuation line with the other columns empty.
TEST(EscPosGenerator, ThreeColumnRowWithContinuationOnEveryPaper) {
  const Style bold = Style{}.bolded();
  const std::vector<Column> cols = {
      {"- 1.0", 2, bold}, {"PORSIYON", 2, bold}, {"KEBAPLAR ADANA KEBAP ACILI BOL SOGANLI", 8, bold}};
  // Builds one column's bytes. The position is split into low and high byte, 123 into 123 and 0,
  // and no line feed is added because the next column continues on the same line.
  auto col = [](int pos, std::string_view text) {
    return cat({bytesOf({0x1B, '$', pos & 0xFF, pos >> 8, 0x1B, 'a', '0', 0x1B, 'E', '1', 0x1B, '-', '0',
                         0x1C, '.'}),
                ascii(text)});
  };
  struct Case {
    PaperSize paper;
    Bytes expected;
  };
  const Bytes lf = bytesOf({'\n'});
  // The positions are the column starts less one dot, rounded. On 72 mm a unit is 496 / 12 = 41.33
  // dots, so the columns start at 81.67 → 82 and 164.33 → 164. On 58 mm "- 1.0" has five
  // characters for a capacity of four and breaks at its blank.
  const Case cases[] = {
      // 58 mm: 372 dots, 32 characters; capacities 4, 4 and 20
      // (texts break at the last blank that fits; a longer word is cut)
      {PaperSize::mm58, cat({col(0, "-"), col(61, "PORS"), col(123, "KEBAPLAR ADANA KEBAP"), lf,
                             col(0, "1.0"), col(61, "IYON"), col(123, "ACILI BOL SOGANLI"), lf})},
      // 72 mm: 496 dots, 48 characters; capacities 7, 7 and 31
      {PaperSize::mm72, cat({col(0, "- 1.0"), col(82, "PORSIYO"), col(164, "KEBAPLAR ADANA KEBAP ACILI BOL"),
                             lf, col(0, ""), col(82, "N"), col(164, "SOGANLI"), lf})},
      // 80 mm: 558 dots, 48 characters; capacities 7, 7 and 31
      {PaperSize::mm80, cat({col(0, "- 1.0"), col(92, "PORSIYO"), col(185, "KEBAPLAR ADANA KEBAP ACILI BOL"),
                             lf, col(0, ""), col(92, "N"), col(185, "SOGANLI"), lf})},
  };
  for (const Case& c : cases) {
    Generator gen(c.paper);
    EXPECT_EQ(gen.row(cols), c.expected) << static_cast<int>(c.paper);
  }
}

TEST(EscPosGenerator, FoldedTurkishTextAndTheLiraSignPrintAsAscii) {
  Generator gen(PaperSize::mm80);
  EXPECT_THROW(gen.text("Müşteri ₺ İade"), escpos::GeneratorError) << "ş, ₺ and İ are not Latin-1";
  // Folding turns the Turkish letters into their plain ones and drops the lira sign, but keeps the
  // blanks around it, hence the two blanks. The generator is the one that just threw, so the
  // refused text must leave nothing behind in it.
  EXPECT_EQ(gen.text(slipout::fold("Müşteri ₺ İade")),
            cat({bytesOf({0x1B, '$', 0, 0, 0x1B, 'a', '0', 0x1B, 'E', '0', 0x1B, '-', '0', 0x1C, '.'}),
                 ascii("Musteri  Iade\n")}));
}
