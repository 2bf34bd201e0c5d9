// The whole app on the fake back office, shared by the tests that drive the
// app from its login page: the settings store and the working folder (the
// catalogue cache, the side-program files) in temporary folders, the fake back
// office (REST and hub) that the session's API address and the hub host point
// at, and no session.
//
//   uitest::AppBench bench_;
//   void init() { QVERIFY(bench_.open()); ... }            // or open(addDemoRoutes)
//   void cleanup() { root_.reset(); QVERIFY(bench_.close()); }
//   bench_.office->requestsTo("/api/printer/jobs")
#pragma once

#include <qcoro/qcorotask.h>

#include <QDir>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <memory>
#include <string>

#include "FakeBackOffice.h"
#include "Session/Session.h"
#include "UiTestUtil.h"
#include "platform/settings/SettingsStore.h"

namespace uitest {

class AppBench {
 public:
  // False when a folder cannot be made or the fake back office cannot listen.
  // The office loads `seedDir` (the demo seed when empty).
  bool open(const std::function<void(FakeBackOffice&)>& routes = {}, const QString& seedDir = {}) {
    savedCwd_ = QDir::currentPath();
    settingsDir_ = std::make_unique<QTemporaryDir>();
    workDir_ = std::make_unique<QTemporaryDir>();
    if (!settingsDir_->isValid() || !workDir_->isValid()) return false;
    SettingsStore::setFolder(settingsDir_->path());
    QDir::setCurrent(workDir_->path());
    office = std::make_unique<FakeBackOffice>(seedDir.isEmpty() ? FakeBackOffice::defaultSeedDir() : seedDir);
    if (routes) routes(*office);
    if (!office->start()) return false;
    savedUrl_ = session().apiBaseUrl();
    session().setApiBaseUrl(office->url().toStdString());
    qputenv("KESTRUN_HUB_URL", office->hubUrl().toUtf8());
    session().editUserCredentials()->clear();
    session().setUser(AuthenticatedUser{});
    opened_ = true;
    return true;
  }

  // Ends the session (the hub connection stopped), stops the fake back office
  // and puts back what open changed. False when the session did not end in
  // time. Close the app's window first.
  bool close() {
    if (!opened_) return true;
    opened_ = false;
    const bool inTime = endSession();
    office.reset();
    session().setApiBaseUrl(savedUrl_);
    qunsetenv("KESTRUN_HUB_URL");
    SettingsStore::setFolder({});
    QDir::setCurrent(savedCwd_);
    return inTime;
  }

  // Ends the session (the hub connection stopped); false when it did not end
  // in time. Close the app's window first.
  static bool endSession() {
    auto ended = std::make_shared<bool>(false);
    [](std::shared_ptr<bool> done) -> QCoro::Task<> {
      co_await session().endSession();
      *done = true;
    }(ended);
    return QTest::qWaitFor([&] { return *ended; }, kWaitMs);
  }

  std::unique_ptr<FakeBackOffice> office;

 private:
  std::unique_ptr<QTemporaryDir> settingsDir_;
  std::unique_ptr<QTemporaryDir> workDir_;
  QString savedCwd_;
  std::string savedUrl_;
  bool opened_ = false;
};

}  // namespace uitest
