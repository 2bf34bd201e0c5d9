#include "CashRegister/StartReconciliation.h"

#include <QDebug>
#include <QString>
#include <algorithm>

#include "CashRegister/BridgePayment.h"
#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "CashRegister/PaymentJournal.h"
#include "CashRegister/Prompts.h"
#include "CashRegister/TerminalPayment.h"
#include "CashRegister/cash_register_api.h"
#include "Data/Cashier.h"
#include "Data/RestApi.h"
#include "Session/Session.h"

namespace payments {

namespace {

std::string checkText(const JournalEntry& e) {
  return std::to_string(e.checkId) + " nolu adisyonun " + Cashier::amountText(e.amount) + " tutarlı ödemesi";
}

// Whether the check's recorded payments hold the entry's payment.
bool holds(const Balance& now, const JournalEntry& e, std::int64_t receiptIndex, const std::string& refCode) {
  return std::any_of(now.payment.begin(), now.payment.end(), [&](const ::Payment& p) {
    if (p.status == -1) return false;
    if (e.road == PaymentJournal::kTerminal) return !refCode.empty() && p.refCode == refCode;
    return p.cashregister_index == receiptIndex && Cashier::sameCent(p.amount, e.amount);
  });
}

// Nobody is at the till yet: what a road would ask or tell goes to the log.
class LoggedPrompts final : public Prompts {
 public:
  QCoro::Task<> messageDialog(std::string text, PavoIcon) override {
    qWarning().noquote() << "payment journal at start:" << QString::fromStdString(text);
    co_return;
  }
  void notice(std::string text) override { qDebug().noquote() << QString::fromStdString(text); }
  QCoro::Task<std::optional<std::string>> text(std::string, std::string) override { co_return std::nullopt; }
  QCoro::Task<bool> yesNo(std::string) override { co_return false; }
};

// A check that a recorded bridge payment settled gets its receipt finished,
// as the cashier page does after a payment.
QCoro::Task<void> finishReceipt(std::int64_t checkId) {
  std::string why;
  const std::optional<Balance> now =
      co_await Cashier::readBalance(0, checkId, session().user().user.languageID, nullptr, &why);
  if (!now || !Cashier::nothingRemains(now->remainingAmount)) co_return;
  LoggedPrompts prompts;
  co_await FiscalBridgeRoad::closeReceipt(*now, prompts);
}

// Posts what a device took; the entry closes once the office answered.
QCoro::Task<std::string> post(const JournalEntry& e, rec::Json body) {
  const ApiResult r =
      co_await RestApi().outlivingContext().post(std::move(body), "/api/Cashier/pay", nullptr);
  if (!r.ok() && r.status == 0) co_return checkText(e) + " kaydedilemedi (sunucu cevap vermedi); açık kaldı.";
  PaymentJournal::instance().close(e.checkId, e.road, "start-recorded");
  if (!r.ok()) co_return checkText(e) + " sunucu tarafından reddedildi: " + r.firstMessage();
  if (e.road == PaymentJournal::kBridge) co_await finishReceipt(e.checkId);
  co_return checkText(e) + " cihazda alınmış, kaydedildi.";
}

QCoro::Task<std::string> reconcile(JournalEntry e, PavoScreen* screen) {
  std::string why;
  const std::optional<Balance> now =
      co_await Cashier::readBalance(0, e.checkId, session().user().user.languageID, nullptr, &why);
  if (!now) co_return checkText(e) + " okunamadı (" + why + "); açık kaldı.";

  if (e.state == JournalEntry::State::Taken) {
    if (holds(*now, e, e.receiptIndex, e.refCode)) {
      PaymentJournal::instance().close(e.checkId, e.road, "start-settled");
      if (e.road == PaymentJournal::kBridge) co_await finishReceipt(e.checkId);
      co_return checkText(e) + " zaten kayıtlı.";
    }
    if (!e.body.is_object()) co_return checkText(e) + " için kayıt bilgisi yok; açık kaldı.";
    co_return co_await post(e, e.body);
  }

  if (e.road == PaymentJournal::kTerminal) {
    std::vector<std::string> heldRefs;
    for (const ::Payment& p : now->payment)
      if (p.status != -1 && !p.refCode.empty()) heldRefs.push_back(p.refCode);
    PavoSaleState state;
    try {
      state = co_await pavo_app2app(terminalSession(), screen).saleState(std::to_string(e.checkId));
    } catch (const std::exception& ex) {
      qWarning().noquote() << "start: the terminal's sale could not be read:" << ex.what();
      co_return checkText(e) + ": ödeme cihazı okunamadı; açık kaldı.";
    }
    if (state.found) {
      for (auto it = state.payments.rbegin(); it != state.payments.rend(); ++it) {
        const std::string& ref = it->MediatorPaymentReference;
        if (it->StatusId != 2 || ref.empty() || !Cashier::sameCent(it->ConvertedTotal, e.amount)) continue;
        if (pavo::referenceTaken(ref) || std::find(heldRefs.begin(), heldRefs.end(), ref) != heldRefs.end())
          continue;
        if (!e.body.is_object()) co_return checkText(e) + " için kayıt bilgisi yok; açık kaldı.";
        pavo::takeReference(ref);
        rec::Json body = e.body;
        body["RefCode"] = ref;
        body["invoiceNo"] = state.invoiceNo;
        body["invoiceEttn"] = state.documentNo;
        body["cashregister_id"] = session().user().user.cash_Register_ID;
        JournalEntry took = e;
        took.state = JournalEntry::State::Taken;
        took.refCode = ref;
        took.body = body;
        PaymentJournal::instance().put(took, "device-took");
        co_return co_await post(took, std::move(body));
      }
    }
    PaymentJournal::instance().close(e.checkId, e.road, "start-nothing-taken");
    co_return checkText(e) + " ödeme cihazında alınmamış.";
  }

  // The bridge: a line after the check's last recorded payment is one the
  // office lacks. A receipt whose opening was not confirmed is left to the
  // check's next payment, which voids and opens it anew.
  if (e.opening) co_return checkText(e) + ": fiş açılışı doğrulanmadı; sonraki ödemede kontrol edilecek.";
  const ApiResult reload = co_await cash_register_api().CashRegisterReloadTransaction(
      FiscalBridgeRoad::reloadIndex(*now), nullptr);
  if (!reload.ok()) co_return checkText(e) + ": yazarkasa okunamadı; açık kaldı.";
  const std::optional<TransactionReload> line = cash_register_api::transactionReload(reload);
  if (!line || !(line->amount > 0)) {
    PaymentJournal::instance().close(e.checkId, e.road, "start-nothing-taken");
    co_return checkText(e) + " yazarkasada alınmamış.";
  }
  if (!e.body.is_object()) co_return checkText(e) + " için kayıt bilgisi yok; açık kaldı.";
  rec::Json body = e.body;
  body["cashregister_index"] = line->payment_index;
  body["amount"] = line->amount;
  JournalEntry took = e;
  took.state = JournalEntry::State::Taken;
  took.receiptIndex = line->payment_index;
  took.amount = line->amount;
  took.body = body;
  PaymentJournal::instance().put(took, "device-took");
  co_return co_await post(took, std::move(body));
}

}  // namespace

QCoro::Task<std::vector<std::string>> reconcileOpenEntries(PavoScreen* screen) {
  std::vector<std::string> report;
  for (const JournalEntry& e : PaymentJournal::instance().entries()) {
    // Only what this program put on a device: an entry still open that a
    // page settled meanwhile is skipped.
    if (!PaymentJournal::instance().entry(e.checkId, e.road)) continue;
    if (PaymentJournal::instance().inFlight(e.checkId)) continue;
    report.push_back(co_await reconcile(e, screen));
  }
  co_return report;
}

QCoro::Task<void> reconcileAtStart() {
  const std::vector<std::string> report = co_await reconcileOpenEntries();
  for (const std::string& line : report)
    qWarning().noquote() << "payment journal at start:" << QString::fromStdString(line);
}

}  // namespace payments
