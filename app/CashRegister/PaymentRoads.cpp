/*
 * Lets the cashier flow run to an orderly end where a road has no device to use. The Unavailable
 * roads warn through notAvailable and then answer empty, which callers read as nothing taken;
 * relay only logs. The last two methods are base class defaults, inherited by a road that does not
 * override them.
 */
#include "CashRegister/PaymentRoads.h"

#include <QDebug>
#include <QString>

#include "localization/AppLocalizations.h"

namespace {

// The pointer is held in the coroutine, so key must outlive the dialog call; callers pass string
// literals.
QCoro::Task<> notAvailable(Prompts& prompts, const char* key) {
  co_await prompts.messageDialog(AppLocalizations::of(QString::fromLatin1(key)).toStdString(),
                                 PavoIcon::Warning);
}

}  // namespace

QCoro::Task<std::optional<RoadOutcome>> UnavailableBridgeRoad::pay(const PaymentRequest&, Prompts& prompts) {
  co_await notAvailable(prompts, "yazarkasa_kullanilamiyor");
  co_return std::nullopt;
}

QCoro::Task<std::optional<RoadOutcome>> UnavailableTerminalRoad::pay(const PaymentRequest&,
                                                                     Prompts& prompts) {
  co_await notAvailable(prompts, "odeme_cihazi_kullanilamiyor");
  co_return std::nullopt;
}

QCoro::Task<> UnavailableTerminalRoad::relay(const TableInfo&, std::string kind, std::string, Prompts&) {
  // Nothing to tell: without the terminal no request was relayed to this one.
  qDebug().noquote() << "cashier: no terminal relay in this build; not sent:" << QString::fromStdString(kind);
  co_return;
}

QCoro::Task<std::vector<std::int64_t>> UnavailableTerminalRoad::saleCancel(const TableInfo&, const Balance&,
                                                                           Prompts& prompts) {
  co_await notAvailable(prompts, "odeme_cihazi_kullanilamiyor");
  co_return std::vector<std::int64_t>{};
}

QCoro::Task<> UnavailableTerminalRoad::recallPayments(const TableInfo&, Prompts& prompts) {
  co_await notAvailable(prompts, "odeme_cihazi_kullanilamiyor");
}

// Shows no dialog, unlike pay: the text travels in the failed ApiResult, and telling the user is
// left to the caller.
QCoro::Task<ApiResult> BridgeRoad::transactionReload(const Balance&, Prompts&) {
  co_return ApiResult::failure(
      AppLocalizations::of(QStringLiteral("yazarkasa_kullanilamiyor")).toStdString());
}

QCoro::Task<> TerminalRoad::relayToHolder(std::string, TableInfo, Prompts& prompts) {
  co_await notAvailable(prompts, "odeme_cihazi_kullanilamiyor");
}
