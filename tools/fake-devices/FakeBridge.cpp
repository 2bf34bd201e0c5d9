/*
 * Plays the fiscal-register bridge over HTTP, keeping each request before answering it. A request
 * goes from the server's handler to the scripts of its path and, when none replaces the answer, on
 * to the played register, whose receipt lines and idle flag it may change. Scripts and steps are
 * both looked up by the lower-case path. Negative reply statuses never reach the wire: they tell
 * the handler to leave the connection unanswered.
 */
#include "FakeBridge.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QStringList>
#include <QUrlQuery>

#include "RecordedRequest.h"

QByteArray BridgeRequest::header(const QByteArray& name) const {
  return fakehttp::headerValue(headers, name);
}

bool BridgeRequest::hasHeader(const QByteArray& name) const {
  return fakehttp::hasHeader(headers, name);
}

QString BridgeRequest::queryValue(const QString& key) const {
  for (const auto& item : query)
    if (item.first == key) return item.second;
  return {};
}

rec::Json BridgeRequest::json() const {
  // Parsing runs without exceptions; a body that is not JSON comes back as a discarded value,
  // which is turned into null here.
  rec::Json j = rec::Json::parse(body.toStdString(), nullptr, false);
  return j.is_discarded() ? rec::Json() : j;
}

// Handles each request itself and answers true even when it writes nothing, so the server has no
// unhandled request to pass to `missingHandler`.
class FakeBridge::Server : public QAbstractHttpServer {
 public:
  explicit Server(FakeBridge& owner) : owner_(owner) {}

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    BridgeRequest r;
    r.method = fakehttp::methodName(request);
    const QUrl url = request.url();
    r.path = url.path();
    r.rawQuery = url.query(QUrl::FullyEncoded).toLatin1();
    for (const auto& item : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) r.query.push_back(item);
    r.headers = request.headers();
    r.body = request.body();
    // Recorded before the answer is chosen, so silent requests show up in the log as well.
    // `onRequest` runs next, and a script it adds already applies to this request.
    owner_.requests_.push_back(r);
    if (owner_.onRequest) owner_.onRequest(r);
    const Reply reply = owner_.answer(r);
    // The connection stays open, unanswered (the step done or not).
    if (reply.status == kSilent || reply.status == kDoneSilently) return true;
    auto responder = makeResponder(request, socket);
    responder.write(reply.body, "application/json; charset=utf-8",
                    static_cast<QHttpServerResponder::StatusCode>(reply.status));
    return true;
  }
  void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

 private:
  FakeBridge& owner_;
};

FakeBridge::FakeBridge() : server_(new Server(*this)) {}
FakeBridge::~FakeBridge() {
  delete server_;
}

bool FakeBridge::start(quint16 port) {
  // `listen` answers the port really bound, or 0 on failure; asking for port 0 therefore leaves
  // the chosen port in `port_`.
  port_ = server_->listen(QHostAddress::LocalHost, port);
  return port_ != 0;
}

std::vector<BridgeRequest> FakeBridge::requestsTo(const QString& path) const {
  std::vector<BridgeRequest> out;
  for (const auto& r : requests_)
    if (r.path.compare(path, Qt::CaseInsensitive) == 0) out.push_back(r);
  return out;
}

QStringList FakeBridge::log() const {
  QStringList out;
  for (const auto& r : requests_) out << QString::fromLatin1(r.method) + ' ' + r.path;
  return out;
}

void FakeBridge::script(const QString& path, int status, QByteArray body, int times) {
  // Scripts of one path queue up. With times 2 and then times 1, requests one and two get the
  // first script, the third gets the second, and the fourth reaches the played register. A script
  // with times 0 never leaves the queue and hides those added after it.
  scripts_[path.toLower()].push_back(Script{status, std::move(body), times});
}

QByteArray FakeBridge::ok(const rec::Json& result) {
  rec::Json j;
  j["result"] = result;
  j["valid"] = rec::Json::array();
  j["id"] = 0;
  j["recordCount"] = 0;
  j["status"] = 200;
  return QByteArray::fromStdString(j.dump());
}

// The 400 stands in the envelope only; the HTTP status is chosen apart, as for an unknown path,
// which is sent with 404.
QByteArray FakeBridge::invalid(const QString& message) {
  rec::Json j;
  j["result"] = nullptr;
  j["valid"] = rec::Json::array({rec::Json{{"key", ""}, {"value", message.toStdString()}, {"code", ""}}});
  j["id"] = 0;
  j["recordCount"] = 0;
  j["status"] = 400;
  return QByteArray::fromStdString(j.dump());
}

FakeBridge::Reply FakeBridge::answer(const BridgeRequest& r) {
  const QString key = r.path.toLower();
  auto found = scripts_.find(key);
  bool doneSilently = false;
  if (found != scripts_.end() && !found->second.empty()) {
    Script& s = found->second.front();
    // Copied before the erase below, which leaves `s` dangling.
    Reply reply{s.status, s.body};
    if (s.times > 0 && --s.times == 0) found->second.erase(found->second.begin());
    // Returning here skips `play`, so a scripted answer, kSilent included, leaves the receipt and
    // the idle flag as they were.
    if (reply.status != kDoneSilently) return reply;
    doneSilently = true;
  }
  Reply reply = play(r, key);
  if (doneSilently) reply.status = kDoneSilently;
  return reply;
}

FakeBridge::Reply FakeBridge::play(const BridgeRequest& r, const QString& key) {
  // The prefix is 13 characters long: "/api/service/cashregisterheader" gives
  // "cashregisterheader". Another path, or the bare prefix, leaves the step empty.
  const QString step = key.startsWith("/api/service/") ? key.mid(13) : QString();
  if (step.isEmpty()) return Reply{404, invalid("unknown path")};
  if (step == "cashregisteridlestatus") return Reply{200, ok(idle)};
  if (step == "cashregisterheader") {
    // A new header drops the lines of a receipt still open. `nextPaymentIndex` runs on, so indexes
    // are not reused from one receipt to the next.
    idle = false;
    lines.clear();
    return Reply{200, ok(saleInfo.toJson())};
  }
  if (step == "cashregisterpaymentitem") {
    const rec::Json body = r.json();
    TransactionReload line;
    line.payment_index = nextPaymentIndex++;
    line.amount = body.is_object() && body.contains("price") && body["price"].is_number()
                      ? body["price"].get<double>()
                      : 0;
    lines.push_back(line);
    return Reply{200, ok(line.payment_index)};
  }
  if (step == "cashregisterclosereceipt" || step == "cashregistervoidreceipt" ||
      step == "cashregistercloselastreceipt" || step == "cashregistervoidlastreceipt") {
    idle = true;
    lines.clear();
    return Reply{200, ok()};
  }
  if (step == "cashregisterreloadtransaction") {
    const int asked = r.queryValue("paymentIndex").toInt();
    for (const TransactionReload& line : lines)
      if (line.payment_index >= asked) return Reply{200, ok(line.toJson())};
    if (reloadAmount != 0) {
      TransactionReload t;
      t.payment_index = asked;
      t.amount = reloadAmount;
      return Reply{200, ok(t.toJson())};
    }
    return Reply{200, ok()};  // no line at or after that index
  }
  return Reply{200, ok()};
}
