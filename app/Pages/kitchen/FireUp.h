// The fire-up page: the order items of the branch that wait to be fired up
// (released to the kitchen for a later course), one card per table with a
// row per category and per item. One tap fires up an item or a whole
// category. A filter strip narrows the list to one user and one table.
//
//   Navigator::of(this)->push(this, new FireUpPage());   // no arguments, no answer
//
// The list is read when the page opens, every 30 s while it is open, after
// every fire-up and after every filter change; only the answer to the latest
// read is shown. A refused read shows its message and keeps the list; while
// the back office keeps refusing, the timer's reads show one dialog at a time.
// The user picker gets a copy of the filter, so the strip always shows the
// filter the list was read with. Timer and hub handler end when the page
// closes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <QPointer>

#include "Data/FireUpRows.h"
#include "Models/FireUp.h"
#include "Models/Tables.h"
#include "Models/Users.h"
#include "platform/TaskRunner.h"
#include "platform/hub/HubConnection.h"
#include "ui/Navigator.h"
#include "ui/list/KeyedRows.h"

class QAbstractButton;
class QLabel;
class QVBoxLayout;
class QWidget;

class FireUpState final : public Page {
  Q_OBJECT
 public:
  FireUpState();
  ~FireUpState() override;

  static constexpr std::chrono::seconds kRefresh{30};

  // ---- page data
  Users userFilter;    // id 0: every user
  Tables tableFilter;  // id 0: every table
  std::vector<FireUpTable> fireUpTables;

  // Reads the list with the filters.
  QCoro::Task<> getFireUp();
  // Fires up one item / a whole category, then reads the list again.
  QCoro::Task<> fireUpSet(FireUp item, QPointer<QAbstractButton> button = nullptr);
  QCoro::Task<> categoryfireUpSet(FireUpCategory category, std::int64_t tableId,
                                  QPointer<QAbstractButton> button = nullptr);
  // The filter strip's buttons.
  QCoro::Task<> pickUser();
  QCoro::Task<> pickTable();

  // ---- what is drawn (tests)
  QString userText() const;
  QString tableText() const;
  QList<QWidget*> tableCards() const;

 protected:
  void afterFirstFrame() override;

 private:
  // Reads the list again every kRefresh while the page is open.
  QCoro::Task<> refreshEvery();
  void redraw();
  QWidget* getFireUpItems(const FireUpTable& table, QWidget* parent);
  QCoro::Task<> showRefusal(QString text);

  std::uint64_t readSeq_ = 0;
  bool refusalShown_ = false;

  QLabel* userLabel_ = nullptr;
  QLabel* tableLabel_ = nullptr;
  QWidget* listHost_ = nullptr;
  std::unique_ptr<ui::list::KeyedRows<fireup::TableRow>> list_;
};

using FireUpPage = FireUpState;
