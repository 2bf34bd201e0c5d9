// The dialogs' tagged text → Qt rich text.
//
// Only the code's own inline tags are markup: <bold>…</bold> (bold),
// <red>…</red> (red bold) and <h1>…</h1> (red bold at the size of fontB + 7).
// Every other character is escaped. A line break breaks the line.
//
// Values from outside (back-office messages, sender names, validation
// values, anything typed) never pass through the tag translation: they are
// put into a Tagged text as plain parts, so a body holding "<red>" shows
// exactly as it was sent.
//
//   RichText::Tagged t = RichText::Tagged::markup("Ürünler <bold><red>") +
//                        RichText::Tagged::plain(tableName) +
//                        RichText::Tagged::markup("</red></bold> nolu masaya taşınmıştır.");
//   co_await Dialogs::messageDialog(t, DialogIcon::Info, this);
#pragma once

#include <QString>
#include <vector>

namespace RichText {

// The point size of the base text style (fontB); h1 adds 7 to it.
inline constexpr int kBaseFontSize = 12;

// A text made of the code's own tagged parts and plain parts.
class Tagged {
 public:
  struct Part {
    QString text;
    bool markup = false;
  };
  Tagged() = default;
  // The code's own text: its <bold>, <red> and <h1> tags format.
  static Tagged markup(const QString& code) { return Tagged({Part{code, true}}); }
  // A value from outside: shown as it is, tags and all.
  static Tagged plain(const QString& value) { return Tagged({Part{value, false}}); }

  Tagged& operator+=(const Tagged& other) {
    parts_.insert(parts_.end(), other.parts_.begin(), other.parts_.end());
    return *this;
  }
  friend Tagged operator+(Tagged a, const Tagged& b) { return a += b; }
  const std::vector<Part>& parts() const { return parts_; }

 private:
  explicit Tagged(std::vector<Part> parts) : parts_(std::move(parts)) {}
  std::vector<Part> parts_;
};

QString toHtml(const Tagged& text);
// The whole text is the code's own (Tagged::markup).
QString toHtml(const QString& tagged);

}  // namespace RichText
