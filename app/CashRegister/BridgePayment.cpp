#include "CashRegister/BridgePayment.h"

#include <QDebug>
#include <algorithm>

#include "CashRegister/PaymentJournal.h"
#include "CashRegister/PaymentRecording.h"
#include "CashRegister/PaymentSettling.h"
#include "CashRegister/cash_register_api.h"
#include "Data/Cashier.h"
#include "Data/CashierActions.h"
#include "Data/FiscalPaths.h"
#include "Data/RestApi.h"
#include "Models/Customers.h"
#include "Models/EDocument/invoice_line.h"
#include "Models/EDocument/search_taxnumber.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "platform/PageClosed.h"

namespace {

constexpr const char* kOtherRegister =
    "Sipariş başka bir yazar kasada işlem başlatmış lütfen aynı yazar kasada işlemi sonlandırınız.";
constexpr const char* kAskInvoiceNo = "Fatura numarası giriniz";
constexpr const char* kAskTaxNo = "Eğer varsa Vergi no veya TC no giriniz yoksa bırakınız";
constexpr const char* kVoidFailed =
    ". Fiş iptal edilemedi. Lütfen Fişi iptal ederek işlemi yeniden başlatınız";
constexpr const char* kTookTooLong =
    "Yazarkasada ödeme işleminin uzun sürdüğünü farkettik. Cihazı şarj ünitesine takın. Yazarkasada işlem "
    "tamamlandı mı?";
constexpr const char* kNoAnswer = "Yazar kasadan beklenen cevap alınamadı. Ödeme kaydedilmedi.";
constexpr const char* kNoCustomer = "Müşteri bilgisi okunamadı. Ödeme kaydedilmedi.";
constexpr const char* kThanks = "Teşekkür Ederiz";
constexpr const char* kStateUnknown =
    "Yazar kasadan cevap alınamadı, ödeme kaydedilmedi. Bir sonraki ödemeden önce yazar kasadaki fiş kontrol "
    "edilecek.";
constexpr const char* kFoundOnRegister =
    "Yazar kasadaki fişte bu adisyona eklenmiş ama kaydedilmemiş bir ödeme bulundu. Yeni ödeme eklenmedi; "
    "fişteki ödeme kaydedilecek: ";

constexpr const char* kJournalUnwritable =
    "Ödeme günlüğü yazılamadı; yazar kasaya bir şey gönderilmedi, ödeme alınmadı.";
constexpr const char* kAlreadyRecorded =
    "Bu adisyonun yazar kasadaki ödemesi kaydedilmiş bulundu; yeni ödeme eklenmedi.";
constexpr const char* kOtherReceiptClosed = " nolu adisyonun yazar kasada açık kalan fişi kapatıldı.";
constexpr const char* kOtherReceiptVoided = " nolu adisyonun yazar kasada açık kalan fişi iptal edildi.";
constexpr const char* kOtherReceiptOpen =
    " nolu adisyonun fişi yazar kasada açık kaldı; kapatılamadı. Ödeme alınmadı: ";
constexpr const char* kBridgeUnreachable = "Yazar kasa köprüsünden cevap alınamadı.";

// A check whose receipt a step left in an unknown state (it went unanswered,
// or the program ended while it ran) has a journal entry in state Sent: the
// next payment of the check reads the receipt first. `opening` tells whether
// the opening of the receipt (header, lines, void) was that step.
bool markUnsettled(const PaymentRequest& request, bool opening, std::string_view step) {
  JournalEntry e;
  e.road = PaymentJournal::kBridge;
  e.checkId = request.checkId;
  e.amount = request.amount;
  e.paymentTypeId = request.type.paymentTypeID;
  e.state = JournalEntry::State::Sent;
  e.opening = opening;
  // What is posted should the register turn out to hold a line (its index
  // and amount filled in then).
  RoadOutcome pending;
  pending.fiscal = true;
  pending.journalRoad = PaymentJournal::kBridge;
  e.body = payments::sessionBody(request, pending);
  return PaymentJournal::instance().put(e, step);
}

void settle(std::int64_t checkId) {
  PaymentJournal::instance().close(checkId, PaymentJournal::kBridge, "settled");
}

// The asker went while a step that changes the receipt ran: the entry the
// road journalled before the step stays, so that what the step did is read
// before the check's next payment. It is not written again here: another
// road may have settled the check meanwhile.
std::optional<RoadOutcome> leftUnsettled(const PaymentRequest&, bool) {
  return std::nullopt;
}

// A failed step as the cashier reads it: a bridge that cannot be reached or
// answered no envelope in the user's words (the detail goes to the log); a
// time-out, another HTTP status and any refusal as they read already.
std::string failureText(const ApiResult& r) {
  const std::string& text = r.firstMessage();
  if (!r.unanswered || text == RestApi::kErrorText || text.rfind("İstek zaman aşımına", 0) == 0) return text;
  qWarning().noquote() << "bridge road: no usable answer:" << QString::fromStdString(text);
  return kBridgeUnreachable;
}

QCoro::Task<> info(Prompts& prompts, std::string text) {
  co_await prompts.messageDialog(std::move(text), PavoIcon::Info);
}

QCoro::Task<> warning(Prompts& prompts, std::string text) {
  co_await prompts.messageDialog(std::move(text), PavoIcon::Warning);
}

// What the header's e-document decision gives; nullopt when the road stops.
struct DocumentChoice {
  int docType = cash_register_Header::kPlainReceipt;
  std::string docSerial;
  std::string tckvkn;
};

// A payment the register holds: journalled as taken before it is recorded.
RoadOutcome taken(const PaymentRequest& request, std::int64_t index, std::optional<double> amount) {
  RoadOutcome outcome;
  outcome.fiscal = true;
  outcome.receiptIndex = index;
  outcome.amount = amount;
  outcome.journalRoad = PaymentJournal::kBridge;
  JournalEntry e;
  e.road = PaymentJournal::kBridge;
  e.checkId = request.checkId;
  e.amount = Cashier::recordedAmount(request, outcome);
  e.paymentTypeId = request.type.paymentTypeID;
  e.state = JournalEntry::State::Taken;
  e.receiptIndex = index;
  e.body = payments::sessionBody(request, outcome);
  PaymentJournal& journal = PaymentJournal::instance();
  journal.together("device-took", [&] {
    return journal.put(e, "device-took") &&
           journal.addReceiptPayment(request.checkId, index, e.amount, "device-took");
  });
  return outcome;
}

RoadOutcome foundLine(const PaymentRequest& request, const TransactionReload& line) {
  return taken(request, line.payment_index, line.amount);
}

}  // namespace

BridgeRoad& fiscalBridgeRoad() {
  static FiscalBridgeRoad road;
  return road;
}

int FiscalBridgeRoad::reloadIndex(const Balance& shown) {
  if (shown.payment.empty()) return 0;
  return static_cast<int>(shown.payment.back().cashregister_index + 1);
}

cash_register_Header FiscalBridgeRoad::header(const PaymentRequest& request, std::int64_t providerID) {
  cash_register_Header h;
  h.order_id = std::to_string(request.checkId);
  h.table_id = request.table.tableName;
  h.name = "";
  if (providerID == 1) h.amount = request.shown.totalAmount;
  return h;
}

void FiscalBridgeRoad::forgetUnsettledReceipts() {
  PaymentJournal::instance().clear();
}

bool FiscalBridgeRoad::unsettled(std::int64_t checksId) {
  const std::optional<JournalEntry> e = PaymentJournal::instance().entry(checksId, PaymentJournal::kBridge);
  return e && e->state == JournalEntry::State::Sent;
}

QCoro::Task<ApiResult> FiscalBridgeRoad::receiptLine(const PaymentRequest& request,
                                                     const PaymentContext& context, Prompts& prompts) {
  std::string why;
  const std::optional<Balance> now = co_await Cashier::readBalance(
      request.tableId, request.checkId, context.languageId, prompts.context(), &why);
  if (!now) co_return ApiResult::failure(why);
  co_return co_await cash_register_api().CashRegisterReloadTransaction(reloadIndex(*now), prompts.context());
}

std::optional<TransactionReload> FiscalBridgeRoad::unrecordedLine(const ApiResult& reload) {
  std::optional<TransactionReload> line = cash_register_api::transactionReload(reload);
  if (!line || !(line->amount > 0)) return std::nullopt;
  return line;
}

QCoro::Task<ApiResult> FiscalBridgeRoad::transactionReload(const Balance& shown, Prompts& prompts) {
  co_return co_await cash_register_api().CashRegisterReloadTransaction(reloadIndex(shown), prompts.context());
}

QCoro::Task<bool> FiscalBridgeRoad::closeReceipt(const Balance& shown, Prompts& prompts) {
  const CashRegister& reg = session().user().cashRegister;
  if (reg.connectionType == "p2p" || reg.id <= 0) co_return true;
  if (!shown.checks.cashRegisterSerialNo.empty() && shown.checks.cashRegisterSerialNo != reg.terminalID) {
    co_await info(prompts, kOtherRegister);
    co_return false;
  }
  cash_register_remarks remarks;
  remarks.order_id = std::to_string(shown.checks.id);
  if (shown.checks.vendorTypeID == 4 && shown.checks.vendorID > 1)
    remarks.remarks.push_back(shown.checks.vendorName + " Sip. No:" + shown.checks.vendorCheckNo);
  remarks.remarks.push_back("Tesekkür Ederiz");
  remarks.remarks.push_back("Kestrun POS");
  ApiResult r = co_await cash_register_api().CashRegisterCloseReceipt(remarks, prompts.context());
  if (prompts.gone()) co_return false;
  if (!r.ok()) {
    co_await warning(prompts, r.firstMessage());
    co_return false;
  }
  PaymentJournal& journal = PaymentJournal::instance();
  if (journal.openReceipt() == shown.checks.id) journal.setOpenReceipt(0, "receipt-closed");
  co_return true;
}

QCoro::Task<bool> FiscalBridgeRoad::cancelPaymentLine(std::int64_t checkId, std::int64_t index,
                                                      Prompts& prompts) {
  ApiResult idle = co_await cash_register_api().CashRegisterIdleStatus(prompts.context());
  if (prompts.gone()) co_return false;
  if (!idle.ok()) co_await info(prompts, failureText(idle));
  if (prompts.gone()) co_return false;
  // Only while the payment's receipt is still open on the register.
  if (!idle.result || *idle.result != "false") co_return false;
  ApiResult cancel = co_await cash_register_api().CashRegisterCancelPaymentItem(
      static_cast<int>(index), std::to_string(checkId), prompts.context());
  if (prompts.gone()) co_return false;
  if (!cancel.ok()) {
    co_await warning(prompts, failureText(cancel));
    co_return false;
  }
  co_return true;
}

QCoro::Task<bool> FiscalBridgeRoad::voidReceipt(std::int64_t checkId, Prompts& prompts) {
  ApiResult voided =
      co_await cash_register_api().CashRegisterVoidReceipt(std::to_string(checkId), prompts.context());
  if (prompts.gone()) co_return false;
  if (!voided.ok()) {
    co_await warning(prompts, failureText(voided));
    co_return false;
  }
  PaymentJournal& journal = PaymentJournal::instance();
  journal.close(checkId, PaymentJournal::kBridge, "voided");
  if (journal.openReceipt() == checkId) journal.setOpenReceipt(0, "voided");
  co_return true;
}

QCoro::Task<bool> FiscalBridgeRoad::closeOpenReceipt(Prompts& prompts, std::string orderId) {
  if (!session().user().cashRegister.isConnected) co_return true;
  ApiResult idle = co_await cash_register_api().CashRegisterIdleStatus(prompts.context());
  if (prompts.gone()) co_return false;
  // Only an open receipt is closed; any other answer (a failed call too)
  // lets the sale go on.
  if (!cash_register_api::receiptOpen(idle)) co_return true;
  cash_register_remarks remarks;
  remarks.remarks.push_back(kThanks);
  remarks.order_id = std::move(orderId);
  ApiResult closed =
      co_await cash_register_api().CashRegisterCloseReceipt(std::move(remarks), prompts.context());
  if (prompts.gone()) co_return false;
  if (!closed.ok()) {
    co_await warning(prompts, closed.firstMessage());
    co_return false;
  }
  PaymentJournal::instance().setOpenReceipt(0, "receipt-closed");
  co_return true;
}

QCoro::Task<std::optional<bool>> FiscalBridgeRoad::clearOtherReceipt(const PaymentRequest& request,
                                                                     const PaymentContext& context,
                                                                     Prompts& prompts) {
  PaymentJournal& journal = PaymentJournal::instance();
  const std::int64_t other = journal.openReceipt();
  const std::string otherId = std::to_string(other);
  // What the register took for it is settled first: the office is read
  // before the journal posts anything; a refusal is told, no answer stops.
  bool deviceHolds = false;
  // Another station's entry of that check is that station's to settle:
  // nothing is posted or ended for it from here.
  for (const JournalEntry& foreign : journal.foreignEntries())
    if (foreign.checkId == other) {
      const payments::Settled told = co_await payments::settle(foreign, context, prompts);
      co_await info(prompts, otherId + kOtherReceiptOpen + told.text);
      co_return false;
    }
  // (An opening that was not confirmed holds no payment: the receipt is read
  // below and voided when nothing is on it.)
  if (std::optional<JournalEntry> otherEntry = journal.entry(other, PaymentJournal::kBridge);
      otherEntry && !(otherEntry->state == JournalEntry::State::Sent && otherEntry->opening)) {
    const payments::Settled settled = co_await payments::settle(*otherEntry, context, prompts);
    if (prompts.gone()) co_return std::nullopt;
    switch (settled.kind) {
      case payments::Settled::Kind::Open:
      case payments::Settled::Kind::Foreign:
        co_await info(prompts, otherId + kOtherReceiptOpen + settled.text);
        co_return false;
      case payments::Settled::Kind::Refused:
        deviceHolds = settled.deviceTook > 0;
        co_await warning(prompts, settled.text);
        if (prompts.gone()) co_return std::nullopt;
        break;
      default:
        break;
    }
    // Its recorded payment finished the receipt (nothing remained on it).
    if (journal.openReceipt() != other) {
      co_await info(prompts, otherId + kOtherReceiptClosed);
      if (prompts.gone()) co_return std::nullopt;
      co_return true;
    }
  }
  const payments::CheckRead theirs =
      co_await payments::readCheck(0, other, context.languageId, prompts.context());
  if (prompts.gone()) co_return std::nullopt;
  if (!theirs.balance && !theirs.answer.refused()) {
    co_await info(prompts, otherId + kOtherReceiptOpen + theirs.why);
    co_return false;
  }
  if (!theirs.balance) {
    // The office no longer has that check: its receipt is closed when the
    // register holds it paid in full, else voided; told either way.
    const JournalReceipt& r = journal.receipt();
    const bool paidInFull = !r.payments.empty() && r.linesSent && Cashier::nothingRemains(r.total - r.paid());
    co_await warning(prompts, otherId + " nolu adisyon sunucuda yok: " + theirs.why);
    if (prompts.gone()) co_return std::nullopt;
    co_return co_await endOtherReceipt(other, paidInFull, prompts);
  }
  // A line of that check the office lacks is recorded first.
  ApiResult line = co_await cash_register_api().CashRegisterReloadTransaction(reloadIndex(*theirs.balance),
                                                                              prompts.context());
  if (prompts.gone()) co_return std::nullopt;
  double remaining = theirs.balance->remainingAmount;
  std::optional<TransactionReload> found = unrecordedLine(line);
  // A line the office refused is told already and not posted again.
  if (found && journal.refusedLine(other, found->payment_index)) {
    deviceHolds = true;
    found.reset();
  }
  if (found) {
    JournalEntry e;
    e.road = PaymentJournal::kBridge;
    e.checkId = other;
    e.amount = found->amount;
    e.paymentTypeId = request.type.paymentTypeID;
    e.state = JournalEntry::State::Taken;
    e.receiptIndex = found->payment_index;
    PaymentRequest theirRequest = request;
    theirRequest.checkId = other;
    theirRequest.tableId = theirs.balance->table.id;
    theirRequest.customerId = 0;
    theirRequest.orderItemKey.clear();
    theirRequest.name.clear();
    theirRequest.amount = found->amount;
    RoadOutcome o;
    o.fiscal = true;
    o.receiptIndex = found->payment_index;
    o.journalRoad = PaymentJournal::kBridge;
    e.body = payments::sessionBody(theirRequest, o);
    journal.put(e, "other-found");
    journal.addReceiptPayment(other, found->payment_index, found->amount, "other-found");
    const payments::Settled settled = co_await payments::settle(e, context, prompts);
    if (prompts.gone()) co_return std::nullopt;
    if (settled.kind == payments::Settled::Kind::Open) {
      co_await info(prompts, otherId + kOtherReceiptOpen + settled.text);
      co_return false;
    }
    if (settled.kind == payments::Settled::Kind::Refused) {
      deviceHolds = true;
      co_await warning(prompts, settled.text);
      if (prompts.gone()) co_return std::nullopt;
    } else {
      remaining -= found->amount;
    }
  }
  const JournalReceipt& held = journal.receipt();
  const bool paidOn = deviceHolds || !held.payments.empty() ||
                      std::any_of(theirs.balance->payment.begin(), theirs.balance->payment.end(),
                                  [](const ::Payment& p) { return p.status != -1; });
  // What the receipt still lacks: the office's figure, less what the
  // register holds of the check that the office refused.
  for (const JournalEntry& r : journal.refused())
    if (r.checkId == other && r.road == PaymentJournal::kBridge) remaining -= r.amount;
  if (paidOn && !Cashier::nothingRemains(remaining)) {
    // Partly paid: the receipt stays open for its check; nothing is closed
    // underpaid and this check's goods do not go on another check's receipt.
    co_await warning(prompts, AppLocalizations::of(QStringLiteral("acik_fis_baska_adisyonun"))
                                  .arg(QString::fromStdString(otherId),
                                       QString::fromStdString(Cashier::amountText(remaining)))
                                  .toStdString());
    co_return false;
  }
  co_return co_await endOtherReceipt(other, paidOn, prompts);
}

QCoro::Task<std::optional<bool>> FiscalBridgeRoad::endOtherReceipt(std::int64_t other, bool close,
                                                                   Prompts& prompts) {
  PaymentJournal& journal = PaymentJournal::instance();
  const std::string otherId = std::to_string(other);
  ApiResult ended;
  if (close) {
    cash_register_remarks remarks;
    remarks.order_id = otherId;
    remarks.remarks.push_back("Tesekkür Ederiz");
    remarks.remarks.push_back("Kestrun POS");
    ended = co_await cash_register_api().CashRegisterCloseReceipt(std::move(remarks), prompts.context());
  } else {
    ended = co_await cash_register_api().CashRegisterVoidReceipt(otherId, prompts.context());
  }
  if (prompts.gone()) co_return std::nullopt;
  if (!ended.ok()) {
    co_await info(prompts, otherId + kOtherReceiptOpen + failureText(ended));
    co_return false;
  }
  journal.close(other, PaymentJournal::kBridge, "other-ended");
  journal.setOpenReceipt(0, "other-ended");
  co_await info(prompts, otherId + (close ? kOtherReceiptClosed : kOtherReceiptVoided));
  if (prompts.gone()) co_return std::nullopt;
  co_return true;
}

// Steps 4-8: a new receipt for the check, its numbers stored and its goods
// on it; false when the road stops (told why).
QCoro::Task<bool> FiscalBridgeRoad::openCheckReceipt(const PaymentRequest& request,
                                                     const PaymentContext& context, Prompts& prompts) {
  const CashRegister& reg = context.cashRegister;
  const Branch& branch = context.branch;
  const Balance& shown = request.shown;
  const std::int64_t checkKey = request.checkId;
  const std::string orderId = std::to_string(checkKey);
  PaymentJournal& journal = PaymentJournal::instance();
  // 4. The customer.
  std::int64_t customerOfCheck = shown.checks.customerID;
  GetCustomerParameter who;
  who.id = customerOfCheck;
  ApiResult found = co_await RestApi().post(who.toJson(), "/api/Customer/getcustomer", prompts.context());
  if (!found.ok()) {
    co_await info(prompts, found.firstMessage());
    co_return false;
  }
  Customers customer;
  bool customerRead = !found.result && customerOfCheck == 0;  // no customer on the check
  if (found.result) {
    try {
      customer = rec::read<Customers>(*found.result);
      customerRead = true;
    } catch (const std::exception& e) {
      qDebug().noquote() << "bridge road: customer unreadable:" << e.what();
    }
  }
  if (!customerRead) {
    co_await info(prompts, kNoCustomer);
    co_return false;
  }
  std::string taxNumber = customer.taxNumber;
  if (taxNumber.empty()) taxNumber = kAnonymousTaxNumber;
  if (taxNumber == kAnonymousTaxNumber) customerOfCheck = 0;

  // 5. The header and its e-document decision.
  cash_register_Header h = header(request, reg.providerID);
  const double total = shown.totalAmount;
  DocumentChoice doc;
  if (branch.eInvoive_EDocumentProviderSettingID != 0) {
    if (total > branch.eInvoiceAmountLimit || customer.id >= 1) {
      ApiResult tax = co_await RestApi().get(fiscal_paths::searchTax(checkKey, taxNumber), prompts.context());
      if (!tax.ok()) {
        co_await info(prompts, tax.firstMessage());
        co_return false;
      }
      if (tax.result) {
        search_taxnumber answer;
        std::string unreadable;
        try {
          answer = rec::read<search_taxnumber>(*tax.result);
        } catch (const std::exception& e) {
          unreadable = e.what();
        }
        if (!unreadable.empty()) {
          co_await info(prompts, unreadable);
          co_return false;
        }
        doc.docType = answer.headerDocType();
        doc.docSerial = answer.last_serial;
        doc.tckvkn = taxNumber;
      }
    }
  } else if (total >= branch.eInvoiceAmountLimit || customerOfCheck > 0) {
    const std::optional<std::string> invoiceNo = co_await prompts.text(kAskInvoiceNo, std::string());
    if (prompts.gone() || !invoiceNo || invoiceNo->empty()) co_return false;
    doc.docType = cash_register_Header::kTypedInvoice;
    doc.docSerial = *invoiceNo;
    const std::optional<std::string> tax = co_await prompts.text(kAskTaxNo, taxNumber);
    if (prompts.gone() || !tax) co_return false;
    doc.tckvkn = tax->empty() ? std::string(kAnonymousTaxNumber) : *tax;
  }
  h.docType = doc.docType;
  h.docSerial = doc.docSerial;
  h.tckvkn = doc.tckvkn;

  // 6. Open the receipt and store its numbers. The journal names the
  // receipt's check before the header goes out.
  if (!journal.together("receipt-opening", [&] {
        return markUnsettled(request, true, "receipt-opening") &&
               journal.setOpenReceipt(checkKey, "receipt-opening");
      })) {
    co_await warning(prompts, kJournalUnwritable);
    co_return false;
  }
  ApiResult opened = co_await cash_register_api().CashRegisterHeader(h, prompts.context());
  if (prompts.gone()) co_return false;
  if (!opened.ok()) {
    if (opened.unanswered) {
      co_await info(prompts, std::string(kStateUnknown) + " (" + failureText(opened) + ")");
    } else {
      settle(checkKey);  // the register refused: no receipt was opened
      journal.setOpenReceipt(0, "refused");
      co_await info(prompts, opened.firstMessage());
    }
    co_return false;
  }
  const std::optional<cashregister_sale_info> sale = cash_register_api::saleInfo(opened);
  if (!sale) {
    // a receipt was opened, its numbers are unknown: the entry stays
    co_await info(prompts, kNoAnswer);
    co_return false;
  }
  // The register holds an open receipt from here on: these calls run to
  // their end, so that a gone page still leaves the check marked.
  co_await RestApi().outlivingContext().get(fiscal_paths::updateReceiptNo(checkKey, *sale),
                                            prompts.context());
  if (prompts.gone()) co_return false;

  // 7. The receipt lines.
  ApiResult listed =
      co_await RestApi().outlivingContext().get(fiscal_paths::invoiceOrderItems(checkKey), prompts.context());
  if (prompts.gone()) co_return false;
  if (!listed.ok()) {
    co_await info(prompts, listed.firstMessage());
    co_return false;
  }
  std::vector<invoice_line> lines;
  std::string unreadable;
  try {
    lines = rec::readList<invoice_line>(listed.result.value_or(""));
  } catch (const std::exception& e) {
    unreadable = e.what();
  }
  if (!unreadable.empty()) {
    co_await info(prompts, unreadable);
    co_return false;
  }
  cash_register_api::ReceiptItems items = cash_register_api::receiptItems(lines, orderId);

  // 8. The lines on the receipt; a receipt without them is voided.
  std::string failure;
  double goods = 0;
  if (!items.ok()) {
    failure = items.error;
  } else {
    for (const cash_register_Items& i : items.items) goods += i.price * static_cast<double>(i.quantity);
    ApiResult added =
        co_await cash_register_api().CashRegisterProductItem(std::move(items.items), prompts.context());
    if (prompts.gone()) co_return false;
    if (!added.ok()) failure = added.firstMessage();
  }
  if (failure.empty()) {
    JournalReceipt r = journal.receipt();
    r.checkId = checkKey;
    r.linesSent = true;
    r.total = goods;
    r.closed = false;
    journal.setReceipt(r, "lines-sent");
  }
  if (!failure.empty()) {
    co_await warning(prompts, failure);
    if (prompts.gone()) co_return false;
    ApiResult voided = co_await cash_register_api().CashRegisterVoidReceipt(orderId, prompts.context());
    if (prompts.gone()) co_return false;
    if (!voided.ok()) {
      // the receipt may still be open with or without its lines: the entry stays
      co_await warning(prompts, failure + kVoidFailed);
    } else {
      settle(checkKey);
      journal.setOpenReceipt(0, "voided");
    }
    co_return false;
  }
  co_return true;
}

QCoro::Task<bool> FiscalBridgeRoad::mayUseRegister(const PaymentRequest& request,
                                                   const PaymentContext& context, Prompts& prompts) {
  // A journal that could not be read stops every device step until the
  // start settled it.
  PaymentJournal& journal = PaymentJournal::instance();
  journal.setStation(context.station());
  if (journal.blocked()) {
    co_await warning(
        prompts,
        AppLocalizations::of(QStringLiteral("odeme_gunlugu_okunamadi")).arg(journal.path()).toStdString());
    co_return false;
  }
  // 2. The receipt was started on another register.
  const std::string& serial = request.shown.checks.cashRegisterSerialNo;
  if (!serial.empty() && serial != context.cashRegister.terminalID) {
    co_await info(prompts, kOtherRegister);
    co_return false;
  }
  co_return true;
}

QCoro::Task<std::optional<bool>> FiscalBridgeRoad::receiptOpen(Prompts& prompts) {
  ApiResult idle = co_await cash_register_api().CashRegisterIdleStatus(prompts.context());
  if (prompts.gone()) co_return std::nullopt;
  if (!idle.ok()) {
    co_await info(prompts, failureText(idle));
    co_return std::nullopt;
  }
  if (!idle.result) {
    co_await info(prompts, kNoAnswer);
    co_return std::nullopt;
  }
  co_return !cash_register_api::idleForNewReceipt(idle);
}

QCoro::Task<FiscalBridgeRoad::Settling> FiscalBridgeRoad::settleOwnEntry(const PaymentRequest& request,
                                                                         const PaymentContext& context,
                                                                         bool open, Prompts& prompts) {
  PaymentJournal& journal = PaymentJournal::instance();
  const std::int64_t checkKey = request.checkId;
  Settling goOn{true, !open, std::nullopt};
  // An open receipt that no journal named (found after a damaged journal)
  // is read as a step of this check whose answer never came.
  const bool ownerUnknown = open && journal.receipt().ownerUnknown;
  std::optional<JournalEntry> own = journal.entry(checkKey, PaymentJournal::kBridge);
  if (!own && !ownerUnknown) co_return goOn;
  if (!own) {
    own = JournalEntry{};
    own->road = PaymentJournal::kBridge;
    own->checkId = checkKey;
    own->amount = request.amount;
    own->paymentTypeId = request.type.paymentTypeID;
  }
  payments::SettleHow how;
  how.forItsPayment = true;
  const std::int64_t holder = journal.openReceipt();
  how.registerMayHold = open && (holder == 0 || holder == checkKey);
  const payments::Settled settled = co_await payments::settle(*own, context, prompts, nullptr, how);
  if (prompts.gone()) co_return Settling{};
  switch (settled.kind) {
    case payments::Settled::Kind::NothingTaken:
      if (ownerUnknown) journal.setOpenReceipt(checkKey, "owner-found");
      co_return goOn;
    case payments::Settled::Kind::Found:
      // Recorded as this payment; nothing is added.
      if (ownerUnknown) journal.setOpenReceipt(checkKey, "owner-found");
      co_await info(prompts, kFoundOnRegister + Cashier::amountText(settled.deviceTook));
      if (prompts.gone()) co_return Settling{};
      co_return Settling{false, false, taken(request, settled.receiptIndex, settled.deviceTook)};
    case payments::Settled::Kind::AlreadyRecorded:
      co_await info(prompts, kAlreadyRecorded);
      prompts.reload();
      co_return Settling{};
    case payments::Settled::Kind::Unconfirmed: {
      // A receipt whose opening was not confirmed: voided and opened anew.
      ApiResult voided =
          co_await cash_register_api().CashRegisterVoidReceipt(std::to_string(checkKey), prompts.context());
      if (prompts.gone()) co_return Settling{};
      if (!voided.ok()) {
        co_await info(prompts, std::string(kStateUnknown) + " (" + voided.firstMessage() + ")");
        co_return Settling{};
      }
      journal.setOpenReceipt(0, "voided");
      settle(checkKey);
      co_return Settling{true, true, std::nullopt};
    }
    case payments::Settled::Kind::Refused:
      co_await warning(prompts, settled.text);
      co_return Settling{};
    case payments::Settled::Kind::Open:
    case payments::Settled::Kind::Recorded:
    case payments::Settled::Kind::Foreign:
      break;
  }
  co_await info(prompts,
                std::string(kStateUnknown) + " (" + (settled.why.empty() ? settled.text : settled.why) + ")");
  co_return Settling{};
}

QCoro::Task<std::optional<RoadOutcome>> FiscalBridgeRoad::pay(const PaymentRequest& request,
                                                              Prompts& prompts) {
  const PaymentContext context = context_ ? *context_ : PaymentContext::ofSession();
  // 1. No fiscal step.
  if (Cashier::roadFor(context.cashRegister, request.type.paymentTypeID) != Cashier::Road::Bridge)
    co_return RoadOutcome{};
  if (!co_await mayUseRegister(request, context, prompts)) co_return std::nullopt;
  // 3. Is a receipt open? This check's entry is settled before anything is added.
  const std::optional<bool> open = co_await receiptOpen(prompts);
  if (!open) co_return std::nullopt;
  const Settling own = co_await settleOwnEntry(request, context, *open, prompts);
  if (!own.goOn) co_return own.outcome;
  bool newReceipt = own.newReceipt;
  // A receipt the register holds open for another check is that check's.
  const std::int64_t holder = PaymentJournal::instance().openReceipt();
  if (!newReceipt && holder != 0 && holder != request.checkId) {
    const std::optional<bool> cleared = co_await clearOtherReceipt(request, context, prompts);
    if (!cleared || !*cleared) co_return std::nullopt;
    newReceipt = true;
  }
  if (newReceipt && !co_await openCheckReceipt(request, context, prompts)) co_return std::nullopt;
  co_return co_await payLine(request, context, prompts);
}

// Steps 9-10: the payment line, journalled before it goes out, and its
// answer.
QCoro::Task<std::optional<RoadOutcome>> FiscalBridgeRoad::payLine(const PaymentRequest& request,
                                                                  const PaymentContext& context,
                                                                  Prompts& prompts) {
  const PaymentTypes& type = request.type;
  const std::int64_t checkKey = request.checkId;
  const std::string orderId = std::to_string(checkKey);
  PaymentJournal& journal = PaymentJournal::instance();
  // 9. The payment line, journalled before it goes out.
  if (!journal.together("line-sent", [&] {
        return markUnsettled(request, false, "line-sent") &&
               (journal.openReceipt() != 0 || journal.setOpenReceipt(checkKey, "line-sent"));
      })) {
    co_await warning(prompts, kJournalUnwritable);
    co_return std::nullopt;
  }
  cash_register_PaymentItems item = cash_register_PaymentItems::of(type, request.amount, orderId);
  ApiResult paid = co_await cash_register_api().CashRegisterPaymentItem(std::move(item), prompts.context());
  if (prompts.gone()) co_return leftUnsettled(request, false);

  // 10. Its answer.
  if (paid.ok()) {
    if (const std::optional<int> index = cash_register_api::paymentIndex(paid))
      co_return taken(request, *index, std::nullopt);
  }
  if (paid.ok() || paid.unanswered) {
    // No usable answer: whether the line is on the receipt is read from the
    // register, never guessed; until then no line is added for this check.
    ApiResult state = co_await receiptLine(request, context, prompts);
    if (prompts.gone()) co_return std::nullopt;
    if (state.ok()) {
      if (const std::optional<TransactionReload> line = unrecordedLine(state)) {
        const RoadOutcome found = foundLine(request, *line);
        co_await info(prompts, kFoundOnRegister + Cashier::amountText(line->amount));
        if (prompts.gone()) co_return std::nullopt;
        co_return found;
      }
    }
    const std::string why = paid.ok() ? std::string(kNoAnswer) : failureText(paid);
    co_await info(prompts, std::string(kStateUnknown) + " (" + why + ")");
    co_return std::nullopt;
  }
  if (type.paymentTypeID == Cashier::kCard && cash_register_api::deviceTookTooLong(paid)) {
    co_await prompts.yesNo(kTookTooLong);
    if (prompts.gone()) co_return leftUnsettled(request, false);
    // Whatever the answer: the register tells what it finished. A page that
    // goes meanwhile ends the road (ui::PageClosed) and leaves the check
    // marked, as the line may be on the receipt.
    ApiResult reload;
    try {
      reload = co_await receiptLine(request, context, prompts);
    } catch (const ui::PageClosed&) {
      leftUnsettled(request, false);
      throw;
    }
    if (prompts.gone()) co_return leftUnsettled(request, false);
    if (!reload.ok()) {
      if (!reload.unanswered) settle(checkKey);  // unanswered: the line may be on the receipt
      co_await info(prompts, failureText(reload));
      co_return std::nullopt;
    }
    const std::optional<TransactionReload> done = cash_register_api::transactionReload(reload);
    if (!done) {
      settle(checkKey);
      co_await info(prompts, kNoAnswer);
      co_return std::nullopt;
    }
    if (!CashierActions::reloadIsPayment(done->amount)) {
      settle(checkKey);  // a reload of 0 or less is no payment: nothing is recorded
      co_await info(prompts,
                    AppLocalizations::of(QStringLiteral("yeniden_yukleme_odeme_degil")).toStdString());
      co_return std::nullopt;
    }
    co_return foundLine(request, *done);
  }
  settle(checkKey);  // the register refused the line
  co_await info(prompts, paid.firstMessage());
  co_return std::nullopt;
}
