/*
 * Fills a picker page from a POST request and answers the caller with the tapped user. The
 * constructor draws the rows before the request is made, so the "all" row can be used while the
 * reply is pending. Later load() replaces users_ and redraws. Rows carry a position in users_,
 * which onRow() uses to find the record again.
 */
#include "Pages/widgets/ChooseUser.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

#include "Data/RestApi.h"
#include "Pages/widgets/ChooseBranchRows.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "ui/Spawn.h"

ChooseUser::ChooseUser(Users user, std::string path) : path_(std::move(path)), user_(std::move(user)) {
  // The given record serves as the filter. Its id plays no part in passes(), so the session's user
  // can be put there.
  user_.id = session().user().user.id;
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  column->addLayout(pickerrows::titleBar(AppLocalizations::of("kullanicilar"), this, [this] { back(); }));
  list_ = pickerrows::makeList(this);
  connect(list_, &QListWidget::itemClicked, this, [this](QListWidgetItem* it) { onRow(it); });
  column->addWidget(list_);
  redraw();
}

Users ChooseUser::allUsers() {
  Users all;
  all.id = 0;
  all.name = AppLocalizations::of("tum_subeler").toStdString();
  return all;
}

// Both conditions must hold. A filter with branchID 3 and isPrintServer false passes the users of
// branch 3, print servers included.
bool ChooseUser::passes(const Users& u) const {
  const bool branchOk = user_.branchID == 0 || user_.branchID == u.branchID;
  const bool printOk = !user_.isPrintServer || u.isPrintServer;
  return branchOk && printOk;
}

void ChooseUser::afterFirstFrame() {
  ui::spawn(this, load(), "ChooseUser.load");
}

QCoro::Task<> ChooseUser::load() {
  const std::string path = path_.empty() ? std::string("/api/Users/getall") : path_;
  ApiResult r = co_await RestApi().post(std::nullopt, path, this);
  // Without a usable result the rows drawn by the constructor stay as they are.
  if (!r.result || r.result->empty()) co_return;
  try {
    users_ = r.result.readList<Users>();
  } catch (const std::exception&) {
    users_.clear();  // an unreadable list leaves only the "all" row
  }
  redraw();
}

void ChooseUser::redraw() {
  list_->clear();
  pickerrows::addRow(list_, AppLocalizations::of("tumu"), -1, true);
  // The stored index is the position in users_, not the row: if users 0 and 2 of three pass, the
  // rows hold -1, 0 and 2.
  for (std::size_t i = 0; i < users_.size(); ++i) {
    const Users& u = users_[i];
    if (!passes(u)) continue;
    // Colours count over the loaded list, so filtered rows may repeat a colour.
    pickerrows::addRow(list_, QString::fromStdString(u.name + " " + u.surname), static_cast<int>(i),
                       i % 2 == 1);
  }
}

void ChooseUser::onRow(QListWidgetItem* item) {
  const int index = item->data(pickerrows::kIndexRole).toInt();
  if (index < 0 || index >= static_cast<int>(users_.size())) {
    finish(QVariant::fromValue(allUsers()));
    return;
  }
  user_ = users_[static_cast<std::size_t>(index)];
  finish(QVariant::fromValue(user_));
}

void ChooseUser::dispose() {
  users_.clear();
}
