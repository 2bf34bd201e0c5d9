#include "Pages/cashier/CashierRoads.h"

#include <QDebug>

#include "Pages/cashier/Cashier.h"
#include "localization/AppLocalizations.h"
#include "ui/Dialogs.h"

namespace {

QCoro::Task<> notAvailable(CashierState& page, const char* key) {
  co_await Dialogs::messageDialog(AppLocalizations::of(QString::fromLatin1(key)), DialogIcon::Warning, &page);
}

}  // namespace

QCoro::Task<std::optional<RoadOutcome>> UnavailableBridgeRoad::pay(CashierState& page, PaymentTypes,
                                                                   QString) {
  co_await notAvailable(page, "yazarkasa_kullanilamiyor");
  co_return std::nullopt;
}

QCoro::Task<std::optional<RoadOutcome>> UnavailableTerminalRoad::pay(CashierState& page, PaymentTypes,
                                                                     QString) {
  co_await notAvailable(page, "odeme_cihazi_kullanilamiyor");
  co_return std::nullopt;
}

QCoro::Task<> UnavailableTerminalRoad::relay(CashierState&, std::string kind, std::string) {
  // Nothing to tell: without the terminal no request was relayed to this one.
  qDebug().noquote() << "cashier: no terminal relay in this build; not sent:" << QString::fromStdString(kind);
  co_return;
}

QCoro::Task<> UnavailableTerminalRoad::saleCancel(CashierState& page) {
  co_await notAvailable(page, "odeme_cihazi_kullanilamiyor");
}

QCoro::Task<> UnavailableTerminalRoad::recallPayments(CashierState& page) {
  co_await notAvailable(page, "odeme_cihazi_kullanilamiyor");
}

QCoro::Task<ApiResult> BridgeRoad::transactionReload(CashierState&) {
  co_return ApiResult::failure(
      AppLocalizations::of(QStringLiteral("yazarkasa_kullanilamiyor")).toStdString());
}

QCoro::Task<> TerminalRoad::relayToHolder(CashierState& page, std::string, TableInfo) {
  co_await notAvailable(page, "odeme_cihazi_kullanilamiyor");
}
