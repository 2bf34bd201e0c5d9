// The merge page: lists the occupied tables ("/api/table/tables_not_empty"),
// never the table the merge starts from, and merges the current sale
// (`tableInfo.checksId`) into the chosen table's sale after a yes/no question
// ("/api/table/MergeTableByChecksID"). Answers true after a merge, nothing
// for the back arrow; a refusal shows why and the page stays.
//
//   auto v = co_await Navigator::of(this)->push(this, new PopUp::TableMarge(tableInfo));
#pragma once

#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/TableChecks.h"
#include "Models/TableInfo.h"
#include "ui/Navigator.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace PopUp {

inline constexpr const char* kNoRecordText = "Kayıt Bulunamadı";

class TableMarge final : public Page {
  Q_OBJECT
 public:
  explicit TableMarge(TableInfo tableInfo);

  const std::vector<TableChecks>& tableChecks() const { return tableChecks_; }
  // The candidates of a list answer: without the given table, in answer order.
  static std::vector<TableChecks> candidates(std::vector<TableChecks> listed, std::int64_t currentTableId);
  QList<QPushButton*> mergeButtons() const;

  QCoro::Task<> getables();
  // "Birleştir" of row i: asks, then merges.
  QCoro::Task<> margeTable(int index);

 protected:
  void afterFirstFrame() override;

 private:
  QCoro::Task<> margeTableSet(TableChecks chosen);
  void redraw();

  TableInfo tableInfo_;
  std::vector<TableChecks> tableChecks_;
  bool sending_ = false;
  QVBoxLayout* list_ = nullptr;
  QWidget* rows_ = nullptr;
};

}  // namespace PopUp
