// A list row's word-wrapped text: a QLabel that measures its height for a
// width once. A layout asks a row's cells for their heights many times a
// pass (the height for a width and the least height for it, at each width
// it tries), and a plain wrapped QLabel lays its text out anew for every
// question; a list of many rows asks it for every row on every pass. This
// one keeps its last few answers while its text, font and wrapping stay.
//
//   auto* l = new ui::list::RowText(text, row);
//   l->setWordWrap(true);
#pragma once

#include <QLabel>
#include <array>

namespace ui::list {

class RowText : public QLabel {
 public:
  explicit RowText(const QString& text = QString(), QWidget* parent = nullptr) : QLabel(text, parent) {}

  int heightForWidth(int width) const override;

 protected:
  void changeEvent(QEvent* e) override;

 private:
  struct Measured {
    int width = -1;
    int height = 0;
  };
  // Forgets the heights when what they were measured for changed.
  void check() const;

  mutable std::array<Measured, 4> heights_{};
  mutable std::size_t next_ = 0;
  mutable QString text_;
  mutable bool wrap_ = false;
  mutable int margin_ = 0;
  mutable int indent_ = -1;
  mutable int least_ = 0;
  mutable Qt::TextFormat format_ = Qt::AutoText;
};

}  // namespace ui::list
