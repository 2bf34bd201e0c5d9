// Recording a payment a road answered: the "/api/Cashier/pay" post, with the
// payment journal kept in step. While the post runs the check's payment is
// in flight (a cashier page opened meanwhile shows it and pays nothing); the
// journal's entry of a payment a device took is closed once the back office
// answered, and kept when no answer came, so that the check's next payment
// (or the next start) finds out whether the office holds it.
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include "Data/CashierPayment.h"
#include "Models/ApiResult.h"

class QObject;

namespace payments {

// The pay body of `request` as this session posts it.
rec::Json sessionBody(const PaymentRequest& request, const RoadOutcome& outcome);

// Posts the payment (it runs to its end whatever becomes of `context`).
QCoro::Task<ApiResult> record(PaymentRequest request, RoadOutcome outcome, QObject* context);

}  // namespace payments
