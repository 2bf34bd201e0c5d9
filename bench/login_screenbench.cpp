// Login with a large catalogue (20,000 products by default), offscreen: the
// fake back office runs as its own process (build/bin/fake-backoffice) on a
// generated seed, so that the time and the memory measured are the
// program's own. Each road runs in a fresh process of this program:
// - cold: no catalogue cache yet, the catalogue is downloaded (and the cache
//   written);
// - warm: the cache written by the cold road, the version unchanged.
// Prints the time from the login button to the Home page painted (wall and
// this process's CPU) and the peak RSS during the login (goals: cold <= 2 s,
// warm <= 1 s, peak <= 300 MiB on both, warm never above cold), and the
// same at a tenth of the products (time grows no faster than size).
//
//   build/bench/login_screenbench [products]
//   BENCH_KEEP=1 build/bench/login_screenbench [products]   # keeps the seed and settings folders
#include <malloc.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest/QTest>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "LargeSeed.h"
#include "MyApp.h"
#include "Pages/shell/LoginPage.h"
#include "RecordingRoutes.h"
#include "ScreenBench.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "UiTestUtil.h"
#include "localization/AppLocalizations.h"
#include "platform/TaskRunner.h"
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
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop as the program's own does (waiting for the next event,
// never sleeping a fixed time between passes: a sleep would be measured,
// and the network thread would buffer the answer meanwhile) until `cond`
// holds; false after `ms`.
bool waitFor(const std::function<bool()>& cond, int ms) {
  QElapsedTimer t;
  t.start();
  QTimer tick;  // wakes the loop to look at the time
  tick.start(20);
  while (!cond()) {
    if (t.elapsed() > ms) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// One login in this process against the fake back office on `seed`, with
// the settings (and the catalogue cache) in `settings`; prints
// "road <wall ms> <cpu ms> <peak KiB> <products>" on its last line.
int road(const QString& seed, const QString& settings, int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  QTemporaryDir workDir;

  QProcess office;
  office.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  office.start(QCoreApplication::applicationDirPath() + "/../bin/fake-backoffice",
               {"--port", "0", "--hub-port", "0", "--seed", seed});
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
  SettingsStore::setFolder(settings);
  QDir::setCurrent(workDir.path());
  session().setApiBaseUrl(url.toStdString());
  qputenv("KESTRUN_HUB_URL", hub.toUtf8());
  session().setHubClient(&SignalR::instance());
  RecordingShellRoutes shell;
  shell.homePageFn = [] { return new BenchHome; };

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

  screen_bench::PaintWatch paints;
  malloc_trim(0);
  resetPeak();
  const double cpu0 = cpuSeconds();
  QElapsedTimer wall;
  wall.start();
  QTest::mouseClick(page->loginButton(), Qt::LeftButton);
  const bool home =
      waitFor([&] { return dynamic_cast<BenchHome*>(root.navigator()->top()) != nullptr; }, 120000);
  // To the Home page painted and flushed.
  const double wallMs = home ? paints.lastPaintDone(root.navigator()->top(), wall) : -1;
  const double cpuMs = (cpuSeconds() - cpu0) * 1000;
  const long peak = statusKb("VmHWM");
  QTest::qWait(300);
  malloc_trim(0);
  const long settled = statusKb("VmRSS");
  office.kill();
  office.waitForFinished();
  if (!home || wallMs < 0) {
    std::fprintf(stderr, "Home was not shown\n");
    return 1;
  }
  std::printf("road %.1f %.1f %ld %zu %ld\n", wallMs, cpuMs, peak, session().products().size(), settled);
  std::fflush(stdout);
  // The catalogue's records are left to the process's end.
  workDir.remove();
  std::_Exit(0);
}

struct Road {
  bool ok = false;
  double wallMs = 0, cpuMs = 0, peakMiB = 0, settledMiB = 0;
  long products = 0;
};

// Runs one road in a fresh process of this program.
Road runRoad(const QString& self, const QString& seed, const QString& settings) {
  QProcess p;
  p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  p.start(self, {"--road", seed, settings});
  Road r;
  if (!p.waitForFinished(300000) || p.exitCode() != 0) return r;
  const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  for (const QString& l : lines) {
    const QStringList f = l.split(' ');
    if (f.size() != 6 || f[0] != QStringLiteral("road")) continue;
    r.ok = true;
    r.wallMs = f[1].toDouble();
    r.cpuMs = f[2].toDouble();
    r.peakMiB = f[3].toDouble() / 1024.0;
    r.products = f[4].toLong();
    r.settledMiB = f[5].toDouble() / 1024.0;
  }
  return r;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::string(argv[1]) == "--road") return road(argv[2], argv[3], 1, argv);
  QCoreApplication app(argc, argv);
  const int count = argc > 1 ? std::atoi(argv[1]) : 20000;
  const QString self = QCoreApplication::applicationFilePath();

  int status = 0;
  struct Size {
    Road cold, warm;
  };
  auto measure = [&](int products) -> Size {
    QTemporaryDir seedDir, settingsDir;
    // BENCH_KEEP: the seed and the settings (with the cache) stay, to run a
    // road again by hand (login_screenbench --road SEED SETTINGS), say under
    // a profiler.
    if (qEnvironmentVariableIsSet("BENCH_KEEP")) {
      seedDir.setAutoRemove(false);
      settingsDir.setAutoRemove(false);
      std::printf("kept: seed %s/seed, settings %s\n", qPrintable(seedDir.path()),
                  qPrintable(settingsDir.path()));
    }
    const std::size_t bytes =
        large_seed::write(QStringLiteral(FAKE_BACKOFFICE_SEED_DIR), seedDir.path() + "/seed", products);
    Size s;
    s.cold = runRoad(self, seedDir.path() + "/seed", settingsDir.path());
    s.warm = runRoad(self, seedDir.path() + "/seed", settingsDir.path());
    std::printf("login with %d products (%.1f MB catalogue):\n", products, double(bytes) / 1e6);
    for (const auto& [name, r] : {std::pair<const char*, const Road&>{"cold (download)", s.cold},
                                  std::pair<const char*, const Road&>{"warm (cache)   ", s.warm}}) {
      if (!r.ok)
        std::printf("  %s: Home NOT shown FAIL\n", name);
      else
        std::printf(
            "  %s: button -> Home wall %.0f ms (CPU %.0f ms), peak RSS %.0f MiB (settled after %.0f MiB), %ld"
            " products read\n",
            name, r.wallMs, r.cpuMs, r.peakMiB, r.settledMiB, r.products);
    }
    return s;
  };
  const Size small = measure(std::max(1, count / 10));
  const Size big = measure(count);
  if (!small.cold.ok || !small.warm.ok || !big.cold.ok || !big.warm.ok) return 1;
  std::printf("at %d products:\n", count);
  if (!screen_bench::verdict("cold login -> Home", big.cold.wallMs, 2000)) status = 1;
  if (!screen_bench::verdict("warm login -> Home", big.warm.wallMs, 1000)) status = 1;
  if (!screen_bench::verdict("cold peak RSS", big.cold.peakMiB, 300, "MiB")) status = 1;
  if (!screen_bench::verdict("warm peak RSS", big.warm.peakMiB, 300, "MiB")) status = 1;
  const bool warmBelow = big.warm.peakMiB <= big.cold.peakMiB;
  std::printf("  warm peak %.0f MiB, cold peak %.0f MiB (goal: warm never above cold) %s\n", big.warm.peakMiB,
              big.cold.peakMiB, warmBelow ? "PASS" : "FAIL");
  if (!warmBelow) status = 1;
  if (!screen_bench::scales("cold login", small.cold.wallMs, big.cold.wallMs, 10, 100)) status = 1;
  if (!screen_bench::scales("warm login", small.warm.wallMs, big.warm.wallMs, 10, 100)) status = 1;
  return status;
}
