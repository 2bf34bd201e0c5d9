#include "CashRegister/TerminalPayment.h"

#include <QDebug>
#include <QString>
#include <algorithm>

#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "CashRegister/PaymentJournal.h"
#include "CashRegister/PaymentRecording.h"
#include "CashRegister/cash_register_api.h"
#include "Data/Cashier.h"
#include "Data/RestApi.h"
#include "localization/AppLocalizations.h"
#include "platform/json/Record.h"

namespace {

constexpr const char* kManyDiscounts = "Birden fazla indirim yazarkasaya gönderilemez";
constexpr const char* kDiscountFirst =
    "Yazarkasada başlatılmayan bir ödeme bulundu önce yazar kasaya indirim gönderilecek emin misiniz.";
constexpr const char* kDiscountRequired = "Yazarkasaya indirim gönderilmeden devam edilemez";
constexpr const char* kTypeNotOnDevice = "Yazarkasada başlatılan bir işlemde bu ödeme tipi kaydedilemez";
constexpr const char* kOtherDevicePrefix = "Yazarkasadaki işlem ";
constexpr const char* kUnreadableAnswer =
    "Ödeme cihazının cevabı okunamadı; ödeme kaydedilmedi. Cihazdaki ödemeleri Fiş Çağır ile kontrol ediniz.";
constexpr const char* kStateUnread =
    "Ödeme cihazından bu adisyonun önceki ödemesinin durumu okunamadı; yeni ödeme alınmadı. Cihazı kontrol "
    "edip tekrar deneyiniz.";
constexpr const char* kRecordedFromDevice =
    "Ödeme cihazının bu adisyon için aldığı ama kaydedilmemiş ödeme kaydedildi; yeni ödeme alınmadı. Kalan "
    "tutarı kontrol ediniz.";
constexpr const char* kJournalUnwritable =
    "Ödeme günlüğü yazılamadı; ödeme cihazına bir şey gönderilmedi, ödeme alınmadı.";
constexpr const char* kOtherDeviceSuffix = " ile başlayan yazarkasa ile devam edebilirsiniz.";

QCoro::Task<void> recordLate(PaymentRequest request, PavoLateSuccess late, PaymentContext context) {
  if (late.orderNo != std::to_string(request.checkId)) {
    qWarning().noquote() << "terminal: a late success of sale" << QString::fromStdString(late.orderNo)
                         << "was not recorded on check" << request.checkId;
    co_return;
  }
  RoadOutcome outcome;
  outcome.fiscal = true;
  outcome.refCode = late.sale.refCode;
  outcome.invoiceNo = late.sale.invoiceNo;
  outcome.documentNo = late.sale.documentNo;
  outcome.journalRoad = PaymentJournal::kTerminal;
  JournalEntry took;
  took.road = PaymentJournal::kTerminal;
  took.checkId = request.checkId;
  took.amount = request.amount;
  took.paymentTypeId = request.type.paymentTypeID;
  took.state = JournalEntry::State::Taken;
  took.refCode = late.sale.refCode;
  took.body = Cashier::payBody(request, outcome, context.companyId, context.cashRegisterId);
  PaymentJournal::instance().put(took, "device-took-late");
  qDebug().noquote() << "terminal: a late success recorded on its own check" << request.checkId
                     << QString::fromStdString(late.sale.refCode);
  const ApiResult answer = co_await payments::record(request, outcome, nullptr);
  if (!answer.ok())
    qWarning().noquote() << "terminal: the late success of check" << request.checkId
                         << "was not recorded:" << QString::fromStdString(answer.firstMessage());
}

void recordLateSuccess(const PaymentRequest& request, const PavoLateSuccess& late,
                       const PaymentContext& context) {
  recordLate(request, late, context);
}

// The check's id: the balance's once read, else the context's.
std::int64_t checkIdOf(const TableInfo& table, const Balance& shown) {
  return shown.checks.id > 0 ? shown.checks.id : table.checksId;
}

// What a cashier without the terminal asks its holder to do for the page's
// check: `kind` on behalf of this user.
TableInfo holderRequest(const TableInfo& table, const char* kind, const PaymentContext& context) {
  TableInfo request = table;
  request.paymentProcessType = kind;
  request.paymentUserID = context.userId;
  request.cashRegisterUserGuid = context.cashRegister.userGuid;
  if (request.cashRegisterDemandingUserGuid.empty()) request.cashRegisterDemandingUserGuid = context.userGuid;
  return request;
}

// The journal's name for the discount `paymentId` of check `checkId` once the
// terminal took it: its sale reference, the check and the payment.
std::string sentDiscountKey(std::int64_t checkId, std::int64_t paymentId) {
  return std::string(pavo::kDiscountRefCode) + "#" + std::to_string(checkId) + "#" +
         std::to_string(paymentId);
}

// A discount recorded without its terminal reference that the terminal has
// taken all the same (the office's reference update did not arrive).
bool discountSent(std::int64_t checkId, const ::Payment& p) {
  return p.paymentTypeID == Cashier::kDiscount && p.refCode.empty() &&
         PaymentJournal::instance().referenceTaken(sentDiscountKey(checkId, p.id));
}

// A discount recorded but not yet on the terminal.
bool pendingDiscount(std::int64_t checkId, const ::Payment& p) {
  return p.paymentTypeID == Cashier::kDiscount && p.refCode.empty() && !discountSent(checkId, p);
}

// Tells the office the terminal `serial` holds discount `paymentId` of the
// check; the answer is not read (the journal remembers the discount
// meanwhile).
QCoro::Task<> updateDiscountReference(std::int64_t checkId, std::int64_t paymentId, std::string serial,
                                      QObject* context) {
  const std::string path = "/api/payment/update_payment_refcode?checks_id=" +
                           cash_register_api::queryValue(std::to_string(checkId)) +
                           "&id=" + cash_register_api::queryValue(std::to_string(paymentId)) +
                           "&refcode=" + cash_register_api::queryValue(pavo::kDiscountRefCode) +
                           "&cashregister_serialno=" + cash_register_api::queryValue(serial);
  // The terminal has taken the sale: its reference is stored whatever
  // becomes of the page.
  co_await RestApi().outlivingContext().get(path, context);
}

// The check's recorded payments as the terminal operations compare them.
std::vector<PavoRecordedPayment> recordedOf(const Balance& shown) {
  std::vector<PavoRecordedPayment> out;
  for (const ::Payment& p : shown.payment) {
    PavoRecordedPayment r;
    r.id = p.id;
    r.refCode = p.refCode;
    r.status = p.status;
    r.amount = p.amount;
    out.push_back(r);
  }
  return out;
}

}  // namespace

PavoSession terminalSession(const PaymentContext& context) {
  PavoSession s;
  s.userId = context.userId;
  s.userGuid = context.userGuid;
  s.companyID = context.companyId;
  s.languageID = context.languageId;
  s.cashRegisterId = context.cashRegisterId;
  s.cashRegister = context.cashRegister;
  s.appVersion = context.appVersion;
  return s;
}

PavoSession terminalSession() {
  return terminalSession(PaymentContext::ofSession());
}

bool JournalTakenReferences::contains(const std::string& refCode) {
  return PaymentJournal::instance().referenceTaken(refCode);
}

void JournalTakenReferences::insert(const std::string& refCode) {
  if (!PaymentJournal::instance().takeReference(refCode))
    qWarning().noquote() << "terminal: a taken reference could not be journalled:"
                         << QString::fromStdString(refCode);
}

void installJournalReferences() {
  pavo_app2app::setTakenReferences(std::make_shared<JournalTakenReferences>());
}

PavoTerminalRoad& PavoTerminalRoad::instance() {
  static PavoTerminalRoad road;
  return road;
}

PaymentContext PavoTerminalRoad::station() const {
  return context_ ? *context_ : PaymentContext::ofSession();
}

bool PavoTerminalRoad::isDeviceType(std::int64_t id) {
  for (std::int64_t t : {1, 2, 4, 5, 9, 27, 204})
    if (id == t) return true;
  return false;
}

// ---- payment ------------------------------------------------------------------------------

QCoro::Task<std::optional<RoadOutcome>> PavoTerminalRoad::pay(const PaymentRequest& request,
                                                              Prompts& prompts) {
  if (!(request.amount > 0)) {
    co_await prompts.messageDialog(AppLocalizations::of(QStringLiteral("sifir_olamaz")).toStdString(),
                                   PavoIcon::Info);
    co_return std::nullopt;
  }
  const PaymentContext station = this->station();
  const PavoSession terminal = terminalSession(station);
  // A journal that could not be read stops the terminal's steps too.
  if (terminal.holdsRegister() && PaymentJournal::instance().blocked()) {
    co_await prompts.messageDialog(AppLocalizations::of(QStringLiteral("odeme_gunlugu_okunamadi"))
                                       .arg(PaymentJournal::instance().path())
                                       .toStdString(),
                                   PavoIcon::Warning);
    co_return std::nullopt;
  }
  if (terminal.holdsRegister()) co_return co_await holderPay(request, station, prompts);
  co_return co_await relayPayment(request, station, prompts);
}

QCoro::Task<std::optional<RoadOutcome>> PavoTerminalRoad::relayPayment(const PaymentRequest& payment,
                                                                       const PaymentContext& context,
                                                                       Prompts& prompts) {
  const PaymentTypes& type = payment.type;
  TableInfo request;
  request.paymentAmount = payment.amount;
  request.paymentProcessType = "payment";
  request.paymentType = type.paymentTypeID;
  request.checksId = checkIdOf(payment.table, payment.shown);
  request.paymentUserID = context.userId;
  request.vendorType = payment.table.vendorType;
  request.cashRegisterUserGuid = context.cashRegister.userGuid;
  request.cashRegisterDemandingUserGuid = context.userGuid;
  request.paymentCreditCardID = type.creditCardID;
  request.bankID = type.bankID;
  // The customer the payment is for (an open-account payment names one): the
  // holder records the payment on it.
  request.customerID = payment.customerId;
  if (type.paymentTypeID == Cashier::kDiscount) {
    const QString question = AppLocalizations::of(QStringLiteral("indirim_adisyonda_gorunsunmu"));
    request.isShowDiscountsInCheck = co_await prompts.yesNo(question.toStdString());
    if (prompts.gone()) co_return std::nullopt;
  }
  request.paymentOrderItemKey = payment.orderItemKey;
  pavo_app2app client(terminalSession(context), &prompts);
  const std::string kind = "payment_request";
  const std::string none;
  // Nothing is recorded here: the holder's page records it and tells this one.
  co_await client.communication(kind, request, none);
  co_return std::nullopt;
}

QCoro::Task<std::optional<RoadOutcome>> PavoTerminalRoad::holderPay(const PaymentRequest& request,
                                                                    const PaymentContext& context,
                                                                    Prompts& prompts) {
  const CashRegister& reg = context.cashRegister;
  const std::vector<::Payment> payments = request.shown.payment;
  const Checks check = request.shown.checks;
  const PaymentTypes type = request.type;
  const double amount = request.amount;

  const std::int64_t checkKey = request.checkId;
  // A discount the terminal took whose reference the office still lacks is
  // on the device: never sent again; the office is told once more.
  for (const ::Payment& p : payments)
    if (discountSent(checkKey, p))
      co_await updateDiscountReference(checkKey, p.id, reg.terminalID, prompts.context());
  if (prompts.gone()) co_return std::nullopt;
  const auto pending = std::count_if(payments.begin(), payments.end(),
                                     [checkKey](const ::Payment& p) { return pendingDiscount(checkKey, p); });
  if (pending >= 2) {
    co_await prompts.messageDialog(kManyDiscounts, PavoIcon::Info);
    if (prompts.gone()) co_return std::nullopt;
  }
  if (pending == 1 && payments.size() == 1) {
    const bool yes = co_await prompts.yesNo(kDiscountFirst);
    if (prompts.gone()) co_return std::nullopt;
    if (yes) {
      co_await sendPendingDiscount(request, payments.front().id, payments.front().amount, context, prompts);
    } else {
      co_await prompts.messageDialog(kDiscountRequired, PavoIcon::Info);
    }
    co_return std::nullopt;  // the cashier taps the payment again
  }

  const bool device = isDeviceType(type.paymentTypeID) && !check.isVendorCollect;
  if (!device) {
    if (!check.cashRegisterSerialNo.empty()) {
      co_await refuse(request.table, kTypeNotOnDevice, true, context, prompts);
      co_return std::nullopt;
    }
    co_return RoadOutcome{};  // recorded without the device
  }
  pavo_app2app client(terminalSession(context), &prompts);
  PaymentJournal& journal = PaymentJournal::instance();
  // A success that comes after this sale stopped waiting is this request's:
  // recorded on this check through the journal, whatever check the page
  // shows by then.
  client.onLateSuccess(
      [request, context](const PavoLateSuccess& late) { recordLateSuccess(request, late, context); });

  // An earlier sale of this check whose answer never came, or came
  // unreadable (or the program ended meanwhile): the terminal is asked what
  // it took first, and what the check lacks is recorded. A new sale starts
  // only when that settled nothing.
  if (const std::optional<JournalEntry> open = journal.entry(checkKey, PaymentJournal::kTerminal)) {
    // The device took the entry's payment: whatever the recall finds, no
    // new sale is started for it.
    const bool tookBefore = open->state == JournalEntry::State::Taken;
    std::string failure;
    try {
      co_await client.odemeleri_gericagir(std::to_string(checkKey), request.table, check.isVendorCollect,
                                          recordedOf(request.shown));
    } catch (const std::exception& e) {
      failure = e.what();
    }
    if (prompts.gone()) co_return std::nullopt;
    if (!failure.empty()) {
      qWarning().noquote() << "terminal: the sale's state could not be read:"
                           << QString::fromStdString(failure);
      co_await refuse(request.table, kStateUnread, false, context, prompts);
      co_return std::nullopt;
    }
    std::string why;
    const std::optional<Balance> now =
        co_await Cashier::readBalance(request.tableId, checkKey, context.languageId, prompts.context(), &why);
    if (prompts.gone()) co_return std::nullopt;
    journal.close(checkKey, PaymentJournal::kTerminal, "terminal-settled");
    if (!now || now->payment.size() != payments.size() || tookBefore) {
      co_await refuse(request.table, kRecordedFromDevice, false, context, prompts);
      prompts.reload();
      co_return std::nullopt;
    }
  }
  const bool offDevice = std::any_of(payments.begin(), payments.end(), [checkKey](const ::Payment& p) {
    return p.refCode.empty() && !discountSent(checkKey, p);
  });
  if (offDevice) {
    co_await refuse(request.table, kTypeNotOnDevice, true, context, prompts);
    co_return std::nullopt;
  }
  // The serial the office noted when a device started the check's sale; an
  // empty one means no device started it, and refuses nothing.
  if (!payments.empty() && !check.cashRegisterSerialNo.empty() &&
      check.cashRegisterSerialNo != reg.terminalID) {
    const std::string text = kOtherDevicePrefix + check.cashRegisterSerialNo + kOtherDeviceSuffix;
    co_await refuse(request.table, text, false, context, prompts);
    co_return std::nullopt;
  }

  JournalEntry sent;
  sent.road = PaymentJournal::kTerminal;
  sent.checkId = checkKey;
  sent.amount = amount;
  sent.paymentTypeId = type.paymentTypeID;
  {
    // What is posted should the terminal turn out to have taken it (its
    // reference and documents filled in then).
    RoadOutcome pending;
    pending.fiscal = true;
    pending.journalRoad = PaymentJournal::kTerminal;
    sent.body = Cashier::payBody(request, pending, context.companyId, context.cashRegisterId);
  }
  if (!journal.put(sent, "sale-sent")) {
    co_await refuse(request.table, kJournalUnwritable, false, context, prompts);
    co_return std::nullopt;
  }

  Customers customer = request.shown.customer;
  const std::vector<OrdersItem> lines = request.shown.ordersItem;
  const double total = request.shown.totalAmount;
  const TableInfo info = request.table;
  std::vector<std::string> heldRefs;
  for (const ::Payment& p : payments)
    if (!p.refCode.empty()) heldRefs.push_back(p.refCode);
  saleresponse sale;
  std::string failure;
  try {
    sale = co_await client.sales(check, total, lines, customer, info, type, amount, std::move(heldRefs));
  } catch (const rec::ReadError& e) {
    // Junk from the terminal: said in the user's words, the detail logged.
    qWarning().noquote() << "terminal: unreadable answer:" << e.what();
    failure = kUnreadableAnswer;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (prompts.gone()) {
    // The page closed while the device took the payment: it is recorded on
    // its check all the same.
    if (sale.isSuccess &&
        co_await pavo_app2app(terminalSession(context)).recordTaken(info, type, amount, sale))
      journal.close(checkKey, PaymentJournal::kTerminal, "office-recorded");
    co_return std::nullopt;
  }
  if (!failure.empty()) {
    // The link dropped or the answer was unreadable: what the terminal did
    // is unknown, and the entry stays for the check's next payment to ask.
    qDebug().noquote() << "terminal sale failed:" << QString::fromStdString(failure);
    co_await refuse(request.table, failure, false, context, prompts);
    co_return std::nullopt;
  }
  // Not taken (the sale told the user why; a late success is recorded on
  // its check by the terminal's client): the entry stays until the next
  // payment has asked the terminal.
  if (!sale.isSuccess) co_return std::nullopt;
  RoadOutcome outcome;
  outcome.fiscal = true;
  outcome.refCode = sale.refCode;
  outcome.invoiceNo = sale.invoiceNo;
  outcome.documentNo = sale.documentNo;
  outcome.journalRoad = PaymentJournal::kTerminal;
  JournalEntry took = sent;
  took.state = JournalEntry::State::Taken;
  took.refCode = sale.refCode;
  took.body = Cashier::payBody(request, outcome, context.companyId, context.cashRegisterId);
  journal.put(took, "device-took");
  co_return outcome;
}

QCoro::Task<> PavoTerminalRoad::sendPendingDiscount(const PaymentRequest& request, std::int64_t paymentId,
                                                    double amount, const PaymentContext& context,
                                                    Prompts& prompts) {
  pavo_app2app client(terminalSession(context), &prompts);
  PaymentTypes discount;
  discount.paymentTypeID = Cashier::kDiscount;
  Customers customer = request.shown.customer;
  const Checks check = request.shown.checks;
  const std::vector<OrdersItem> lines = request.shown.ordersItem;
  const double total = request.shown.totalAmount;
  const TableInfo info = request.table;
  saleresponse sale;
  std::string failure;
  try {
    sale = co_await client.sales(check, total, lines, customer, info, discount, amount);
  } catch (const rec::ReadError& e) {
    // Junk from the terminal: said in the user's words, the detail logged.
    qWarning().noquote() << "terminal: unreadable answer:" << e.what();
    failure = kUnreadableAnswer;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (prompts.gone()) co_return;
  if (!failure.empty()) {
    co_await refuse(info, failure, false, context, prompts);
    co_return;
  }
  if (!sale.isSuccess) co_return;
  // The terminal holds the discount: remembered before the office is told,
  // so that a lost or refused update never sends it to the device again.
  if (!PaymentJournal::instance().takeReference(sentDiscountKey(request.checkId, paymentId)))
    qWarning().noquote() << "terminal: the discount sent to the device could not be journalled, check"
                         << request.checkId;
  co_await updateDiscountReference(request.checkId, paymentId, context.cashRegister.terminalID,
                                   prompts.context());
  if (prompts.gone()) co_return;
  if (terminalSession(context).isLocal(info)) {
    prompts.reload();
  } else {
    co_await relayFrom(info, "payment_reload", std::string(), context, prompts);
  }
}

QCoro::Task<> PavoTerminalRoad::refuse(const TableInfo& table, std::string text, bool closeWhenRelayed,
                                       const PaymentContext& context, Prompts& prompts) {
  if (terminalSession(context).isLocal(table)) {
    co_await prompts.messageDialog(std::move(text), PavoIcon::Info);
    co_return;
  }
  co_await relayFrom(table, "message", std::move(text), context, prompts);
  if (!prompts.gone() && closeWhenRelayed) prompts.closeRelayed();
}

// ---- relay --------------------------------------------------------------------------------

QCoro::Task<> PavoTerminalRoad::relay(const TableInfo& table, std::string kind, std::string message,
                                      Prompts& prompts) {
  const PaymentContext station = this->station();
  co_await relayFrom(table, std::move(kind), std::move(message), station, prompts);
}

QCoro::Task<> PavoTerminalRoad::relayFrom(const TableInfo& table, std::string kind, std::string message,
                                          const PaymentContext& context, Prompts& prompts) {
  pavo_app2app client(terminalSession(context), &prompts);
  co_await client.communication(kind, table, message);
}

QCoro::Task<> PavoTerminalRoad::relayToHolder(std::string kind, TableInfo info, Prompts& prompts) {
  pavo_app2app client(terminalSession(station()), &prompts);
  const std::string none;
  co_await client.communication(kind, info, none);
}

// ---- cancel and recall --------------------------------------------------------------------

QCoro::Task<std::vector<std::int64_t>> PavoTerminalRoad::saleCancel(const TableInfo& table,
                                                                    const Balance& shown, Prompts& prompts) {
  std::vector<std::int64_t> marked;
  const PaymentContext station = this->station();
  const PavoSession terminal = terminalSession(station);
  if (!terminal.holdsRegister()) {
    co_await relayToHolder("invoice_cancel", holderRequest(table, "invoice_cancel", station), prompts);
    co_return marked;
  }
  std::vector<PavoRecordedPayment> recorded = recordedOf(shown);
  pavo_app2app client(terminal, &prompts);
  const std::string id = std::to_string(checkIdOf(table, shown));
  const bool local = terminal.isLocal(table);
  std::string failure;
  try {
    co_await client.sale_cancel(id, recorded, local, table);
  } catch (const rec::ReadError& e) {
    // Junk from the terminal: said in the user's words, the detail logged.
    qWarning().noquote() << "terminal: unreadable answer:" << e.what();
    failure = kUnreadableAnswer;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (prompts.gone()) co_return marked;
  if (!failure.empty()) {
    co_await refuse(table, failure, false, station, prompts);
    co_return marked;
  }
  for (const PavoRecordedPayment& r : recorded)
    if (r.status == -1) marked.push_back(r.id);
  co_return marked;
}

QCoro::Task<> PavoTerminalRoad::recallPayments(const TableInfo& table, Prompts& prompts) {
  const PaymentContext station = this->station();
  const PavoSession terminal = terminalSession(station);
  if (!terminal.holdsRegister()) {
    co_await relayToHolder("payment_transaction_reload",
                           holderRequest(table, "payment_transaction_reload", station), prompts);
    co_return;
  }
  // What the check holds now decides what the recall still posts.
  std::string why;
  const std::optional<Balance> now = co_await Cashier::readBalance(
      table.tableId, table.checksId, station.languageId, prompts.context(), &why);
  if (prompts.gone()) co_return;
  if (!now) {
    co_await prompts.messageDialog(why, PavoIcon::Info);
    co_return;
  }
  pavo_app2app client(terminal, &prompts);
  const std::string id = std::to_string(checkIdOf(table, *now));
  const bool vendorCollect = now->checks.isVendorCollect;
  std::vector<PavoRecordedPayment> held = recordedOf(*now);
  std::string failure;
  try {
    co_await client.odemeleri_gericagir(id, table, vendorCollect, std::move(held));
  } catch (const rec::ReadError& e) {
    // Junk from the terminal: said in the user's words, the detail logged.
    qWarning().noquote() << "terminal: unreadable answer:" << e.what();
    failure = kUnreadableAnswer;
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (prompts.gone()) co_return;
  if (!failure.empty()) co_await refuse(table, failure, false, station, prompts);
}
