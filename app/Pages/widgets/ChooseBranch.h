// Full-screen picker of one branch of the company, or of all of them.
//
//   auto v = co_await Navigator::of(this)->push(this, new ChooseBranch(Branch{}));
//   Branch b = v->value<Branch>();   // id 0 = all branches (also from the back arrow)
#pragma once

#include <vector>

#include "Models/Branch.h"
#include "ui/Navigator.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QListWidget;
class QListWidgetItem;

class ChooseBranch final : public Page {
  Q_OBJECT
 public:
  explicit ChooseBranch(Branch branch);

  const std::vector<Branch>& branches() const { return branches_; }
  // The record given at construction (its id set to the session's branch).
  const Branch& branch() const { return branch_; }
  QListWidget* list() const { return list_; }
  // The "all" record: id 0 named with the text of "tum_subeler".
  static Branch allBranches();

 protected:
  void afterFirstFrame() override;
  void dispose() override;
  bool onBackRequested() override;

 private:
  QCoro::Task<> load();
  void redraw();
  void onRow(QListWidgetItem* item);

  std::vector<Branch> branches_;
  Branch branch_;
  QListWidget* list_ = nullptr;
};

Q_DECLARE_METATYPE(Branch)
