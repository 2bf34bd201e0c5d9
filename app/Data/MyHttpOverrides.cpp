/*
 * Supplies the program's shared network client and limits the time and size of its replies.
 * createRequest picks the limits for a request and hangs a guard on the reply; the guard marks the
 * reply with the reason before it aborts, and timedOut, pastDeadline and tooLarge read those marks
 * afterwards. The installed overrides decide which client is built, and installing others retires
 * the current client without cutting off its running requests. Limits, overrides, client and
 * overlay hook are process-wide values, each held in a function-local static.
 */
#include "Data/MyHttpOverrides.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <cctype>
#include <limits>
#if QT_CONFIG(ssl)
#include <QSslConfiguration>
#include <QSslSocket>
#endif

#include "Data/BackOfficeAccess.h"
#include "Data/LoadingOverlayHook.h"

namespace {
// A local static is built on first use, so the order in which source files are initialised does
// not matter. The accessors below follow the same pattern.
std::unique_ptr<MyHttpOverrides>& installedOverrides() {
  static std::unique_ptr<MyHttpOverrides> o;
  return o;
}
LoadingOverlayHook*& installedHook() {
  static LoadingOverlayHook* h = nullptr;
  return h;
}
// Turns null by itself when the client is deleted, which tells sharedClient to build a new one.
QPointer<QNetworkAccessManager>& sharedValue() {
  static QPointer<QNetworkAccessManager> c;
  return c;
}

// The clients go while the application is still whole: as children of the
// application they would go only after it had begun to tear itself down, and
// a client's own network thread, delivering an event to it then, crashed the
// program at its exit.
void dropClients() {
  // Takes in each access manager directly under the application, so a replaced client still
  // waiting for its last reply goes too.
  if (QCoreApplication* app = QCoreApplication::instance())
    for (QNetworkAccessManager* client :
         app->findChildren<QNetworkAccessManager*>(Qt::FindDirectChildrenOnly))
      delete client;
  sharedValue().clear();
}

// Cookies of one answer are never sent with a later request.
class NoCookies final : public QNetworkCookieJar {
 public:
  using QNetworkCookieJar::QNetworkCookieJar;
  bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }
  QList<QNetworkCookie> cookiesForUrl(const QUrl&) const override { return {}; }
};

// The longest silence allowed between two movements of data; the deadlines below bound the whole
// request instead.
std::chrono::milliseconds& idleTimeoutValue() {
  static std::chrono::milliseconds t{std::chrono::seconds(60)};
  return t;
}

std::chrono::milliseconds& deadlineValue() {
  static std::chrono::milliseconds t{std::chrono::minutes(2)};
  return t;
}

std::chrono::milliseconds& catalogueDeadlineValue() {
  static std::chrono::milliseconds t{std::chrono::minutes(10)};
  return t;
}

std::int64_t& maxAnswerValue() {
  static std::int64_t v = MyHttpOverrides::kMaxAnswerBytes;
  return v;
}

// Dynamic property names set on a reply. Passing the deadline sets the timed-out mark as well, so
// timedOut covers both cases and pastDeadline tells them apart.
constexpr const char* kTimedOut = "kestrun_timedOut";
constexpr const char* kTooLarge = "kestrun_tooLarge";
constexpr const char* kPastDeadline = "kestrun_pastDeadline";

// QTimer takes an int: a longer duration is held at 2147483647 ms, about 24.8 days, rather than
// wrapping to a negative interval.
int timerMs(std::chrono::milliseconds d) {
  return int(std::min<long long>(d.count(), std::numeric_limits<int>::max()));
}

// Watches one reply: restarts its idle timer whenever bytes move and ends it
// when they stop or when the answer passes the cap. A child of the reply.
class ReplyGuard final : public QObject {
  Q_OBJECT
 public:
  // A limit of zero or less leaves its timer unstarted, so that limit does not apply. As a child
  // of the reply the guard is deleted with it, which keeps reply_ valid in the handlers.
  ReplyGuard(QNetworkReply* reply, std::chrono::milliseconds idle, std::chrono::milliseconds deadline)
      : QObject(reply), reply_(reply) {
    if (deadline.count() > 0) {
      // Counts from the start whatever moves: a peer that trickles a byte now
      // and then does not keep the request open for ever.
      deadline_.setSingleShot(true);
      deadline_.setInterval(timerMs(deadline));
      connect(&deadline_, &QTimer::timeout, this, [this] {
        if (!reply_->isRunning()) return;
        // The marks must be set before abort(), because abort() emits finished at once and the
        // owner may ask for the reason in that handler.
        reply_->setProperty(kTimedOut, true);
        reply_->setProperty(kPastDeadline, true);
        reply_->abort();
      });
      deadline_.start();
    }
    if (idle.count() > 0) {
      timer_.setSingleShot(true);
      timer_.setInterval(timerMs(idle));
      connect(&timer_, &QTimer::timeout, this, [this] {
        if (!reply_->isRunning()) return;
        reply_->setProperty(kTimedOut, true);
        reply_->abort();
      });
      timer_.start();
    }
    // Restarts only a running timer, so a late signal neither starts the idle limit where it is
    // off nor revives it after the reply has finished.
    auto moved = [this] {
      if (timer_.isActive()) timer_.start();
    };
    connect(reply, &QNetworkReply::uploadProgress, this, moved);
    // An unknown total arrives as -1 and never exceeds the cap; the received count then has to
    // catch the excess.
    connect(reply, &QNetworkReply::downloadProgress, this, [this, moved](qint64 received, qint64 total) {
      moved();
      if (received > MyHttpOverrides::maxAnswerBytes() || total > MyHttpOverrides::maxAnswerBytes())
        MyHttpOverrides::abortTooLarge(reply_);
    });
    connect(reply, &QNetworkReply::metaDataChanged, this, [this, moved] {
      moved();
      // A declared length is known before the body, so an oversized answer can be refused without
      // downloading it.
      const QVariant length = reply_->header(QNetworkRequest::ContentLengthHeader);
      if (length.isValid() && length.toLongLong() > MyHttpOverrides::maxAnswerBytes())
        MyHttpOverrides::abortTooLarge(reply_);
    });
    connect(reply, &QNetworkReply::readyRead, this, [this, moved] {
      moved();
      if (reply_->bytesAvailable() > MyHttpOverrides::maxAnswerBytes())
        MyHttpOverrides::abortTooLarge(reply_);
    });
    // The reply object may live on long after it finished, so neither timer may be left running.
    connect(reply, &QNetworkReply::finished, this, [this] {
      timer_.stop();
      deadline_.stop();
    });
  }

 private:
  QNetworkReply* reply_;
  QTimer timer_;
  QTimer deadline_;
};

// A side program on this machine (fiscal bridge, dual screen, …), not the
// back office: its callers keep their own, longer limits.
bool loopbackPeer(const QUrl& url) {
  const QString host = url.host();
  const bool loopback =
      host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
  if (!loopback) return false;
  const QUrl office(QString::fromStdString(BackOfficeAccess::current().apiBaseUrl()));
  return !(office.scheme() == url.scheme() && office.host() == url.host() &&
           office.port(office.scheme() == "https" ? 443 : 80) ==
               url.port(url.scheme() == "https" ? 443 : 80));
}

// The factory's client: every reply it makes is guarded.
class GuardedClient final : public QNetworkAccessManager {
  Q_OBJECT
 protected:
  // Each limit is chosen separately: a value in milliseconds set on the request wins, then a
  // loopback peer gets 0, meaning no limit, and the rest get the process-wide setting. A request
  // may thus carry its own deadline and still use the common idle time.
  QNetworkReply* createRequest(Operation op, const QNetworkRequest& request, QIODevice* data) override {
    QNetworkReply* reply = QNetworkAccessManager::createRequest(op, request, data);
    const QVariant own = request.attribute(MyHttpOverrides::kIdleTimeoutAttribute);
    std::chrono::milliseconds idle = own.isValid() ? std::chrono::milliseconds(own.toLongLong())
                                     : loopbackPeer(request.url()) ? std::chrono::milliseconds(0)
                                                                   : MyHttpOverrides::idleTimeout();
    const QVariant ownDeadline = request.attribute(MyHttpOverrides::kDeadlineAttribute);
    std::chrono::milliseconds deadline = ownDeadline.isValid()
                                             ? std::chrono::milliseconds(ownDeadline.toLongLong())
                                         : loopbackPeer(request.url()) ? std::chrono::milliseconds(0)
                                                                       : MyHttpOverrides::requestDeadline();
    MyHttpOverrides::guard(reply, idle, deadline);
    return reply;
  }
};
}  // namespace

std::unique_ptr<QNetworkAccessManager> MyHttpOverrides::createHttpClient() const {
  auto client = std::make_unique<GuardedClient>();
  // Redirects are followed only to the same scheme, host and port, so headers and body are not
  // passed on to another server.
  client->setRedirectPolicy(QNetworkRequest::SameOriginRedirectPolicy);
  return client;
}

void MyHttpOverrides::prepare(QNetworkRequest& request) const {
#if QT_CONFIG(ssl)
  QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();  // the system's CA certificates
  ssl.setPeerVerifyMode(QSslSocket::VerifyPeer);
  request.setSslConfiguration(ssl);
#endif
  // Repeated on the request because its own attribute takes precedence over the client's policy.
  request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
}

// Passing nullptr goes back to the built-in defaults. The shared pointer is cleared first, so the
// next sharedClient() call builds its client from the new overrides even while the old one is
// still finishing.
void MyHttpOverrides::install(std::unique_ptr<MyHttpOverrides> overrides) {
  installedOverrides() = std::move(overrides);
  // Requests under way finish on the old client; it goes once they did.
  if (QNetworkAccessManager* old = sharedValue().data()) {
    sharedValue().clear();
    // Replies are children of their client, so deleting it while one runs would destroy that reply
    // under its owner.
    auto idle = [old] {
      for (QNetworkReply* r : old->findChildren<QNetworkReply*>())
        if (r->isRunning()) return false;
      return true;
    };
    if (idle()) {
      old->deleteLater();
    } else {
      // Checked again after each finished reply. The queued call runs from the event loop, outside
      // the old client's own signal.
      QObject::connect(
          old, &QNetworkAccessManager::finished, old,
          [old, idle] {
            if (idle()) old->deleteLater();
          },
          Qt::QueuedConnection);
    }
  }
}

// Call it once the application object exists, since that becomes the client's parent. Do not keep
// the pointer across install(), which may delete the client behind it.
QNetworkAccessManager* MyHttpOverrides::sharedClient() {
  QPointer<QNetworkAccessManager>& c = sharedValue();
  if (!c) {
    QNetworkAccessManager* client = current().createHttpClient().release();
    client->setCookieJar(new NoCookies(client));
    client->setParent(QCoreApplication::instance());
    // Registered again for each new client; a repeated run of dropClients finds nothing left to
    // delete.
    qAddPostRoutine(dropClients);
    c = client;
  }
  return c.data();
}

// The reference is good until the next install(), which destroys the object behind it.
const MyHttpOverrides& MyHttpOverrides::current() {
  static const MyHttpOverrides fallback;
  return installedOverrides() ? *installedOverrides() : fallback;
}

std::chrono::milliseconds MyHttpOverrides::idleTimeout() {
  return idleTimeoutValue();
}
// Read when a request is created, so a change leaves replies under way on their old timers; the
// request deadline behaves the same.
void MyHttpOverrides::setIdleTimeout(std::chrono::milliseconds timeout) {
  idleTimeoutValue() = timeout;
}

std::chrono::milliseconds MyHttpOverrides::requestDeadline() {
  return deadlineValue();
}
void MyHttpOverrides::setRequestDeadline(std::chrono::milliseconds deadline) {
  deadlineValue() = deadline;
}
std::chrono::milliseconds MyHttpOverrides::catalogueDeadline() {
  return catalogueDeadlineValue();
}
void MyHttpOverrides::setCatalogueDeadline(std::chrono::milliseconds deadline) {
  catalogueDeadlineValue() = deadline;
}

// Compares without regard to case and by prefix, so "/api/Product/GetAll?page=1" gets the
// catalogue deadline. createRequest does not look at the path: the value takes effect only when it
// is set on the request as its deadline attribute.
std::chrono::milliseconds MyHttpOverrides::deadlineFor(std::string_view path) {
  auto startsWith = [path](std::string_view prefix) {
    if (path.size() < prefix.size()) return false;
    // The prefixes must be written in lower case, as only the path is folded. The cast matters
    // because tolower is undefined for negative char values.
    for (std::size_t i = 0; i < prefix.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(path[i])) != prefix[i]) return false;
    return true;
  };
  if (startsWith("/api/product/getall") || startsWith("/api/category/getall")) return catalogueDeadline();
  return requestDeadline();
}

std::int64_t MyHttpOverrides::maxAnswerBytes() {
  return maxAnswerValue();
}
// Unlike the time limits, the cap is read at each signal, so a new value also applies to replies
// already running.
void MyHttpOverrides::setMaxAnswerBytes(std::int64_t bytes) {
  maxAnswerValue() = bytes;
}

// The reply owns the guard through the parent link, so nothing has to be kept or freed here.
void MyHttpOverrides::guard(QNetworkReply* reply, std::chrono::milliseconds idleTimeout,
                            std::chrono::milliseconds deadline) {
  if (reply) new ReplyGuard(reply, idleTimeout, deadline);
}

bool MyHttpOverrides::timedOut(const QNetworkReply* reply) {
  return reply && reply->property(kTimedOut).toBool();
}
bool MyHttpOverrides::pastDeadline(const QNetworkReply* reply) {
  return reply && reply->property(kPastDeadline).toBool();
}
bool MyHttpOverrides::tooLarge(const QNetworkReply* reply) {
  return reply && reply->property(kTooLarge).toBool();
}

void MyHttpOverrides::abortTooLarge(QNetworkReply* reply) {
  // Several signals can report the same excess; the mark lets only the first one queue an abort.
  if (!reply || tooLarge(reply)) return;
  reply->setProperty(kTooLarge, true);
  reply->setReadBufferSize(1);  // read no more off the wire meanwhile
  // Not from inside the signal that told us: the reply's owner resumes in
  // the abort's `finished`, and must not run inside the network code.
  QMetaObject::invokeMethod(
      reply,
      [r = QPointer<QNetworkReply>(reply)] {
        // The reply may have finished or gone before the queued call runs. The mark stays in that
        // case, so tooLarge still reports an answer that completed without being aborted.
        if (r && r->isRunning()) r->abort();
      },
      Qt::QueuedConnection);
}

// Only the pointer is stored, so the overlay must be replaced or removed with nullptr before it is
// destroyed.
void LoadingOverlayHook::install(LoadingOverlayHook* hook) {
  installedHook() = hook;
}
LoadingOverlayHook* LoadingOverlayHook::installed() {
  return installedHook();
}

#include "MyHttpOverrides.moc"
