// Dividing the business day: the user picks a check of the current day and
// the back office moves the checks after it into a new day.
//
//   Navigator::of(this)->push(this, new DivideDay(Checks()));   // from the settings menu
//
// The divide button stays disabled until a check is chosen (a check with id
// 0 is no choice) and while its request runs.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Checks.h"
#include "ui/Navigator.h"

class QLabel;
class QPushButton;

class DivideDayState final : public Page {
  Q_OBJECT
 public:
  explicit DivideDayState(Checks chosen);

  const Checks& chosen() const { return chosen_; }
  // Opens the picker; its answer (the empty check of its back arrow too)
  // becomes the choice.
  QCoro::Task<> chooseCheck();
  // Asks, then PUTs "/api/periods/divide_day/<id>" without a body; a clean
  // answer is told and the page closes, a refusal is shown and the choice
  // stays.
  QCoro::Task<> divide_day();

  QPushButton* chooseButton() const { return choose_; }
  QPushButton* divideButton() const { return divide_; }

 protected:
  void retranslate() override;

 private:
  void redraw();

  Checks chosen_;
  bool dividing_ = false;
  bool choosing_ = false;
  QLabel* title_ = nullptr;
  QLabel* chosenLine_ = nullptr;
  QLabel* chosenNote_ = nullptr;
  QPushButton* choose_ = nullptr;
  QPushButton* divide_ = nullptr;
};
using DivideDay = DivideDayState;
