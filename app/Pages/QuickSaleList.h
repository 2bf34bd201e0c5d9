// The body of a quick-sale area of the POS page: a bar with the new-sale
// button and the two status filters (waiting, delivered) above one row per
// quick sale (check number, time, payment type, customer, amount).
//
// A tap on a row opens the sale's Order page, a long press selects it and
// shows its payment and cancel buttons, a horizontal swipe shows the row's
// status actions. The POS page (PosState, whose quick-sale part lives in
// QuickSaleList.cpp) builds the body anew from each answer; the body itself
// keeps no state beyond its widgets.
//
// Object names for tests: "qsNew", "qsWaiting", "qsDelivered", "qsEmpty",
// "qsHeader", one "qsRow_<id>" per sale with its cells "qsCheckNo",
// "qsDate", "qsPayment", "qsCustomer", "qsAmount", the selected row's
// "qsPay" and "qsCancel", and the swipe buttons "swipe_<key>".
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <QTimer>
#include <QWidget>

#include "Data/Floor.h"
#include "Models/Checks.h"

class QHBoxLayout;
class QLabel;

class QuickSaleRow : public QWidget {
  Q_OBJECT
 public:
  struct Actions {
    std::function<void()> tap;
    std::function<void()> longPress;
    std::function<void(const std::string& key)> swipe;
  };

  QuickSaleRow(const ChecksVendor& row, Actions actions, std::vector<std::string> startKeys,
               std::vector<std::string> endKeys, QWidget* parent = nullptr);

  // How long a press lasts before it counts as a long press (tests shorten it).
  static std::chrono::milliseconds longPressInterval();
  static void setLongPressInterval(std::chrono::milliseconds interval);
  // How far a press must move sideways to count as a swipe.
  static constexpr int kSwipeDistance = 40;

  // The swipe panel shown: -1 none, 0 the start side, 1 the end side.
  int shownSide() const { return shownSide_; }
  void showSide(int side);
  QHBoxLayout* cells() const { return cells_; }

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QWidget* actionPanel(const std::vector<std::string>& keys);

  Actions actions_;
  QWidget* startPanel_ = nullptr;
  QWidget* endPanel_ = nullptr;
  QHBoxLayout* cells_ = nullptr;
  QTimer pressTimer_;
  QPoint pressPos_;
  bool pressed_ = false;
  bool longFired_ = false;
  bool swiped_ = false;
  int shownSide_ = -1;
};

class QuickSaleList : public QWidget {
  Q_OBJECT
 public:
  struct Actions {
    std::function<void()> newSale;
    std::function<void(int status)> filter;
    std::function<void(const ChecksVendor&)> tap;
    std::function<void(const ChecksVendor&)> longPress;
    std::function<void(const ChecksVendor&)> pay;
    std::function<void(const ChecksVendor&)> cancel;
    std::function<void(const std::string& key, const ChecksVendor&)> swipe;
  };

  // `answer` is the last answer of the list; `filter` the status shown (2
  // waiting, 3 delivered); `mayAssignToBranch` the role's permission 74.
  QuickSaleList(const ApiResult& answer, int filter, FloorRules::QuickSaleSelection selection,
                bool mayAssignToBranch, Actions actions, QWidget* parent = nullptr);

  const std::vector<ChecksVendor>& rows() const { return rows_; }

 private:
  QWidget* bar(int filter);
  QWidget* header(int filter);
  QuickSaleRow* row(const ChecksVendor& sale, int index, bool selected, bool mayAssignToBranch);

  Actions actions_;
  std::vector<ChecksVendor> rows_;
};
