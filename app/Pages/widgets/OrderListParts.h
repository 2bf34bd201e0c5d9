// Parts of the floor's order lists (quick sales, take-away and package
// orders).
//
// FloorListRow: a row whose actions are revealed by a sideways swipe: the
// row's cells sit between two hidden action panels, the start side's actions
// showing when the row is dragged towards the end and the end side's the
// other way.
//
// A press and release without a swipe is a tap; a tap on a row with an open
// panel closes it. A row may also count a held press as a long press (see
// longPressAfter()). The caller fills cells() and styles the row; `button`
// makes the action button of a key, added with `buttonStretch`.
#pragma once

#include <QPoint>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Pages/widgets/ScrolledBody.h"

class QHBoxLayout;
class QLayout;
class QPushButton;
class QScrollArea;
class QVBoxLayout;

class FloorListRow : public QWidget {
  Q_OBJECT
 public:
  struct Look {
    // The action button of `key` on `panel`.
    std::function<QPushButton*(const std::string& key, QWidget* panel)> button;
    int buttonStretch = 0;
    // An open panel takes at least half the row.
    bool halfWidthPanels = false;
  };
  FloorListRow(const QString& name, const std::vector<std::string>& startKeys,
               const std::vector<std::string>& endKeys, const Look& look, QWidget* parent = nullptr);

  // How far a press must move sideways to count as a swipe.
  static constexpr int kSwipeDistance = 40;

  // The swipe panel shown: -1 none, 0 the start side, 1 the end side.
  int shownSide() const { return shownSide_; }
  void showSide(int side);
  QHBoxLayout* cells() const { return cells_; }

 signals:
  void tapped();
  void longPressed();
  void swiped(const std::string& key);

 protected:
  // How long a press lasts before it counts as a long press; none: a held
  // press is a tap.
  virtual std::optional<std::chrono::milliseconds> longPressAfter() const { return std::nullopt; }

  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;

 private:
  QWidget* actionPanel(const std::vector<std::string>& keys, const Look& look);

  QWidget* startPanel_ = nullptr;
  QWidget* endPanel_ = nullptr;
  QHBoxLayout* cells_ = nullptr;
  bool halfWidthPanels_ = false;
  QTimer pressTimer_;
  QPoint pressPos_;
  bool pressed_ = false;
  bool longFired_ = false;
  bool swiped_ = false;
  int shownSide_ = -1;
};

namespace orderlist {

// The scrolled area of a list's rows, `scrollName` holding `rowsName` drawn
// with `rowsSheet`, rows stacked without gaps. The caller fills the rows and
// then places the area (scrolled::place).
scrolled::Body scrolledRows(QWidget* parent, const QString& scrollName, const QString& rowsName,
                            const QString& rowsSheet);

// Takes a replaced list out of `layout`; it records no more scroll
// positions (it is hidden first) and goes at the next turn of the event loop.
void retire(QWidget* list, QLayout* layout);

// Connects every signal declared in `declaredIn` (not in its bases) of
// `from` to the same signal of `to`: a view passes on what its list emits.
void passOnSignals(QObject* from, QObject* to, const QMetaObject& declaredIn);

// Keeps `*position` at the scroll position of the shown list, and moves a
// new list back to it once its rows are laid out far enough. `context` owns
// `position`.
void keepScrollPosition(QScrollArea* scroll, QObject* context, int* position);

}  // namespace orderlist
