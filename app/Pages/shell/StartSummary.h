// What the start's settling of the payment journal did, shown to the cashier
// once after the login: per check, what the device took, what the office
// recorded, what is still open and what to do; and whether the journal was
// damaged (where its file is kept) or a receipt was closed.
#pragma once

#include <qcoro/qcorotask.h>

#include <QPointer>

#include "CashRegister/StartReconciliation.h"
#include "ui/Page.h"

class Navigator;
class QWidget;

class StartSummaryPage final : public Page {
  Q_OBJECT
 public:
  explicit StartSummaryPage(const payments::StartSummary& summary);
};

namespace shell {

// Shows the summary over `context`; nothing when it is empty.
QCoro::Task<> showStartSummary(payments::StartSummary summary, QWidget* context);
// Settles the journal (payments::reconcileAtStart) and shows what it did over
// the navigator's top page once the login page has gone.
QCoro::Task<> settleAndShow(QPointer<Navigator> nav);

}  // namespace shell
