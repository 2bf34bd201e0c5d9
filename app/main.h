// The app's entry point, run by the engine inside the host window (entry.cpp).
//
// app::main shows the root application MyApp at once, with the login page as
// its home, and schedules the rest of start-up on the task runner after the
// first frame: the desktop window is readied through the window-manager
// channel, the error hook is installed, the hub client and the HTTP client
// factory are put in place and the session is emptied; one frame later the
// settings store is repaired when it cannot be read.
//
// The error hook reports UI errors to the back office ("/api/errorlog/add")
// and then lets the standard console dump run: Qt's critical and fatal
// messages, and exceptions that escape a coroutine the screens start without
// waiting for it (run them with app::runReported).
#pragma once

#include <qcoro/qcorotask.h>

#include <string>

class MyApp;
class QWidget;

namespace app {

// Builds MyApp inside `parent` (the host's view), shows it and schedules the
// post-frame start. The caller owns the returned widget.
MyApp* main(QWidget* parent, int width, int height);

// The post-frame start (window, error hook, hub client, client factory,
// empty session, then the settings step one frame later).
QCoro::Task<void> postFrameStart();
// Registers the settings step for after the next frame.
void initState();

// The error hook: installed once for the process.
void installErrorHook();
bool errorHookInstalled();
// Puts the earlier message handler back (tests).
void uninstallErrorHook();

// Reports an error with its stack (or place) to the back office, without
// waiting.
void _reportError(const std::string& error, const std::string& stackTrace);
// The same for an error caught by the screens.
void reportUiError(const std::string& error, const std::string& where);

// Runs a task without waiting for it; an exception that escapes it is
// reported like any other UI error instead of being lost. A task that ends
// because its page is gone (ui::PageClosed) ends silently.
void runReported(QCoro::Task<void> task, const char* where);
template <class T>
void runReported(QCoro::Task<T> task, const char* where) {
  runReported([](QCoro::Task<T> t) -> QCoro::Task<void> { co_await std::move(t); }(std::move(task)), where);
}

}  // namespace app
