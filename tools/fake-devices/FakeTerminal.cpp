/*
 * Plays a payment terminal that speaks JSON, one object per line, over loopback TCP. Each
 * connection collects bytes until a line is complete; the line is parsed, recorded and answered
 * from a map of sales kept by order number. The answer can pass through a tamper hook, which may
 * change, drop or multiply it, before it is logged and written. The sales and recorded requests
 * belong to the terminal, not the connection, so a client that reconnects finds its sale again.
 */
#include "FakeTerminal.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

namespace {

constexpr const char* kPrefix = "pavopay.intent.action.";

// Code -1 stands for success, and `HasError` follows from it. `Data` is JSON written as a string,
// so a reader has to parse it a second time.
rec::Json envelope(int code, const std::string& message, const rec::Json& data) {
  return rec::Json{
      {"ErrorCode", code}, {"Message", message}, {"HasError", code != -1}, {"Data", data.dump()}};
}

// `OrderNo` goes before `SaleNumber`. An empty string or a value of another type passes on to the
// next key, and an integer 42 becomes "42", so both spellings find the same sale.
std::string orderNoOf(const rec::Json& payload) {
  for (const char* key : {"OrderNo", "SaleNumber"}) {
    auto it = payload.find(key);
    if (it == payload.end()) continue;
    if (it->is_string() && !it->get_ref<const std::string&>().empty()) return it->get<std::string>();
    if (it->is_number_integer()) return std::to_string(it->get<long long>());
  }
  return {};
}

}  // namespace

FakeTerminal::FakeTerminal() = default;

FakeTerminal::~FakeTerminal() {
  // The sockets handed out by a QTcpServer are its children, so they are aborted while the server
  // still exists.
  dropClients();
  delete server_;
}

bool FakeTerminal::start(quint16 port) {
  server_ = new QTcpServer;
  if (!server_->listen(QHostAddress::LocalHost, port)) {
    delete server_;
    server_ = nullptr;
    return false;
  }
  port_ = server_->serverPort();
  QObject::connect(server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* s = server_->nextPendingConnection()) {
      clients_.append(s);
      // One buffer per connection, shared with the handler: a read may bring half a line or
      // several. The loop answers the complete lines and leaves the rest for the next read.
      auto buffer = std::make_shared<QByteArray>();
      QObject::connect(s, &QTcpSocket::readyRead, this, [this, s, buffer] {
        *buffer += s->readAll();
        for (int end = buffer->indexOf('\n'); end >= 0; end = buffer->indexOf('\n')) {
          const QByteArray line = buffer->left(end).trimmed();
          buffer->remove(0, end + 1);
          if (line.isEmpty()) continue;
          const QByteArray reply = answer(line);
          if (reply.isEmpty()) continue;
          // `answer` records the request before it returns a reply, so `requests_.back()` is the
          // request this reply belongs to. An empty list from the hook means nothing is sent.
          std::vector<QByteArray> out{reply};
          if (tamper_) out = tamper_(requests_.back(), reply);
          for (const QByteArray& r : out) {
            logAnswer(r);
            s->write(r.endsWith('\n') ? r : r + '\n');
          }
        }
      });
      QObject::connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
    }
  });
  return true;
}

// Sends a line nobody asked for to the clients still connected; it is logged even when there are
// none.
void FakeTerminal::sendLine(const QByteArray& line) {
  logAnswer(line);
  for (const auto& c : clients_)
    if (c && c->state() == QAbstractSocket::ConnectedState)
      c->write(line.endsWith('\n') ? line : line + '\n');
}

void FakeTerminal::logAnswer(const QByteArray& line) const {
  if (!log_) return;
  const QByteArray text = line.trimmed();
  rec::Json j;
  try {
    j = rec::Json::parse(text.toStdString());
  } catch (const std::exception&) {
    j = rec::Json();
  }
  if (!j.is_object() || !j.contains("action")) {
    logLine("-> (not an intent, " + std::to_string(text.size()) + " bytes)");
    return;
  }
  std::string out = "-> " + (j["action"].is_string() ? j["action"].get<std::string>() : j["action"].dump());
  // The conditional yields a temporary copy, which the reference keeps alive to the end of the
  // function.
  const rec::Json& x = j.contains("extras") ? j["extras"] : rec::Json();
  if (x.is_object()) {
    if (x.contains("ErrorCode")) out += " ErrorCode " + x["ErrorCode"].dump();
    if (x.contains("Message") && x["Message"].is_string() && !x["Message"].get<std::string>().empty())
      out += " \"" + x["Message"].get<std::string>() + "\"";
    // `Data` is normally JSON text already, so it is printed as it stands rather than escaped
    // again.
    if (x.contains("Data"))
      out += " " + (x["Data"].is_string() ? x["Data"].get<std::string>() : x["Data"].dump());
  } else {
    out += " (no extras)";
  }
  logLine(out);
}

QByteArray FakeTerminal::address() const {
  return "127.0.0.1:" + QByteArray::number(port_);
}

std::vector<std::string> FakeTerminal::actions() const {
  std::vector<std::string> out;
  for (const Request& r : requests_) out.push_back(r.action);
  return out;
}

int FakeTerminal::openClients() const {
  int n = 0;
  for (const auto& c : clients_)
    if (c && c->state() == QAbstractSocket::ConnectedState) ++n;
  return n;
}

void FakeTerminal::dropClients() {
  for (const auto& c : clients_)
    if (c) c->abort();
  clients_.clear();
}

// Answers a copy, or null for an unknown order; callers that change it have to store it back.
rec::Json FakeTerminal::saleState(const std::string& orderNo) const {
  auto it = sales_.find(orderNo);
  return it == sales_.end() ? rec::Json() : it->second;
}

QByteArray FakeTerminal::answer(const QByteArray& line) {
  rec::Json request;
  try {
    request = rec::Json::parse(line.toStdString());
  } catch (const std::exception&) {
    return {};
  }
  if (!request.is_object() || !request.contains("action") || !request["action"].is_string()) {
    logLine("<- (not a request, " + std::to_string(line.size()) + " bytes)");
    return {};
  }
  const std::string action = request["action"].get<std::string>();
  rec::Json payload;
  // The payload is JSON text in the single extra, whatever its key. With no extra, several, or
  // unreadable text it stays null, and the request is still recorded and answered.
  if (auto x = request.find("extras"); x != request.end() && x->is_object() && x->size() == 1) {
    const rec::Json& v = x->begin().value();
    if (v.is_string()) {
      try {
        payload = rec::Json::parse(v.get<std::string>());
      } catch (const std::exception&) {
        payload = rec::Json();
      }
    }
  }
  requests_.push_back(Request{action, payload});
  logLine("<- " + action + " " + (payload.is_null() ? std::string("(no payload)") : payload.dump()));
  // "pavopay.intent.action.cancel.sale" becomes "cancel.sale"; an action without the prefix is
  // matched whole.
  const std::string verb =
      action.rfind(kPrefix, 0) == 0 ? action.substr(std::char_traits<char>::length(kPrefix)) : action;
  const std::string orderNo = payload.is_object() ? orderNoOf(payload) : std::string();

  // The answer for whatever no branch below handles: success with empty data. A start without an
  // order number gets it too.
  rec::Json extras = envelope(-1, "", rec::Json::object());
  if (verb == "start.sale.with.items" && !orderNo.empty()) {
    // Starting a known order again keeps its payments and status.
    if (!sales_.count(orderNo))
      sales_[orderNo] = rec::Json{{"SaleNumber", orderNo},
                                  {"OrderNo", orderNo},
                                  {"StatusId", 1},
                                  {"AddedPayments", rec::Json::array()},
                                  {"AddedPriceEffects", rec::Json::array()},
                                  {"FinancialDocuments", rec::Json::array()}};
    extras = envelope(-1, "", sales_[orderNo]);
  } else if (verb == "add.payment.and.finalize.sale") {
    // Creates a null entry for an order that was never started, filled just below, so a sale can
    // be finalized without a start.
    rec::Json& sale = sales_[orderNo];
    if (!sale.is_object())
      sale = rec::Json{{"SaleNumber", orderNo},
                       {"OrderNo", orderNo},
                       {"StatusId", 1},
                       {"AddedPayments", rec::Json::array()},
                       {"AddedPriceEffects", rec::Json::array()},
                       {"FinancialDocuments", rec::Json::array()}};
    rec::Json lines =
        payload.is_object() ? payload.value("PaymentInformations", rec::Json::array()) : rec::Json::array();
    for (const rec::Json& p : lines) {
      if (!p.is_object()) continue;
      // The counter is shared by the terminal's sales, so references do not repeat between them.
      // Finalizing twice appends the payments again.
      const std::string ref = "DEMO-" + std::to_string(nextReference_++);
      sale["AddedPayments"].push_back(rec::Json{{"ConvertedTotal", p.value("Amount", 0.0)},
                                                {"PaymentMediatorId", p.value("Mediator", 0)},
                                                {"MediatorPaymentReference", ref},
                                                {"StatusId", 2}});
    }
    // Only the first finalize adds a document; its number reads the counter without advancing it.
    if (sale["FinancialDocuments"].empty())
      sale["FinancialDocuments"].push_back(rec::Json{{"InvoiceNo", "DEMO-" + orderNo},
                                                     {"DocumentNo", std::to_string(nextReference_)},
                                                     {"Type", {{"Id", 1}}}});
    sale["StatusId"] = 2;
    // A copy, so the echoed `PaymentInformations` go into the answer but not into the stored sale.
    rec::Json data = sale;
    data["PaymentInformations"] = lines;
    extras = envelope(-1, "", data);
  } else if (verb == "check.pending.sale" || verb == "completed.sale") {
    const rec::Json sale = saleState(orderNo);
    extras = sale.is_object() ? envelope(-1, "", sale) : envelope(4, "Satış bulunamadı", rec::Json::object());
  } else if (verb == "cancel.sale" || verb == "abandon.suspended.sale") {
    rec::Json sale = saleState(orderNo);
    if (!sale.is_object()) {
      extras = envelope(7, "Askıda satış yok", rec::Json::object());
    } else {
      // The sale is marked, not removed, so a later check still finds it, now with StatusId 7.
      sale["StatusId"] = 7;
      sales_[orderNo] = sale;
      extras = envelope(-1, "", sale);
    }
  }
  // Built from the full action, prefix included: "pavopay.intent.action.cancel.sale" is answered
  // as "pavopay.intent.action.cancel.sale.result".
  rec::Json reply{{"action", action + ".result"}, {"type", "application/json"}, {"extras", extras}};
  return QByteArray::fromStdString(reply.dump()) + '\n';
}
