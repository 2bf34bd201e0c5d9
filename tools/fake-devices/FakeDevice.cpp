/*
 * Records each HTTP request and answers it with the one reply currently set, whatever the path or
 * method. The nested server writes straight into its owner's request list and reads the reply from
 * it.
 */
#include "FakeDevice.h"

#include <QAbstractHttpServer>
#include <QHostAddress>
#include <QHttpServerRequest>
#include <QHttpServerResponder>

#include "RecordedRequest.h"

QByteArray DeviceRequest::header(const QByteArray& name) const {
  return fakehttp::headerValue(headers, name);
}

class FakeDevice::Server : public QAbstractHttpServer {
 public:
  explicit Server(FakeDevice& owner) : owner_(owner) {}

 protected:
  bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override {
    DeviceRequest r;
    r.method = fakehttp::methodName(request);
    r.path = request.url().path();
    r.headers = request.headers();
    r.body = request.body();
    owner_.requests_.push_back(std::move(r));
    auto responder = makeResponder(request, socket);
    // The reply is read when the request arrives, so `setReply` affects later requests only.
    responder.write(owner_.replyBody_, "application/json",
                    static_cast<QHttpServerResponder::StatusCode>(owner_.replyStatus_));
    return true;
  }
  // Stays empty because `handleRequest` takes every request.
  void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

 private:
  FakeDevice& owner_;
};

FakeDevice::FakeDevice() : server_(new Server(*this)) {}
FakeDevice::~FakeDevice() {
  delete server_;
}

bool FakeDevice::start(quint16 port) {
  // `listen` answers the bound port, or 0 on failure.
  port_ = server_->listen(QHostAddress::LocalHost, port);
  return port_ != 0;
}
