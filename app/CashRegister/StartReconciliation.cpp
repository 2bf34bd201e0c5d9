#include "CashRegister/StartReconciliation.h"

#include <QDebug>
#include <QString>
#include <algorithm>
#include <set>

#include "CashRegister/BridgePayment.h"
#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "CashRegister/PaymentJournal.h"
#include "CashRegister/Prompts.h"
#include "CashRegister/TerminalPayment.h"
#include "CashRegister/cash_register_api.h"
#include "Data/Cashier.h"
#include "Data/RestApi.h"
#include "Models/Payment/PaymentTypes.h"
#include "Models/TableChecks.h"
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

std::string withArg(const QString& pattern, const QString& a) {
  return pattern.arg(a).toStdString();
}

// What the terminal holds for the checks a damaged journal may have left
// unrecorded.
struct TerminalFindings {
  std::vector<JournalEntry> lacking;  // taken payments the office lacks, as entries to settle
  std::vector<std::string> taken;     // the references of every taken payment
};

// A taken payment of the terminal that the office lacks, as the entry the
// one rule settles: its pay body as the recall posts it.
JournalEntry lackingEntry(const PaymentContext& context, std::int64_t checkId, std::int64_t tableId,
                          const Balance& now, const sale_result::PaymentInformations& p,
                          const PavoSaleState& state) {
  PaymentParameter body;
  body.tableID = tableId;
  body.checksID = checkId;
  body.userID = context.userId;
  body.companyID = context.companyId;
  body.cashregister_id = context.cashRegisterId;
  body.cashregister_index = 0;
  body.payNote = "-";
  body.currencyTypeID = 1;
  body.RefCode = p.MediatorPaymentReference;
  body.amount = p.ConvertedTotal;
  body.paymentTypeID = pavo::paymentTypeForMediator(p.PaymentMediatorId, now.checks.isVendorCollect);
  body.invoiceNo = state.invoiceNo;
  body.invoiceEttn = state.documentNo;
  JournalEntry e;
  e.road = PaymentJournal::kTerminal;
  e.checkId = checkId;
  e.amount = p.ConvertedTotal;
  e.paymentTypeId = body.paymentTypeID;
  e.state = JournalEntry::State::Taken;
  e.refCode = p.MediatorPaymentReference;
  e.body = body.toJson();
  e.station = context.station();
  return e;
}

// The terminal's sales of the checks involved (those the damaged journal
// names and the office's open ones) beside the office's payments of each.
// `sales.read` stays false, with the failure told, when the office or the
// terminal did not answer for one of them.
QCoro::Task<TerminalFindings> readTerminalSales(const PaymentContext& context, PavoScreen* screen,
                                                StartSummary::TerminalSales& sales) {
  TerminalFindings out;
  std::vector<std::pair<std::int64_t, std::int64_t>> checks;  // the check and its table (0: unknown)
  const auto involve = [&checks](std::int64_t id, std::int64_t table) {
    if (id <= 0) return;
    auto it = std::find_if(checks.begin(), checks.end(), [id](const auto& c) { return c.first == id; });
    if (it == checks.end())
      checks.emplace_back(id, table);
    else if (it->second == 0)
      it->second = table;
  };
  for (std::int64_t id : PaymentJournal::instance().namedChecks()) involve(id, 0);
  const ApiResult open = co_await RestApi().post(std::nullopt, "/api/table/tables_not_empty", nullptr);
  if (!open.ok()) {
    sales.failure =
        withArg(AppLocalizations::of(QStringLiteral("acilis_acik_adisyonlar_okunamadi")),
                QString::fromStdString(open.refused() ? open.refusalText() : open.firstMessage()));
    co_return out;
  }
  try {
    if (open.result)
      for (const TableChecks& t : open.result.readList<TableChecks>()) involve(t.checksID, t.tableID);
  } catch (const std::exception& e) {
    qWarning().noquote() << "payment journal at start: the open checks are unreadable:" << e.what();
    sales.failure = withArg(AppLocalizations::of(QStringLiteral("acilis_acik_adisyonlar_okunamadi")),
                            AppLocalizations::of(QStringLiteral("bakiye_okunamadi")));
    co_return out;
  }
  pavo_app2app client(terminalSession(context), screen);
  for (const auto& [id, table] : checks) {
    ++sales.checks;
    const CheckRead now = co_await readCheck(0, id, context.languageId, nullptr);
    if (!now.balance && !now.answer.refused()) {
      sales.failure =
          withArg(AppLocalizations::of(QStringLiteral("acilis_adisyon_okunamadi")), QString::number(id)) +
          " " + now.why;
      co_return out;
    }
    PavoSaleState state;
    try {
      state = co_await client.saleState(std::to_string(id));
    } catch (const std::exception& e) {
      qWarning().noquote() << "payment journal at start: the terminal's sale of check" << id
                           << "could not be read:" << e.what();
      sales.failure = withArg(AppLocalizations::of(QStringLiteral("acilis_cihaz_satisi_okunamadi")),
                              QString::number(id)) +
                      " " + e.what();
      co_return out;
    }
    if (!state.found) continue;  // the terminal holds no sale of the check
    double unknownCheck = 0;
    for (const sale_result::PaymentInformations& p : state.payments) {
      const std::string& ref = p.MediatorPaymentReference;
      if (p.StatusId != 2 || ref.empty()) continue;
      ++sales.taken;
      out.taken.push_back(ref);
      if (!now.balance) {
        unknownCheck += p.ConvertedTotal;
        continue;
      }
      // A payment the office knows by its reference (a deleted one too) is
      // not the office's to lack.
      const bool known = std::any_of(now.balance->payment.begin(), now.balance->payment.end(),
                                     [&ref](const ::Payment& held) { return held.refCode == ref; });
      if (!known) out.lacking.push_back(lackingEntry(context, id, table, *now.balance, p, state));
    }
    if (unknownCheck > 0)
      sales.notes.push_back(AppLocalizations::of(QStringLiteral("acilis_cihazda_sunucuda_yok"))
                                .arg(QString::number(id),
                                     QString::fromStdString(Cashier::amountText(unknownCheck)),
                                     QString::fromStdString(now.why))
                                .toStdString());
  }
  sales.lacking = static_cast<int>(out.lacking.size());
  sales.read = true;
  co_return out;
}

// An unreadable journal: the register's open receipt is read, on a terminal
// station the terminal's sales and the office's payments of the checks
// involved, and only then is the damaged file kept aside, what the terminal
// took and the office lacks settled by the one rule, and device steps go on.
// The checks whose terminal entry was settled here go into `settled`.
QCoro::Task<void> settleDamage(const PaymentContext& context, StartSummary& summary, Prompts& prompts,
                               PavoScreen* screen, std::set<std::int64_t>& settled) {
  PaymentJournal& journal = PaymentJournal::instance();
  if (!journal.blocked()) co_return;
  summary.damaged = true;
  summary.damage = journal.damage();
  summary.path = journal.path().toStdString();
  bool read = true;
  bool held = false;
  if (bridgeRegister(context.cashRegister)) {
    const ApiResult idle = co_await cash_register_api().CashRegisterIdleStatus(nullptr);
    if (!idle.ok() || !idle.result)
      read = false;
    else
      held = !cash_register_api::idleForNewReceipt(idle);
  }
  TerminalFindings found;
  if (read && terminalSession(context).holdsRegister()) {
    summary.terminalAsked = true;
    found = co_await readTerminalSales(context, screen, summary.terminal);
    read = summary.terminal.read;
  }
  summary.unknownReceipt = held && journal.openReceipt() == 0;
  if (!read || !journal.settleDamage(held)) {
    summary.blocked = true;
    co_return;
  }
  summary.keptAs = journal.keptAs().toStdString();
  for (const std::string& ref : found.taken) pavo::takeReference(ref);
  // One entry per check and road: a payment whose post went unanswered
  // stays open, and the check's next payment asks the terminal for the rest.
  std::set<std::int64_t> open;
  for (const JournalEntry& e : found.lacking) {
    if (open.count(e.checkId)) continue;
    settled.insert(e.checkId);
    if (!journal.put(e, "terminal-found")) {
      open.insert(e.checkId);
      Settled s;
      s.checkId = e.checkId;
      s.road = e.road;
      s.amount = s.deviceTook = e.amount;
      s.text = AppLocalizations::of(QStringLiteral("odeme_gunlugu_yazilamadi")).toStdString();
      s.todo = s.text;
      summary.entries.push_back(std::move(s));
      continue;
    }
    Settled s = co_await settle(e, context, prompts, screen);
    if (s.kind == Settled::Kind::Open) open.insert(e.checkId);
    summary.entries.push_back(std::move(s));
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

std::vector<std::string> StartSummary::journalLines() const {
  std::vector<std::string> out;
  // Settled: the damaged file is kept and payments go on; not settled:
  // device steps still stop.
  if (damaged && !blocked && !keptAs.empty())
    out.push_back((terminalAsked
                       ? AppLocalizations::of(QStringLiteral("odeme_gunlugu_okunamadi_cihaz_okundu"))
                       : AppLocalizations::of(QStringLiteral("odeme_gunlugu_okunamadi_saklandi")))
                      .arg(QString::fromStdString(keptAs))
                      .toStdString());
  else if (damaged)
    out.push_back(AppLocalizations::of(QStringLiteral("odeme_gunlugu_okunamadi"))
                      .arg(QString::fromStdString(!keptAs.empty() ? keptAs
                                                  : !path.empty() ? path
                                                                  : std::string("-")))
                      .toStdString());
  if (terminalAsked && terminal.read)
    out.push_back(AppLocalizations::of(QStringLiteral("acilis_cihaz_satislari_okundu"))
                      .arg(QString::number(terminal.checks), QString::number(terminal.taken),
                           QString::number(terminal.lacking))
                      .toStdString());
  else if (terminalAsked) {
    // The failure as a sentence of its own: the text goes on after it.
    QString failure = QString::fromStdString(terminal.failure).trimmed();
    if (!failure.isEmpty() && !failure.endsWith(QLatin1Char('.'))) failure += QLatin1Char('.');
    out.push_back(
        AppLocalizations::of(QStringLiteral("acilis_cihaz_satislari_okunamadi")).arg(failure).toStdString());
  }
  for (const std::string& n : terminal.notes) out.push_back(n);
  if (unknownReceipt)
    out.push_back(AppLocalizations::of(QStringLiteral("acilis_adsiz_acik_fis")).toStdString());
  return out;
}

std::vector<std::string> StartSummary::lines() const {
  std::vector<std::string> out = journalLines();
  for (const Settled& s : entries) out.push_back(s.text);
  for (const std::string& r : receipts) out.push_back(r);
  return out;
}

QCoro::Task<StartSummary> settleAtStart(PavoScreen* screen) {
  const PaymentContext context = PaymentContext::ofSession();
  PaymentJournal& journal = PaymentJournal::instance();
  journal.setStation(context.station());
  StartSummary summary;
  LoggedPrompts prompts;
  std::set<std::int64_t> settledFromTerminal;
  co_await settleDamage(context, summary, prompts, screen, settledFromTerminal);
  for (const JournalEntry& e : journal.foreignEntries())
    summary.entries.push_back(co_await settle(e, context, prompts, screen));
  for (const JournalEntry& e : journal.entries()) {
    // Only what this program put on a device: an entry still open that a
    // page settled meanwhile is skipped, and so is one the terminal's sales
    // settled above.
    if (!journal.entry(e.checkId, e.road)) continue;
    if (e.road == PaymentJournal::kTerminal && settledFromTerminal.count(e.checkId)) continue;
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
