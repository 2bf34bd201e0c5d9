// fake-terminal [--port N]: a stand-in of the payment terminal's payment
// application on 127.0.0.1 (default port 9003) for the demo run; the app
// reaches it when KESTRUN_PAYMENT_TERMINAL names it. Every intent it gets and
// every answer it gives is written to standard output. Test tool only.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <cstdio>

#include "FakeTerminal.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  QCommandLineOption portOption("port", "TCP port on 127.0.0.1 (default 9003).", "N", "9003");
  parser.addOption(portOption);
  parser.process(app);

  FakeTerminal terminal;
  // References go on from where an earlier run of the demo left them: the
  // program keeps the references it took, so one given again would be
  // taken for an answer it had already.
  terminal.setNextReference(QDateTime::currentMSecsSinceEpoch());
  // Every request and answer goes to the log (the demo run keeps it).
  terminal.setLog([](const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
  });
  if (!terminal.start(static_cast<quint16>(parser.value(portOption).toUInt()))) {
    std::fprintf(stderr, "fake-terminal: cannot listen on 127.0.0.1:%s (the port is taken)\n",
                 qPrintable(parser.value(portOption)));
    return 1;
  }
  std::printf("fake-terminal listening on %s\n", terminal.address().constData());
  std::fflush(stdout);
  return app.exec();
}
