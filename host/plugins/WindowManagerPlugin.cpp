// "window_manager": the program's top-level window for the app: title, title
// bar, show, hide, focus, window state (full screen, maximised, minimised),
// close and close prevention. While close prevention
// is on, a close request does not close the window: the app gets the event
// {"event": "close"} and decides.
#include <QCoreApplication>
#include <QJsonObject>
#include <QWidget>

#include "Plugins.h"
#include "Win32Window.h"

namespace {

// Works in two directions: method calls act on the top-level window around the registrar's view,
// and HandleWindowEvent turns the window's own events into events for the app. The two meet in
// preventClose_, which a call sets and the close event reads. Closing and destroying are queued,
// so the window is still there when the call gets its answer.
constexpr auto kChannel = "window_manager";

class WindowManagerPlugin : public Plugin {
 public:
  explicit WindowManagerPlugin(PluginRegistrar registrar) : registrar_(registrar) {}

  void HandleMethodCall(const MethodCall& call, MethodResult result) override {
    // Looked up afresh for each call, as the window can go while the plugin lives on. Without one,
    // even isPreventClose and unknown methods answer no_window.
    QWidget* window = Window();
    if (!window) {
      result.Error(QStringLiteral("no_window"), QStringLiteral("the window is gone"));
      return;
    }
    const QString& m = call.method;
    if (m == QLatin1String("setTitle")) {
      window->setWindowTitle(call.Argument(QStringLiteral("title")).toString());
      result.Success();
    } else if (m == QLatin1String("getTitle")) {
      result.Success(window->windowTitle());
    } else if (m == QLatin1String("setTitleBarStyle")) {
      const QString style = call.Argument(QStringLiteral("style")).toString();
      if (style != QLatin1String("normal") && style != QLatin1String("hidden")) {
        result.Error(QStringLiteral("bad_arguments"), QStringLiteral("style is \"normal\" or \"hidden\""));
        return;
      }
      SetFlag(window, Qt::FramelessWindowHint, style == QLatin1String("hidden"));
      result.Success();
    } else if (m == QLatin1String("show")) {
      // A plain show() would leave a minimised window minimised, so that case goes through
      // showNormal. raise only changes the stacking; keyboard focus needs the separate "focus"
      // call.
      if (window->isMinimized())
        window->showNormal();
      else
        window->show();
      window->raise();
      result.Success();
    } else if (m == QLatin1String("hide")) {
      window->hide();
      result.Success();
    } else if (m == QLatin1String("minimize")) {
      window->showMinimized();
      result.Success();
    } else if (m == QLatin1String("focus")) {
      window->raise();
      window->activateWindow();
      result.Success();
    } else if (m == QLatin1String("close")) {
      // Later, as a close request of its own: the app's call has ended and
      // close prevention applies as for the user's close.
      QMetaObject::invokeMethod(window, &QWidget::close, Qt::QueuedConnection);
      result.Success();
    } else if (m == QLatin1String("destroy")) {
      // The event must be on the heap because postEvent takes ownership and deletes it after
      // delivery, which happens later from the event loop.
      QCoreApplication::postEvent(window, new QEvent(QEvent::Type(Win32Window::DestroyRequestEventType())));
      result.Success();
    } else if (m == QLatin1String("isVisible")) {
      result.Success(window->isVisible());
    } else if (m == QLatin1String("isFocused")) {
      result.Success(window->isActiveWindow());
    } else if (m == QLatin1String("setPreventClose")) {
      const QJsonValue v = call.Argument(QStringLiteral("isPreventClose"));
      // Only a real boolean is accepted, so a missing or mistyped argument leaves the current
      // setting as it was.
      if (!v.isBool()) {
        result.Error(QStringLiteral("bad_arguments"), QStringLiteral("isPreventClose must be true or false"));
        return;
      }
      preventClose_ = v.toBool();
      result.Success();
    } else if (m == QLatin1String("isPreventClose")) {
      result.Success(preventClose_);
    } else if (m == QLatin1String("setAlwaysOnTop")) {
      SetFlag(window, Qt::WindowStaysOnTopHint, call.Argument(QStringLiteral("isAlwaysOnTop")).toBool());
      result.Success();
    } else if (m == QLatin1String("setSkipTaskbar")) {
      SetFlag(window, Qt::Tool, call.Argument(QStringLiteral("isSkipTaskbar")).toBool());
      result.Success();
    } else if (m == QLatin1String("setFullScreen")) {
      const bool full = call.Argument(QStringLiteral("isFullScreen")).toBool();
      // Acts only on a change: without this test, turning full screen off on a merely maximised
      // window would run showNormal and lose the maximised state.
      if (full != window->isFullScreen()) {
        if (full)
          window->showFullScreen();
        else
          window->showNormal();
      }
      result.Success();
    } else if (m == QLatin1String("isFullScreen")) {
      result.Success(window->isFullScreen());
    } else if (m == QLatin1String("isMaximized")) {
      result.Success(window->isMaximized());
    } else if (m == QLatin1String("isMinimized")) {
      result.Success(window->isMinimized());
    } else if (m == QLatin1String("unmaximize")) {
      // The test keeps showNormal from touching a window in another state, such as bringing up a
      // minimised one.
      if (window->isMaximized()) window->showNormal();
      result.Success();
    } else if (m == QLatin1String("restore")) {
      // A maximised window is left alone here; only a minimised one is brought back.
      if (window->isMinimized()) window->showNormal();
      result.Success();
    } else {
      result.NotImplemented();
    }
  }

  // Returns a value only for a close request that is being prevented; all other events are
  // reported, where they have a name, and passed on with nullopt.
  std::optional<std::int64_t> HandleWindowEvent(const KestrunWindowEvent& event) override {
    switch (event.type) {
      case KESTRUN_WINDOW_CLOSE:
        // With prevention off the app gets no "close" event at all, and the request takes its
        // normal course.
        if (!preventClose_) return std::nullopt;
        Send(QStringLiteral("close"));
        return 0;
      case KESTRUN_WINDOW_ACTIVATE:
        Send(QStringLiteral("focus"));
        break;
      case KESTRUN_WINDOW_DEACTIVATE:
        Send(QStringLiteral("blur"));
        break;
      case KESTRUN_WINDOW_SHOW:
        Send(QStringLiteral("show"));
        break;
      case KESTRUN_WINDOW_HIDE:
        Send(QStringLiteral("hide"));
        break;
      case KESTRUN_WINDOW_STATE:
        // 1 is minimised and 2 maximised; any other state value is reported as "restore".
        Send(event.a == 1   ? QStringLiteral("minimize")
             : event.a == 2 ? QStringLiteral("maximize")
                            : QStringLiteral("restore"));
        break;
      default:
        break;
    }
    return std::nullopt;
  }

 private:
  // window() climbs from the view to its top-level ancestor, or gives the view itself when it has
  // no parent window.
  QWidget* Window() const {
    QWidget* view = registrar_.View();
    return view ? view->window() : nullptr;
  }
  void Send(const QString& name) const { registrar_.SendEvent(kChannel, QJsonObject{{"event", name}}); }
  static void SetFlag(QWidget* window, Qt::WindowType flag, bool on) {
    // Setting a flag hides the window, so a call that changes nothing stops here and spares it the
    // hide and show.
    if (window->windowFlags().testFlag(flag) == on) return;
    // Must be read before the flag is set, since afterwards the window counts as hidden. A window
    // that was already hidden stays so.
    const bool visible = window->isVisible();
    window->setWindowFlag(flag, on);  // hides the window
    if (visible) window->show();
  }

  PluginRegistrar registrar_;
  // Starts off, so until the app asks otherwise a close request goes through.
  bool preventClose_ = false;
};

}  // namespace

void WindowManagerPluginRegister(PluginRegistrar registrar, const PluginEnvironment&) {
  auto plugin = std::make_unique<WindowManagerPlugin>(registrar);
  registrar.SetMethodHandler(kChannel, plugin.get());
  // Besides the method handler, the plugin is registered for window events, which
  // HandleWindowEvent needs. Both raw pointers are taken before plugin is moved away.
  registrar.AddWindowDelegate(plugin.get());
  registrar.AddPlugin(std::move(plugin));
}
