// What the take-away, package and quick-sale lists of the floor do to one
// vendor order: the swipe actions (courier change, courier payment, cancel
// with the platform's reasons, back to step 1, assign to a branch), ready for
// the courier, paid by the platform, and the courier-company calls.
//
//   packageactions::Hooks hooks{.area = area, .getVendorOrders = [page] { page->reload(); }};
//   co_await packageactions::cancelCarrierOrder(this, hooks, order);
//
// Every request goes with the page as its context (the loading overlay
// shows); a refusal shows its first message and reloads nothing (back to
// step 1 reloads whatever the answer). A flow completes when it ends; the
// reloads after a success are started, not awaited.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Models/Checks.h"
#include "Models/Tables.h"
#include "Pages/delivery/DeliveryRoutes.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class QWidget;

namespace packageactions {

using Hooks = wing::PackageHooks;

// The payment of an order at the cashier page: the platform payment when the
// platform collected it, else permission 3 first. `takeAway` (the swipe
// action) opens it as a take-away sale, else as the order's own kind.
QCoro::Task<> payment(QWidget* from, Hooks hooks, ChecksVendor order, bool takeAway);
QCoro::Task<> SelectCarrierUser(QWidget* from, Hooks hooks, ChecksVendor order);
QCoro::Task<> setCarrierUser(QWidget* from, Hooks hooks, std::int64_t orderId, std::int64_t userId);
QCoro::Task<> SetOrderReady(QWidget* from, Hooks hooks, ChecksVendor order);
QCoro::Task<> vendorPayment(QWidget* from, Hooks hooks, ChecksVendor order);
QCoro::Task<> returnStep1(QWidget* from, Hooks hooks, ChecksVendor order);
QCoro::Task<> DirectToBranch(QWidget* from, Hooks hooks, ChecksVendor order);
QCoro::Task<> courrier_provider_assignment_cancel(QWidget* from, Hooks hooks, ChecksVendor order);
QCoro::Task<> courierCompanyCancel(QWidget* from, Hooks hooks, ChecksVendor order);
// The reasons of the order's platform, then the reasons dialog.
QCoro::Task<> cancelCarrierOrder(QWidget* from, Hooks hooks, ChecksVendor order);

// The "Ödeme alma yetkiniz yok" refusal text.
inline constexpr const char* kNoPaymentRight = "Ödeme alma yetkiniz yok";

}  // namespace packageactions
