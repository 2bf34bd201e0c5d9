/*
 * Answers height questions from earlier measurements: the label's own properties are compared on
 * each question, while a change of font, style, margins or direction clears the answers through
 * changeEvent().
 */
#include "ui/list/RowText.h"

#include <QEvent>

namespace ui::list {

void RowText::check() const {
  // QLabel's setters are not virtual, so a change is found by comparing, before a kept height is
  // used.
  if (text() == text_ && wordWrap() == wrap_ && margin() == margin_ && indent() == indent_ &&
      minimumHeight() == least_ && textFormat() == format_)
    return;
  text_ = text();
  wrap_ = wordWrap();
  margin_ = margin();
  indent_ = indent();
  least_ = minimumHeight();
  format_ = textFormat();
  heights_.fill(Measured{});
}

int RowText::heightForWidth(int width) const {
  check();
  for (const Measured& m : heights_)
    if (m.width == width) return m.height;
  const int height = QLabel::heightForWidth(width);
  // A fifth width overwrites the oldest answer: next_ runs 0, 1, 2, 3, 0.
  heights_[next_] = Measured{width, height};
  next_ = (next_ + 1) % heights_.size();
  return height;
}

void RowText::changeEvent(QEvent* e) {
  // A new font, style or contents margin measures anew.
  switch (e->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::ContentsRectChange:
    case QEvent::LayoutDirectionChange:
      heights_.fill(Measured{});
      break;
    default:
      break;
  }
  QLabel::changeEvent(e);
}

}  // namespace ui::list
