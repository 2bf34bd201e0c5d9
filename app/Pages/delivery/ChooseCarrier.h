// Full-screen picker of one courier of the session's branch (the logged-in
// user's `carrierUsers`); sends no request.
//
//   auto v = co_await Navigator::of(this)->push(this, new ChooseCarrier(current));
//   Users courier = v->value<Users>();   // the tapped courier, or `current` from the back arrow
//
// The couriers are sorted by name in descending order of the texts' code
// units, in the session's list itself. A person's button is deep orange, a
// courier company's (providerCourrierID 3 or more) green. One button a row on
// narrow windows, two from 720 px, three from 1080 px.
//
// Object names: "chooseCarrier", the bar "chooseCarrierBar" (back arrow
// "chooseCarrierBarBack"), buttons "carrier_<id>".
#pragma once

#include "Models/Users.h"
#include "Pages/widgets/ChooseUser.h"
#include "ui/Navigator.h"

class QGridLayout;

class ChooseCarrier final : public Page {
  Q_OBJECT
 public:
  explicit ChooseCarrier(Users selectedCarrier);

  const Users& selectedCarrier() const { return selectedCarrier_; }
  // Closes the page with `selectedCarrier`.
  void SubesSecim();
  // Columns of the grid for a window width.
  static int columnsFor(int width);

 protected:
  bool onBackRequested() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void getSearchResult();

  Users selectedCarrier_;
  QGridLayout* grid_ = nullptr;
  int columns_ = 0;
};
