/*
 * Ties the app's engine to the life of one top-level window. OnCreated gets the function table
 * from the loader, builds a ViewController on it and enters the engine in the pump; HandleMessage
 * then translates Qt events for that engine. The pump holds a bare pointer, so OnDestroying and
 * the destructor both take the engine out before the controller is reset.
 */
#include "HostWindow.h"

#include <QDir>
#include <QEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QWidget>

#include "plugins/Plugins.h"

HostWindow::HostWindow(MessagePump& pump, const EngineProject& project, EngineLoader loader)
    : pump_(pump), project_(project), loader_(std::move(loader)) {}

HostWindow::~HostWindow() {
  // Leave the pump before the engine goes, whatever path led here.
  if (viewController_) {
    if (Engine* engine = viewController_->engine()) pump_.RemoveEngine(engine);
    viewController_.reset();
  }
}

bool HostWindow::OnCreated() {
  if (!Win32Window::OnCreated()) return false;
  const QRect frame = ClientArea();
  const KestrunEngineApi* api = loader_ ? loader_(project_, &lastError_) : nullptr;
  if (!api) {
    if (lastError_.isEmpty()) lastError_ = QStringLiteral("the app library could not be loaded");
    return false;
  }
  auto controller =
      std::make_unique<ViewController>(*api, project_, GetHandle(), frame.width(), frame.height());
  if (viewController_) {
    // The assignment below destroys the old controller, so its engine must leave the pump first or
    // the pump would keep a dangling pointer.
    if (Engine* old = viewController_->engine()) pump_.RemoveEngine(old);
  }
  viewController_ = std::move(controller);
  // A half-made controller stays in the member; teardown still works, since removing an engine the
  // pump does not hold does nothing.
  if (!viewController_->engine() || !viewController_->view()) {
    lastError_ = QStringLiteral("the app could not create its engine or its view");
    return false;
  }
  // Plug-ins are registered before the engine joins the pump, so no task the pump runs comes ahead
  // of them.
  RegisterAllPlugins(*viewController_->engine(),
                     PluginEnvironment{QString::fromStdString(project_.Resolve(project_.assetsPath))});
  pump_.AddEngine(viewController_->engine());
  SetContent(viewController_->view());
  return true;
}

KestrunWindowEvent ToWindowEvent(const QEvent* event, const QWidget* window) {
  KestrunWindowEvent e{0, 0, 0};
  switch (event->type()) {
    case QEvent::Close:
      e.type = KESTRUN_WINDOW_CLOSE;
      break;
    case QEvent::WindowActivate:
      e.type = KESTRUN_WINDOW_ACTIVATE;
      break;
    case QEvent::WindowDeactivate:
      e.type = KESTRUN_WINDOW_DEACTIVATE;
      break;
    case QEvent::Resize: {
      const QSize s = static_cast<const QResizeEvent*>(event)->size();
      e = {KESTRUN_WINDOW_RESIZE, s.width(), s.height()};
      break;
    }
    case QEvent::Move: {
      const QPoint p = static_cast<const QMoveEvent*>(event)->pos();
      e = {KESTRUN_WINDOW_MOVE, p.x(), p.y()};
      break;
    }
    case QEvent::Show:
      e.type = KESTRUN_WINDOW_SHOW;
      break;
    case QEvent::Hide:
      e.type = KESTRUN_WINDOW_HIDE;
      break;
    case QEvent::ApplicationFontChange:
      e.type = KESTRUN_WINDOW_FONT_CHANGE;
      break;
    case QEvent::ScreenChangeInternal:
      e = {KESTRUN_WINDOW_DPI_CHANGE, window ? Win32Window::DpiOf(window->screen()) : 96, 0};
      break;
    case QEvent::WindowStateChange: {
      const Qt::WindowStates s = window ? window->windowState() : Qt::WindowNoState;
      // Minimized is tested first because Qt can set it together with another state: a minimized
      // window that is also maximized reports 1, not 2.
      e = {KESTRUN_WINDOW_STATE,
           s.testFlag(Qt::WindowMinimized)    ? 1
           : s.testFlag(Qt::WindowFullScreen) ? 3
           : s.testFlag(Qt::WindowMaximized)  ? 2
                                              : 0,
           0};
      break;
    }
    default:
      break;
  }
  return e;
}

bool HostWindow::HandleMessage(QEvent* event) {
  const KestrunWindowEvent windowEvent = ToWindowEvent(event, GetHandle());
  if (viewController_ && windowEvent.type != 0) {
    // A consumed event ends here, so neither the font reload below nor the base class sees it.
    if (viewController_->HandleTopLevelWindowEvent(windowEvent)) return true;
  }
  if (windowEvent.type == KESTRUN_WINDOW_FONT_CHANGE && viewController_) {
    if (Engine* engine = viewController_->engine()) engine->ReloadSystemFonts();
  }
  return Win32Window::HandleMessage(event);
}

void HostWindow::OnDestroying() {
  if (viewController_) {
    if (Engine* engine = viewController_->engine()) pump_.RemoveEngine(engine);
    // With the controller gone, later events skip the engine and go straight to the base class,
    // and the destructor finds nothing left to undo.
    viewController_.reset();
  }
  Win32Window::OnDestroying();
}
