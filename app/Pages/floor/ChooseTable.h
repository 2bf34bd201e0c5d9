// The area-list picker: an "all" row, then every area of the floor with its
// tables, each table with a pick button. Answers the chosen table, or for the
// "all" row and for the back arrow a Tables with id 0 named with the text of
// "tum_subeler" (never nothing). The table it is given is not changed.
//
//   auto v = co_await Navigator::of(this)->push(new Pages::ChooseTable(current));
//   Tables t = v->value<Tables>();
//
// Named apart from the table-grid picker (Pages/floor/ChooseTableGrid.h) by its
// namespace.
#pragma once

#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Tables.h"
#include "ui/Navigator.h"

class QVBoxLayout;

namespace Pages {

class ChooseTable : public Page {
  Q_OBJECT
 public:
  explicit ChooseTable(Tables current);

  const std::vector<Tables>& tableList() const { return tableList_; }
  const Tables& selectedTable() const { return selectedTable_; }
  // The "all" answer.
  static Tables allTables();

 protected:
  void afterFirstFrame() override;
  bool onBackRequested() override;

 private:
  QCoro::Task<> load();
  void redraw();

  std::vector<Tables> tableList_;
  Tables selectedTable_;
  QWidget* rows_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
};

}  // namespace Pages
