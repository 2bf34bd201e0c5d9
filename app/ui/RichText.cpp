/*
 * Walks the parts in order, gathering ordinary characters in a buffer that is escaped and written
 * out whenever a tag or the end is reached. The stack of open tags lasts across parts, so a tag
 * opened in one markup part also formats the plain parts after it, until it is closed.
 */
#include "ui/RichText.h"

#include <array>

namespace {

struct Tag {
  const char* name;
  const char* open;
  const char* close;
};

// A tag's index here is what the open counts and the stack store.
const std::array<Tag, 3> kTags{{
    {"bold", "<b>", "</b>"},
    {"red", "<span style=\"color:#ff0000; font-weight:bold\">", "</span>"},
    {"h1", "<span style=\"color:#ff0000; font-weight:bold; font-size:19pt\">", "</span>"},
}};

}  // namespace

QString RichText::toHtml(const QString& tagged) {
  return toHtml(Tagged::markup(tagged));
}

QString RichText::toHtml(const Tagged& text) {
  static_assert(kBaseFontSize + 7 == 19, "h1 size above follows fontB + 7");
  QString out;
  QString plain;
  std::array<int, kTags.size()> open{};  // how many of each tag are open
  std::vector<std::size_t> stack;        // order of the open tags

  // Has to run before a tag is written, or the text before it would land inside. Escaping comes
  // first, since it would otherwise turn the line breaks into visible text.
  auto flush = [&] {
    QString escaped = plain.toHtmlEscaped();
    escaped.replace(QLatin1Char('\n'), QStringLiteral("<br>"));
    out += escaped;
    plain.clear();
  };

  for (const Tagged::Part& part : text.parts()) {
    if (!part.markup) {
      plain += part.text;  // escaped with the rest: never a tag
      continue;
    }
    const QString& tagged = part.text;
    for (qsizetype i = 0; i < tagged.size();) {
      bool matched = false;
      if (tagged[i] == QLatin1Char('<')) {
        for (std::size_t t = 0; t < kTags.size() && !matched; ++t) {
          const QString openTag = QStringLiteral("<%1>").arg(QLatin1String(kTags[t].name));
          const QString closeTag = QStringLiteral("</%1>").arg(QLatin1String(kTags[t].name));
          // The match is exact, case included; anything else starting with an angle bracket is
          // shown as text.
          if (tagged.mid(i, openTag.size()) == openTag) {
            flush();
            out += QLatin1String(kTags[t].open);
            ++open[t];
            stack.push_back(t);
            i += openTag.size();
            matched = true;
          } else if (tagged.mid(i, closeTag.size()) == closeTag) {
            flush();
            // A closing tag with nothing to close is swallowed. A count above zero guarantees the
            // loop below finds t on the stack.
            if (open[t] > 0) {
              // Close the tags opened after this one too, then reopen them.
              std::vector<std::size_t> reopen;
              while (!stack.empty() && stack.back() != t) {
                out += QLatin1String(kTags[stack.back()].close);
                --open[stack.back()];
                reopen.push_back(stack.back());
                stack.pop_back();
              }
              out += QLatin1String(kTags[t].close);
              --open[t];
              stack.pop_back();
              // Reversed to restore the nesting: closing bold in bold, red, h1 closes h1, red,
              // bold, then reopens red, h1.
              for (auto it = reopen.rbegin(); it != reopen.rend(); ++it) {
                out += QLatin1String(kTags[*it].open);
                ++open[*it];
                stack.push_back(*it);
              }
            }
            i += closeTag.size();
            matched = true;
          }
        }
      }
      if (!matched) {
        plain += tagged[i];
        ++i;
      }
    }
  }
  flush();
  // Tags left open are closed innermost first, keeping the HTML balanced.
  while (!stack.empty()) {
    out += QLatin1String(kTags[stack.back()].close);
    stack.pop_back();
  }
  return out;
}
