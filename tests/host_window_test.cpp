// The host window on Qt (offscreen): geometry, the engine's view, window
// events offered to the engine, close prevention, the order of leaving the
// pump and releasing the engine, the plug-ins and the engine library loader.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <csignal>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HostMain.h"
#include "HostWindow.h"
#include "QtMessageQueue.h"
#include "TerminationWatcher.h"
#include "platform/TaskRunner.h"
#include "platform/channels/Channels.h"
#include "platform/channels/Engine.h"
#include "plugins/Plugins.h"

namespace {

// Holds the one QApplication that the tests share: googletest calls SetUp before the first test
// and TearDown after the last, and Qt allows no widget to be made without the application object.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    // QApplication keeps a reference to argc and the argv pointers for its whole life, so these
    // must outlive SetUp; being static does that.
    static int argc = 1;
    static char name[] = "host_window_test";
    static char* argv[] = {name, nullptr};
    app_ = std::make_unique<QApplication>(argc, argv);
    // Closing the last visible window would otherwise make Qt quit by itself, while tests here
    // close windows and go on using the same application.
    QApplication::setQuitOnLastWindowClosed(false);
  }
  void TearDown() override { app_.reset(); }

 private:
  std::unique_ptr<QApplication> app_;
};
// The initialiser is what matters, not the pointer: it registers the environment before main runs.
// Googletest takes ownership, so nothing here deletes it.
const auto* const kQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// Processes Qt events until `done` holds or `ms` passed.
bool ProcessUntil(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  // The condition is tested before the time, so one that already holds returns true without
  // processing an event.
  while (!done()) {
    if (t.elapsed() > ms) return false;
    // AllEvents returns when nothing is pending, so this loop polls; the 20 ms cap lets a steady
    // stream of events still reach the time check.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    // processEvents leaves DeferredDelete events alone, so they are sent by hand; otherwise
    // objects given to deleteLater would outlive the wait.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  return true;
}

// The root view the test engine makes, and what happens to it.
struct TestView {
  // The QPointer turns null when the widget is deleted, so a test can ask whether the view is
  // still alive. That is also why Reset need not touch it.
  static inline QPointer<QWidget> last;
  static inline bool fail = false;
  static inline int fontReloads = 0;
  static inline std::function<void()> onRelease;

  static void* Create(const KestrunProject*, void* parent, int width, int height) {
    // A null view is how a test makes the engine fail to start, without any real fault.
    if (fail) return nullptr;
    auto* view = new QWidget(static_cast<QWidget*>(parent));
    view->setObjectName(QStringLiteral("TestRootView"));
    view->setFocusPolicy(Qt::StrongFocus);
    view->resize(width, height);
    last = view;
    return view;
  }
  static void Release(void* view) {
    // The hook runs while the view still exists, so a test can record the state at the moment of
    // release.
    if (onRelease) onRelease();
    // Deleting a child widget also takes it out of its parent, so the frame does not delete it a
    // second time.
    delete static_cast<QWidget*>(view);
  }
  static void ReloadFonts(void*) { ++fontReloads; }
  static void Reset() {
    fail = false;
    fontReloads = 0;
    onRelease = nullptr;
  }
};

// Has the shape of the loader HostWindow takes. It ignores the project and the error text, so
// these windows run on the test view's hooks without an app library in the data folder.
const KestrunEngineApi* TestEngine(const EngineProject&, QString*) {
  return engineApi(EngineViewHooks{TestView::Create, TestView::Release, TestView::ReloadFonts});
}

// Builds a window on the real Qt queue and pump clock, but with a task runner on a manual clock
// that no test advances. Queue and clock are declared before the pump, which takes both in its
// constructor.
struct WindowFixture : ::testing::Test {
  std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
  TaskRunner runner{clock};
  QtMessageQueue queue;
  SteadyPumpClock pumpClock;
  MessagePump pump{queue, pumpClock};
  QTemporaryDir base;
  std::unique_ptr<HostWindow> window;

  void SetUp() override {
    TestView::Reset();
    // Installed before the window is made, so anything that asks for the shared runner from then
    // on gets this test's one.
    TaskRunner::setInstance(&runner);
    QDir(base.path()).mkpath(QStringLiteral("data/assets/sound"));
    window = std::make_unique<HostWindow>(pump, EngineProject("data", base.path().toStdString()), TestEngine);
  }
  void TearDown() override {
    // The window goes first, while the pump, queue and runner it worked with still exist; only
    // then are the deletions and messages it left behind cleared.
    window.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Stops at the first Empty or Quit. Taking a leftover quit here keeps it from ending the pump
    // of a later test at once.
    while (queue.TakeAndDispatch() == MessageQueue::Take::Dispatched) {
    }
    TaskRunner::setInstance(nullptr);
    TestView::Reset();
  }

  // At 96 dpi these numbers are pixels as they stand, which lets the tests compare the frame with
  // 10, 10 and 1280x720 directly.
  bool Open() { return window->Open(QStringLiteral("KestrunPOS"), {10, 10}, {1280, 720}); }
  QWidget* Frame() const { return window->GetHandle(); }

  // Calls a plug-in the way the app does and waits for the answer.
  ChannelResult Call(const std::string& channel, const std::string& method, rec::Json args = nullptr) {
    // Stays empty until the callback runs, so a missing answer differs from a failed one: after
    // the 10 s of ProcessUntil the caller gets a failure with the code "test".
    std::optional<ChannelResult> got;
    Channels::invoke(channel, method, args, [&](ChannelResult r) { got = std::move(r); });
    ProcessUntil([&] {
      // Runs the due tasks before looking, so an answer delivered as a task is seen in the same
      // pass. Qt events are processed between passes.
      runner.runDue();
      return got.has_value();
    });
    return got ? *got : ChannelResult::failure("test", "no answer");
  }

  // Starts collecting the events of `channel`; Seen() gives them.
  void Watch(const std::string& channel) {
    // The subscription and the map share the vector, so an event that arrives after the fixture
    // has dropped its share still has somewhere to go.
    auto events = std::make_shared<std::vector<rec::Json>>();
    Channels::subscribe(channel, [events](const rec::Json& e) { events->push_back(e); });
    events_[channel] = events;
  }
  // Events may still be queued as tasks, so those run first. The channel must have been given to
  // Watch before: an unknown name would add a null pointer to the map and dereference it.
  const std::vector<rec::Json>& Seen(const std::string& channel) {
    runner.runDue();
    return *events_[channel];
  }

 private:
  std::map<std::string, std::shared_ptr<std::vector<rec::Json>>> events_;
};

TEST(WindowScale, OriginAndSizeFollowTheScreensDpi) {
  struct Case {
    int dpi;
    int x, y, width, height;
  };
  // Each value is the 96 dpi value times dpi / 96 with the fraction dropped: 10 at 120 dpi is 12.5
  // and gives 12, 10 at 168 dpi is 17.5 and gives 17, and 1280 at 168 dpi is exactly 2240.
  const std::vector<Case> cases = {
      {96, 10, 10, 1280, 720},
      {120, 12, 12, 1600, 900},
      {144, 15, 15, 1920, 1080},
      {168, 17, 17, 2240, 1260},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    EXPECT_EQ(Win32Window::Scale(10, c.dpi), c.x);
    EXPECT_EQ(Win32Window::Scale(10, c.dpi), c.y);
    EXPECT_EQ(Win32Window::Scale(1280, c.dpi), c.width);
    EXPECT_EQ(Win32Window::Scale(720, c.dpi), c.height);
  }
}

TEST(WindowPlace, KeepsItsSizeWhereTheScreenHoldsItElseFillsTheAvailableArea) {
  struct Case {
    const char* screen;
    QRect available;
    QRect expected;
  };
  // The wanted window spans 10 to 1290 across and 10 to 730 down. A 1290x730 area therefore just
  // holds it, while 1280x680 is too small both ways. With the bar on the left, x = 10 lies before
  // the area's start at 60 and 730 passes its 728. An empty rectangle means no limit is known, so
  // the wanted place stays.
  const std::vector<Case> cases = {
      {"full HD", QRect(0, 0, 1920, 1040), QRect(10, 10, 1280, 720)},
      {"exactly large enough", QRect(0, 0, 1290, 730), QRect(10, 10, 1280, 720)},
      {"1024x600 terminal", QRect(0, 0, 1024, 600), QRect(0, 0, 1024, 600)},
      {"1280x720 with a task bar", QRect(0, 0, 1280, 680), QRect(0, 0, 1280, 680)},
      {"1366x768 with a task bar on the left", QRect(60, 0, 1306, 728), QRect(60, 0, 1306, 728)},
      {"no screen", QRect(), QRect(10, 10, 1280, 720)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    EXPECT_EQ(FitWindow(c.available), c.expected);
  }
}

TEST_F(WindowFixture, OpensVisibleWithItsTitleAtTheScaledPlaceAndTheViewFillsIt) {
  // A precondition for the literal numbers below: at another dpi the frame would be scaled and the
  // comparisons would fail for the wrong reason.
  ASSERT_EQ(Win32Window::DpiOf(Win32Window::ScreenNearest(QPoint(10, 10))), 96);  // the offscreen screen
  ASSERT_TRUE(Open());
  QWidget* frame = Frame();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(frame->windowTitle(), QStringLiteral("KestrunPOS"));
  EXPECT_EQ(frame->frameGeometry().topLeft(), QPoint(10, 10));
  EXPECT_EQ(frame->frameGeometry().size(), QSize(1280, 720));

  ASSERT_TRUE(TestView::last);
  QWidget* view = TestView::last;
  EXPECT_EQ(view->parentWidget(), frame);
  EXPECT_EQ(view->geometry(), frame->rect());
  EXPECT_EQ(window->GetContent(), view);
  ASSERT_NE(window->GetViewController(), nullptr);
  // The engine must be in the pump once the window is open, or its tasks would never be serviced.
  EXPECT_TRUE(pump.HasEngine(window->GetViewController()->engine()));

  frame->resize(900, 500);
  // The view may follow the frame only after a queued event, so the test waits for the size
  // instead of reading it at once.
  EXPECT_TRUE(ProcessUntil([&] { return view->size() == QSize(900, 500); }));
  EXPECT_EQ(view->geometry(), frame->rect());
}

TEST_F(WindowFixture, ActivationGivesTheViewTheKeyboardFocus) {
  ASSERT_TRUE(Open());
  // Another child takes the focus first; without it the view might already hold the focus and the
  // test would prove nothing.
  auto* other = new QLineEdit(Frame());
  other->show();
  other->setFocus();
  ASSERT_EQ(Frame()->focusWidget(), other);
  // Sent straight to the frame, since an offscreen platform cannot be relied on to activate a
  // window by itself.
  QEvent activate(QEvent::WindowActivate);
  QCoreApplication::sendEvent(Frame(), &activate);
  EXPECT_EQ(Frame()->focusWidget(), TestView::last.data());
}

TEST_F(WindowFixture, ASystemFontChangeReloadsTheEnginesFonts) {
  ASSERT_TRUE(Open());
  QEvent change(QEvent::ApplicationFontChange);
  QCoreApplication::sendEvent(Frame(), &change);
  // Exactly one reload for one event. The count starts at zero because SetUp calls
  // TestView::Reset.
  EXPECT_EQ(TestView::fontReloads, 1);
}

TEST_F(WindowFixture, ACloseTheAppPreventsKeepsTheWindowAndTellsTheApp) {
  ASSERT_TRUE(Open());
  window->SetQuitWhenClosed(true);
  Watch("window_manager");
  // Call waits for the answer, so the prevention is in force before the close below is tried.
  ASSERT_TRUE(Call("window_manager", "setPreventClose", {{"isPreventClose", true}}).ok());
  EXPECT_EQ(Call("window_manager", "isPreventClose").value, true);

  // QWidget::close returns false when the close event was ignored, which is how a prevented close
  // shows itself to the caller.
  EXPECT_FALSE(Frame()->close());
  ASSERT_NE(Frame(), nullptr);
  EXPECT_TRUE(Frame()->isVisible());
  EXPECT_TRUE(pump.HasEngine(window->GetViewController()->engine()));
  const auto& events = Seen("window_manager");
  // Looked up in the list instead of comparing the whole list, so other window events on the
  // channel do not matter.
  EXPECT_NE(std::find(events.begin(), events.end(), rec::Json{{"event", "close"}}), events.end());
  // No quit was posted: the pump would go on.
  EXPECT_NE(queue.TakeAndDispatch(), MessageQueue::Take::Quit);

  // Prevention off: the next close goes through.
  ASSERT_TRUE(Call("window_manager", "setPreventClose", {{"isPreventClose", false}}).ok());
  EXPECT_TRUE(Frame()->close());
  EXPECT_EQ(Frame(), nullptr);
}

TEST_F(WindowFixture, ClosingTakesTheEngineOutOfThePumpBeforeReleasingItAndEndsThePump) {
  ASSERT_TRUE(Open());
  window->SetQuitWhenClosed(true);
  // Fetched before the close, because the view controller is gone afterwards. From then on the
  // pointer only serves as an identity for HasEngine.
  Engine* engine = window->GetViewController()->engine();
  // Three outcomes: empty means the view was never released, true means it was released while the
  // pump could still service the engine, false is the wanted order.
  std::optional<bool> inPumpAtRelease;
  TestView::onRelease = [&] { inPumpAtRelease = pump.HasEngine(engine); };
  QPointer<QWidget> frame = Frame();

  EXPECT_TRUE(frame->close());
  ASSERT_TRUE(inPumpAtRelease.has_value());
  EXPECT_FALSE(*inPumpAtRelease);
  EXPECT_EQ(window->GetViewController(), nullptr);
  EXPECT_EQ(Frame(), nullptr);
  EXPECT_EQ(pump.ServiceEngines(), MessagePump::kNone);
  // The quit comes from SetQuitWhenClosed(true). This call is also the only one after the close
  // that hands control to Qt's queue, which the check of the deleted frame below depends on.
  EXPECT_EQ(queue.TakeAndDispatch(), MessageQueue::Take::Quit);
  EXPECT_FALSE(TestView::last);
  EXPECT_FALSE(frame);  // deleted once Qt got back to its loop
}

TEST_F(WindowFixture, TheAppCanEndTheProgramThroughTheRunningPump) {
  ASSERT_TRUE(Open());
  window->SetQuitWhenClosed(true);
  // Prevention is switched on to show that "destroy" goes through where an ordinary close would be
  // refused.
  ASSERT_TRUE(Call("window_manager", "setPreventClose", {{"isPreventClose", true}}).ok());
  // Without the watchdog a failed "destroy" would leave Run going for good. The flag tells its
  // quit from the one the closing window posts, since Run returns the same way for both.
  bool timedOut = false;
  QTimer watchdog;
  watchdog.setSingleShot(true);
  QObject::connect(&watchdog, &QTimer::timeout, [&] {
    timedOut = true;
    QtMessageQueue::PostQuit();
  });
  watchdog.start(10000);
  // The app's call runs as one of its tasks, from the pump.
  runner.post([] { Channels::invoke("window_manager", "destroy"); });
  pump.Run();
  EXPECT_FALSE(timedOut);
  EXPECT_EQ(Frame(), nullptr);
  EXPECT_EQ(window->GetViewController(), nullptr);
}

TEST_F(WindowFixture, WithoutAViewTheWindowFailsToOpenAndNoPluginIsRegistered) {
  TestView::fail = true;
  EXPECT_FALSE(Open());
  EXPECT_FALSE(window->LastError().isEmpty());
  // kNone shows that the failed start left no engine behind in the pump.
  EXPECT_EQ(pump.ServiceEngines(), MessagePump::kNone);
  // A channel nobody registered answers with this code at once, so Call does not run into its time
  // limit.
  EXPECT_EQ(Call("window_manager", "isVisible").error.code, "channel_not_found");
}

TEST_F(WindowFixture, WithoutTheAppLibraryTheWindowFailsToOpen) {
  // Replaces the fixture's window with one whose loader fails. The loader's own text must come out
  // of LastError unchanged.
  window = std::make_unique<HostWindow>(pump, EngineProject("data", base.path().toStdString()),
                                        [](const EngineProject&, QString* error) -> const KestrunEngineApi* {
                                          *error = QStringLiteral("data/app.so is missing");
                                          return nullptr;
                                        });
  EXPECT_FALSE(Open());
  EXPECT_EQ(window->LastError(), QStringLiteral("data/app.so is missing"));
  EXPECT_EQ(window->GetViewController(), nullptr);
}

TEST_F(WindowFixture, WindowManagerControlsTheWindow) {
  ASSERT_TRUE(Open());
  EXPECT_TRUE(Call("window_manager", "setTitle", {{"title", "Kestrun POS"}}).ok());
  EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Kestrun POS"));
  EXPECT_EQ(Call("window_manager", "getTitle").value, "Kestrun POS");
  EXPECT_TRUE(Call("window_manager", "hide").ok());
  EXPECT_FALSE(Frame()->isVisible());
  EXPECT_EQ(Call("window_manager", "isVisible").value, false);
  EXPECT_TRUE(Call("window_manager", "show").ok());
  EXPECT_TRUE(Frame()->isVisible());
  EXPECT_TRUE(Call("window_manager", "setTitleBarStyle", {{"style", "normal"}}).ok());
  EXPECT_FALSE(Frame()->windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_EQ(Call("window_manager", "setTitleBarStyle", {{"style", "odd"}}).error.code, "bad_arguments");
  // A string where a boolean is needed is refused, not converted.
  EXPECT_EQ(Call("window_manager", "setPreventClose", {{"isPreventClose", "yes"}}).error.code,
            "bad_arguments");
  // An unknown method on a known channel is a kind of result of its own, unlike the
  // "channel_not_found" error of an unknown channel.
  EXPECT_EQ(Call("window_manager", "noSuchMethod").kind, ChannelResult::Kind::NotImplemented);
}

// The app's start brings a maximised or minimised window back to normal.
TEST_F(WindowFixture, WindowManagerReportsAndLeavesMaximisedAndMinimisedStates) {
  ASSERT_TRUE(Open());
  EXPECT_EQ(Call("window_manager", "isFullScreen").value, false);
  EXPECT_EQ(Call("window_manager", "isMaximized").value, false);
  EXPECT_TRUE(Call("window_manager", "unmaximize").ok());  // nothing to do: still fine
  EXPECT_TRUE(Call("window_manager", "restore").ok());
  EXPECT_FALSE(Frame()->isMaximized());
  EXPECT_FALSE(Frame()->isMinimized());

  // The state is changed through Qt and not through the channel, so the answer must come from the
  // real window and not from what the plug-in last did.
  Frame()->showMaximized();
  EXPECT_EQ(Call("window_manager", "isMaximized").value, true);
  EXPECT_TRUE(Call("window_manager", "unmaximize").ok());
  EXPECT_FALSE(Frame()->isMaximized());
  EXPECT_EQ(Call("window_manager", "isMaximized").value, false);

  Frame()->showMinimized();
  EXPECT_EQ(Call("window_manager", "isMinimized").value, true);
  EXPECT_TRUE(Call("window_manager", "restore").ok());
  EXPECT_FALSE(Frame()->isMinimized());
  EXPECT_EQ(Call("window_manager", "isMinimized").value, false);

  // Closing where no tray can bring the window back minimises it.
  EXPECT_TRUE(Call("window_manager", "minimize").ok());
  EXPECT_EQ(Call("window_manager", "isMinimized").value, true);
  EXPECT_TRUE(Call("window_manager", "restore").ok());
}

TEST_F(WindowFixture, TrayIconTooltipMenuAndClicksReachTheApp) {
  ASSERT_TRUE(Open());
  Watch("tray_manager");
  // No icon shown yet: nothing in a tray could bring a hidden window back.
  EXPECT_EQ(Call("tray_manager", "isAvailable").value, false);
  ASSERT_TRUE(Call("tray_manager", "setToolTip", {{"toolTip", "Kestrun POS"}}).ok());
  EXPECT_EQ(Call("tray_manager", "getToolTip").value, "Kestrun POS");
  const rec::Json items =
      rec::Json::array({rec::Json{{"key", "show"}, {"label", "Göster"}}, rec::Json{{"type", "separator"}},
                        rec::Json{{"key", "exit"}, {"label", "Çıkış"}}});
  ASSERT_TRUE(Call("tray_manager", "setContextMenu", {{"items", items}}).ok());
  const ChannelResult listed = Call("tray_manager", "getMenuItems");
  ASSERT_TRUE(listed.ok());
  // The separator counts as an entry, which puts the "exit" item at index 2.
  ASSERT_EQ(listed.value.size(), 3u);
  EXPECT_EQ(listed.value[2]["label"], "Çıkış");

  // The user picks "Çıkış" in the tray menu.
  QAction* exit = nullptr;
  // The test has no handle on the tray's menu, so it searches the application's top-level widgets
  // for a menu with an action of that text.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* menu = qobject_cast<QMenu*>(w))
      for (QAction* a : menu->actions())
        if (a->text() == QStringLiteral("Çıkış")) exit = a;
  ASSERT_NE(exit, nullptr);
  exit->trigger();
  const auto& events = Seen("tray_manager");
  // Exactly one event: setting the tooltip and the menu must not report anything to the app.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (rec::Json{{"event", "menuItemClick"}, {"key", "exit"}}));

  EXPECT_EQ(Call("tray_manager", "setIcon", {{"iconPath", "../../etc/icon.png"}}).error.code, "not_found");
  EXPECT_EQ(Call("tray_manager", "setContextMenu", {{"items", "x"}}).error.code, "bad_arguments");
}

// Captures what the launchers hand to the system.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  // The URLs handed over, in order. Qt calls the slot by its name, so the class needs Q_OBJECT,
  // and the moc output is included at the end of this file because the class is defined here.
  std::vector<QUrl> opened;
 public Q_SLOTS:
  void open(const QUrl& url) { opened.push_back(url); }
};

TEST_F(WindowFixture, UrlLauncherOpensUrlsButNoLocalFiles) {
  ASSERT_TRUE(Open());
  UrlCatcher catcher;
  // "file" is caught too, so a local file that slipped through would be counted instead of opened.
  // The names are in lower case because QUrl lowers the scheme: "KestrunPOSUpdater:" arrives as
  // "kestrunposupdater".
  for (const char* scheme : {"https", "http", "tel", "mailto", "kestrunposupdater", "file"})
    QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), &catcher, "open");
  struct Case {
    std::string url;
    bool opened;
  };
  const std::vector<Case> cases = {
      {"https://backoffice.example/CourierMaps?u=abc", true},
      {"tel:+905551112233", true},
      {"mailto:destek@example.com", true},
      {"KestrunPOSUpdater:", true},
      {"file:///etc/passwd", false},
      {"/usr/bin/xterm", false},
      {"C:\\Windows\\System32\\cmd.exe", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    catcher.opened.clear();
    // canLaunch and launch must agree on each URL. The count checked after both is at most one, so
    // canLaunch may not open anything itself.
    EXPECT_EQ(Call("url_launcher", "canLaunch", {{"url", c.url}}).value, c.opened);
    const ChannelResult r = Call("url_launcher", "launch", {{"url", c.url}});
    EXPECT_EQ(r.ok(), c.opened);
    EXPECT_EQ(catcher.opened.size(), c.opened ? 1u : 0u);
  }
  // URL handlers belong to the whole application while the catcher is local, so they are taken off
  // before it goes out of scope.
  for (const char* scheme : {"https", "http", "tel", "mailto", "kestrunposupdater", "file"})
    QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

TEST_F(WindowFixture, MapsLauncherOpensAMapAtTheCoordinates) {
  ASSERT_TRUE(Open());
  UrlCatcher catcher;
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "open");
  ASSERT_TRUE(Call("maps_launcher", "openMap", {{"latitude", 41.0082}, {"longitude", 28.9784}}).ok());
  ASSERT_EQ(catcher.opened.size(), 1u);
  // Coordinates are written with six decimals, so 41.0082 becomes 41.008200.
  EXPECT_TRUE(catcher.opened[0].query().contains(QStringLiteral("mlat=41.008200")));
  EXPECT_TRUE(catcher.opened[0].query().contains(QStringLiteral("mlon=28.978400")));
  // Latitude ends at 90 degrees, so 95 is refused before anything is opened.
  EXPECT_EQ(Call("maps_launcher", "openMap", {{"latitude", 95.0}, {"longitude", 0.0}}).error.code,
            "bad_arguments");
  EXPECT_EQ(Call("maps_launcher", "openMap", {{"url", "file:///etc/passwd"}}).error.code, "bad_url");
  QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

TEST_F(WindowFixture, AudioPlaysOnlyTheAppsOwnSoundsAndDoesNotWait) {
  ASSERT_TRUE(Open());
  // A short silent WAV as "sound/2.mp3" (the player reads the content).
  {
    // The enclosing block closes the stream at its end, so the bytes are in the file before the
    // player reads it.
    std::ofstream f((base.path() + "/data/assets/sound/2.mp3").toStdString(), std::ios::binary);
    const int samples = 800, rate = 8000;
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    // A 44-byte header for 8-bit mono PCM. The RIFF size leaves out the first 8 bytes: 36 + 800 =
    // 836. One byte per sample makes the byte rate equal to the sample rate, 8000, and 800 samples
    // last 0.1 s.
    f.write("RIFF", 4), u32(36 + samples), f.write("WAVEfmt ", 8), u32(16), u16(1), u16(1), u32(rate),
        u32(rate), u16(1), u16(8), f.write("data", 4), u32(samples);
    // 8-bit WAV samples are unsigned, so 128 is the middle of the range and means silence; zero
    // would be full deflection.
    for (int i = 0; i < samples; ++i) f.put(char(128));
  }
  QElapsedTimer t;
  t.start();
  EXPECT_TRUE(Call("audio", "play", {{"asset", "sound/2.mp3"}}).ok());
  EXPECT_LT(t.elapsed(), 2000);
  // The shipped sounds are WAV files: "sound/3.mp3" plays "sound/3.wav".
  ASSERT_TRUE(QFile::copy(QStringLiteral(KESTRUN_SOURCE_DIR "/app/assets/sound/3.wav"),
                          base.path() + QStringLiteral("/data/assets/sound/3.wav")));
  // The test puts no "3.mp3" in the folder, so success can only come from the WAV of the same
  // name.
  EXPECT_TRUE(Call("audio", "play", {{"asset", "sound/3.mp3"}}).ok());
  struct Case {
    std::string asset;
    std::string code;
  };
  // A name that leads outside the assets gets the same code as a sound that is missing.
  for (const Case& c : std::vector<Case>{{"sound/9.mp3", "not_found"},
                                         {"../../../etc/passwd", "not_found"},
                                         {"/etc/passwd", "not_found"}}) {
    SCOPED_TRACE(c.asset);
    EXPECT_EQ(Call("audio", "play", {{"asset", c.asset}}).error.code, c.code);
  }
}

TEST_F(WindowFixture, ThermalPrinterRefusesBadJobsAndReportsAnUnknownPrinter) {
  // Point the print system at a loopback port where nothing listens.
  // Bound for the whole test and never listening, so no other program can
  // take the port meanwhile (a closed server's port could be).
  QTcpSocket refusing;
  // Port 0 lets the system choose a free port, which is read back below. A bound socket that does
  // not listen makes connections to it fail.
  ASSERT_TRUE(refusing.bind(QHostAddress::LocalHost, 0));
  const QByteArray server = "127.0.0.1:" + QByteArray::number(refusing.localPort());
  // Set before the window and its plug-ins start, so the first use of the print system already
  // finds this address.
  qputenv("CUPS_SERVER", server);
  ASSERT_TRUE(Open());
  struct Case {
    rec::Json args;
    std::string code;
  };
  // Only the first job has both a name and valid Base64, so only it gets as far as looking for the
  // printer. The other three must fail on their arguments.
  const std::vector<Case> cases = {
      {{{"printerName", "Mutfak"}, {"data", "G0BIZWxsbwo="}}, "printer_not_found"},
      {{{"printerName", "Mutfak"}, {"data", "not base64!"}}, "bad_arguments"},
      {{{"printerName", ""}, {"data", "G0A="}}, "bad_arguments"},
      {{{"data", "G0A="}}, "bad_arguments"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.dump());
    const ChannelResult r = Call("thermal_printer", "print", c.args);
    EXPECT_FALSE(r.ok());
    EXPECT_EQ(r.error.code, c.code);
  }
  // The environment is shared by the whole process, so the setting is taken back for the tests
  // that follow.
  qunsetenv("CUPS_SERVER");
}

TEST(PluginAssets, AssetNamesStayInsideTheAssetsFolder) {
  const PluginEnvironment env{QStringLiteral("/opt/kestrun/data/assets")};
  struct Case {
    const char* asset;
    const char* path;  // empty: refused
  };
  // Backslashes count as separators and "." parts are dropped. Names that climb out with "..", are
  // absolute, start with a drive letter or are empty give an empty path.
  const std::vector<Case> cases = {
      {"sound/2.mp3", "/opt/kestrun/data/assets/sound/2.mp3"},
      {"sound\\3.mp3", "/opt/kestrun/data/assets/sound/3.mp3"},
      {"sound/./4.mp3", "/opt/kestrun/data/assets/sound/4.mp3"},
      {"../app.so", ""},
      {"sound/../../app.so", ""},
      {"/etc/passwd", ""},
      {"C:\\Windows\\win.ini", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.asset);
    EXPECT_EQ(AssetPath(env, QString::fromUtf8(c.asset)), QString::fromUtf8(c.path));
  }
}

// Wraps the engine table to record which registrars are asked for.
std::vector<std::string>* g_asked = nullptr;
// The table holds plain function pointers, which cannot capture anything, so the real function and
// the list to fill have to be globals.
KestrunRegistrar* (*g_realRegistrarFor)(KestrunEngine*, const char*) = nullptr;
// Notes the name, then passes the request on, so the plug-ins still get real registrars and the
// window opens as usual.
KestrunRegistrar* RecordingRegistrarFor(KestrunEngine* engine, const char* name) {
  g_asked->push_back(name);
  return g_realRegistrarFor(engine, name);
}

TEST_F(WindowFixture, PluginsAreRegisteredOnceEachInTheFixedOrder) {
  // Static, so the captureless loader below can return its address and the table outlives the
  // window that uses it. It is filled afresh from the test engine on each run.
  static KestrunEngineApi recording;
  recording = *TestEngine(EngineProject("data", ""), nullptr);
  g_realRegistrarFor = recording.registrar_for;
  recording.registrar_for = RecordingRegistrarFor;
  std::vector<std::string> asked;
  g_asked = &asked;
  window = std::make_unique<HostWindow>(pump, EngineProject("data", base.path().toStdString()),
                                        [](const EngineProject&, QString*) { return &recording; });
  ASSERT_TRUE(Open());
  // Comparing whole lists checks the order as well as that no plug-in is asked for twice or left
  // out. The order is not alphabetical: ToastNotificationsPlugin comes after UrlLauncherPlugin.
  EXPECT_EQ(asked, (std::vector<std::string>{"AudioPlugin", "FirebaseCorePlugin", "MapsLauncherPlugin",
                                             "PermissionsPlugin", "ScreenInfoPlugin", "ThermalPrinterPlugin",
                                             "TrayManagerPlugin", "UrlLauncherPlugin",
                                             "ToastNotificationsPlugin", "WindowManagerPlugin"}));
  // Closed here and not in TearDown, because `asked` is a local and the recording function writes
  // through g_asked.
  window.reset();
  g_asked = nullptr;
}

TEST(EngineLibraryLoader, LoadsOnlyTheAppBesideTheProgram) {
  QTemporaryDir empty, garbage;
  QDir(garbage.path()).mkpath(QStringLiteral("data"));
  {
    std::ofstream f((garbage.path() + "/data/app.so").toStdString());
    // The file exists but is no shared object, which separates "cannot be loaded" from the
    // "missing" of the empty folder.
    f << "not a library";
  }
  struct Case {
    std::string base;
    bool loads;
    QString error;  // a part of the reason
  };
  // The last case needs a built data/app.so under KESTRUN_BIN_DIR; the others must fail, each with
  // its own reason.
  const std::vector<Case> cases = {
      {empty.path().toStdString(), false, QStringLiteral("missing")},
      {garbage.path().toStdString(), false, QStringLiteral("cannot be loaded")},
      {"bin", false, QStringLiteral("folder")},  // relative: never the current directory
      {"", false, QStringLiteral("folder")},
      {KESTRUN_BIN_DIR, true, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.base);
    QString error;
    const KestrunEngineApi* api = LoadEngineLibrary(EngineProject("data", c.base), &error);
    EXPECT_EQ(api != nullptr, c.loads) << error.toStdString();
    if (c.loads) {
      // Stops the test on a null table before the next line would read through it.
      ASSERT_NE(api, nullptr);
      EXPECT_EQ(api->abi_version, KESTRUN_ENGINE_ABI_VERSION);
    } else {
      EXPECT_TRUE(error.contains(c.error)) << error.toStdString();
    }
  }
}

// An engine for the real pump: each service runs `step` with its count and
// returns what it gives.
struct StepEngine : PumpEngine {
  // Must be set before the pump runs, since calling an empty std::function throws. The count is
  // raised first, so the first service sees 1.
  std::function<std::int64_t(int)> step;
  int count = 0;
  std::int64_t ProcessPendingTasks() override { return step(++count); }
};

// Runs the pump on the real Qt queue and a steady clock, so these tests measure real time. A pump
// that never ends by itself is stopped by the watchdog after 10 s and shows up as timedOut.
struct QtPumpFixture : ::testing::Test {
  QtMessageQueue queue;
  SteadyPumpClock clock;
  MessagePump pump{queue, clock};
  QTimer watchdog;
  bool timedOut = false;

  void SetUp() override {
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [this] {
      timedOut = true;
      QtMessageQueue::PostQuit();
    });
    watchdog.start(10000);
  }
  void TearDown() override {
    while (queue.TakeAndDispatch() == MessageQueue::Take::Dispatched) {
    }
  }
};

TEST_F(QtPumpFixture, SleepsUntilTheEnginesNextTaskAndNoLonger) {
  StepEngine engine;
  QElapsedTimer t;
  qint64 secondServiceAt = -1;
  engine.step = [&](int n) -> std::int64_t {
    if (n == 1) {
      t.start();
      return 40'000'000;  // 40 ms
    }
    // Only the first time is kept, so a further service could not overwrite the measurement.
    if (secondServiceAt < 0) secondServiceAt = t.elapsed();
    QtMessageQueue::PostQuit();
    return PumpEngine::kNoTask;
  };
  pump.AddEngine(&engine);
  pump.Run();
  EXPECT_FALSE(timedOut);
  // 39 and not 40: the pump rounds its wait down and elapsed() gives whole milliseconds. The upper
  // bound leaves room for a busy machine but is far below the 10 s of the watchdog.
  EXPECT_GE(secondServiceAt, 39);
  EXPECT_LT(secondServiceAt, 1000);
}

TEST_F(QtPumpFixture, InputWakesAnIdleLoopAndTheEnginesRunAfterIt) {
  StepEngine engine;
  bool delivered = false;
  engine.step = [&](int n) -> std::int64_t {
    if (n == 1) {
      // Nothing to do: the loop sleeps until something arrives.
      QTimer::singleShot(30, [&] { delivered = true; });
      return PumpEngine::kNoTask;
    }
    // A service caused by some other event before the timer fires finds the flag unset and lets
    // the loop sleep on.
    if (delivered) QtMessageQueue::PostQuit();
    return PumpEngine::kNoTask;
  };
  pump.AddEngine(&engine);
  pump.Run();
  EXPECT_FALSE(timedOut);
  EXPECT_TRUE(delivered);
}

TEST_F(QtPumpFixture, ObjectsGivenToDeleteLaterAreDeletedWhileThePumpRuns) {
  QPointer<QObject> doomed = new QObject;
  StepEngine engine;
  engine.step = [&](int n) -> std::int64_t {
    if (n == 1) doomed->deleteLater();
    // The QPointer is null once the object is really deleted, so the pump ends only after that, or
    // through the watchdog.
    if (!doomed) QtMessageQueue::PostQuit();
    // Asks for the next service in 1 ms, so the check is repeated even when no input arrives.
    return 1'000'000;
  };
  pump.AddEngine(&engine);
  pump.Run();
  EXPECT_FALSE(timedOut);
  EXPECT_FALSE(doomed);
}

TEST(EngineProjectPaths, EverythingLiesInTheDataFolderBesideTheProgram) {
  const EngineProject project("data", "/opt/kestrun");
  EXPECT_EQ(project.Resolve(project.appLibraryPath), "/opt/kestrun/data/app.so");
  EXPECT_EQ(project.Resolve(project.assetsPath), "/opt/kestrun/data/assets");
  EXPECT_EQ(project.Resolve(project.icuDataPath), "/opt/kestrun/data/icudtl.dat");
  EXPECT_TRUE(project.entryPoint.empty());
  EXPECT_TRUE(project.entryArguments.empty());
  // A relative base gives an empty path instead of one that depends on the current directory.
  EXPECT_EQ(EngineProject("data", "relative/dir").Resolve(project.appLibraryPath), "");
}

TEST(Termination, SigtermBecomesANormalCloseOnTheMainThread) {
  int closes = 0;
  {
    // Must exist before the signal is raised: by default SIGTERM would end the test program.
    TerminationWatcher watcher([&] { ++closes; });
    // raise returns only after the handler has run, so the count of zero on the next line shows
    // that the handler itself does not call the callback.
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_EQ(closes, 0);  // not inside the signal handler
    // The callback comes once Qt events are processed, which is what brings the close onto the
    // main thread.
    EXPECT_TRUE(ProcessUntil([&] { return closes == 1; }));
  }
  // Checked again after the watcher is gone: destroying it must not cause a second close.
  EXPECT_EQ(closes, 1);
}

}  // namespace

#include "host_window_test.moc"
