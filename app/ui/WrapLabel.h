// Labels of fixed-width buttons (menu tiles) that would not fit on one line:
// the text is broken at the space that makes the longer of the two lines
// shortest, so a long label reads whole instead of being cut.
#pragma once

#include <QFontMetrics>
#include <QString>

namespace ui {

// `text` as it fits in `width` pixels: unchanged when it fits on one line or
// has no space; otherwise two lines ("\n" at the best space).
QString wrapLabel(const QString& text, const QFontMetrics& metrics, int width);

}  // namespace ui
