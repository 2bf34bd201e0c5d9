// The body of a quick-sale area of the floor: a bar with the new-sale
// button and the two status filters (waiting, delivered) above one row per
// quick sale (check number, time, payment type, customer, amount).
//
// A tap on a row opens the sale's Order page, a long press selects it and
// shows its payment and cancel buttons, a horizontal swipe shows the row's
// status actions. QuickSaleList is drawn anew from each answer and keeps no
// state beyond its widgets; QuickSaleView holds it in the floor, shows the
// loading text until the first answer, keeps the scroll position across
// answers and passes the list's signals on. The POS page loads the answers.
//
// Object names for tests: "qsNew", "qsWaiting", "qsDelivered", "qsEmpty", "qsError",
// "qsHeader", one "qsRow_<id>" per sale with its cells "qsCheckNo",
// "qsDate", "qsPayment", "qsCustomer", "qsAmount", the selected row's
// "qsPay" and "qsCancel", and the swipe buttons "swipe_<key>".
#pragma once

#include <QWidget>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "Data/Floor.h"
#include "Models/Checks.h"
#include "Pages/widgets/OrderListParts.h"

class QHBoxLayout;
class QLabel;

class QuickSaleRow final : public FloorListRow {
  Q_OBJECT
 public:
  QuickSaleRow(const ChecksVendor& row, std::vector<std::string> startKeys, std::vector<std::string> endKeys,
               QWidget* parent = nullptr);

  // How long a press lasts before it counts as a long press (tests shorten it).
  static std::chrono::milliseconds longPressInterval();
  static void setLongPressInterval(std::chrono::milliseconds interval);

 protected:
  std::optional<std::chrono::milliseconds> longPressAfter() const override { return longPressInterval(); }
};

// What a quick-sale list asks for; the view passes on its list's.
class QuickSaleSignals : public QWidget {
  Q_OBJECT
 public:
  using QWidget::QWidget;
  // Emits what `list` emits.
  void passOn(QuickSaleSignals* list);

 signals:
  void newSaleClicked();
  void filterClicked(int status);
  void tapped(const ChecksVendor& sale);
  void longPressed(const ChecksVendor& sale);
  void payClicked(const ChecksVendor& sale);
  void cancelClicked(const ChecksVendor& sale);
  void swiped(const std::string& key, const ChecksVendor& sale);
};

class QuickSaleList final : public QuickSaleSignals {
  Q_OBJECT
 public:
  // `answer` is the last answer of the list (a failed one shows no rows and
  // no "hareket_yok"); `filter` the status shown (2 waiting, 3 delivered);
  // `mayAssignToBranch` the role's permission 74.
  QuickSaleList(const ApiResult& answer, int filter, FloorRules::QuickSaleSelection selection,
                bool mayAssignToBranch, QWidget* parent = nullptr);

  const std::vector<ChecksVendor>& rows() const { return rows_; }

 private:
  QWidget* bar(int filter);
  QWidget* header(int filter);
  QuickSaleRow* row(const ChecksVendor& sale, int index, bool selected, bool mayAssignToBranch);

  std::vector<ChecksVendor> rows_;
};

class QuickSaleView final : public QuickSaleSignals {
  Q_OBJECT
 public:
  explicit QuickSaleView(QWidget* parent = nullptr);

  // Draws the list anew from an answer (see QuickSaleList); the scroll
  // position stays. `error`, when not empty, stands above the list
  // ("qsError"): the last load failed and the list is the one before it.
  void show(const ApiResult& answer, int filter, FloorRules::QuickSaleSelection selection,
            bool mayAssignToBranch, const QString& error = QString());
  using QWidget::show;

  QuickSaleList* list() const { return list_; }
  // The scroll position of the shown list.
  int scrollPosition() const { return scroll_; }

 private:
  QWidget* loading_ = nullptr;
  QLabel* error_ = nullptr;
  QuickSaleList* list_ = nullptr;
  int scroll_ = 0;
};
