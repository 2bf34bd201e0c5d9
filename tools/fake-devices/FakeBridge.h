// A recording fake of the fiscal-register bridge (the side program on
// 127.0.0.1:9000 that drives a wired cash register): every request is kept in
// arrival order with its method, path, raw and decoded query, headers and
// body, and answered in the bridge's envelope
//   {"result": ..., "valid": [...], "id": 0, "recordCount": 0, "status": 200}.
//
// Without a script it plays a register: the idle status answers true until a
// header opens a receipt (answered with `saleInfo`), payment items go on the
// receipt (`lines`) with indexes counting from `nextPaymentIndex`, a close or
// void makes it idle again and empties it, a reload answers the first line
// of the receipt at or after the asked index; without one, {"payment_index":
// <asked index>, "amount": `reloadAmount`} when `reloadAmount` is set, else a
// null result (no such line). Every other step answers a null result. Paths
// match without regard to case. A script takes the place of that answer for
// the next `times` requests to a path (0: every request); status kSilent
// keeps the connection open without answering (the step not done),
// kDoneSilently does the step and keeps the connection open without
// answering (a register whose answer is lost).
//
// Test tool only: single thread, loopback only.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <vector>

#include "Models/CashRegister/CashRegisterEntities.h"
#include "platform/json/Record.h"

struct BridgeRequest {
  QByteArray method;                     // "GET", "POST", ...
  QString path;                          // without the query
  QByteArray rawQuery;                   // the query as it arrived, still percent-encoded
  QList<QPair<QString, QString>> query;  // decoded items, in order
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;

  // A header's value (name without regard to case); empty when missing.
  QByteArray header(const QByteArray& name) const;
  bool hasHeader(const QByteArray& name) const;
  // The decoded value of the first query item named `key`; empty when missing.
  QString queryValue(const QString& key) const;
  // The body as JSON (null when it is not JSON).
  rec::Json json() const;
};

class FakeBridge {
 public:
  static constexpr int kSilent = -1;
  static constexpr int kDoneSilently = -2;

  FakeBridge();
  ~FakeBridge();
  FakeBridge(const FakeBridge&) = delete;
  FakeBridge& operator=(const FakeBridge&) = delete;

  // Listens on 127.0.0.1 (0: any free port); false when the port cannot be had.
  bool start(quint16 port = 0);
  quint16 port() const { return port_; }

  const std::vector<BridgeRequest>& requests() const { return requests_; }
  // The requests to one path (without regard to case), in arrival order.
  std::vector<BridgeRequest> requestsTo(const QString& path) const;
  // "GET /api/service/CashRegisterIdleStatus", ... one line per request.
  QStringList log() const;
  void clear() { requests_.clear(); }

  void script(const QString& path, int status, QByteArray body, int times = 1);
  void clearScripts() { scripts_.clear(); }

  // Envelopes.
  static QByteArray ok(const rec::Json& result = nullptr);
  static QByteArray invalid(const QString& message);

  // The register it plays.
  bool idle = true;
  cashregister_sale_info saleInfo{"1001", "42", "01.05.2024", "12:34", "FT40001234"};
  int nextPaymentIndex = 1;
  double reloadAmount = 0.0;
  // The payment lines of the open receipt.
  std::vector<TransactionReload> lines;

  // Called for each request after it was recorded (the program prints it).
  std::function<void(const BridgeRequest&)> onRequest;

 private:
  class Server;
  struct Script {
    int status;
    QByteArray body;
    int times;
  };
  struct Reply {
    int status = 200;
    QByteArray body;
  };
  Reply answer(const BridgeRequest& r);
  Reply play(const BridgeRequest& r, const QString& key);

  Server* server_ = nullptr;
  quint16 port_ = 0;
  std::vector<BridgeRequest> requests_;
  std::map<QString, std::vector<Script>> scripts_;  // key: lower-case path
};
