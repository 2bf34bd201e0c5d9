// Tests against the fake back office: a Qt application, a fake back office on
// 127.0.0.1 (any free port) that `apiBaseUrl` points at, a settings store in a
// temporary folder, a recording loading overlay, and a way to run a coroutine
// to its end with a real-time limit (a fault fails the test, never hangs it).
//
//   class MyTest : public kestrun::test::FakeServerTest {};
//   TEST_F(MyTest, X) {
//     login("admin", "1234");                 // userCredentials = a live session
//     ApiResult r = run(RestApi().get("/api/product/version"));
//     EXPECT_EQ(office->requestsTo("/api/product/version").size(), 1u);
//   }
#pragma once

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Data/LoadingOverlayHook.h"
#include "FakeBackOffice.h"
#include "QtApp.h"
#include "Session/Session.h"
#include "platform/settings/SettingsStore.h"

namespace kestrun::test {

// Runs the event loop until cond() holds or the limit passes.
template <class Cond>
bool pumpUntil(Cond cond, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  qtApp();
  QElapsedTimer t;
  t.start();
  while (!cond()) {
    if (t.elapsed() > limit.count()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (!cond()) QThread::usleep(200);
  }
  return true;
}

// Starts a task and keeps its result when it ends.
template <class T>
struct Running {
  std::shared_ptr<std::optional<T>> result = std::make_shared<std::optional<T>>();
  bool done() const { return result->has_value(); }
  T& value() { return **result; }
};

namespace detail {
template <class T>
QCoro::Task<void> keep(QCoro::Task<T> task, std::shared_ptr<std::optional<T>> out) {
  *out = co_await task;
}
}  // namespace detail

template <class T>
Running<T> start(QCoro::Task<T> task) {
  Running<T> r;
  detail::keep(std::move(task), r.result);
  return r;
}

// Runs a task to its end; fails the test when it does not end in time.
template <class T>
T run(QCoro::Task<T> task, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
  auto r = start(std::move(task));
  if (!pumpUntil([&] { return r.done(); }, limit)) {
    ADD_FAILURE() << "the task did not end within " << limit.count() << " ms";
    return T{};
  }
  return std::move(r.value());
}

// Counts what the REST client asks of the loading overlay.
class RecordingOverlay : public LoadingOverlayHook {
 public:
  void show(QObject* context) override {
    ++shows;
    shown = true;
    lastContext = context;
  }
  void hide() override {
    ++hides;
    shown = false;
  }
  int shows = 0;
  int hides = 0;
  bool shown = false;
  QObject* lastContext = nullptr;
};

class FakeServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qtApp();
    ASSERT_TRUE(settingsDir.isValid());
    SettingsStore::setFolder(settingsDir.path());
    office = std::make_unique<FakeBackOffice>();
    ASSERT_TRUE(office->start()) << "the fake back office cannot listen";
    savedBaseUrl = session().apiBaseUrl();
    savedCredentials = session().userCredentials();
    session().setApiBaseUrl(office->url().toStdString());
    session().editUserCredentials()->clear();
    LoadingOverlayHook::install(&overlay);
  }

  void TearDown() override {
    LoadingOverlayHook::install(nullptr);
    session().setApiBaseUrl(savedBaseUrl);
    session().setUserCredentials(savedCredentials);
    office.reset();
    SettingsStore::setFolder({});
  }

  // Opens a session for a seed user and makes it the session credential.
  std::string login(const QString& user = "admin", const QString& password = "1234", int company = 1) {
    QString sid = office->openSession(user, password, company);
    EXPECT_FALSE(sid.isEmpty()) << "no seed user " << user.toStdString();
    session().setUserCredentials(sid.toStdString());
    return session().userCredentials();
  }

  QTemporaryDir settingsDir;
  std::unique_ptr<FakeBackOffice> office;
  RecordingOverlay overlay;
  std::string savedBaseUrl;
  std::string savedCredentials;
};

}  // namespace kestrun::test
