#include "Pages/cashier/BridgeRoad.h"

#include <QDebug>
#include <QPointer>
#include <map>

#include "CashRegister/cash_register_api.h"
#include "Data/Cashier.h"
#include "Data/FiscalPaths.h"
#include "Data/RestApi.h"
#include "Models/Customers.h"
#include "Models/EDocument/invoice_line.h"
#include "Models/EDocument/search_taxnumber.h"
#include "Pages/cashier/Cashier.h"
#include "Session/Session.h"
#include "localization/AppLocalizations.h"
#include "platform/PageClosed.h"
#include "ui/Dialogs.h"
#include "ui/Qs.h"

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

// Checks whose receipt a step left in an unknown state (it went unanswered):
// the next payment of the check reads the receipt first. The value tells
// whether the opening of the receipt (header, lines, void) was that step.
std::map<std::int64_t, bool>& unsettledChecks() {
  static std::map<std::int64_t, bool> checks;
  return checks;
}

// The page closed while a step that changes the receipt ran: what the step
// did is read before the check's next payment.
std::optional<RoadOutcome> leftUnsettled(std::int64_t checksId, bool opening) {
  unsettledChecks()[checksId] = opening;
  return std::nullopt;
}

QCoro::Task<> info(CashierState& page, std::string text) {
  co_await Dialogs::messageDialog(qs(text), DialogIcon::Info, &page);
}

QCoro::Task<> warning(CashierState& page, std::string text) {
  co_await Dialogs::messageDialog(qs(text), DialogIcon::Warning, &page);
}

std::string orderIdOf(const CashierState& page) {
  return std::to_string(page.balance.checks.id);
}

// What the header's e-document decision gives; nullopt when the road stops.
struct DocumentChoice {
  int docType = cash_register_Header::kPlainReceipt;
  std::string docSerial;
  std::string tckvkn;
};

}  // namespace

BridgeRoad& fiscalBridgeRoad() {
  static FiscalBridgeRoad road;
  return road;
}

int FiscalBridgeRoad::reloadIndex(const CashierState& page) {
  if (page.balance.payment.empty()) return 0;
  return static_cast<int>(page.balance.payment.back().cashregister_index + 1);
}

cash_register_Header FiscalBridgeRoad::header(const CashierState& page, int providerID) {
  cash_register_Header h;
  h.order_id = orderIdOf(page);
  h.table_id = page.tableInfo.tableName;
  h.name = "";
  if (providerID == 1) h.amount = page.balance.totalAmount;
  return h;
}

QCoro::Task<ApiResult> FiscalBridgeRoad::casRegisterPayment(CashierState& page, PaymentTypes type) {
  const std::optional<double> amount = Cashier::parseAmount(page.amountText().toStdString());
  if (!amount)
    co_return ApiResult::failure(AppLocalizations::of(QStringLiteral("sifir_olamaz")).toStdString());
  cash_register_PaymentItems item = cash_register_PaymentItems::of(type, *amount, orderIdOf(page));
  co_return co_await cash_register_api().CashRegisterPaymentItem(std::move(item), &page);
}

QCoro::Task<ApiResult> FiscalBridgeRoad::casRegisterPaymentTransactionReload(CashierState& page) {
  QPointer<CashierState> self(&page);
  co_await page.getData();
  if (!self) co_return ApiResult::failure("page closed");
  co_return co_await cash_register_api().CashRegisterReloadTransaction(reloadIndex(page), &page);
}

void FiscalBridgeRoad::forgetUnsettledReceipts() {
  unsettledChecks().clear();
}

bool FiscalBridgeRoad::unsettled(std::int64_t checksId) {
  return unsettledChecks().count(checksId) > 0;
}

QCoro::Task<ApiResult> FiscalBridgeRoad::receiptLine(CashierState& page) {
  QPointer<CashierState> self(&page);
  const QString typed = page.amountText();  // the reload reads the balance, which resets the amount
  ApiResult r = co_await casRegisterPaymentTransactionReload(page);
  if (self) page.setAmountText(typed);
  co_return r;
}

std::optional<TransactionReload> FiscalBridgeRoad::unrecordedLine(const ApiResult& reload) {
  std::optional<TransactionReload> line = cash_register_api::transactionReload(reload);
  if (!line || !(line->amount > 0)) return std::nullopt;
  return line;
}

QCoro::Task<ApiResult> FiscalBridgeRoad::transactionReload(CashierState& page) {
  co_return co_await casRegisterPaymentTransactionReload(page);
}

QCoro::Task<bool> FiscalBridgeRoad::closeOpenReceipt(QWidget* page, std::string orderId) {
  QPointer<QWidget> self(page);
  if (!session().user().cashRegister.isConnected) co_return true;
  ApiResult idle = co_await cash_register_api().CashRegisterIdleStatus(page);
  if (!self) co_return false;
  // Only an open receipt is closed; any other answer (a failed call too)
  // lets the sale go on.
  if (!cash_register_api::receiptOpen(idle)) co_return true;
  cash_register_remarks remarks;
  remarks.remarks.push_back(kThanks);
  remarks.order_id = std::move(orderId);
  ApiResult closed = co_await cash_register_api().CashRegisterCloseReceipt(std::move(remarks), page);
  if (!self) co_return false;
  if (!closed.ok()) {
    co_await Dialogs::messageDialog(qs(closed.firstMessage()), DialogIcon::Warning, page);
    co_return false;
  }
  co_return true;
}

QCoro::Task<std::optional<RoadOutcome>> FiscalBridgeRoad::pay(CashierState& page, PaymentTypes type,
                                                              QString) {
  QPointer<CashierState> self(&page);
  const CashRegister reg = session().user().cashRegister;
  const Branch branch = session().user().branch;

  // 1. No fiscal step.
  if (Cashier::roadFor(reg, type.paymentTypeID) != Cashier::Road::Bridge) co_return RoadOutcome{};

  // 2. The receipt was started on another register.
  const std::string serial = page.balance.checks.cashRegisterSerialNo;
  if (!serial.empty() && serial != reg.terminalID) {
    co_await info(page, kOtherRegister);
    co_return std::nullopt;
  }

  // 3. Is a receipt open?
  ApiResult idle = co_await cash_register_api().CashRegisterIdleStatus(&page);
  if (!self) co_return std::nullopt;
  if (!idle.ok()) {
    co_await info(page, idle.firstMessage());
    co_return std::nullopt;
  }
  if (!idle.result) {
    co_await info(page, kNoAnswer);
    co_return std::nullopt;
  }
  bool newReceipt = cash_register_api::idleForNewReceipt(idle);
  const int checksId = static_cast<int>(page.balance.checks.id);
  const std::int64_t checkKey = page.balance.checks.id;
  const std::string orderId = orderIdOf(page);

  // 3b. An earlier step of this check went unanswered: the receipt is read
  // before anything is added to it.
  if (auto open = unsettledChecks().find(checkKey); open != unsettledChecks().end()) {
    const bool opening = open->second;
    if (newReceipt) {
      unsettledChecks().erase(checkKey);  // nothing was left open
    } else {
      ApiResult state = co_await receiptLine(page);
      if (!self) co_return std::nullopt;
      if (!state.ok()) {
        co_await info(page, std::string(kStateUnknown) + " (" + state.firstMessage() + ")");
        co_return std::nullopt;
      }
      if (const std::optional<TransactionReload> line = unrecordedLine(state)) {
        unsettledChecks().erase(checkKey);
        co_await info(page, kFoundOnRegister + Cashier::amountText(line->amount));
        if (!self) co_return std::nullopt;
        page.setAmountText(qs(Cashier::amountText(line->amount)));
        co_return RoadOutcome{true, line->payment_index, {}, {}, {}};
      }
      if (opening) {
        // A receipt whose opening was not confirmed: voided and opened anew.
        ApiResult voided = co_await cash_register_api().CashRegisterVoidReceipt(orderId, &page);
        if (!self) co_return std::nullopt;
        if (!voided.ok()) {
          co_await info(page, std::string(kStateUnknown) + " (" + voided.firstMessage() + ")");
          co_return std::nullopt;
        }
        newReceipt = true;
      }
      unsettledChecks().erase(checkKey);
    }
  }

  if (newReceipt) {
    // 4. The customer.
    GetCustomerParameter who;
    who.id = page.balance.checks.customerID;
    ApiResult found = co_await RestApi().post(who.toJson(), "/api/Customer/getcustomer", &page);
    if (!found.ok()) {
      co_await info(page, found.firstMessage());
      co_return std::nullopt;
    }
    Customers customer;
    bool customerRead = !found.result && page.balance.checks.customerID == 0;  // no customer on the check
    if (found.result) {
      try {
        customer = rec::read<Customers>(*found.result);
        customerRead = true;
      } catch (const std::exception& e) {
        qDebug().noquote() << "bridge road: customer unreadable:" << e.what();
      }
    }
    if (!customerRead) {
      co_await info(page, kNoCustomer);
      co_return std::nullopt;
    }
    std::string taxNumber = customer.taxNumber;
    if (taxNumber.empty()) taxNumber = kAnonymousTaxNumber;
    if (taxNumber == kAnonymousTaxNumber) page.balance.checks.customerID = 0;

    // 5. The header and its e-document decision.
    cash_register_Header h = header(page, static_cast<int>(reg.providerID));
    const double total = page.balance.totalAmount;
    DocumentChoice doc;
    if (branch.eInvoive_EDocumentProviderSettingID != 0) {
      if (total > branch.eInvoiceAmountLimit || customer.id >= 1) {
        ApiResult tax = co_await RestApi().get(fiscal_paths::searchTax(checksId, taxNumber), &page);
        if (!tax.ok()) {
          co_await info(page, tax.firstMessage());
          co_return std::nullopt;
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
            co_await info(page, unreadable);
            co_return std::nullopt;
          }
          doc.docType = answer.headerDocType();
          doc.docSerial = answer.last_serial;
          doc.tckvkn = taxNumber;
        }
      }
    } else if (total >= branch.eInvoiceAmountLimit || page.balance.checks.customerID > 0) {
      const QString invoiceNo =
          co_await Dialogs::inputDialog(QString::fromUtf8(kAskInvoiceNo), QString(), &page);
      if (!self || invoiceNo == Dialogs::kCancel || invoiceNo.isEmpty()) co_return std::nullopt;
      doc.docType = cash_register_Header::kTypedInvoice;
      doc.docSerial = invoiceNo.toStdString();
      const QString tax = co_await Dialogs::inputDialog(QString::fromUtf8(kAskTaxNo), qs(taxNumber), &page);
      if (!self || tax == Dialogs::kCancel) co_return std::nullopt;
      doc.tckvkn = tax.isEmpty() ? std::string(kAnonymousTaxNumber) : tax.toStdString();
    }
    h.docType = doc.docType;
    h.docSerial = doc.docSerial;
    h.tckvkn = doc.tckvkn;

    // 6. Open the receipt and store its numbers.
    ApiResult opened = co_await cash_register_api().CashRegisterHeader(h, &page);
    if (!self) co_return leftUnsettled(checkKey, true);
    if (!opened.ok()) {
      if (opened.unanswered) {
        unsettledChecks()[checkKey] = true;
        co_await info(page, std::string(kStateUnknown) + " (" + opened.firstMessage() + ")");
      } else {
        co_await info(page, opened.firstMessage());
      }
      co_return std::nullopt;
    }
    const std::optional<cashregister_sale_info> sale = cash_register_api::saleInfo(opened);
    if (!sale) {
      unsettledChecks()[checkKey] = true;  // a receipt was opened, its numbers are unknown
      co_await info(page, kNoAnswer);
      co_return std::nullopt;
    }
    // The register holds an open receipt from here on: these calls run to
    // their end, so that a gone page still leaves the check marked.
    co_await RestApi().outlivingContext().get(fiscal_paths::updateReceiptNo(checksId, *sale), &page);
    if (!self) co_return leftUnsettled(checkKey, true);

    // 7. The receipt lines.
    ApiResult listed =
        co_await RestApi().outlivingContext().get(fiscal_paths::invoiceOrderItems(checksId), &page);
    if (!self) co_return leftUnsettled(checkKey, true);
    if (!listed.ok()) {
      co_await info(page, listed.firstMessage());
      co_return std::nullopt;
    }
    std::vector<invoice_line> lines;
    std::string unreadable;
    try {
      lines = rec::readList<invoice_line>(listed.result.value_or(""));
    } catch (const std::exception& e) {
      unreadable = e.what();
    }
    if (!unreadable.empty()) {
      co_await info(page, unreadable);
      co_return std::nullopt;
    }
    cash_register_api::ReceiptItems items = cash_register_api::receiptItems(lines, orderId);

    // 8. The lines on the receipt; a receipt without them is voided.
    std::string failure;
    if (!items.ok()) {
      failure = items.error;
    } else {
      ApiResult added = co_await cash_register_api().CashRegisterProductItem(std::move(items.items), &page);
      if (!self) co_return leftUnsettled(checkKey, true);
      if (!added.ok()) failure = added.firstMessage();
    }
    if (!failure.empty()) {
      co_await warning(page, failure);
      if (!self) co_return leftUnsettled(checkKey, true);
      ApiResult voided = co_await cash_register_api().CashRegisterVoidReceipt(orderId, &page);
      if (!self) co_return leftUnsettled(checkKey, true);
      if (!voided.ok()) {
        unsettledChecks()[checkKey] = true;  // the receipt may still be open with or without its lines
        co_await warning(page, failure + kVoidFailed);
      }
      co_return std::nullopt;
    }
  }

  // 9. The payment line.
  ApiResult paid = co_await casRegisterPayment(page, type);
  if (!self) co_return leftUnsettled(checkKey, false);

  // 10. Its answer.
  std::optional<int> index;
  if (paid.ok()) {
    index = cash_register_api::paymentIndex(paid);
    if (index) co_return RoadOutcome{true, *index, {}, {}, {}};
  }
  if (paid.ok() || paid.unanswered) {
    // No usable answer: whether the line is on the receipt is read from the
    // register, never guessed; until then no line is added for this check.
    unsettledChecks()[checkKey] = false;
    ApiResult state = co_await receiptLine(page);
    if (!self) co_return std::nullopt;
    if (state.ok()) {
      if (const std::optional<TransactionReload> line = unrecordedLine(state)) {
        unsettledChecks().erase(checkKey);
        co_await info(page, kFoundOnRegister + Cashier::amountText(line->amount));
        if (!self) co_return std::nullopt;
        page.setAmountText(qs(Cashier::amountText(line->amount)));
        co_return RoadOutcome{true, line->payment_index, {}, {}, {}};
      }
    }
    const std::string why = paid.ok() ? std::string(kNoAnswer) : paid.firstMessage();
    co_await info(page, std::string(kStateUnknown) + " (" + why + ")");
    co_return std::nullopt;
  }
  if (type.paymentTypeID == Cashier::kCard && cash_register_api::deviceTookTooLong(paid)) {
    co_await Dialogs::YesNoDialog(QString::fromUtf8(kTookTooLong), &page);
    if (!self) co_return leftUnsettled(checkKey, false);
    // Whatever the answer: the register tells what it finished. The reload
    // reads the balance first; a page that goes meanwhile ends the road
    // (ui::PageClosed) and leaves the check marked, as the line may be on
    // the receipt.
    ApiResult reload;
    try {
      reload = co_await casRegisterPaymentTransactionReload(page);
    } catch (const ui::PageClosed&) {
      leftUnsettled(checkKey, false);
      throw;
    }
    if (!self) co_return leftUnsettled(checkKey, false);
    if (!reload.ok()) {
      if (reload.unanswered) unsettledChecks()[checkKey] = false;  // the line may be on the receipt
      co_await info(page, reload.firstMessage());
      co_return std::nullopt;
    }
    const std::optional<TransactionReload> done = cash_register_api::transactionReload(reload);
    if (!done) {
      co_await info(page, kNoAnswer);
      co_return std::nullopt;
    }
    page.setAmountText(qs(Cashier::amountText(done->amount)));
    co_return RoadOutcome{true, done->payment_index, {}, {}, {}};
  }
  co_await info(page, paid.firstMessage());
  co_return std::nullopt;
}
