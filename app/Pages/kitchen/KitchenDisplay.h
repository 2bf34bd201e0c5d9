// The kitchen display: a full-screen page for the kitchen's terminal. The
// right part shows one card per open kitchen check (masonry, one column per
// 320 px of width) where the cook marks lines or the whole check ready and
// calls the waiter; a narrow column at the left sums up what is still to be
// prepared per category and lists the cancelled checks.
//
//   Navigator::of(this)->push(this, new KitchenDisplay());   // no arguments, no answer
//
// The back office drives it through the hub method "KitchenDisplay":
// process type 16 reloads, 17 plays the alert sound (4), 18 shows the table
// in "Values" over the page. Cards of checks whose last order is less than
// 5 minutes old pulse. Every 20 s the page repaints and, when no check is
// that new, puts the oldest last order first.
//
// The calls (line ready / back, check ready, waiter) change nothing by
// themselves: the cards change with the next load. A refused call shows its
// message. Only the answer to the latest load is shown; a failed load keeps
// what was shown and says so in a strip above the cards. The hub handler and
// the timer end when the page closes.
//
// The record `kitchen::KitchenDisplay` (Models/KitchenDisplay.h) shares its
// name with this page; here `KitchenDisplay` names the page.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>

#include "ui/Coalesce.h"
#endif

#include <QPointer>

#include "Data/Kitchen.h"
#include "Data/KitchenSummaryRows.h"
#include "Models/KitchenDisplay.h"
#include "platform/TaskRunner.h"
#include "platform/hub/HubConnection.h"
#include "ui/Navigator.h"
#include "ui/list/KeyedRows.h"

class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QVariantAnimation;
class QVBoxLayout;
class QWidget;

class KitchenDisplayState final : public Page {
  Q_OBJECT
 public:
  KitchenDisplayState();
  ~KitchenDisplayState() override;

  static constexpr std::chrono::seconds kResort{20};
  static constexpr const char* kMethod = "KitchenDisplay";

  // ---- page data: replaced together by each load
  kitchen::KitchenDisplay kitchenDisplay;
  std::vector<kitchen::OrderItem> summaryItems;
  std::vector<std::string> summaryKeys;

  // GET "/api/kitchendisplay/gets" and, when it is still the latest load,
  // installs the answer and repaints.
  QCoro::Task<> gets();
  // The quantity still to prepare of one summary row (product and service type).
  double get_product_count(const std::string& category, std::int64_t productId,
                           const std::string& serviceTypeName) const;

  // A hub message of the method "KitchenDisplay" (tests call it directly).
  void onHubMessage(const hub::HubArgs& args);
  // The reloads the hub asks for: one in flight, at most one queued.
  const ui::Coalescer& hubReloads() const { return hubReload_; }
  // The 20 s step: re-sort when no check is new, then repaint.
  void tick();

  // The clock of the pulse, the elapsed times and the re-sort (tests).
  void setClock(std::function<LocalDateTime()> now);
  LocalDateTime now() const { return now_(); }

  // ---- what is drawn (tests)
  int columns() const { return columns_; }
  // The cards in list order, and the masonry column each one went to.
  QList<QWidget*> cards() const;
  int columnOf(QWidget* card) const;
  QList<QWidget*> summaryBoxes() const;
  QString loadError() const;

 protected:
  void afterFirstFrame() override;
  void dispose() override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  // Re-sorts every kResort while the page is open.
  QCoro::Task<> resortEvery();
  void redraw();
  QWidget* makeCard(const kitchen::Checks& check);
  QWidget* makeLine(const kitchen::Checks& check, const kitchen::OrderItem& line, QWidget* parent);
  QWidget* makeSummaryBox(const kitchen::SummaryBoxRow& box, QWidget* parent);
  QCoro::Task<> send(std::string path, QPointer<QAbstractButton> button);
  QCoro::Task<> openCancelledPackage(std::int64_t checksId);
  QCoro::Task<> showTable(std::string values);

  std::function<LocalDateTime()> now_;
  std::uint64_t loadSeq_ = 0;
  int columns_ = 1;

  QVariantAnimation* pulse_ = nullptr;
  QLabel* error_ = nullptr;
  QWidget* summaryHost_ = nullptr;
  std::unique_ptr<ui::list::KeyedRows<kitchen::SummaryBoxRow>> summaryList_;
  QWidget* cardsHost_ = nullptr;
  QHBoxLayout* cardColumns_ = nullptr;
  QHBoxLayout* body_ = nullptr;
  QList<QWidget*> cards_;
  QList<int> cardColumnOf_;
  // Reloads the hub asks for, folded while one runs.
  ui::Coalescer hubReload_{this, [this] { return gets(); }, "KitchenDisplay.reload"};
};

using KitchenDisplay = KitchenDisplayState;
