// The Order page's body: the rows of the sale (see Data/OrderTotals.h) drawn
// as cards in a scrolling column. Drawing changes nothing of the page.
//
// Item cards open their swipe actions with a horizontal drag: a drag to the
// right shows the start-side actions, a drag to the left the end-side ones,
// each over half the card; a tap closes them again.
#pragma once

#include <QFrame>
#include <QScrollArea>
#include <functional>
#include <vector>

#include "Data/OrderTotals.h"
#include "Pages/order/LineAction.h"

class QHBoxLayout;
class QVBoxLayout;

// One line's card with its swipe actions.
class OrderItemCard final : public QFrame {
  Q_OBJECT
 public:
  using ActionsFn = std::function<std::vector<LineAction>()>;
  OrderItemCard(const CheckListRow& row, ActionsFn start, ActionsFn end, std::function<void()> onRelease,
                QWidget* parent = nullptr);

  const CheckListRow& row() const { return row_; }
  // Opens a side's actions as a swipe does (true: start side); false when the
  // side has none. closeActions() hides them.
  bool openActions(bool startSide);
  void closeActions();
  bool actionsOpen() const { return actionsPanel_ != nullptr; }
  QWidget* actionsPanel() const { return actionsPanel_; }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  CheckListRow row_;
  ActionsFn start_;
  ActionsFn end_;
  QWidget* content_ = nullptr;
  QWidget* actionsPanel_ = nullptr;
  QHBoxLayout* outer_ = nullptr;
  int pressX_ = 0;
  bool pressed_ = false;
};

class OrderCheckList final : public QScrollArea {
  Q_OBJECT
 public:
  explicit OrderCheckList(QWidget* parent = nullptr);

  // Replaces every row. `start`/`end` give a line's swipe actions, `release`
  // runs the fire-up confirmation of a line.
  void setRows(std::vector<CheckListRow> rows,
               std::function<std::vector<LineAction>(const OrdersItem&)> start,
               std::function<std::vector<LineAction>(const OrdersItem&)> end,
               std::function<void(const OrdersItem&)> release);
  const std::vector<CheckListRow>& rows() const { return rows_; }
  // Scrolls to the end of the list.
  void jumpToEnd();

 private:
  std::vector<CheckListRow> rows_;
  QWidget* column_ = nullptr;
  QVBoxLayout* layout_ = nullptr;
};
