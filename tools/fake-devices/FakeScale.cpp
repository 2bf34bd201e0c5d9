/*
 * Accepts TCP clients on loopback, greets them if a greeting is set, and pushes frames to those
 * still connected. Clients are held by QPointer, which turns null once a disconnected socket is
 * deleted, so loops over the list test each entry first.
 */
#include "FakeScale.h"

#include <QHostAddress>
#include <QTcpServer>
#include <QTcpSocket>

FakeScale::FakeScale() = default;

FakeScale::~FakeScale() {
  stop();
}

bool FakeScale::start(quint16 port) {
  // Drops an earlier listener and its clients, so a scale can be started again.
  stop();
  server_ = new QTcpServer(this);
  if (!server_->listen(QHostAddress::LocalHost, port)) {
    delete server_;
    server_ = nullptr;
    return false;
  }
  port_ = server_->serverPort();
  connect(server_, &QTcpServer::newConnection, this, [this] {
    while (QTcpSocket* s = server_->nextPendingConnection()) {
      ++accepted_;
      s->setParent(this);
      clients_ << QPointer<QTcpSocket>(s);
      connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
      // Incoming bytes are read and thrown away so they do not pile up in the socket.
      connect(s, &QTcpSocket::readyRead, s, [s] { s->readAll(); });
      if (!greeting_.isEmpty()) s->write(greeting_);
    }
  });
  return true;
}

void FakeScale::stop() {
  for (const QPointer<QTcpSocket>& s : clients_)
    if (s) {
      // May emit `disconnected` at once, but that only schedules deletion, so `s` is still valid
      // on the next line.
      s->abort();
      s->deleteLater();
    }
  clients_.clear();
  if (server_) {
    server_->close();
    server_->deleteLater();
    server_ = nullptr;
  }
}

int FakeScale::openClients() const {
  int n = 0;
  for (const QPointer<QTcpSocket>& s : clients_)
    if (s && s->state() == QAbstractSocket::ConnectedState) ++n;
  return n;
}

int FakeScale::send(const QByteArray& frame) {
  int n = 0;
  for (const QPointer<QTcpSocket>& s : clients_)
    if (s && s->state() == QAbstractSocket::ConnectedState) {
      s->write(frame);
      s->flush();
      ++n;
    }
  return n;
}
