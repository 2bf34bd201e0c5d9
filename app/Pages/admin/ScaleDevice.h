// The company's weighing scales, one card per scale (name strip, then the
// id and name, the address, "VARSAYILAN" on the user's default scale, the
// port) with a button that makes the scale the logged-in user's default;
// the app bar's "otomatik_secimli_yap" clears the default. The session's
// user changes only after the back office accepted the change. Opened from
// the settings menu with an empty list; the scales load after the first
// frame.
//
//   nav->push(this, new ScaleDevice({}));
//
// Widgets: "scaleDeviceBar" (its clear button "scaleDeviceAuto"); per card i
// "scaleCard_<i>", "scaleName_<i>", "scaleId_<i>", "scaleAddress_<i>",
// "scaleDefault_<i>", "scalePort_<i>", "scaleMakeDefault_<i>".
#pragma once

#include <cstdint>
#include <vector>

#include "Models/Users.h"
#include "ui/Navigator.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QBoxLayout;
class QGridLayout;
class QVBoxLayout;
class QWidget;

class ScaleDeviceState final : public Page {
  Q_OBJECT
 public:
  explicit ScaleDeviceState(std::vector<Scale> scales);

  const std::vector<Scale>& scales() const { return scales_; }
  // Loads the company's scales ("/api/scale/gets").
  QCoro::Task<> get_cash_register();
  // Makes the scale with that id the user's default (0: none).
  QCoro::Task<> setdefault(std::int64_t scaleID);

  // Widths at which the cards change their arrangement.
  static constexpr int kSideBySide = 897;
  static constexpr int kThreeToALine = 375;

 protected:
  void afterFirstFrame() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void redraw();
  QWidget* card(int index);
  void arrange();

  std::vector<Scale> scales_;
  QWidget* body_ = nullptr;
  QVBoxLayout* cards_ = nullptr;
  bool busy_ = false;
  struct CardParts {
    QBoxLayout* row;
    QGridLayout* details;
    std::vector<QWidget*> detailWidgets;
  };
  std::vector<CardParts> parts_;
};

using ScaleDevice = ScaleDeviceState;
