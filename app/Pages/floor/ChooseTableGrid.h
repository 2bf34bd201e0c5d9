// The table-grid picker: the tables of the table-service areas as a grid of
// buttons named "Area\nTable", without the table the action starts from and,
// when asked, without every table that is not empty. Answers the chosen
// Tables (with that two-line name); nothing for the back arrow.
//
//   auto v = co_await Navigator::of(this)->push(new PopUp::ChooseTable(tableId, true, name));
//   if (v) { Tables t = v->value<Tables>(); }
//
// Named apart from the area-list picker (Pages/floor/ChooseTable.h) by its namespace.
#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Tables.h"
#include "ui/Navigator.h"

class QGridLayout;
class QPushButton;

namespace PopUp {

class ChooseTable : public Page {
  Q_OBJECT
 public:
  ChooseTable(std::int64_t currentTableId, bool onlyEmptyTables, QString title);

  std::int64_t currentTableId() const { return currentTableId_; }
  bool onlyEmptyTables() const { return onlyEmptyTables_; }
  const std::vector<Tables>& tableList() const { return tableList_; }
  const Tables& selectedTable() const { return selectedTable_; }
  // The tables offered from a floor answer (areas with their tables).
  static std::vector<Tables> offered(const std::vector<Tables>& areas, std::int64_t currentTableId, bool onlyEmptyTables);
  QList<QPushButton*> buttons() const;

 protected:
  void afterFirstFrame() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QCoro::Task<> load();
  void redraw();

  std::int64_t currentTableId_ = 0;
  bool onlyEmptyTables_ = false;
  QString title_;
  std::vector<Tables> tableList_;
  Tables selectedTable_;
  QWidget* grid_ = nullptr;
  QGridLayout* gridLayout_ = nullptr;
  int columns_ = 0;
};

}  // namespace PopUp
