#include "CashRegister/cash_register_api.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>

#include <QByteArray>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QUrl>
#include <qcoro/qcoronetworkreply.h>

#include "Data/FiscalPaths.h"
#include "Data/LoadingOverlayHook.h"
#include "Data/MyHttpOverrides.h"
#include "Data/RestApi.h"
#include "Session/Globals.h"
#include "platform/TaskRunner.h"
#include "platform/settings/SettingsStore.h"

namespace {

quint16& portSetting() {
  static quint16 port = cash_register_api::kDefaultPort;
  return port;
}

struct LaterDeleter {
  void operator()(QObject* o) const {
    if (o) o->deleteLater();
  }
};

enum class Method { Get, Post };

// The body as UTF-8: in the charset the content type names, UTF-8 when it
// names none (or one this build does not know).
QByteArray utf8Body(const QByteArray& bytes, const QByteArray& contentType) {
  QByteArray charset;
  for (QByteArray part : contentType.split(';')) {
    part = part.trimmed();
    if (part.size() > 8 && part.left(8).toLower() == "charset=") charset = part.mid(8).trimmed().toLower();
  }
  if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"')) charset = charset.mid(1, charset.size() - 2);
  if (charset.isEmpty() || charset == "utf-8" || charset == "utf8") return bytes;
  QStringDecoder decoder(charset.constData());
  if (!decoder.isValid()) return bytes;
  QString text = decoder.decode(bytes);
  return text.toUtf8();
}

// Shows the overlay for the lifetime of a call when asked to.
class OverlayScope {
 public:
  OverlayScope(bool show, QObject* context) : shown_(show) {
    if (shown_) loading::show(context);
  }
  ~OverlayScope() { end(); }
  void end() {
    if (shown_) loading::hide();
    shown_ = false;
  }

 private:
  bool shown_;
};

// One exchange with the bridge, limited by the loopback time-out, folded into
// an ApiResult the way every loopback call of the app reports.
QCoro::Task<ApiResult> exchange(Method method, std::string url, std::optional<QByteArray> body, QObject* context,
                                bool overlay) {
  OverlayScope scope(overlay, context);
  const MyHttpOverrides& http = MyHttpOverrides::current();
  // The coroutine resumes inside the reply's finished signal (also inside an
  // abort()), so the reply and its client are deleted later, never there.
  std::unique_ptr<QNetworkAccessManager, LaterDeleter> client(RestApi::createHttpClient().release());
  QNetworkRequest request{QUrl(QString::fromStdString(url))};
  http.prepare(request);
  request.setRawHeader("Content-type", "application/json");
  request.setRawHeader("Accept", "application/json");
  if (method == Method::Get && cash_register_api::sendsAuthorization())
    request.setRawHeader("Authorization", "basic " + QByteArray::fromStdString(userCredentials));

  QNetworkReply* raw = method == Method::Get ? client->get(request) : client->post(request, body.value_or(QByteArray()));
  std::unique_ptr<QNetworkReply, LaterDeleter> reply(raw);

  const auto limit = RestApi::externalTimeout();
  auto timedOut = std::make_shared<bool>(false);
  TaskRunner& runner = TaskRunner::instance();
  QPointer<QNetworkReply> guard(reply.get());
  const TaskRunner::TaskId timer = runner.post(limit, [guard, timedOut] {
    if (guard && guard->isRunning()) {
      *timedOut = true;
      guard->abort();
    }
  });

  co_await reply.get();
  // An aborted reply may report again: nothing may resume this coroutine once
  // it has ended.
  QObject::disconnect(reply.get(), &QNetworkReply::finished, nullptr, nullptr);
  runner.cancel(timer);
  scope.end();

  const bool isGet = method == Method::Get;
  if (*timedOut) {
    auto secs = std::chrono::duration_cast<std::chrono::seconds>(limit).count();
    co_return ApiResult::failure("İstek zaman aşımına uğradı (" + std::to_string(secs) + " sn)", isGet ? 0 : 400);
  }
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) co_return ApiResult::failure(reply->errorString().toStdString(), isGet ? 0 : 400);
  if (status.toInt() != 200) co_return ApiResult::failure(RestApi::kErrorText, isGet ? 0 : status.toInt());
  const QByteArray bytes = utf8Body(reply->readAll(), reply->rawHeader("Content-Type"));
  try {
    co_return ApiResult::parse(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  } catch (const std::exception& e) {
    co_return ApiResult::failure(e.what(), 0);
  }
}

QByteArray bytesOf(const rec::Json& body) {
  return QByteArray::fromStdString(body.dump(-1, ' ', false, rec::Json::error_handler_t::replace));
}

std::string service(std::string_view step) { return cash_register_api::baseUrl() + "/api/service/" + std::string(step); }

QCoro::Task<ApiResult> getStep(std::string url, QObject* context) {
  co_return co_await exchange(Method::Get, std::move(url), std::nullopt, context, true);
}

QCoro::Task<ApiResult> postStep(std::string url, rec::Json body, QObject* context) {
  co_return co_await exchange(Method::Post, std::move(url), bytesOf(body), context, context != nullptr);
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
  co_return co_await getStep(service("CashRegisterIdleStatus"), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterHeader(cash_register_Header header, QObject* context) {
  co_return co_await postStep(service("CashRegisterHeader"), header.toJson(), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterProductItem(std::vector<cash_register_Items> items,
                                                                  QObject* context) {
  rec::Json list = rec::Json::array();
  for (const auto& i : items) list.push_back(i.toJson());
  co_return co_await exchange(Method::Post, service("CashRegisterProductItem"), bytesOf(list), context, true);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterPaymentItem(cash_register_PaymentItems item, QObject* context) {
  co_return co_await postStep(service("CashRegisterPaymentItem"), item.toJson(), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterCloseReceipt(cash_register_remarks remarks, QObject* context) {
  co_return co_await postStep(service("CashRegisterCloseReceipt"), remarks.toJson(), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterVoidReceipt(std::string orderId, QObject* context) {
  co_return co_await getStep(service("CashRegisterVoidReceipt") + "?order_id=" + queryValue(orderId), context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterCancelPaymentItem(int paymentIndex, std::string orderId,
                                                                        QObject* context) {
  co_return co_await getStep(service("CashRegisterCancelPaymentItem") + "?paymentSequenceNo=" +
                                 queryValue(std::to_string(paymentIndex)) + "&order_id=" + queryValue(orderId),
                             context);
}

QCoro::Task<ApiResult> cash_register_api::CashRegisterReloadTransaction(int paymentIndex, QObject* context) {
  co_return co_await getStep(
      service("CashRegisterReloadTransaction") + "?paymentIndex=" + queryValue(std::to_string(paymentIndex)), context);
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
  co_return co_await exchange(Method::Post, billPrintUrl(), bytesOf(document), nullptr, false);
}

// ---- reading the answers

bool cash_register_api::idleForNewReceipt(const ApiResult& idle) {
  return idle.result && idle.result->find("true") != std::string::npos;
}

bool cash_register_api::receiptOpen(const ApiResult& idle) { return idle.result && *idle.result == "false"; }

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
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

std::optional<TransactionReload> cash_register_api::transactionReload(const ApiResult& reload) {
  if (!reload.result) return std::nullopt;
  try {
    return rec::read<TransactionReload>(*reload.result);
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

quint16 cash_register_api::port() { return portSetting(); }
void cash_register_api::setPort(quint16 port) { portSetting() = port ? port : kDefaultPort; }

std::string cash_register_api::baseUrl() { return "http://127.0.0.1:" + std::to_string(port()); }

std::string cash_register_api::billPrintUrl() {
  return "http://localhost:" + std::to_string(port()) + "/api/Service/billprint";
}

bool cash_register_api::sendsAuthorization() {
  SettingsStore* store = SettingsStore::tryInstance();
  return store && store->getBool(kAuthorizationSetting).value_or(false);
}

std::string cash_register_api::queryValue(std::string_view value) { return fiscal_paths::queryValue(value); }
