/*
 * Runs card-terminal operations (sale, state query, recall, cancel, end of day) by sending intents
 * to a payment application and waiting for the answers, then brings the back office in line with
 * what the device reports. Requests go through exchange, which matches each answer to its request
 * and bounds the wait. A sale is started first, then paid; a payment left unanswered is looked up
 * in the device's own state, while a late answer may still be recorded. The process-wide store of
 * taken references, shared by these paths, keeps one device payment from being counted twice.
 * Problems go through report, to the local screen or to the requesting station.
 */
#include "CashRegister/Pavo/P2P/pavo_app2app.h"

#include <QString>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <coroutine>
#include <memory>
#include <regex>

#include "Data/RestApi.h"
#include "Models/AuthenticatedUser.h"
#include "Models/DeletePaymentParameter.h"
#include "Session/Startup.h"

// ---- session ------------------------------------------------------------------------------

PavoSession PavoSession::of(const AuthenticatedUser& u, std::string appVersion) {
  PavoSession s;
  s.userId = u.user.id;
  s.userGuid = u.user.guid;
  s.companyID = u.user.companyID;
  s.languageID = u.user.languageID;
  s.cashRegisterId = u.user.cash_Register_ID;
  s.cashRegister = u.cashRegister;
  s.appVersion = std::move(appVersion);
  return s;
}

// ---- rules --------------------------------------------------------------------------------

namespace pavo {

// The kind becomes part of the request path in communication, so only these fixed words pass.
// "message" is absent because communication handles it before it asks here.
bool isRelayKind(std::string_view kind) {
  for (std::string_view k : {"payment_request", "invoice_cancel", "payment_transaction_reload", "z_report",
                             "payment_reload", "payment_close"})
    if (kind == k) return true;
  return false;
}

// Accepts only the plain 8-4-4-4-12 hexadecimal form, without braces or surrounding spaces,
// because regex_match must cover the whole text. The pattern is static so that it is compiled
// once.
bool isGuid(std::string_view text) {
  static const std::regex pattern(
      "^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$");
  return std::regex_match(text.begin(), text.end(), pattern);
}

bool sameCent(double a, double b) {
  return std::llround(a * 100.0) == std::llround(b * 100.0);
}

// Gives 0 for a payment type that cannot be sent as a payment line; p2p_completeSale then tells
// the user and stops before kAddPayment. Type 2 goes to 2 unless its bankID is 23, which gives 14;
// type 4 gives 14 for a vendor-collected check and 27 otherwise.
int mediatorFor(const PaymentTypes& type, bool isVendorCollect) {
  switch (type.paymentTypeID) {
    case 1:
      return 1;
    case 2:
      return type.bankID != 23 ? 2 : 14;
    case 5:
      return 28;
    case 4:
      return isVendorCollect ? 14 : 27;
    default:
      return 0;
  }
}

int paymentTypeForMediator(int id, bool isVendorCollect) {
  switch (id) {
    case 1:
      return 1;
    case 2:
      return 2;
    case 5:
      return 28;
    case 27:
      return isVendorCollect ? 0 : 4;
    case 204:
      return 1051;
    default:
      return 0;
  }
}

// Payment, cancel and reload requests must name this session's user as the register's holder, so
// of several stations receiving the same request only the addressed one acts. A Z report needs
// only a session that holds a register. Every other process type is refused.
bool acceptsRelayedRequest(ProcessTypes type, const TableInfo& info, const PavoSession& session) {
  switch (type) {
    case ProcessTypes::P2PPaymentRequest:
    case ProcessTypes::P2PInvoiceCancel:
    case ProcessTypes::P2PPaymentReloadTransaction:
      return session.holdsRegister() && guid::same(info.cashRegisterUserGuid, session.userGuid);
    case ProcessTypes::P2PZReport:
      return session.holdsRegister();
    default:
      return false;
  }
}

}  // namespace pavo

// ---- transport ----------------------------------------------------------------------------

namespace {

// One open wait for a result intent; the listener finishes it. A wait that
// ran past its limit with a late handler keeps listening (it keeps itself
// alive) until its answer comes and goes to that handler.
struct IntentWait {
  // Set exactly once, by finish or expire, whichever comes first; the other one then returns
  // without effect. In late mode it stays true, which is why the listener tests lateMode beside
  // it.
  bool done = false;
  bool lateMode = false;
  std::optional<Intent> intent;
  std::optional<std::string> error;
  bool timedOut = false;
  bool droppedUnreadable = false;  // an answer of this action could not be read
  std::coroutine_handle<> waiter;
  IntentChannel* channel = nullptr;
  int listenerId = 0;
  pavo_app2app::Readability readable;
  pavo_app2app::AnswerMatcher accept;
  pavo_app2app::LateAnswer late;
  std::shared_ptr<IntentWait> keepAlive;

  // Ends the wait with an answer or with a stream error. The listening is dropped before the
  // coroutine resumes, so whatever the resumed code does next no longer meets this listener. The
  // handle is exchanged for an empty one, so it can be resumed only once; it is empty when the
  // result comes before anybody waits.
  void finish(std::optional<Intent> got, std::optional<std::string> err) {
    if (done) return;
    done = true;
    intent = std::move(got);
    error = std::move(err);
    channel->unlisten(listenerId);  // the listening ends with the wait
    if (auto h = std::exchange(waiter, {})) h.resume();
  }

  // The limit passed: the waiter gets the time-out; the answer, should it
  // still come, goes to the late handler.
  void expire(std::shared_ptr<IntentWait> self, std::string text) {
    // An answer may have won while the timer was pending; then the wait is over and the time-out
    // must not overwrite its result.
    if (done) return;
    done = true;
    timedOut = true;
    error = std::move(text);
    // With a late handler the wait stores a shared pointer to itself, because the coroutine that
    // owned it is about to resume and leave. That cycle is broken only by endLate, so a handler
    // that keeps returning false keeps the wait listening.
    if (late) {
      lateMode = true;
      keepAlive = std::move(self);
    } else {
      channel->unlisten(listenerId);
    }
    if (auto h = std::exchange(waiter, {})) h.resume();
  }

  // Ends the late listening and breaks the self-reference. No member may be touched after the
  // reset.
  void endLate() {
    lateMode = false;
    channel->unlisten(listenerId);
    keepAlive.reset();  // may free this wait: the last statement
  }
};

// Resumes without a value and never throws: the waiting coroutine looks at
// the wait afterwards (an exception thrown out of a co_await expression has
// its temporaries destroyed twice by the compiler in use, which freed a wait
// that was to outlive it).
struct IntentAwaiter {
  // A raw pointer is enough here: exchange keeps its shared pointer to the wait in its own frame
  // across the whole suspension.
  IntentWait* w;
  // An answer can arrive while the request is still being sent. The wait is then already done, and
  // suspending would leave the coroutine with nobody to resume it.
  bool await_ready() const noexcept { return w->done; }
  void await_suspend(std::coroutine_handle<> h) const noexcept { w->waiter = h; }
  void await_resume() const noexcept {}
};

// Returns a reference to the one stored limit, so setTimeLimits changes it for later requests in
// the whole process. Waits whose timer is already running keep the limit they started with.
std::chrono::milliseconds& paymentLimit() {
  static std::chrono::milliseconds limit{std::chrono::seconds(180)};
  return limit;
}

std::chrono::milliseconds& otherLimit() {
  static std::chrono::milliseconds limit{std::chrono::seconds(60)};
  return limit;
}

// References of payments this process took from the terminal (answered to a
// sale, found by a state query or a recall): an answer naming one again is a
// duplicate.
std::shared_ptr<PavoTakenReferences>& takenStore() {
  // Process-wide, and handed out by reference so that setTakenReferences and forgetTakenReferences
  // can swap the whole store. All pavo_app2app objects therefore see the same references.
  static std::shared_ptr<PavoTakenReferences> store = std::make_shared<InMemoryPavoTakenReferences>();
  return store;
}

// The Data object of an answer; nullopt when it has none or it is not a
// JSON object. `readable` is false when a Data is there but is not one.
std::optional<rec::Json> dataOf(const std::optional<rec::Json>& extras, bool* readable = nullptr) {
  // Data is expected as a string holding JSON text, so it is parsed a second time. A missing Data,
  // a null or the text "null" counts as no data and stays readable. A bare number, broken JSON, or
  // valid JSON that is no object, such as "[1]", gives nullopt with readable set to false.
  if (readable) *readable = true;
  if (!extras || !extras->is_object()) return std::nullopt;
  auto data = extras->find("Data");
  if (data == extras->end() || data->is_null()) return std::nullopt;
  if (!data->is_string()) {
    if (readable) *readable = false;
    return std::nullopt;
  }
  if (data->get_ref<const std::string&>() == "null") return std::nullopt;
  rec::Json d;
  try {
    d = rec::Json::parse(data->get<std::string>());
  } catch (const std::exception&) {
    if (readable) *readable = false;
    return std::nullopt;
  }
  if (!d.is_object()) {
    if (readable) *readable = false;
    return std::nullopt;
  }
  return d;
}

// Whether an answer's Data names, under `key`, something else than `expected`.
bool namesOther(const std::optional<rec::Json>& extras, const char* key, const std::string& expected) {
  // Only a clear contradiction counts. A missing, null or empty value names nothing and gives
  // false, and so does a Data that cannot be read. An integer is compared as text, so 4711 agrees
  // with "4711"; a value of another kind, such as true, counts as something else.
  const std::optional<rec::Json> d = dataOf(extras);
  if (!d) return false;
  auto it = d->find(key);
  if (it == d->end() || it->is_null()) return false;
  if (it->is_number_integer()) return std::to_string(it->get<std::int64_t>()) != expected;
  if (!it->is_string()) return true;
  const std::string& named = it->get_ref<const std::string&>();
  return !named.empty() && named != expected;
}

// Whole seconds are shown as seconds and anything else as milliseconds: 180000 gives "180 sn",
// 1500 gives "1500 ms".
std::string limitText(std::chrono::milliseconds limit) {
  if (limit.count() % 1000 == 0) return std::to_string(limit.count() / 1000) + " sn";
  return std::to_string(limit.count()) + " ms";
}

// A PUT whose answer nobody waits for.
QCoro::Task<void> putDetached(rec::Json body, std::string path) {
  // The body and path are taken by value so that they live in this coroutine, as the caller drops
  // the task and goes on. The result is discarded, so a failed message is not noticed here.
  co_await RestApi().put(std::move(body), std::move(path));
}

std::string numberText(std::int64_t n) {
  return std::to_string(n);
}

std::string trimmed(const std::string& s) {
  return QString::fromStdString(s).trimmed().toStdString();
}

// Length in characters (not bytes).
qsizetype chars(const std::string& s) {
  // QString counts UTF-16 units, so "ş" counts as 1 where the UTF-8 std::string has a size of 2.
  return QString::fromStdString(s).size();
}

}  // namespace

namespace pavo {

// An empty reference is never taken: it identifies no payment, and treating it as known would make
// every answer without a reference look like a duplicate.
bool referenceTaken(const std::string& refCode) {
  return !refCode.empty() && takenStore()->contains(refCode);
}

// The discount code is left out because all discounts share it; once stored, it would mark every
// later discount as already taken.
void takeReference(const std::string& refCode) {
  if (!refCode.empty() && refCode != kDiscountRefCode && !takenStore()->contains(refCode))
    takenStore()->insert(refCode);
}

// Installs a fresh in-memory store, also in place of one given through setTakenReferences.
void forgetTakenReferences() {
  takenStore() = std::make_shared<InMemoryPavoTakenReferences>();
}

// SaleNumber is asked before OrderNo, and the first one with a value decides alone. For order
// "4711", a SaleNumber of "4712" gives Other even if OrderNo says "4711"; an empty or null
// SaleNumber leaves the decision to OrderNo. None means that neither names a sale, which the late
// handler of a payment treats as not its own.
SaleNamed saleNamedBy(const std::optional<rec::Json>& extras, const std::string& orderNo) {
  const std::optional<rec::Json> d = dataOf(extras);
  if (!d) return SaleNamed::None;
  for (const char* key : {"SaleNumber", "OrderNo"}) {
    auto it = d->find(key);
    if (it == d->end() || it->is_null()) continue;
    std::string named;
    if (it->is_string())
      named = it->get<std::string>();
    else if (it->is_number_integer())
      named = std::to_string(it->get<std::int64_t>());
    else
      return SaleNamed::Other;  // not a sale number at all: not this sale
    if (named.empty()) continue;
    return named == orderNo ? SaleNamed::This : SaleNamed::Other;
  }
  return SaleNamed::None;
}

bool answersPayment(const std::optional<rec::Json>& extras, double amount) {
  return answersPayment(extras, amount, {});
}

// Decides whether an answer can belong to a payment of this amount. It does not say that the
// payment succeeded: an answer without Data passes, so that a refusal reaches the waiting caller.
bool answersPayment(const std::optional<rec::Json>& extras, double amount,
                    const std::vector<std::string>& heldRefs) {
  // An answer without data reads as a failure: it takes no money for anyone.
  bool readable = true;
  const std::optional<rec::Json> data = dataOf(extras, &readable);
  if (!readable) return false;  // a Data that is no JSON object answers nothing
  if (!data) return true;
  const rec::Json& d = *data;
  // The amount test applies only when at least one line carries a numeric amount, and one matching
  // line is enough. For a payment of 50.00, lines of 30.00 and 20.00 reject the answer, lines of
  // 30.00 and 50.00 pass, and an empty list tests nothing.
  if (auto lines = d.find("PaymentInformations"); lines != d.end() && lines->is_array()) {
    bool listed = false;
    bool same = false;
    for (const rec::Json& line : *lines) {
      if (!line.is_object()) continue;
      auto a = line.find("Amount");
      if (a == line.end() || !a->is_number()) continue;
      listed = true;
      if (sameCent(a->get<double>(), amount)) same = true;
    }
    if (listed && !same) return false;
  }
  // Only the last added payment is looked at, the same entry from which p2p_completeSale takes its
  // reference. Earlier entries may be payments the check already holds, so their known references
  // say nothing against this answer. A missing or empty reference passes.
  if (auto added = d.find("AddedPayments"); added != d.end() && added->is_array() && !added->empty()) {
    const rec::Json& last = added->back();
    if (last.is_object()) {
      auto ref = last.find("MediatorPaymentReference");
      if (ref != last.end() && ref->is_string()) {
        const std::string& r = ref->get_ref<const std::string&>();
        if (referenceTaken(r)) return false;
        if (!r.empty() && std::find(heldRefs.begin(), heldRefs.end(), r) != heldRefs.end()) return false;
      }
    }
  }
  return true;
}

}  // namespace pavo

bool InMemoryPavoTakenReferences::contains(const std::string& refCode) {
  return std::find(refs_.begin(), refs_.end(), refCode) != refs_.end();
}

// Keeps each reference once, whatever the caller checked before.
void InMemoryPavoTakenReferences::insert(const std::string& refCode) {
  if (!contains(refCode)) refs_.push_back(refCode);
}

// Finds the payment with this reference among those with StatusId 2, the status that
// settledPayment and the recall also require. An empty refCode finds nothing, even if an entry has
// an empty reference itself.
std::optional<sale_result::PaymentInformations> PavoSaleState::taken(const std::string& refCode) const {
  for (const auto& p : payments)
    if (p.StatusId == 2 && !refCode.empty() && p.MediatorPaymentReference == refCode) return p;
  return std::nullopt;
}

// A null store is replaced by an empty in-memory one, so the code that uses the store never has to
// test for null.
void pavo_app2app::setTakenReferences(std::shared_ptr<PavoTakenReferences> store) {
  takenStore() = store ? std::move(store) : std::make_shared<InMemoryPavoTakenReferences>();
}

std::shared_ptr<PavoTakenReferences> pavo_app2app::takenReferences() {
  return takenStore();
}

// Puts the detail on the console and gives the exception only the general text. It returns the
// exception; throwing it is left to the caller.
UnreadableAnswer pavo_app2app::unreadable(const Intent& answer, const std::string& detail) {
  startup::console("pavo: an answer that cannot be read: " + answer.toString() + ": " + detail);
  return UnreadableAnswer(pavo::kUnreadableAnswer);
}

// Both pointers may be null. Without a screen, dialogs are skipped and requests carry no context;
// without a channel the current one is used.
pavo_app2app::pavo_app2app(PavoSession session, PavoScreen* screen, IntentChannel* channel)
    : session_(std::move(session)),
      screen_(screen),
      channel_(channel ? channel : &IntentChannel::current()) {}

// Payments and the end of day get the longer limit, by default 180 seconds; every other action
// gets 60.
std::chrono::milliseconds pavo_app2app::timeLimit(std::string_view action) {
  return action == pavo::kAddPayment || action == pavo::kPerformBatchEod ? paymentLimit() : otherLimit();
}

void pavo_app2app::setTimeLimits(std::chrono::milliseconds payment, std::chrono::milliseconds other) {
  paymentLimit() = payment;
  otherLimit() = other;
}

// Sends one request and waits for the first answer that is readable and accepted. It throws
// IntentTimeout when the limit passes, IntentError when the intent stream fails, and passes on
// whatever send throws. After a time-out the request may still be carried out on the device, so a
// caller must not read the time-out as a refusal.
QCoro::Task<Intent> pavo_app2app::exchange(std::string action, std::string resultAction, std::string extraKey,
                                           rec::Json payload, Readability readable, AnswerMatcher accept,
                                           LateAnswer late) {
  Intent request;
  request.action = action;
  request.flags = kIntentFlagNewTask;
  request.package = pavo::kPaymentApplication;
  request.type = "application/json";
  // The payload travels as JSON text inside the extras, under a key that depends on the operation,
  // not as a nested object.
  const std::string payloadText = payload.dump();
  rec::Json extras = rec::Json::object();
  extras[extraKey] = payloadText;
  request.extras = std::move(extras);
  // The payload holds the customer's data: the console gets its size only.
  startup::console(action + ": " + std::to_string(payloadText.size()) + " bytes under \"" + extraKey + "\"");

  IntentChannel* channel = channel_;
  auto wait = std::make_shared<IntentWait>();
  wait->channel = channel;
  wait->readable = std::move(readable);
  wait->accept = std::move(accept);
  wait->late = std::move(late);
  // The listener and the timer hold only weak pointers. Once exchange has returned, the wait is
  // freed and both find nothing to do, unless late mode keeps it alive.
  std::weak_ptr<IntentWait> weak = wait;
  // Listening starts before the request is sent, so that an answer coming during the send is not
  // missed. The lambda captures no this, because in late mode it can run after the object that
  // sent the request is gone.
  wait->listenerId = channel->listen([weak, resultAction, action](const IntentEvent& e) {
    auto w = weak.lock();
    if (!w || (w->done && !w->lateMode)) return;
    // A failing stream concerns every open wait, whatever its action, so this comes before the
    // action is compared. A late wait has no coroutine left to tell and simply ends.
    if (e.error) {
      if (w->lateMode) {
        startup::console("pavo: the intent stream failed; no late answer to " + action + " can come");
        w->endLate();
      } else {
        w->finish(std::nullopt, *e.error);
      }
      return;
    }
    if (!e.intent || e.intent->action != resultAction) return;
    // An answer whose fields do not read as the operation's types is nobody's.
    if (w->readable) {
      if (std::optional<std::string> why = w->readable(*e.intent)) {
        startup::console("pavo: an unreadable answer to " + action + " was dropped: " + e.intent->toString() +
                         ": " + *why);
        // The wait goes on after an unreadable answer, since a readable one may follow. The flag
        // only makes the time-out text mention it.
        w->droppedUnreadable = true;
        return;
      }
    }
    // In late mode the coroutine has already resumed with its time-out, so the answer must not go
    // to finish. A handler that returns false has not recognised its answer, and the listening
    // continues.
    if (w->lateMode) {
      startup::console("🟨 Late answer to " + action + ": " + e.intent->toString());
      pavo_app2app::LateAnswer handler = w->late;
      const Intent got = *e.intent;
      if (handler(got)) w->endLate();
      return;
    }
    // Only the answer to this request counts; another one is logged and dropped.
    if (w->accept && !w->accept(*e.intent)) {
      startup::console("pavo: an answer that is not the one to this " + action +
                       " request was dropped: " + e.intent->toString());
      return;
    }
    w->finish(*e.intent, std::nullopt);
  });
  // If the send fails, no answer can come and no timer has been started yet, so the listener has
  // to be removed here.
  try {
    co_await channel->send(std::move(request));
  } catch (...) {
    channel->unlisten(wait->listenerId);
    throw;
  }
  const std::chrono::milliseconds limit = pavo_app2app::timeLimit(action);
  // The timer is not cancelled when an answer comes; it then finds the wait freed or done and
  // returns. The limit counts from the end of the send, not from its start.
  QTimer::singleShot(limit, [weak, action, limit] {
    auto w = weak.lock();
    if (!w || w->done) return;
    startup::console("pavo: no answer to " + action + " within " + limitText(limit));
    std::string text = std::string(pavo::kNoAnswerInTime) + " (" + limitText(limit) + ")";
    if (w->droppedUnreadable) text = std::string(pavo::kUnreadableAnswer) + " " + text;
    w->expire(w, std::move(text));
  });
  co_await IntentAwaiter{wait.get()};
  // expire sets both timedOut and error, so the time-out has to be tested first; otherwise it
  // would be thrown as a plain IntentError, and p2p_completeSale would never look up the payment
  // on the device.
  if (wait->timedOut) throw IntentTimeout(*wait->error);
  if (wait->error) throw IntentError(*wait->error);
  Intent answer = std::move(*wait->intent);
  startup::console("🟨 Received intent: " + answer.toString());
  co_return answer;
}

// ---- relay --------------------------------------------------------------------------------

QCoro::Task<ApiResult> pavo_app2app::communication(std::string kind, TableInfo info, std::string message) {
  if (kind == "message") {
    const std::string& guid = info.cashRegisterDemandingUserGuid;
    // The GUID becomes a path segment, so anything of another shape is dropped before a path is
    // built from it.
    if (!pavo::isGuid(guid)) {
      startup::console("pavo relay: message dropped, the requester is not named by a GUID");
      co_return ApiResult::failure(pavo::kRelayNotSent);
    }
    const std::string segment = QUrl::toPercentEncoding(QString::fromStdString(guid)).toStdString();
    instantmessaging body;
    body.message = std::move(message);
    std::string path = "/api/instantmessaging/" + segment + "/sent_message";
    putDetached(body.toJson(), std::move(path));
    // This result only says that the message was handed over; the outcome of the PUT is not known
    // here.
    co_return ApiResult{};
  }
  if (!pavo::isRelayKind(kind)) {
    startup::console("pavo relay: unknown kind dropped");
    co_return ApiResult::failure(pavo::kRelayNotSent);
  }
  // The context and the screen are fetched before the await, so the code after it does not read
  // them through this object again.
  QObject* context = screen_ ? screen_->context() : nullptr;
  PavoScreen* screen = screen_;
  // The other station learns of the step whatever becomes of this screen
  // (a page that closes as it pays still tells the requester).
  ApiResult r = co_await RestApi().outlivingContext().put(
      info.toJson(), "/api/payment/" + kind + "/p2p_communication", context);
  if (kind == "payment_request" && screen) {
    if (r.ok()) {
      screen->notice(std::to_string(info.checksId) + pavo::kSaleStartedSuffix);
    } else {
      co_await screen->messageDialog(r.firstMessage(), PavoIcon::Warning);
    }
  }
  co_return r;
}

QCoro::Task<void> pavo_app2app::report(bool local, const TableInfo& info, std::string text, PavoIcon icon) {
  // A local problem is shown as a dialog, and without a screen it is dropped silently. A remote
  // one goes to the requester as text only; the icon does not travel with it.
  if (local) {
    if (screen_) co_await screen_->messageDialog(std::move(text), icon);
  } else {
    co_await communication("message", info, std::move(text));
  }
}

// ---- sale ---------------------------------------------------------------------------------

SaleModel pavo_app2app::buildSale(const Checks& check, double totalAmount,
                                  const std::vector<OrdersItem>& ordersItem, const PaymentTypes& type,
                                  double amount) const {
  // Builds the document that opens the sale on the device. The check's id becomes OrderNo, the
  // value by which later answers and state queries are matched to this check. The total is the
  // caller's figure; it is not summed up from the lines and not compared with them.
  SaleModel sale;
  const std::string checkId = numberText(check.id);
  sale.MainDocumentType = 1;
  sale.RefererApp = pavo::kRefererApp;
  sale.GrossPrice = totalAmount;
  sale.TotalPrice = totalAmount;
  sale.OrderNo = checkId;
  sale.DocumentNote = checkId + " nolu adisyonda ait satış.";
  sale.Reserved03 = sale.DocumentNote;
  // Type 9 is a discount: its amount goes into the sale's price effect, and that amount later
  // makes p2p_completeSale finish without a payment line.
  if (type.paymentTypeID == 9) {
    sale.priceEffect.Type = 2;
    sale.priceEffect.Amount = amount;
  }
  bottomPrintableItems bottom;
  bottom.type = "dText";
  bottom.alignment = "center";
  bottom.fontSize = 24;
  bottom.text = sale.DocumentNote;
  bottom.fontWeight = "bold";
  sale.BottomPrintableItems.push_back(std::move(bottom));
  Additional_Info saleId;
  saleId.Key = "SaleID";
  saleId.Value = sale.DocumentNote;
  saleId.Print = true;
  sale.AdditionalInfo.push_back(std::move(saleId));
  for (const OrdersItem& item : ordersItem) {
    // Skips lines without a positive quantity, which also keeps the unit price below from dividing
    // by zero. Written as a negation, it skips a NaN quantity too.
    if (!(item.quantity > 0)) continue;
    SaleItem line;
    line.Name = item.name;
    // The tax rate is cut to a whole number, so a rate of 10.0 gives "KDV10".
    line.TaxGroupCode = "KDV" + std::to_string(static_cast<long long>(item.taxRate));
    line.ItemQuantity = item.quantity;
    // The item's amount is the price of the whole line: 3 pieces for 150.00 give a unit price of
    // 50.00.
    line.UnitPriceAmount = item.amount / item.quantity;
    line.GrossPriceAmount = item.amount;
    line.TotalPriceAmount = item.amount;
    sale.AddedSaleItems.push_back(std::move(line));
  }
  // The service fee is not among the order items, so it gets a line of its own.
  if (check.serviceFee > 0) {
    SaleItem fee;
    fee.Name = "Servis Bedeli";
    fee.TaxGroupCode = "KDV20";
    fee.ItemQuantity = 1;
    fee.UnitPriceAmount = fee.GrossPriceAmount = fee.TotalPriceAmount = check.serviceFee;
    sale.AddedSaleItems.push_back(std::move(fee));
  }
  return sale;
}

QCoro::Task<saleresponse> pavo_app2app::sales(const Checks& check, double totalAmount,
                                              const std::vector<OrdersItem>& ordersItem, Customers& customer,
                                              TableInfo info, PaymentTypes type, double amount,
                                              std::vector<std::string> heldRefs) {
  saleresponse response;
  SaleModel sale = buildSale(check, totalAmount, ordersItem, type, amount);
  // Read before the first await, together with everything buildSale needs from the check. The
  // customer, however, is used and changed after the lookup, so the caller's object has to live
  // until this task ends.
  const bool isVendorCollect = check.isVendorCollect;

  // This writes into the caller's customer, as do the lookup's results below.
  if (customer.taxNumber.empty()) customer.taxNumber = pavo::kAnonymousTaxNumber;
  CustomerParty party;
  party.CustomerType = chars(customer.taxNumber) == 11 ? 1 : 2;
  // Without a stored customer the party carries only its CustomerType. The lookup runs only for a
  // stored customer with a tax number of its own: 11 characters go out as Tckn, 10 as Vkn. An
  // answer that reports a failure does not stop the sale; the stored names are then used.
  if (customer.id > 0) {
    if (customer.taxNumber != pavo::kAnonymousTaxNumber) {
      const qsizetype n = chars(customer.taxNumber);
      std::string tckn = n > 10 ? customer.taxNumber : std::string();
      std::string vkn = n == 10 ? customer.taxNumber : std::string();
      BaseResponse<turmob_result_data> found = co_await turmob(std::move(tckn), std::move(vkn));
      customer.taxOffice.clear();
      if (found.ok()) {
        // Only filled fields replace the stored ones, so a partial answer does not wipe a name.
        if (!found.Data.unvan.empty()) customer.title = found.Data.unvan;
        if (!found.Data.ad.empty()) customer.name = found.Data.ad;
        if (!found.Data.soyad.empty()) customer.surname = found.Data.soyad;
      }
    } else {
      customer.taxOffice.clear();
    }
    party.EMail = customer.email;
    party.FirstName = trimmed(customer.name);
    party.FamilyName = trimmed(customer.surname);
    party.Phone = customer.phone;
    party.TaxNumber = customer.taxNumber;
    party.TaxOfficeCode = customer.taxOffice;
    party.Address = customer.invoiceAddress;
    party.City = customer.invoiceCity;
    party.CompanyName = customer.title;
    party.Country = "Türkiye";
  }
  sale.customerParty = std::move(party);

  // Worked out before info is moved into the call below.
  const bool local = session_.isLocal(info);
  common_sale_complate_result done = co_await p2p_completeSale(
      std::move(sale), isVendorCollect, std::move(type), local, amount, std::move(info), std::move(heldRefs));
  response.refCode = done.refCode;
  response.invoiceNo = done.invoiceNo;
  response.documentNo = done.documentNo;
  response.isSuccess = done.isSuccess;
  co_return response;
}

QCoro::Task<common_sale_complate_result> pavo_app2app::p2p_completeSale(SaleModel sale, bool isVendorCollect,
                                                                        PaymentTypes type, bool local,
                                                                        double amount, TableInfo info,
                                                                        std::vector<std::string> heldRefs) {
  common_sale_complate_result result;
  // A start answer that names another sale is not this one's.
  AnswerMatcher ownStart = [orderNo = sale.OrderNo](const Intent& i) {
    return pavo::answersSale(i.extras, orderNo);
  };
  BaseResponse<sale_result_data> started =
      co_await request<sale_result_data>(pavo::kStartSale, sale.toJson(), "Sale", std::move(ownStart));
  // Both codes let the payment go on; with any other nothing has been charged yet, so the empty
  // result is enough. A remote requester gets the code in front of the message.
  if (started.ErrorCode != -1 && started.ErrorCode != 129) {
    std::string text = local ? started.Message : std::to_string(started.ErrorCode) + " " + started.Message;
    co_await report(local, info, std::move(text), PavoIcon::Warning);
    co_return result;
  }
  // A discount is complete once the sale has been started with its price effect; no kAddPayment
  // follows. Its reference is the shared discount code, not one from the device.
  if (sale.priceEffect.Amount > 0) {
    result.isSuccess = true;
    result.refCode = pavo::kDiscountRefCode;
    co_return result;
  }
  const int mediator = pavo::mediatorFor(type, isVendorCollect);
  if (mediator == 0) {
    std::string text = type.paymentTypeID == 9 ? pavo::kDiscountAfterPayment : pavo::kUndefinedPaymentType;
    co_await report(local, info, std::move(text), PavoIcon::Warning);
    co_return result;
  }
  PaymentSales pay;
  pay.SaleNumber = sale.OrderNo;
  pay.OrderNo = sale.OrderNo;
  pay.GrossPrice = sale.TotalPrice;
  PaymentInformations one;
  one.Mediator = mediator;
  one.Amount = amount;
  pay.paymentInformations.push_back(one);
  // Only the answer to this payment counts: an answer that names another
  // sale, or a stale or doubled success of an earlier payment (its reference
  // already taken or held by the check, another amount) is dropped.
  const std::string orderNo = sale.OrderNo;
  // The lambdas take their own copies of heldRefs, because the original is moved into
  // settledPayment after a time-out while the late handler may still be listening.
  AnswerMatcher own = [amount, orderNo, heldRefs](const Intent& i) {
    return pavo::answersSale(i.extras, orderNo) && pavo::answersPayment(i.extras, amount, heldRefs);
  };
  // A success that comes after the wait ended is recorded on its own check,
  // unless the device's state already named the payment. The late listening
  // takes nothing but an answer that names this very sale.
  auto settledByState = std::make_shared<bool>(false);
  // The default handler holds a copy of the session and builds a new pavo_app2app without a
  // screen, since the page that took the payment may be closed by then. The inner coroutine takes
  // its arguments by value for the same reason.
  LateSuccessHandler deliverLate = lateSuccess_;
  if (!deliverLate) {
    deliverLate = [session = session_](const PavoLateSuccess& s) {
      auto record = [](PavoSession who, PavoLateSuccess got) -> QCoro::Task<void> {
        co_await pavo_app2app(std::move(who))
            .recordTaken(std::move(got.info), std::move(got.type), got.amount, std::move(got.sale));
      };
      record(session, s);
    };
  }
  // Returning true ends the late listening, false keeps it open for another answer. An answer that
  // names no sale is dropped here, although the normal wait is less strict.
  LateAnswer late = [info, type, amount, orderNo, heldRefs, settledByState,
                     deliverLate](const Intent& i) -> bool {
    if (pavo::saleNamedBy(i.extras, orderNo) != pavo::SaleNamed::This) {
      startup::console("pavo: a late answer that does not name sale " + orderNo +
                       " was dropped: " + i.toString());
      return false;
    }
    if (*settledByState) {
      startup::console("pavo: late answer to a payment the device's state already gave: not recorded again");
      return true;
    }
    if (!pavo::answersPayment(i.extras, amount, heldRefs)) {
      startup::console("pavo: a late answer that is not this payment's was dropped: " + i.toString());
      return false;
    }
    PavoLateSuccess got;
    got.orderNo = orderNo;
    got.info = info;
    got.type = type;
    got.amount = amount;
    try {
      BaseResponse<Payment_Result> r = BaseResponse<Payment_Result>::fromExtras(i.extras);
      // A refusal of this very payment is its final answer: there is nothing to record, and the
      // listening ends.
      if (!r.ok()) {
        startup::console("pavo: late answer to a payment: not taken (" + std::to_string(r.ErrorCode) + ")");
        return true;
      }
      if (!r.Data.AddedPayments.empty())
        got.sale.refCode = r.Data.AddedPayments.back().MediatorPaymentReference;
      if (!r.Data.FinancialDocuments.empty()) {
        got.sale.invoiceNo = r.Data.FinancialDocuments.front().InvoiceNo;
        got.sale.documentNo = r.Data.FinancialDocuments.front().DocumentNo;
      }
    } catch (const std::exception& e) {
      startup::console(std::string("pavo: late answer to a payment unreadable: ") + e.what());
      return false;
    }
    // The reference is taken before the payment is delivered. If a state query for the same
    // payment is still running, settledPayment then finds the reference taken and does not report
    // the payment a second time.
    pavo::takeReference(got.sale.refCode);
    got.sale.isSuccess = true;
    startup::console("pavo: a late success of sale " + orderNo +
                     " goes to its own check: " + got.sale.refCode);
    deliverLate(got);
    return true;
  };
  BaseResponse<Payment_Result> paid;
  // A coroutine cannot co_await inside a catch block, so the handler only sets this flag and the
  // lookup follows outside. Exceptions other than the time-out go on to the caller.
  bool unanswered = false;
  try {
    paid = co_await request<Payment_Result>(pavo::kAddPayment, pay.toJson(), "Sale", std::move(own),
                                            std::move(late));
  } catch (const IntentTimeout&) {
    unanswered = true;
  }
  if (unanswered) {
    // The device's own word on the sale decides; without it nothing is recorded.
    std::optional<common_sale_complate_result> settled =
        co_await settledPayment(sale.OrderNo, amount, std::move(heldRefs));
    // The flag stops the late handler, which is still listening, from recording the payment that
    // is returned here.
    if (settled) {
      *settledByState = true;
      co_return *settled;
    }
    // The payment is neither confirmed nor ruled out at this point. The failure returned means
    // only that nothing was recorded; the late handler can still record it.
    co_await report(local, info, pavo::kPaymentUnsettled, PavoIcon::Warning);
    co_return result;
  }
  if (!paid.ok()) {
    co_await report(local, info, paid.Message, PavoIcon::Warning);
    co_return result;
  }
  result.isSuccess = true;
  // The last added payment is taken as this one; entries before it may come from earlier part
  // payments of the same sale. Without any entry the reference stays empty, and takeReference
  // ignores it.
  if (!paid.Data.AddedPayments.empty())
    result.refCode = paid.Data.AddedPayments.back().MediatorPaymentReference;
  if (!paid.Data.FinancialDocuments.empty()) {
    result.invoiceNo = paid.Data.FinancialDocuments.front().InvoiceNo;
    result.documentNo = paid.Data.FinancialDocuments.front().DocumentNo;
  }
  pavo::takeReference(result.refCode);
  co_return result;
}

QCoro::Task<PavoSaleState> pavo_app2app::saleState(std::string orderNo) {
  // A sale still open on the device is asked for first, the completed one only when that fails. If
  // both fail, the error code and message are those of the second query.
  BaseResponse<sale_result_data> state = co_await sale_info(orderNo);
  if (!state.ok()) state = co_await sale_complate_info(orderNo);
  PavoSaleState out;
  out.found = state.ok();
  out.errorCode = state.ErrorCode;
  out.message = state.Message;
  if (!out.found) co_return out;
  out.payments = state.Data.AddedPayments;
  if (!state.Data.FinancialDocuments.empty()) {
    out.invoiceNo = state.Data.FinancialDocuments.front().InvoiceNo;
    out.documentNo = state.Data.FinancialDocuments.front().DocumentNo;
  }
  co_return out;
}

// Looks on the device for a payment whose answer never came. nullopt means not confirmed, which
// covers an unreadable state, an unknown sale and no fitting entry alike; it does not prove that
// no money was taken.
QCoro::Task<std::optional<common_sale_complate_result>> pavo_app2app::settledPayment(
    std::string orderNo, double amount, std::vector<std::string> heldRefs) {
  PavoSaleState state;
  try {
    state = co_await saleState(orderNo);
  } catch (const std::exception& e) {
    startup::console(std::string("pavo: the sale's state could not be read: ") + e.what());
    co_return std::nullopt;
  }
  if (!state.found) co_return std::nullopt;
  // Searches from the end of the list for an entry with StatusId 2, a reference and the same
  // amount in cents that nobody has claimed. With two entries of 50.00, R1 held by the check and
  // R2 new, the answer is R2; a second call finds R2 taken and gives nullopt.
  for (auto it = state.payments.rbegin(); it != state.payments.rend(); ++it) {
    const std::string& ref = it->MediatorPaymentReference;
    if (it->StatusId != 2 || ref.empty() || !pavo::sameCent(it->ConvertedTotal, amount)) continue;
    if (pavo::referenceTaken(ref) || std::find(heldRefs.begin(), heldRefs.end(), ref) != heldRefs.end())
      continue;
    common_sale_complate_result found;
    found.isSuccess = true;
    found.refCode = ref;
    found.invoiceNo = state.invoiceNo;
    found.documentNo = state.documentNo;
    pavo::takeReference(ref);
    startup::console("pavo: the unanswered payment was found taken on the device: " + ref);
    co_return found;
  }
  co_return std::nullopt;
}

// A successful call claims the reference, so asking again for the same payment gives nullopt. The
// caller has to record the result it gets.
QCoro::Task<std::optional<saleresponse>> pavo_app2app::takenPayment(std::string orderNo, double amount,
                                                                    std::vector<std::string> heldRefs) {
  std::optional<common_sale_complate_result> found =
      co_await settledPayment(std::move(orderNo), amount, std::move(heldRefs));
  if (!found) co_return std::nullopt;
  saleresponse r;
  r.refCode = found->refCode;
  r.invoiceNo = found->invoiceNo;
  r.documentNo = found->documentNo;
  r.isSuccess = true;
  co_return r;
}

// Posts a payment the device has already taken, without needing a page. On success the other
// station is told to reload; on a refusal the requester, if named by a GUID, gets a message with
// the reference so that the payment can be traced, and the result is false.
QCoro::Task<bool> pavo_app2app::recordTaken(TableInfo info, PaymentTypes type, double amount,
                                            saleresponse sale, std::string customerName) {
  PaymentParameter p;
  p.invoiceNo = sale.invoiceNo;
  p.invoiceEttn = sale.documentNo;
  p.tableID = info.tableId;
  p.RefCode = sale.refCode;
  p.isShowDiscountsInCheck = type.isShowDiscountsInCheck;
  // The user who asked for the payment is recorded when one is named (an id of 1 or more),
  // otherwise the session's own user.
  p.userID = info.paymentUserID >= 1 ? info.paymentUserID : session_.userId;
  p.companyID = session_.companyID;
  // Without a device reference the record is not tied to the register.
  p.cashregister_id = sale.refCode.empty() ? 0 : session_.cashRegisterId;
  p.cashregister_index = 0;
  p.payNote = "-";
  p.bankID = type.bankID;
  p.creditCardID = type.creditCardID;
  p.currencyTypeID = 1;
  p.invoiceType = 0;
  p.checksID = info.checksId;
  p.amount = amount;
  p.customerID = info.customerID;
  p.paymentTypeID = type.paymentTypeID;
  if (!info.paymentOrderItemKey.empty()) p.orderItemKey = info.paymentOrderItemKey;
  p.name = std::move(customerName);
  startup::console("pavo: recording a payment the device took after its page stopped waiting: check " +
                   std::to_string(info.checksId) + ", " + sale.refCode);
  ApiResult r = co_await RestApi().post(p.toJson(), "/api/Cashier/pay");
  if (!r.ok()) {
    const std::string text =
        "Cihazın aldığı " + sale.refCode + " referanslı ödeme adisyona kaydedilemedi: " + r.firstMessage();
    startup::console("pavo: " + text);
    if (pavo::isGuid(info.cashRegisterDemandingUserGuid)) co_await communication("message", info, text);
    co_return false;
  }
  co_await communication("payment_reload", info);
  co_return true;
}

// ---- recall -------------------------------------------------------------------------------

QCoro::Task<BaseResponse<sale_result_data>> pavo_app2app::sale_info(std::string checkId) {
  // The pending-sale query carries the check id under all three keys, while the completed-sale
  // query below sends only OrderNo.
  rec::Json payload = rec::Json::object();
  payload["OrderNo"] = checkId;
  payload["SaleNumber"] = checkId;
  payload["Id"] = checkId;
  AnswerMatcher own = [checkId](const Intent& i) { return pavo::answersSale(i.extras, checkId); };
  co_return co_await request<sale_result_data>(pavo::kCheckPendingSale, std::move(payload), "Sale",
                                               std::move(own));
}

QCoro::Task<BaseResponse<sale_result_data>> pavo_app2app::sale_complate_info(std::string checkId) {
  rec::Json payload = rec::Json::object();
  payload["OrderNo"] = checkId;
  AnswerMatcher own = [checkId](const Intent& i) { return pavo::answersSale(i.extras, checkId); };
  co_return co_await request<sale_result_data>(pavo::kCompletedSale, std::move(payload), "Sale",
                                               std::move(own));
}

// Brings the payments and discounts that the device holds for a check into the back office. All
// records are built first, those the check already has are taken out, and the rest are posted one
// after another.
QCoro::Task<void> pavo_app2app::odemeleri_gericagir(std::string checkId, TableInfo info, bool isVendorCollect,
                                                    std::vector<PavoRecordedPayment> held) {
  BaseResponse<sale_result_data> sale = co_await sale_info(checkId);
  if (!sale.ok()) sale = co_await sale_complate_info(checkId);
  if (!sale.ok()) {
    std::string text = std::string(pavo::kSaleNotFound) + sale.Message;
    if (screen_) co_await screen_->messageDialog(std::move(text), PavoIcon::Info);
    co_return;
  }
  const bool local = session_.isLocal(info);
  PaymentParameter base;
  if (!sale.Data.FinancialDocuments.empty()) {
    const auto& doc = sale.Data.FinancialDocuments.front();
    base.invoiceNo = doc.InvoiceNo;
    base.invoiceEttn = doc.DocumentNo;
    // Any document type other than 2 is recorded as 1. Without a financial document the field
    // keeps its default.
    base.invoiceType = doc.Type.Id == 2 ? 2 : 1;
  }
  base.tableID = info.tableId;
  base.checksID = info.checksId;
  base.customerID = info.customerID;
  base.userID = info.paymentUserID >= 1 ? info.paymentUserID : session_.userId;
  base.companyID = session_.companyID;
  base.cashregister_id = session_.cashRegisterId;
  base.cashregister_index = 0;
  base.payNote = "-";
  base.currencyTypeID = 1;
  base.isShowDiscountsInCheck = false;
  base.orderItemKey = std::nullopt;

  std::vector<PaymentParameter> posts;
  for (const auto& p : sale.Data.AddedPayments) {
    if (p.StatusId != 2) continue;
    PaymentParameter one = base;
    one.RefCode = p.MediatorPaymentReference;
    one.name = "PAVO OTOMATIK FIS CAGIRMA";
    one.amount = p.ConvertedTotal;
    one.paymentTypeID = pavo::paymentTypeForMediator(p.PaymentMediatorId, isVendorCollect);
    posts.push_back(std::move(one));
  }
  // Discounts come as price effects and have no reference of their own, so each gets the shared
  // discount code and payment type 9.
  for (const auto& e : sale.Data.AddedPriceEffects) {
    PaymentParameter one = base;
    one.RefCode = pavo::kDiscountRefCode;
    one.name = pavo::kDiscountRefCode;
    one.amount = e.PriceEffectAmount;
    one.paymentTypeID = 9;
    posts.push_back(std::move(one));
  }
  // What the check already holds is not posted again: one recorded payment
  // (not deleted) with the same reference and amount answers for one entry.
  std::erase_if(posts, [&held](const PaymentParameter& p) {
    // Each held record is used up by the entry it matches. With two discounts of 10.00 on the
    // device and one on the check, the first is dropped and the second is posted, although both
    // have the same reference and amount. Records with status -1 are deleted ones and do not
    // count.
    auto it = std::find_if(held.begin(), held.end(), [&p](const PavoRecordedPayment& r) {
      return r.status != -1 && r.refCode == p.RefCode && pavo::sameCent(r.amount, p.amount);
    });
    if (it == held.end()) return false;
    held.erase(it);
    return true;
  });
  // Claimed before the first post is awaited, so that an answer arriving meanwhile for one of
  // these payments is recognised as a duplicate. This covers the payments the check already held
  // as well.
  for (const auto& p : sale.Data.AddedPayments)
    if (p.StatusId == 2) pavo::takeReference(p.MediatorPaymentReference);
  QObject* context = screen_ ? screen_->context() : nullptr;
  for (const PaymentParameter& p : posts) {
    // The payment is recorded whatever becomes of the screen.
    ApiResult r = co_await RestApi().outlivingContext().post(p.toJson(), "/api/Cashier/pay", context);
    // A payment the terminal took but the back office refused must not go
    // unnoticed: the requester learns of it.
    if (!r.ok()) co_await report(local, info, r.firstMessage(), PavoIcon::Warning);
  }
}

// ---- cancel -------------------------------------------------------------------------------

// variant 0: abandon suspended sale; 1: completed-sale query; 2: cancel sale.
rec::Json pavo_app2app::cancelRequest(int variant, const std::string& checkId,
                                      const std::string& saleNumber) const {
  rec::Json receipt = rec::Json::object();
  receipt["ReceiptImageEnabled"] = true;
  receipt["ReceiptWidth"] = "80mm";
  rec::Json j = rec::Json::object();
  // Variant 0 gives the check id under both keys, variant 1 as OrderNo only, and variant 2 names
  // the sale by the SaleNumber found with variant 1.
  if (variant == 0) {
    j["OrderNo"] = checkId;
    j["SaleNumber"] = checkId;
  } else {
    j["Id"] = 0;
    j["OrderNo"] = variant == 1 ? checkId : std::string();
    j["SaleNumber"] = variant == 1 ? std::string() : saleNumber;
  }
  j["RefererApp"] = pavo::kRefererApp;
  j["RefererAppVersion"] = session_.appVersion;
  j["IsVoid"] = true;
  j["ReceiptInformation"] = receipt;
  return j;
}

QCoro::Task<bool> pavo_app2app::sale_cancel(std::string checkId, std::vector<PavoRecordedPayment>& payments,
                                            bool local, TableInfo info) {
  const std::string none;
  // Each answer is this sale's: the abandon's names no other sale than the
  // check's, the completed-sale query's no other order, the cancel's no other
  // sale number than the one it voids. Another sale's answer deletes nothing.
  AnswerMatcher abandonOwn = [checkId](const Intent& i) {
    return !namesOther(i.extras, "SaleNumber", checkId) && !namesOther(i.extras, "OrderNo", checkId);
  };
  rec::Json abandon = cancelRequest(0, checkId, none);
  BaseResponse<cancel_sale> answer = co_await request<cancel_sale>(
      pavo::kAbandonSuspendedSale, std::move(abandon), "Sale", std::move(abandonOwn));
  // A sale that cannot be abandoned may already be completed. Its sale number is then looked up by
  // the check id, and the cancel is sent for that number. From here on answer holds the cancel's
  // result, so a failure reported below is the cancel's, not the abandon's.
  if (!answer.ok()) {
    AnswerMatcher queryOwn = [checkId](const Intent& i) { return !namesOther(i.extras, "OrderNo", checkId); };
    rec::Json query = cancelRequest(1, checkId, none);
    BaseResponse<cancel_sale> completed =
        co_await request<cancel_sale>(pavo::kCompletedSale, std::move(query), "Sale", std::move(queryOwn));
    const std::string saleNumber = completed.Data.SaleNumber;
    AnswerMatcher cancelOwn = [saleNumber](const Intent& i) {
      return saleNumber.empty() || !namesOther(i.extras, "SaleNumber", saleNumber);
    };
    rec::Json cancel = cancelRequest(2, checkId, saleNumber);
    answer =
        co_await request<cancel_sale>(pavo::kCancelSale, std::move(cancel), "Sale", std::move(cancelOwn));
  }
  if (!answer.ok()) {
    std::string text = local ? answer.Message : std::to_string(answer.ErrorCode) + " " + answer.Message;
    co_await report(local, info, std::move(text), PavoIcon::Warning);
    co_return false;
  }
  std::int64_t checksID = 0;
  try {
    checksID = std::stoll(checkId);
  } catch (const std::exception&) {
    // A check id that is no number leaves 0 in the deletions; it does not stop them, because the
    // device has already cancelled the sale.
    checksID = 0;
  }
  QObject* context = screen_ ? screen_->context() : nullptr;
  // A deletion names its payment in one of two ways: by the record's id with an empty reference,
  // or by the device's reference with id 0.
  auto deletion = [&](const std::string& refCode, std::int64_t id) {
    DeletePaymentParameter d;
    d.RefCode = refCode;
    d.langID = session_.languageID;
    d.tableID = 0;
    d.checksID = checksID;
    d.id = id;
    return d.toJson();
  };
  // With these two statuses every payment of the page's list is deleted by its id. Otherwise only
  // the entries the device returns with StatusId 5 are deleted, by their reference.
  if (answer.Data.StatusId == 7 || answer.Data.StatusId == 13) {
    for (std::size_t i = 0; i < payments.size(); ++i) {
      rec::Json body = deletion(none, payments[i].id);
      ApiResult r =
          co_await RestApi().outlivingContext().post(std::move(body), "/api/Cashier/deletepayment", context);
      if (r.ok()) {
        // The list belongs to the caller and may have become shorter during the await, so the
        // index is tested again. A status of -1 marks the record as deleted.
        if (i < payments.size()) payments[i].status = -1;
      } else {
        co_await report(local, info, r.firstMessage(), PavoIcon::Info);
      }
    }
  } else {
    for (const auto& entry : answer.Data.AddedPayments) {
      if (entry.StatusId != 5) continue;
      rec::Json body = deletion(entry.MediatorPaymentReference, 0);
      ApiResult r =
          co_await RestApi().outlivingContext().post(std::move(body), "/api/Cashier/deletepayment", context);
      if (r.ok()) {
        // The terminal's order is not the page's: the page's record is the one
        // with the same reference, if the page lists it.
        if (!entry.MediatorPaymentReference.empty()) {
          for (auto& p : payments)
            if (p.refCode == entry.MediatorPaymentReference) p.status = -1;
        }
        co_await communication("payment_reload", info);
      } else {
        co_await report(local, info, r.firstMessage(), PavoIcon::Info);
      }
    }
  }
  co_await communication("payment_reload", info);
  // True means that the device cancelled the sale. A deletion refused by the office has been
  // reported above and does not change the result.
  co_return true;
}

// Deletes nothing: it tells the user that this is not supported, and the false keeps the caller
// from treating the payment as removed.
QCoro::Task<bool> pavo_app2app::remove_payment() {
  if (screen_) co_await screen_->messageDialog(pavo::kDeleteNotSupported, PavoIcon::Info);
  co_return false;
}

// ---- end of day, lookup -------------------------------------------------------------------

QCoro::Task<BaseResponse<turmob_result_data>> pavo_app2app::PerformBatchEod(bool print,
                                                                            std::string demandingUserGuid) {
  rec::Json info = rec::Json::object();
  info["print"] = print;
  info["useSummary"] = false;
  rec::Json payload = rec::Json::object();
  payload["AdditionalInfo"] = std::move(info);
  BaseResponse<turmob_result_data> r =
      co_await request<turmob_result_data>(pavo::kPerformBatchEod, std::move(payload));
  if (!r.ok()) {
    // Only the requester's GUID is filled in, which is what a relayed message needs. Without a
    // requester the session's own user is used. The failed answer is also returned, so the caller
    // sees the error besides the report.
    TableInfo requester;
    requester.cashRegisterDemandingUserGuid =
        demandingUserGuid.empty() ? session_.userGuid : demandingUserGuid;
    std::string text = std::to_string(r.ErrorCode) + " " + r.Message;
    co_await report(session_.isLocal(requester), requester, std::move(text), PavoIcon::Warning);
  }
  co_return r;
}

QCoro::Task<BaseResponse<turmob_result_data>> pavo_app2app::turmob(std::string tckn, std::string vkn) {
  rec::Json payload = rec::Json::object();
  // Exactly one key is sent, and Tckn wins when both numbers are given.
  if (!tckn.empty())
    payload["Tckn"] = tckn;
  else
    payload["Vkn"] = vkn;
  co_return co_await request<turmob_result_data>(pavo::kGetTurmobInfo, std::move(payload), "TurmobInput");
}
