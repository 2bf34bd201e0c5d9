// The shared helpers: initials, phone links, sound assets, the toast program,
// download names and the download itself, ending the app.
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <memory>

#include "FakeServerFixture.h"
#include "Session/AppHelpers.h"
#include "platform/process/ProgramLauncher.h"

using namespace kestrun::test;

// Checks the app's shared helpers, from pure text functions to those that start a program, end the
// app or fetch a file. The text helpers run through tables of inputs and expected results. The
// others work through replaceable, app-wide settings: the launcher, the program folder, the exit
// function and the documents folder. Each test or fixture that sets one of these puts it back
// afterwards, since later tests in the same process would otherwise inherit it. Downloads run
// against a local fake server and write to a temporary folder.
TEST(GetInitials, TableOfNames) {
  struct Case {
    const char* name;
    const char* initials;
  } cases[] = {
      {"AHMET YILMAZ", "AY"},
      {"AHMET CAN YILMAZ", "AC"},  // three words: the first two
      {"AHMET", "A"},
      {" AHMET YILMAZ", "A"},  // the empty first piece counts as one of the two
      {"", ""},
      {"AHMET      YILMAZ", "AY"},   // a run of six blanks is one
      {"AHMET   YILMAZ", "AY"},      // and a run of three
      {"AHMET       YILMAZ", "AY"},  // seven: six become one, then the pair
      {"ŞÜKRÜ ÖZTÜRK", "ŞÖ"},        // whole characters, not bytes
      {"AHMET ", "A"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Utulity::getInitials(c.name), c.initials) << "name: '" << c.name << "'";
}

TEST(PhoneLink, BlanksGoAndOnlyTheNumberReachesTheLink) {
  EXPECT_EQ(Utulity::phoneLink("0532 111 22 33"), "tel:05321112233");
  // Only the two blanks go; the plus sign, brackets and hyphens stay as typed.
  EXPECT_EQ(Utulity::phoneLink("+90 (532) 111-22-33"), "tel:+90(532)111-22-33");
  // Characters that would end or change the link are encoded.
  EXPECT_EQ(Utulity::phoneLink("0532?x=1#a/b"), "tel:0532%3Fx%3D1%23a%2Fb");
  // The comma before an extension is the dialler's pause and stays.
  EXPECT_EQ(Utulity::phoneLink("0212 555 11 22,25"), "tel:02125551122,25");
}

TEST(NotificationAlerts, SoundZeroPlaysTwo) {
  // Only 0 is mapped to another number; the others go into the file name as they are.
  EXPECT_EQ(NotificationAlerts::assetOf(0), "sound/2.mp3");
  EXPECT_EQ(NotificationAlerts::assetOf(3), "sound/3.mp3");
  EXPECT_EQ(NotificationAlerts::assetOf(64), "sound/64.mp3");
}

// Every sound number the app plays ships as a sound of its own: a WAV file
// beside the name the app asks for ("sound/3.mp3" → sound/3.wav), each one
// different from the others.
TEST(NotificationAlerts, EverySoundInUseShipsAsItsOwnWav) {
  // Holds each file's full bytes. A set keeps equal contents once, so two numbers sharing one
  // sound would leave fewer than four entries.
  QSet<QByteArray> contents;
  for (int n : {2, 3, 4, 64}) {
    SCOPED_TRACE(n);
    QString asset = QString::fromStdString(NotificationAlerts::assetOf(n));
    asset.replace(QStringLiteral(".mp3"), QStringLiteral(".wav"));
    QFile f(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets/") + asset);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << asset.toStdString();
    const QByteArray data = f.readAll();
    // 44 + 2205 makes 2249 bytes that the file must exceed. As an ASSERT it also stops a short
    // file before its header is looked at.
    ASSERT_GT(data.size(), 44 + 22050 / 10);  // a header and at least 0.05 s of 16-bit sound
    EXPECT_EQ(data.left(4), "RIFF");
    // Bytes 4 to 7 hold the RIFF size, which differs from file to file, so the check goes on at
    // byte 8.
    EXPECT_EQ(data.mid(8, 8), "WAVEfmt ");
    contents.insert(data);
  }
  EXPECT_EQ(contents.size(), 4);
}

TEST(DownloadFileName, OnlyThePlainLastSegmentIsTaken) {
  struct Case {
    const char* url;
    // No value means the name is refused, which is not the same as a URL without a file name: that
    // one gets a made-up name.
    std::optional<QString> name;
  } cases[] = {
      {"https://h.example/reports/2024/report.xlsx", QString("report.xlsx")},
      {"https://h.example/reports/report.xlsx?token=a/b", QString("report.xlsx")},
      {"https://h.example/r/rapor%20mart.pdf", QString("rapor mart.pdf")},
      {"https://h.example", QString("excel_1700000000123.xlsx")},
      {"https://h.example/", QString("excel_1700000000123.xlsx")},
      {"https://h.example/reports/..", std::nullopt},
      {"https://h.example/reports/%2E%2E", std::nullopt},
      {"https://h.example/reports/..%2F..%2Fevil.xlsx", std::nullopt},
      {"https://h.example/reports/..%5C..%5Cevil.xlsx", std::nullopt},
      {"https://h.example/reports/C%3Aevil.xlsx", std::nullopt},
      {"https://h.example/reports/a%00b.xlsx", std::nullopt},
      {"https://h.example/reports/a%0Ab.xlsx", std::nullopt},
  };
  for (const Case& c : cases) {
    // The time is passed in, so the fallback name is predictable: a URL with an empty last segment
    // gives "excel_1700000000123.xlsx". The query is cut off first, so the slash in "?token=a/b"
    // does not start a new segment. Percent codes are decoded before the name is judged: "%2E%2E"
    // is refused just like "..", and "..%2F..%2Fevil.xlsx" because it then holds slashes.
    EXPECT_EQ(Utulity::downloadFileName(QUrl(c.url), 1700000000123LL), c.name) << c.url;
  }
}

TEST(DownloadFileName, OnlySpreadsheetsAndPdfAreOpened) {
  // Letter case does not matter: "R.XLS" passes.
  for (const char* ok : {"report.xlsx", "R.XLS", "a.csv", "a.ods", "a.pdf", "a.xlsm"})
    EXPECT_TRUE(Utulity::isOpenableDownload(ok)) << ok;
  // Only the last extension counts, so "a.xlsx.exe" is a program and not a spreadsheet. ".xlsx" is
  // refused as well, since nothing stands before its dot.
  for (const char* no : {"setup.exe", "a.bat", "a.js", "a.lnk", "report", ".xlsx", "a.xlsx.exe", "a.html"})
    EXPECT_FALSE(Utulity::isOpenableDownload(no)) << no;
}

// Swaps in a launcher that records requests, so that no program is really started. The fixture
// keeps its own pointer to read the requests back and to name programs that are to fail.
class ToastTest : public ::testing::Test {
 protected:
  void SetUp() override {
    launcher = std::make_shared<RecordingLauncher>();
    ProgramLauncher::setInstance(launcher);
    ProgramLauncher::setProgramFolder("/opt/kestrun");
  }
  void TearDown() override {
    ProgramLauncher::setInstance(nullptr);
    ProgramLauncher::setProgramFolder({});
  }
  std::shared_ptr<RecordingLauncher> launcher;
};

TEST_F(ToastTest, RunsTheNotifierFromTheProgramFolderAndWaits) {
  Utulity::showTrayBalloon();
  ASSERT_EQ(launcher->started.size(), 1u);
  const LaunchRequest& r = launcher->started[0];
  // The program is asked for by its full path in the program folder, not by its bare name.
  EXPECT_EQ(r.program, QDir("/opt/kestrun").filePath("WindowsToastNotify.exe"));
  EXPECT_EQ(r.arguments,
            (QStringList{"Kestrun POS", "Uygulamanız sistem bildirimlerinde çalışmaya devam ediyor"}));
}

TEST_F(ToastTest, ANotifierThatCannotRunIsAnErrorOfTheCaller) {
  // The entry must be the same full path that showTrayBalloon asks for, or the launch would not be
  // made to fail.
  launcher->failing << QDir("/opt/kestrun").filePath("WindowsToastNotify.exe");
  // The failure is not swallowed: whoever calls showTrayBalloon has to handle the exception.
  EXPECT_THROW(Utulity::showTrayBalloon(), std::runtime_error);
}

TEST(Close, EmptiesTheSessionAndEndsWithCodeZero) {
  session().editUser()->user.name = "Kasa";
  session().editUser()->sessionid = "s-1";
  std::vector<int> codes;
  // Takes the place of the real exit, which would end the test program itself.
  Utulity::setExitFunction([&](int code) { codes.push_back(code); });
  Utulity::close();
  // The function holds a reference to the local codes, so it must be taken out before this test
  // returns.
  Utulity::setExitFunction({});
  // Comparing the whole list also shows that the exit function ran just once.
  EXPECT_EQ(codes, std::vector<int>{0});
  EXPECT_EQ(session().user().user.name, "");
  EXPECT_FALSE(session().user().sessionid.has_value());
}

class DownloadTest : public FakeServerTest {
 protected:
  void SetUp() override {
    // The base class goes first, because the routes below need the office server to be there.
    FakeServerTest::SetUp();
    ASSERT_TRUE(docs.isValid());
    Utulity::setDocumentsFolder(docs.path());
    office->route(
        "GET", "/files/report.xlsx",
        [](const FakeRequest&, const FakeSession*) {
          FakeReply r;
          r.body = "PK-new";
          r.contentType = "application/octet-stream";
          return r;
        },
        true);
    office->route(
        "GET", "/files/missing.xlsx",
        [](const FakeRequest&, const FakeSession*) {
          FakeReply r;
          r.status = 404;
          // The error reply has a body too, so a download that ignored the status would save
          // "gone" as the file.
          r.body = "gone";
          return r;
        },
        true);
  }
  void TearDown() override {
    Utulity::setDocumentsFolder({});
    FakeServerTest::TearDown();
  }
  QString read(const QString& name) {
    QFile f(docs.filePath(name));
    // Tells a file that is absent or cannot be opened from an empty one, which gives "".
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("<none>");
  }
  // Runs a download; gives its path, or the error's text after "error: ".
  QString download(const std::string& url) {
    // The URL is a parameter taken by value, not a capture: a coroutine keeps its parameters in
    // its own frame, while captures stay in the lambda object.
    auto task = [](std::string u) -> QCoro::Task<QString> {
      try {
        co_return co_await Utulity::downloadToDocuments(u);
      } catch (const std::exception& e) {
        co_return QString("error: ") + QString::fromUtf8(e.what());
      }
    };
    return run(task(url));
  }
  QTemporaryDir docs;
};

TEST_F(DownloadTest, SavesUnderTheLastSegmentAndNeverReplacesAnOldFile) {
  EXPECT_EQ(download(office->url().toStdString() + "/files/report.xlsx"), docs.filePath("report.xlsx"));
  EXPECT_EQ(read("report.xlsx"), "PK-new");
  {
    // The inner block closes the file, so "old" is on disk before the next download looks at the
    // folder.
    QFile old(docs.filePath("report.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  // "report.xlsx" is taken, so the next free number is used; the download after it finds "(2)"
  // taken as well and gets "(3)".
  EXPECT_EQ(download(office->url().toStdString() + "/files/report.xlsx"), docs.filePath("report (2).xlsx"));
  EXPECT_EQ(download(office->url().toStdString() + "/files/report.xlsx"), docs.filePath("report (3).xlsx"));
  EXPECT_EQ(read("report.xlsx"), "old");
  EXPECT_EQ(read("report (2).xlsx"), "PK-new");
  EXPECT_EQ(read("report (3).xlsx"), "PK-new");
}

TEST(FreeFileName, AddsTheNumberBeforeTheExtension) {
  // Number 1 stands for the name itself, without a suffix; counting shows from 2 on.
  const std::vector<std::pair<int, QString>> cases = {
      {1, "satis_raporu.xlsx"}, {2, "satis_raporu (2).xlsx"}, {12, "satis_raporu (12).xlsx"}};
  for (const auto& [n, expected] : cases)
    EXPECT_EQ(Utulity::freeNameCandidate("satis_raporu.xlsx", n), expected);
  EXPECT_EQ(Utulity::freeNameCandidate("rapor", 2), "rapor (2)");
  // The number goes before the last dot only. A name that merely starts with a dot, like ".xlsx",
  // counts as having no extension, so the number goes to its end.
  EXPECT_EQ(Utulity::freeNameCandidate("ciro.2024.xlsx", 2), "ciro.2024 (2).xlsx");
  EXPECT_EQ(Utulity::freeNameCandidate(".xlsx", 2), ".xlsx (2)");
}

TEST_F(DownloadTest, AStatusOtherThan200FailsAndKeepsTheOldFile) {
  {
    QFile old(docs.filePath("missing.xlsx"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
  }
  EXPECT_EQ(download(office->url().toStdString() + "/files/missing.xlsx"), "error: İndirme başarısız: 404");
  EXPECT_EQ(read("missing.xlsx"), "old");
  EXPECT_EQ(QDir(docs.path()).entryList(QDir::Files), QStringList{"missing.xlsx"});  // nothing reserved
}

TEST_F(DownloadTest, AnUnsafeNameIsRefusedBeforeAnyRequest) {
  // Drops whatever was recorded earlier, so the empty list below speaks for this download alone.
  office->clearRequests();
  EXPECT_TRUE(download(office->url().toStdString() + "/files/..%2F..%2Fevil.xlsx").startsWith("error: "));
  // The name is judged from the URL before anything is sent, so a refusal costs no request and
  // leaves no file.
  EXPECT_TRUE(office->requests().empty());
  EXPECT_EQ(QDir(docs.path()).entryList(QDir::Files), QStringList{});
}

TEST_F(DownloadTest, NoConnectionIsAnError) {
  // Counts on nothing listening on port 1 of the local machine, so the connection itself fails.
  EXPECT_TRUE(download("http://127.0.0.1:1/files/report.xlsx").startsWith("error: "));
  EXPECT_EQ(read("report.xlsx"), "<none>");
}
