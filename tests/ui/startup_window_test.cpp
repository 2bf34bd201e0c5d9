// The post-frame start readies the desktop window through the window-manager
// channel: a window the host left full screen, maximised or minimised is
// brought back to its normal state before the options are set, shown and
// focused; a window in the normal state gets no state change at all.
#include <QCoroTask>
#include <QTemporaryDir>
#include <QtTest>

#include "Session/Session.h"
#include "Session/Startup.h"
#include "main.h"
#include "platform/TaskRunner.h"
#include "platform/channels/ChannelRegistry.h"
#include "platform/channels/Channels.h"
#include "platform/settings/SettingsStore.h"

namespace {

// A window-manager plug-in with a window state: the queries answer it, the
// state changes act on it, every call is recorded.
struct FakeWindowManager {
  bool fullScreen = false;
  bool maximized = false;
  bool minimized = false;
  std::vector<std::string> calls;
  std::shared_ptr<ChannelRegistry> registry = std::make_shared<ChannelRegistry>();

  FakeWindowManager() {
    registry->setMethodHandler(channel::kWindowManager, &FakeWindowManager::handle, this);
  }

  static void handle(void* userData, const char* method, const char* args, KestrunReply* reply) {
    auto* self = static_cast<FakeWindowManager*>(userData);
    const std::string m = method;
    const rec::Json a = args && *args ? rec::Json::parse(args, nullptr, false) : rec::Json();
    self->calls.push_back(m);
    rec::Json value;
    if (m == "isFullScreen") value = self->fullScreen;
    if (m == "isMaximized") value = self->maximized;
    if (m == "isMinimized") value = self->minimized;
    if (m == "setFullScreen" && a.is_object()) self->fullScreen = a.value("isFullScreen", false);
    if (m == "unmaximize") self->maximized = false;
    if (m == "restore" || m == "show") self->minimized = false;
    completeReply(reply, ChannelResult::success(value));
  }
  // The calls that change or set something (the queries left out).
  std::vector<std::string> actions() const {
    std::vector<std::string> out;
    for (const std::string& c : calls)
      if (c.rfind("is", 0) != 0) out.push_back(c);
    return out;
  }
};

QCoro::Task<> runStart(bool* done) {
  co_await app::postFrameStart();
  *done = true;
}

}  // namespace

class StartupWindowTest : public QObject {
  Q_OBJECT
 private:
  TaskRunner runner_;
  std::unique_ptr<QtTaskDriver> driver_;
  QTemporaryDir settingsDir_;

 private Q_SLOTS:
  void initTestCase() {
    TaskRunner::setInstance(&runner_);
    driver_ = std::make_unique<QtTaskDriver>(runner_);
    SettingsStore::setFolder(settingsDir_.path());
    startup::setConsole([](const std::string&) {});
  }
  void cleanupTestCase() {
    app::uninstallErrorHook();
    startup::setConsole({});
    SettingsStore::setFolder({});
    ChannelRegistry::setCurrent(nullptr);
    driver_.reset();
    TaskRunner::setInstance(nullptr);
  }

  void windowIsBroughtToItsNormalStateThenShown_data() {
    QTest::addColumn<bool>("fullScreen");
    QTest::addColumn<bool>("maximized");
    QTest::addColumn<bool>("minimized");
    QTest::addColumn<QStringList>("stateSteps");  // the state changes before "setAlwaysOnTop"
    QTest::newRow("normal") << false << false << false << QStringList{};
    QTest::newRow("full screen") << true << false << false << QStringList{"setFullScreen"};
    QTest::newRow("maximised") << false << true << false << QStringList{"unmaximize"};
    QTest::newRow("minimised") << false << false << true << QStringList{"restore"};
    QTest::newRow("maximised and minimised") << false << true << true << QStringList{"unmaximize", "restore"};
  }
  void windowIsBroughtToItsNormalStateThenShown() {
    QFETCH(bool, fullScreen);
    QFETCH(bool, maximized);
    QFETCH(bool, minimized);
    QFETCH(QStringList, stateSteps);
    FakeWindowManager wm;
    wm.fullScreen = fullScreen;
    wm.maximized = maximized;
    wm.minimized = minimized;
    ChannelRegistry::setCurrent(wm.registry);

    bool done = false;
    runStart(&done);
    QTRY_VERIFY(done);

    QStringList expected{"setTitleBarStyle"};
    expected += stateSteps;
    expected += QStringList{"setAlwaysOnTop", "setFullScreen", "setSkipTaskbar", "setTitle", "show", "focus"};
    QStringList got;
    for (const std::string& c : wm.actions()) got << QString::fromStdString(c);
    QCOMPARE(got, expected);
    QVERIFY(!wm.fullScreen && !wm.maximized && !wm.minimized);
    ChannelRegistry::setCurrent(nullptr);
  }
};

QTEST_MAIN(StartupWindowTest)
#include "startup_window_test.moc"
