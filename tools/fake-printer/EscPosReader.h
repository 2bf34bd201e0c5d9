// Reads back the ESC/POS commands that our generator writes, so that tests
// can check what a slip prints (its lines, each text's position and style)
// and which device commands it holds, without comparing every byte.
//
//   auto slip = fakeprinter::readEscPos(bytes);
//   EXPECT_EQ(slip.lines[0].text(), "HESAP");
//   EXPECT_TRUE(slip.lines[0].segments[0].bold);
//   EXPECT_EQ(slip.events, (std::vector<std::string>{"beep 1 1", "text", "cut partial"}));
//
// Throws std::runtime_error on a byte sequence it does not know.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace fakeprinter {

struct Segment {
  int position = -1;  // ESC $ position in dots; -1 when none was given
  std::string text;   // the bytes as sent (ISO 8859-1)
  char align = 'L';   // 'L', 'C', 'R'
  bool bold = false;
  bool underline = false;
  char font = 'A';
  int height = 1;
  int width = 1;
};

struct Line {
  std::vector<Segment> segments;
  std::string text() const;  // the segments' texts joined
};

struct EscPosReading {
  std::vector<Line> lines;  // one per line feed (text or empty)
  // Device commands in order, e.g. "reset", "beep 1 1", "drawer 0 3 0",
  // "feed 2", "cut partial", "cut full", "raster 16x3", "column-image 8x24",
  // "ean13 000000012345 h70", "qr 7 ABC", "codetable 0"; and "text" once for
  // each line that holds text.
  std::vector<std::string> events;
  // Rasters, as rows of '#' (dark) and '.' (light).
  std::vector<std::vector<std::string>> rasters;
};

EscPosReading readEscPos(const std::vector<std::uint8_t>& bytes);

// The slip's lines as they would look on paper, one string per line feed,
// blanks on the right trimmed: a text placed with ESC $ starts at the
// character its position falls on (in its own font and width), so the
// columns of a row stand where they print; a line of one text without a
// position (or at 0) is aligned as ESC a says over the line's characters. A character of double width counts
// once. Paper geometry: printable dots and characters per line in fonts A and B (80 mm by default).
struct PaperText {
  int widthDots = 558;
  int charsFontA = 48;
  int charsFontB = 64;
};
std::vector<std::string> renderLines(const EscPosReading& slip, PaperText paper = {});

// The slip as the paper shows it, as one text: renderLines, each line ended
// by a line feed. What the recording printer writes into its text files.
// Throws like readEscPos.
std::string paperText(const std::vector<std::uint8_t>& bytes, PaperText paper = {});
// The paper of a printer's column-size id (1 = 58 mm, 3 = 72 mm, any other
// 80 mm) or of its width in millimetres (58, 72, 80).
PaperText paperOf(int sizeOrMillimetres);

}  // namespace fakeprinter
