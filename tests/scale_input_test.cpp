// The weighing scale without screens: reading the scales' text on both
// screens, the choice of the scale, the TCP probe and connection against a
// fake scale on 127.0.0.1, the bridge check and the bridge program started
// from the program's folder (a stand-in that records how it was started).
#include <gtest/gtest.h>
#include <sys/types.h>

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTemporaryDir>
#include <csignal>

#include "Data/ScaleChoice.h"
#include "FakePrinter.h"
#include "FakeScale.h"
#include "FakeServerFixture.h"
#include "platform/TaskRunner.h"
#include "platform/process/ProgramLauncher.h"
#include "platform/scale/ScaleLink.h"
#include "platform/scale/ScaleText.h"

using kestrun::test::pumpUntil;

namespace {

// ---- reading the text ------------------------------------------------------------

struct FrameCase {
  const char* frame;
  scale::FrameKind kind;
  std::optional<double> productPage;  // the product page's weight
};

class ProductPageFrames : public ::testing::TestWithParam<FrameCase> {};

TEST_P(ProductPageFrames, ReadAsTheProductPageReadsThem) {
  const FrameCase& c = GetParam();
  const scale::Frame f = scale::classifyFrame(QString::fromUtf8(c.frame));
  EXPECT_EQ(f.kind, c.kind);
  if (c.kind != scale::FrameKind::Reading) return;
  const std::optional<double> w = scale::readProductPage(f.reading);
  ASSERT_EQ(w.has_value(), c.productPage.has_value()) << c.frame;
  if (w) {
    EXPECT_DOUBLE_EQ(*w, *c.productPage) << c.frame;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Frames, ProductPageFrames,
    ::testing::Values(FrameCase{"  1.250 kg\n", scale::FrameKind::Reading, 1.25},
                      FrameCase{"1,250kg", scale::FrameKind::Reading, 1.25},
                      FrameCase{"S 0.500 kgU\n", scale::FrameKind::Reading, 0.5},
                      FrameCase{"", scale::FrameKind::Reading, 0.0},  // an empty frame reads "0,00"
                      FrameCase{"2", scale::FrameKind::Reading, 2.0},
                      FrameCase{"T,G,+  0.750kg", scale::FrameKind::Reading, std::nullopt},
                      FrameCase{"kg", scale::FrameKind::Reading, std::nullopt},
                      FrameCase{"nan", scale::FrameKind::Reading, std::nullopt},
                      FrameCase{"#ERR 12", scale::FrameKind::Status, std::nullopt},
                      FrameCase{"[1.250]", scale::FrameKind::Ignored, std::nullopt}));

TEST(WideScreenText, TakesTheLastPartBetweenSpaces) {
  struct Case {
    const char* text;
    std::optional<double> weight;
  };
  const Case cases[] = {{"  1.250 kg\n", 1.25}, {"T,G,+  0.750kg", 0.75}, {"ST,GS,  1,5 kg", 1.5},
                        {"0 kg", 0.0},          {"  kg", std::nullopt},   {"1.2.3 kg", std::nullopt},
                        {"+0.300kg", 0.3}};
  for (const Case& c : cases) {
    const std::optional<double> w = scale::readWideScreen(QString::fromUtf8(c.text));
    ASSERT_EQ(w.has_value(), c.weight.has_value()) << c.text;
    if (w) {
      EXPECT_DOUBLE_EQ(*w, *c.weight) << c.text;
    }
  }
}

TEST(WideScreenText, CollectsPiecesUntilKg) {
  scale::WideTextBuffer b;
  EXPECT_FALSE(b.append(QStringLiteral("0.7")));
  const std::optional<QString> reading = b.append(QStringLiteral("50 kg"));
  ASSERT_TRUE(reading);
  EXPECT_DOUBLE_EQ(*scale::readWideScreen(*reading), 0.75);
  EXPECT_TRUE(b.pending().isEmpty());
  // Text before the next "kg" is the front of the next reading.
  EXPECT_FALSE(b.append(QStringLiteral(" 1.")));
  EXPECT_DOUBLE_EQ(*scale::readWideScreen(*b.append(QStringLiteral("5kg"))), 1.5);
}

TEST(NetWeight, IsTheReadingLessTheTare) {
  EXPECT_NEAR(scale::netWeight(1.25, 0.05), 1.2, 1e-12);
  EXPECT_LT(scale::netWeight(0.3, 0.5), 0);
}

// ---- choosing the scale --------------------------------------------------------------

Scale scaleOf(std::int64_t id, std::int64_t type = 1) {
  Scale s;
  s.id = id;
  s.name = "T" + std::to_string(id);
  s.connectionTypeID = type;
  return s;
}

Users userWith(std::int64_t scaleID, std::vector<std::int64_t> ids, std::int64_t branch = 7) {
  Users u;
  u.scaleID = scaleID;
  u.branchID = branch;
  for (auto id : ids) u.scales.push_back(scaleOf(id));
  return u;
}

Products withDefault(std::int64_t branch, std::int64_t scaleId) {
  Products p;
  p.isScaled = true;
  ScaleDefault d;
  d.branch_id = branch;
  d.scale_id = scaleId;
  p.scaleDefault.push_back(d);
  return p;
}

TEST(ScaleChoice, ProductPage) {
  using scalechoice::Kind;
  struct Case {
    const char* what;
    Products product;
    Users user;
    Kind kind;
    std::int64_t scale;
  };
  Products plain;
  plain.isScaled = true;
  const Case cases[] = {
      {"the branch's default", withDefault(7, 3), userWith(2, {2, 3}), Kind::Connect, 3},
      {"a branch default the user lacks", withDefault(7, 9), userWith(2, {2, 3}), Kind::None, 0},
      {"another branch's default: the user's default", withDefault(8, 3), userWith(2, {2, 3}), Kind::Connect,
       2},
      {"-1 weighs nothing", plain, userWith(-1, {2, 3}), Kind::None, 0},
      {"the user's default", plain, userWith(3, {2, 3}), Kind::Connect, 3},
      {"a default the user lacks", plain, userWith(4, {2, 3}), Kind::None, 0},
      {"no default, scales: ask", plain, userWith(0, {2, 3}), Kind::Ask, 0},
      {"no default, no scales", plain, userWith(0, {}), Kind::None, 0},
  };
  for (const Case& c : cases) {
    const scalechoice::Choice got = scalechoice::forProductPage(c.product, c.user);
    EXPECT_EQ(got.kind, c.kind) << c.what;
    if (c.kind == Kind::Connect) {
      EXPECT_EQ(got.scale.id, c.scale) << c.what;
    }
  }
}

TEST(ScaleChoice, WideScreen) {
  using scalechoice::Kind;
  struct Case {
    const char* what;
    std::int64_t scaledID;
    Users user;
    Kind kind;
    std::int64_t scale;
  };
  const Case cases[] = {
      {"a new line asks even with a default", 0, userWith(3, {2, 3}), Kind::Ask, 0},
      {"the line's scale", 2, userWith(3, {2, 3}), Kind::Connect, 2},
      {"the line's scale is gone", 9, userWith(3, {2, 3}), Kind::None, 0},
      {"no scales: the default is not there either", 0, userWith(3, {}), Kind::None, 0},
      {"-1 on the line: the user's default", -1, userWith(3, {2, 3}), Kind::Connect, 3},
      {"-1 on the line, a default the user lacks", -1, userWith(5, {2, 3}), Kind::None, 0},
  };
  for (const Case& c : cases) {
    Products p = withDefault(7, 2);  // the wide screen does not look at it
    p.scaledID = c.scaledID;
    const scalechoice::Choice got = scalechoice::forWideScreen(p, c.user);
    EXPECT_EQ(got.kind, c.kind) << c.what;
    if (c.kind == Kind::Connect) {
      EXPECT_EQ(got.scale.id, c.scale) << c.what;
    }
  }
}

// ---- connections and the bridge --------------------------------------------------------

// A port on 127.0.0.1 that nobody listens on (just given up by a server).
bool processAlive(qint64 pid) {
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
}

// What the stand-in bridge recorded: its pid, folder and arguments.
struct Started {
  qint64 pid = 0;
  QString cwd;
  QStringList args;
};

std::vector<Started> readRecord(const QString& path) {
  std::vector<Started> out;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
  Started cur;
  for (const QByteArray& raw : f.readAll().split('\n')) {
    const QString line = QString::fromUtf8(raw);
    if (line.startsWith(QLatin1String("pid ")))
      cur.pid = line.mid(4).toLongLong();
    else if (line.startsWith(QLatin1String("cwd ")))
      cur.cwd = line.mid(4);
    else if (line.startsWith(QLatin1String("arg ")))
      cur.args << line.mid(4);
    else if (line == QLatin1String("end")) {
      out.push_back(cur);
      cur = Started{};
    }
  }
  return out;
}

class ScaleLinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    kestrun::test::qtApp();
    TaskRunner::setInstance(&runner_);
    driver_ = std::make_unique<QtTaskDriver>(runner_);
    scale::Timings t;
    t.probeTimeout = std::chrono::milliseconds(500);
    t.connectTimeout = std::chrono::milliseconds(500);
    scale::setTimings(t);
    ASSERT_TRUE(dir_.isValid());
    record_ = dir_.filePath(QStringLiteral("started.txt"));
    qputenv("FAKE_SCALE_RECORD", record_.toUtf8());
    qputenv("FAKE_SCALE_LIFETIME_MS", "15000");
  }
  void TearDown() override {
    for (const Started& s : readRecord(record_))
      if (processAlive(s.pid)) ::kill(static_cast<pid_t>(s.pid), SIGTERM);
    for (const char* v :
         {"FAKE_SCALE_RECORD", "FAKE_SCALE_LIFETIME_MS", "FAKE_SCALE_LINES", "FAKE_SCALE_REPEAT_MS"})
      qunsetenv(v);
    ProgramLauncher::setProgramFolder({});
    scale::setBridgePort(0);
    scale::resetTimings();
    driver_.reset();
    TaskRunner::setInstance(nullptr);
  }

  TaskRunner runner_;
  std::unique_ptr<QtTaskDriver> driver_;
  QTemporaryDir dir_;
  QString record_;
};

TEST_F(ScaleLinkTest, ProbesThenConnectsAndPassesEachBlockOn) {
  FakeScale fake;
  ASSERT_TRUE(fake.start());
  scale::ScaleConnection link;
  QStringList texts;
  QObject::connect(&link, &scale::ScaleConnection::textReceived, [&](const QString& t) { texts << t; });
  const auto r = kestrun::test::run(link.open(QStringLiteral("127.0.0.1"), fake.port()));
  EXPECT_EQ(r, scale::ScaleConnection::Result::Connected);
  EXPECT_TRUE(link.isConnected());
  ASSERT_TRUE(pumpUntil([&] { return fake.connections() == 2 && fake.openClients() == 1; }))
      << "a probe that is closed again, then the connection";
  EXPECT_EQ(fake.send("  1.250 kg\n"), 1);
  ASSERT_TRUE(pumpUntil([&] { return !texts.isEmpty(); }));
  EXPECT_EQ(texts.join(QString()), QStringLiteral("  1.250 kg\n"));
  link.close();
  EXPECT_FALSE(link.isConnected());
  EXPECT_TRUE(pumpUntil([&] { return fake.openClients() == 0; }));
}

TEST_F(ScaleLinkTest, AScaleThatDoesNotAnswerFailsTheProbe) {
  scale::ScaleConnection link;
  const auto r = kestrun::test::run(link.open(QStringLiteral("127.0.0.1"), fakeprinter::closedPort()));
  EXPECT_EQ(r, scale::ScaleConnection::Result::ProbeFailed);
  EXPECT_FALSE(link.isConnected());
}

TEST_F(ScaleLinkTest, AnOpenThatIsClosedMeanwhileKeepsNothing) {
  FakeScale fake;
  ASSERT_TRUE(fake.start());
  scale::ScaleConnection link;
  auto running = kestrun::test::start(link.open(QStringLiteral("127.0.0.1"), fake.port()));
  link.close();
  ASSERT_TRUE(pumpUntil([&] { return running.done(); }));
  EXPECT_EQ(running.value(), scale::ScaleConnection::Result::Closed);
  EXPECT_FALSE(link.isConnected());
  EXPECT_TRUE(pumpUntil([&] { return fake.openClients() == 0; }));
}

TEST_F(ScaleLinkTest, TheBridgeCheckLooksAtTheMovableLoopbackPort) {
  FakeScale bridge;
  ASSERT_TRUE(bridge.start());
  scale::setBridgePort(bridge.port());
  EXPECT_TRUE(kestrun::test::run(scale::isTcpUp()));
  EXPECT_TRUE(pumpUntil([&] { return bridge.connections() == 1 && bridge.openClients() == 0; }))
      << "the check's connection is closed at once";
  scale::setBridgePort(fakeprinter::closedPort());
  EXPECT_FALSE(kestrun::test::run(scale::isTcpUp()));
  scale::setBridgePort(0);
  EXPECT_EQ(scale::bridgePort(), 7002);
}

TEST_F(ScaleLinkTest, TheDetachedBridgeStartsFromTheProgramFolderWithItsArguments) {
  ProgramLauncher::setProgramFolder(QStringLiteral(KESTRUN_FAKE_SCALE_FOLDER));
  // Neither the search path nor the current directory is used.
  const QString elsewhere = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(dir_.path()));
  const std::optional<std::string> error = scale::startDetachedBridge(QStringLiteral("COM7"));
  QDir::setCurrent(elsewhere);
  ASSERT_FALSE(error) << *error;
  ASSERT_TRUE(pumpUntil([&] { return readRecord(record_).size() == 1; }));
  const Started s = readRecord(record_).front();
  EXPECT_EQ(s.args, (QStringList{QStringLiteral("--port"), QStringLiteral("COM7")}));
  EXPECT_EQ(QDir(s.cwd).canonicalPath(),
            QDir(QStringLiteral(KESTRUN_FAKE_SCALE_FOLDER "/scale")).canonicalPath());
}

TEST_F(ScaleLinkTest, AMissingBridgeProgramIsAnErrorText) {
  ProgramLauncher::setProgramFolder(dir_.path());
  EXPECT_TRUE(scale::startDetachedBridge(QStringLiteral("COM7")).has_value());
  scale::BridgeProcess bridge;
  const std::optional<std::string> error = bridge.start(QStringLiteral("COM7"));
  ASSERT_TRUE(error);
  EXPECT_NE(error->find("KestrunPos.Scale.exe"), std::string::npos) << *error;
}

TEST_F(ScaleLinkTest, TheAttachedBridgeGivesItsLinesAndOnlyOneRuns) {
  ProgramLauncher::setProgramFolder(QStringLiteral(KESTRUN_FAKE_SCALE_FOLDER));
  qputenv("FAKE_SCALE_LINES", "0.7|50 kg");
  scale::BridgeProcess first;
  QStringList lines;
  QObject::connect(&first, &scale::BridgeProcess::lineReceived, [&](const QString& l) { lines << l; });
  ASSERT_FALSE(first.start(QStringLiteral("COM4")));
  ASSERT_TRUE(pumpUntil([&] { return lines.size() >= 2; }));
  EXPECT_EQ(lines.mid(0, 2), (QStringList{QStringLiteral("0.7"), QStringLiteral("50 kg")}))
      << "line ends removed";
  ASSERT_TRUE(pumpUntil([&] { return readRecord(record_).size() == 1; }));
  const Started s1 = readRecord(record_).front();
  EXPECT_EQ(s1.args, QStringList{QStringLiteral("COM4")}) << "the port is the only argument";
  EXPECT_EQ(s1.pid, first.processId());

  scale::BridgeProcess second;
  ASSERT_FALSE(second.start(QStringLiteral("COM5")));
  EXPECT_FALSE(first.running()) << "the first bridge ended before the second started";
  EXPECT_FALSE(processAlive(s1.pid));
  EXPECT_EQ(scale::BridgeProcess::current(), &second);
  ASSERT_TRUE(pumpUntil([&] { return readRecord(record_).size() == 2; }));
  const qint64 pid2 = readRecord(record_)[1].pid;
  second.stop();
  EXPECT_FALSE(processAlive(pid2));
  EXPECT_EQ(scale::BridgeProcess::current(), nullptr);
}

}  // namespace
