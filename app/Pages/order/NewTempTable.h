// The pop-up that names a table: adds a temporary table to an area
// (`tableID` 0, "/api/table/addtemptable") or gives a table a new name
// ("/api/table/ChangeTableName"). The name may start with the session's table
// tags (`userrole.tableTag`), chosen with toggle buttons; every opening starts
// with no tag chosen. Answers the table (`Tables`) from the answer, nothing
// when closed.
//
//   auto v = co_await Navigator::of(this)->push(this, new PopUp::NewTempTable(areaId, 0));
//   if (v) { Tables t = v->value<Tables>(); }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/ApiResult.h"
#include "Models/AuthenticatedUser.h"
#include "Models/Tables.h"
#include "ui/Navigator.h"

class QLineEdit;
class QPushButton;

namespace PopUp {

inline constexpr const char* kEmptyTableNameText = "Masa adı boş olamaz";

class NewTempTable final : public Page {
  Q_OBJECT
 public:
  NewTempTable(std::int64_t parentTableID, std::int64_t tableID);

  // A blank and the tag for every chosen tag, in the session's order.
  static std::string tagText(const std::vector<TableTags>& tags);
  // The name a new table is added with: tag text + " - " + typed name.
  static std::string addName(const std::string& tagText, const std::string& typed);
  // A new name for a table: " - " and the tag text only when there is one.
  static std::string renameName(const std::string& tagText, const std::string& typed);

  QLineEdit* nameController() const { return name_; }
  QList<QPushButton*> tagButtons() const { return tagButtons_; }
  void toggleTag(int index);
  // Bottom items: 0 "kapat", 1 "tamam".
  QCoro::Task<> _onItemTapped(int index);

 protected:
  void afterFirstFrame() override;

 private:
  QCoro::Task<> success(ApiResult r);
  void redrawTags();

  std::int64_t parentTableID_ = 0;
  std::int64_t tableID_ = 0;
  int selectedIndex_ = 0;
  bool sending_ = false;
  QLineEdit* name_ = nullptr;
  QList<QPushButton*> tagButtons_;
};

}  // namespace PopUp
