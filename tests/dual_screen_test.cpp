#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "FakeDevice.h"
#include "FakeServerFixture.h"
#include "Session/CatalogueCache.h"
#include "Session/DualScreen.h"
#include "platform/process/ProgramLauncher.h"

using kestrun::test::pumpUntil;

namespace {

class DualScreenTest : public kestrun::test::FakeServerTest {
 public:
  void SetUp() override {
    FakeServerTest::SetUp();
    ASSERT_TRUE(device.start());
    DualScreenTemplate_DataUpload::setPort(device.port());
    ProgramLauncher::setProgramFolder("/opt/kestrun");
    launcher = std::make_shared<RecordingLauncher>();
    ProgramLauncher::setInstance(launcher);
    Utulity::setErrorReporter(
        [this](const std::string& m, QObject*, Utulity::MessageIcon icon) { reports.emplace_back(m, icon); });
    login();
    session().setIsActiveDualScreen(true);
    session().editDualScreenSlides()->clear();
  }
  void TearDown() override {
    Utulity::setErrorReporter(nullptr);
    ProgramLauncher::setInstance(nullptr);
    ProgramLauncher::setProgramFolder({});
    DualScreenTemplate_DataUpload::setPort(0);
    session().setIsActiveDualScreen(false);
    session().editDualScreenSlides()->clear();
    FakeServerTest::TearDown();
  }

  void serveSlides(const char* json) {
    office->script("/api/branch/DualScreenSlider",
                   FakeReply{200, FakeBackOffice::envelope(rec::Json::parse(json), {}, 0, 200)});
  }
  void load(QObject* context = nullptr) {
    kestrun::test::run([context]() -> QCoro::Task<bool> {
      co_await Utulity::dualscreen_slider_load("DISPLAY2", context);
      co_return true;
    }());
  }
  bool received(std::size_t n) {
    return pumpUntil([&] { return device.requests().size() >= n; });
  }

  FakeDevice device;
  std::shared_ptr<RecordingLauncher> launcher;
  std::vector<std::pair<std::string, Utulity::MessageIcon>> reports;
};

}  // namespace

TEST_F(DualScreenTest, SliderTemplateReachesTheDeviceAsExactText) {
  struct Case {
    std::vector<std::string> slides;
    const char* body;
  } cases[] = {
      {{"a.png", "b.png"},
       R"({"template":"Slider","data":"[{\"fileName\":\"a.png\"},{\"fileName\":\"b.png\"},]"})"},
      {{}, R"({"template":"Slider","data":"[]"})"},
  };
  for (const auto& c : cases) {
    device.clear();
    session().editDualScreenSlides()->clear();
    for (const auto& s : c.slides) session().editDualScreenSlides()->push_back(DualScreenSlider{s});
    Utulity::dualscreen_slider();
    ASSERT_TRUE(received(1));
    const auto& r = device.requests()[0];
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.path, "/api/service/update");
    EXPECT_EQ(r.body, QByteArray(c.body));
    EXPECT_EQ(r.header("Content-type"), "application/json");
    EXPECT_EQ(r.header("Accept"), "application/json");
    EXPECT_TRUE(r.header("Authorization").isEmpty());
  }
}

TEST_F(DualScreenTest, InactiveScreenGetsOnlyTheExitTemplate) {
  session().setIsActiveDualScreen(false);
  session().editDualScreenSlides()->push_back(DualScreenSlider{"a.png"});
  Utulity::dualscreen_slider();
  Utulity::dualscreen_slider_exit();
  ASSERT_TRUE(received(1));
  pumpUntil([] { return false; }, std::chrono::milliseconds(100));
  ASSERT_EQ(device.requests().size(), 1u);
  EXPECT_EQ(device.requests()[0].body, QByteArray(R"({"template":"Exit","data":"[]"})"));
}

TEST_F(DualScreenTest, LoadReplacesTheSlidesThenStartsTheProgramWithTheDisplay) {
  session().editDualScreenSlides()->push_back(DualScreenSlider{"old.png"});
  serveSlides(R"([{"fileName":"a.png","id":1},{"fileName":"b.png"}])");
  load();
  ASSERT_EQ(session().dualScreenSlides().size(), 2u);
  EXPECT_EQ(session().dualScreenSlides()[0].fileName, "a.png");
  EXPECT_EQ(session().dualScreenSlides()[1].fileName, "b.png");
  ASSERT_EQ(launcher->started.size(), 1u);
  EXPECT_EQ(launcher->started[0].program, "/opt/kestrun/dualscreen/KestrunPOSDualScreen.exe");
  EXPECT_EQ(launcher->started[0].arguments, QStringList{"DISPLAY2"});
  EXPECT_EQ(launcher->started[0].mode, LaunchMode::Attached);
}

TEST_F(DualScreenTest, LoadDoesNothingWhenInactiveAndStopsAtAFailedSlideRequest) {
  session().setIsActiveDualScreen(false);
  load();
  EXPECT_TRUE(office->requestsTo("/api/branch/DualScreenSlider").empty());
  EXPECT_TRUE(launcher->started.empty());

  session().setIsActiveDualScreen(true);
  session().editDualScreenSlides()->push_back(DualScreenSlider{"old.png"});
  office->script("/api/branch/DualScreenSlider", FakeReply{500, "down"});
  load();
  ASSERT_EQ(session().dualScreenSlides().size(), 1u);
  EXPECT_EQ(session().dualScreenSlides()[0].fileName, "old.png");
  EXPECT_TRUE(launcher->started.empty());
}

TEST_F(DualScreenTest, StartFailureIsShownOnlyOverAPage) {
  launcher->failing << "/opt/kestrun/dualscreen/KestrunPOSDualScreen.exe";
  serveSlides("[]");
  load();
  EXPECT_TRUE(reports.empty());
  QObject page;
  serveSlides("[]");
  load(&page);
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].first, "İkincil ekran acılamıyor.cannot start");
  EXPECT_EQ(reports[0].second, Utulity::MessageIcon::Information);
}

TEST_F(DualScreenTest, DeviceNotListeningIsOnlyLogged) {
  quint16 closedPort = 0;
  {
    FakeDevice gone;
    ASSERT_TRUE(gone.start());
    closedPort = gone.port();
  }
  DualScreenTemplate_DataUpload::setPort(closedPort);
  DualScreenTemplate t;
  t.template_ = "Exit";
  t.data = "[]";
  kestrun::test::run([t]() -> QCoro::Task<bool> {
    co_await DualScreenTemplate_DataUpload::uploadAndWait(t);
    co_return true;
  }());
  EXPECT_TRUE(reports.empty());
  EXPECT_TRUE(device.requests().empty());
}
