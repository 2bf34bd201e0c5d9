#include "Data/RestApi.h"

#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QStringDecoder>
#include <QTimer>
#include <QUrl>
#include <coroutine>
#include <memory>

#include "Data/BackOfficeAccess.h"
#include "Data/LoadingOverlayHook.h"
#include "Data/MyHttpOverrides.h"
#include "localization/AppLocalizations.h"
#include "platform/Lifetime.h"
#include "platform/PageClosed.h"
#include "platform/TaskRunner.h"
#include "platform/settings/SettingsStore.h"

namespace {

std::chrono::milliseconds& externalTimeoutValue() {
  static std::chrono::milliseconds t{std::chrono::seconds(200)};
  return t;
}

// What came back from one exchange.
struct Exchange {
  std::optional<int> status;  // set when an HTTP answer arrived
  std::string body;           // the answer's body as UTF-8
  std::string error;          // the error's text when no answer arrived
};

QByteArray charsetOf(const QByteArray& contentType) {
  for (QByteArray part : contentType.split(';')) {
    part = part.trimmed();
    if (part.size() > 8 && part.left(8).toLower() == "charset=") {
      QByteArray v = part.mid(8).trimmed();
      if (v.size() >= 2 && v.startsWith('"') && v.endsWith('"')) v = v.mid(1, v.size() - 2);
      return v;
    }
  }
  return {};
}

// The body's text as UTF-8: in the charset the content type names, UTF-8
// when it names none (or one this build does not know). UTF-8 is kept as it
// came, without a copy.
std::string decodeBody(std::string&& bytes, const QByteArray& contentType) {
  const QByteArray charset = charsetOf(contentType).toLower();
  if (charset.isEmpty() || charset == "utf-8" || charset == "utf8") return std::move(bytes);
  QStringDecoder decoder(charset.constData());
  if (!decoder.isValid()) {
    qDebug().noquote() << "unknown charset" << charset << "- the answer is read as UTF-8";
    return std::move(bytes);
  }
  QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
  return text.toUtf8().toStdString();
}

// Appends what the reply has ready to `out`. The first read makes room for
// the whole announced body and the JSON parser's padding, so the body is
// neither grown piecewise nor copied to be parsed. What would take the body
// past the cap is not taken: false, and `out` stays as it was (it never
// grows past the cap, not even for the moment of a read).
bool takeAvailable(QNetworkReply* r, std::string& out) {
  const qint64 ready = r->bytesAvailable();
  if (ready <= 0) return true;
  if (std::int64_t(out.size()) + ready > MyHttpOverrides::maxAnswerBytes()) return false;
  if (out.empty()) {
    const QVariant length = r->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > 0 &&
        length.toLongLong() <= MyHttpOverrides::maxAnswerBytes())
      out.reserve(std::size_t(length.toLongLong()) + simdjson::SIMDJSON_PADDING);
  }
  const std::size_t old = out.size();
  if (old + std::size_t(ready) > out.capacity()) {
    // Without an announced length the buffer doubles, but never past the cap
    // (a plain reserve may double past it).
    const std::size_t cap = std::size_t(MyHttpOverrides::maxAnswerBytes()) + simdjson::SIMDJSON_PADDING;
    std::string bigger;
    bigger.reserve(std::min(cap, std::max(old + std::size_t(ready), 2 * out.capacity())));
    bigger.append(out);
    out.swap(bigger);
  }
  out.resize(old + std::size_t(ready));
  const qint64 got = r->read(out.data() + old, ready);
  out.resize(old + std::size_t(std::max<qint64>(got, 0)));
  return true;
}

QByteArray bodyBytes(const rec::Json& body) {
  return QByteArray::fromStdString(body.dump(-1, ' ', false, rec::Json::error_handler_t::replace));
}

enum class Verb { Get, Post, Put, Patch };

struct LaterDeleter {
  void operator()(QObject* o) const {
    if (o) o->deleteLater();
  }
};

std::string durationText(std::chrono::milliseconds d) {
  if (d.count() % 1000 == 0) return std::to_string(d.count() / 1000) + " sn";
  return std::to_string(d.count()) + " ms";
}

std::string tooLargeText() {
  const std::int64_t cap = MyHttpOverrides::maxAnswerBytes();
  const std::string limit =
      cap % (1024 * 1024) == 0 ? std::to_string(cap / (1024 * 1024)) + " MB" : std::to_string(cap) + " bayt";
  return "Sunucunun cevabı çok büyük (" + limit + " sınırı aşıldı)";
}

// Waits for a reply to finish or for its owner (the call's context) to end,
// whichever comes first; the wait gives true when the owner ended. An owner
// that ends (its page closes, or it is destroyed) aborts the reply at once
// (the peer sees the connection close), and the wait ends on the next turn
// of the event loop, outside the close or the owner's destructor. The watch
// is a named local (it holds connections); what is awaited is a pointer to it.
class ReplyWatch {
 public:
  ReplyWatch(QNetworkReply* reply, const QObject* owner) : reply_(reply), owner_(owner) {}
  ReplyWatch(const ReplyWatch&) = delete;
  ReplyWatch& operator=(const ReplyWatch&) = delete;
  ~ReplyWatch() { cut(); }

  struct Wait {
    ReplyWatch* watch;
    bool await_ready() const noexcept { return watch->reply_->isFinished(); }
    void await_suspend(std::coroutine_handle<> h) { watch->start(h); }
    bool await_resume() const noexcept { return watch->ownerGone_; }
  };
  Wait end() { return Wait{this}; }

 private:
  void start(std::coroutine_handle<> h) {
    finished_ = QObject::connect(reply_, &QNetworkReply::finished, reply_, [this, h] {
      cut();
      h.resume();
    });
    if (!owner_) return;
    end_.emplace(owner_, [this, h] {
      cut();
      ownerGone_ = true;
      if (reply_->isRunning()) reply_->abort();
      QTimer::singleShot(0, [h] { h.resume(); });
    });
  }
  void cut() {
    QObject::disconnect(finished_);
    if (end_) end_->stop();
  }

  QNetworkReply* reply_;
  const QObject* owner_;
  bool ownerGone_ = false;
  QMetaObject::Connection finished_;
  std::optional<ui::EndWatch> end_;
};

// One request on the program's client. `timeout` limits the whole exchange (the
// loopback calls); without it the client's idle time-out ends a request on
// which no byte moves (the back-office calls). An answer past the cap is
// aborted while it arrives. With an `owner` the request ends when the owner
// is destroyed: the reply is aborted and the exchange throws ui::PageClosed.
QCoro::Task<Exchange> exchange(Verb verb, QString url, std::optional<QByteArray> body,
                               std::optional<std::string> credential,
                               std::optional<std::chrono::milliseconds> timeout,
                               std::chrono::milliseconds deadline = MyHttpOverrides::requestDeadline(),
                               const QObject* owner = nullptr) {
  const MyHttpOverrides& http = MyHttpOverrides::current();
  // The coroutine resumes inside the reply's finished signal (also inside an
  // abort()), so the reply is deleted later, never there. The program's one
  // client keeps its connections alive between calls.
  QNetworkAccessManager* client = MyHttpOverrides::sharedClient();
  QNetworkRequest request{QUrl(url)};
  http.prepare(request);
  request.setRawHeader("Content-type", "application/json");
  request.setRawHeader("Accept", "application/json");
  if (credential) request.setRawHeader("Authorization", "basic " + QByteArray::fromStdString(*credential));
  // The loopback calls keep their own whole-exchange limit instead.
  if (timeout) {
    request.setAttribute(MyHttpOverrides::kIdleTimeoutAttribute, 0);
    request.setAttribute(MyHttpOverrides::kDeadlineAttribute, 0);
  } else {
    request.setAttribute(MyHttpOverrides::kDeadlineAttribute, qint64(deadline.count()));
  }

  const QByteArray payload = body.value_or(QByteArray());
  QNetworkReply* raw = nullptr;
  switch (verb) {
    case Verb::Get:
      raw = client->get(request);
      break;
    case Verb::Post:
      raw = client->post(request, payload);
      break;
    case Verb::Put:
      raw = client->put(request, payload);
      break;
    case Verb::Patch:
      raw = client->sendCustomRequest(request, "PATCH", payload);
      break;
  }
  std::unique_ptr<QNetworkReply, LaterDeleter> reply(raw);
  // The network thread reads ahead at most this much while the UI thread is
  // busy, so a stream past the cap is stopped close to the cap however late
  // its readyRead is handled.
  raw->setReadBufferSize(4 * 1024 * 1024);

  // The body is taken as it arrives, so that the reply holds no second copy
  // and an answer past the cap ends before it was buffered whole.
  auto received = std::make_shared<std::string>();
  QObject::connect(reply.get(), &QNetworkReply::readyRead, reply.get(), [r = reply.get(), received] {
    if (MyHttpOverrides::tooLarge(r)) return;
    if (!takeAvailable(r, *received)) {
      received->clear();
      received->shrink_to_fit();
      MyHttpOverrides::abortTooLarge(r);
    }
  });

  auto timedOut = std::make_shared<bool>(false);
  TaskRunner* runner = nullptr;
  TaskRunner::TaskId timer = 0;
  if (timeout) {
    runner = &TaskRunner::instance();
    QPointer<QNetworkReply> guard(reply.get());
    timer = runner->post(*timeout, [guard, timedOut] {
      if (guard && guard->isRunning()) {
        *timedOut = true;
        guard->abort();
      }
    });
  }

  ReplyWatch watch(reply.get(), owner);
  const bool ownerGone = co_await watch.end();
  // An aborted reply may still report again from the network thread: cut it
  // so that nothing runs for this exchange once it has ended.
  QObject::disconnect(reply.get(), &QNetworkReply::finished, nullptr, nullptr);
  QObject::disconnect(reply.get(), &QNetworkReply::readyRead, nullptr, nullptr);
  if (runner) runner->cancel(timer);
  if (ownerGone) throw ui::PageClosed();

  Exchange out;
  if (*timedOut) {
    out.error = "İstek zaman aşımına uğradı (" + durationText(*timeout) + ")";
    co_return out;
  }
  if (MyHttpOverrides::timedOut(reply.get())) {
    const std::chrono::milliseconds limit =
        MyHttpOverrides::pastDeadline(reply.get()) ? deadline : MyHttpOverrides::idleTimeout();
    out.error = "İstek zaman aşımına uğradı (" + durationText(limit) + ")";
    co_return out;
  }
  if (MyHttpOverrides::tooLarge(reply.get())) {
    out.error = tooLargeText();
    co_return out;
  }
  QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  if (!status.isValid()) {
    out.error = reply->errorString().toStdString();
    co_return out;
  }
  if (!takeAvailable(reply.get(), *received)) {
    out.error = tooLargeText();
    co_return out;
  }
  out.status = status.toInt();
  out.body = decodeBody(std::move(*received), reply->rawHeader("Content-Type"));
  co_return out;
}

// Decodes a 200 answer; a body that is not an envelope gives the error's text.
ApiResult decodeEnvelope(std::string&& body) {
  try {
    return ApiResult::parse(std::move(body));
  } catch (const std::exception& e) {
    ApiResult r = ApiResult::failure(e.what(), 0);
    r.unanswered = true;  // no envelope: what the peer did is unknown
    return r;
  }
}

// `r` as the answer of a peer that answered `status` (not 200) with `body`:
// its ending, status, detail and the refusal the body may hold.
void markHttpError(ApiResult& r, int status, std::string_view body) {
  r.ending = ApiResult::Ending::HttpError;
  r.httpStatus = status;
  r.detail = "HTTP " + std::to_string(status);
  r.refusal = RestApi::refusalOf(body);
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

// The context owns the call unless `outlives` is set (then it only places the
// overlay).
// `owner` (may be null) owns the call; `overlay` says whether and where the
// loading overlay shows while it runs.
QCoro::Task<ApiResult> backOffice(Verb verb, std::optional<QByteArray> body, std::string path,
                                  std::string credential, const QObject* owner, RestApi::Overlay overlay,
                                  std::optional<std::chrono::milliseconds> limit) {
  // Work of an ended page is not started at all.
  if (ui::lifetimeEnded(owner)) throw ui::PageClosed();
  qDebug().noquote() << QString::fromStdString(path);
  const QString url = QString::fromStdString(BackOfficeAccess::current().apiBaseUrl() + path);
  OverlayScope scope(overlay.show, overlay.where);
  const std::chrono::milliseconds deadline = MyHttpOverrides::deadlineFor(path);
  Exchange ex = co_await exchange(verb, url, std::move(body), std::move(credential), limit, deadline, owner);
  scope.end();

  if (!ex.status) {
    // No answer: the user reads it in the user's language, the platform's
    // text goes to the log.
    qWarning().noquote() << "back office: no answer to" << QString::fromStdString(path) << ":"
                         << QString::fromStdString(ex.error);
    ApiResult r = ApiResult::failure(RestApi::noAnswerText(ex.error), 0);
    r.ending = ApiResult::Ending::NoAnswer;
    r.detail = std::move(ex.error);
    co_return r;
  }
  if (*ex.status != 200) {
    ApiResult r =
        verb == Verb::Get
            ? ApiResult::failure(RestApi::kErrorText, 0)
            : ApiResult::failure(std::string(RestApi::kErrorText) + "." + RestApi::shownBody(ex.body), 0);
    if (verb == Verb::Post)
      qDebug().noquote() << QString::fromStdString(RestApi::shownBody(ex.body, RestApi::kConsoleBodyChars));
    markHttpError(r, *ex.status, ex.body);
    co_return r;
  }
  ApiResult r = decodeEnvelope(std::move(ex.body));
  r.httpStatus = 200;
  if (r.unanswered) {
    // A 200 whose body is no envelope tells nothing of what the office did.
    r.unanswered = false;
    r.ending = ApiResult::Ending::Unreadable;
    r.detail = r.firstMessage();
  }
  co_return r;
}

enum class External { Post, Get, PostList };

// `owner` (may be null) owns the wait for the call: when it ends first, the
// wait throws ui::PageClosed while the exchange itself runs to its end (the
// side program finishes what it was asked) and its answer is dropped.
QCoro::Task<ApiResult> loopback(External kind, std::optional<QByteArray> body, std::string url,
                                const QObject* owner, RestApi::Overlay overlay,
                                std::optional<std::chrono::milliseconds> limit = std::nullopt) {
  if (ui::lifetimeEnded(owner)) throw ui::PageClosed();
  // Loopback peers get the back-office credential only where the station
  // turned it on for a bridge that needs it (GETs only).
  std::optional<std::string> credential;
  if (kind == External::Get && RestApi::loopbackSendsAuthorization())
    credential = BackOfficeAccess::current().userCredentials();
  OverlayScope scope(overlay.show, overlay.where);
  QCoro::Task<Exchange> run =
      exchange(kind == External::Get ? Verb::Get : Verb::Post, QString::fromStdString(url), std::move(body),
               std::move(credential), limit.value_or(RestApi::externalTimeout()));
  Exchange ex = co_await ui::owned(owner, std::move(run));
  scope.end();

  const bool isGet = kind == External::Get;
  auto unanswered = [](ApiResult r) {
    r.unanswered = true;
    return r;
  };
  if (!ex.status) {
    ApiResult r = unanswered(ApiResult::failure(ex.error, isGet ? 0 : 400));
    r.ending = ApiResult::Ending::NoAnswer;
    r.detail = std::move(ex.error);
    co_return r;
  }
  if (*ex.status != 200) {
    ApiResult r = unanswered(ApiResult::failure(RestApi::kErrorText, isGet ? 0 : *ex.status));
    markHttpError(r, *ex.status, ex.body);
    co_return r;
  }
  ApiResult r = decodeEnvelope(std::move(ex.body));
  r.httpStatus = 200;
  if (r.unanswered) {
    r.ending = ApiResult::Ending::Unreadable;
    r.detail = r.firstMessage();
  }
  co_return r;
}

}  // namespace

const QObject* RestApi::ownerFor(const QObject* context) const {
  if (outlivesContext_) return nullptr;
  return owner_ ? owner_ : context;
}

RestApi::Overlay RestApi::overlayFor(QObject* context, bool always) const {
  if (context) return {true, context};
  return {overlay_ || always, owner_};
}

std::unique_ptr<QNetworkAccessManager> RestApi::createHttpClient() {
  return MyHttpOverrides::current().createHttpClient();
}

bool RestApi::usesStoredCredential(std::string_view path) {
  return path.find("updatepushid") != std::string_view::npos ||
         path.find("update_location") != std::string_view::npos ||
         path.find("errorlog") != std::string_view::npos;
}

QCoro::Task<ApiResult> RestApi::post(Body body, std::string path, QObject* context) {
  std::string credential = BackOfficeAccess::current().userCredentials();
  if (usesStoredCredential(path)) {
    std::optional<std::string> stored;
    if (SettingsStore* store = SettingsStore::tryInstance()) stored = store->getString("user_credentials");
    // Without a stored credential the report is not sent at all.
    if (!stored || stored->empty()) co_return ApiResult();
    credential = *stored;
  }
  std::optional<QByteArray> bytes;
  if (body) bytes = bodyBytes(*body);
  co_return co_await backOffice(Verb::Post, std::move(bytes), std::move(path), std::move(credential),
                                ownerFor(context), overlayFor(context, false), limit_);
}

QCoro::Task<ApiResult> RestApi::get(std::string path, QObject* context) {
  co_return co_await backOffice(Verb::Get, std::nullopt, std::move(path),
                                BackOfficeAccess::current().userCredentials(), ownerFor(context),
                                overlayFor(context, false), limit_);
}

QCoro::Task<ApiResult> RestApi::put(Body body, std::string path, QObject* context) {
  std::optional<QByteArray> bytes;
  if (body) bytes = bodyBytes(*body);
  co_return co_await backOffice(Verb::Put, std::move(bytes), std::move(path),
                                BackOfficeAccess::current().userCredentials(), ownerFor(context),
                                overlayFor(context, false), limit_);
}

QCoro::Task<ApiResult> RestApi::patch(rec::Json body, std::string path, QObject* context) {
  co_return co_await backOffice(Verb::Patch, bodyBytes(body), std::move(path),
                                BackOfficeAccess::current().userCredentials(), ownerFor(context),
                                overlayFor(context, true), limit_);
}

QCoro::Task<ApiResult> RestApi::externalPost(rec::Json body, std::string url, QObject* context) {
  co_return co_await loopback(External::Post, bodyBytes(body), std::move(url), ownerFor(context),
                              overlayFor(context, false));
}

QCoro::Task<ApiResult> RestApi::externalPost(rec::Json body, std::string url, QObject* context,
                                             std::chrono::milliseconds limit) {
  co_return co_await loopback(External::Post, bodyBytes(body), std::move(url), ownerFor(context),
                              overlayFor(context, false), limit);
}

QCoro::Task<ApiResult> RestApi::externalget(std::string url, QObject* context) {
  co_return co_await loopback(External::Get, std::nullopt, std::move(url), ownerFor(context),
                              overlayFor(context, true));
}

QCoro::Task<ApiResult> RestApi::externalget(std::string url, QObject* context,
                                            std::chrono::milliseconds limit) {
  co_return co_await loopback(External::Get, std::nullopt, std::move(url), ownerFor(context),
                              overlayFor(context, true), limit);
}

QCoro::Task<ApiResult> RestApi::externalPostListJson(rec::Json items, std::string url, QObject* context) {
  co_return co_await loopback(External::PostList, bodyBytes(items), std::move(url), ownerFor(context),
                              overlayFor(context, true));
}

bool RestApi::loopbackSendsAuthorization() {
  SettingsStore* store = SettingsStore::tryInstance();
  return store && store->getBool(kLoopbackAuthorizationSetting).value_or(false);
}

std::chrono::milliseconds RestApi::externalTimeout() {
  return externalTimeoutValue();
}
void RestApi::setExternalTimeout(std::chrono::milliseconds timeout) {
  externalTimeoutValue() = timeout;
}

std::string RestApi::shownBody(std::string_view body, std::size_t maxChars) {
  // Counts characters, not bytes: a cut never splits a UTF-8 sequence.
  std::size_t chars = 0;
  for (std::size_t i = 0; i < body.size(); ++i) {
    if ((static_cast<unsigned char>(body[i]) & 0xC0) == 0x80) continue;  // continuation byte
    if (chars == maxChars) return std::string(body.substr(0, i)) + "…";
    ++chars;
  }
  return std::string(body);
}

std::chrono::milliseconds RestApi::backOfficeTimeout() {
  return MyHttpOverrides::idleTimeout();
}
void RestApi::setBackOfficeTimeout(std::chrono::milliseconds timeout) {
  MyHttpOverrides::setIdleTimeout(timeout);
}

std::string RestApi::noAnswerText(std::string_view detail) {
  // A time-out already reads in Turkish and names its limit.
  if (detail.rfind("İstek zaman aşımına", 0) == 0 || detail.rfind("Sunucunun cevabı", 0) == 0)
    return std::string(detail);
  // A certificate that is not trusted is told as such: the connection is
  // not secure, not merely down.
  const bool certificate =
      detail.find("SSL") != std::string_view::npos || detail.find("certificate") != std::string_view::npos;
  const QString text = AppLocalizations::of(certificate ? QStringLiteral("sunucu_sertifikasi_dogrulanamadi")
                                                        : QStringLiteral("sunucuya_ulasilamadi"));
  // Without the language files (a tool, an early start) the Turkish text.
  if (text.endsWith(QStringLiteral(" not found")))
    return certificate ? "Sunucunun SSL sertifikası doğrulanamadı; bağlantı güvenli olmadığı için kurulmadı."
                       : "Sunucuya ulaşılamadı. Bağlantıyı kontrol edip tekrar deneyiniz.";
  return text.toStdString();
}

std::string RestApi::refusalOf(std::string_view body) {
  if (body.empty()) return {};
  try {
    const ApiResult inner = ApiResult::parse(body);
    return inner.firstMessage();
  } catch (const std::exception&) {
    return {};
  }
}
