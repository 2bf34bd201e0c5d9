#include "CashRegister/PaymentRecording.h"

#include <QDebug>

#include "CashRegister/PaymentJournal.h"
#include "Data/Cashier.h"
#include "Data/RestApi.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"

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
  // payment. An answer settles it: recorded, or refused (kept as refused and
  // told in the user's words: the device holds the payment, the office did
  // not record it).
  if (!outcome.journalRoad.empty()) {
    if (answer.ok()) {
      journal.close(request.checkId, outcome.journalRoad, "office-recorded");
    } else if (answer.refused()) {
      qWarning().noquote() << "payment: the back office refused a payment the device took, check"
                           << request.checkId << ":" << QString::fromStdString(answer.firstMessage());
      JournalEntry e;
      if (std::optional<JournalEntry> open = journal.entry(request.checkId, outcome.journalRoad)) {
        e = *open;
      } else {
        e.road = outcome.journalRoad;
        e.checkId = request.checkId;
        e.paymentTypeId = request.type.paymentTypeID;
        e.state = JournalEntry::State::Taken;
        e.receiptIndex = outcome.receiptIndex;
        e.refCode = outcome.refCode;
        e.body = sessionBody(request, outcome);
      }
      e.amount = Cashier::recordedAmount(request, outcome);
      journal.refuse(e, answer.refusalText(), "office-refused");
      if (!answer.valid.empty()) answer.valid.front().value = refusedText(e, answer.refusalText());
    } else {
      // No answer: the device holds the money and the journal keeps it; the
      // cashier is told so, not only that the server was out of reach, so
      // that nobody takes it a second time.
      qWarning().noquote() << "payment: no answer to the record of a payment the device took, check"
                           << request.checkId << ":" << QString::fromStdString(answer.detail);
      const std::string text =
          AppLocalizations::of(QStringLiteral("odeme_sunucu_yanit_vermedi"))
              .arg(QString::number(request.checkId),
                   QString::fromStdString(Cashier::amountText(Cashier::recordedAmount(request, outcome))))
              .toStdString();
      if (answer.valid.empty()) answer.valid.emplace_back();
      answer.valid.front().value = text;
    }
  }
  co_return answer;
}

std::string refusedText(const JournalEntry& e, const std::string& why) {
  return AppLocalizations::of(QStringLiteral("odeme_sunucuda_reddedildi"))
      .arg(QString::number(e.checkId), QString::fromStdString(Cashier::amountText(e.amount)),
           QString::fromStdString(why))
      .toStdString();
}

}  // namespace payments
