// Pages and device actions the base screen opens that belong to later parts of
// the app (cashier page, payment terminal, caller list, platform orders,
// message view, till transaction confirmation). Each is one slot; the file that
// builds the target fills it once at load time:
//
//   static const bool kCashierWired = [] {
//     BaseScreenSeams::openCashierPage = [](QWidget* from, TableInfo info) -> QCoro::Task<> { ... };
//     return true;
//   }();
//
// An empty slot opens nothing: the base screen goes on as if the page had been
// closed at once (for the terminal's end of day: as if it had failed).
#pragma once

#include <functional>

#include <qcoro/qcorotask.h>

#include "Models/CaseTransaction/CaseTransaction.h"
#include "Models/Message.h"
#include "Models/TableInfo.h"
#include "Models/VendorOrderDetail.h"

class QWidget;

namespace BaseScreenSeams {

// The cashier page, full-screen, for a payment relayed by another terminal;
// completes when the page is closed.
inline std::function<QCoro::Task<>(QWidget* from, TableInfo info)> openCashierPage;

// The payment terminal's end of day with or without printing; completes with
// true when the terminal answered, false when it failed.
inline std::function<QCoro::Task<bool>(bool print)> performBatchEod;

// The incoming-call list as a full-screen dialog; completes when it is closed.
inline std::function<QCoro::Task<>(QWidget* from)> openCallerList;

// The pop-up that accepts or rejects a new platform order; completes when it
// is closed.
inline std::function<QCoro::Task<>(QWidget* from, int remainingSeconds, VendorOrderDetail detail)>
    openNewPackageOrderDetail;

// One message of the back office, full-screen; completes when it is closed.
inline std::function<QCoro::Task<>(QWidget* from, Message message)> openMessageView;

// One till transaction for approval, full-screen; completes when it is closed.
inline std::function<QCoro::Task<>(QWidget* from, CaseTransaction transaction)> openCaseTransactionConfirmation;

}  // namespace BaseScreenSeams
