// Pages and actions the POS page opens that belong to later parts of the app
// (temporary-table pop-up, package and take-away orders, the delivery list's
// row actions, the browser). Each is one slot; the file that
// builds the target fills it once at load time:
//
//   static const bool kTempTableWired = [] {
//     PosSeams::openNewTempTable = [](QWidget* from, int parentTableID, int tableID)
//         -> QCoro::Task<std::optional<Tables>> { ... };
//     return true;
//   }();
//
// The cashier page and the incoming-call list are opened through the base
// screen's slots of the same pages (BaseScreenSeams::openCashierPage,
// BaseScreenSeams::openCallerList): the POS page only waits for them to close.
//
// An empty slot opens nothing: the POS page goes on as if the page had been
// left by its back arrow at once.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <qcoro/qcorotask.h>

#include "Models/Checks.h"
#include "Models/TableInfo.h"
#include "Models/Tables.h"

class QWidget;

namespace PosSeams {

// The temporary-table pop-up for an area (`parentTableID`) and a table id (0
// for a new one); answers the new table, or nothing when it was closed
// without one.
inline std::function<QCoro::Task<std::optional<Tables>>(QWidget* from, std::int64_t parentTableID, std::int64_t tableID)>
    openNewTempTable;

// The package or take-away start of a delivery area (asks the package type);
// completes when the started order's pages are closed.
inline std::function<QCoro::Task<>(QWidget* from, Tables area)> startPackageOrder;

// Swipe and row actions of a vendor-order row (the delivery subsystem's
// flows): cancel with its reason chooser, one step back, assign to the
// branch, change the courier, the courier's payment. Each completes when its
// flow ends.
inline std::function<QCoro::Task<>(QWidget* from, ChecksVendor row)> cancelVendorOrder;
inline std::function<QCoro::Task<>(QWidget* from, ChecksVendor row)> vendorOrderStepBack;
inline std::function<QCoro::Task<>(QWidget* from, ChecksVendor row)> assignVendorOrderToBranch;
inline std::function<QCoro::Task<>(QWidget* from, ChecksVendor row)> changeCourier;
inline std::function<QCoro::Task<>(QWidget* from, ChecksVendor row)> courierPayment;

// Opens a web page in the user's browser (the courier map). Pos.cpp fills it
// with the desktop's URL handler; tests replace it.
inline std::function<void(const std::string& url)> openBrowser;

}  // namespace PosSeams
