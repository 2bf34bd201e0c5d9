// The app's one hub connection to the back office's real-time hub.
//
// CreateConnection (run by the login, not awaited) builds the session's
// connection to "<hub host>/myhub?key=<user GUID>", puts it in the global
// `hubConnection`, registers the print-server handler for "ReceiveMessage"
// and starts it. Every start and upgrade carries "Authorization: basic " +
// the session credential, as the REST calls do.
//
// When the connection closes while it still has an address, a reconnect
// routine starts it again: 1 s after the close, then tries 0, 2, 4, 6, 8 and
// 10 s apart (each delay counted from the end of the try before), then every
// 30 s until a start succeeds. At most one routine runs per connection. The
// routine ends as soon as the connection's address is cleared (logout) or
// the global holds another connection (a new login), and when it finds the
// connection up. A start that fails at login enters the same routine, so the
// terminal does not stay deaf until the next login.
//
// Hub messages whose "CompanyGUID" is set and differs from the session
// company's GUID are dropped before any handler sees them; a session whose
// user record carries no company GUID drops none.
//
// On the print-server terminal the queued print jobs are fetched after each
// start and reconnection (`_postHandshake`), and "ReceiveMessage" messages of
// kind PrintJob and PrintLabel are printed. All waits run on the app's
// TaskRunner.
#pragma once

#include <qcoro/qcorotask.h>

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "Models/MessagingData.h"
#include "platform/hub/HubConnection.h"

class StationPrinting;

class SignalR {
 public:
  // The one instance (start-up keeps it in the global `signalR`).
  static SignalR& instance();

  // Builds, registers and starts the session's connection; completes when
  // `_postHandshake` has run (not when the connection is up).
  QCoro::Task<void> CreateConnection(std::string key, QObject* context);
  // Run after each start or reconnection: writes the connection id to the
  // console and, on the print-server terminal, starts `printjobs`.
  QCoro::Task<void> _postHandshake();
  // Fetches the queued print jobs and hands them to the print service
  // without waiting for it.
  QCoro::Task<void> printjobs();

  // The hub address of a key: the hub host + "/myhub?key=" + the key,
  // percent-encoded.
  static QString hubUrl(const std::string& key);
  // Whether a message names a company other than the session's (set, not
  // empty, and not the session user's company GUID, letter case aside);
  // always false while the session user has no company GUID.
  static bool fromOtherCompany(const hub::HubArgs& args);

  // The reconnect delays (after the close, the six tries, the endless stage).
  static constexpr std::chrono::seconds kFirstWait{1};
  static constexpr int kTryDelays[] = {0, 2, 4, 6, 8, 10};
  static constexpr std::chrono::seconds kLoopDelay{30};

  // Diagnostics go to the console; tests read them here.
  static void setConsole(std::function<void(const std::string&)> sink);
  static void console(const std::string& line);

  // The print service that handles print messages; by default the session's
  // global `printerService`.
  void setPrinterServiceAccessor(std::function<std::shared_ptr<StationPrinting>()> accessor) {
    printerService_ = std::move(accessor);
  }
  // Shows a label-printing message of the back office to the user.
  void setLabelMessageSink(std::function<void(QObject*, const std::string&)> sink) {
    labelMessages_ = std::move(sink);
  }

 private:
  SignalR();
  struct ConnectionState;
  void onReceive(const hub::HubArgs& args, std::shared_ptr<ConnectionState> st);
  QCoro::Task<void> handleReceive(hub::HubArgs args, std::shared_ptr<ConnectionState> st);
  QCoro::Task<void> startAtLogin(std::shared_ptr<hub::HubConnection> c, std::shared_ptr<ConnectionState> st);
  void closed(std::weak_ptr<hub::HubConnection> w, std::shared_ptr<ConnectionState> st,
              const std::optional<std::string>& error);
  void enterReconnect(std::weak_ptr<hub::HubConnection> w, std::shared_ptr<ConnectionState> st);
  QCoro::Task<void> _reconnectLoop(std::weak_ptr<hub::HubConnection> w, std::shared_ptr<ConnectionState> st);
  // Callers keep the pointer for the whole call: a login may replace the
  // global service while a print runs.
  std::shared_ptr<StationPrinting> currentPrinterService();

  std::function<std::shared_ptr<StationPrinting>()> printerService_;
  std::function<void(QObject*, const std::string&)> labelMessages_;
};
