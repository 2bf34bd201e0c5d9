// KestrunPOS: the desktop host of the Kestrun POS app. It prepares the
// process, opens the main window with the app's engine inside (data/app.so
// beside the program) and runs the message loop until the window is closed.
// The command line is not read; any number of instances may run.
#include <QApplication>

#include "HostMain.h"
#include "win/Platform.h"

int main(int argc, char** argv) {
  PrepareProcess();
  int exitCode = 1;
  {
    // Qt gets the program name only: no option on the command line changes
    // the program.
    int qtArgc = 1;
    char* qtArgv[] = {argc > 0 ? argv[0] : const_cast<char*>("KestrunPOS"), nullptr};
    QApplication application(qtArgc, qtArgv);
    QApplication::setQuitOnLastWindowClosed(false);
    exitCode = RunHost(QCoreApplication::applicationDirPath());
  }
  ReleaseProcess();
  return exitCode;
}
