// The direct payment of a quick sale on both order-entry screens: a cash or
// card item of the bottom bar confirms the type (or lets the cashier pick the
// card), sends the order with the payment type in its body so that the back
// office closes the new check with it, prints what the user's print modes
// ask for and empties the screen for the next sale. The screen never closes.
//
// The wide screen first closes a receipt left open on a connected fiscal
// register; it always opens a new check and keeps the sale's customer. The
// compact screen prints the sale's labels and starts the next sale on a new
// check without a customer.
//
// A refused sale shows the first message, keeps the lines and clears the
// payment type from the order body, so that a later plain send cannot pay a
// second time.
//
//   // a payment-type item of the order-entry bottom bar:
//   co_return co_await DirectPayment::PaymentOption(screen, entry, orderTotal);
#pragma once

#ifndef Q_MOC_RUN
#include <coroutine>
#endif
#include <qcoro/qcorotask.h>

#include <optional>

#include "Models/ApiResult.h"
#include "Models/Payment/PaymentTypes.h"
#include "Pages/orderentry/NewOrderActions.h"

namespace DirectPayment {

// Confirms the tapped type (cash: a question; card: its only card, or a pick
// among several) and runs Payment. Answers nullopt: the screen stays.
QCoro::Task<std::optional<int>> PaymentOption(NewOrderActions::Screen s, PaymentTypes entry,
                                              double orderTotal);
// Sends the order with the payment type.
QCoro::Task<> Payment(NewOrderActions::Screen s, PaymentTypes type);
// The prints of the paid sale and the after-sale dialog.
QCoro::Task<> DirectPaymentSuccess(NewOrderActions::Screen s, ApiResult answer);
// Empties the screen for the next sale.
void ClearData(NewOrderActions::Screen s);

}  // namespace DirectPayment
