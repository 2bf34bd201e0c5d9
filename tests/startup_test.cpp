// Start-up without screens: the locale rule, the rows of the user form's
// lists, the settings repair, the error report, and the login request
// against the fake back office.
#include "Session/Startup.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <iostream>
#include <string>

#include "Data/User.h"
#include "FakeServerFixture.h"
#include "Models/AuthenticatedUser.h"
#include "Session/Session.h"
#include "platform/settings/SettingsStore.h"

using kestrun::test::FakeServerTest;
using kestrun::test::pumpUntil;
using kestrun::test::run;
using startup::LocaleId;

// The list is walked in order, and an entry that shares either the language or the country is
// enough. That is why ru_TR gives tr_TR although ru_RU is in the list too. With no match, or no
// locale asked for, the first entry wins; with no list at all the answer is tr_TR.
TEST(LocaleResolution, Table) {
  const auto& list = startup::supportedLocales();
  struct Case {
    std::optional<LocaleId> asked;
    std::optional<std::vector<LocaleId>> supported;
    LocaleId expected;
  } cases[] = {
      {LocaleId{"tr", "TR"}, list, {"tr", "TR"}},
      {LocaleId{"en", "GB"}, list, {"en", "US"}},  // same language
      {LocaleId{"de", "AT"}, list, {"de", "DE"}},
      {LocaleId{"fr", "FR"}, list, {"tr", "TR"}},  // nothing matches: the first
      {LocaleId{"fr", "US"}, list, {"en", "US"}},  // same country
      {LocaleId{"ru", "TR"}, list, {"tr", "TR"}},  // tr_TR comes first and has the country
      {LocaleId{"ru", ""}, list, {"ru", "RU"}},
      {std::nullopt, list, {"tr", "TR"}},
      {LocaleId{"en", "US"}, std::nullopt, {"tr", "TR"}},
      {std::nullopt, std::vector<LocaleId>{{"de", "DE"}}, {"de", "DE"}},
      {LocaleId{"iw", "IL"},
       std::vector<LocaleId>{{"en", "US"}, {"he", "IL"}},
       {"he", "IL"}},  // outdated code
      {LocaleId{"xx", "DD"},
       std::vector<LocaleId>{{"en", "US"}, {"de", "DE"}},
       {"de", "DE"}},  // outdated region
  };
  for (const auto& c : cases) {
    EXPECT_EQ(startup::resolveLocale(c.asked, c.supported), c.expected)
        << (c.asked ? c.asked->name() : std::string("none"));
  }
  // Both "-" and "_" part language from country, a missing country stays empty, and an encoding
  // such as ".UTF-8" is cut off.
  EXPECT_EQ(LocaleId::parse("en-US"), (LocaleId{"en", "US"}));
  EXPECT_EQ(LocaleId::parse("de"), (LocaleId{"de", ""}));
  EXPECT_EQ(LocaleId::parse("tr_TR.UTF-8"), (LocaleId{"tr", "TR"}));
}

TEST(RootLists, EveryBuildResetsLanguagesAndAppendsPlaceholders) {
  // The session is shared by the whole test program, so the lists start from a known state. The
  // odd language entry must be gone afterwards, which shows that languages are replaced and not
  // added to.
  session().setLanguages({SystemType{9, "x"}});
  session().editRoles()->clear();
  session().editPrinters()->clear();
  startup::fillRootLists();
  // The second build is deliberate: the languages must still be two, not four.
  startup::fillRootLists();
  EXPECT_EQ(session().languages(), (std::vector<SystemType>{{1, "Türkçe"}, {2, "English"}}));
  // Guards back(), which is undefined on an empty list. The placeholder has to be the last row,
  // with id 0.
  ASSERT_FALSE(session().roles().empty());
  EXPECT_EQ(session().roles().back().roleName, "Seçiniz");
  EXPECT_EQ(session().roles().back().id, 0);
  ASSERT_FALSE(session().printers().empty());
  EXPECT_EQ(session().printers().back().name, "Seçiniz");
  EXPECT_EQ(session().printers().back().printerConnectionTypeID, 0);
}

// Adds to the fake back office a record of what start-up writes to the console, so that tests can
// check the messages in lines.
class StartupTest : public FakeServerTest {
 protected:
  void SetUp() override {
    FakeServerTest::SetUp();
    startup::setConsole([this](const std::string& l) { lines.push_back(l); });
  }
  void TearDown() override {
    // The console function holds a pointer to this fixture, so it has to be taken out before the
    // fixture is destroyed.
    startup::setConsole({});
    FakeServerTest::TearDown();
  }
  std::vector<std::string> lines;
};

// True means the store can be used, not that something was repaired: the value is still there and
// no marker was written.
TEST_F(StartupTest, ReadableStoreIsLeftAlone) {
  ASSERT_TRUE(SettingsStore::instance().setString("companyid", "1"));
  EXPECT_TRUE(startup::resetSettingsIfCorrupted());
  EXPECT_EQ(lines.size(), 1u);
  EXPECT_FALSE(SettingsStore::instance().containsKey("reset_marker"));
  EXPECT_EQ(SettingsStore::instance().getString("companyid"), "1");
}

// Two kinds of damage count: text that is no JSON, and sound JSON whose top level is a list
// instead of an object.
TEST_F(StartupTest, DamagedStoreIsReplacedMarkedAndKeptAside) {
  for (const QByteArray& garbage :
       {QByteArray("{\"kestrun.companyid\": \"1\", broken"), QByteArray("[1,2]")}) {
    // Drops the store held in memory, so that the next instance() reads the file written here.
    SettingsStore::reset();
    QFile f(SettingsStore::filePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(garbage);
    f.close();
    // Makes sure that the file really counts as damaged before the repair is tried.
    EXPECT_THROW(SettingsStore::instance(), SettingsError);
    lines.clear();

    EXPECT_TRUE(startup::resetSettingsIfCorrupted());
    SettingsStore::reset();  // read the file again, as the next start does
    SettingsStore& s = SettingsStore::instance();
    EXPECT_EQ(s.getBool("reset_marker"), true);
    // The marker is the only key: nothing is saved from the damaged text, not even the company id
    // that can still be read in the first one.
    EXPECT_EQ(s.getKeys(), std::vector<std::string>{"reset_marker"});
    // The damaged file stays beside the new one, as it was.
    QFile bad(SettingsStore::filePath() + ".bad");
    ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
    // In the second round a ".bad" file from the first is already there, so this also shows that
    // the newer damaged file takes its place.
    EXPECT_EQ(bad.readAll(), garbage);
    bool keptLine = false;
    for (const auto& l : lines) keptLine |= l.rfind("Bozuk dosya saklanıyor: ", 0) == 0;
    EXPECT_TRUE(keptLine);
  }
}

// A file that cannot be read is not the same as a damaged one. Its contents may be sound, so the
// repair answers false and leaves every byte, where a reset would lose the stored login.
TEST_F(StartupTest, AStoreThatCannotBeReadIsLeftWhole) {
  ASSERT_TRUE(SettingsStore::instance().setString("companyid", "42"));
  ASSERT_TRUE(SettingsStore::instance().setString("password", "secret"));
  ASSERT_TRUE(SettingsStore::instance().setBool("auto_login", true));
  QFile f(SettingsStore::filePath());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray before = f.readAll();
  f.close();

  // An I/O error while the file is read.
  SettingsStore::setFileReader([](const QString&, QString& error) -> std::optional<QByteArray> {
    // No bytes plus an error text stands for a failed read, as opposed to bytes that do not parse.
    error = QStringLiteral("Input/output error");
    return std::nullopt;
  });
  // Without this the store already in memory would serve and the failing reader would not be
  // called.
  SettingsStore::reset();
  EXPECT_FALSE(startup::resetSettingsIfCorrupted());
  // Puts the normal reader back before the checks below, which load the store from the file again.
  SettingsStore::setFileReader({});

  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), before);
  EXPECT_FALSE(QFile::exists(SettingsStore::filePath() + ".bad"));
  SettingsStore::reset();
  SettingsStore& s = SettingsStore::instance();
  EXPECT_EQ(s.getString("companyid"), "42");
  EXPECT_EQ(s.getString("password"), "secret");
  EXPECT_EQ(s.getBool("auto_login"), true);
  EXPECT_FALSE(s.containsKey("reset_marker"));
}

// A folder is another thing that cannot be read as a file. It must be neither renamed nor emptied,
// and the inner folder shows that its contents are still there.
TEST_F(StartupTest, AFolderInPlaceOfTheFileIsLeftAlone) {
  SettingsStore::reset();
  ASSERT_TRUE(QDir().mkpath(SettingsStore::filePath() + "/inside"));
  EXPECT_FALSE(startup::resetSettingsIfCorrupted());
  EXPECT_TRUE(QFileInfo(SettingsStore::filePath() + "/inside").isDir());
  EXPECT_FALSE(QFile::exists(SettingsStore::filePath() + ".bad"));
}

TEST_F(StartupTest, ErrorReportIsPostedOnceWithTheStoredCredential) {
  const std::string sid = login();
  // The report takes its credential from the settings, so the session id of a real login is stored
  // there first.
  ASSERT_TRUE(SettingsStore::instance().setString("user_credentials", sid));
  startup::reportError("boom in build", "#0 LoginPage::build");
  ASSERT_TRUE(office->waitForRequest("/api/errorlog/add"));
  // The request can arrive before the office has noted the log entry, so the event loop runs until
  // it has, for 2 seconds at most.
  pumpUntil([&] { return !office->seed().errorLogs.empty(); }, std::chrono::seconds(2));
  ASSERT_EQ(office->requestsTo("/api/errorlog/add").size(), 1u);
  ASSERT_EQ(office->seed().errorLogs.size(), 1u);
  const rec::Json& body = office->seed().errorLogs[0];
  EXPECT_EQ(body["parameter"], "boom in build");
  EXPECT_EQ(body["description"], "#0 LoginPage::build");
  // Guards the indexing below. The first two lines come before the sending and are fixed; the rest
  // is left open.
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Caught error: boom in build");
  EXPECT_EQ(lines[1], "Hata gonderiliyor....");
}

// ---- the login request

TEST_F(StartupTest, EmptyInputsAreAnsweredLocallyUserNameFirst) {
  struct Case {
    const char* user;
    const char* password;
    const char* message;
  } cases[] = {{"", "", "Kullanıcı adı giriniz"},
               {"", "1234", "Kullanıcı adı giriniz"},
               {"admin", "", "Kullanıcı şifrenizi giriniz"}};
  for (const auto& c : cases) {
    // The user name is checked first, so with both fields empty only its message comes. Status 0
    // means there was no HTTP answer.
    ApiResult r = run(User::Login(c.user, c.password, 1, nullptr));
    ASSERT_EQ(r.valid.size(), 1u);
    EXPECT_EQ(r.valid[0].value, c.message);
    EXPECT_EQ(r.valid[0].key, "");
    EXPECT_FALSE(r.result.has_value());
    EXPECT_EQ(r.status, 0);
  }
  // Nothing was sent, and the overlay did not even flash up.
  EXPECT_TRUE(office->requestsTo(User::kPath).empty());
  EXPECT_EQ(overlay.shows, 0);
}

TEST_F(StartupTest, CleanLoginPostsTheFormAloneAndAnswersTheSession) {
  ApiResult r = run(User::Login("admin", "1234", 1, nullptr));
  ASSERT_TRUE(r.ok()) << r.firstMessage();
  ASSERT_TRUE(r.result.has_value());
  AuthenticatedUser user = rec::read<AuthenticatedUser>(*r.result);
  EXPECT_EQ(user.user.userName, "admin");
  ASSERT_TRUE(user.sessionid.has_value());
  // The session id must be one that the office knows, not just some text in the answer.
  EXPECT_NE(office->session(QString::fromStdString(*user.sessionid)), nullptr);

  auto reqs = office->requestsTo(User::kPath);
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].method, QByteArray("POST"));
  EXPECT_EQ(reqs[0].body,
            QByteArray("UserName=admin&Password=1234&CompanyID=1&VersionNumber=1.2.38&DeviceTypeID=3"));
  EXPECT_TRUE(reqs[0].header("Content-Type").startsWith("application/x-www-form-urlencoded"));
  // The session holds the interim credential at this point, yet the login request must not carry
  // it: name and password travel in the form alone.
  EXPECT_FALSE(reqs[0].hasHeader("Authorization"));
  EXPECT_EQ(overlay.shows, 1);
  EXPECT_EQ(overlay.hides, 1);
  // The interim credential stays for the caller, who replaces it.
  EXPECT_EQ(session().userCredentials(), User::interimCredential("admin", "1234", 1));
}

TEST_F(StartupTest, FormAndCredentialForOddInputs) {
  EXPECT_EQ(User::interimCredential("admin", "1234", 0), "YWArpF85GIQdALooIoG=");  // admin:1234:0:1
  // A blank becomes "+", so a real plus has to be sent as %2B or it would be read as a blank. "&"
  // and "=" would otherwise split the form, and ş goes out as its two UTF-8 bytes, C5 9F.
  EXPECT_EQ(
      User::loginForm("a b", "p&=+ş", 0),
      QByteArray("UserName=a+b&Password=p%26%3D%2B%C5%9F&CompanyID=0&VersionNumber=1.2.38&DeviceTypeID=3"));

  // A user name of blanks is not empty: it is sent (and refused by the office).
  ApiResult r = run(User::Login("   ", "1234", 0, nullptr));
  auto reqs = office->requestsTo(User::kPath);
  ASSERT_EQ(reqs.size(), 1u);
  // All three blanks arrive, so the name is not trimmed on the way.
  EXPECT_EQ(reqs[0].form().queryItemValue("UserName", QUrl::FullyDecoded), "   ");
  EXPECT_EQ(reqs[0].form().queryItemValue("CompanyID"), "0");
  EXPECT_FALSE(r.ok());
}

TEST_F(StartupTest, RefusalArrivesUnchangedAndEmptiesTheCredential) {
  office->script(
      User::kPath,
      FakeReply{400,
                R"({"result":null,"valid":[{"key":"UserName","value":"Kullanıcı bulunamadı","code":"U1"},)"
                R"({"key":"","value":"ikinci","code":""}],"id":0,"recordCount":0,"status":400})"});
  // Gives the credential a value beforehand, so the empty one at the end is the work of the
  // refused login.
  session().setUserCredentials("earlier");
  ApiResult r = run(User::Login("admin", "yanlis", 1, nullptr));
  // Both messages of the answer come through in their order, with key and code as the office sent
  // them.
  ASSERT_EQ(r.valid.size(), 2u);
  EXPECT_EQ(r.valid[0].key, "UserName");
  EXPECT_EQ(r.valid[0].value, "Kullanıcı bulunamadı");
  EXPECT_EQ(r.valid[0].code, "U1");
  EXPECT_EQ(r.status, 400);
  EXPECT_EQ(session().userCredentials(), "");
  EXPECT_EQ(overlay.shows, overlay.hides);
}

TEST_F(StartupTest, AnswersThatAreNoJsonObjectGiveTheGenericMessage) {
  // A web page, JSON of the wrong shape and a cut connection all end in the same single message,
  // so the user sees neither raw text nor a parser error.
  const FakeReply replies[] = {
      FakeReply{500, "<html><body>Internal Server Error</body></html>", "text/html"},
      FakeReply{200, "[1,2,3]"},
      FakeReply{200, "", "text/plain", std::chrono::milliseconds(0), /*drop=*/true},
  };
  for (const FakeReply& reply : replies) {
    SCOPED_TRACE(reply.body.toStdString());
    // Every request: the network layer tries a dropped connection again.
    office->clearScripts();
    // If the script covered the first request only, the repeat after the drop would reach the
    // normal login, and admin with 1234 would get in.
    office->script(User::kPath, reply, 0);
    session().setUserCredentials("earlier");
    ApiResult r = run(User::Login("admin", "1234", 1, nullptr));
    ASSERT_EQ(r.valid.size(), 1u);
    EXPECT_EQ(r.valid[0].value, "Bir Hata oluştu lütfen tekrar deneyiniz");
    EXPECT_FALSE(r.result.has_value());
    EXPECT_EQ(session().userCredentials(), "");
    // The overlay must be gone after a failure too, or it would go on covering the form.
    EXPECT_FALSE(overlay.shown);
  }
}

// One program per settings folder.
TEST(InstanceLock, ASecondHolderIsRefusedUntilTheFirstIsGone) {
  QTemporaryDir d;
  // The lock belongs to the whole process, so one left over from another test is let go first.
  startup::releaseInstanceLock();
  {
    // Lives in the inner block only: its destructor unlocks the file, which is why the same call
    // succeeds right after it.
    QLockFile other(QDir(d.path()).filePath("KestrunPOS.lock"));
    ASSERT_TRUE(other.tryLock(0));
    EXPECT_FALSE(startup::takeInstanceLock(d.path()));
  }
  EXPECT_TRUE(startup::takeInstanceLock(d.path()));
  // Asking again for a folder already held is answered with true and does not shut the program out
  // of its own lock.
  EXPECT_TRUE(startup::takeInstanceLock(d.path())) << "the holder asks again";
  QLockFile other(QDir(d.path()).filePath("KestrunPOS.lock"));
  // Waits 0 ms, so a lock that is held fails at once.
  EXPECT_FALSE(other.tryLock(0));
  startup::releaseInstanceLock();
  EXPECT_TRUE(other.tryLock(0));
}

// Run by the next test in a process of its own: holds the lock of the folder
// in KESTRUN_LOCK_TEST_DIR until its standard input ends.
TEST(InstanceLock, DISABLED_HoldUntilInputEnds) {
  const QString dir = qEnvironmentVariable("KESTRUN_LOCK_TEST_DIR");
  // Someone may run the disabled tests by hand without the variable; then this stops before any
  // lock is taken.
  ASSERT_FALSE(dir.isEmpty());
  ASSERT_TRUE(startup::takeInstanceLock(dir));
  // endl also flushes. The parent waits for this word on a pipe, where it could otherwise stay in
  // the buffer.
  std::cout << "locked" << std::endl;
  std::string line;
  // Reads and drops lines until the parent closes the pipe. The lock is held all that time, and
  // the process then ends normally.
  while (std::getline(std::cin, line)) {
  }
}

namespace {

// Starts `holder` as the test above on `dir`; answers what it wrote until
// it said "locked" (or ended, or 10 s went by).
QByteArray startLockHolder(QProcess& holder, const QString& dir) {
  // Starts from the full environment, because the one set on the process replaces the inherited
  // one.
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("KESTRUN_LOCK_TEST_DIR", dir);
  holder.setProcessEnvironment(env);
  // The test program starts itself with a filter for that single test. The second flag is needed
  // too, since a disabled test is skipped even when the filter names it.
  holder.start(
      QCoreApplication::applicationFilePath(),
      {"--gtest_filter=InstanceLock.DISABLED_HoldUntilInputEnds", "--gtest_also_run_disabled_tests"});
  // The text returned here lacks the awaited word, so the caller's check fails and shows the
  // reason.
  if (!holder.waitForStarted(10000)) return "not started: " + holder.errorString().toUtf8();
  QByteArray out;
  QElapsedTimer waited;
  waited.start();
  while (!out.contains("locked") && waited.elapsed() < 10000 && holder.state() == QProcess::Running) {
    // Short waits let the loop look again at the clock and at whether the holder still runs. The
    // output is collected because the word may arrive in pieces.
    holder.waitForReadyRead(200);
    out += holder.readAllStandardOutput();
  }
  return out;
}

}  // namespace

TEST(InstanceLock, AnotherProcessOnTheSameFolderIsRefused) {
  // applicationFilePath() in the helper needs an application object.
  kestrun::test::qtApp();
  QTemporaryDir d;
  startup::releaseInstanceLock();
  QProcess holder;
  const QByteArray out = startLockHolder(holder, d.path());
  ASSERT_TRUE(out.contains("locked")) << out.toStdString();

  EXPECT_FALSE(startup::takeInstanceLock(d.path()));
  QTemporaryDir otherFolder;
  // The lock goes by folder, so the holder on the first one does not stand in the way here.
  EXPECT_TRUE(startup::takeInstanceLock(otherFolder.path())) << "another folder is another program";
  startup::releaseInstanceLock();

  // Ends the holder's standard input, and with it the loop that keeps the lock.
  holder.closeWriteChannel();
  ASSERT_TRUE(holder.waitForFinished(10000));
  // Exit code 0 means that the holder's own checks passed, so it really had the lock.
  EXPECT_EQ(holder.exitCode(), 0) << holder.readAllStandardError().toStdString();
  EXPECT_TRUE(startup::takeInstanceLock(d.path()));
  startup::releaseInstanceLock();
}

TEST(InstanceLock, ALockLeftByAProgramThatDiedIsTakenOver) {
  kestrun::test::qtApp();
  QTemporaryDir d;
  startup::releaseInstanceLock();
  QProcess holder;
  const QByteArray out = startLockHolder(holder, d.path());
  ASSERT_TRUE(out.contains("locked")) << out.toStdString();
  holder.kill();  // no clean-up: the lock file stays behind
  ASSERT_TRUE(holder.waitForFinished(10000));
  // The file must still be there, or the next line would prove no more than taking a free lock.
  ASSERT_TRUE(QFile::exists(QDir(d.path()).filePath("KestrunPOS.lock")));
  // A lock file alone does not refuse the start: its owner must still be running. Otherwise a
  // crash would keep the program from starting again.
  EXPECT_TRUE(startup::takeInstanceLock(d.path()));
  startup::releaseInstanceLock();
}
