// The one HTTP client of the app: the back office's JSON REST API (post, get,
// put, patch on `apiBaseUrl` + path) and the side programs that listen on the
// loopback interface (externalPost, externalget, externalPostList on absolute
// URLs).
//
// Every operation completes with an ApiResult and never with an error: a
// failure is one validation message whose `value` a page shows.
//   - back office, non-200: POST/PUT/PATCH "Bir Hata oluştu lütfen tekrar
//     deneyiniz." directly followed by the answer's body; GET the same text
//     without the full stop and without the body; status 0;
//   - loopback, non-200: "Bir Hata oluştu lütfen tekrar deneyiniz", status =
//     the HTTP status for externalPost/externalPostList, 0 for externalget;
//   - no answer (no connection, a time-out, an answer past the size cap) or
//     an answer that does not decode: the error's text; status 400 for the
//     loopback POSTs when no answer came, else 0. A back-office call that got
//     no answer reads "Sunucuya ulaşılamadı..." from the language files (a
//     time-out names its limit); the platform's text goes to the log and to
//     ApiResult::detail.
// ApiResult::ending tells the four apart (an envelope, no answer, an HTTP
// error, a body that is no envelope); ApiResult::refused() says the peer
// answered and did not do it, outcomeUnknown() that it may have.
// A body shown in a failure text is cut to kShownBodyChars characters + "…".
//
// Time-outs: a back-office request ends when no byte has moved for the
// back-office time-out (60 s; a setting, tests shorten it); the loopback
// calls end when the whole exchange passes the external time-out (200 s).
// Answers larger than MyHttpOverrides::kMaxAnswerBytes (256 MiB) end as they
// arrive.
// Answers are decoded in the charset their content type names, UTF-8 when it
// names none.
//
// Headers: "Content-type" and "Accept" "application/json"; the calls with
// authorisation add "Authorization: basic <credential>". Loopback calls carry
// no credential unless kLoopbackAuthorizationSetting is on (externalget only). `post` to a path
// that contains "errorlog", "updatepushid" or "update_location" takes the
// credential stored at the last login (settings "user_credentials") and
// sends nothing at all without one; every other call takes `userCredentials`.
//
// Owner and overlay are two things:
//   RestApi().get(path, this)                      owned by the page, overlay over it
//   RestApi().ownedBy(this).get(path)              owned by the page, no overlay
//   RestApi().ownedBy(this).withOverlay().get(p)   the same with the overlay
//   RestApi().outlivingContext().post(b, p, this)  not owned; the page places the overlay
// A context argument owns the call and shows the loading overlay over it
// (patch, externalget and externalPostList always show it). No page request
// is made without an owner: one that must not dim the screen says ownedBy. Every call goes through the
// program's one HTTP client (MyHttpOverrides::sharedClient), which keeps its
// connections alive; certificates are verified against the system's store.
//
// RestApi has no state but an optional whole-exchange limit: make one for each call,
//   ApiResult r = co_await RestApi().post(order.toJson(), "/api/order/new", this);
// A task that is not awaited still runs to its end.
//
// The owner (ownedBy, else the context) owns the call (platform/Lifetime.h):
// when its page closes or it is destroyed while a back-office call is in
// flight, the reply is aborted and the call throws ui::PageClosed
// (platform/PageClosed.h) instead of coming back, so the page's coroutine
// ends without touching the closed page; a call made for an owner that ended
// already sends nothing and throws at once. A loopback call (externalPost,
// externalget, externalPostList) whose owner ends runs to its end (the side
// program finishes what it was asked) but its wait ends with ui::PageClosed
// and the answer is dropped. A call whose record must reach the back office
// whatever the page does (a payment the terminal took) is made with
// outlivingContext(): it has no owner, its context only places the overlay.
#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Models/ApiResult.h"
#include "platform/json/Record.h"

class QNetworkAccessManager;

class RestApi {
 public:
  RestApi() = default;
  // Back-office calls of this object end when the whole exchange passes
  // `limit` (instead of the idle time-out); used where a hanging answer must
  // not hold other work, such as the print queue's fetches and confirmations.
  explicit RestApi(std::chrono::milliseconds limit) : limit_(limit) {}

  // The calls of this object run to their end when their context goes; the
  // context only places the overlay.
  RestApi& outlivingContext() {
    outlivesContext_ = true;
    return *this;
  }
  // The calls of this object are owned by `owner` (a page or an object under
  // it) and show no overlay unless withOverlay() is also given.
  RestApi& ownedBy(QObject* owner) {
    owner_ = owner;
    return *this;
  }
  // Shows the loading overlay over the owner's page while a call runs.
  RestApi& withOverlay() {
    overlay_ = true;
    return *this;
  }

  // Whether and where a call shows the loading overlay.
  struct Overlay {
    bool show = false;
    QObject* where = nullptr;
  };

  // A request body: a record's toJson(), a list of records (rec::Json(list)),
  // or none.
  using Body = std::optional<rec::Json>;

  static constexpr const char* kErrorText = "Bir Hata oluştu lütfen tekrar deneyiniz";
  // Station setting: loopback GETs (externalget) carry the back-office
  // credential. Off by default: side programs on this machine never see it.
  static constexpr const char* kLoopbackAuthorizationSetting = "cash_register_bridge_authorization";
  static bool loopbackSendsAuthorization();

  QCoro::Task<ApiResult> post(Body body, std::string path, QObject* context = nullptr);
  QCoro::Task<ApiResult> get(std::string path, QObject* context = nullptr);
  QCoro::Task<ApiResult> put(Body body, std::string path, QObject* context = nullptr);
  QCoro::Task<ApiResult> patch(rec::Json body, std::string path, QObject* context);

  QCoro::Task<ApiResult> externalPost(rec::Json body, std::string url, QObject* context = nullptr);
  // The same with its own limit in place of externalTimeout() (a step the
  // peer answers at once).
  QCoro::Task<ApiResult> externalPost(rec::Json body, std::string url, QObject* context,
                                      std::chrono::milliseconds limit);
  QCoro::Task<ApiResult> externalget(std::string url, QObject* context);
  // The same with its own limit in place of externalTimeout() (a step the
  // peer answers at once).
  QCoro::Task<ApiResult> externalget(std::string url, QObject* context, std::chrono::milliseconds limit);
  // The items (receipt lines) as a JSON array of their toJson() objects.
  template <class Item>
  QCoro::Task<ApiResult> externalPostList(const std::vector<Item>& items, std::string url, QObject* context) {
    rec::Json list = rec::Json::array();
    for (const auto& i : items) list.push_back(i.toJson());
    return externalPostListJson(std::move(list), std::move(url), context);
  }
  QCoro::Task<ApiResult> externalPostListJson(rec::Json items, std::string url, QObject* context);

  // The characters of an answer's body that a failure text shows, and that
  // the console line of a failed post writes.
  static constexpr std::size_t kShownBodyChars = 300;
  static constexpr std::size_t kConsoleBodyChars = 4000;
  // The body cut to `maxChars` characters, "…" added when it was longer.
  static std::string shownBody(std::string_view body, std::size_t maxChars = kShownBodyChars);

  // The idle limit of the back-office calls (60 s); tests shorten it.
  static std::chrono::milliseconds backOfficeTimeout();
  static void setBackOfficeTimeout(std::chrono::milliseconds timeout);

  // The whole-exchange limit of the loopback calls (200 s); tests shorten it.
  static std::chrono::milliseconds externalTimeout();
  static void setExternalTimeout(std::chrono::milliseconds timeout);

  // A new HTTP client from the process's factory (MyHttpOverrides); calls
  // use MyHttpOverrides::sharedClient().
  static std::unique_ptr<QNetworkAccessManager> createHttpClient();

  // The text the user reads when the back office did not answer: the time-out
  // and size texts as they are, any other failure (the platform's text, in
  // its language, goes to the log) in the user's language.
  static std::string noAnswerText(std::string_view detail);
  // The first message of the envelope in a refusing answer's body ("" when
  // the body is no envelope or has no message).
  static std::string refusalOf(std::string_view body);

  // Whether `post` takes the stored credential for this path.
  static bool usesStoredCredential(std::string_view path);

 private:
  const QObject* ownerFor(const QObject* context) const;
  Overlay overlayFor(QObject* context, bool always) const;

  // Plain members only: a RestApi is a temporary inside co_await expressions.
  std::optional<std::chrono::milliseconds> limit_;
  QObject* owner_ = nullptr;
  bool outlivesContext_ = false;
  bool overlay_ = false;
};
