// Client of the local fiscal-register bridge: a side program on this terminal
// that drives the wired cash register and serves HTTP on the loopback
// interface (127.0.0.1:9000). One operation per receipt step, the pairing,
// parameter, report and last-receipt endpoints of the cash-register page, and
// the e-bill print.
//
// The receipt as the bridge sees it: the idle status answers true while no
// receipt is open; the header opens one for a check and answers its numbers;
// the product items add every line at once; each payment item adds one
// payment and answers its index on the receipt; the close prints the footer
// lines and ends the receipt. The payment index travels through the back
// office as the payment's `cashregister_index` and comes back here to cancel
// that payment or to ask for the next one.
//
// Every call completes with an ApiResult and never with an error:
//   - no bridge, a refused connection or no answer within the step's limit
//     (quickTimeout() for the steps the register answers at once, else
//     RestApi::externalTimeout(), 200 s): one message with the failure's
//     text, status 0 for a GET and 400 for a POST, and `unanswered` set (as
//     for the next two cases: the step may or may not have been done);
//   - an HTTP status other than 200: "Bir Hata oluştu lütfen tekrar
//     deneyiniz", status 0 for a GET and the HTTP status for a POST;
//   - a body that is not an envelope (which must hold "recordCount" and
//     "status"): the decoding error's text;
//   - a step the bridge refused: its envelope, whose first message callers show.
// Nothing is retried. While a call runs the loading overlay covers the page of
// `context` (GETs and the item list show it even without a context; the bill
// print shows none).
//
// Headers: "Content-type" and "Accept" "application/json". The back office's
// credential never goes to the bridge: the setting
// "cash_register_bridge_authorization" (off unless set to true) adds
// "Authorization: basic <credential>" to the GETs for a bridge that wants it.
// Every query value is percent-encoded.
//
// The class has no state; make one per call:
//   ApiResult idle = co_await cash_register_api().CashRegisterIdleStatus(this);
#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Data/RestApi.h"
#include "Models/ApiResult.h"
#include "Models/CashRegister/CashRegisterEntities.h"
#include "Models/EDocument/invoice_line.h"
#include "platform/json/Record.h"

class cash_register_api {
 public:
  static constexpr quint16 kDefaultPort = 9000;
  // The settings key that lets the bridge's GETs carry the session credential.
  static constexpr const char* kAuthorizationSetting = RestApi::kLoopbackAuthorizationSetting;
  // The first message of a card payment the register took too long over.
  static constexpr const char* kDeviceTookTooLong = "[61443]";
  // The register's payment type of a cash line.
  static constexpr int kCashPaymentType = 1;

  // ---- receipt steps
  // GET /api/service/CashRegisterIdleStatus; result: JSON true while no receipt is open.
  QCoro::Task<ApiResult> CashRegisterIdleStatus(QObject* context);
  // POST /api/service/CashRegisterHeader; result: a cashregister_sale_info.
  QCoro::Task<ApiResult> CashRegisterHeader(cash_register_Header header, QObject* context);
  // POST /api/service/CashRegisterProductItem with the items as one JSON array ("[]" for none).
  QCoro::Task<ApiResult> CashRegisterProductItem(std::vector<cash_register_Items> items, QObject* context);
  // POST /api/service/CashRegisterPaymentItem; result: the payment index (JSON
  // integer). A cash line waits quickTimeout(), any other the long limit.
  QCoro::Task<ApiResult> CashRegisterPaymentItem(cash_register_PaymentItems item, QObject* context);
  // POST /api/service/CashRegisterCloseReceipt.
  QCoro::Task<ApiResult> CashRegisterCloseReceipt(cash_register_remarks remarks, QObject* context);
  // GET /api/service/CashRegisterVoidReceipt?order_id=<order id>
  QCoro::Task<ApiResult> CashRegisterVoidReceipt(std::string orderId, QObject* context);
  // GET /api/service/CashRegisterCancelPaymentItem?paymentSequenceNo=<index>&order_id=<order id>
  QCoro::Task<ApiResult> CashRegisterCancelPaymentItem(int paymentIndex, std::string orderId,
                                                       QObject* context);
  // GET /api/service/CashRegisterReloadTransaction?paymentIndex=<index>; result: a TransactionReload.
  QCoro::Task<ApiResult> CashRegisterReloadTransaction(int paymentIndex, QObject* context);

  // ---- the cash-register page (only the messages of the answers count)
  // POST /api/service/CashRegisterConnection
  QCoro::Task<ApiResult> CashRegisterConnection(cash_register_Connection connection, QObject* context);
  // GET /api/service/CashRegisterDisConnection
  QCoro::Task<ApiResult> CashRegisterDisConnection(QObject* context);
  // GET /api/service/CashRegisterUpdateParameter
  QCoro::Task<ApiResult> CashRegisterUpdateParameter(QObject* context);
  // GET /api/service/CashRegisterXReport
  QCoro::Task<ApiResult> CashRegisterXReport(QObject* context);
  // GET /api/service/CashRegisterZReport
  QCoro::Task<ApiResult> CashRegisterZReport(QObject* context);
  // GET /api/service/CashRegisterCloseLastReceipt
  QCoro::Task<ApiResult> CashRegisterCloseLastReceipt(QObject* context);
  // GET /api/service/CashRegisterVoidLastReceipt
  QCoro::Task<ApiResult> CashRegisterVoidLastReceipt(QObject* context);

  // ---- e-bill print: POST http://localhost:<port>/api/Service/billprint with
  // the e-document as its body, without overlay. No messages: printed.
  QCoro::Task<ApiResult> billprint(rec::Json document);

  // ---- reading the answers
  // Whether the idle status lets a payment open a new receipt: its result
  // text contains "true" (a JSON string "true" counts too).
  static bool idleForNewReceipt(const ApiResult& idle);
  // Whether the idle status reports an open receipt: its result text is
  // exactly false (a JSON string "false" does not count).
  static bool receiptOpen(const ApiResult& idle);
  // The header's receipt numbers; none when the result is missing or not a
  // cashregister_sale_info.
  static std::optional<cashregister_sale_info> saleInfo(const ApiResult& header);
  // The payment item's index; none unless the result is a JSON integer of 0
  // or more (a receipt has no line below 0).
  static std::optional<int> paymentIndex(const ApiResult& payment);
  // The reloaded transaction; none when the result is missing, unreadable or
  // names a receipt index below 0.
  static std::optional<TransactionReload> transactionReload(const ApiResult& reload);
  // Whether a failed payment item is the register's time-out ("[61443]").
  static bool deviceTookTooLong(const ApiResult& payment);

  // The product items of a receipt from the back office's receipt lines, in
  // order: quantity rounded up to a whole number (1.5 → 2, 0.5 → 1), price =
  // line amount / that quantity, department and VAT rate from the line,
  // product id the stock code read as a decimal integer. A line whose stock
  // code is not a decimal integer, or whose quantity rounds to 0 or does not
  // fit, gives no items and the reason in `error`.
  struct ReceiptItems {
    std::vector<cash_register_Items> items;
    std::string error;  // "" when every line converted
    bool ok() const { return error.empty(); }
  };
  static ReceiptItems receiptItems(const std::vector<invoice_line>& lines, const std::string& orderId);

  // ---- how long the steps wait
  // The steps the register answers at once (idle status, void, cancel of a
  // payment line, transaction reload, a cash line) wait at most this long (15 s, never
  // more than RestApi::externalTimeout()); the others, which wait for the
  // printer or a card, RestApi::externalTimeout() (200 s).
  static std::chrono::milliseconds quickTimeout();
  static void setQuickTimeout(std::chrono::milliseconds limit);

  // ---- where the bridge listens
  static quint16 port();
  // Moves the bridge's port (tests); 0 restores 9000.
  static void setPort(quint16 port);
  // "http://127.0.0.1:<port>"
  static std::string baseUrl();
  // "http://localhost:<port>/api/Service/billprint"
  static std::string billPrintUrl();
  // Whether the GETs carry the session credential (the setting above).
  static bool sendsAuthorization();

  // A query value, percent-encoded (every byte but A-Z a-z 0-9 - . _ ~).
  static std::string queryValue(std::string_view value);
};
