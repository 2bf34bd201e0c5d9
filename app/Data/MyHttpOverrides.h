// The process-wide HTTP client factory and the program's one HTTP client
// (sharedClient()): every call of the REST client goes through it, so its
// connections are kept alive and reused and one network thread serves them
// all. The shared client keeps no cookies, as a client per call did not.
// Clients verify
// the server's certificate against the system's trust store; there is no
// switch that turns verification off.
//
// Every request of a client from this factory is guarded:
//   - it ends when no byte has moved for the idle time-out (60 s by default,
//     a setting so that tests can shorten it); requests to a side program on
//     the loopback interface (any loopback origin other than the back
//     office's) have none, their callers keep their own limits; a request may
//     ask for another limit with kIdleTimeoutAttribute (0: none);
//   - it ends when its whole exchange takes longer than its deadline, even
//     while bytes still trickle in (2 min by default, 10 min for the
//     catalogue's lists; settings so that tests can shorten them); the
//     loopback peers have none here, their callers keep their own limits; a
//     request may ask for another deadline with kDeadlineAttribute (0: none);
//   - its answer may not pass the cap (kMaxAnswerBytes; a test may lower it):
//     the reply is aborted as soon as its Content-Length or the bytes read
//     pass the cap, before the body is buffered whole.
// Either end aborts the reply (an error with no HTTP status); timedOut() and
// tooLarge() tell which one it was.
#pragma once

#include <QNetworkRequest>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string_view>

class QNetworkAccessManager;
class QNetworkReply;

class MyHttpOverrides {
 public:
  // The largest answer the app takes: 256 MiB, far above the largest
  // catalogue (tens of MB).
  static constexpr std::int64_t kMaxAnswerBytes = std::int64_t(256) * 1024 * 1024;
  // A request's own idle time-out in milliseconds (int); 0 turns it off.
  static constexpr QNetworkRequest::Attribute kIdleTimeoutAttribute =
      QNetworkRequest::Attribute(QNetworkRequest::User + 71);

  // A request's own overall deadline in milliseconds (qint64); 0 turns it off.
  static constexpr QNetworkRequest::Attribute kDeadlineAttribute =
      QNetworkRequest::Attribute(QNetworkRequest::User + 72);

  virtual ~MyHttpOverrides() = default;

  // A new client, from the installed factory.
  virtual std::unique_ptr<QNetworkAccessManager> createHttpClient() const;
  // The program's client, made by the installed factory at first use and
  // made anew after install(); deleted with the application object. UI
  // thread only.
  static QNetworkAccessManager* sharedClient();
  // Puts the transport settings that every request carries on `request`:
  // peer verification against the system's trust store, redirects followed
  // only within the same origin (the credential never leaves its host).
  virtual void prepare(QNetworkRequest& request) const;

  // Installs the factory (start-up); nullptr puts the default back. Owned.
  static void install(std::unique_ptr<MyHttpOverrides> overrides);
  // The installed factory, or the default one.
  static const MyHttpOverrides& current();

  // The idle time-out of back-office requests (default 60 s).
  static std::chrono::milliseconds idleTimeout();
  static void setIdleTimeout(std::chrono::milliseconds timeout);

  // The overall deadline of back-office requests (default 2 min) and of the
  // catalogue's downloads (default 10 min).
  static std::chrono::milliseconds requestDeadline();
  static void setRequestDeadline(std::chrono::milliseconds deadline);
  static std::chrono::milliseconds catalogueDeadline();
  static void setCatalogueDeadline(std::chrono::milliseconds deadline);
  // The deadline of a back-office path: the catalogue's lists get the longer one.
  static std::chrono::milliseconds deadlineFor(std::string_view path);

  // The answer cap in force (kMaxAnswerBytes unless a test lowered it).
  static std::int64_t maxAnswerBytes();
  static void setMaxAnswerBytes(std::int64_t bytes);

  // Guards a reply made elsewhere the same way (idle time-out, answer cap).
  static void guard(QNetworkReply* reply, std::chrono::milliseconds idleTimeout,
                    std::chrono::milliseconds deadline = std::chrono::milliseconds(0));
  // Whether the guard ended the reply, and why: timedOut() for either limit,
  // pastDeadline() when it was the overall one.
  static bool timedOut(const QNetworkReply* reply);
  static bool pastDeadline(const QNetworkReply* reply);
  static bool tooLarge(const QNetworkReply* reply);
  // Marks a reply whose reader found it past the cap and aborts it.
  static void abortTooLarge(QNetworkReply* reply);
};
