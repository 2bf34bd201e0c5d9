// fake-scale [--port N] [--weight KG]: a network weighing scale on 127.0.0.1
// (default port 7003, the demo's "Kasa Terazisi") for the demo run. Every
// client gets the weight on the pan as the scale sends it ("  1.250 kg"),
// again every half second. Test tool only.
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTimer>
#include <cstdio>

#include "FakeScale.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  QCommandLineOption portOption("port", "TCP port on 127.0.0.1 (default 7003).", "N", "7003");
  QCommandLineOption weightOption("weight", "The weight on the pan in kg (default 1.250).", "KG", "1.250");
  parser.addOption(portOption);
  parser.addOption(weightOption);
  parser.process(app);

  bool number = false;
  const double kg = parser.value(weightOption).toDouble(&number);
  if (!number || kg < 0) {
    std::fprintf(stderr, "fake-scale: --weight takes a number of kg, not %s\n",
                 qPrintable(parser.value(weightOption)));
    return 2;
  }
  const QByteArray frame = "  " + QByteArray::number(kg, 'f', 3) + " kg\n";
  FakeScale scale;
  scale.setGreeting(frame);
  if (!scale.start(static_cast<quint16>(parser.value(portOption).toUInt()))) {
    std::fprintf(stderr, "fake-scale: cannot listen on 127.0.0.1:%s (the port is taken)\n",
                 qPrintable(parser.value(portOption)));
    return 1;
  }
  QTimer tick;
  QObject::connect(&tick, &QTimer::timeout, [&] { scale.send(frame); });
  tick.start(500);
  std::printf("fake-scale listening on 127.0.0.1:%u (%s kg)\n", scale.port(),
              QByteArray::number(kg, 'f', 3).constData());
  std::fflush(stdout);
  return app.exec();
}
