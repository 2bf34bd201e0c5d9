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

#include "CashRegister/PaymentJournal.h"
#include "Data/CashierPayment.h"
#include "Models/ApiResult.h"

class QObject;

namespace payments {

// The pay body of `request` as this session posts it.
rec::Json sessionBody(const PaymentRequest& request, const RoadOutcome& outcome);

// Posts the payment (it runs to its end whatever becomes of `context`). A
// refusal of a payment a device took settles its journal entry as refused,
// and the answer's message tells what the device holds and what the office
// answered.
QCoro::Task<ApiResult> record(PaymentRequest request, RoadOutcome outcome, QObject* context);

// The cashier's text for a payment a device took and the office refused.
std::string refusedText(const JournalEntry& e, const std::string& why);

}  // namespace payments
