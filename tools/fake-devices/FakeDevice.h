// A recording fake of a loopback side program that the app feeds with HTTP
// requests (the dual screen at 9001, the fiscal bridge at 9000): it listens on
// 127.0.0.1 (port 0: any free port), records every request in arrival order
// and answers each with a settable reply. Test tool only.
#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <vector>

class QHttpServer;

struct DeviceRequest {
  QByteArray method;
  QString path;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;

  QByteArray header(const QByteArray& name) const;
};

class FakeDevice {
 public:
  FakeDevice();
  ~FakeDevice();
  FakeDevice(const FakeDevice&) = delete;
  FakeDevice& operator=(const FakeDevice&) = delete;

  // Listens on 127.0.0.1; false when the port cannot be had.
  bool start(quint16 port = 0);
  quint16 port() const { return port_; }

  const std::vector<DeviceRequest>& requests() const { return requests_; }
  void clear() { requests_.clear(); }

  // The answer to every request (200 with {"status":true} by default).
  void setReply(int status, QByteArray body) {
    replyStatus_ = status;
    replyBody_ = std::move(body);
  }

 private:
  class Server;
  Server* server_ = nullptr;
  quint16 port_ = 0;
  std::vector<DeviceRequest> requests_;
  int replyStatus_ = 200;
  QByteArray replyBody_ = R"({"status":true})";
};
