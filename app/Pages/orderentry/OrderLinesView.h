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
#include <memory>
#include <string>
#include <vector>

#include "Data/OrderEntry.h"
#include "ui/list/KeyedRows.h"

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
  // Told when a pane of the row opens.
  void setOnOpen(std::function<void(SwipeRow*)> onOpen) { onOpen_ = std::move(onOpen); }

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
  std::function<void(SwipeRow*)> onOpen_;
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

  // Shows the rows, each kept by a key that stays with the product it shows
  // (OrderEntry::rowKeys): a row whose data is unchanged is kept, a product
  // row whose texts or colour changed is restyled in place, the others are
  // drawn anew. `labelButton`: the compact label-name button on each product
  // row; `separatorPrice`: the separator's start pane offers "fiyat".
  void setRows(const std::vector<OrderEntry::LineRow>& rows, bool labelButton, bool separatorPrice);
  int rowCount() const { return static_cast<int>(list_->size()); }
  SwipeRow* row(int i) const;
  // Shows the last row, also once the rows just given have been laid out;
  // the list keeps to its end until the user scrolls it.
  void scrollToEnd();

  // The rich text of a row's name block: every value escaped, the tag
  // group's name smaller and translucent, line breaks kept.
  static QString nameHtml(const OrderEntry::LineRow& row, double fontSize);

 private:
  // What a row shows. Its buttons act on the row's place in the list and
  // its line as they are when tapped (a kept row may have moved).
  struct Shown {
    OrderEntry::LineRow row;  // without its pointers
    std::string customer;     // the label-name button's text
    // Product rows: the label-name button; separator rows: the "fiyat" pane.
    bool option = false;
    bool operator==(const Shown&) const = default;
  };
  // What the list holds of a row: its Shown, shared (a row that stays as it
  // was is handed back to the list as it is, not copied again).
  struct ShownRef {
    std::shared_ptr<const Shown> shown;
    bool operator==(const ShownRef& o) const { return shown == o.shown || *shown == *o.shown; }
  };
  QWidget* make(const Shown& s, QWidget* parent);
  // Shows `now` in a row drawn for `was` when only its texts, colour or
  // place differ; false when the row must be drawn anew.
  bool refresh(QWidget* w, const Shown& was, const Shown& now);
  // A row without a parent (the list puts it in its place).
  SwipeRow* productRow(const Shown& s);
  SwipeRow* separatorRow(bool separatorPrice);
  QWidget* actionButton(const QString& key, const char* colour, std::function<void(int row)> action);
  // Runs `action` with the place of the row that holds `w`, after the
  // event (it may draw the list anew); nothing when the row left the list.
  void tapped(const QWidget* w, const std::function<void(int row)>& action);
  // The place in the list of the row that holds `w`; -1 when none does.
  int placeOf(const QWidget* w) const;
  // Gives the list the height its rows need, lays them out and shows the
  // rows just made.
  void layOut();

  OrderEntry::Layout layout_;
  Callbacks callbacks_;
  QWidget* content_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  std::unique_ptr<ui::list::KeyedRows<ShownRef>> list_;
  // The rows' keys as last given (the list holds them as texts, and what
  // each row showed).
  OrderEntry::RowKeys keys_;
  std::vector<ui::list::Row<ShownRef>> given_;  // room for the rows given on each change
  std::vector<QPointer<SwipeRow>> unshown_;     // made, shown by the next layOut()
  std::vector<QPointer<SwipeRow>> opened_;      // rows that opened a pane since the last rows
  bool laidOut_ = true;                         // layOut() has nothing to do
  bool stickToEnd_ = false;
};
