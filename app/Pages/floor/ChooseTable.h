// The table picker, in one of two forms; both read the floor from
// "/api/table/getall".
//
// The area list: an "all" row, then every area of the floor with its tables,
// each table with a pick button. Answers the chosen table, or for the "all"
// row and for the back arrow a Tables with id 0 named with the text of
// "tum_subeler" (never nothing). The table it is given is not changed.
//
//   auto v = co_await Navigator::of(this)->push(this, new ChooseTable(current));
//   Tables t = v->value<Tables>();
//
// The table grid: the tables of the table-service areas as a grid of buttons
// named "Area\nTable", without the table the action starts from and, when
// asked, without every table that is not empty. Answers the chosen Tables
// (with that two-line name); nothing for the back arrow.
//
//   auto v = co_await Navigator::of(this)->push(this, new ChooseTable(tableId, true, name));
//   if (v) { Tables t = v->value<Tables>(); }
#pragma once

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Tables.h"
#include "ui/Navigator.h"

class QGridLayout;
class QPushButton;
class QVBoxLayout;

class ChooseTable final : public Page {
  Q_OBJECT
 public:
  enum class Form { AreaList, Grid };

  // The area list, titled with "subeler".
  explicit ChooseTable(Tables current);
  // The table grid titled `title`.
  ChooseTable(std::int64_t currentTableId, bool onlyEmptyTables, QString title);

  Form form() const { return form_; }
  std::int64_t currentTableId() const { return currentTableId_; }
  bool onlyEmptyTables() const { return onlyEmptyTables_; }
  const std::vector<Tables>& tableList() const { return tableList_; }
  const Tables& selectedTable() const { return selectedTable_; }
  // The area list's "all" answer.
  static Tables allTables();
  // The tables the grid offers from a floor answer (areas with their tables).
  static std::vector<Tables> offered(const std::vector<Tables>& areas, std::int64_t currentTableId,
                                     bool onlyEmptyTables);
  // The grid's table buttons.
  QList<QPushButton*> buttons() const;

 protected:
  void afterFirstFrame() override;
  bool onBackRequested() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  ChooseTable(Form form, const QString& objectName, const QString& title);
  QCoro::Task<> load();
  void redraw();
  void redrawList();
  void redrawGrid();
  int gridColumns() const;

  Form form_;
  std::int64_t currentTableId_ = 0;
  bool onlyEmptyTables_ = false;
  std::vector<Tables> tableList_;
  Tables selectedTable_;
  QWidget* body_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;  // the area list's
  QGridLayout* gridLayout_ = nullptr;  // the grid's
  int columns_ = 0;
};
