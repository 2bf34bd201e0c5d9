// Full-screen chooser of one check of a sale: one row per check (number, user
// name and a pick button). Answers the chosen Check; nothing for the back
// arrow.
//
//   auto v = co_await Navigator::of(this)->push(this, new ChooseCheck(checks.check));
//   if (v) { Check c = v->value<Check>(); }
#pragma once

#include <vector>

#include "Models/Checks.h"
#include "ui/Navigator.h"

class QVBoxLayout;

class ChooseCheck final : public Page {
  Q_OBJECT
 public:
  explicit ChooseCheck(std::vector<Check> checks);

  const std::vector<Check>& shown() const { return checks_; }
  // Closes the page answering `check`.
  void SubesSecim(const Check& check);

 private:
  std::vector<Check> checks_;
};

using ChooseCheckState = ChooseCheck;

Q_DECLARE_METATYPE(Check)
