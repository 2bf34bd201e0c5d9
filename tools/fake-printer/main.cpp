// fake-printer [--port N] [--out DIR] [--paper MM]: a recording network
// printer on 127.0.0.1. Every connection's bytes are written to standard
// output as a hex dump when the connection closes, followed by the slip as
// the paper shows it when they are ESC/POS commands of our generator: each
// text at the position it prints at, so a row's columns stand apart and
// right-aligned amounts end where the paper ends them (renderLines). With
// --out each slip is also written so into DIR, one file a connection
// ("<port>-<job>.txt"). --paper names the paper width (58, 72 or 80 mm; 80
// by default).
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <cstdio>

#include "EscPosReader.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  QCommandLineOption portOption("port", "TCP port on 127.0.0.1 (default 9100).", "N", "9100");
  parser.addOption(portOption);
  QCommandLineOption outOption("out", "Folder that receives each slip as text.", "DIR");
  parser.addOption(outOption);
  QCommandLineOption paperOption("paper", "Paper width in millimetres: 58, 72 or 80 (default 80).", "MM",
                                 "80");
  parser.addOption(paperOption);
  parser.process(app);
  const fakeprinter::PaperText paper = fakeprinter::paperOf(parser.value(paperOption).toInt());
  const QString out = parser.value(outOption);
  if (!out.isEmpty() && !QDir().mkpath(out)) {
    std::fprintf(stderr, "fake-printer: cannot create %s\n", qPrintable(out));
    return 1;
  }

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
      QObject::connect(s, &QTcpSocket::disconnected, s, [s, data, job, &out, &server, paper] {
        *data += s->readAll();
        std::printf("--- job %d: %lld bytes\n", job, static_cast<long long>(data->size()));
        for (qsizetype i = 0; i < data->size(); i += 16) {
          const QByteArray line = data->mid(i, 16);
          std::printf("%08llx  %-48s  ", static_cast<long long>(i), line.toHex(' ').constData());
          for (char c : line) std::putchar(c >= 32 && c < 127 ? c : '.');
          std::putchar('\n');
        }
        QByteArray text;
        try {
          const std::vector<std::uint8_t> bytes(data->begin(), data->end());
          const auto slip = fakeprinter::readEscPos(bytes);
          std::printf("--- job %d as printed (%s)\n", job,
                      slip.events.empty() ? "" : slip.events.back().c_str());
          text = QByteArray::fromStdString(fakeprinter::paperText(bytes, paper));
          for (const QByteArray& line : text.split('\n').mid(0, text.count('\n')))
            std::printf("| %s\n", line.constData());
        } catch (const std::exception&) {
          // Not our commands: the dump above is all.
          text = "(" + QByteArray::number(data->size()) + " bytes that are no slip of ours)\n";
        }
        if (!out.isEmpty() && !data->isEmpty()) {
          QFile file(QDir(out).filePath(
              QStringLiteral("%1-%2.txt").arg(server.serverPort()).arg(job, 4, 10, QChar('0'))));
          if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(text);
        }
        std::fflush(stdout);
        delete data;
        s->deleteLater();
      });
    }
  });
  return app.exec();
}
