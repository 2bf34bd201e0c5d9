/*
 * Takes payments, cancels and recalls from the cashier page either to the payment device or to the
 * user who holds it. pay, saleCancel and recallPayments ask the terminal session whether it holds
 * the register; if so they drive the device through pavo_app2app, else they send the holder a
 * TableInfo describing the operation. The page can close during a wait, so values needed
 * afterwards are copied first and a QPointer is tested before the page is used again. A device
 * error is caught as text and reported through refuse.
 */
#include "Pages/cashier/PavoTerminalRoad.h"

#include <QDebug>
#include <QPointer>
#include <algorithm>

#include "CashRegister/Pavo/P2P/pavo_app2app.h"
#include "CashRegister/cash_register_api.h"
#include "Data/Cashier.h"
#include "Data/RestApi.h"
#include "Pages/cashier/Cashier.h"
#include "Pages/cashier/TerminalScreen.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "main.h"
#include "ui/Dialogs.h"
#include "ui/Qs.h"

namespace {

constexpr const char* kManyDiscounts = "Birden fazla indirim yazarkasaya gönderilemez";
constexpr const char* kDiscountFirst =
    "Yazarkasada başlatılmayan bir ödeme bulundu önce yazar kasaya indirim gönderilecek emin misiniz.";
constexpr const char* kDiscountRequired = "Yazarkasaya indirim gönderilmeden devam edilemez";
constexpr const char* kTypeNotOnDevice = "Yazarkasada başlatılan bir işlemde bu ödeme tipi kaydedilemez";
constexpr const char* kOtherDevicePrefix = "Yazarkasadaki işlem ";
constexpr const char* kOtherDeviceSuffix = " ile başlayan yazarkasa ile devam edebilirsiniz.";

// The check's id: the balance's once read, else the page's context.
std::int64_t checkId(const CashierState& page) {
  return page.balance.checks.id > 0 ? page.balance.checks.id : page.tableInfo.checksId;
}

// What a cashier without the terminal asks its holder to do for the page's
// check: `kind` on behalf of this user.
TableInfo holderRequest(const CashierState& page, const char* kind) {
  TableInfo request = page.tableInfo;
  request.paymentProcessType = kind;
  request.paymentUserID = session().user().user.id;
  request.cashRegisterUserGuid = session().user().cashRegister.userGuid;
  // A requester already named in the page's context is kept, so a request made for another user
  // still carries that user; only an empty field is filled with the current one.
  if (request.cashRegisterDemandingUserGuid.empty())
    request.cashRegisterDemandingUserGuid = session().user().user.guid;
  return request;
}

// A discount stays pending until it has a reference code. sendPendingDiscount has one stored, so
// after the next read of the balance the discount no longer matches.
bool pendingDiscount(const ::Payment& p) {
  return p.paymentTypeID == Cashier::kDiscount && p.refCode.empty();
}

// The check's recorded payments as the terminal operations compare them.
std::vector<PavoRecordedPayment> recordedOf(const CashierState& page) {
  // The id travels along because saleCancel matches the results back to the page's payments by it,
  // and the status because a cancelled entry is recognised there by -1.
  std::vector<PavoRecordedPayment> out;
  for (const ::Payment& p : page.balance.payment)
    out.push_back(PavoRecordedPayment{p.id, p.refCode, p.status, p.amount});
  return out;
}

}  // namespace

PavoTerminalRoad& PavoTerminalRoad::instance() {
  static PavoTerminalRoad road;
  return road;
}

// An id outside this list, such as 3, gives false; holderPay then lets it be recorded without the
// device, or refuses it when the check already carries a register's serial number.
bool PavoTerminalRoad::isDeviceType(std::int64_t id) {
  for (std::int64_t t : {1, 2, 4, 5, 9, 27, 204})
    if (id == t) return true;
  return false;
}

// ---- payment ------------------------------------------------------------------------------

QCoro::Task<std::optional<RoadOutcome>> PavoTerminalRoad::pay(CashierState& page, PaymentTypes type,
                                                              QString) {
  const std::optional<double> amount = Cashier::parseAmount(page.amountText().toStdString());
  if (!amount) {
    const QString text = AppLocalizations::of(QStringLiteral("sifir_olamaz"));
    co_await Dialogs::messageDialog(text, DialogIcon::Info, &page);
    co_return std::nullopt;
  }
  const PavoSession terminal = terminalSession();
  const double value = *amount;
  // Only the chosen branch is evaluated, so `type` is moved once. A QCoro task starts running when
  // it is created, so the payment is already under way before the co_await below.
  QCoro::Task<std::optional<RoadOutcome>> road = terminal.holdsRegister()
                                                     ? holderPay(page, std::move(type), value)
                                                     : relayPayment(page, std::move(type), value);
  co_return co_await std::move(road);
}

QCoro::Task<std::optional<RoadOutcome>> PavoTerminalRoad::relayPayment(CashierState& page, PaymentTypes type,
                                                                       double amount) {
  QPointer<CashierState> self(&page);
  // This starts from an empty TableInfo, whereas holderRequest copies the page's. A field the
  // holder needs for a payment therefore has to be set here by hand.
  TableInfo request;
  request.paymentAmount = amount;
  request.paymentProcessType = "payment";
  request.paymentType = type.paymentTypeID;
  request.checksId = checkId(page);
  request.paymentUserID = session().user().user.id;
  request.vendorType = page.tableInfo.vendorType;
  request.cashRegisterUserGuid = session().user().cashRegister.userGuid;
  request.cashRegisterDemandingUserGuid = session().user().user.guid;
  request.paymentCreditCardID = type.creditCardID;
  request.bankID = type.bankID;
  // The customer the payment is for (an open-account payment names one): the
  // holder records the payment on it.
  request.customerID = page.tableInfo.customerID;
  if (type.paymentTypeID == Cashier::kDiscount) {
    const QString question = AppLocalizations::of(QStringLiteral("indirim_adisyonda_gorunsunmu"));
    request.isShowDiscountsInCheck = co_await Dialogs::YesNoDialog(question, &page);
    if (!self) co_return std::nullopt;
  }
  // An item key already in the page's context wins. Otherwise a key is built only when the
  // selected products add up to the amount paid: with 40.00 selected, a payment of 40.00 names the
  // items, while one of 25.00 leaves the key empty.
  if (!page.tableInfo.paymentOrderItemKey.empty()) {
    request.paymentOrderItemKey = page.tableInfo.paymentOrderItemKey;
  } else {
    const double selected = page.sumSelectedProductAmount();
    if (selected > 0 && Cashier::sameCent(selected, amount))
      request.paymentOrderItemKey = Cashier::getOrderItemKey(page.balance.ordersItem);
  }
  TerminalScreen screen(&page);
  pavo_app2app client(terminalSession(), &screen);
  const std::string kind = "payment_request";
  const std::string none;
  // Nothing is recorded here: the holder's page records it and tells this one.
  co_await client.communication(kind, request, none);
  co_return std::nullopt;
}

// Three results must be told apart: nullopt ends the payment with nothing for the caller to
// record, a default RoadOutcome lets it be recorded without the device, and one with `fiscal` set
// carries the device's reference, invoice and document numbers. The tests on the check come before
// the device client is created, so a refusal there starts no sale.
QCoro::Task<std::optional<RoadOutcome>> PavoTerminalRoad::holderPay(CashierState& page, PaymentTypes type,
                                                                    double amount) {
  QPointer<CashierState> self(&page);
  const CashRegister& reg = session().user().cashRegister;
  // Payments and check are copied because the dialogs and the sale below suspend, and a reload of
  // the page in the meantime may replace its balance.
  const std::vector<::Payment> payments = page.balance.payment;
  const Checks check = page.balance.checks;

  const auto pending = std::count_if(payments.begin(), payments.end(), pendingDiscount);
  if (pending >= 2) {
    const QString text = QString::fromUtf8(kManyDiscounts);
    co_await Dialogs::messageDialog(text, DialogIcon::Info, &page);
    if (!self) co_return std::nullopt;
  }
  // The question is asked only when the pending discount is the sole payment. With one more
  // payment beside it the size is 2, and the code goes on to the tests below, where the discount's
  // empty reference code refuses a device payment.
  if (pending == 1 && payments.size() == 1) {
    const QString question = QString::fromUtf8(kDiscountFirst);
    const bool yes = co_await Dialogs::YesNoDialog(question, &page);
    if (!self) co_return std::nullopt;
    if (yes) {
      co_await sendPendingDiscount(page, payments.front().id, payments.front().amount);
    } else {
      const QString text = QString::fromUtf8(kDiscountRequired);
      co_await Dialogs::messageDialog(text, DialogIcon::Info, &page);
    }
    co_return std::nullopt;  // the cashier taps the payment again
  }

  // A check collected by the vendor makes every type a non-device one, whatever isDeviceType says.
  const bool device = isDeviceType(type.paymentTypeID) && !check.isVendorCollect;
  if (!device) {
    // A serial number on the check ties it to a register, so a type the device does not take is
    // refused. Without one, the payment may go on to be recorded off the device.
    if (!check.cashRegisterSerialNo.empty()) {
      const std::string text = kTypeNotOnDevice;
      co_await refuse(page, text, true);
      co_return std::nullopt;
    }
    co_return RoadOutcome{};  // recorded without the device
  }
  // One payment without a reference code is enough to refuse a device payment. On a check with no
  // payments any_of is false, so the first payment passes.
  const bool offDevice =
      std::any_of(payments.begin(), payments.end(), [](const ::Payment& p) { return p.refCode.empty(); });
  if (offDevice) {
    const std::string text = kTypeNotOnDevice;
    co_await refuse(page, text, true);
    co_return std::nullopt;
  }
  // The register matters only once a payment exists: the first may start on any device, later ones
  // must use the one named on the check. With serial "A1" on the check and terminalID "B2" here,
  // the payment is refused with a text that names A1.
  if (!payments.empty() && check.cashRegisterSerialNo != reg.terminalID) {
    const std::string text = kOtherDevicePrefix + check.cashRegisterSerialNo + kOtherDeviceSuffix;
    co_await refuse(page, text, false);
    co_return std::nullopt;
  }

  TerminalScreen screen(&page);
  pavo_app2app client(terminalSession(), &screen);
  Customers customer = page.balance.customer;
  const std::vector<OrdersItem> lines = page.balance.ordersItem;
  const double total = page.balance.totalAmount;
  const TableInfo info = page.tableInfo;
  std::vector<std::string> heldRefs;
  for (const ::Payment& p : payments)
    if (!p.refCode.empty()) heldRefs.push_back(p.refCode);
  // Copied before the sale is given `type`, so that recordTaken below gets the type as it was
  // chosen.
  const PaymentTypes paidType = type;
  saleresponse sale;
  std::string failure;
  try {
    sale = co_await client.sales(check, total, lines, customer, info, type, amount, std::move(heldRefs));
  } catch (const std::exception& e) {
    // Only the text is kept, because C++ allows no co_await inside a catch handler; the refusal is
    // awaited further down.
    failure = e.what();
  }
  // This test comes before the failure is reported, since refuse needs a living page. The
  // recording uses only the copies made above and a client that has no screen.
  if (!self) {
    // The page closed while the device took the payment: it is recorded on
    // its check all the same.
    if (sale.isSuccess) co_await pavo_app2app(terminalSession()).recordTaken(info, paidType, amount, sale);
    co_return std::nullopt;
  }
  if (!failure.empty()) {
    qDebug().noquote() << "terminal sale failed:" << qs(failure);
    co_await refuse(page, failure, false);
    co_return std::nullopt;
  }
  if (!sale.isSuccess) co_return std::nullopt;  // the sale told the user why
  RoadOutcome outcome;
  outcome.fiscal = true;
  outcome.refCode = sale.refCode;
  outcome.invoiceNo = sale.invoiceNo;
  outcome.documentNo = sale.documentNo;
  co_return outcome;
}

// Runs the discount through the device as a sale, then stores pavo::kDiscountRefCode on the
// recorded payment and has the check reloaded. The code is written only after the device reports
// success, so a failed or refused sale leaves the discount pending and the next attempt to pay
// meets it again.
QCoro::Task<> PavoTerminalRoad::sendPendingDiscount(CashierState& page, std::int64_t paymentId,
                                                    double amount) {
  QPointer<CashierState> self(&page);
  TerminalScreen screen(&page);
  pavo_app2app client(terminalSession(), &screen);
  PaymentTypes discount;
  discount.paymentTypeID = Cashier::kDiscount;
  Customers customer = page.balance.customer;
  const Checks check = page.balance.checks;
  const std::vector<OrdersItem> lines = page.balance.ordersItem;
  const double total = page.balance.totalAmount;
  const TableInfo info = page.tableInfo;
  saleresponse sale;
  std::string failure;
  try {
    sale = co_await client.sales(check, total, lines, customer, info, discount, amount);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!self) co_return;
  if (!failure.empty()) {
    co_await refuse(page, failure, false);
    co_return;
  }
  if (!sale.isSuccess) co_return;
  const std::string path =
      "/api/payment/update_payment_refcode?checks_id=" +
      cash_register_api::queryValue(std::to_string(check.id)) +
      "&id=" + cash_register_api::queryValue(std::to_string(paymentId)) +
      "&refcode=" + cash_register_api::queryValue(pavo::kDiscountRefCode) +
      "&cashregister_serialno=" + cash_register_api::queryValue(session().user().cashRegister.terminalID);
  // The terminal has taken the sale: its reference is stored whatever
  // becomes of the page.
  co_await RestApi().outlivingContext().get(path, &page);
  if (!self) co_return;
  // A local request reloads this page, and the reload is not awaited here. For a request from
  // elsewhere, "payment_reload" is sent instead and this page is not read again.
  if (terminalSession().isLocal(page.tableInfo)) {
    app::runReported(page.getData(), "cashier reload");
  } else {
    const std::string kind = "payment_reload";
    const std::string none;
    co_await relay(page, kind, none);
  }
}

// `text` is taken by value so that it lives in the coroutine's frame through the waits. A local
// refusal leaves the page open whatever `closeWhenRelayed` says.
QCoro::Task<> PavoTerminalRoad::refuse(CashierState& page, std::string text, bool closeWhenRelayed) {
  QPointer<CashierState> self(&page);
  if (terminalSession().isLocal(page.tableInfo)) {
    const QString shown = qs(text);
    co_await Dialogs::messageDialog(shown, DialogIcon::Info, &page);
    co_return;
  }
  const std::string kind = "message";
  co_await relay(page, kind, text);
  // The page may have closed while the message was being sent, so `self` is tested before
  // actionBack.
  if (self && closeWhenRelayed) page.actionBack(true);
}

// ---- relay --------------------------------------------------------------------------------

QCoro::Task<> PavoTerminalRoad::relay(CashierState& page, std::string kind, std::string message) {
  TerminalScreen screen(&page);
  pavo_app2app client(terminalSession(), &screen);
  const TableInfo info = page.tableInfo;
  co_await client.communication(kind, info, message);
}

// Unlike relay, which sends the page's own tableInfo, this sends the request its caller prepared.
// The page is used only for the screen that shows the client's messages.
QCoro::Task<> PavoTerminalRoad::relayToHolder(CashierState& page, std::string kind, TableInfo info) {
  TerminalScreen screen(&page);
  pavo_app2app client(terminalSession(), &screen);
  const std::string none;
  co_await client.communication(kind, info, none);
}

// ---- cancel and recall --------------------------------------------------------------------

QCoro::Task<> PavoTerminalRoad::saleCancel(CashierState& page) {
  QPointer<CashierState> self(&page);
  const PavoSession terminal = terminalSession();
  if (!terminal.holdsRegister()) {
    co_await relayToHolder(page, "invoice_cancel", holderRequest(page, "invoice_cancel"));
    co_return;
  }
  // sale_cancel is given this list itself, not a moved one, because the statuses in it are read
  // back after the call.
  std::vector<PavoRecordedPayment> recorded = recordedOf(page);
  TerminalScreen screen(&page);
  pavo_app2app client(terminal, &screen);
  const std::string id = std::to_string(checkId(page));
  const bool local = terminal.isLocal(page.tableInfo);
  const TableInfo info = page.tableInfo;
  std::string failure;
  try {
    co_await client.sale_cancel(id, recorded, local, info);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!self) co_return;
  if (!failure.empty()) {
    co_await refuse(page, failure, false);
    co_return;
  }
  // The marks go to the page's payments by id, never by position.
  for (const PavoRecordedPayment& r : recorded) {
    // Entries with another status leave the page untouched: if payment 7 comes back with -1 and
    // payment 8 with 0, only payment 7 is marked.
    if (r.status != -1) continue;
    for (::Payment& p : page.balance.payment)
      if (p.id == r.id) p.status = -1;
  }
  page.redraw();
}

QCoro::Task<> PavoTerminalRoad::recallPayments(CashierState& page) {
  QPointer<CashierState> self(&page);
  const PavoSession terminal = terminalSession();
  if (!terminal.holdsRegister()) {
    co_await relayToHolder(page, "payment_transaction_reload",
                           holderRequest(page, "payment_transaction_reload"));
    co_return;
  }
  // What the check holds now decides what the recall still posts.
  const bool read = co_await page.getData();
  if (!self) co_return;
  // The recall compares the device's payments with those the check holds. Going on after a failed
  // read would give it an outdated list to decide from.
  if (!read || !page.balanceResult.ok()) co_return;  // the failed read was shown
  TerminalScreen screen(&page);
  pavo_app2app client(terminal, &screen);
  // The id, context and held payments are taken after the read, so they describe the check as it
  // is now.
  const std::string id = std::to_string(checkId(page));
  const TableInfo info = page.tableInfo;
  const bool vendorCollect = page.balance.checks.isVendorCollect;
  std::vector<PavoRecordedPayment> held = recordedOf(page);
  std::string failure;
  try {
    co_await client.odemeleri_gericagir(id, info, vendorCollect, std::move(held));
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (!self) co_return;
  if (!failure.empty()) {
    co_await refuse(page, failure, false);
    co_return;
  }
  // The held list was moved into the call and brings nothing back, so the page learns of recalled
  // payments by reading the check again.
  app::runReported(page.getData(), "cashier reload");
}
