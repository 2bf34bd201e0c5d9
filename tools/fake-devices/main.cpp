// fake-bridge [--port N]: a recording fiscal-register bridge on 127.0.0.1
// (default port 9000) that plays a register which accepts every step. Each
// request is written to standard output: method, path and query, then the body.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

#include "FakeBridge.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  QCommandLineOption portOption("port", "TCP port on 127.0.0.1 (default 9000).", "N", "9000");
  parser.addOption(portOption);
  parser.process(app);

  FakeBridge bridge;
  bridge.onRequest = [](const BridgeRequest& r) {
    std::printf("%s %s%s%s\n", r.method.constData(), qPrintable(r.path), r.rawQuery.isEmpty() ? "" : "?",
                r.rawQuery.constData());
    if (!r.body.isEmpty()) std::printf("  %s\n", r.body.constData());
    std::fflush(stdout);
  };
  if (!bridge.start(static_cast<quint16>(parser.value(portOption).toUInt()))) {
    std::fprintf(stderr, "fake-bridge: cannot listen on 127.0.0.1:%s\n",
                 qPrintable(parser.value(portOption)));
    return 1;
  }
  std::printf("fake-bridge listening on 127.0.0.1:%u\n", bridge.port());
  std::fflush(stdout);
  return app.exec();
}
