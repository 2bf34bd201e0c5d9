// The courier picker: one button per courier of the session's user
// (`carrierUsers`, name and surname in upper case). A tap closes it with that
// courier; its back arrow closes it with the courier it was given.
//
//   auto v = co_await Navigator::of(this)->push(new ChooseCarrier(Users{}, false));
//   Users courier = v->value<Users>();
#pragma once

#include <vector>

#include "Models/Users.h"
#include "Pages/PopUp/ChooseUser.h"  // Users as a page answer
#include "ui/Navigator.h"

class QPushButton;

class ChooseCarrierState : public Page {
  Q_OBJECT
 public:
  // `selectedCarrier`: the courier chosen so far (a placeholder for none).
  ChooseCarrierState(Users selectedCarrier, bool flag = false);

  const std::vector<QPushButton*>& buttons() const { return buttons_; }
  const Users& selectedCarrier() const { return selected_; }

 protected:
  bool onBackRequested() override;

 private:
  void SubesSecim(const Users& courier);

  Users selected_;
  std::vector<QPushButton*> buttons_;
};
using ChooseCarrier = ChooseCarrierState;
