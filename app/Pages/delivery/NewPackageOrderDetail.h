// The pop-up that announces a new order of an ordering platform and lets the
// user confirm or reject it before the platform confirms it by itself.
//
//   co_await nav->push(this, new NewPackageOrderDetail(120, detail));
//   // the order's checks id when it closes by the countdown, the back arrow,
//   // a confirmation or a rejection; no value for "tamam" of an order the
//   // platform already confirmed
//
// The base screen adds the order's platform id to `packageReminder` before it
// opens the pop-up; every way of closing takes it out again. The countdown
// runs from the order's creation time (read once, at the start, from an
// injectable clock) and ticks every second; it ends with the page, and so do
// the page's own dialogs (the questions, the notices and the reasons dialog).
// When the time runs out while the user answers (a question, the reasons, a
// notice), those close and the page says that the platform confirmed the
// order by itself before it closes; a request under way is answered first.
// An order answered on another station (the back office pushes a change of
// the package orders; the page looks its order up) ends the page with a short
// notice; a confirmation or rejection the office refuses because the order
// was answered meanwhile ends it with the office's text. Neither says that
// the platform confirmed an order a person answered.
// The pop-up asks for 560x640 and fits a smaller screen, its bar in view.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

#include <QPointer>
#include <QString>

#include "Models/CourierParameters.h"
#include "Models/VendorOrderDetail.h"
#include "Utulity/CustomDateTimeConvert.h"
#include "platform/TaskRunner.h"
#include "platform/hub/HubConnection.h"
#include "ui/Coalesce.h"
#include "ui/Navigator.h"

class QLabel;
class QToolButton;
class QWidget;

// One panel of the reasons dialog's expanding list.
struct ExpendNewItem {
  bool isExpanded = false;
  QString headerValue;
  QWidget* body = nullptr;
};

class NewPackageOrderDetailState final : public Page {
  Q_OBJECT
 public:
  NewPackageOrderDetailState(std::int64_t remainingSeconds, VendorOrderDetail orderDetail);
  ~NewPackageOrderDetailState() override;

  // The clock the countdown starts from (tests); an empty function puts the
  // local time back.
  static void setClock(std::function<LocalDateTime()> now);

  std::int64_t remainingSeconds = 0;
  const VendorOrderDetail orderDetail;
  std::vector<ExpendNewItem> cancelPanels;

  // One tick of the countdown (the timer calls it every second).
  void tick();
  bool counting() const { return counting_; }
  // The countdown line as shown.
  QString countdownText() const;
  // The bottom bar: 0 reject (or "tamam"), 1 confirm (or the empty item).
  void onItemTapped(int index);
  // Accepts (true) or rejects (false; opens the reasons dialog) the order.
  QCoro::Task<> confirmation(bool confirm);
  QCoro::Task<> cancelCarrierOrder();
  // The reasons dialog while it is open.
  Page* reasonsDialog() const { return reasons_; }
  // The hub's messages while the page counts (a change of the package
  // orders looks the order up).
  void onHubMessage(const hub::HubArgs& args);
  const ui::Coalescer& answeredChecks() const { return answeredCheck_; }
  QSize sizeHint() const override;

 protected:
  void afterFirstFrame() override;
  void dispose() override;

 private:
  void arm();
  void stopCountdown();
  void closeWith(bool withId);
  // Whether one of the page's dialogs (a question, the reasons, a notice) is open.
  bool answering() const;
  void closeDialogs();
  void timeUpWhileAnswering();
  QCoro::Task<> timeUpNotice();
  bool endRequest();
  QCoro::Task<> ask(bool confirm);
  QCoro::Task<> reject(couriers::VendorOrderCancelReasons reason, QPointer<QWidget> button);
  QCoro::Task<> notice(QString text);
  // Keeps a dialog this page opened, so that it closes with the page.
  void own(Page* dialog);
  void togglePanel(std::size_t index);
  // The answer the back office holds for the order: true confirmed, false
  // rejected (or cancelled); no value while it holds none or cannot tell.
  QCoro::Task<std::optional<bool>> answerOnRecord();
  QString answeredText(bool confirmed) const;
  QCoro::Task<> endAnswered(bool confirmed, QString officeText);
  QCoro::Task<> checkAnswered();

  bool counting_ = false;
  bool busy_ = false;
  bool requesting_ = false;  // a request of the user is under way
  bool timedOut_ = false;    // the time ran out while it was
  TaskRunner* runner_ = nullptr;
  TaskRunner::TaskId tickTask_ = 0;
  QLabel* countdown_ = nullptr;
  QToolButton* item0_ = nullptr;
  QToolButton* item1_ = nullptr;
  QPointer<Page> reasons_;
  std::vector<QPointer<Page>> dialogs_;
  ui::Coalescer answeredCheck_{this, [this] { return checkAnswered(); }, "NewPackageOrderDetail.answered"};
};

using NewPackageOrderDetail = NewPackageOrderDetailState;
