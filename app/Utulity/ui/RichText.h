// The dialogs' tagged text → Qt rich text.
//
// Only the code's own inline tags are markup: <bold>…</bold> (bold),
// <red>…</red> (red bold) and <h1>…</h1> (red bold at the size of fontB + 7).
// Every other character is escaped, so a back-office text holding "<b>" or
// "&amp;" shows exactly as it was sent. A line break breaks the line.
#pragma once

#include <QString>

namespace RichText {

// The point size of the base text style (fontB); h1 adds 7 to it.
inline constexpr int kBaseFontSize = 12;

QString toHtml(const QString& tagged);

}  // namespace RichText
