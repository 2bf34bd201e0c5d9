#include "Session/SignalR.h"

#include <QDebug>
#include <QUrl>

#include "Data/LabelPrinting.h"
#include "Data/RestApi.h"
#include "Session/Session.h"
#include "platform/TaskRunner.h"
#include "platform/text/Guid.h"

using hub::HubConnection;
using hub::HubConnectionState;

// What one CreateConnection keeps for its connection.
struct SignalR::ConnectionState {
  QPointer<QObject> context;  // the login page's, for label printing
  bool reconnecting = false;  // at most one reconnect routine at a time
};

namespace {

std::function<void(const std::string&)>& consoleSink() {
  static std::function<void(const std::string&)> sink;
  return sink;
}

// The connection is still the one this routine serves: alive, with an
// address, and the one the global holds.
std::shared_ptr<HubConnection> stillServed(const std::weak_ptr<HubConnection>& w) {
  auto c = w.lock();
  if (!c || c->baseUrl().isEmpty()) return nullptr;
  if (!session().hubBuilt() || session().hubConnection() != c) return nullptr;
  return c;
}

std::string idText(const HubConnection& c) {
  return c.connectionId().value_or(QString()).toStdString();
}

QCoro::Task<void> printWith(std::shared_ptr<StationPrinting> service, ApiResult answer) {
  co_await service->printjobs(std::move(answer));
}

}  // namespace

SignalR::SignalR() = default;

SignalR& SignalR::instance() {
  static SignalR s;
  return s;
}

void SignalR::setConsole(std::function<void(const std::string&)> sink) {
  consoleSink() = std::move(sink);
}

void SignalR::console(const std::string& line) {
  if (consoleSink()) {
    consoleSink()(line);
  } else {
    qInfo().noquote() << QString::fromStdString(line);
  }
}

std::shared_ptr<StationPrinting> SignalR::currentPrinterService() {
  std::shared_ptr<StationPrinting> s = printerService_ ? printerService_() : session().printerService();
  return s ? s : StationPrinting::make();
}

QString SignalR::hubUrl(const std::string& key) {
  QString host = QString::fromStdString(hubBaseUrl());
  while (host.endsWith('/')) host.chop(1);
  return host + "/myhub?key=" + QString::fromLatin1(QUrl::toPercentEncoding(QString::fromStdString(key)));
}

bool SignalR::fromOtherCompany(const hub::HubArgs& args) {
  // A session that does not know its company cannot tell another one apart:
  // it takes every message rather than none.
  if (args.empty() || session().user().user.companyGuid.empty()) return false;
  try {
    rec::Document doc(MessagingData::cutArguments(hub::argumentText(args)));
    rec::Reader r(doc.root(), "MessagingData");
    std::optional<std::string> company;
    r.nul("CompanyGUID", company);
    return company && !company->empty() && !guid::same(*company, session().user().user.companyGuid);
  } catch (const std::exception&) {
    return false;  // not a message body: the handlers drop it themselves
  }
}

QCoro::Task<void> SignalR::CreateConnection(std::string key, QObject* context) {
  if (session().hubBuilt()) {
    std::shared_ptr<HubConnection> old = session().hubConnection();
    if (old->state() == HubConnectionState::Connected) co_await old->stop();
  }

  auto c = HubConnection::create(hubUrl(key));
  session().setHubConnection(c);
  c->setServerTimeout(std::chrono::milliseconds(30000));
  c->setKeepAliveInterval(std::chrono::milliseconds(15000));
  c->setAuthorization(
      [] { return QByteArray("basic ") + QByteArray::fromStdString(session().userCredentials()); });
  c->setInvocationFilter([](const std::string&, const hub::HubArgs& args) {
    if (!fromOtherCompany(args)) return true;
    console("hub message of another company dropped");
    return false;
  });

  auto st = std::make_shared<ConnectionState>();
  st->context = context;
  c->on("ReceiveMessage", [this, st](const hub::HubArgs& args) { onReceive(args, st); });
  st->reconnecting = false;
  std::weak_ptr<HubConnection> w = c;
  c->onClosed([this, w, st](const std::optional<std::string>& error) { closed(w, st, error); });

  startAtLogin(c, st);  // nobody waits for this start
  co_await _postHandshake();
}

QCoro::Task<void> SignalR::startAtLogin(std::shared_ptr<HubConnection> c,
                                        std::shared_ptr<ConnectionState> st) {
  std::string error;
  try {
    co_await c->start();
    co_return;
  } catch (const std::exception& e) {
    error = e.what();
  }
  console("signalr start failed: " + error);
  if (c->baseUrl().isEmpty()) co_return;
  enterReconnect(c, st);
}

void SignalR::closed(std::weak_ptr<HubConnection> w, std::shared_ptr<ConnectionState> st,
                     const std::optional<std::string>& error) {
  console("signalr closed: " + error.value_or("null"));
  auto c = w.lock();
  if (!c || c->baseUrl().isEmpty()) return;
  enterReconnect(w, st);
}

void SignalR::enterReconnect(std::weak_ptr<HubConnection> w, std::shared_ptr<ConnectionState> st) {
  if (st->reconnecting) return;
  st->reconnecting = true;
  _reconnectLoop(std::move(w), std::move(st));
}

QCoro::Task<void> SignalR::_reconnectLoop(std::weak_ptr<HubConnection> w,
                                          std::shared_ptr<ConnectionState> st) {
  bool up = false;
  co_await TaskRunner::instance().delay(kFirstWait);
  bool serving = stillServed(w) != nullptr;

  for (std::size_t i = 0; serving && !up && i < std::size(kTryDelays); ++i) {
    const int delay = kTryDelays[i];
    co_await TaskRunner::instance().delay(std::chrono::seconds(delay));
    auto c = stillServed(w);
    if (!c) {
      serving = false;
      break;
    }
    if (c->state() == HubConnectionState::Connected) {
      up = true;
      break;
    }
    if (c->state() != HubConnectionState::Disconnected) continue;
    std::string error;
    try {
      co_await c->start();
      console("signalr reconnected. connId: " + idText(*c));
      up = true;
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (up) {
      try {
        co_await _postHandshake();
      } catch (const std::exception&) {
      }
    } else {
      console("reconnect try after " + std::to_string(delay) + "s failed: " + error);
    }
  }

  while (serving && !up) {
    co_await TaskRunner::instance().delay(kLoopDelay);
    auto c = stillServed(w);
    if (!c) break;
    if (c->state() == HubConnectionState::Connected) break;
    if (c->state() != HubConnectionState::Disconnected) continue;
    try {
      co_await c->start();
      console("signalr reconnected (loop). connId: " + idText(*c));
      up = true;
    } catch (const std::exception&) {
    }
    if (up) {
      try {
        co_await _postHandshake();
      } catch (const std::exception&) {
      }
    }
  }

  st->reconnecting = false;
  // A close that came while this routine was finishing found the flag set
  // and started nothing: pick it up now.
  if (auto c = stillServed(w); c && c->state() == HubConnectionState::Disconnected) enterReconnect(w, st);
}

QCoro::Task<void> SignalR::_postHandshake() {
  std::shared_ptr<HubConnection> c = session().hubConnection();
  if (c->connectionId()) console(c->connectionId()->toStdString() + " signalr bağlandı");
  try {
    if (!c->baseUrl().isEmpty() && session().user().user.isPrintServer) printjobs();
  } catch (const std::exception& e) {
    console(std::string("_postHandshake error: ") + e.what());
    throw;
  }
  co_return;
}

QCoro::Task<void> SignalR::printjobs() {
  const ApiResult answer = co_await RestApi().post(std::nullopt, "/api/printer/jobs");
  if (!answer.result) co_return;
  // The service reads the list record by record and reports what it cannot read.
  printWith(currentPrinterService(), answer);  // not awaited
}

void SignalR::onReceive(const hub::HubArgs& args, std::shared_ptr<ConnectionState> st) {
  handleReceive(args, std::move(st));  // each message runs on its own
}

QCoro::Task<void> SignalR::handleReceive(hub::HubArgs args, std::shared_ptr<ConnectionState> st) {
  try {
    const MessagingData data = MessagingData::fromArguments(args);
    if (!session().user().user.isPrintServer) co_return;
    if (data.ProcessType == ProcessTypes::PrintLabel) {
      if (!data.Values) {
        console("label message without a check id dropped");
        co_return;
      }
      auto fetch = [](std::string path) { return RestApi().get(std::move(path)); };
      co_await Utulity::print_order_label(*data.Values, st->context.data(), fetch, labelMessages_);
    } else if (data.ProcessType == ProcessTypes::PrintJob) {
      co_await RestApi().post(std::nullopt, "/api/printer/jobs");
      console("yazdırma isteği geldi");
      std::shared_ptr<StationPrinting> service = currentPrinterService();
      co_await service->Print(data);
    }
  } catch (const std::exception& e) {
    console(e.what());
  }
}
