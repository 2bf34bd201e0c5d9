/*
 * Turns one journal entry into a Settled result by comparing what the journal, the office and the
 * device say. settle leaves at the first point where the outcome is certain, through small
 * builders: refusedResult and nothingTaken also change the journal, while openResult and found
 * leave the entry as it was. A payment discovered on a device is journalled as Taken before post
 * sends it, so an interrupted run is picked up later by the officeHolds comparison instead of by
 * asking the device again.
 */
#include "CashRegister/PaymentSettling.h"

#include <QDebug>
#include <QString>
#include <algorithm>
#include <string_view>

#include "CashRegister/BridgePayment.h"
#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "CashRegister/PaymentRecording.h"
#include "CashRegister/Prompts.h"
#include "CashRegister/TerminalPayment.h"
#include "CashRegister/cash_register_api.h"
#include "Data/Cashier.h"
#include "Data/RestApi.h"
#include "Models/CashierParameter.h"
#include "localization/AppLocalizations.h"

namespace payments {

namespace {

// Ends before the verb; callers append the outcome to complete the sentence.
std::string checkText(const JournalEntry& e) {
  return std::to_string(e.checkId) + " nolu adisyonun " + Cashier::amountText(e.amount) + " tutarlı ödemesi";
}

Settled result(const JournalEntry& e, Settled::Kind kind, std::string text) {
  Settled s;
  s.kind = kind;
  s.checkId = e.checkId;
  s.road = e.road;
  s.amount = e.amount;
  s.text = std::move(text);
  return s;
}

// deviceTook tells whether the device is known to hold the money; without it the result reports 0,
// although the entry is settled as refused either way.
Settled refusedResult(const JournalEntry& e, const std::string& why, bool deviceTook) {
  PaymentJournal::instance().refuse(e, why, "refused");
  Settled s = result(e, Settled::Kind::Refused, refusedText(e, why));
  s.deviceTook = deviceTook ? e.amount : 0;
  s.todo = "Sunucuya elle kaydediniz ya da cihazda iptal ediniz.";
  s.why = why;
  return s;
}

// Does not touch the journal, so the entry remains for a later settle.
Settled openResult(const JournalEntry& e, std::string text, std::string why = {}) {
  Settled s = result(e, Settled::Kind::Open, std::move(text));
  s.todo = "Bir sonraki ödemeden önce yeniden kontrol edilecek.";
  s.why = std::move(why);
  return s;
}

// Closes the entry for good, so call it only once it is established that the device took nothing;
// a failed read belongs in openResult.
Settled nothingTaken(const JournalEntry& e, std::string_view step, std::string text) {
  PaymentJournal::instance().close(e.checkId, e.road, step);
  return result(e, Settled::Kind::NothingTaken, std::move(text));
}

// A payment the register holds and the office lacks, handed back to the road
// paying its check (the entry stays until that road journals what it took).
Settled found(const JournalEntry& e, std::int64_t index, double amount) {
  Settled s = result(e, Settled::Kind::Found, checkText(e) + " yazarkasada alınmış, kaydedilmemiş.");
  s.receiptIndex = index;
  s.amount = amount;
  s.deviceTook = amount;
  return s;
}

// A check that a recorded bridge payment settled gets its receipt finished,
// as the cashier page does after a payment.
QCoro::Task<void> finishReceipt(std::int64_t checkId, const PaymentContext& context, Prompts& prompts) {
  // The balance is read again because one fetched before a post lacks the payment just recorded.
  // If it cannot be read, or something remains to be paid, the receipt stays as it is.
  const CheckRead now = co_await readCheck(0, checkId, context.languageId, nullptr);
  if (!now.balance || !Cashier::nothingRemains(now.balance->remainingAmount)) co_return;
  co_await FiscalBridgeRoad::closeReceipt(*now.balance, prompts);
}

// Posts what a device took; the entry closes once the office accepted it.
QCoro::Task<Settled> post(const JournalEntry& e, rec::Json body, const PaymentContext& context,
                          Prompts& prompts) {
  const ApiResult r =
      co_await RestApi().outlivingContext().post(std::move(body), "/api/Cashier/pay", nullptr);
  // A refusal is sorted out before the general failure, because it settles the entry while a
  // missing answer must keep it. The office may have recorded an unanswered post; the entry is
  // Taken by then, so the next settle checks officeHolds before posting again.
  if (r.refused()) co_return refusedResult(e, r.refusalText(), true);
  if (!r.ok()) co_return openResult(e, checkText(e) + " kaydedilemedi (sunucu cevap vermedi); açık kaldı.");
  PaymentJournal::instance().close(e.checkId, e.road, "start-recorded");
  if (e.road == PaymentJournal::kBridge) co_await finishReceipt(e.checkId, context, prompts);
  Settled s = result(e, Settled::Kind::Recorded, checkText(e) + " cihazda alınmış, kaydedildi.");
  s.deviceTook = e.amount;
  s.recorded = e.amount;
  co_return s;
}

}  // namespace

bool officeHolds(const Balance& now, const JournalEntry& e) {
  // Payments with status -1 do not count. A terminal payment is matched by reference alone, and an
  // empty reference matches nothing. A bridge payment needs both index and amount: for an entry
  // with index 2 and 50.00, a recorded 50.00 at index 3 is another payment, which keeps equal
  // payments on one check apart.
  return std::any_of(now.payment.begin(), now.payment.end(), [&](const ::Payment& p) {
    if (p.status == -1) return false;
    if (e.road == PaymentJournal::kTerminal) return !e.refCode.empty() && p.refCode == e.refCode;
    return p.cashregister_index == e.receiptIndex && Cashier::sameCent(p.amount, e.amount);
  });
}

// Callers must test balance, not answer.ok(): an answer that arrives without a readable balance
// leaves answer ok, balance empty and why filled.
QCoro::Task<CheckRead> readCheck(std::int64_t tableId, std::int64_t checkId, std::int64_t languageId,
                                 QObject* context) {
  CashierParameter p;
  p.langID = languageId;
  p.tableID = tableId;
  p.checkID = 0;
  p.checksID = checkId;
  CheckRead out;
  out.answer = co_await RestApi().post(p.toJson(), "/api/Cashier/getbalance", context);
  if (!out.answer.ok()) {
    out.why = out.answer.refused() ? out.answer.refusalText() : out.answer.firstMessage();
    co_return out;
  }
  try {
    // Thrown inside the try so that a missing result ends in the same handler as a malformed one.
    if (!out.answer.result) throw std::runtime_error("no balance in the answer");
    out.balance = rec::read<Balance>(*out.answer.result);
  } catch (const std::exception& e) {
    qDebug().noquote() << "payments: balance not readable:" << e.what();
    out.why = AppLocalizations::of(QStringLiteral("bakiye_okunamadi")).toStdString();
  }
  co_return out;
}

// The entry is copied into the coroutine, but context, prompts and screen are not: they must stay
// alive until the task finishes.
QCoro::Task<Settled> settle(JournalEntry e, const PaymentContext& context, Prompts& prompts,
                            PavoScreen* screen, SettleHow how) {
  PaymentJournal& journal = PaymentJournal::instance();
  if (!journal.ours(e)) {
    Settled s = result(e, Settled::Kind::Foreign,
                       AppLocalizations::of(QStringLiteral("odeme_gunlugu_baska_istasyon"))
                           .arg(QString::number(e.checkId), QString::fromStdString(e.station.text()))
                           .toStdString());
    s.todo = "Kaydı tutan istasyonda oturum açınız.";
    co_return s;
  }
  const bool bridge = e.road == PaymentJournal::kBridge;
  // Handing back exists for the bridge only; a terminal entry ignores forItsPayment. In the test
  // below, an unset registerMayHold does not equal false, so an unknown register state goes on to
  // the reads.
  const bool handBack = bridge && how.forItsPayment;
  // A step without an answer on a register that holds no receipt it can be
  // on took nothing: nothing is read, nothing posted.
  if (bridge && e.state == JournalEntry::State::Sent && how.registerMayHold == false)
    co_return nothingTaken(e, "settled", checkText(e) + " yazarkasada alınmamış.");
  const CheckRead now = co_await readCheck(0, e.checkId, context.languageId, nullptr);
  if (!now.balance) {
    // The office answered that it has no such check: a refusal, settled as
    // one (the device's part is told); no answer leaves the entry open.
    if (now.answer.refused()) co_return refusedResult(e, now.why, e.state == JournalEntry::State::Taken);
    co_return openResult(e, checkText(e) + " okunamadı (" + now.why + "); açık kaldı.", now.why);
  }

  // The device's part is already known here, so only the office is compared. Posting without this
  // comparison could record the same payment twice.
  if (e.state == JournalEntry::State::Taken) {
    if (officeHolds(*now.balance, e)) {
      journal.close(e.checkId, e.road, "start-settled");
      if (e.road == PaymentJournal::kBridge) co_await finishReceipt(e.checkId, context, prompts);
      Settled s = result(e, Settled::Kind::AlreadyRecorded, checkText(e) + " zaten kayıtlı.");
      s.deviceTook = e.amount;
      s.recorded = e.amount;
      co_return s;
    }
    // Comes before the body check because the paying road builds its own record and needs only
    // index and amount.
    if (handBack) co_return found(e, e.receiptIndex, e.amount);
    if (!e.body.is_object()) co_return openResult(e, checkText(e) + " için kayıt bilgisi yok; açık kaldı.");
    co_return co_await post(e, e.body, context, prompts);
  }

  if (e.road == PaymentJournal::kTerminal) {
    // References the office already holds, so that an earlier payment of the same check is not
    // mistaken for this one.
    std::vector<std::string> heldRefs;
    for (const ::Payment& p : now.balance->payment)
      if (p.status != -1 && !p.refCode.empty()) heldRefs.push_back(p.refCode);
    PavoSaleState state;
    try {
      state = co_await pavo_app2app(terminalSession(context), screen).saleState(std::to_string(e.checkId));
    } catch (const std::exception& ex) {
      qWarning().noquote() << "payments: the terminal's sale could not be read:" << ex.what();
      co_return openResult(e, checkText(e) + ": ödeme cihazı okunamadı; açık kaldı.");
    }
    if (state.found) {
      // Walks from the last payment to the first, so the latest match wins. With an entry of 40.00
      // and payments of 40.00, 25.00 and 40.00, the third is tried first; if its reference is
      // already held, the second fails on amount and the first is tried.
      for (auto it = state.payments.rbegin(); it != state.payments.rend(); ++it) {
        const std::string& ref = it->MediatorPaymentReference;
        if (it->StatusId != 2 || ref.empty() || !Cashier::sameCent(it->ConvertedTotal, e.amount)) continue;
        if (pavo::referenceTaken(ref) || std::find(heldRefs.begin(), heldRefs.end(), ref) != heldRefs.end())
          continue;
        if (!e.body.is_object())
          co_return openResult(e, checkText(e) + " için kayıt bilgisi yok; açık kaldı.");
        // No co_await lies between the referenceTaken test and this claim, so another coroutine on
        // the same thread cannot claim the reference in between. An entry without a body has left
        // before this and uses none up.
        pavo::takeReference(ref);
        rec::Json body = e.body;
        body["RefCode"] = ref;
        body["invoiceNo"] = state.invoiceNo;
        body["invoiceEttn"] = state.documentNo;
        body["cashregister_id"] = context.cashRegisterId;
        JournalEntry took = e;
        took.state = JournalEntry::State::Taken;
        took.refCode = ref;
        took.body = body;
        // Journalled before the post, with the reference officeHolds needs to recognise the
        // payment if no answer comes.
        journal.put(took, "device-took");
        co_return co_await post(took, std::move(body), context, prompts);
      }
    }
    // Reached when the terminal knows no such sale and also when none of its payments passed the
    // tests above.
    co_return nothingTaken(e, "start-nothing-taken", checkText(e) + " ödeme cihazında alınmamış.");
  }

  // The bridge: a line after the check's last recorded payment is one the
  // office lacks. A receipt whose opening was not confirmed is left to the
  // check's next payment, which reads it, voids it and opens it anew.
  if (e.opening && !handBack)
    co_return openResult(e, checkText(e) + ": fiş açılışı doğrulanmadı; sonraki ödemede kontrol edilecek.");
  const ApiResult reload = co_await cash_register_api().CashRegisterReloadTransaction(
      FiscalBridgeRoad::reloadIndex(*now.balance), nullptr);
  if (!reload.ok())
    co_return openResult(e, checkText(e) + ": yazarkasa okunamadı; açık kaldı.", reload.firstMessage());
  const std::optional<TransactionReload> line = FiscalBridgeRoad::unrecordedLine(reload);
  // An opening gets this far only when handing back, as the others left above. The journal entry
  // is kept for the paying road.
  if (!line && e.opening) {
    Settled s = result(e, Settled::Kind::Unconfirmed, checkText(e) + ": fiş açılışı doğrulanmadı.");
    s.todo = "Fiş iptal edilip yeniden açılacak.";
    co_return s;
  }
  if (!line) co_return nothingTaken(e, "start-nothing-taken", checkText(e) + " yazarkasada alınmamış.");
  if (handBack) co_return found(e, line->payment_index, line->amount);
  if (!e.body.is_object()) co_return openResult(e, checkText(e) + " için kayıt bilgisi yok; açık kaldı.");
  rec::Json body = e.body;
  // The register's figures replace the journalled ones. If the entry says 50.00 and the line is
  // index 4 with 45.00, then the body, the entry and the receipt payment all carry 4 and 45.00, so
  // a later officeHolds compares against what was posted.
  body["cashregister_index"] = line->payment_index;
  body["amount"] = line->amount;
  JournalEntry took = e;
  took.state = JournalEntry::State::Taken;
  took.receiptIndex = line->payment_index;
  took.amount = line->amount;
  took.body = body;
  // The entry and the receipt's payment line belong together; the && skips the second write when
  // the first reports failure.
  journal.together("device-took", [&] {
    return journal.put(took, "device-took") &&
           journal.addReceiptPayment(e.checkId, line->payment_index, line->amount, "device-took");
  });
  // Passes took rather than e, so the result and its text name the amount the register holds.
  co_return co_await post(took, std::move(body), context, prompts);
}

}  // namespace payments
