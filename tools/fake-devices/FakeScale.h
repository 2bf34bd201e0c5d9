// A fake weighing scale on 127.0.0.1 that speaks as a network scale (or as
// the serial bridge does on its loopback port): it accepts TCP connections,
// records each one, and sends the frames a test gives it to every client
// still connected. Test tool only.
//
//   FakeScale scale;
//   ASSERT_TRUE(scale.start());          // any free port; start(7002) for a fixed one
//   ... wait for scale.connections() == 1 ...
//   scale.send("  1.250 kg\n");
#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>

class QTcpServer;
class QTcpSocket;

class FakeScale : public QObject {
  Q_OBJECT
 public:
  FakeScale();
  ~FakeScale() override;

  // Listens on 127.0.0.1; false when the port cannot be had.
  bool start(quint16 port = 0);
  // Stops listening and drops every client.
  void stop();
  quint16 port() const { return port_; }

  // Connections accepted so far (probes included) and those still open.
  int connections() const { return accepted_; }
  int openClients() const;
  // Sends one frame to every open client; answers how many got it.
  int send(const QByteArray& frame);
  // Frames sent to each new client right after it connects.
  void setGreeting(QByteArray frame) { greeting_ = std::move(frame); }

 private:
  QTcpServer* server_ = nullptr;
  QList<QPointer<QTcpSocket>> clients_;
  quint16 port_ = 0;
  int accepted_ = 0;
  QByteArray greeting_;
};
