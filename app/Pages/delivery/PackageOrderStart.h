// The start of a take-away or package order on a delivery area of the floor:
// the kind dialog ("paket" 4, "gelal" 2), the customer step (the customer
// search; for a package order with one of the customer's addresses, or the
// placeholder customer when the user enters the customer at the last step),
// the order context, order entry, and what its result asks for (the cashier
// after a sent take-away order).
//
//   PackageOrderStart start(posPage, area, hooks);
//   co_await start.isPackageTakeWay();      // completes when the started pages are closed
//
// The hooks are the floor page's: the PIN-pad step and the reload of its
// package list (each may be empty).
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "Models/Customers.h"
#include "Models/Tables.h"
#include "Pages/delivery/DeliveryRoutes.h"

#ifndef Q_MOC_RUN
#include <qcoro/qcorotask.h>
#endif

class PackageOrderStart {
 public:
  using Hooks = wing::PackageStartHooks;

  PackageOrderStart(QWidget* from, Tables area, Hooks hooks);

  // The kind dialog, then the chosen kind's start.
  QCoro::Task<> isPackageTakeWay();
  // The customer step for a vendor-type number (4 package, 2 take-away).
  QCoro::Task<> _openCustomerSelect(int vendorTypeNumber);
  // The order context for the customer, order entry and its result.
  QCoro::Task<> navigateNewPackageOrder(Customers customer);

  // The kind dialog alone: 4, 2, or nothing when it was closed.
  static QCoro::Task<std::optional<int>> askKind(QWidget* from);

 private:
  QCoro::Task<> pinPad();

  QPointer<QWidget> from_;
  Tables area_;
  Hooks hooks_;
};
