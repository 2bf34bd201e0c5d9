#include "HostMain.h"

#include <cstdio>

#include "EngineProject.h"
#include "HostWindow.h"
#include "MessagePump.h"
#include "QtMessageQueue.h"
#include "TerminationWatcher.h"

int RunHost(const QString& programDirectory) {
  QtMessageQueue queue;
  SteadyPumpClock clock;
  MessagePump pump(queue, clock);
  const EngineProject project("data", programDirectory.toStdString());

  int exitCode = 0;
  {
    HostWindow window(pump, project);
    TerminationWatcher termination([&window] { window.Destroy(); });
    if (!window.Open(QString::fromUtf8(kWindowTitle), {kWindowOriginX, kWindowOriginY},
                     {kWindowWidth, kWindowHeight})) {
      std::fprintf(stderr, "KestrunPOS: %s\n", qUtf8Printable(window.LastError()));
      exitCode = 1;
    } else {
      window.SetQuitWhenClosed(true);
      pump.Run();
    }
  }
  return exitCode;
}
