/*
 * Turns the text of a scale into a number in two ways that share stripMarks() and parseDecimal().
 * A caller either sorts a whole frame with classifyFrame() or gathers pieces in WideTextBuffer,
 * then hands the text to the matching reader, which answers nullopt for text that is no number.
 */
#include "platform/scale/ScaleText.h"

#include <QLocale>
#include <QStringList>
#include <cmath>

namespace scale {

namespace {

// Removes the marks a scale puts around its weight.
QString stripMarks(QString text) {
  text.remove(QLatin1Char('\n'));
  text.remove(QStringLiteral("kg"));
  text.remove(QLatin1Char('S'));
  text.remove(QLatin1Char('U'));
  return text;
}

}  // namespace

Frame classifyFrame(const QString& frame) {
  // The status test comes first, so a frame with both marks is a status.
  if (frame.contains(QLatin1Char('#'))) return Frame{FrameKind::Status, {}};
  if (frame.contains(QLatin1Char('['))) return Frame{FrameKind::Ignored, {}};
  return Frame{FrameKind::Reading, frame.isEmpty() ? QStringLiteral("0,00") : frame};
}

std::optional<double> parseDecimal(const QString& text) {
  QString t = text;
  t.replace(QLatin1Char(','), QLatin1Char('.'));
  if (t.isEmpty()) return std::nullopt;
  bool ok = false;
  const double v = QLocale::c().toDouble(t, &ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> readProductPage(const QString& readingText) {
  return parseDecimal(stripMarks(readingText).trimmed());
}

std::optional<double> readWideScreen(const QString& readingText) {
  // "U  12,5 kg" splits into "", "", "12,5" and "", which reads 12.5.
  const QStringList parts = stripMarks(readingText).split(QLatin1Char(' '));
  QString last;
  for (const QString& p : parts)
    if (!p.trimmed().isEmpty()) last = p;
  if (last.isEmpty()) return std::nullopt;
  return parseDecimal(last.trimmed());
}

std::optional<QString> WideTextBuffer::append(const QString& piece) {
  buffer_ += piece;
  // The whole buffer is searched, since "k" may end one piece and "g" start the next.
  if (!buffer_.contains(QStringLiteral("kg"))) return std::nullopt;
  QString reading;
  reading.swap(buffer_);
  return reading;
}

}  // namespace scale
