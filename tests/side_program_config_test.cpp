/*
 * Tests how helper programs are found, started and configured. The launcher tests run real
 * programs from /bin, while the configuration tests put in a launcher that only records and a fake
 * server that answers the device and register requests. There the path is: device list from the
 * server, caller-ID files and programs, then the register maps, cashregister.json and the bridge
 * program for the provider. Files are written relative to the current directory, so the fixture
 * moves the process into a temporary folder. That directory, the program folder, the launcher, the
 * error reporter and the session are shared by the process and are reset after each test.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include "FakeServerFixture.h"
#include "Session/CatalogueCache.h"
#include "Session/SideProgramConfig.h"
#include "platform/process/ProgramLauncher.h"
#include "routes_config.h"

namespace {

// Sets the static program folder for one test. The destructor clears it and does not bring back an
// earlier value, so guards should not be nested.
struct FolderGuard {
  explicit FolderGuard(const QString& f) { ProgramLauncher::setProgramFolder(f); }
  ~FolderGuard() { ProgramLauncher::setProgramFolder({}); }
};

}  // namespace

TEST(ProgramLauncher, ResolvesAgainstTheProgramFolderAndRefusesEscapes) {
  FolderGuard guard("/opt/kestrun");
  // An empty expected text means refused. In the accepted rows a leading backslash is dropped, the
  // others become "/", and the folder goes in front: "\dualscreen\x.exe" gives
  // "/opt/kestrun/dualscreen/x.exe". A "." part is refused just like "..", and so are a drive
  // letter and an empty path.
  struct Case {
    const char* relative;
    const char* expected;
  } cases[] = {
      {"\\cashregister\\hugin\\KestrunPOS.CashRegister.Hugin.exe",
       "/opt/kestrun/cashregister/hugin/KestrunPOS.CashRegister.Hugin.exe"},
      {"\\dualscreen\\KestrunPOSDualScreen.exe", "/opt/kestrun/dualscreen/KestrunPOSDualScreen.exe"},
      {"callerid/gcallerid/KestrunPOS.GCallerID.exe",
       "/opt/kestrun/callerid/gcallerid/KestrunPOS.GCallerID.exe"},
      {"\\..\\evil.exe", ""},
      {"\\a\\.\\b.exe", ""},
      {"C:\\Windows\\cmd.exe", ""},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ProgramLauncher::resolve(c.relative), QString(c.expected)) << c.relative;
}

TEST(ProgramLauncher, RunsAProgramWithItsArgumentsUnchangedByAnyShell) {
  QProcessLauncher launcher;
  // Shell metacharacters reach the program as plain text.
  auto r = launcher.run({"/bin/echo", {"a;b", "$(x)", "c d"}, {}, LaunchMode::Attached}, 20000);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->exitCode, 0);
  // echo joins its arguments with single spaces. A shell would have ended the command at the
  // semicolon and replaced $(x).
  EXPECT_EQ(r->output, QByteArray("a;b $(x) c d\n"));
}

// runLater keeps the event loop going: the program waits for a file that
// only a timer of this loop writes. A program past its time is stopped.
TEST(ProgramLauncher, RunLaterLetsTheEventLoopRun) {
  kestrun::test::qtApp();
  QTemporaryDir dir;
  QProcessLauncher launcher;
  const QString go = dir.filePath("go");
  // A timer of 0 fires only once the event loop runs. If runLater blocked the loop, the file would
  // never appear and the program would wait until its time ran out.
  QTimer::singleShot(0, [go] {
    QFile f(go);
    if (f.open(QIODevice::WriteOnly)) f.write("1");
  });
  // The script looks for "go" by its bare name, which works because the request makes the
  // temporary folder its working directory.
  const LaunchRequest waits{
      "/bin/sh", {"-c", "while [ ! -f go ]; do sleep 0.01; done; echo ok"}, dir.path(), LaunchMode::Attached};
  // The outer limit of 25 seconds is longer than the 20 given to the program, so the launcher's
  // own limit is the first to act.
  const auto r = kestrun::test::run(launcher.runLater(waits, 20000), std::chrono::seconds(25));
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->exitCode, 0);
  EXPECT_EQ(r->output, QByteArray("ok\n"));

  const LaunchRequest endless{
      "/bin/sh", {"-c", "while true; do sleep 0.05; done"}, dir.path(), LaunchMode::Attached};
  // The program never ends by itself, so the result is empty after 200 ms. A program that cannot
  // be started gives the same empty result.
  EXPECT_FALSE(kestrun::test::run(launcher.runLater(endless, 200)).has_value());
  EXPECT_FALSE(
      kestrun::test::run(launcher.runLater({dir.filePath("missing"), {}, {}, LaunchMode::Attached}, 1000))
          .has_value());
}

TEST(ProgramLauncher, ReportsAProgramThatCannotStart) {
  QTemporaryDir dir;
  QProcessLauncher launcher;
  const QString missing = dir.filePath("missing.exe");
  EXPECT_FALSE(launcher.exists(missing));
  // start() returns an error text, or nothing on success. A missing program has to be reported in
  // the detached mode too, although nobody waits for that program.
  for (LaunchMode mode : {LaunchMode::Detached, LaunchMode::Attached}) {
    auto error = launcher.start({missing, {}, dir.path(), mode});
    ASSERT_TRUE(error.has_value());
    EXPECT_FALSE(error->empty());
  }
  // A relative program name is an error.
  EXPECT_TRUE(launcher.start({"relative.exe", {}, {}, LaunchMode::Detached}).has_value());
  EXPECT_FALSE(launcher.run({missing, {}, {}, LaunchMode::Attached}, 1000).has_value());
}

TEST(ProgramLauncher, StartsADetachedProgramInItsWorkingDirectory) {
  QTemporaryDir dir;
  QProcessLauncher launcher;
  EXPECT_TRUE(launcher.exists("/bin/touch"));
  // A value here would be an error. touch gets only a bare file name, so the file shows up in the
  // folder only if the working directory was applied.
  ASSERT_FALSE(launcher.start({"/bin/touch", {"started"}, dir.path(), LaunchMode::Detached}).has_value());
  // A detached start returns before the program runs; a loaded machine may
  // take a while to get there.
  QElapsedTimer waited;
  waited.start();
  while (!QFile::exists(dir.filePath("started")) && waited.elapsed() < 20000) QThread::msleep(10);
  EXPECT_TRUE(QFile::exists(dir.filePath("started")));
}

namespace {

// Gives an empty text for a missing file as well, so tests check for existence where that matters.
std::string fileText(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll().toStdString();
}

// One call of the error reporter, kept so that a test can check the text and the icon.
struct Report {
  std::string message;
  Utulity::MessageIcon icon;
};

// Surrounds each configuration test with a fake server, a recording launcher and an empty working
// folder. Nothing is really started: tests look at the launcher's list, the files and the
// collected reports.
class SideProgramConfigTest : public kestrun::test::FakeServerTest {
 public:
  void SetUp() override {
    FakeServerTest::SetUp();
    ASSERT_TRUE(workDir.isValid());
    savedCwd = QDir::currentPath();
    // The code under test writes its files relative to the current directory; this keeps them
    // inside the temporary folder, where the tests look.
    QDir::setCurrent(workDir.path());
    ProgramLauncher::setProgramFolder("/opt/kestrun");
    launcher = std::make_shared<RecordingLauncher>();
    ProgramLauncher::setInstance(launcher);
    routes = &addConfigRoutes(*office);
    login();
    // A blank user replaces the one from the login, so a test that wants a cash register has to
    // set it.
    session().setUser(AuthenticatedUser{});
    // The lambda holds a pointer to this fixture, so TearDown must remove it before the fixture is
    // destroyed.
    Utulity::setErrorReporter([this](const std::string& m, QObject*, Utulity::MessageIcon icon) {
      reports.push_back({m, icon});
    });
  }
  void TearDown() override {
    Utulity::setErrorReporter(nullptr);
    ProgramLauncher::setInstance(nullptr);
    ProgramLauncher::setProgramFolder({});
    // The process has to leave the temporary folder before that folder is deleted along with the
    // fixture.
    QDir::setCurrent(savedCwd);
    session().setUser(AuthenticatedUser{});
    FakeServerTest::TearDown();
  }

  // Runs the caller-ID step and the cash-register step it starts.
  void runBoth() {
    // The caller-ID step hands over the cash-register step here as a task. It stays empty if that
    // step was not started, and otherwise it is awaited so that all files and starts are done
    // before the checks. The lambda captures by reference, which works because run() waits for the
    // task while the locals and the closure still exist.
    std::optional<QCoro::Task<void>> second;
    kestrun::test::run([&]() -> QCoro::Task<bool> {
      co_await Utulity::get_windows_service_config_callerid(&second);
      if (second) co_await std::move(*second);
      co_return true;
    }());
  }

  // Static, because the file text test uses it without a fixture. The quotes in the name are there
  // to test the escaping.
  static CashRegister fixtureRegister() {
    CashRegister r;
    r.id = 7;
    r.name = "Kasa \"1\"";
    r.modelID = 3;
    r.brandID = 99;
    r.brandName = "Hugin";
    r.modelName = "Compact";
    r.ipAddress = "192.168.1.20";
    r.port = 4444;
    r.companyID = 1;
    r.branchID = 2;
    r.isConnected = true;
    r.terminalID = "T-1";
    r.password = "p4ss";
    r.providerID = 1;
    return r;
  }

  // Keeps the order of the starts, which the tests compare.
  std::vector<QString> startedPrograms() const {
    std::vector<QString> out;
    for (const auto& r : launcher->started) out.push_back(r.program);
    return out;
  }

  QTemporaryDir workDir;
  QString savedCwd;
  std::shared_ptr<RecordingLauncher> launcher;
  // Points to the routes added to the fake server in SetUp; a test changes the replies through it.
  ConfigRoutes* routes = nullptr;
  std::vector<Report> reports;
};

// These paths begin with the program folder that SetUp sets, and belong to the devices with
// type_id 1 and 2.
const QString kType1 = "/opt/kestrun/callerid/easycid/KestrunPOS.VorUdud.exe";
const QString kType2 = "/opt/kestrun/callerid/gcallerid/KestrunPOS.GCallerID.exe";

}  // namespace

TEST(SideProgramFiles, CashRegisterFileHasItsFixedKeysInOrder) {
  const std::string text = Utulity::cashRegisterFileText(
      SideProgramConfigTest::fixtureRegister(), R"([{"departmentNo":1}])", R"([{"paymentTypeID":1}])");
  // The comparison is made on the text, since comparing parsed JSON would not notice a changed key
  // order. Both lists are passed in as JSON text and appear in the file as arrays, not as quoted
  // strings.
  EXPECT_EQ(
      text,
      R"({"isConnected":false,"connection":{"id":7,"name":"Kasa \"1\"","isCordless":true,"providerID":1,)"
      R"("modelID":3,"brandID":2,"brandName":"Hugin","modelName":"Compact","ipAddress":"192.168.1.20",)"
      R"("port":4444,"companyID":1,"branchID":2,"isConnected":true,"terminalID":"T-1","password":"p4ss"},)"
      R"("cash_register_department_matchs":[{"departmentNo":1}],)"
      R"("cash_register_payment_type_matchs":[{"paymentTypeID":1}],"cash_register_kdv_group":[]})");
  EXPECT_TRUE(rec::Json::accept(text)) << "the file must read back as JSON";
  EXPECT_EQ(Utulity::callerIdFileText(R"([{"type_id":1}])"), R"({"callerid":[{"type_id":1}]})");
}

TEST_F(SideProgramConfigTest, CallerIdFilesHoldEveryDeviceAndEachProgramStartsOnce) {
  // Type 2 appears twice and type 5 has no program. All four devices go into the files, but only
  // two programs start.
  routes->callerIdDevices = rec::Json::parse(
      R"([{"type_id":2,"ncid":"a"},{"type_id":2,"ncid":"b"},{"type_id":1,"ncid":"c"},{"type_id":5}])");
  // Only the type 1 program is marked as existing. The type 2 program starts without that mark, so
  // its presence is not a condition.
  launcher->existing << kType1;
  runBoth();
  const std::string expected = "{\"callerid\":" + routes->callerIdDevices.dump() + "}";
  EXPECT_EQ(fileText(workDir.filePath("callerid/easycid/callerid.json")), expected);
  EXPECT_EQ(fileText(workDir.filePath("callerid/gcallerid/callerid.json")), expected);
  EXPECT_EQ(startedPrograms(), (std::vector<QString>{kType2, kType1}));
  for (const auto& r : launcher->started) {
    EXPECT_TRUE(r.arguments.isEmpty());
    EXPECT_EQ(r.mode, LaunchMode::Attached);
    // Compared as QDir and not as text, so a different spelling of the same folder does not
    // matter.
    EXPECT_EQ(QDir(r.workingDirectory), QDir(workDir.path()));
  }
  EXPECT_TRUE(reports.empty());
}

TEST_F(SideProgramConfigTest, MissingTypeOneProgramIsSkippedAndFailedStartsAreReported) {
  // The type 1 program is not marked as existing here, so it is passed over without a report.
  routes->callerIdDevices = rec::Json::parse(R"([{"type_id":1},{"type_id":2}])");
  launcher->failing << kType2;
  runBoth();
  // The launcher also records starts that fail, so the failed program is in this list.
  EXPECT_EQ(startedPrograms(), (std::vector<QString>{kType2}));
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].message, "cannot start");
  EXPECT_EQ(reports[0].icon, Utulity::MessageIcon::Warning);
}

TEST_F(SideProgramConfigTest, EmptyDeviceListWritesNoCallerIdFileButConfiguresTheRegister) {
  session().editUser()->cashRegister = fixtureRegister();
  runBoth();
  EXPECT_FALSE(QFile::exists(workDir.filePath("callerid/easycid/callerid.json")));
  EXPECT_FALSE(QFile::exists(workDir.filePath("callerid/gcallerid/callerid.json")));
  const QString file = workDir.filePath("cashregister.json");
  ASSERT_TRUE(QFile::exists(file));
  // The file contains the password of the register, so group and others may neither read nor write
  // it.
  EXPECT_EQ(QFile::permissions(file) & (QFileDevice::ReadGroup | QFileDevice::ReadOther |
                                        QFileDevice::WriteGroup | QFileDevice::WriteOther),
            QFileDevice::Permissions{});
  auto json = rec::Json::parse(fileText(file));
  EXPECT_EQ(json["connection"]["name"], "Kasa \"1\"");
  EXPECT_EQ(json["cash_register_payment_type_matchs"][0]["cashRegisterID"], 7);
  EXPECT_EQ(json["cash_register_department_matchs"][0]["cashRegisterID"], 7);
  // 7 is the id of the fixture's register, so the request asked for the maps of the right one.
  EXPECT_EQ(office->requestsTo("/api/cashregister/CashRegisterPaymentTypeMaps")[0].query.queryItemValue(
                "CashRegisterID"),
            "7");
  ASSERT_EQ(launcher->started.size(), 1u);
  EXPECT_EQ(launcher->started[0].program,
            "/opt/kestrun/cashregister/hugin/KestrunPOS.CashRegister.Hugin.exe");
  // The bridge is started detached, unlike the caller-ID programs, which are attached.
  EXPECT_EQ(launcher->started[0].mode, LaunchMode::Detached);
  EXPECT_TRUE(launcher->started[0].arguments.isEmpty());
}

TEST_F(SideProgramConfigTest, FailedDeviceRequestWritesNothingAndConfiguresNothing) {
  session().editUser()->cashRegister = fixtureRegister();
  // A register is set, so only the failed device request can be the reason that nothing follows.
  office->script("/api/callerid/gets", FakeReply{500, "down"});
  runBoth();
  // The folder is completely empty: not even the caller-ID subfolders were made.
  EXPECT_TRUE(QDir(workDir.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  EXPECT_TRUE(office->requestsTo("/api/cashregister/CashRegisterPaymentTypeMaps").empty());
  EXPECT_TRUE(launcher->started.empty());
}

TEST_F(SideProgramConfigTest, RegisterDecidesRequestsFileAndBridge) {
  // A register counts only with an id other than 0 and when it is not cordless. The provider then
  // picks the program: 1, 2 and 3 each have one, while 4 still gets its file but starts nothing.
  struct Case {
    const char* name;
    int id;
    bool cordless;
    int provider;
    bool failStart;
    bool fileExpected;
    const char* program;  // nullptr: none started
  } cases[] = {
      {"no register", 0, false, 1, false, false, nullptr},
      {"cordless register", 7, true, 1, false, false, nullptr},
      {"Hugin", 7, false, 1, false, true, "cashregister/hugin/KestrunPOS.CashRegister.Hugin.exe"},
      {"Ingenico", 7, false, 2, false, true, "cashregister/ingenico/KestrunPOS.CashRegister.Ingenico.exe"},
      {"InPos", 7, false, 3, false, true, "cashregister/inpos/KestrunPOS.CashRegister.InPos.exe"},
      {"unknown provider", 7, false, 4, false, true, nullptr},
      {"Ingenico failing", 7, false, 2, true, true,
       "cashregister/ingenico/KestrunPOS.CashRegister.Ingenico.exe"},
      {"InPos failing", 7, false, 3, true, true, "cashregister/inpos/KestrunPOS.CashRegister.InPos.exe"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The rows share one folder, server and launcher. Without this clearing, a file or a start
    // from an earlier row would count for the next one.
    QFile::remove(workDir.filePath("cashregister.json"));
    office->clearRequests();
    launcher->started.clear();
    launcher->failing.clear();
    reports.clear();
    CashRegister reg = fixtureRegister();
    reg.id = c.id;
    reg.isCordless = c.cordless;
    reg.providerID = c.provider;
    session().editUser()->cashRegister = reg;
    // The launcher compares full paths, so the program folder is put in front.
    if (c.program && c.failStart) launcher->failing << "/opt/kestrun/" + QString(c.program);
    kestrun::test::run([]() -> QCoro::Task<bool> {
      co_await Utulity::get_windows_service_config_CashRegister();
      co_return true;
    }());
    EXPECT_EQ(QFile::exists(workDir.filePath("cashregister.json")), c.fileExpected);
    // A register that is passed over must not cause a request either, so the count follows the
    // file.
    EXPECT_EQ(office->requestsTo("/api/cashregister/CashRegisterDepartmentMaps").size(),
              c.fileExpected ? 1u : 0u);
    if (c.program) {
      // Holds for the failing rows too, because the attempt is recorded; what sets them apart is
      // the report counted below.
      ASSERT_EQ(launcher->started.size(), 1u);
      EXPECT_EQ(launcher->started[0].program, "/opt/kestrun/" + QString(c.program));
    } else {
      EXPECT_TRUE(launcher->started.empty());
    }
    EXPECT_EQ(reports.size(), c.failStart ? 1u : 0u);
  }
}

TEST_F(SideProgramConfigTest, FailedMapRequestKeepsTheEarlierFileAndStartsNoBridge) {
  session().editUser()->cashRegister = fixtureRegister();
  {
    // The block closes the file, so the text is on disk before the step runs.
    QFile f(workDir.filePath("cashregister.json"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("earlier");
  }
  office->script("/api/cashregister/CashRegisterDepartmentMaps", FakeReply{500, "down"});
  kestrun::test::run([]() -> QCoro::Task<bool> {
    co_await Utulity::get_windows_service_config_CashRegister();
    co_return true;
  }());
  // The old content survives, so the file is not opened for writing before the maps have arrived.
  EXPECT_EQ(fileText(workDir.filePath("cashregister.json")), "earlier");
  EXPECT_TRUE(launcher->started.empty());
}
