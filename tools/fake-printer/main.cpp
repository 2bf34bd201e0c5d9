// fake-printer [--port N]: a recording network printer on 127.0.0.1. Every
// connection's bytes are written to standard output as a hex dump when the
// connection closes, followed by the slip as text when they are ESC/POS
// commands of our generator.
#include <cstdio>

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include "EscPosReader.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  QCommandLineOption portOption("port", "TCP port on 127.0.0.1 (default 9100).", "N", "9100");
  parser.addOption(portOption);
  parser.process(app);

  QTcpServer server;
  if (!server.listen(QHostAddress::LocalHost, static_cast<quint16>(parser.value(portOption).toUInt()))) {
    std::fprintf(stderr, "fake-printer: cannot listen: %s\n", qPrintable(server.errorString()));
    return 1;
  }
  std::printf("fake-printer listening on 127.0.0.1:%u\n", server.serverPort());
  std::fflush(stdout);
  int jobs = 0;
  QObject::connect(&server, &QTcpServer::newConnection, &server, [&] {
    while (QTcpSocket* s = server.nextPendingConnection()) {
      auto* data = new QByteArray;
      const int job = ++jobs;
      QObject::connect(s, &QTcpSocket::readyRead, s, [s, data] { *data += s->readAll(); });
      QObject::connect(s, &QTcpSocket::disconnected, s, [s, data, job] {
        *data += s->readAll();
        std::printf("--- job %d: %lld bytes\n", job, static_cast<long long>(data->size()));
        for (qsizetype i = 0; i < data->size(); i += 16) {
          const QByteArray line = data->mid(i, 16);
          std::printf("%08llx  %-48s  ", static_cast<long long>(i), line.toHex(' ').constData());
          for (char c : line) std::putchar(c >= 32 && c < 127 ? c : '.');
          std::putchar('\n');
        }
        try {
          const auto slip = fakeprinter::readEscPos(std::vector<std::uint8_t>(data->begin(), data->end()));
          std::printf("--- job %d as printed (%s)\n", job, slip.events.empty() ? "" : slip.events.back().c_str());
          for (const auto& line : slip.lines) std::printf("| %s\n", line.text().c_str());
        } catch (const std::exception&) {
          // Not our commands: the dump above is all.
        }
        std::fflush(stdout);
        delete data;
        s->deleteLater();
      });
    }
  });
  return app.exec();
}
