/*
 * Parses a slip's command bytes in one pass and lays the result out as text. readEscPos walks the
 * bytes with a single index, keeps the style in force in a State and gathers segments into a line
 * until a line feed closes it, while device commands go to the events. renderLines then places
 * each line's segments in a padded string by the paper's geometry, and paperText chains the two.
 * Lengths are checked before arguments are read, so a cut-off or unknown command throws instead of
 * giving a partial reading.
 */
#include "EscPosReader.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fakeprinter {

std::string Line::text() const {
  std::string all;
  for (const Segment& s : segments) all += s.text;
  return all;
}

namespace {

// The style that new segments start with. It carries over line feeds; ESC @ puts all of it back to
// these defaults.
struct State {
  char align = 'L';
  bool bold = false;
  bool underline = false;
  char font = 'A';
  int height = 1;
  int width = 1;
};

}  // namespace

EscPosReading readEscPos(const std::vector<std::uint8_t>& b) {
  EscPosReading out;
  State st;
  Line line;
  // Points into line.segments, which may move when it grows, so startSegment sets it anew after
  // each push_back and endLine clears it.
  Segment* seg = nullptr;  // the segment that text bytes go to
  bool lineHasText = false;
  std::size_t i = 0;
  // Counts from the command's first byte, not from its arguments: a three-byte command at byte 10
  // of 12 fails, as 10 + 3 > 12.
  auto need = [&](std::size_t n) {
    if (i + n > b.size()) throw std::runtime_error("truncated command at byte " + std::to_string(i));
  };
  auto startSegment = [&](int position) {
    line.segments.push_back(
        Segment{position, {}, st.align, st.bold, st.underline, st.font, st.height, st.width});
    seg = &line.segments.back();
  };
  // A style command reaches the open segment only while it has no text, as after ESC $; otherwise
  // the new style waits in st for the next segment.
  auto restyle = [&] {
    if (seg && seg->text.empty()) {
      seg->align = st.align;
      seg->bold = st.bold;
      seg->underline = st.underline;
      seg->font = st.font;
      seg->height = st.height;
      seg->width = st.width;
    }
  };
  auto endLine = [&] {
    // Recorded when the line ends, so a device command sent in the middle of a line stands before
    // that line's "text".
    if (lineHasText) out.events.push_back("text");
    out.lines.push_back(std::move(line));
    line = Line{};
    seg = nullptr;
    lineHasText = false;
  };
  // Arguments may come as a digit character or as the plain value: both '1' (49) and 1 give 1.
  auto digitArg = [](std::uint8_t v) { return v >= '0' ? v - '0' : v; };

  while (i < b.size()) {
    const std::uint8_t c = b[i];
    if (c == 0x0A) {
      endLine();
      ++i;
    } else if (c == 0x1B) {
      need(2);
      const std::uint8_t cmd = b[i + 1];
      switch (cmd) {
        case '@':
          st = State{};
          out.events.push_back("reset");
          i += 2;
          break;
        case '$':
          need(4);
          // The position is sent low byte first: 0x2C 0x01 is 44 + 256 = 300 dots.
          startSegment(b[i + 2] | (b[i + 3] << 8));
          i += 4;
          break;
        case 'a':
          need(3);
          // The remainder keeps the index within the three letters whatever byte arrives; 1 gives
          // 'C'.
          st.align = "LCR"[digitArg(b[i + 2]) % 3];
          restyle();
          i += 3;
          break;
        case 'E':
          need(3);
          st.bold = digitArg(b[i + 2]) & 1;
          restyle();
          i += 3;
          break;
        case '-':
          need(3);
          st.underline = digitArg(b[i + 2]) != 0;
          restyle();
          i += 3;
          break;
        case 'M':
          need(3);
          st.font = digitArg(b[i + 2]) == 1 ? 'B' : 'A';
          restyle();
          i += 3;
          break;
        case 't':
          need(3);
          out.events.push_back("codetable " + std::to_string(b[i + 2]));
          i += 3;
          break;
        case 'd':
          need(3);
          out.events.push_back("feed " + std::to_string(b[i + 2]));
          i += 3;
          break;
        case 'B':
          need(4);
          out.events.push_back("beep " + std::to_string(b[i + 2]) + " " + std::to_string(b[i + 3]));
          i += 4;
          break;
        case 'p':
          need(5);
          out.events.push_back("drawer " + std::string(1, char(b[i + 2])) + " " +
                               std::string(1, char(b[i + 3])) + " " + std::string(1, char(b[i + 4])));
          i += 5;
          break;
        case '3':
          // Line spacing leaves no trace in the reading, but its argument must be skipped or it
          // would be read as the next byte of the slip.
          need(3);
          i += 3;
          break;
        case '2':
          i += 2;
          break;
        case '*': {
          need(5);
          const int w = b[i + 3] | (b[i + 4] << 8);
          // Mode 33 carries three bytes per column, any other mode one: 8 columns take 24 bytes or
          // 8. The second length check is possible only once this is known.
          const std::size_t n = b[i + 2] == 33 ? 3u * w : static_cast<std::size_t>(w);
          need(5 + n);
          out.events.push_back("column-image band " + std::to_string(w));
          i += 5 + n;
          break;
        }
        default:
          throw std::runtime_error("unknown ESC command " + std::to_string(cmd) + " at byte " +
                                   std::to_string(i));
      }
    } else if (c == 0x1D) {
      need(2);
      const std::uint8_t cmd = b[i + 1];
      switch (cmd) {
        case '!':
          need(3);
          // The high half of the byte is the width and the low half the height, each less one:
          // 0x11 gives double width and double height.
          st.width = (b[i + 2] >> 4) + 1;
          st.height = (b[i + 2] & 0x0F) + 1;
          restyle();
          i += 3;
          break;
        case 'B':
          need(3);
          i += 3;
          break;
        case 'V':
          need(3);
          out.events.push_back(digitArg(b[i + 2]) == 1 ? "cut partial" : "cut full");
          i += 3;
          break;
        case 'H':
          need(3);
          i += 3;
          break;
        case 'h':
          need(3);
          out.events.push_back("barcode-height " + std::to_string(b[i + 2]));
          i += 3;
          break;
        case 'k': {
          need(3);
          // The data runs up to a zero byte, which is skipped with it; reaching the end of the
          // slip first is an error.
          std::size_t j = i + 3;
          std::string data;
          while (j < b.size() && b[j] != 0) data += char(b[j++]);
          if (j >= b.size()) throw std::runtime_error("unterminated barcode");
          out.events.push_back((b[i + 2] == 2 ? "ean13 " : "barcode ") + data);
          i = j + 1;
          break;
        }
        case 'v': {
          need(8);
          // The width is in bytes of eight dots, the height in rows: wb 2 and h 3 take 6 data
          // bytes and are recorded as "raster 16x3".
          const int wb = b[i + 4] | (b[i + 5] << 8);
          const int h = b[i + 6] | (b[i + 7] << 8);
          need(8 + static_cast<std::size_t>(wb) * h);
          std::vector<std::string> rows;
          for (int y = 0; y < h; ++y) {
            std::string row;
            // The top bit is the leftmost dot, so 0xA0 becomes "#.#.....".
            for (int xb = 0; xb < wb; ++xb)
              for (int bit = 0; bit < 8; ++bit) row += (b[i + 8 + y * wb + xb] & (0x80 >> bit)) ? '#' : '.';
            rows.push_back(row);
          }
          out.rasters.push_back(rows);
          out.events.push_back("raster " + std::to_string(wb * 8) + "x" + std::to_string(h));
          i += 8 + static_cast<std::size_t>(wb) * h;
          break;
        }
        case '(': {
          need(5);
          // Counts the bytes after the length field. The first two choose what is recorded, and a
          // command with other values is skipped without an event. The QR text starts at the
          // fourth byte, so a length of 6 holds 3 characters.
          const std::size_t len = b[i + 3] | (b[i + 4] << 8);
          need(5 + len);
          if (len >= 3 && b[i + 5] == 49 && b[i + 6] == 67)
            out.events.push_back("qr-size " + std::to_string(b[i + 7]));
          if (len >= 3 && b[i + 5] == 49 && b[i + 6] == 80)
            out.events.push_back("qr-data " + std::string(b.begin() + i + 8, b.begin() + i + 5 + len));
          if (len >= 3 && b[i + 5] == 49 && b[i + 6] == 81) out.events.push_back("qr-print");
          i += 5 + len;
          break;
        }
        default:
          throw std::runtime_error("unknown GS command " + std::to_string(cmd) + " at byte " +
                                   std::to_string(i));
      }
    } else if (c == 0x1C) {
      need(2);
      if (b[i + 1] != '.') throw std::runtime_error("unknown FS command");
      i += 2;
    } else if (c < 0x20 && c != '\t' && c != '\r') {
      throw std::runtime_error("unexpected control byte " + std::to_string(c) + " at byte " +
                               std::to_string(i));
    } else {
      // Text without an ESC $ before it gets position -1, which leaves its place to the alignment.
      if (!seg) startSegment(-1);
      seg->text += char(c);
      lineHasText = true;
      ++i;
    }
  }
  // A last line without a line feed still counts. Style commands alone open no segment and so add
  // no line.
  if (!line.segments.empty()) endLine();
  return out;
}

std::vector<std::string> renderLines(const EscPosReading& slip, PaperText paper) {
  std::vector<std::string> out;
  for (const Line& line : slip.lines) {
    std::string text;
    // A row places each column with its own position; only a line of one
    // text is aligned over the whole line.
    const bool row = line.segments.size() > 1;
    for (const Segment& seg : line.segments) {
      const int chars = seg.font == 'B' ? paper.charsFontB : paper.charsFontA;
      // On the default paper a font A character takes 558 / 48 = 11.625 dots; at double width it
      // takes 23.25, which leaves 24 characters to the line.
      const double dotsPerChar = static_cast<double>(paper.widthDots) / chars * std::max(1, seg.width);
      const int lineChars = static_cast<int>(paper.widthDots / dotsPerChar);
      const int len = static_cast<int>(seg.text.size());
      int col = 0;
      if (seg.position > 0 || (row && seg.position == 0)) {
        // Rounds to the nearest character: 279 dots / 11.625 is column 24.
        col = static_cast<int>(std::lround(seg.position / dotsPerChar));
      } else if (seg.align == 'C') {
        // Ten characters on a line of 48 start at column 19; a text longer than the line starts at
        // 0.
        col = std::max(0, (lineChars - len) / 2);
      } else if (seg.align == 'R') {
        col = std::max(0, lineChars - len);
      }
      // Padding up to the column keeps the size at or above col, which the replace and the
      // subtraction below rely on.
      if (static_cast<int>(text.size()) < col) text.resize(static_cast<std::size_t>(col), ' ');
      // A later segment overwrites what it overlaps and may run past the end: "XYZ" at column 4 of
      // "ABCDEF" gives "ABCDXYZ".
      text.replace(static_cast<std::size_t>(col), std::min(seg.text.size(), text.size() - col), seg.text);
    }
    const auto last = text.find_last_not_of(' ');
    text.erase(last == std::string::npos ? 0 : last + 1);
    out.push_back(std::move(text));
  }
  return out;
}

std::string paperText(const std::vector<std::uint8_t>& bytes, PaperText paper) {
  std::string text;
  for (const std::string& line : renderLines(readEscPos(bytes), paper)) text += line + '\n';
  return text;
}

PaperText paperOf(int sizeOrMillimetres) {
  switch (sizeOrMillimetres) {
    case 1:
    case 58:
      return PaperText{372, 32, 42};
    case 3:
    case 72:
      return PaperText{496, 48, 64};
    default:
      return PaperText{};
  }
}

}  // namespace fakeprinter
