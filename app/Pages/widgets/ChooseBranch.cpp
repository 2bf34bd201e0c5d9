/*
 * Lets the user pick one branch or all of them and finishes with a Branch value. The list is drawn
 * at once with only the "all" row, then again when load() brings the branches. Each row stores its
 * index into branches_, so the list must be redrawn whenever that vector is replaced.
 */
#include "Pages/widgets/ChooseBranch.h"

#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Pages/widgets/ChooseBranchRows.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "ui/Spawn.h"

ChooseBranch::ChooseBranch(Branch branch) : branch_(std::move(branch)) {
  // The id passed in is replaced by that of the signed-in user's branch.
  branch_.id = session().user().branch.id;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  auto* bar = pickerrows::titleBar(AppLocalizations::of("subeler"), this, [this] { onBackRequested(); });
  column->addLayout(bar);
  list_ = pickerrows::makeList(this);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { onRow(it); });
  column->addWidget(list_);
  redraw();
}

// Id 0 stands for all branches.
Branch ChooseBranch::allBranches() {
  Branch all;
  all.id = 0;
  all.name = AppLocalizations::of("tum_subeler").toStdString();
  return all;
}

void ChooseBranch::afterFirstFrame() {
  ui::spawn(this, load(), "ChooseBranch.load");
}

QCoro::Task<> ChooseBranch::load() {
  ApiResult r = co_await RestApi().post(std::nullopt, "/api/branch/getall", this);
  // A failed or empty answer leaves the list as drawn, so "all" can still be chosen.
  if (!r.result || r.result->empty()) co_return;
  try {
    branches_ = r.result.readList<Branch>();
  } catch (const std::exception&) {
    branches_.clear();  // an unreadable list leaves only the "all" row
  }
  redraw();
}

void ChooseBranch::redraw() {
  list_->clear();
  pickerrows::addRow(list_, AppLocalizations::of("tum_subeler"), -1, true);
  for (std::size_t i = 0; i < branches_.size(); ++i)
    pickerrows::addRow(list_, QString::fromStdString(branches_[i].name), static_cast<int>(i), i % 2 == 1);
}

// The "all" row carries -1; it and any index outside branches_ finish with allBranches().
void ChooseBranch::onRow(QListWidgetItem* item) {
  const int index = item->data(pickerrows::kIndexRole).toInt();
  if (index < 0 || index >= static_cast<int>(branches_.size())) {
    finish(QVariant::fromValue(allBranches()));
    return;
  }
  branch_ = branches_[static_cast<std::size_t>(index)];
  finish(QVariant::fromValue(branch_));
}

bool ChooseBranch::onBackRequested() {
  // Leaving the branch picker means "all branches".
  finish(QVariant::fromValue(allBranches()));
  return false;
}

void ChooseBranch::dispose() {
  branches_.clear();
}
