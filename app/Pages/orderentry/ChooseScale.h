// Full-screen picker of one of the user's scales: title "Terazi Seçimi", one
// row per scale in the user's order reading "<n> - <name>" (n from 1). A tap
// on a row closes it with that scale's index; the back arrow closes it with
// nothing.
//
//   std::optional<Scale> s = co_await ChooseScale::open(this, user.scales);
//
// Object names: "chooseScale", the bar "chooseScaleBar" (back arrow
// "chooseScaleBarBack"), rows "scaleRow_<index>".
#pragma once

#include <optional>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include "Models/Users.h"
#include "ui/Navigator.h"

class ChooseScaleState final : public Page {
  Q_OBJECT
 public:
  explicit ChooseScaleState(std::vector<Scale> scales);

  static QCoro::Task<std::optional<Scale>> open(QWidget* from, std::vector<Scale> scales);

  const std::vector<Scale>& scales() const { return scales_; }

 private:
  std::vector<Scale> scales_;
};

using ChooseScale = ChooseScaleState;
