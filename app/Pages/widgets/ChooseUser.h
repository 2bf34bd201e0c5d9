// Full-screen picker of one user, or of all of them. The given record filters
// the list: `branchID` 0 means any branch, `isPrintServer` true means
// print-server users only.
//
//   auto v = co_await Navigator::of(this)->push(this, new ChooseUser(Users{}, "/api/casereport/users"));
//   if (v) { Users u = v->value<Users>(); }   // id 0 = all users; nothing from the back arrow
#pragma once

#include <string>
#include <vector>

#include "Models/Users.h"
#include "ui/Navigator.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QListWidget;
class QListWidgetItem;

class ChooseUser final : public Page {
  Q_OBJECT
 public:
  // An empty path asks "/api/Users/getall".
  ChooseUser(Users user, std::string path = {});

  const std::vector<Users>& users() const { return users_; }
  const Users& user() const { return user_; }
  const std::string& path() const { return path_; }
  QListWidget* list() const { return list_; }
  // The "all" record: id 0 named with the text of "tum_subeler".
  static Users allUsers();
  // Whether the filter lets this user through.
  bool passes(const Users& u) const;

 protected:
  void afterFirstFrame() override;
  void dispose() override;

 private:
  QCoro::Task<> load();
  void redraw();
  void onRow(QListWidgetItem* item);

  std::vector<Users> users_;
  std::string path_;
  Users user_;
  QListWidget* list_ = nullptr;
};

Q_DECLARE_METATYPE(Users)
