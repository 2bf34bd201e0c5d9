#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include "platform/process/ProgramLauncher.h"

namespace {

struct FolderGuard {
  explicit FolderGuard(const QString& f) { ProgramLauncher::setProgramFolder(f); }
  ~FolderGuard() { ProgramLauncher::setProgramFolder({}); }
};

}  // namespace

TEST(ProgramLauncher, ResolvesAgainstTheProgramFolderAndRefusesEscapes) {
  FolderGuard guard("/opt/kestrun");
  struct Case {
    const char* relative;
    const char* expected;
  } cases[] = {
      {"\\cashregister\\hugin\\KestrunPOS.CashRegister.Hugin.exe",
       "/opt/kestrun/cashregister/hugin/KestrunPOS.CashRegister.Hugin.exe"},
      {"\\dualscreen\\KestrunPOSDualScreen.exe", "/opt/kestrun/dualscreen/KestrunPOSDualScreen.exe"},
      {"callerid/gcallerid/KestrunPOS.GCallerID.exe", "/opt/kestrun/callerid/gcallerid/KestrunPOS.GCallerID.exe"},
      {"\\..\\evil.exe", ""},
      {"\\a\\.\\b.exe", ""},
      {"C:\\Windows\\cmd.exe", ""},
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(ProgramLauncher::resolve(c.relative), QString(c.expected)) << c.relative;
}

TEST(ProgramLauncher, RunsAProgramWithItsArgumentsUnchangedByAnyShell) {
  QProcessLauncher launcher;
  // Shell metacharacters reach the program as plain text.
  auto r = launcher.run({"/bin/echo", {"a;b", "$(x)", "c d"}, {}, LaunchMode::Attached}, 5000);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->exitCode, 0);
  EXPECT_EQ(r->output, QByteArray("a;b $(x) c d\n"));
}

TEST(ProgramLauncher, ReportsAProgramThatCannotStart) {
  QTemporaryDir dir;
  QProcessLauncher launcher;
  const QString missing = dir.filePath("missing.exe");
  EXPECT_FALSE(launcher.exists(missing));
  for (LaunchMode mode : {LaunchMode::Detached, LaunchMode::Attached}) {
    auto error = launcher.start({missing, {}, dir.path(), mode});
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->empty());
  }
  EXPECT_TRUE(launcher.start({"relative.exe", {}, {}, LaunchMode::Detached}).has_value());
  EXPECT_FALSE(launcher.run({missing, {}, {}, LaunchMode::Attached}, 1000).has_value());
}

TEST(ProgramLauncher, StartsADetachedProgramInItsWorkingDirectory) {
  QTemporaryDir dir;
  QProcessLauncher launcher;
  EXPECT_TRUE(launcher.exists("/bin/touch"));
  ASSERT_FALSE(launcher.start({"/bin/touch", {"started"}, dir.path(), LaunchMode::Detached}).has_value());
  for (int i = 0; i < 200 && !QFile::exists(dir.filePath("started")); ++i) QThread::msleep(10);
  EXPECT_TRUE(QFile::exists(dir.filePath("started")));
}
