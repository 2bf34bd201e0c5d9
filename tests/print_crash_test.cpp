// The print road killed and restarted: a station's print service runs in a
// child process (this program again, as PrintCrashChild), against the fake
// back office and three recording printers that live here. The child is
// killed with SIGKILL at one step of a job of three slips, then started again
// on the same settings folder and left to finish. No slip may print twice but
// the one in flight at the kill, none may be lost, and the job is confirmed.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/types.h>

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "FakeBackOffice.h"
#include "FakePrinter.h"
#include "FakeServerFixture.h"
#include "PrintJobFixture.h"
#include "PrinterServices/PrinterService.h"
#include "Session/Session.h"
#include "platform/TaskRunner.h"
#include "platform/escpos/PrinterManager.h"
#include "platform/settings/SettingsStore.h"
#include "routes_print.h"

using namespace kestrun::test;
using fakeprinter::FakePrinter;
using fakeprinter::RecordingPrinter;

namespace {

constexpr const char* kChild = "KESTRUN_PRINT_CRASH_CHILD";
constexpr const char* kApi = "KESTRUN_PRINT_CRASH_API";
constexpr const char* kSession = "KESTRUN_PRINT_CRASH_SESSION";
constexpr const char* kPrinter = "KESTRUN_PRINT_CRASH_PRINTER";
constexpr int kJob = 7001;

std::string env(const char* name) {
  return qEnvironmentVariable(name).toStdString();
}

}  // namespace

// The child: one print-server station that takes the queued jobs, prints
// them with the real connection rules (the one-second settle included) and
// ends when every job it printed is confirmed.
TEST(PrintCrashChild, PrintsTheQueuedJobsToTheEnd) {
  if (!qEnvironmentVariableIsSet(kChild)) GTEST_SKIP() << "runs only as the child of the crash suite";
  qtApp();
  SettingsStore::setFolder(qEnvironmentVariable(kChild));
  session().setApiBaseUrl(env(kApi));
  session().setUserCredentials(env(kSession));
  ASSERT_TRUE(SettingsStore::instance().setString("user_credentials", env(kSession)));
  session().setUser(AuthenticatedUser());
  session().editUser()->user.isPrintServer = true;
  session().editUser()->billPrinter.printerConnectionTypeID = 2;
  session().editUser()->billPrinter.ipAddress = env(kPrinter);
  TaskRunner runner;
  TaskRunner::setInstance(&runner);
  QtTaskDriver driver(runner);
  auto service = std::make_shared<PrinterService>();
  MessagingData message;
  message.ProcessType = ProcessTypes::PrintJob;
  message.ProcessValue = "yeni";
  const StartedTask call = begin(service->Print(message));
  EXPECT_TRUE(pumpUntil(
      [&] {
        return call.done() && !service->running() && !service->confirming() &&
               service->unconfirmed().empty() && printerManager.queued() == 0;
      },
      std::chrono::seconds(60)))
      << "the child's print service did not finish";
  std::printf("child: finished\n");
  TaskRunner::setInstance(nullptr);
}

namespace {

// The print order of a cancel slip (one slip per address).
rec::Json cancelSlipOrder(const std::string& addresses) {
  rec::Json item{{"name", "Adana Kebap"},
                 {"fullCategoryName", "Kebaplar"},
                 {"isPrintCategory", true},
                 {"serviceTypeName", "Porsiyon"},
                 {"quantity", 1.0},
                 {"amount", 10.0},
                 {"note", ""},
                 {"setMenuProduct", ""},
                 {"costAmount", 0.0},
                 {"taxAmount", 0.0}};
  for (const char* key : {"categoryID", "orderItemStatusID", "langID", "id", "ordersID", "checkID",
                          "companyID", "productID", "productPriceID", "parentID", "status", "cookTypeID",
                          "productTypeID", "serviceTypeID", "productPriceTagID"})
    item[key] = 1;
  // Far more than a stalled printer's receive window holds, so that a slip
  // is never taken whole by a printer that reads none of it.
  rec::Json items = rec::Json::array();
  for (int i = 0; i < 200; ++i) items.push_back(item);
  return rec::Json{{"checksID", 1001},
                   {"orderNo", 7},
                   {"checkNo", 42},
                   {"fontType", 1},
                   {"vendorType", 1},
                   {"minSlipY", 2},
                   {"printerConnectionType", 2},
                   {"printerIPAddress", addresses},
                   {"printerName", "Mutfak"},
                   {"title", "Iade"},
                   {"tableName", "Salon 1"},
                   {"userName", "Ayse"},
                   {"dateTime", "2024-03-05T09:05:00"},
                   {"orderItems", items}};
}

// One station's run: the back office, the three printers, the station's
// settings folder (kept across the kill) and the child.
struct Station {
  Station() {
    office = std::make_unique<FakeBackOffice>();
    ok = office->start() && settings.isValid();
    queue = &addPrintRoutes(*office);
    queue->jobs = rec::Json::array();
    for (auto& p : printers) ok = ok && p.listen();
    sid = office->openSession("kasa", "1234", 1).toStdString();
    ok = ok && !sid.empty();
  }
  ~Station() {
    if (child) {
      child->kill();
      child->waitForFinished(5000);
    }
  }

  // Starts the child on the station's settings folder.
  bool startChild() {
    child = std::make_unique<QProcess>();
    QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
    e.insert(kChild, settings.path());
    e.insert(kApi, office->url());
    e.insert(kSession, QString::fromStdString(sid));
    e.insert(kPrinter, QString::fromStdString(addressOf(printers[0])));
    child->setProcessEnvironment(e);
    child->setProcessChannelMode(QProcess::MergedChannels);
    child->start(QCoreApplication::applicationFilePath(), {"--gtest_filter=PrintCrashChild.*"});
    return child->waitForStarted(10000);
  }
  // Whether the station's journal of delivered slips holds that slip.
  bool journalHolds(const std::string& slipKey) const {
    QFile f(settings.filePath(PrinterService::kSlipJournalFile));
    return f.open(QIODevice::ReadOnly) &&
           f.readAll().contains(QByteArray::fromStdString("\"" + slipKey + "\""));
  }
  bool childRunning() const { return child && child->state() == QProcess::Running; }
  void killChild() {
    ::kill(pid_t(child->processId()), SIGKILL);
    child->waitForFinished(10000);
    log += child->readAll();
  }
  // Waits for the child to end by itself; false when it does not, or fails.
  bool childFinishes() {
    const bool ended = pumpUntil([&] { return !childRunning(); }, std::chrono::seconds(60));
    log += child->readAll();
    return ended && child->exitStatus() == QProcess::NormalExit && child->exitCode() == 0;
  }

  // Printers that read every slip and keep the connection open, so that the
  // station spends the whole settle second on each slip, in place of the
  // three that close when the data ends.
  // `second` is what slip 2's printer does instead.
  void holdConnectionsOpen(RecordingPrinter::Mode second = RecordingPrinter::Mode::keepOpen) {
    for (int i = 0; i < 3; ++i) {
      holding[i] = std::make_unique<RecordingPrinter>(i == 1 ? second : RecordingPrinter::Mode::keepOpen);
      ok = ok && holding[i]->ok();
    }
  }
  std::string address(int i) const {
    return holding[i] ? "127.0.0.1:" + std::to_string(holding[i]->port()) : addressOf(printers[i]);
  }
  std::size_t wholeSlips(int i) const {
    return holding[i] ? holding[i]->wholeSlips() : printers[i].wholeSlips();
  }
  std::size_t connections(int i) const {
    return holding[i] ? holding[i]->connectionCount() : printers[i].connections().size();
  }

  bool ok = false;
  std::unique_ptr<FakeBackOffice> office;
  PrintRoutes* queue = nullptr;
  FakePrinter printers[3];
  std::unique_ptr<RecordingPrinter> holding[3];
  QTemporaryDir settings;
  std::string sid;
  std::unique_ptr<QProcess> child;
  QByteArray log;
};

struct Step {
  const char* name;
  // Set up before the first start (printer modes, scripted answers).
  std::function<void(Station&)> prepare;
  // True at the moment to kill.
  std::function<bool(Station&)> killNow;
  // After the kill, before the restart.
  std::function<void(Station&)> afterKill;
  int inFlight;  // the slip that may print twice (-1: none)
};

}  // namespace

TEST(PrintCrash, KilledAtEachStepNoSlipPrintsTwiceButTheOneInFlight) {
  qtApp();
  const Step steps[] = {
      // The printer read the slip; the station may not have seen the last
      // acknowledgement yet: the slip is in flight.
      {"as slip 1 was read, before the station noticed",
       {},
       [](Station& s) { return s.printers[0].wholeSlips() == 1; },
       {},
       0},
      {"in the settle second of slip 1",
       [](Station& s) { s.holdConnectionsOpen(); },
       [](Station& s) { return s.journalHolds("order 0 printer 0") && s.connections(1) == 0; },
       {},
       -1},
      {"between slips 1 and 2",
       // Slip 2's printer reads nothing until the child is gone.
       [](Station& s) {
         s.printers[1].setMode(FakePrinter::Mode::stallThenReset, 0, std::chrono::seconds(30));
       },
       [](Station& s) { return s.printers[1].connections().size() == 1; },
       [](Station& s) { s.printers[1].setMode(FakePrinter::Mode::take); }, 1},
      {"in the settle second of slip 2",
       [](Station& s) { s.holdConnectionsOpen(); },
       [](Station& s) { return s.journalHolds("order 0 printer 1") && s.connections(2) == 0; },
       {},
       -1},
      // Slip 2's printer took it into its window and reset: the journal let
      // go of it again, so the restarted station prints it.
      {"after slip 2's printer reset with the slip in its window",
       [](Station& s) { s.holdConnectionsOpen(RecordingPrinter::Mode::resetUnread); },
       [](Station& s) {
         return s.holding[1]->finished() == 1 && s.journalHolds("order 0 printer 0") &&
                !s.journalHolds("order 0 printer 1");
       },
       [](Station& s) { s.holding[1]->setMode(RecordingPrinter::Mode::closeAtEnd); }, -1},
      {"after the last slip, before the confirmation was answered",
       [](Station& s) {
         FakeReply hold;
         hold.delay = std::chrono::seconds(60);
         s.office->script("/api/printer/jobscomplate", hold, 1);
       },
       [](Station& s) { return s.office->requestsTo("/api/printer/jobscomplate").size() == 1; },
       {},
       -1},
  };
  for (const Step& step : steps) {
    const std::string at = std::string("killed ") + step.name + ": ";
    Station s;  // a fresh station, back office and printers for each step
    ASSERT_TRUE(s.ok) << at << "the back office or a printer cannot listen";
    if (step.prepare) step.prepare(s);
    ASSERT_TRUE(s.ok) << at << "a printer cannot listen";
    const std::string addresses = s.address(0) + "," + s.address(1) + "," + s.address(2);
    s.queue->queue(kJob, "ReturnOrder", rec::Json::array({cancelSlipOrder(addresses)}));

    ASSERT_TRUE(s.startChild()) << at << "the child did not start";
    ASSERT_TRUE(pumpUntil([&] { return step.killNow(s) || !s.childRunning(); }, std::chrono::seconds(30)))
        << at << "the step was never reached";
    ASSERT_TRUE(s.childRunning()) << at << "the child ended before the step:\n"
                                  << (s.log + s.child->readAll()).toStdString();
    s.killChild();
    ASSERT_EQ(s.child->exitStatus(), QProcess::CrashExit) << at << "the child was not killed";
    if (step.afterKill) step.afterKill(s);

    ASSERT_TRUE(s.startChild()) << at << "the child did not start again";
    ASSERT_TRUE(s.childFinishes()) << at << "the restarted child did not finish:\n" << s.log.toStdString();
    for (int i = 0; i < 3; ++i) {
      const std::size_t printed = s.wholeSlips(i);
      EXPECT_GE(printed, 1u) << at << "slip " << i + 1 << " was lost";
      if (i == step.inFlight)
        EXPECT_LE(printed, 2u) << at << "slip " << i + 1 << " (in flight) printed " << printed << " times";
      else
        EXPECT_EQ(printed, 1u) << at << "slip " << i + 1 << " printed " << printed << " times";
    }
    EXPECT_TRUE(s.queue->queued().empty()) << at << "the job is still queued: not confirmed";
    EXPECT_EQ(s.queue->completions, std::vector<std::int64_t>{kJob})
        << at << "the job was not confirmed once";
    if (::testing::Test::HasFailure())
      std::printf("--- child output (%s)\n%s\n", step.name, s.log.constData());
  }
}
