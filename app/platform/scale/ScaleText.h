// Reading weights out of the text a weighing scale sends.
//
// The product page takes every piece of text from the scale (a network scale
// or the serial bridge on 127.0.0.1) as one frame:
//   - a frame holding "#" is a status frame, shown to the user as it is;
//   - a frame holding "[" is ignored;
//   - any other frame is a reading; an empty one reads "0,00".
// The wide order-entry screen collects the bridge's output lines until the
// collected text holds "kg", then reads the last space-separated part.
//
// Both remove every line end, "kg", capital "S" and capital "U" before they
// read the number; a point and a comma both separate the decimals.
//
//   scale::Frame f = scale::classifyFrame(text);
//   if (f.kind == scale::FrameKind::Reading)
//     if (std::optional<double> kg = scale::readProductPage(f.reading)) ...
#pragma once

#include <QString>
#include <optional>

namespace scale {

enum class FrameKind { Status, Ignored, Reading };

struct Frame {
  FrameKind kind = FrameKind::Ignored;
  QString reading;  // the reading text (Reading only)
};

// What a frame on the product page is.
Frame classifyFrame(const QString& frame);

// The weight of a reading text on the product page: the whole rest, trimmed.
// nullopt when it is no number.
std::optional<double> readProductPage(const QString& readingText);

// The weight of a reading text on the wide screen: the last part between
// spaces. nullopt when it is no number.
std::optional<double> readWideScreen(const QString& readingText);

// A decimal number with a point or a comma (finite values only).
std::optional<double> parseDecimal(const QString& text);

// The wide screen's text buffer: pieces of text are appended until the
// buffer holds "kg"; then the whole buffer is the reading text and the
// buffer starts empty again.
class WideTextBuffer {
 public:
  std::optional<QString> append(const QString& piece);
  const QString& pending() const { return buffer_; }
  void clear() { buffer_.clear(); }

 private:
  QString buffer_;
};

// The net weight of a reading: the reading minus the tare.
inline double netWeight(double reading, double tare) {
  return reading - tare;
}

}  // namespace scale
