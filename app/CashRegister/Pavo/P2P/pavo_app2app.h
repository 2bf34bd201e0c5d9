// The client of the Pavo payment terminal. The terminal's payment application
// is driven through app-to-app intents, and only on the terminal whose user
// holds the register (the user's guid equals the register's userGuid); every
// other terminal relays its requests through the back office, which hands them
// on to the holder as hub messages.
//
// The client keeps no state between calls: build one per call with the
// session values it needs and, on a page, the screen it reports on.
//
//   PavoSession s = PavoSession::of(userrole, appVersion);
//   saleresponse r = co_await pavo_app2app(s, &screen).sales(check, total, items, customer, info,
//   type, 50.0);
//
// Every operation ends with the error of the intent transport (IntentError,
// IntentTimeout; texts in Turkish) when one occurs; nothing is recorded then.
//
// An answer counts for a request only when its action is the request's
// result action, its fields read as the operation's types, and it names no
// other sale than the request's (the check's id is the sale's SaleNumber and
// OrderNo on the terminal); a payment's answer must also name a reference
// that is neither taken nor held by the check, and list this amount when it
// lists amounts. Any other answer is logged and dropped, and the wait goes
// on. A payment that timed out listens only for answers that name its own
// sale; its late success goes to its own check.
#pragma once

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CashRegister/Pavo/models/payment.h"
#include "CashRegister/Pavo/models/response/BaseResponse.h"
#include "CashRegister/Pavo/models/response/cancel_sale.h"
#include "CashRegister/Pavo/models/response/payment_result.h"
#include "CashRegister/Pavo/models/response/sale_result.h"
#include "CashRegister/Pavo/models/response/saleresponse.h"
#include "CashRegister/Pavo/models/response/turmob_result.h"
#include "CashRegister/Pavo/models/sales.h"
#include "Enums/ProcessTypes.h"
#include "Models/ApiResult.h"
#include "Models/CashRegister/CashRegister.h"
#include "Models/Checks.h"
#include "Models/Customers.h"
#include "Models/Payment/PaymentTypes.h"
#include "Models/TableInfo.h"
#include "platform/intents/Intent.h"
#include "platform/text/Guid.h"

struct AuthenticatedUser;
class QObject;

// The body of a text message to a user.
struct instantmessaging {
  std::string message;

  rec::Json toJson() const { return rec::Json{{"message", message}}; }
};

// The session values the terminal operations read.
struct PavoSession {
  std::int64_t userId = 0;
  std::string userGuid;
  std::int64_t companyID = 0;
  std::int64_t languageID = 0;
  std::int64_t cashRegisterId = 0;  // the user's cash_Register_ID
  CashRegister cashRegister;        // the user's register
  std::string appVersion;           // sent to the terminal as "RefererAppVersion"

  static PavoSession of(const AuthenticatedUser& user, std::string appVersion);

  // The register is a Pavo terminal ("p2p").
  bool isPavoRegister() const { return cashRegister.connectionType == "p2p"; }
  // This terminal's user holds the Pavo register: only then are intents sent.
  bool holdsRegister() const {
    return isPavoRegister() && guid::sameNonEmpty(userGuid, cashRegister.userGuid);
  }
  // A request whose requester is this terminal's own user.
  bool isLocal(const TableInfo& info) const {
    return guid::same(info.cashRegisterDemandingUserGuid, userGuid);
  }
};

// A payment recorded against the check, as the cashier page lists it: what
// the cancel needs to delete it and mark it.
struct PavoRecordedPayment {
  std::int64_t id = 0;
  std::string refCode;      // the terminal's reference; empty when not taken there
  std::int64_t status = 0;  // -1 once deleted
  double amount = 0;
};

// The references of the payments taken from the terminal: an answer that
// names one again is a duplicate and pays nothing. The process keeps one set
// (pavo_app2app::setTakenReferences); the default holds them in memory only,
// a durable one (a payment journal) keeps them across restarts.
class PavoTakenReferences {
 public:
  virtual ~PavoTakenReferences() = default;
  virtual bool contains(const std::string& refCode) = 0;
  virtual void insert(const std::string& refCode) = 0;
};

// The default set: this process's memory.
class InMemoryPavoTakenReferences final : public PavoTakenReferences {
 public:
  bool contains(const std::string& refCode) override;
  void insert(const std::string& refCode) override;

 private:
  std::vector<std::string> refs_;
};

// A payment success that came after its request stopped waiting: the sale it
// named (its own check, never another's) and what to record.
struct PavoLateSuccess {
  std::string orderNo;  // the sale the answer named: the check's id as text
  TableInfo info;       // the request's check (its checksId is orderNo's)
  PaymentTypes type;
  double amount = 0;
  saleresponse sale;  // refCode, invoiceNo, documentNo; isSuccess true
};

// One sale as the terminal holds it, read with the state queries.
struct PavoSaleState {
  bool found = false;  // the terminal answered with the sale (ErrorCode -1)
  int errorCode = -1;  // the last query's code
  std::string message;
  std::vector<sale_result::PaymentInformations> payments;  // every added payment, in order
  std::string invoiceNo;                                   // the first fiscal document's
  std::string documentNo;

  // The payment with this reference that the terminal took (state 2).
  std::optional<sale_result::PaymentInformations> taken(const std::string& refCode) const;
};

enum class PavoIcon { Info, Warning };

// What the operations show on this terminal; a page provides it.
class PavoScreen {
 public:
  virtual ~PavoScreen() = default;
  // A message dialog; completes when it is closed.
  virtual QCoro::Task<> messageDialog(std::string text, PavoIcon icon) = 0;
  // The two-second notice at the bottom of the page (green information icon).
  virtual void notice(std::string text) = 0;
  // The page the REST client shows its loading overlay over.
  virtual QObject* context() { return nullptr; }
};

namespace pavo {

inline constexpr const char* kActionPrefix = "pavopay.intent.action.";
inline constexpr const char* kStartSale = "pavopay.intent.action.start.sale.with.items";
inline constexpr const char* kAddPayment = "pavopay.intent.action.add.payment.and.finalize.sale";
inline constexpr const char* kCheckPendingSale = "pavopay.intent.action.check.pending.sale";
inline constexpr const char* kCompletedSale = "pavopay.intent.action.completed.sale";
inline constexpr const char* kAbandonSuspendedSale = "pavopay.intent.action.abandon.suspended.sale";
inline constexpr const char* kCancelSale = "pavopay.intent.action.cancel.sale";
inline constexpr const char* kPerformBatchEod = "pavopay.intent.action.perform.batch.eod";
inline constexpr const char* kGetTurmobInfo = "pavopay.intent.action.get.turmob.info";
inline constexpr const char* kResultSuffix = ".result";
// The terminal's payment application.
inline constexpr const char* kPaymentApplication = "tr.com.pavo.pavopay";

inline constexpr const char* kRefererApp = "Kestrun POS";
inline constexpr const char* kAnonymousTaxNumber = "11111111111";
inline constexpr const char* kDiscountRefCode = "PAVO-CIHAZDAN-INDIRIM";
inline constexpr const char* kSaleStartedSuffix = " NOLU SATIŞ YAZARKASADA BAŞLATILDI.";
inline constexpr const char* kDiscountAfterPayment =
    "İndirim yazarkasaya bir ödeme gönderildikten sonra yapılamaz.";
inline constexpr const char* kUndefinedPaymentType = "Ödeme Tipi Tanımsız.";
inline constexpr const char* kSaleNotFound = "Sipariş bulunamadı.";
inline constexpr const char* kDeleteNotSupported =
    "Ödeme silmeyi desteklememektedir Fiş iptal yaparak ödeme iptali yapabilirsiniz.";
inline constexpr const char* kRelayNotSent = "İstek yazarkasaya iletilemedi.";
inline constexpr const char* kNoAnswerInTime = "Ödeme cihazı zamanında cevap vermedi";
inline constexpr const char* kUnreadableAnswer = "Ödeme cihazından okunamayan bir yanıt geldi.";
inline constexpr const char* kPaymentUnsettled =
    "Ödeme cihazından cevap alınamadı, ödeme kaydedilmedi. Cihaz ödemeyi sonradan onaylarsa ödeme adisyona "
    "kendiliğinden kaydedilir; emin olmak için Fiş Çağır ile cihazdaki ödemeleri çağırabilirsiniz.";

// References of payments this process has taken from the terminal (through
// the installed PavoTakenReferences): an answer that names one again is a
// duplicate and pays nothing.
bool referenceTaken(const std::string& refCode);
void takeReference(const std::string& refCode);
// Tests: forgets every taken reference (a new in-memory set is installed).
void forgetTakenReferences();

// Whether the extras of an add-payment answer can be the answer to a request
// paying `amount`: its Data reads as a JSON object (or is absent), its
// payment lines (when it lists them) hold that amount, and its last added
// payment's reference (when it names one) is neither taken nor in `heldRefs`.
bool answersPayment(const std::optional<rec::Json>& extras, double amount);
bool answersPayment(const std::optional<rec::Json>& extras, double amount,
                    const std::vector<std::string>& heldRefs);

// Which sale an answer's Data names ("SaleNumber", else "OrderNo").
enum class SaleNamed { None, This, Other };
SaleNamed saleNamedBy(const std::optional<rec::Json>& extras, const std::string& orderNo);
// An answer that names another sale is not this request's.
inline bool answersSale(const std::optional<rec::Json>& extras, const std::string& orderNo) {
  return saleNamedBy(extras, orderNo) != SaleNamed::Other;
}

// The relay kinds that travel over "/api/payment/<kind>/p2p_communication".
bool isRelayKind(std::string_view kind);
// A GUID in its usual text form (8-4-4-4-12 hexadecimal digits, braces not
// allowed).
bool isGuid(std::string_view text);

// Two amounts of money that are the same to the cent.
bool sameCent(double a, double b);

// The terminal's mediator for a payment type, in the sale's order of tests;
// 0 when the type has none.
int mediatorFor(const PaymentTypes& type, bool isVendorCollect);
// The payment type of a payment the terminal took, by its mediator id (the
// recall's own table, not the reverse of mediatorFor).
int paymentTypeForMediator(int paymentMediatorId, bool isVendorCollect);

// Whether a relayed hub request is for this terminal: payment, cancel and
// recall requests (21, 24, 25) only when this user holds the Pavo register
// and the request names this user as the holder; the end of day (26) only
// when this user holds a Pavo register. Any other type: false.
bool acceptsRelayedRequest(ProcessTypes type, const TableInfo& info, const PavoSession& session);

}  // namespace pavo

// A request the terminal did not answer within its limit.
class IntentTimeout final : public IntentError {
 public:
  using IntentError::IntentError;
};

// An answer whose fields do not read as the operation's types (the detail
// goes to the console; the text says what happened, in Turkish).
class UnreadableAnswer final : public IntentError {
 public:
  using IntentError::IntentError;
};

class pavo_app2app {
 public:
  // Which received result intents answer a request (empty: any with the
  // result action that the reader can read).
  using AnswerMatcher = std::function<bool(const Intent&)>;
  // Gets each answer (result action) that comes after the request's limit
  // had passed and that the reader can read; true ends the late listening.
  using LateAnswer = std::function<bool(const Intent&)>;
  // Gets a payment success that came after its request stopped waiting.
  using LateSuccessHandler = std::function<void(const PavoLateSuccess&)>;
  // Why an answer cannot be read (nullopt: it can).
  using Readability = std::function<std::optional<std::string>(const Intent&)>;

  // How long a request waits for its answer: the payment step and the end of
  // day (the device waits for a card, prints) 180 s, the others 60 s.
  static std::chrono::milliseconds timeLimit(std::string_view action);
  // Tests: moves both limits.
  static void setTimeLimits(std::chrono::milliseconds payment, std::chrono::milliseconds other);

  explicit pavo_app2app(PavoSession session, PavoScreen* screen = nullptr, IntentChannel* channel = nullptr);

  // The process's set of taken references (nullptr: a new in-memory one).
  static void setTakenReferences(std::shared_ptr<PavoTakenReferences> store);
  static std::shared_ptr<PavoTakenReferences> takenReferences();

  // Where this client's late payment successes go (a payment started by
  // sales or p2p_completeSale after this call). Without one they are
  // recorded with recordTaken on the check of their own request.
  void onLateSuccess(LateSuccessHandler handler) { lateSuccess_ = std::move(handler); }

  // ---- transport
  // One request intent out (flag new task, type "application/json", one text
  // extra `extraKey` holding the payload's JSON text), then the first
  // received intent whose action is `resultAction`, that `reader` can read
  // and that `accept` takes for this request's answer (others are logged and
  // dropped), read with `reader` from its extras. Fails with IntentTimeout
  // when no answer came within timeLimit(action) (its text says so when an
  // unreadable answer was dropped; a `late` handler then gets the answer if
  // it still comes), with IntentError when the platform cannot send or the
  // stream reports an error.
  template <class R>
  QCoro::Task<R> sendIntentAndGetResult(std::string action, std::string resultAction,
                                        std::function<R(const std::optional<rec::Json>&)> reader,
                                        std::string extraKey, rec::Json payload, AnswerMatcher accept = {},
                                        LateAnswer late = {}) {
    Readability readable = [reader](const Intent& i) -> std::optional<std::string> {
      try {
        reader(i.extras);
      } catch (const std::exception& e) {
        return std::string(e.what());
      }
      return std::nullopt;
    };
    Intent answer =
        co_await exchange(std::move(action), std::move(resultAction), std::move(extraKey), std::move(payload),
                          std::move(readable), std::move(accept), std::move(late));
    try {
      co_return reader(answer.extras);
    } catch (const std::exception& e) {
      throw unreadable(answer, e.what());
    }
  }
  // The same, reading the envelope with data model T; the result action is
  // the action followed by ".result".
  template <class T>
  QCoro::Task<BaseResponse<T>> request(std::string action, rec::Json payload, std::string extraKey = "Sale",
                                       AnswerMatcher accept = {}, LateAnswer late = {}) {
    std::string resultAction = action + pavo::kResultSuffix;
    co_return co_await sendIntentAndGetResult<BaseResponse<T>>(
        std::move(action), std::move(resultAction), &BaseResponse<T>::fromExtras, std::move(extraKey),
        std::move(payload), std::move(accept), std::move(late));
  }

  // ---- relay
  // A relay kind: PUT of the TableInfo to "/api/payment/<kind>/p2p_communication"
  // and its answer. Kind "message": PUT of an `instantmessaging` with `message`
  // to "/api/instantmessaging/<requester GUID>/sent_message", not waited for
  // (answers an empty ApiResult at once); a requester GUID that is no GUID
  // sends nothing. "payment_request" shows the sale-started notice only when
  // the back office accepted the relay, else its first validation value.
  QCoro::Task<ApiResult> communication(std::string kind, TableInfo info, std::string message = {});

  // ---- sale
  // `heldRefs`: the references of the payments the check already holds (a
  // state query never takes one of them for this payment).
  //
  // A payment step the terminal leaves unanswered past its limit: the
  // terminal is asked for the sale's state; a taken payment of this amount
  // that nobody holds yet is this payment. Otherwise nothing is recorded now
  // (kPaymentUnsettled is told), and should the terminal's success still come
  // (an answer that names this sale) it goes to the onLateSuccess handler,
  // by default recordTaken on the check of `info`.
  QCoro::Task<saleresponse> sales(const Checks& check, double totalAmount,
                                  const std::vector<OrdersItem>& ordersItem, Customers& customer,
                                  TableInfo info, PaymentTypes type, double amount,
                                  std::vector<std::string> heldRefs = {});
  QCoro::Task<common_sale_complate_result> p2p_completeSale(SaleModel sale, bool isVendorCollect,
                                                            PaymentTypes type, bool local, double amount,
                                                            TableInfo info,
                                                            std::vector<std::string> heldRefs = {});
  // Records on the check of `info` a payment the terminal took after the page
  // that asked for it stopped waiting (or closed): POST "/api/Cashier/pay"
  // with the payment's values as the cashier page would send them, then
  // "payment_reload" to the requester so that an open page shows it. A
  // refusal goes to the requester as a message (and the console). True when
  // recorded.
  QCoro::Task<bool> recordTaken(TableInfo info, PaymentTypes type, double amount, saleresponse sale,
                                std::string customerName = {});

  // ---- recall, cancel, end of day, lookup
  // The two state queries; an answer that names another sale is dropped.
  QCoro::Task<BaseResponse<sale_result_data>> sale_info(std::string checkId);
  QCoro::Task<BaseResponse<sale_result_data>> sale_complate_info(std::string checkId);
  // The state of the check's sale on the terminal: the pending sale, else the
  // completed one. Ask it before a new payment of a check whose earlier
  // payment may have been taken unseen.
  QCoro::Task<PavoSaleState> saleState(std::string orderNo);
  // A taken payment (state 2) of `amount` on the check's sale whose
  // reference is neither taken nor in `heldRefs`; it is then taken. Nothing
  // when the terminal holds none or cannot be read.
  QCoro::Task<std::optional<saleresponse>> takenPayment(std::string orderNo, double amount,
                                                        std::vector<std::string> heldRefs);
  // Posts what the terminal took for the check and the check does not hold
  // yet: each taken payment and each discount of the sale is compared with
  // `held` (the check's recorded payments) by reference and amount, one
  // recorded payment answering for one entry; a recall right after another
  // posts nothing.
  QCoro::Task<void> odemeleri_gericagir(std::string checkId, TableInfo info, bool isVendorCollect,
                                        std::vector<PavoRecordedPayment> held = {});
  QCoro::Task<bool> sale_cancel(std::string checkId, std::vector<PavoRecordedPayment>& payments, bool local,
                                TableInfo info);
  QCoro::Task<bool> remove_payment();
  // A failed end of day is shown here, or sent to `demandingUserGuid` when
  // another user asked for it.
  QCoro::Task<BaseResponse<turmob_result_data>> PerformBatchEod(bool print,
                                                                std::string demandingUserGuid = {});
  QCoro::Task<BaseResponse<turmob_result_data>> turmob(std::string tckn, std::string vkn);

  // The sale request of a check (steps before any intent): lines, service
  // fee, discount, note and the customer party as the customer stands.
  SaleModel buildSale(const Checks& check, double totalAmount, const std::vector<OrdersItem>& ordersItem,
                      const PaymentTypes& type, double amount) const;

 private:
  QCoro::Task<Intent> exchange(std::string action, std::string resultAction, std::string extraKey,
                               rec::Json payload, Readability readable, AnswerMatcher accept,
                               LateAnswer late);
  static UnreadableAnswer unreadable(const Intent& answer, const std::string& detail);
  // The state of the check's sale on the terminal: a taken payment (state 2)
  // of `amount` whose reference is neither taken nor in `heldRefs`.
  QCoro::Task<std::optional<common_sale_complate_result>> settledPayment(std::string orderNo, double amount,
                                                                         std::vector<std::string> heldRefs);
  // A local request's text in a dialog, any other's relayed as a "message".
  QCoro::Task<void> report(bool local, const TableInfo& info, std::string text, PavoIcon icon);
  rec::Json cancelRequest(int variant, const std::string& checkId, const std::string& saleNumber) const;

  PavoSession session_;
  PavoScreen* screen_ = nullptr;
  IntentChannel* channel_ = nullptr;
  LateSuccessHandler lateSuccess_;
};
