// The full-screen picker of the user whose till account is taken over: the
// users for whom the back office holds an account that can be taken, each
// with a check button that answers that user.
//
//   auto v = co_await Navigator::of(this)->push(this, new ChooseReconalizationUser(userrole.user));
//   if (v) { Users u = v->value<Users>(); }   // nothing when it was closed
//
// The list loads once, after the first frame. A failed load keeps the list
// empty and shows its message.
#pragma once

#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/ApiResult.h"
#include "Models/Users.h"
#include "Pages/widgets/ChooseUser.h"  // the Users meta type
#include "ui/Navigator.h"

class QScrollArea;
class QVBoxLayout;
class QPushButton;

class ChooseReconalizationUserState final : public Page {
  Q_OBJECT
 public:
  explicit ChooseReconalizationUserState(Users selected);

  QCoro::Task<> Search();

  const std::vector<Users>& users() const { return users_; }
  const ApiResult& answer() const { return answer_; }
  const Users& selected() const { return selected_; }
  // The check button of a row (nullptr past the list's end).
  QPushButton* chooseButton(int row) const;
  // Answers the user of that row.
  void choose(int row);

  void retranslate() override;

 protected:
  void afterFirstFrame() override;

 private:
  void redraw();

  std::vector<Users> users_;
  ApiResult answer_;
  Users selected_;
  QWidget* title_ = nullptr;
  QWidget* rows_ = nullptr;
  QVBoxLayout* rowsLayout_ = nullptr;
};
using ChooseReconalizationUser = ChooseReconalizationUserState;
