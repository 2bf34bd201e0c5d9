/*
 * Measures the text on both sides of each space in turn, without changing anything until the best
 * break is known.
 */
#include "ui/WrapLabel.h"

#include <algorithm>
#include <limits>

namespace ui {

QString wrapLabel(const QString& text, const QFontMetrics& metrics, int width) {
  if (width <= 0 || metrics.horizontalAdvance(text) <= width) return text;
  int best = -1;
  int bestWidth = std::numeric_limits<int>::max();
  for (int i = text.indexOf(QLatin1Char(' ')); i >= 0; i = text.indexOf(QLatin1Char(' '), i + 1)) {
    const int longer =
        std::max(metrics.horizontalAdvance(text.left(i)), metrics.horizontalAdvance(text.mid(i + 1)));
    // Strict, so the earlier space wins a tie.
    if (longer < bestWidth) {
      bestWidth = longer;
      best = i;
    }
  }
  if (best < 0) return text;
  // The newline replaces the space; either line may still be wider than width.
  return text.left(best) + QLatin1Char('\n') + text.mid(best + 1);
}

}  // namespace ui
