// The order-ready call board: a full-screen page that calls out the texts the
// back office sends through the hub method "SequenceMatic" (process type 19,
// the text in "Values"). The text on show is written large in pulsing orange;
// every text received is listed at the left, newest first. Texts that arrive
// while another is on show follow one per 30 s tick; a sound (4) plays at
// each arrival and each change. Once the newest text has been on show for
// more than 240 s the board shows the idle picture. A tap anywhere closes it.
//
//   Navigator::of(this)->push(this, new SequenceMatic());   // no arguments, no answer
//
// The hub handler and the tick live from the first frame until the page
// closes; nothing acts on a closed board. A message without a "Values" text
// is ignored.
#pragma once

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <QPointer>
#include <memory>

#include "Data/Kitchen.h"
#include "platform/TaskRunner.h"
#include "platform/hub/HubConnection.h"
#include "ui/Navigator.h"
#include "ui/list/KeyedRows.h"

class QGraphicsOpacityEffect;
class QLabel;
class QStackedLayout;
class QVariantAnimation;
class QVBoxLayout;
class QWidget;

namespace kitchenui {
class FitText;
}

class SequenceMaticState final : public Page {
  Q_OBJECT
 public:
  SequenceMaticState();
  ~SequenceMaticState() override;

  static constexpr std::chrono::seconds kTick{30};

  // The queue (calledNumbers, currentIndex, elapsedSeconds, shownNumber).
  const kitchen::CallBoard& board() const { return board_; }
  // A hub message of the method "SequenceMatic" (tests call it directly).
  void onHubMessage(const hub::HubArgs& args);
  // The 30 s step (run by the page's timer; tests call it directly).
  void tick();

  // What is drawn (tests).
  bool showsIdle() const;
  QString shownText() const;      // the big text, "" when idle
  QStringList listTexts() const;  // the list at the left, newest first
  double pulseOpacity() const;

 protected:
  void afterFirstFrame() override;
  void dispose() override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  // Ticks every kTick while the page is open.
  QCoro::Task<> tickEvery();
  // One text of the list at the left.
  struct Called {
    QString text;  // on one line
    bool lineAbove = false;
    bool operator==(const Called&) const = default;
  };
  void redraw();
  QWidget* makeCalled(const Called& called, QWidget* parent);

  kitchen::CallBoard board_;

  QStackedLayout* stack_ = nullptr;
  QWidget* idle_ = nullptr;
  QWidget* calling_ = nullptr;
  QVBoxLayout* column_ = nullptr;
  std::unique_ptr<ui::list::KeyedRows<Called>> list_;
  QWidget* listHost_ = nullptr;
  kitchenui::FitText* shown_ = nullptr;
  QGraphicsOpacityEffect* opacity_ = nullptr;
  QVariantAnimation* pulse_ = nullptr;
};

using SequenceMatic = SequenceMaticState;
