// A stand-in of the payment terminal's payment application on 127.0.0.1, as
// the app's terminal link reaches it (app/platform/intents/TerminalLink.h:
// one JSON intent per line both ways). Test tool only.
//
// It answers each request with its result intent (the action + ".result")
// in the envelope the payment application uses ({"ErrorCode": -1,
// "Message": "", "HasError": false, "Data": "<JSON text>"}) and keeps the
// sales it was given by their order number, so that a payment, the state
// query and the cancel answer what was done:
//   start.sale.with.items          the sale is opened (again: kept as it is)
//   add.payment.and.finalize.sale  the payment lines are taken, each with a
//                                  reference of its own ("DEMO-<n>"), and a
//                                  receipt is issued
//   check.pending.sale, completed.sale   the sale's state, or code 4 when the
//                                  terminal has no sale of that number
//   cancel.sale, abandon.suspended.sale  the sale is cancelled (StatusId 7)
//   perform.batch.eod, get.turmob.info and any other action: a plain success
//
//   FakeTerminal terminal;
//   ASSERT_TRUE(terminal.start());      // any free port
//   qputenv("KESTRUN_PAYMENT_TERMINAL", terminal.address());
//   ... terminal.actions() ...
//
// Every request and every answer goes to the log (setLog; the program
// writes it to its standard output): "<- <action> <payload>" for a request,
// "-> <action> ErrorCode <code> <Data>" for an answer, and each line that is
// no request.
//
// Tests make it misbehave with a tamper: it gets each request and the answer
// the terminal would give and says which lines go out now (none: the answer
// is held; two: doubled; others first: a stale or foreign answer first).
// `sendLine` sends any line to every client (junk, a late answer).
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/json/Record.h"

class QTcpServer;
class QTcpSocket;

class FakeTerminal : public QObject {
  Q_OBJECT
 public:
  FakeTerminal();
  ~FakeTerminal() override;

  // Listens on 127.0.0.1; false when the port cannot be had.
  bool start(quint16 port = 0);
  quint16 port() const { return port_; }
  // "127.0.0.1:<port>", the setting's value.
  QByteArray address() const;

  // The requests received, in order: each one's action and decoded payload
  // (the JSON text of its one extra; null when it has none).
  struct Request {
    std::string action;
    rec::Json payload;
  };
  const std::vector<Request>& requests() const { return requests_; }
  std::vector<std::string> actions() const;
  // Clients connected now.
  int openClients() const;
  // Drops every client (a terminal that went away).
  void dropClients();

  // The answer to one request line (its result intent as a line), or an
  // empty text when the line is no request.
  QByteArray answer(const QByteArray& line);

  using Tamper = std::function<std::vector<QByteArray>(const Request& request, const QByteArray& answer)>;
  void setTamper(Tamper tamper) { tamper_ = std::move(tamper); }
  // Sends one line (a newline is added) to every client.
  void sendLine(const QByteArray& line);
  void setLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }
  // The number of the next payment reference ("DEMO-<n>"); a real terminal
  // never gives a reference twice, so a terminal started again must not
  // start again from 1.
  void setNextReference(std::int64_t n) { nextReference_ = n; }

 private:
  void logLine(const std::string& line) const {
    if (log_) log_(line);
  }
  void logAnswer(const QByteArray& line) const;

  rec::Json saleState(const std::string& orderNo) const;

  QTcpServer* server_ = nullptr;
  QList<QPointer<QTcpSocket>> clients_;
  quint16 port_ = 0;
  std::vector<Request> requests_;
  std::map<std::string, rec::Json> sales_;  // by order number: the sale's state
  std::int64_t nextReference_ = 1;
  Tamper tamper_;
  std::function<void(const std::string&)> log_;
};
