// Helpers of the hub tests: a Qt application, a task runner on a manual clock
// serviced from the event loop, a fake hub on 127.0.0.1, and ways to run a
// coroutine or wait for a condition with a real-time limit (so that a fault
// fails the test instead of hanging it).
#pragma once

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <QUrl>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "FakeHub.h"
#include "QtApp.h"
#include "platform/TaskRunner.h"

namespace hubtest {

using kestrun::test::qtApp;

// Runs the event loop until cond() holds or the limit passes.
inline bool pumpUntil(const std::function<bool()>& cond,
                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  qtApp();
  QElapsedTimer t;
  t.start();
  while (!cond()) {
    if (t.elapsed() > limit.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::sendPostedEvents();
    if (!cond()) QThread::usleep(200);
  }
  return true;
}

inline void pumpFor(std::chrono::milliseconds d) {
  QElapsedTimer t;
  t.start();
  pumpUntil([&] { return t.elapsed() >= d.count(); }, d + std::chrono::milliseconds(100));
}

struct Outcome {
  bool done = false;
  std::optional<std::string> error;
};

namespace detail {
inline QCoro::Task<void> watch(QCoro::Task<void> task, std::shared_ptr<Outcome> out) {
  try {
    co_await task;
  } catch (const std::exception& e) {
    out->error = e.what();
  } catch (...) {
    out->error = "unknown error";
  }
  out->done = true;
}
}  // namespace detail

// Starts a task and tells when it ends and how.
inline std::shared_ptr<Outcome> spawn(QCoro::Task<void> task) {
  auto out = std::make_shared<Outcome>();
  detail::watch(std::move(task), out);
  return out;
}

// Runs a task to its end; nullopt when it succeeded, else its error.
inline std::optional<std::string> run(QCoro::Task<void> task,
                                      std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  auto out = spawn(std::move(task));
  if (!pumpUntil([&] { return out->done; }, limit)) {
    ADD_FAILURE() << "task did not finish in time";
    return std::string("did not finish");
  }
  return out->error;
}

// A minimal back-office API on 127.0.0.1 for the hub's own calls: records
// every request and answers it with `answer` (default: an empty envelope).
class MiniApi : public QObject {
 public:
  struct Hit {
    QByteArray method;
    QString path;  // with its query
    QByteArray authorization;
  };
  std::function<QByteArray(const Hit&)> answer;
  std::vector<Hit> hits;

  MiniApi() {
    QObject::connect(&server_, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* s = server_.nextPendingConnection()) {
        s->setParent(this);
        auto buf = std::make_shared<QByteArray>();
        QObject::connect(s, &QTcpSocket::readyRead, this, [this, s, buf] { onData(s, *buf); });
      }
    });
  }
  bool listen() { return server_.listen(QHostAddress::LocalHost, 0); }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(server_.serverPort()); }
  int count(const QString& path) const {
    int n = 0;
    for (const auto& h : hits) n += h.path == path ? 1 : 0;
    return n;
  }

 private:
  void onData(QTcpSocket* s, QByteArray& buf) {
    buf += s->readAll();
    const int end = buf.indexOf("\r\n\r\n");
    if (end < 0) return;
    const QList<QByteArray> lines = buf.left(end).split('\n');
    const QList<QByteArray> start = lines.value(0).trimmed().split(' ');
    Hit h;
    h.method = start.value(0);
    h.path = QString::fromUtf8(start.value(1));
    qint64 length = 0;
    for (const auto& raw : lines.mid(1)) {
      const QByteArray line = raw.trimmed();
      const int colon = line.indexOf(':');
      if (colon <= 0) continue;
      const QByteArray name = line.left(colon).trimmed().toLower();
      if (name == "content-length") length = line.mid(colon + 1).trimmed().toLongLong();
      if (name == "authorization") h.authorization = line.mid(colon + 1).trimmed();
    }
    if (buf.size() < end + 4 + length) return;
    buf.clear();
    hits.push_back(h);
    const QByteArray body =
        answer ? answer(h) : QByteArray(R"({"result":null,"valid":[],"id":0,"recordCount":0,"status":200})");
    s->write("HTTP/1.1 200 OK\r\nContent-Type: application/json; charset=utf-8\r\nContent-Length: " +
             QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    s->disconnectFromHost();
  }
  QTcpServer server_;
};

class HubFixture : public ::testing::Test {
 protected:
  HubFixture() : clock((qtApp(), std::make_shared<ManualClock>())), runner(clock) {
    TaskRunner::setInstance(&runner);
    driver = std::make_unique<QtTaskDriver>(runner);
    // Counts what is posted on the runner. The client re-arms its server
    // time-out there for every message of the hub, so `posts` going up after
    // a ping tells that the hub's answer has been read.
    runner.onPosted = [this, wake = runner.onPosted] {
      ++posts;
      if (wake) wake();
    };
  }
  ~HubFixture() override {
    fake.close();
    pumpFor(std::chrono::milliseconds(5));
    driver.reset();
    TaskRunner::setInstance(nullptr);
  }
  void SetUp() override { ASSERT_TRUE(fake.listen()); }

  static bool pumpUntil(const std::function<bool()>& c,
                        std::chrono::milliseconds l = std::chrono::seconds(10)) {
    return hubtest::pumpUntil(c, l);
  }
  static void pumpFor(std::chrono::milliseconds d) { hubtest::pumpFor(d); }
  static std::optional<std::string> run(QCoro::Task<void> t,
                                        std::chrono::milliseconds l = std::chrono::seconds(10)) {
    return hubtest::run(std::move(t), l);
  }
  // After the runner sent a ping: waits until the hub has got it (`pings` in
  // all); then the hub sends its own keep-alive ping (a real hub never
  // answers a ping, it pings on its own interval, which the test's clock
  // stands for) and waits until the client has read it, before time moves
  // on. Call it with `postedBefore` = `posts` right after the advance that
  // sent the ping.
  bool waitForPingAnswer(int pings, int postedBefore) {
    if (!pumpUntil([&] { return fake.pingsReceived() >= pings; })) return false;
    fake.sendKeepAlive();
    return pumpUntil([&] { return posts > postedBefore; });
  }

  std::shared_ptr<ManualClock> clock;
  TaskRunner runner;
  std::unique_ptr<QtTaskDriver> driver;
  int posts = 0;
  FakeHub fake;
};

}  // namespace hubtest
