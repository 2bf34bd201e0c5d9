#include "CashRegister/PaymentRecording.h"

#include <QDebug>

#include "CashRegister/PaymentJournal.h"
#include "Data/RestApi.h"
#include "Session/Session.h"

namespace payments {

rec::Json sessionBody(const PaymentRequest& request, const RoadOutcome& outcome) {
  return Cashier::payBody(request, outcome, session().user().user.companyID,
                          session().user().user.cash_Register_ID);
}

QCoro::Task<ApiResult> record(PaymentRequest request, RoadOutcome outcome, QObject* context) {
  PaymentJournal::instance().setInFlight(request.checkId, true);
  ApiResult answer;
  try {
    answer = co_await RestApi().outlivingContext().post(sessionBody(request, outcome), "/api/Cashier/pay",
                                                        context);
  } catch (...) {
    PaymentJournal::instance().setInFlight(request.checkId, false);
    throw;
  }
  PaymentJournal::step("office-answered");
  PaymentJournal& journal = PaymentJournal::instance();
  journal.setInFlight(request.checkId, false);
  // No answer: whether the office holds it is read before the check's next
  // payment. An answer (accepted or refused) settles it.
  const bool unanswered = !answer.ok() && answer.status == 0;
  if (!outcome.journalRoad.empty() && !unanswered) {
    if (!answer.ok())
      qWarning().noquote() << "payment: the back office refused a payment the device took, check"
                           << request.checkId << ":" << QString::fromStdString(answer.firstMessage());
    journal.close(request.checkId, outcome.journalRoad, "office-recorded");
  }
  co_return answer;
}

}  // namespace payments
