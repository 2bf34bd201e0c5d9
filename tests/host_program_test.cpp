// The built KestrunPOS program: exit codes, the app library resolved beside
// the program only, the command line ignored, and (where Xvfb is at hand) one
// real window titled "KestrunPOS" at its place and size.
#include <gtest/gtest.h>
#include <signal.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

const QString kProgram = QStringLiteral(KESTRUN_HOST_PROGRAM);

QProcessEnvironment Offscreen() {
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  return env;
}

// True once the process has its SIGTERM handler in place.
bool CatchesSigterm(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return false;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (!line.startsWith("SigCgt:")) continue;
    bool ok = false;
    const qulonglong mask = line.mid(7).trimmed().toULongLong(&ok, 16);
    return ok && (mask & (1ull << (SIGTERM - 1)));
  }
  return false;
}

bool WaitUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QThread::msleep(20);
  }
  return true;
}

// Runs the program until it is ready, asks it to end as the system does at
// log-out, and returns its exit code (-1 when it did not end normally).
int RunAndTerminate(QProcess& p, const QString& program, const QStringList& args) {
  p.start(program, args);
  if (!p.waitForStarted(10000)) return -1;
  if (!WaitUntil([&] { return CatchesSigterm(p.processId()) || p.state() == QProcess::NotRunning; }, 20000)) {
    p.kill();
    return -1;
  }
  ::kill(pid_t(p.processId()), SIGTERM);
  if (!p.waitForFinished(20000)) {
    p.kill();
    p.waitForFinished();
    return -1;
  }
  return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

// CPU time (user + system, in clock ticks) the process has used so far.
int CpuTicks(qint64 pid) {
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  if (!stat.open(QIODevice::ReadOnly)) return -1;
  const QByteArray s = stat.readAll();
  const QList<QByteArray> f = s.mid(s.lastIndexOf(')') + 2).split(' ');
  return f.size() > 12 ? f[11].toInt() + f[12].toInt() : -1;
}

struct ProgramTest : ::testing::Test {
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "host_program_test";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }
};

TEST_F(ProgramTest, ANormalCloseEndsWithZero) {
  struct Case {
    const char* name;
    QStringList args;
  };
  // Arguments are ignored: were "-platform xcb" read, Qt would look for a
  // display that is not there and abort.
  const std::vector<Case> cases = {
      {"no arguments", {}},
      {"arguments", {QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--company=1")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QProcess p;
    p.setProcessEnvironment(Offscreen());
    EXPECT_EQ(RunAndTerminate(p, kProgram, c.args), 0) << p.readAllStandardError().toStdString();
  }
}

// A second program on the same settings folder shows "already running"; a
// shutdown's SIGTERM while that box is up ends it normally, not in an abort.
TEST_F(ProgramTest, ASecondInstanceEndsCleanlyOnSigtermWhileItsBoxIsUp) {
  QTemporaryDir settings;
  QProcessEnvironment env = Offscreen();
  env.insert(QStringLiteral("KESTRUN_SETTINGS_DIR"), settings.path());
  QProcess first;
  first.setProcessEnvironment(env);
  first.start(kProgram, {});
  ASSERT_TRUE(first.waitForStarted(10000));
  ASSERT_TRUE(WaitUntil(
      [&] { return QFile::exists(QDir(settings.path()).filePath(QStringLiteral("KestrunPOS.lock"))); },
      20000))
      << "the first program took no lock";

  QProcess second;
  second.setProcessEnvironment(env);
  second.setProcessChannelMode(QProcess::MergedChannels);
  second.start(kProgram, {});
  ASSERT_TRUE(second.waitForStarted(10000));
  QByteArray said;
  ASSERT_TRUE(WaitUntil(
      [&] {
        second.waitForReadyRead(50);
        said += second.readAll();
        return said.contains("zaten") || second.state() == QProcess::NotRunning;
      },
      20000))
      << said.toStdString();
  ASSERT_EQ(second.state(), QProcess::Running) << said.toStdString();
  ASSERT_TRUE(WaitUntil([&] { return CatchesSigterm(second.processId()); }, 20000));
  ::kill(pid_t(second.processId()), SIGTERM);
  ASSERT_TRUE(second.waitForFinished(20000));
  said += second.readAll();
  EXPECT_EQ(second.exitStatus(), QProcess::NormalExit) << said.toStdString();
  EXPECT_EQ(second.exitCode(), 0) << said.toStdString();
  EXPECT_FALSE(said.contains("free()")) << said.toStdString();

  ::kill(pid_t(first.processId()), SIGTERM);
  ASSERT_TRUE(first.waitForFinished(20000));
  EXPECT_EQ(first.exitCode(), 0);
}

TEST_F(ProgramTest, IdleProgramDoesNotSpin) {
  QProcess p;
  p.setProcessEnvironment(Offscreen());
  p.start(kProgram, {});
  ASSERT_TRUE(p.waitForStarted(10000));
  ASSERT_TRUE(WaitUntil([&] { return CatchesSigterm(p.processId()); }, 20000));
  auto ticks = [&] { return CpuTicks(p.processId()); };
  QThread::msleep(500);  // let start-up settle
  // On a loaded machine start-up (the app library, fonts, the first frames)
  // runs on into the measured second; an idle loop soon has a quiet second,
  // a spinning one never does.
  int used = 0;
  QElapsedTimer settling;
  settling.start();
  do {
    const int start = ticks();
    QThread::msleep(1000);
    used = ticks() - start;
  } while (used >= 20 && settling.elapsed() < 20000 && p.state() == QProcess::Running);
  ::kill(pid_t(p.processId()), SIGTERM);
  ASSERT_TRUE(p.waitForFinished(20000));
  EXPECT_EQ(p.exitCode(), 0);
  // 1 s of a busy loop is ~100 ticks; an idle loop uses next to none.
  EXPECT_LT(used, 20) << "ticks used while idle: " << used;
}

TEST_F(ProgramTest, WithoutTheAppBesideItTheProgramEndsWithOneAndNoLoop) {
  QTemporaryDir dir;
  const QString copy = dir.filePath(QStringLiteral("KestrunPOS"));
  ASSERT_TRUE(QFile::copy(kProgram, copy));
  QFile::setPermissions(copy, QFile::permissions(kProgram));

  struct Case {
    const char* name;
    std::function<void()> prepare;
  };
  const std::vector<Case> cases = {
      {"no data folder", [] {}},
      {"a broken app library",
       [&] {
         QDir(dir.path()).mkpath(QStringLiteral("data"));
         std::ofstream(dir.filePath(QStringLiteral("data/app.so")).toStdString()) << "not a library";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.prepare();
    QProcess p;
    p.setProcessEnvironment(Offscreen());
    // The current directory holds a good data/app.so: it must not be used.
    p.setWorkingDirectory(QFileInfo(kProgram).absolutePath());
    QElapsedTimer t;
    t.start();
    p.start(copy, {});
    ASSERT_TRUE(p.waitForFinished(20000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(p.readAllStandardError().contains("app.so"));
  }
}

TEST_F(ProgramTest, UnderXvfbOneWindowTitledKestrunPOSOpensAtItsPlace) {
  const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
  const QString xwininfo = QStandardPaths::findExecutable(QStringLiteral("xwininfo"));
  if (xvfb.isEmpty() || xwininfo.isEmpty()) GTEST_SKIP() << "Xvfb or xwininfo is not installed";

  QProcess server;
  server.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                      QStringLiteral("0"), QStringLiteral("1920x1080x24"), QStringLiteral("-nolisten"),
                      QStringLiteral("tcp")});
  ASSERT_TRUE(server.waitForStarted(10000));
  ASSERT_TRUE(WaitUntil(
      [&] {
        server.waitForReadyRead(50);
        return server.canReadLine();
      },
      20000));
  const QString display = QStringLiteral(":") + QString::fromLatin1(server.readLine().trimmed());

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  env.insert(QStringLiteral("DISPLAY"), display);
  env.remove(QStringLiteral("QT_SCALE_FACTOR"));
  QProcess program;
  program.setProcessEnvironment(env);
  program.start(kProgram, {});
  ASSERT_TRUE(program.waitForStarted(10000));

  // Top-level windows carry their class; Qt's hidden 1x1 leader window has
  // none. The host opens the window as "KestrunPOS"; once running, the app
  // names it "Kestrun POS" (on a loaded machine that may come first).
  QString tree;
  QStringList windows;
  auto titled = [](const QString& line) {
    return line.contains(QStringLiteral("\"KestrunPOS\": (")) ||
           line.contains(QStringLiteral("\"Kestrun POS\": ("));
  };
  auto settled = [&] {
    return windows.size() == 1 && windows[0].contains(QStringLiteral("1280x720+10+10")) && titled(windows[0]);
  };
  // The window is mapped first and may get its place, size and name a
  // moment later (slowly on a loaded machine): wait for the final picture.
  const bool found = WaitUntil(
      [&] {
        QProcess info;
        info.setProcessEnvironment(env);
        info.start(xwininfo, {QStringLiteral("-root"), QStringLiteral("-tree")});
        info.waitForFinished(5000);
        tree = QString::fromUtf8(info.readAllStandardOutput());
        windows = tree.split(QLatin1Char('\n')).filter(QStringLiteral(": (\"KestrunPOS\" \"KestrunPOS\")"));
        return settled() || program.state() == QProcess::NotRunning;
      },
      30000);
  ASSERT_TRUE(found || !windows.isEmpty()) << tree.toStdString();
  EXPECT_EQ(windows.size(), 1) << tree.toStdString();
  // No window manager runs, so the outer size is the client size: at 96 DPI
  // the window is 1280x720 at 10,10.
  if (!windows.isEmpty()) {
    EXPECT_TRUE(windows[0].contains(QStringLiteral("1280x720+10+10"))) << windows[0].toStdString();
    EXPECT_TRUE(titled(windows[0])) << windows[0].toStdString();
  }

  ::kill(pid_t(program.processId()), SIGTERM);
  EXPECT_TRUE(program.waitForFinished(20000));
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
  server.terminate();
  server.waitForFinished(5000);
}

}  // namespace
