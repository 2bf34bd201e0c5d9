/*
 * Works out where the main window goes, opens it and runs the message pump. AvailableArea converts
 * the screen's free area to the units Open takes, and FitWindow picks the rectangle from it. The
 * exit code is 1 only when Open fails, in which case the pump never runs.
 */
#include "HostMain.h"

#include <QScreen>
#include <cmath>
#include <cstdio>

#include "EngineProject.h"
#include "HostWindow.h"
#include "MessagePump.h"
#include "QtMessageQueue.h"
#include "TerminationWatcher.h"
#include "Win32Window.h"

QRect FitWindow(const QRect& available) {
  const QRect wanted(kWindowOriginX, kWindowOriginY, kWindowWidth, kWindowHeight);
  // A 1280 x 720 area at 0,0 does not hold the window, whose origin of 10,10 pushes its far edges
  // to 1290 and 730.
  if (available.isEmpty() || available.contains(wanted)) return wanted;
  return available;
}

namespace {

// The available area of the screen the window opens on (the one nearest
// the origin), in the window's logical pixels (96 dots per inch, as Open
// takes them); empty when there is no screen.
QRect AvailableArea() {
  QScreen* screen = Win32Window::ScreenNearest(QPoint(kWindowOriginX, kWindowOriginY));
  if (!screen) return QRect();
  const QRect area = screen->availableGeometry();
  const double ratio = screen->devicePixelRatio() > 0 ? screen->devicePixelRatio() : 1.0;
  // For example, ratio 1 at 120 dots per inch gives 0.8, so a width of 1280 becomes 1024.
  const double toLogical = ratio * 96.0 / Win32Window::DpiOf(screen);
  auto logical = [toLogical](int v) { return int(std::floor(v * toLogical)); };
  return QRect(logical(area.x()), logical(area.y()), logical(area.width()), logical(area.height()));
}

}  // namespace

int RunHost(const QString& programDirectory) {
  QtMessageQueue queue;
  SteadyPumpClock clock;
  MessagePump pump(queue, clock);
  const EngineProject project("data", programDirectory.toStdString());

  int exitCode = 0;
  {
    HostWindow window(pump, project);
    // Declared after window, so it is destroyed first and its callback never outlives the window
    // it refers to.
    TerminationWatcher termination([&window] { window.Destroy(); });
    const QRect place = FitWindow(AvailableArea());
    if (!window.Open(QString::fromUtf8(kWindowTitle), {place.x(), place.y()},
                     {place.width(), place.height()})) {
      std::fprintf(stderr, "KestrunPOS: %s\n", qUtf8Printable(window.LastError()));
      exitCode = 1;
    } else {
      window.SetQuitWhenClosed(true);
      pump.Run();
    }
  }
  return exitCode;
}
