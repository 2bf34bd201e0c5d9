// The release-time picker of a line held for release (fire-up): 18 buttons,
// 5 to 90 minutes in steps of 5. A button answers its minutes; the back arrow
// (and the system back) answers the minutes the picker was opened with.
//
//   auto v = co_await Navigator::of(this)->push(this, new ReleaseSetTimer(minutes));
//   if (v) minutes = v->toInt();
#pragma once

#include <QList>

#include "ui/Navigator.h"

class QPushButton;

class ReleaseSetTimerState final : public Page {
  Q_OBJECT
 public:
  explicit ReleaseSetTimerState(int minutes);

  int minutes() const { return minutes_; }
  // The value of the button at a position (from 0): (i + 1) x 5.
  static int valueAt(int i) { return (i + 1) * 5; }
  static constexpr int kChoices = 18;
  const QList<QPushButton*>& buttons() const { return buttons_; }
  // Whether a button is drawn as the current choice.
  bool isHighlighted(int i) const;

 protected:
  bool onBackRequested() override;

 private:
  void pick(int value);
  int minutes_;
  QList<QPushButton*> buttons_;
};

using ReleaseSetTimer = ReleaseSetTimerState;
