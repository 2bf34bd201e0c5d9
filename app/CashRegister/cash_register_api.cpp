#include "CashRegister/cash_register_api.h"

#include <QByteArray>
#include <QDebug>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include "Data/FiscalPaths.h"
#include "Data/RestApi.h"
#include "Session/Session.h"

namespace {

quint16& portSetting() {
  static quint16 port = cash_register_api::kDefaultPort;
  return port;
}

std::string service(std::string_view step) {
  return cash_register_api::baseUrl() + "/api/service/" + std::string(step);
}

// The fiscal register took what it was sent: its steps run to their end and
// come back whatever becomes of the page (the payment road marks an unsettled
// check then). The bridge is a loopback peer: RestApi's loopback calls (their time-out,
// failure texts, overlay and no back-office credential by default).
QCoro::Task<ApiResult> getStep(std::string url, QObject* context) {
  co_return co_await RestApi().outlivingContext().externalget(std::move(url), context);
}

std::chrono::milliseconds& quickLimit() {
  static std::chrono::milliseconds limit{std::chrono::seconds(15)};
  return limit;
}

// A step the register answers at once: a silent bridge is given up on soon.
QCoro::Task<ApiResult> quickStep(std::string url, QObject* context) {
  co_return co_await RestApi().outlivingContext().externalget(
      std::move(url), context, std::min(quickLimit(), RestApi::externalTimeout()));
}

QCoro::Task<ApiResult> postStep(std::string url, rec::Json body, QObject* context) {
  co_return co_await RestApi().outlivingContext().externalPost(std::move(body), std::move(url), context);
}

// A whole decimal integer text ("-" allowed in front), nothing else.
std::optional<int> decimalInt(std::string_view text) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace

// ---- receipt steps

QCoro::Task<ApiResult> cash_register_api::CashRegisterIdleStatus(QObject* context) {
  co_return co_await quickStep(service("CashRegisterIdleStatus"), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterHeader(cash_register_Header header, QObject* context) {
  co_return co_await postStep(service("CashRegisterHeader"), header.toJson(), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterProductItem(std::vector<cash_register_Items> items,
                                                                  QObject* context) {
  rec::Json list = rec::Json::array();
  for (const auto& i : items) list.push_back(i.toJson());
  co_return co_await RestApi().outlivingContext().externalPostListJson(
      std::move(list), service("CashRegisterProductItem"), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterPaymentItem(cash_register_PaymentItems item,
                                                                  QObject* context) {
  // A cash line is answered at once; a card line waits for the card.
  if (item.paymentType == kCashPaymentType)
    co_return co_await RestApi().outlivingContext().externalPost(
        item.toJson(), service("CashRegisterPaymentItem"), context,
        std::min(quickLimit(), RestApi::externalTimeout()));
  co_return co_await postStep(service("CashRegisterPaymentItem"), item.toJson(), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterCloseReceipt(cash_register_remarks remarks,
                                                                   QObject* context) {
  co_return co_await postStep(service("CashRegisterCloseReceipt"), remarks.toJson(), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterVoidReceipt(std::string orderId, QObject* context) {
  co_return co_await quickStep(service("CashRegisterVoidReceipt") + "?order_id=" + queryValue(orderId),
                               context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterCancelPaymentItem(int paymentIndex, std::string orderId,
                                                                        QObject* context) {
  co_return co_await quickStep(service("CashRegisterCancelPaymentItem") +
                                   "?paymentSequenceNo=" + queryValue(std::to_string(paymentIndex)) +
                                   "&order_id=" + queryValue(orderId),
                               context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterReloadTransaction(int paymentIndex, QObject* context) {
  co_return co_await quickStep(
      service("CashRegisterReloadTransaction") + "?paymentIndex=" + queryValue(std::to_string(paymentIndex)),
      context);
}

// ---- the cash-register page

QCoro::Task<ApiResult> cash_register_api::CashRegisterConnection(cash_register_Connection connection,
                                                                 QObject* context) {
  co_return co_await postStep(service("CashRegisterConnection"), connection.toJson(), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterDisConnection(QObject* context) {
  co_return co_await getStep(service("CashRegisterDisConnection"), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterUpdateParameter(QObject* context) {
  co_return co_await getStep(service("CashRegisterUpdateParameter"), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterXReport(QObject* context) {
  co_return co_await getStep(service("CashRegisterXReport"), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterZReport(QObject* context) {
  co_return co_await getStep(service("CashRegisterZReport"), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterCloseLastReceipt(QObject* context) {
  co_return co_await getStep(service("CashRegisterCloseLastReceipt"), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterVoidLastReceipt(QObject* context) {
  co_return co_await getStep(service("CashRegisterVoidLastReceipt"), context);
}

QCoro::Task<ApiResult> cash_register_api::billprint(rec::Json document) {
  co_return co_await RestApi().externalPost(std::move(document), billPrintUrl(), nullptr);
}

// ---- reading the answers

bool cash_register_api::idleForNewReceipt(const ApiResult& idle) {
  return idle.result && idle.result->find("true") != std::string::npos;
}

bool cash_register_api::receiptOpen(const ApiResult& idle) {
  return idle.result && *idle.result == "false";
}

std::optional<cashregister_sale_info> cash_register_api::saleInfo(const ApiResult& header) {
  if (!header.result) return std::nullopt;
  try {
    return rec::read<cashregister_sale_info>(*header.result);
  } catch (const std::exception& e) {
    qDebug().noquote() << "receipt numbers unreadable:" << e.what();
    return std::nullopt;
  }
}

std::optional<int> cash_register_api::paymentIndex(const ApiResult& payment) {
  if (!payment.result) return std::nullopt;
  try {
    rec::Document doc(*payment.result);
    std::int64_t value = 0;
    if (doc.root().get_int64().get(value) != simdjson::SUCCESS) return std::nullopt;
    // An index names a line on the receipt: below 0 it names none.
    if (value < 0 || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<TransactionReload> cash_register_api::transactionReload(const ApiResult& reload) {
  if (!reload.result) return std::nullopt;
  try {
    TransactionReload done = rec::read<TransactionReload>(*reload.result);
    if (done.payment_index < 0) {
      qDebug().noquote() << "reloaded transaction refused: receipt index" << done.payment_index;
      return std::nullopt;
    }
    return done;
  } catch (const std::exception& e) {
    qDebug().noquote() << "reloaded transaction unreadable:" << e.what();
    return std::nullopt;
  }
}

bool cash_register_api::deviceTookTooLong(const ApiResult& payment) {
  return !payment.valid.empty() && payment.firstMessage().find(kDeviceTookTooLong) != std::string::npos;
}

cash_register_api::ReceiptItems cash_register_api::receiptItems(const std::vector<invoice_line>& lines,
                                                                const std::string& orderId) {
  ReceiptItems out;
  for (const auto& line : lines) {
    const auto productId = decimalInt(line.stockCode);
    if (!productId) {
      out.items.clear();
      out.error = "Fiş satırı gönderilemedi: \"" + line.name + "\" ürününün stok kodu (\"" + line.stockCode +
                  "\") sayı değil.";
      return out;
    }
    const double rounded = std::ceil(line.quantity);
    if (!std::isfinite(rounded) || rounded == 0.0 || std::fabs(rounded) > std::numeric_limits<int>::max()) {
      out.items.clear();
      out.error = "Fiş satırı gönderilemedi: \"" + line.name + "\" ürününün miktarı geçersiz.";
      return out;
    }
    cash_register_Items item;
    item.name = line.name;
    item.quantity = static_cast<int>(rounded);
    item.price = line.amount / rounded;
    item.dept_id = line.cashregister_dept_id;
    item.product_id = *productId;
    item.vat_rate = line.taxRate;
    item.order_id = orderId;
    out.items.push_back(std::move(item));
  }
  return out;
}

// ---- where the bridge listens

std::chrono::milliseconds cash_register_api::quickTimeout() {
  return quickLimit();
}
void cash_register_api::setQuickTimeout(std::chrono::milliseconds limit) {
  quickLimit() = limit;
}

quint16 cash_register_api::port() {
  return portSetting();
}
void cash_register_api::setPort(quint16 port) {
  portSetting() = port ? port : kDefaultPort;
}

std::string cash_register_api::baseUrl() {
  return "http://127.0.0.1:" + std::to_string(port());
}

std::string cash_register_api::billPrintUrl() {
  return "http://localhost:" + std::to_string(port()) + "/api/Service/billprint";
}

bool cash_register_api::sendsAuthorization() {
  return RestApi::loopbackSendsAuthorization();
}

std::string cash_register_api::queryValue(std::string_view value) {
  return fiscal_paths::queryValue(value);
}
