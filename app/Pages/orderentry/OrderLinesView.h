// The list of the order's lines on both order-entry screens: one row per
// OrderEntry::LineRow, each with its swipe panes (start pane: "fiyat"; end
// pane: "sil" and "ikram"), the separator rows with their up, down and delete
// buttons, and on the compact screen the label-name button of a row.
//
// A row is swiped with the mouse or a finger (drag sideways by more than
// 40 pixels): towards the trailing edge it opens the start pane, towards the
// leading edge the end pane; a tap on a row with an open pane closes it, any
// other tap is a row tap. Object names: "lineRow" (the rows, in order),
// "swipe_fiyat", "swipe_sil", "swipe_ikram", "separatorUp", "separatorDown",
// "separatorDelete", "rowLabel", and in a row "rowName", "rowQuantity",
// "rowAmount".
#pragma once

#include <QFrame>
#include <QPoint>
#include <QPointer>
#include <QScrollArea>
#include <functional>
#include <string>
#include <vector>

#include "Data/OrderEntry.h"

class QVBoxLayout;

class SwipeRow final : public QFrame {
  Q_OBJECT
 public:
  SwipeRow(QWidget* content, QWidget* startPane, QWidget* endPane, std::function<void()> onTap,
           QWidget* parent = nullptr);
  void revealStart();
  void revealEnd();
  void closePanes();
  bool startShown() const;
  bool endShown() const;
  QWidget* startPane() const { return start_; }
  QWidget* endPane() const { return end_; }

  // A row is as high as its content needs at its own width, and tells the
  // list so as a plain size: the list lays its rows out without asking each
  // of them for a height for a width (which made every row of a long order
  // count in each tap). A change of width tells the list again.
  bool hasHeightForWidth() const override { return false; }
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QWidget* start_;
  QWidget* end_;
  std::function<void()> onTap_;
  QPoint pressAt_;
  bool pressed_ = false;
  mutable int hintWidth_ = -1;  // the width the last size hint was for
};

class OrderLinesView final : public QScrollArea {
  Q_OBJECT
 public:
  struct Callbacks {
    std::function<void(int row)> tap;
    std::function<void(int row)> price;
    std::function<void(int row)> remove;
    std::function<void(int row)> treat;
    std::function<void(int row)> labelName;
    std::function<void(int line)> up;
    std::function<void(int line)> down;
    std::function<void(int line)> removeSeparator;
  };

  OrderLinesView(OrderEntry::Layout layout, QWidget* parent = nullptr);
  void setCallbacks(Callbacks callbacks) { callbacks_ = std::move(callbacks); }

  // Shows the rows: rows equal to the ones shown are kept, the others are
  // drawn anew. `labelButton`: the compact label-name button on each
  // product row; `separatorPrice`: the separator's start pane offers "fiyat".
  void setRows(const std::vector<OrderEntry::LineRow>& rows, bool labelButton, bool separatorPrice);
  int rowCount() const { return static_cast<int>(rows_.size()); }
  SwipeRow* row(int i) const;
  // Shows the last row, also once the rows just given have been laid out;
  // the list keeps to its end until the user scrolls it.
  void scrollToEnd();

  // The rich text of a row's name block: every value escaped, the tag
  // group's name smaller and translucent, line breaks kept.
  static QString nameHtml(const OrderEntry::LineRow& row, double fontSize);

 private:
  QWidget* productRow(const OrderEntry::LineRow& r, int index, bool labelButton);
  QWidget* separatorRow(const OrderEntry::LineRow& r, int index, bool separatorPrice);
  QWidget* actionButton(const QString& key, const char* colour, std::function<void()> action);
  // Shows `r` in the drawn row i when only its texts or colour differ;
  // false when the row must be drawn anew.
  bool restyle(std::size_t i, const OrderEntry::LineRow& r, bool labelButton);
  // Puts the new row i in its place: in place of the drawn row i, or after
  // the last one.
  void place(std::size_t i, SwipeRow* row);
  // Takes a row out of the list (hidden and deleted where it is: taking it
  // out of the window first would walk every widget of the window).
  void drop(SwipeRow* row);
  // The block of rows that holds row i, made when it is the next one.
  QVBoxLayout* blockOf(std::size_t i);
  // Gives the list and its blocks the heights of their rows and shows the
  // rows just placed.
  void layOut();
  // Notes that a block's rows changed: the next layOut() gives it its height.
  void changed(QWidget* block);

  OrderEntry::Layout layout_;
  Callbacks callbacks_;
  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  // The rows lie in blocks of kBlockRows, one under the other: a new or
  // changed row lays out and paints its block and the column of blocks, not
  // every row of a long order.
  static constexpr std::size_t kBlockRows = 16;
  std::vector<QWidget*> blocks_;
  std::vector<QWidget*> changed_;  // blocks whose rows changed since the last layOut()
  std::vector<SwipeRow*> rows_;
  std::vector<QPointer<SwipeRow>> unshown_;  // placed, shown by the next layOut()
  struct Drawn {
    OrderEntry::LineRow row;  // without its pointers
    std::string customer;     // the label-name button's text
  };
  std::vector<Drawn> drawn_;  // what each row shows
  bool drawnLabelButton_ = false;
  bool drawnSeparatorPrice_ = false;
  bool stickToEnd_ = false;
};
