#include "CashRegister/StartReconciliation.h"

#include <QDebug>
#include <QString>

#include "CashRegister/BridgePayment.h"
#include "CashRegister/PaymentJournal.h"
#include "CashRegister/Prompts.h"
#include "CashRegister/cash_register_api.h"
#include "Data/Cashier.h"
#include "localization/AppLocalizations.h"

namespace payments {

namespace {

StartSummary& lastSummary() {
  static StartSummary s;
  return s;
}

// Nobody is at the till yet: what a road would ask or tell goes to the log.
class LoggedPrompts final : public Prompts {
 public:
  std::vector<std::string> told;
  QCoro::Task<> messageDialog(std::string text, PavoIcon) override {
    qWarning().noquote() << "payment journal at start:" << QString::fromStdString(text);
    told.push_back(std::move(text));
    co_return;
  }
  void notice(std::string text) override { qDebug().noquote() << QString::fromStdString(text); }
  QCoro::Task<std::optional<std::string>> text(std::string, std::string) override { co_return std::nullopt; }
  QCoro::Task<bool> yesNo(std::string) override { co_return false; }
};

bool bridgeRegister(const CashRegister& reg) {
  return reg.id > 0 && reg.connectionType != "p2p" && !reg.isCordless;
}

// An unreadable journal: the register's open receipt is read, and only then
// is the damaged file kept aside and device steps go on.
QCoro::Task<void> settleDamage(const PaymentContext& context, StartSummary& summary) {
  PaymentJournal& journal = PaymentJournal::instance();
  if (!journal.blocked()) co_return;
  summary.damaged = true;
  summary.damage = journal.damage();
  bool read = true;
  bool held = false;
  if (bridgeRegister(context.cashRegister)) {
    const ApiResult idle = co_await cash_register_api().CashRegisterIdleStatus(nullptr);
    if (!idle.ok() || !idle.result)
      read = false;
    else
      held = !cash_register_api::idleForNewReceipt(idle);
  }
  summary.unknownReceipt = held && journal.openReceipt() == 0;
  if (read && journal.settleDamage(held)) {
    summary.keptAs = journal.keptAs().toStdString();
  } else {
    summary.blocked = true;
  }
}

// A receipt the journal names open for a check nothing remains on (the
// program ended before its close) is closed.
QCoro::Task<void> closeLeftReceipt(const PaymentContext& context, StartSummary& summary, Prompts& prompts) {
  PaymentJournal& journal = PaymentJournal::instance();
  const std::int64_t check = journal.openReceipt();
  if (check == 0 || !bridgeRegister(context.cashRegister)) co_return;
  if (journal.entry(check, PaymentJournal::kBridge)) co_return;  // still open: its settling decides
  const CheckRead now = co_await readCheck(0, check, context.languageId, nullptr);
  if (!now.balance) co_return;
  if (!Cashier::nothingRemains(now.balance->remainingAmount)) {
    summary.receipts.push_back(std::to_string(check) + " nolu adisyonun fişi yazar kasada açık; kalan " +
                               Cashier::amountText(now.balance->remainingAmount) + " ödenince kapanacak.");
    co_return;
  }
  const bool closed = co_await FiscalBridgeRoad::closeReceipt(*now.balance, prompts);
  summary.receipts.push_back(std::to_string(check) +
                             (closed ? " nolu adisyonun ödenmiş fişi yazar kasada açık kalmıştı; kapatıldı."
                                     : " nolu adisyonun ödenmiş fişi yazar kasada açık kaldı; kapatılamadı. "
                                       "Fişi yazar kasada kapatınız."));
}

}  // namespace

std::vector<std::string> StartSummary::lines() const {
  std::vector<std::string> out;
  // Settled: the damaged file is kept and payments go on; not settled:
  // device steps still stop.
  if (damaged && !blocked && !keptAs.empty())
    out.push_back(AppLocalizations::of(QStringLiteral("odeme_gunlugu_okunamadi_saklandi"))
                      .arg(QString::fromStdString(keptAs))
                      .toStdString());
  else if (damaged)
    out.push_back(AppLocalizations::of(QStringLiteral("odeme_gunlugu_okunamadi"))
                      .arg(QString::fromStdString(keptAs.empty() ? std::string("-") : keptAs))
                      .toStdString());
  if (unknownReceipt)
    out.push_back(
        "Yazar kasada günlükte adı geçmeyen açık bir fiş var; sonraki ödemeden önce fişteki ödemeler "
        "okunacak.");
  for (const Settled& s : entries) out.push_back(s.text);
  for (const std::string& r : receipts) out.push_back(r);
  return out;
}

QCoro::Task<StartSummary> settleAtStart(PavoScreen* screen) {
  const PaymentContext context = PaymentContext::ofSession();
  PaymentJournal& journal = PaymentJournal::instance();
  journal.setStation(context.station());
  StartSummary summary;
  co_await settleDamage(context, summary);
  LoggedPrompts prompts;
  for (const JournalEntry& e : journal.foreignEntries())
    summary.entries.push_back(co_await settle(e, context, prompts, screen));
  for (const JournalEntry& e : journal.entries()) {
    // Only what this program put on a device: an entry still open that a
    // page settled meanwhile is skipped.
    if (!journal.entry(e.checkId, e.road)) continue;
    if (journal.inFlight(e.checkId)) continue;
    summary.entries.push_back(co_await settle(e, context, prompts, screen));
  }
  if (!journal.blocked()) co_await closeLeftReceipt(context, summary, prompts);
  summary.blocked = journal.blocked();
  co_return summary;
}

QCoro::Task<std::vector<std::string>> reconcileOpenEntries(PavoScreen* screen) {
  const StartSummary summary = co_await settleAtStart(screen);
  co_return summary.lines();
}

QCoro::Task<void> reconcileAtStart() {
  StartSummary summary = co_await settleAtStart();
  for (const std::string& line : summary.lines())
    qWarning().noquote() << "payment journal at start:" << QString::fromStdString(line);
  lastSummary() = summary;
}

const StartSummary& lastStartSummary() {
  return lastSummary();
}

}  // namespace payments
