// Login with a 5,000-product catalogue, offscreen: the fake back office runs
// as its own process (build/bin/fake-backoffice) on a generated seed, so
// that the CPU time and the memory this process reports are the program's
// own. Prints the time from the login button to the Home page (wall and
// this process's CPU), the peak RSS during the login and the settled RSS
// after it, and their ratio (goal: CPU <= 1 s, peak <= 2 x settled).
//
//   build/bench/login_screenbench [products]
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include "LargeSeed.h"
#include "MyApp.h"
#include "Pages/login/LoginPage.h"
#include "RecordingRouter.h"
#include "Session/Globals.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
#include "platform/hub/SignalR.h"
#include "platform/settings/SettingsStore.h"
#include "ui/Navigator.h"

namespace {

class BenchHome : public Page {
 public:
  BenchHome() { setObjectName(QStringLiteral("benchHome")); }
};

long statusKb(const char* key) {
  std::ifstream f("/proc/self/status");
  std::string line;
  const std::string k = std::string(key) + ":";
  while (std::getline(f, line))
    if (line.rfind(k, 0) == 0) return std::stol(line.substr(k.size()));
  return -1;
}

// Starts the peak RSS anew (Linux: clear_refs 5).
void resetPeak() {
  std::ofstream f("/proc/self/clear_refs");
  f << "5";
}

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

bool waitFor(const std::function<bool()>& cond, int ms) { return QTest::qWaitFor(cond, ms); }

}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 5000;

  QTemporaryDir seedDir, settingsDir, workDir;
  const std::size_t bytes =
      large_seed::write(QStringLiteral(FAKE_BACKOFFICE_SEED_DIR), seedDir.path() + "/seed", count);

  QProcess office;
  office.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  office.start(QCoreApplication::applicationDirPath() + "/../bin/fake-backoffice",
               {"--port", "0", "--hub-port", "0", "--seed", seedDir.path() + "/seed"});
  if (!office.waitForReadyRead(120000)) {
    std::fprintf(stderr, "the fake back office did not start\n");
    return 1;
  }
  // "fake back office on URL, hub on HUBURL (seed ...)"
  const QString line = QString::fromUtf8(office.readLine()).trimmed();
  const QString url = line.section(' ', 4, 4).chopped(1);
  const QString hub = line.section(' ', 7, 7);

  TaskRunner runner;
  TaskRunner::setInstance(&runner);
  QtTaskDriver driver(runner);
  AppLocalizations::setAssetRoot(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets"));
  AppLocalizations::instance().load("tr");
  SettingsStore::setFolder(settingsDir.path());
  QDir::setCurrent(workDir.path());
  apiBaseUrl = url.toStdString();
  qputenv("KESTRUN_HUB_URL", hub.toUtf8());
  signalR = &SignalR::instance();
  RecordingRouter router;
  Router::Scope scope(router);
  router.homePageFn = [] { return new BenchHome; };

  MyApp root;
  root.resize(1280, 720);
  root.build();
  root.show();
  auto login = [&]() -> LoginPage* {
    for (Page* p : root.navigator()->pages())
      if (auto* l = qobject_cast<LoginPage*>(p)) return l;
    return nullptr;
  };
  if (!waitFor([&] { return login() && login()->mounted(); }, 10000)) return 1;
  (void)uitest::settleRunner();
  LoginPage* page = login();
  page->companyField()->setText("1");
  page->userNameField()->setText("admin");
  page->passwordField()->setText("1234");

  malloc_trim(0);
  const long before = statusKb("VmRSS");
  resetPeak();
  const double cpu0 = cpuSeconds();
  QElapsedTimer wall;
  wall.start();
  QTest::mouseClick(page->loginButton(), Qt::LeftButton);
  const bool home = waitFor([&] { return dynamic_cast<BenchHome*>(root.navigator()->top()) != nullptr; }, 120000);
  const double wallMs = double(wall.nsecsElapsed()) / 1e6;
  const double cpuMs = (cpuSeconds() - cpu0) * 1000;
  const long peak = statusKb("VmHWM");
  QTest::qWait(500);
  malloc_trim(0);
  const long settled = statusKb("VmRSS");

  std::printf("login with %d products (%.1f MB catalogue): %s\n", count, double(bytes) / 1e6,
              home ? "Home shown" : "Home NOT shown");
  std::printf("  products read: %zu\n", products.size());
  std::printf("  button -> Home: wall %.0f ms, this process's CPU %.0f ms (goal <= 1000 ms)\n", wallMs, cpuMs);
  std::printf("  RSS before %.0f MiB, peak %.0f MiB, settled %.0f MiB: peak/settled %.2f (goal <= 2)\n",
              before / 1024.0, peak / 1024.0, settled / 1024.0, double(peak) / double(settled));
  office.kill();
  office.waitForFinished();
  return home ? 0 : 1;
}
