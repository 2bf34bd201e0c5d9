#include "main.h"

#include <QWidget>
#include <QtGlobal>
#include <exception>
#include <typeinfo>

#include "CashRegister/TerminalPayment.h"
#include "Data/MyHttpOverrides.h"
#include "MyApp.h"
#include "Session/Session.h"
#include "Session/SignalR.h"
#include "Session/Startup.h"
#include "platform/PageClosed.h"
#include "platform/TaskRunner.h"
#include "platform/channels/Channels.h"

namespace app {

namespace {

QtMessageHandler g_previousHandler = nullptr;
bool g_hookInstalled = false;
bool g_reporting = false;  // an error while reporting is not reported again

void errorHook(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if ((type == QtCriticalMsg || type == QtFatalMsg) && !g_reporting) {
    std::string where;
    if (context.file) where = std::string(context.file) + ":" + std::to_string(context.line);
    if (context.function) where += (where.empty() ? "" : " ") + std::string(context.function);
    _reportError(message.toStdString(), where);
  }
  // The standard dump of the message to the console.
  if (g_previousHandler) {
    g_previousHandler(type, context, message);
  } else {
    qt_message_output(type, context, message);
  }
}

QCoro::Task<void> reported(QCoro::Task<void> task, std::string where) {
  try {
    co_await std::move(task);
  } catch (const ui::PageClosed&) {
    // The page the task worked for is gone: the task ended with it.
  } catch (const std::exception& e) {
    reportUiError(std::string(typeid(e).name()) + ": " + e.what(), where);
  } catch (...) {
    reportUiError("unknown exception", where);
  }
}

// Whether the window is in a state (asked through the window-manager
// channel); false when no host answers.
QCoro::Task<bool> windowIs(const char* query) {
  ChannelResult r = co_await Channels::call(channel::kWindowManager, query, nullptr);
  co_return r.ok() && r.value.is_boolean() && r.value.get<bool>();
}

// Window options of the desktop window, in this order; the window keeps the
// size and position the host gave it.
QCoro::Task<void> readyWindow() {
  struct Step {
    const char* method;
    rec::Json args;
    const char* onlyWhen = nullptr;  // a state query: the step runs only in that state
  };
  const Step steps[] = {
      {"setTitleBarStyle", rec::Json{{"style", "normal"}}},
      {"setFullScreen", rec::Json{{"isFullScreen", false}}, "isFullScreen"},  // leaves full-screen mode
      {"unmaximize", nullptr, "isMaximized"},
      {"restore", nullptr, "isMinimized"},
      {"setAlwaysOnTop", rec::Json{{"isAlwaysOnTop", false}}},
      {"setFullScreen", rec::Json{{"isFullScreen", false}}},
      {"setSkipTaskbar", rec::Json{{"isSkipTaskbar", false}}},
      {"setTitle", rec::Json{{"title", MyApp::kTitle}}},
      {"show", nullptr},
      {"focus", nullptr},
  };
  for (const Step& s : steps) {
    if (s.onlyWhen && !co_await windowIs(s.onlyWhen)) continue;
    ChannelResult r = co_await Channels::call(channel::kWindowManager, s.method, s.args);
    (void)r;  // without a host (tests, tools) the channel is missing; start-up goes on
  }
}

}  // namespace

MyApp* main(QWidget* parent, int width, int height) {
  auto* root = new MyApp(parent);
  root->resize(width, height);
  root->build();
  root->show();
  TaskRunner::instance().post([] { runReported(postFrameStart(), "main.postFrameStart"); });
  return root;
}

QCoro::Task<void> postFrameStart() {
  co_await readyWindow();
  installErrorHook();
  session().setHubClient(&SignalR::instance());
  MyHttpOverrides::install(std::make_unique<MyHttpOverrides>());
  // The terminal's taken references live in the payment journal: a restart
  // keeps them.
  installJournalReferences();
  // The session starts empty. A login that the login page finished while the
  // window was being readied keeps its session.
  if (!session().user().sessionid) session().setUser(AuthenticatedUser{});
  initState();
}

void initState() {
  TaskRunner::instance().post([] { startup::resetSettingsIfCorrupted(); });
}

void installErrorHook() {
  if (g_hookInstalled) return;
  g_hookInstalled = true;
  g_previousHandler = qInstallMessageHandler(errorHook);
}

void uninstallErrorHook() {
  if (!g_hookInstalled) return;
  qInstallMessageHandler(g_previousHandler);
  g_previousHandler = nullptr;
  g_hookInstalled = false;
}

bool errorHookInstalled() {
  return g_hookInstalled;
}

void _reportError(const std::string& error, const std::string& stackTrace) {
  if (g_reporting) return;
  g_reporting = true;
  startup::reportError(error, stackTrace);
  g_reporting = false;
}

void reportUiError(const std::string& error, const std::string& where) {
  _reportError(error, where);
  startup::console("Error: " + error + " (" + where + ")");
}

void runReported(QCoro::Task<void> task, const char* where) {
  reported(std::move(task), where ? where : "");
}

}  // namespace app
